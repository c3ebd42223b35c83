// Inventory, Adjust: the on-hand quantity raised or lowered, item by item.
#include <string>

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

// The rule under these headings is 79 wide because an audit line is: code 12, product 30, size 6
// and three figures of 8 make 72, and the gaps between them add 7. Changing a width in Adjust
// means changing the heading and this number too.
std::vector<std::string> AdjustmentHeading(App& app) {
  return AuditHeading(
      "STOCK ADJUSTMENTS FOR LOCATION " + app.XLOC + " MADE ON " +
          LongDate(app, app.clock().Today()),
      {"                                                      OLD                 NEW",
       "CODE         PRODUCT                                 ONHAND  ADJUSTMENT  ONHAND"},
      79);
}

void ClearRows(App& app, int first, int last) {
  app.grid().Fill(first, 0, last, term::kCols - 1, ' ', app.colour().standard());
}

// kNext sends INVREAD back to the code prompt; kEnd stops its loop and also selects the ending
// without a page eject.
enum class Step { kNext, kEnd };

// Adjusts the item found; kEnd when the quantity was left with Escape.
Step Adjust(App& app, AuditTrail& audit) {
  workarea::Area& area = app.areas().Current();
  Fields f(area);
  const std::string plu = f.Text("PLU"), prod = f.Text("PROD"), size = f.Text("SIZE");
  const Decimal onhand = f.Number("ONHAND");
  ui::CENTER(app, 19,
             "  " + value::TrimRight(prod) + " " + value::TrimRight(size) +
                 " / On Hand Qty Is " + Money(onhand));
  ui::CENTER(app, 20, "  Use A Minus Sign To Subtract (i.e. -10)");
  Decimal quantity;
  ui::ONE_READ(app, "INVREAD",
               {{"Quantity To Add Or Subtract ", &quantity, "XONHAND", "99999.99"}});
  // Both prompt rows are cleared before the answer is looked at, so they go away on every path
  // out.
  ClearRows(app, 19, 20);
  if (ui::Escaped(app)) return Step::kEnd;
  // Enter on the untouched field gives zero, which prints no audit line and leaves LASTUPD as it
  // was.
  if (quantity.IsZero()) return Step::kNext;
  const NumberChanges changes = {{"ONHAND", onhand + quantity}};
  // The sum is checked before anything is printed or stored, so a refused figure leaves no trace.
  if (!FitsFields(app, area, changes)) return Step::kNext;
  audit.Print(PadRight(plu, 12) + " " + PadRight(prod, 30) + " " + PadRight(size, 6) +
              " " + value::STR(onhand, 8, 2) + "  " + value::STR(quantity, 8, 2) + "  " +
              value::STR(onhand + quantity, 8, 2));
  // The first failing step stops the ones after it, and the discard drops what was already put, so
  // a retry starts from the record as stored.
  app.RetryOrSkip("Cannot write " + app.LISTFL, [&] {
    Status s = area.Put("LASTUPD", Value::FromDate(app.clock().Today()));
    if (s.ok()) s = PutNumbers(area, changes);
    if (s.ok()) s = StoreFigures(area);
    if (!s.ok()) area.DiscardChanges();
    return s;
  });
  return Step::kNext;
}

}  // namespace

void INVREAD(App& app) {
  StartScreen(app);
  const std::optional<bool> print = Ask(app, "  Print An Audit Trail Of Adjustments ?");
  if (!print) return;
  if (!ui::PrinterReady(app, kPrinterNotReady)) return;
  if (!InventoryByCode(app)) return;
  AuditTrail audit(app, *print, AdjustmentHeading(app));
  // Stays true when the loop ends at the code prompt or because the program is quitting.
  bool eject = true;
  while (!app.quitting()) {
    const CodeEntry e = ReadAndFind(app, "INVREAD", "Enter A Product Code (F3 For List)",
                                    "", " Not Found");
    if (e.outcome == CodeEntry::Outcome::kEnd) break;
    if (e.outcome == CodeEntry::Outcome::kNotFound) continue;
    if (Adjust(app, audit) == Step::kEnd) {
      eject = false;
      break;
    }
  }
  if (eject) {
    audit.Finish();
  } else {
    audit.EndWithoutEject();
  }
  app.RetryOrSkip("Cannot close " + app.LISTFL, [&] { return app.areas().Close(); });
}

}  // namespace vantor::stock
