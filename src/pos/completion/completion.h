// Saving a sale (F9) and closing the day (F10): what a saved sale posts to
// the inventory, the day's totals, the client, staff, department and
// non-stock records and the itemized sales log, all written as one journal
// unit with the next sale number; and the day's record of SALESLOG.DBF
// with the printed exit totals.
#ifndef VANTOR_POS_COMPLETION_COMPLETION_H_
#define VANTOR_POS_COMPLETION_COMPLETION_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/journal.h"
#include "platform/workarea/area.h"
#include "pos/sale.h"

namespace vantor::pos {

// --- What a sale posts, free of any table

// One line of the memo with an item code, as it is posted to the stock.
struct PostedLine {
  std::string code;  // columns 1-12
  Decimal quantity;
  Decimal price;  // price each posted (after the subtotal discount share)
};

struct SalePosting {
  std::vector<PostedLine> stock;  // in memo order
  std::string nonstock;           // the text NSI.TXT gets
  Decimal sold;                   // SOLD_AMT: the positive line amounts
  Decimal tendered;               // XTENDERED as counted
};

// Adds the sale of the memo, totalled as `total`, to `day` (all but the
// cost of goods, which ItemSold adds) and tells what goes to the stock.
SalePosting PostSale(const Pos& pos, const RunningTotal& total, DayTotals& day);

// Where an item's sale is booked: the date and week index of the sale.
struct SaleDay {
  value::Date date;
  int week = 0;  // 0 to 53
};

// Posts `quantity` at `price` each to the item `code` of the inventory
// `area` (its code index controlling): the cost of goods to *cogs, the
// price levels, stock, weekly and monthly figures. The item's department,
// or none when the code is not in the inventory.
Result<std::optional<std::string>> ItemSold(workarea::Area& area, std::string_view code,
                                            const Decimal& quantity, const Decimal& price,
                                            const SaleDay& day, Decimal* cogs);

// The heading of the itemized sales log: its rules, column names and an
// empty line.
std::string SalesLogHeading();
// The lines the itemized sales log gets for the sale of location `loc`
// (the heading first when `heading`), CR LF ended. `date` is the date of
// sales as the program writes dates, `time` HH:MM.
std::string SalesLogText(const Pos& pos, std::string_view loc, std::string_view date,
                         std::string_view time, bool heading);

// The entry the client's purchase history gets: `date` the date of sales
// as FORMDATE writes it.
std::string HistoryEntry(const Pos& pos, std::string_view date);
// The history with the entry added (after CR LF when there is one).
std::string WithEntry(std::string_view history, std::string_view entry);

// The exit totals as printed (lines CR LF ended, no page eject); `depts`
// the records of DEPTSALE.DBF and `nonstock` the text of NSI.TXT when the
// files exist.
struct DeptTotal {
  std::string dept;
  Decimal total;
};
std::string ExitTotalsText(const Pos& pos, std::string_view loc, std::string_view date,
                           std::string_view time,
                           const std::optional<std::vector<DeptTotal>>& depts,
                           const std::optional<std::string>& nonstock);

// --- The keys

// Testing: called with each step of a save's journal unit (see
// table::Journal::Apply).
void SetSaveStepHook(table::Journal::StepHook hook);

// F9: the sale (or quote) on the screen saved, and the next one started.
void SaveSale(App& app, Pos& pos);

// F10: true when the run ends (after the day was closed when asked).
// `printer_back` sends printer output back where it went before the run
// (the run prints its documents to the point-of-sale port), before the
// exit totals are printed.
bool LeaveRun(App& app, Pos& pos, const std::function<void()>& printer_back = {});

// The exit totals sent to the printer (or the print file).
void EXT_PRINT(App& app, const Pos& pos);

}  // namespace vantor::pos

#endif  // VANTOR_POS_COMPLETION_COMPLETION_H_
