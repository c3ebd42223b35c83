// The inventory as the reports read it: one row per record (marked-deleted
// ones included), with the fields a report asks for, and the orders the
// reports list them in.
#ifndef VANTOR_REPORTS_ITEMS_H_
#define VANTOR_REPORTS_ITEMS_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"

namespace vantor::reports {

using core::App;
using value::Date;
using value::Decimal;

struct Item {
  int64_t recno = 0;
  bool marked = false;  // PRTFLAG
  // Texts padded to their field widths.
  std::string plu, prod, size, cls, supplier, vendcode, loc;
  Decimal unitcost, adjcost, unitprice, bastock, onhand, onorder, recvd, rop, bkorder;
  bool tx1 = false, tx2 = false;
  Date ordate, lastship;
  // Sales figures (read with Fields::kSales).
  Decimal ytdtotal, ytdgross;
  std::array<Decimal, 12> act{}, lst{};
  std::array<Decimal, 53> wk{};
  // The memo text (read with Fields::kNotes).
  std::string notes;
};

// The field groups to read besides the item's codes, names and stock.
enum Fields : unsigned { kStock = 0, kSales = 1, kNotes = 2 };

struct Inventory {
  std::vector<Item> items;  // in record order
  int64_t records = 0;      // the table's record count
};

// Reads the inventory table `path` (opened read-only).
Result<Inventory> ReadInventory(App& app, const std::filesystem::path& path,
                                unsigned fields);
// The current location's inventory LISTFL, with the error box on a
// failure (Retry, or Quit: false).
bool ReadCurrent(App& app, unsigned fields, Inventory* out);

// The current sort order.
enum class SortOrder { kName, kNumeric, kAlpha };
SortOrder CurrentOrder(const App& app);
inline bool CodeOrder(SortOrder o) { return o != SortOrder::kName; }

// Stable sorts by a key text (equal keys keep record order, as an index
// does).
void OrderBy(std::vector<Item>& items, const std::function<std::string(const Item&)>& key);
// The key of the numeric value of PLU, in numeric order.
std::string NumericCode(const Item& i);
// The current sort order's key: PROD, VAL(PLU) or PLU.
std::string CurrentKey(SortOrder o, const Item& i);

// Items that pass `keep`, in their order.
std::vector<Item> Select(const std::vector<Item>& items,
                         const std::function<bool(const Item&)>& keep);
inline bool Marked(const Item& i) { return i.marked; }

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_ITEMS_H_
