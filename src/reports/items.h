// The inventory as the reports read it: one row per record (marked-deleted
// ones included), with the fields a report asks for, and the orders the
// reports list them in.
#ifndef VANTOR_REPORTS_ITEMS_H_
#define VANTOR_REPORTS_ITEMS_H_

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

// The fields of an item a report reads (the groups of Fields below); the
// others keep their defaults.
struct Item {
  int64_t recno = 0;
  bool marked = false;  // PRTFLAG
  // Texts padded to their field widths.
  std::string plu, prod, size, cls, supplier, vendcode, loc;
  Decimal unitcost, adjcost, unitprice, bastock, onhand, onorder, recvd, rop, bkorder;
  bool tx1 = false, tx2 = false;
  Date ordate, lastship;
  Decimal ytdtotal, ytdgross;
  // JANACT ... DECACT, JANLST ... DECLST and WK1 ... WK53 (12, 12 and 53
  // values once read; empty otherwise).
  std::vector<Decimal> act, lst, wk;
  std::string notes;  // the memo text
};

// Units of week `week` (1 to 53), of this year's and last year's month
// `month` (1 to 12); 0 when not read.
Decimal Week(const Item& i, int week);
Decimal ThisYear(const Item& i, int month);
Decimal LastYear(const Item& i, int month);

// The field groups a report reads. PLU, PROD, SIZE, CLASS and PRTFLAG are
// always read.
enum Fields : unsigned {
  kCodes = 0,
  kSupplier = 1 << 0,    // SUPPLIER
  kVendCode = 1 << 1,    // VENDCODE
  kWholesale = 1 << 2,   // UNITCOST
  kCost = 1 << 3,        // ADJCOST
  kPrice = 1 << 4,       // UNITPRICE
  kOnHand = 1 << 5,      // ONHAND
  kBase = 1 << 6,        // BASTOCK, ROP
  kOrders = 1 << 7,      // ONORDER, RECVD
  kBackorder = 1 << 8,   // BKORDER
  kDates = 1 << 9,       // ORDATE, LASTSHIP
  kTaxes = 1 << 10,      // TX1, TX2
  kYear = 1 << 11,       // YTDTOTAL, YTDGROSS
  kMonths = 1 << 12,     // the monthly units of this year and last
  kWeeks = 1 << 13,      // the weekly units
  kNotes = 1 << 14,      // the memo
  kMarkedOnly = 1 << 15,  // unmarked records are counted but not kept
};

struct Inventory {
  std::vector<Item> items;  // in record order
  int64_t records = 0;      // the table's record count
};

// The weeks kWeeks reads (the others stay 0).
struct WeekSpan {
  int first = 1, last = 53;
};

// Reads the inventory table `path` (opened read-only).
Result<Inventory> ReadInventory(App& app, const std::filesystem::path& path, unsigned fields,
                                WeekSpan weeks = {});
// The current location's inventory LISTFL, with the error box on a
// failure (Retry, or Quit: false).
bool ReadCurrent(App& app, unsigned fields, Inventory* out, WeekSpan weeks = {});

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

// The items that pass `keep`, in their order.
std::vector<Item> Select(std::vector<Item> items, const std::function<bool(const Item&)>& keep);
inline bool Marked(const Item& i) { return i.marked; }

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_ITEMS_H_
