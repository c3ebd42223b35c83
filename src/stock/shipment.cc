// Inventory, Shipment: goods received, item by item.
#include <string>

#include "platform/term/key.h"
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

// The column titles stand over the lines that Book prints, so a change of widths there needs one
// here.
std::vector<std::string> ShipmentHeading(App& app, const value::Date& day) {
  return AuditHeading(
      "STOCK RECEIVED FOR LOCATION " + app.XLOC + " ON " + LongDate(app, day),
      {"CODE         PRODUCT                                  RECVD  WHL/COST  ADJ/COST"},
      79);
}

// Clears the marks of every item, so that afterwards only the items of this
// shipment are marked.
void ClearMarks(App& app) {
  ui::PLSWAIT(app, true, " Please Wait...");
  // A short pause a key ends; the key stays for the entry that follows.
  if (!app.keyboard().KeyWaiting()) {
    const term::Key k = app.keyboard().Inkey(1000);
    // Running out of time and end of input are not keystrokes, so they are not handed on.
    if (k != term::key::kNone && k != term::key::kEof) app.keyboard().Push(k);
  }
  workarea::Area& area = app.areas().Current();
  // A retry goes through all the records again, which is harmless because it only sets the marks
  // to false.
  app.RetryOrSkip("Cannot clear the marks of " + app.LISTFL, [&] {
    Status s =
        area.ForEach({}, [&] { return area.Put("PRTFLAG", Value::Logical(false)); });
    return s.ok() ? StoreFigures(area) : s;
  });
  ui::PLSWAIT(app, false);
}

// What the entry box gave for one item.
struct Received {
  Decimal cost, adjusted, quantity;
};

// Books one found item; false when nothing was stored.
bool Book(App& app, const Received& in, bool mark, const value::Date& day,
          AuditTrail& audit) {
  workarea::Area& area = app.areas().Current();
  Fields f(area);
  // Read before the write and kept as copies for the audit line printed after it.
  const std::string plu = f.Text("PLU"), prod = f.Text("PROD"), size = f.Text("SIZE");
  const Decimal onhand = f.Number("ONHAND"), onorder = f.Number("ONORDER");
  if (!f.status().ok()) {
    app.RetryOrSkip("Cannot read " + app.LISTFL, [&] { return f.status(); });
    return false;
  }
  // What is still on order stops at 0: with 10 ordered and 12 received, ONORDER becomes 0.
  const Decimal left = onorder - in.quantity;
  // An adjusted cost of 0 means none was given, and the wholesale cost takes its place. ONHAND
  // grows by the quantity, while RECVD is replaced and holds just this delivery. The values are
  // fixed before the write, so a retry does not add the goods twice.
  const NumberChanges changes = {
      {"UNITCOST", in.cost},
      {"ADJCOST", in.adjusted.IsZero() ? in.cost : in.adjusted},
      {"ONHAND", onhand + in.quantity},
      {"ONORDER", left > 0 ? left : Decimal()},
      {"RECVD", in.quantity},
  };
  if (!FitsFields(app, area, changes)) return false;
  const bool stored = app.RetryOrSkip("Cannot write " + app.LISTFL, [&] {
    Status s = PutNumbers(area, changes);
    if (s.ok()) s = area.Put("LASTSHIP", Value::FromDate(day));
    if (s.ok()) s = area.Put("LASTUPD", Value::FromDate(day));
    // Book can set the mark but does not clear it; an unmarked shipment leaves earlier marks
    // alone.
    if (s.ok() && mark) s = area.Put("PRTFLAG", Value::Logical(true));
    if (s.ok()) s = StoreFigures(area);
    if (!s.ok()) area.DiscardChanges();
    return s;
  });
  if (!stored) return false;
  // Printed only after the item is stored, so the trail lists no refused entry. The adjusted cost
  // appears as entered, 0 included, even where the wholesale cost was stored for it.
  audit.Print(PadRight(plu, 12) + " " + PadRight(prod, 30) + " " + PadRight(size, 6) +
              " " + value::STR(in.quantity, 8, 2) + "   " + value::STR(in.cost, 7, 2) +
              "   " + value::STR(in.adjusted, 7, 2));
  return true;
}

}  // namespace

// Both questions and the printer check come before the inventory is opened, so leaving there needs
// no closing. After that the loop takes one code at a time until the entry ends or the program
// quits.
void SHIPMENT(App& app) {
  StartScreen(app);
  const std::optional<bool> print = Ask(app, "  Print An Audit Trail Of Your Entries ?");
  if (!print) return;
  const std::optional<bool> mark = Ask(app, "  Mark These Items For Label Printing ?");
  if (!mark) return;
  if (*print && !ui::PrinterReady(app, kPrinterNotReady)) return;
  // Taken once, so the heading and each item booked carry the same date even if the work runs past
  // midnight.
  const value::Date day = app.clock().Today();
  if (!InventoryByCode(app)) return;
  if (*mark) ClearMarks(app);
  AuditTrail audit(app, *print, ShipmentHeading(app, day));
  while (!app.quitting()) {
    app.grid().Fill(20, 0, 20, term::kCols - 1, ' ', app.colour().standard());
    const CodeEntry e = ReadAndFind(app, "SHIPMENT", "Enter A Product Code (F3 To Find)",
                                    "Could Not Find ", "");
    if (e.outcome == CodeEntry::Outcome::kEnd) break;
    if (e.outcome == CodeEntry::Outcome::kNotFound) continue;
    const std::string& code = e.code;
    workarea::Area& area = app.areas().Current();
    Fields f(area);
    // The costs start from the record and the quantity from 0, so an entry left without a quantity
    // books nothing.
    Received in{f.Number("UNITCOST"), f.Number("ADJCOST"), Decimal()};
    const std::string name = value::AllTrim(f.Text("PROD"));
    const std::string size = value::AllTrim(f.Text("SIZE"));
    ui::CENTER(
        app, 20,
        "   " + value::AllTrim(code) + "  " + name + (size.empty() ? "" : "  " + size));
    // Both costs accepted at once: the cursor starts on the quantity. The
    // pushed keys go ahead of anything typed, so a scanner's typeahead
    // lands in the quantity, never in a cost.
    app.keyboard().Push(term::key::kEnter);
    app.keyboard().Push(term::key::kEnter);
    // The setting belongs to the whole program, so it is changed for this one entry and then put
    // back.
    const bool confirm = app.ui().confirm;
    app.ui().confirm = true;
    ui::ONE_READ(app, "SHIPMENT",
                 {{"Wholesale Cost (F1 for Help)", &in.cost, "XUNITCOST", "9999.99"},
                  {"Adjusted Cost (F1 for Help)", &in.adjusted, "XADJCOST", "9999.99"},
                  {"Quantity Received", &in.quantity, "XRECVD", "99999"}});
    app.ui().confirm = confirm;
    if (ui::Escaped(app) || in.quantity <= 0) continue;
    // The result is not needed: an item that could not be stored does not end the shipment, and
    // the next code is asked for.
    Book(app, in, *mark, day, audit);
  }
  // The trail is finished after the last item, whichever way the loop ended.
  audit.Finish();
  app.RetryOrSkip("Cannot close " + app.LISTFL, [&] { return app.areas().Close(); });
}

}  // namespace vantor::stock
