// Inventory, Transfer: stock of an item moved from the current location to
// another. Both records are written as one journaled unit, so a stop
// between the two writes is finished or undone at the next start and never
// makes or loses stock.
#include <string>

#include "data/location_table.h"
#include "platform/table/journal.h"
#include "platform/term/grid.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "stock/stock.h"
#include "stock/stock_common.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"

namespace vantor::stock {
namespace {

using value::PadRight;
using value::Value;

// Work areas of the two inventories, both open during a move. The source is selected again after
// the destination is opened, since UseLocation leaves its own area selected.
constexpr int kSource = 1, kDestination = 2;

std::vector<std::string> TransferHeading(App& app) {
  return AuditHeading(
      "AUDIT TRAIL OF STOCK TRANSFERS MADE ON " + LongDate(app, app.clock().Today()),
      {"CODE         PRODUCT                                     QTY    FROM   TO"}, 77);
}

// One entry of the transfer box.
struct Entry {
  std::string code = std::string(12, ' ');
  Decimal quantity;
  std::string to = "   ";
};

enum class Read { kEntry, kEnd };

// Reads one transfer into `e`. Code and quantity start afresh, but `to` is left alone, so the box
// offers the last destination again. The confirm and INFIELD settings are put back before the
// entry is judged, whichever way it was left.
Read ReadEntry(App& app, const std::string& from, Entry& e) {
  e.code = std::string(12, ' ');
  e.quantity = 0;
  const bool confirm = app.ui().confirm, infield = app.INFIELD;
  app.ui().confirm = app.PASTECODE = app.INFIELD = true;
  ui::ONE_READ(app, "TRANS",
               {{"Product Code (F3 For List)", &e.code, "XPLU", std::string(12, '!')},
                {"Quantity To Transfer", &e.quantity, "XQTY", "99999.99"},
                {"From " + from + " To Location", &e.to, "XTOLOC", "!!!"}});
  app.ui().confirm = confirm;
  app.PASTECODE = app.PASTENAME = false;
  app.INFIELD = infield;
  if (ui::Escaped(app) || value::AllTrim(e.code).empty()) return Read::kEnd;
  return Read::kEntry;
}

// Makes the item the current record of area `n`. False covers both a missing item and a search the
// user gave up.
bool Found(App& app, int n, std::string_view code) {
  workarea::Area& area = app.areas().area(n);
  bool found = false;
  return app.RetryOrSkip("Cannot search " + area.alias(),
                         App::Keeping(found, [&] { return SeekCode(area, code); })) &&
         found;
}

// One transfer, checked and stored; nothing is stored for a refused one.
void Move(App& app, const std::string& from, const Entry& e,
          const table::Journal::StepHook& after_step, AuditTrail& audit) {
  const std::string code = value::TrimRight(e.code);
  const std::string to = e.to;
  // Checked before UseLocation, which would otherwise build file names from whatever was typed.
  if (!KnownLocation(app, to)) {
    ui::BEEP(app);
    ui::MSG(app, "Location " + to + " Not Found");
    return;
  }
  if (!app.RetryOrSkip("Cannot open " + to + "INV",
                       [&] { return UseLocation(app, kDestination, to); })) {
    return;
  }
  // The item list of F3 may have left the source in another order.
  if (!ByCode(app.areas().area(kSource)) &&
      !app.RetryOrSkip("Cannot open " + from + "INV",
                       [&] { return UseLocation(app, kSource, from); })) {
    return;
  }
  (void)app.areas().Select(kSource);
  workarea::Area& source = app.areas().area(kSource);
  workarea::Area& dest = app.areas().area(kDestination);
  if (!Found(app, kSource, code)) {
    ui::MSG(app, value::AllTrim(code) + " Not Found In " + from,
            "Please Check Code Number");
    return;
  }
  Fields s(source);
  const std::string prod = s.Text("PROD"), size = s.Text("SIZE");
  const Decimal onhand = s.Number("ONHAND");
  // An equal quantity passes: 10 of 10 leaves 0. A negative quantity passes as well and moves
  // stock back to the source.
  if (onhand < e.quantity) {
    ui::MSG(app, "Transfer Quantity Exceeds Onhand Quantity",
            from + " Only Has " + Money(onhand) + " Of This Item");
    return;
  }
  if (!Found(app, kDestination, code)) {
    ui::MSG(app, value::AllTrim(code) + " Not Found In " + to,
            "Please Check Code Number");
    return;
  }
  Fields d(dest);
  const std::string dest_prod = d.Text("PROD");
  const Decimal dest_onhand = d.Number("ONHAND");
  // Fields gives blanks or 0 after a failed read, so both statuses are tested before new
  // quantities are worked out. The step below only hands back the stored failure, the source's
  // first, and reads nothing again.
  if (!s.status().ok() || !d.status().ok()) {
    app.RetryOrSkip("Cannot read the inventories",
                    [&] { return s.status().ok() ? d.status() : s.status(); });
    return;
  }
  // Case and trailing blanks do not count: "HAMMER" matches "hammer", while "DRILL" and "CORDLESS
  // DRILL" bring the warning.
  if (value::Upper(value::TrimRight(prod)) != value::Upper(value::TrimRight(dest_prod))) {
    const std::string in_from = "The Name In " + from + " Is " + value::TrimRight(prod);
    const std::string in_to = "The Name In " + to + " Is " + value::TrimRight(dest_prod);
    ui::MSG(app, "WARNING - The Product Names Do Not Match In Both Files", in_from,
            in_to);
    // The names are repeated on rows 20 and 21 so that they can be read while the question is
    // open. Both answers clear them.
    ui::CENTER(app, 20, in_from);
    ui::CENTER(app, 21, in_to);
    const bool go = ui::MSG_YN(app, "  Do You Want To Proceed With The Transfer ?");
    app.grid().Fill(20, 0, 21, term::kCols - 1, ' ', app.colour().standard());
    if (!go) return;
  }
  // With 10 in the source and 1 in the destination, moving 4 gives 6 and 5; the sum stays 11.
  const NumberChanges to_changes = {{"ONHAND", dest_onhand + e.quantity}};
  const NumberChanges from_changes = {{"ONHAND", onhand - e.quantity}};
  // Both sides are checked before the first Put, so a refusal leaves both records untouched. The
  // source can outgrow its field too, when the quantity is negative.
  if (!FitsFields(app, dest, to_changes) || !FitsFields(app, source, from_changes))
    return;
  ui::PLSWAIT(app, true, " Transfering Stock");
  const Value today = Value::FromDate(app.clock().Today());
  const std::string what = "transfer of " + Money(e.quantity) + " x " +
                           value::AllTrim(code) + " from " + from + " to " + to;
  // The step may run again on a retry. It puts finished quantities, not differences, so a repeat
  // cannot move the stock twice.
  const bool stored = app.RetryOrSkip("Cannot store the transfer", [&] {
    Status st = dest.Put("LASTUPD", today);
    if (st.ok()) st = PutNumbers(dest, to_changes);
    if (st.ok()) st = PutNumbers(source, from_changes);
    if (st.ok()) st = source.Put("LASTUPD", today);
    if (st.ok()) {
      // Reached only when all four puts succeeded; the journal then writes destination and source
      // as one unit.
      st = table::Journal::Apply(app.data_dir().string(), what,
                                 {&dest.table(), &source.table()}, after_step);
    }
    // Both records drop their pending values, so that neither half of a failed transfer can be
    // written later.
    if (!st.ok()) {
      dest.DiscardChanges();
      source.DiscardChanges();
    }
    return st;
  });
  ui::PLSWAIT(app, false);
  if (!stored) return;
  // Printed only once the transfer is stored. With three-letter locations the line takes 74
  // columns, inside the rule of 77.
  audit.Print(PadRight(e.code, 12) + " " + PadRight(prod, 30) + "  " + PadRight(size, 6) +
              " " + value::STR(e.quantity, 8, 2) + "    " + from + "    " + to);
}

}  // namespace

// Asks about the audit trail, then repeats open, read and move until the entry is left, the source
// cannot be used or the program is quitting. The source location is copied from XLOC once, so the
// whole run works from the same one.
void Transfer(App& app, const table::Journal::StepHook& after_step) {
  const term::Grid screen = app.grid();
  StartScreen(app);
  const std::optional<bool> print = Ask(app, "  Print An Audit Trail Of Transfers ?");
  if (!print) return;
  if (*print && !ui::PrinterReady(app, kPrinterNotReady)) return;
  const std::string from = app.XLOC;
  AuditTrail audit(app, *print, TransferHeading(app));
  Entry e;
  while (!app.quitting()) {
    (void)app.areas().Select(kSource);
    if (!data::InventoryExists(app.data_dir(), from)) {
      ui::BEEP(app);
      ui::MSG(app, "Location " + from + " Not Found");
      break;
    }
    // Opened anew for each entry, because the item list or the last move may have left the area in
    // another state.
    if (!app.RetryOrSkip("Cannot open " + from + "INV",
                         [&] { return UseLocation(app, kSource, from); })) {
      break;
    }
    if (ReadEntry(app, from, e) == Read::kEnd) break;
    // These entries bring the box back without a message. "S" is held as "S" and two blanks, so
    // its trimmed size of 1 is below 3.
    if (value::TrimRight(e.to).size() < 3 || value::Upper(e.to) == value::Upper(from) ||
        e.quantity.IsZero()) {
      continue;
    }
    Move(app, from, e, after_step, audit);
  }
  // Ends the printing while the transfer screen is still up, so an error box appears before the
  // saved screen returns.
  audit.Finish();
  (void)app.areas().CloseAll();
  (void)app.areas().Select(kSource);
  app.grid() = screen;
}

void TRANS(App& app) { Transfer(app, {}); }

}  // namespace vantor::stock
