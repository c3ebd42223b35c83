// Reprinting a stored invoice or quote, with the overdue charges asked for
// when it is more than 30 days old.
#include <string>

#include "platform/device/print_channel.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "pos/customers/customers.h"
#include "pos/fields.h"
#include "pos/invoices/invoices.h"
#include "ui/dates.h"
#include "ui/entry.h"
#include "ui/help.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"

namespace vantor::pos::invoices {
namespace {

// A field that cannot be read or holds no date gives a default Date, which AskLateCharges tests
// with IsBlank.
Date DateOf(const workarea::Area& area, std::string_view field) {
  auto v = area.Get(field);
  return v.ok() && v->type() == value::Type::kDate ? v->date() : Date();
}

// Asks for the overdue charges; LATECHARGE holds them. False when the
// reprint is cancelled (Escape, or no charge worked out).
bool AskLateCharges(App& app, Pos& pos, const workarea::Area& invoices) {
  const Date today = app.clock().Today();
  const Date invoiced = DateOf(invoices, "INV_DATE");
  // Up to and including 30 days, or when the answer is no, the reprint goes ahead with LATECHARGE
  // as the caller set it.
  if (today - invoiced <= 30 ||
      !ui::MSG_YN(app, " Are There Any Late Charges On This Invoice ?"))
    return true;
  const Date paid = DateOf(invoices, "LASTPAID");
  Decimal months;
  // Charges run from the last payment if there was one, otherwise from the invoice date. An
  // invoice 100 days old and paid 40 days ago is offered 1 month, not 3. A payment date with a
  // zero amount does not count.
  if (!paid.IsBlank() && NumberOf(invoices, "LASTAMT") != 0) {
    ui::MSG(app, "Please Note: Overdue Charges On This Invoice Were",
            "Were Paid Up To " + ui::FORMDATE(app, paid), " ",
            "New Overdue Charges From That Date Forward Can Be",
            "Applied To The Remaining Balace.", " ",
            "Press ESCAPE To Cancel, Any Other Key To Continue.");
    if (ui::Escaped(app)) return false;
    months = MonthsOverdue(today, paid);
  } else {
    months = MonthsOverdue(today, invoiced);
  }
  // The browse switches F1 help off; these two fields have their own.
  const term::ScopedBinding help(app.keyboard(), term::key::kF1, ui::HelpHandler(app));
  // The months worked out are only a proposal the user can change. The rate is edited directly in
  // `pos`, before INVPRINT takes its copy, so it remains after the reprint.
  ui::ONE_READ(
      app, "INVPRINT",
      {{"Monthly Penalty Rate: (F1 For Help):", &pos.PENRATE, "PENRATE", "99.99"},
       {"Number Of Months Overdue:", &months, "PENDAYS", "99"}});
  if (ui::Escaped(app)) return false;
  pos.LATECHARGE = LateCharge(NumberOf(invoices, "BALANCE"), pos.PENRATE,
                              static_cast<int>(months.ToInt64()));
  // A zero rate, zero months or a zero balance gives no charge, which cancels the reprint.
  return pos.LATECHARGE != 0;
}

}  // namespace

// Lends the sale's variables to a stored invoice: they are copied, filled from the current record,
// printed through PRNTSTAT and put back. LATECHARGE has to be set before the call and is the one
// value not put back.
bool INVPRINT(App& app, Pos& pos, workarea::Area& invoices) {
  const Pos saved = pos;
  const bool quote = LogicalOf(invoices, "QUOTE_ONLY");
  pos.PR_FROM_IN = true;
  pos.XINVOICE = NumberOf(invoices, "INV_NO").ToInt64();
  pos.SALEMEMO = TextOf(invoices, "NOTES");
  pos.rates = {NumberOf(invoices, "RTAX1"), NumberOf(invoices, "RTAX2"),
               NumberOf(invoices, "RCH1"), NumberOf(invoices, "RCH2")};
  pos.SOLDBY = value::PadRight(TextOf(invoices, "SALESPER"), 10);
  pos.inc = {LogicalOf(invoices, "CHRGTAX"), LogicalOf(invoices, "CHRG1"),
             LogicalOf(invoices, "CHRG2")};
  pos.ACTNO = std::string(24, ' ');
  pos.XTENDERED = Decimal();
  const Decimal discount = NumberOf(invoices, "DISCOUNTED");
  // Set outright, unlike in CopyIntoSale, so a discount of the current sale cannot show on an
  // invoice without one.
  pos.discount = {discount > 0, discount};
  pos.MOP = quote ? "Price Quote" : "On Account ";
  pos.stored = {DateOf(invoices, "INV_DATE"), NumberOf(invoices, "TOTAL"),
                NumberOf(invoices, "BALANCE"), NumberOf(invoices, "LASTAMT")};
  // Documents go to the point of sale's port, as a sale's do.
  device::PrintChannel* printer = app.printer();
  // The port is changed only for a real printer with a port named in XPOSPORT; output going to a
  // file stays there.
  const bool switch_port =
      printer != nullptr && !printer->to_file() && !value::AllTrim(pos.XPOSPORT).empty();
  // Has to be read before SelectPort changes it. Without a printer the empty target is never used.
  const device::PrintChannel::Target before =
      printer != nullptr ? printer->target() : device::PrintChannel::Target{};
  if (switch_port) (void)printer->SelectPort(value::AllTrim(pos.XPOSPORT));
  const bool printed = PRNTSTAT(app, pos);
  // Runs whether or not the document was printed, so later reports go to the former port.
  if (switch_port) (void)printer->Restore(before);
  // The sale's variables come back; the overdue charge printed stays for
  // the caller to store.
  const Decimal late = pos.LATECHARGE;
  pos = saved;
  pos.LATECHARGE = late;
  return printed;
}

// Checks the sale, the printer, the charge and the client in that order, then prints and stores
// the charge. LATECHARGE is zeroed on each way out once it has been set, so it cannot reach the
// next document.
bool ReprintWithLateCharges(App& app, Pos& pos, workarea::Area& invoices,
                            workarea::Area* clients) {
  // Text in SALEMEMO is taken as the sign of a sale in progress.
  if (!pos.SALEMEMO.empty()) {
    ui::MSG(app, "Please Complete The Transaction Currently On The",
            "POS Screen Before Printing Invoices.");
    return false;
  }
  if (!ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again?"))
    return false;
  pos.LATECHARGE = Decimal();
  if (!AskLateCharges(app, pos, invoices)) {
    pos.LATECHARGE = Decimal();
    return false;
  }
  if (clients != nullptr) {
    ui::PLSWAIT(app, true, " Looking For Client's Record...");
    // A client table that is not open is treated like a client not found. A null `clients` skips
    // the search, and what `pos` already holds is used.
    Result<bool> found =
        clients->InUse() ? FindClient(*clients, TextOf(invoices, "CUST_NO")) : false;
    ui::PLSWAIT(app, false);
    if (!found.ok() || !*found) {
      if (!found.ok()) app.ShowError("Reading CLIENT.DBF", found.status(), {});
      ui::MSG(app, "Sorry - No Client Found.", " ",
              "A Search By Customer Number Failed To Find A",
              "Client Name And Address For The Invoice. You",
              "Can Change The Customer Number In The Column",
              "Labeled CUST# To One From An Existing Client",
              "Record. If Necessary You Can Create A New ",
              "Client Record In The POS Screen.");
      pos.LATECHARGE = Decimal();
      return false;
    }
    // Done before INVPRINT copies `pos`, so it is not undone when that copy comes back.
    LoadClientRecord(*clients, pos);
  }
  const bool printed = INVPRINT(app, pos, invoices);
  // A charge is only kept once the client has it in print.
  if (printed && pos.LATECHARGE > 0) {
    (void)app.RetryOrSkip("Writing the overdue charges to INVOICE.DBF", [&]() -> Status {
      // Replaces the stored penalty instead of adding to it. PostPayment later moves it into the
      // balance.
      VANTOR_RETURN_IF_ERROR(
          invoices.Put("PENALTY", value::Value::Number(pos.LATECHARGE)));
      return invoices.Commit();
    });
  }
  pos.LATECHARGE = Decimal();
  return printed;
}

}  // namespace vantor::pos::invoices
