// The stock reports as stages over rows already read: each builder picks
// its items, orders them, groups and totals them and formats every line.
// The procedures that ask the questions and print are in reports.h.
#ifndef VANTOR_REPORTS_STOCK_REPORTS_H_
#define VANTOR_REPORTS_STOCK_REPORTS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value/date.h"
#include "reports/frame.h"
#include "reports/items.h"

namespace vantor::reports {

// What every heading needs to know.
struct Setting {
  std::string loc;   // location code
  std::string date;  // today, as titles print it
  value::Date today;
  SortOrder order = SortOrder::kAlpha;
  bool century = false;  // short dates with four-digit years
};

// Inventory report.
enum class InventorySort { kName, kCode, kDept, kSupplier };
struct InventoryChoice {
  InventorySort sort = InventorySort::kName;
  bool all_locations = false;
  bool show_locations = false;  // all locations, each record with its LOC
};
Report InventoryReport(const Setting& s, const InventoryChoice& c, std::vector<Item> items);

// The marked items of several locations (each item's `loc` set), combined
// into one row per non-blank code compared in upper case: quantities
// summed, cost and price the mean over the rows whose sum is above 0.
// Rows with a blank code stay as they are; rows whose code and name are
// both blank are dropped.
std::vector<Item> CombineLocations(std::vector<Item> items);

// Values report.
Report ValuesReport(const Setting& s, bool by_dept, Inventory inv);

// Low stock report: test 1 on-hand at or below base stock, 2 at or below
// the re-order point, 3 either.
Report LowStockReport(const Setting& s, int test, Inventory inv);

// The three-week sales average of an item counted from 1 January itself.
// The weekly fields it reads are WK1 to WK(OverstockWeek(today) + 1).
Decimal OverstockAverage(const value::Date& today, const Item& i);
int OverstockWeek(const value::Date& today);
Report OverstockReport(const Setting& s, Inventory inv);

Report OnOrderReport(const Setting& s, Inventory inv);
Report ReceivedReport(const Setting& s, bool by_supplier, Inventory inv);

// Suppliers report: one supplier (`supplier` not empty, compared exactly
// as stored) or all of them, by supplier or in the current order.
Report SuppliersReport(const Setting& s, const std::string& supplier, bool by_supplier,
                       Inventory inv);

Report PriceListReport(const Setting& s, bool by_dept, Inventory inv);
Report CatalogueReport(const Setting& s, bool by_dept, Inventory inv);

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_STOCK_REPORTS_H_
