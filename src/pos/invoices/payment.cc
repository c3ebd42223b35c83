// A payment on an invoice: the invoice found by its number, the payment
// confirmed in a box, written, and noted in the history of the client the
// invoice belongs to.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/value/text.h"
#include "pos/fields.h"
#include "pos/invoices/invoices.h"
#include "ui/box.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::pos::invoices {
namespace {

// Used for the box and the text inside it, so that both match.
constexpr char kColour[] = "N/W";

// What the payment screen asks for.
struct Payment {
  // Entered as a Decimal through the numeric picture and turned into an integer before the lookup.
  Decimal number;
  Decimal amount;
  Date date;
};

// Returns false on Escape and also when the number or the amount is left at zero, without a
// message. A date that was cleared is replaced by today's, so a true result comes with a date
// filled in.
bool AskPayment(App& app, Payment& p) {
  ui::ONE_READ(app, "INVPAYMENT",
               {{"Invoice Number (F1 For Help):", &p.number, "PINVNO", "9999999999"},
                {"Enter The Payment Amount:", &p.amount, "PINVAMT", "99999.99"},
                {"Enter The Payment Date:", &p.date, "PINVDATE", ""}});
  if (ui::Escaped(app) || p.number == 0 || p.amount == 0) return false;
  if (p.date.IsBlank()) p.date = app.clock().Today();
  return true;
}

// The confirmation box; false on Escape.
bool Confirm(App& app, const workarea::Area& invoices, const Payment& p,
             const Decimal& new_balance) {
  // MAKEBOX returns a string that UNBOX needs to take the box away again, so a new exit from this
  // function must pass through UNBOX.
  const std::string box = ui::MAKEBOX(app, 7, 18, 21, 62, kColour);
  const std::string lines[] = {
      "NAME   : " + value::TrimRight(TextOf(invoices, "CNAME")),
      "COMPANY: " + value::TrimRight(TextOf(invoices, "CCOMPANY")),
      "PAYMENT ON INVOICE #: " + value::STR(NumberOf(invoices, "INV_NO"), 8),
      "PAYMENT DATE........: " + value::Upper(ui::FORMDATE(app, p.date)),
      "INVOICE BALANCE ....: " + value::STR(NumberOf(invoices, "BALANCE"), 10, 2),
      "OVERDUE PENALTY ....: " + value::STR(NumberOf(invoices, "PENALTY"), 8, 2),
      "AMOUNT OF PAYMENT ..: " + value::STR(p.amount, 8, 2),
      "NEW BALANCE WILL BE.: " + value::STR(new_balance, 10, 2),
  };
  // The eight lines fill rows 9 to 16 of a box that spans 7 to 21; an added line must stay above
  // the prompts on rows 19 and 20.
  int row = 9;
  for (const std::string& line : lines) ui::SayIn(app, row++, 21, line, kColour);
  // Centres the prompt in the 45 columns from 18 to 62: a text of 22 characters starts at 18 + 11
  // = 29, the one of 25 below at 18 + 10 = 28.
  ui::SayIn(app, 19, 18 + (45 - 22) / 2, "Press ESCAPE To Cancel", kColour);
  ui::SayIn(app, 20, 18 + (45 - 25) / 2, "Any Other Key To Continue", kColour);
  const term::Key k = app.keyboard().Inkey(0);
  ui::UNBOX(app, box);
  // The end of keyboard input counts as a cancel as well, so a payment is not posted without a
  // real key press.
  return k != term::key::kEscape && k != term::key::kEof;
}

// The note in the history of the invoice's client; a warning when no
// client has the invoice's customer number.
void NoteInHistory(App& app, Pos& pos, workarea::Area& clients, int64_t number,
                   std::string_view custno, const std::string& note) {
  // A client table that is not open is treated like a client that was not found, and gives the
  // same warning. The payment has already been written by then.
  Result<bool> found = clients.InUse() ? FindClient(clients, custno) : false;
  if (found.ok() && !*found) {
    ui::MSG(app, "Invoice Number            : " + std::to_string(number),
            "Customer Number On Invoice: " + std::string(custno), " ",
            "WARNING: Payment Has Been Posted To This Invoice As",
            "Requested But There Is No Client Record With That", "Customer Number.");
    return;
  }
  Status s = found.status();
  if (s.ok()) s = AppendClientNote(clients, note);
  if (!s.ok()) {
    app.ShowError("Noting the payment in CLIENT.DBF", s, {});
    return;
  }
  // The client on the sale screen keeps the note when its record is
  // written again with the sale.
  if (pos.CLIENTREC == clients.RecNo()) pos.XNOTES += note;
}

}  // namespace

// Runs in two settings: from the menu it opens its own tables in areas 1 and 2, and from the sale
// screen it uses the ones already open there. The payment is written first and the client's note
// follows.
void INVPAYMENT(App& app, Pos& pos, std::string_view mode) {
  if (app.XPRV <= 1) {
    ui::MSG(app, "Sorry - You Must Have Higher ", "Access Priviledges To Do That.");
    return;
  }
  const bool from_menu = mode == "MENU";
  workarea::WorkAreas& areas = app.areas();
  const int before = areas.current();
  int invoice_area = kInvoiceArea;
  int client_area = kClientArea;
  if (from_menu) {
    (void)areas.CloseAll();
    invoice_area = 1;
    client_area = 2;
    Status s = OpenInvoices(app, areas.area(invoice_area));
    if (!s.ok()) {
      app.ShowError("Opening INVOICE.DBF", s, {});
      return;
    }
  }
  workarea::Area& invoices = areas.area(invoice_area);
  workarea::Area& clients = areas.area(client_area);
  Payment p{0, 0, app.clock().Today()};
  if (!invoices.InUse() || !AskPayment(app, p)) return;
  const int64_t number = p.number.ToInt64();
  Result<bool> found = FindInvoice(invoices, number);
  if (!found.ok()) {
    app.ShowError("Reading INVOICE.DBF", found.status(), {});
    return;
  }
  if (!*found) {
    ui::MSG(app, "Invoice Number ", std::to_string(number), "Not Found.");
    return;
  }
  // Worked out before anything is written, because the confirmation box shows it and the note
  // repeats it.
  const Decimal new_balance = BalanceAfterPayment(
      NumberOf(invoices, "BALANCE"), NumberOf(invoices, "PENALTY"), p.amount);
  if (!Confirm(app, invoices, p, new_balance)) return;
  ui::PLSWAIT(app, true, " Processing...", 14, 20, 16, 60);
  const std::string custno = TextOf(invoices, "CUST_NO");
  // The lambda may run again when the user chooses to retry. A skipped write gives false, and then
  // no note is made for a payment that was not stored.
  const bool posted = app.RetryOrSkip("Writing the payment to INVOICE.DBF", [&] {
    return PostPayment(invoices, p.date, p.amount);
  });
  ui::PLSWAIT(app, false);
  if (!posted) return;
  const std::string note = PaymentNote(pos.PLDATE, p.amount, number, new_balance);
  if (from_menu) {
    Status s = OpenClients(app, clients);
    // A missing client table is not reported here; NoteInHistory finds the area unused and gives
    // its warning instead.
    if (!s.ok() && !s.IsNotFound()) app.ShowError("Opening CLIENT.DBF", s, {});
  }
  // The sale screen's client stays the current record of its table.
  const int64_t client_record = clients.InUse() && !clients.Eof() ? clients.RecNo() : 0;
  NoteInHistory(app, pos, clients, number, custno, note);
  // The menu closes the tables itself, so there is no position or area to restore in that mode.
  if (from_menu) return;
  if (client_record > 0) (void)clients.GoTo(client_record);
  (void)areas.Select(before);
}

}  // namespace vantor::pos::invoices
