// The accounts report of the reports menu, and the wide printouts it shares
// with the client list.
#include <string>
#include <vector>

#include "platform/device/print_channel.h"
#include "platform/value/text.h"
#include "pos/fields.h"
#include "pos/invoices/invoices.h"
#include "pos/invoices/selection.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/printed_report.h"
#include "ui/printer.h"
#include "ui/tables.h"

namespace vantor::pos::invoices {
namespace {

// The count must not be negative, as the cast would turn it into a huge length.
std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
// Ten characters with two decimals, the width the report's columns and totals are built on.
std::string Money(const Decimal& v) { return value::STR(v, 10, 2); }

// A field that cannot be read, or is no date, prints as a default Date, so it does not stop the
// report.
std::string DateText(const workarea::Area& area, std::string_view field) {
  auto v = area.Get(field);
  return value::DTOC(v.ok() && v->type() == value::Type::kDate ? v->date() : Date());
}

}  // namespace

// Takes waiting keys until it meets Escape or runs out, and never waits for one. Other keys typed
// meanwhile are lost.
bool EscapePressed(App& app) {
  term::Keyboard& kb = app.keyboard();
  while (kb.KeyWaiting()) {
    if (kb.Poll() == term::key::kEscape) return true;
  }
  return false;
}

// Without a printer there is nothing to do and the result is Ok. Otherwise the first error ends
// the printing, but the steps that switch the printer off and restore the console setting still
// run.
Status PrintWide(App& app, const std::vector<std::string>& lines) {
  device::PrintChannel* printer = app.printer();
  if (printer == nullptr) return Status::Ok();
  const bool console = printer->console();
  printer->set_console(false);
  Status s = printer->SetPrinter(true);
  if (s.ok()) s = ui::PR_COMPRES(app);
  for (size_t i = 0; s.ok() && i < lines.size(); ++i) s = printer->PrintLine(lines[i]);
  if (s.ok()) s = ui::PR_RESET(app);
  if (s.ok()) s = printer->Eject();
  const Status off = printer->SetPrinter(false);
  printer->set_console(console);
  // The printing error comes first; a failure to switch off is reported only when all else went
  // well.
  return s.ok() ? off : s;
}

// Collects the whole report in memory, so a retry in AccountsReport can print the same lines
// again. `order` must be 1 to 3, because it picks the heading by `order - 1`. The area is left on
// the last record visited.
Result<std::vector<std::string>> AccountsReportLines(
    App& app, workarea::Area& invoices, bool all, int order,
    const std::vector<int64_t>& records) {
  static constexpr const char* kOrders[] = {"CUSTOMER NUMBER", "INVOICE DATE",
                                            "INVOICE NUMBER"};
  std::vector<std::string> out;
  out.push_back(std::string(all ? "ALL INVOICES ON FILE AS OF "
                                : "INVOICES WITH NON-ZERO BALANCE AS OF ") +
                value::Upper(ui::FORMDATE(app, app.clock().Today())));
  out.push_back(std::string("SORTED BY ") + kOrders[order - 1]);
  out.push_back(std::string(122, '-'));
  out.push_back(
      "CUST    NAME OR                           INVOICE     INVOICE      INVOICE      "
      "CURRENT     LAST       PAYMENT     OVERDUE");
  out.push_back(
      "NO.     COMPANY                           NUMBER       DATE         TOTAL       "
      "BALANCE    PAYMENT     AMOUNT      CHARGES");
  out.push_back(std::string(122, '-'));
  Decimal totals, balances, penalties;
  for (int64_t r : records) {
    // Looked at once for each record; the totals below then cover only the rows already gathered.
    if (EscapePressed(app)) break;
    VANTOR_RETURN_IF_ERROR(invoices.GoTo(r));
    const std::string company = TextOf(invoices, "CCOMPANY");
    // The company is shown where there is one, otherwise the person's name.
    const std::string who =
        value::AllTrim(company).empty() ? TextOf(invoices, "CNAME") : company;
    out.push_back(
        TextOf(invoices, "CUST_NO") + "   " + value::PadRight(who, 30) + "  " +
        value::STR(NumberOf(invoices, "INV_NO"), 8) + "      " +
        DateText(invoices, "INV_DATE") + "  " + Money(NumberOf(invoices, "TOTAL")) +
        "   " + Money(NumberOf(invoices, "BALANCE")) + "   " +
        DateText(invoices, "LASTPAID") + "  " + Money(NumberOf(invoices, "LASTAMT")) +
        "  " + Money(NumberOf(invoices, "PENALTY")));
    totals += NumberOf(invoices, "TOTAL");
    balances += NumberOf(invoices, "BALANCE");
    penalties += NumberOf(invoices, "PENALTY");
  }
  out.push_back(Blanks(63) +
                " ----------   ----------                         ----------");
  // The 25 blanks span the payment columns of a row: 3 + 8 for an eight-character date, 2 + 10 for
  // the amount, and 2 before the charges.
  out.push_back(Blanks(64) + Money(totals) + "   " + Money(balances) + Blanks(25) +
                Money(penalties));
  return out;
}

// The index of the sort order chosen (1 customer, 2 date, 3 number) on the
// invoice table in `area`; false when the user leaves the menu.
int AskInvoiceOrder(App& app, bool quotes) {
  const int choice =
      quotes ? ui::MENU_V(app, "\xB4 SORT BY \xC3", " Customer Number ",
                          " Quote Date      ", " Quote Number    ", " Quit            ")
             : ui::MENU_V(app, "\xB4 SORT BY \xC3", " Customer Number ",
                          " Invoice Date    ", " Invoice Number  ", " Quit            ");
  // Quit, Escape and anything outside the three orders become 0, which a caller must rule out
  // before calling OrderInvoices.
  if (ui::Escaped(app) || choice < 1 || choice > 3) return 0;
  return choice;
}

// Builds invoice1.ntx anew at each call, so it reflects the table as it is now. `order` must be 1
// to 3, since it picks the key by `order - 1`.
Status OrderInvoices(App& app, workarea::Area& invoices, int order) {
  static constexpr const char* kKeys[] = {"CUST_NO", "INV_DATE", "INV_NO"};
  const std::string sorted = ui::DataPath(app, "invoice1.ntx");
  VANTOR_RETURN_IF_ERROR(invoices.CreateIndex(sorted, kKeys[order - 1]));
  // The customer-number index stays open beside it, so that edits,
  // deletions and the pack keep it up to date.
  return invoices.SetIndexes(
      {{sorted, kKeys[order - 1]}, ui::IndexFileFor(app, "invoice")});
}

// The questions and printer checks come before a work area is taken, so those early returns have
// nothing to undo. From then on errors travel in `s` down to the common end, where the table is
// closed and the former area selected again.
void AccountsReport(App& app) {
  const bool all = ui::MSG_YN(app, " Report All Accounts Or Only Non-Zero Balances?",
                              " All Accounts ", " Non-Zero Balances ");
  if (ui::Escaped(app)) return;
  ui::Say(app, 3, 0, app.ENDLINE);
  for (int r = 4; r <= 20; ++r) ui::Say(app, r, 0, std::string(80, ' '));
  if (!ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again?")) return;
  if (!ui::CompressedOk(app)) return;
  const int order = AskInvoiceOrder(app, false);
  if (order == 0) return;
  workarea::WorkAreas& areas = app.areas();
  const int before = areas.current();
  areas.SelectFree();
  workarea::Area& invoices = areas.Current();
  ui::PLSWAIT(app, true, "Checking Invoice File...");
  Status s = OpenInvoices(app, invoices);
  if (s.ok()) s = OrderInvoices(app, invoices, order);
  // Starts out holding an empty list, so the result has a value even when opening or sorting
  // fails.
  Result<std::vector<int64_t>> records = std::vector<int64_t>();
  if (s.ok()) {
    records = SelectRecords(invoices, [&] {
      // Quotes are left out in both versions. A negative balance counts as non-zero and is listed.
      return !LogicalOf(invoices, "QUOTE_ONLY") &&
             (all || NumberOf(invoices, "BALANCE") != 0);
    });
    s = records.status();
  }
  ui::PLSWAIT(app, false);
  if (s.ok() && records->empty()) {
    ui::MSG(app, "Nothing To Report At This Time.");
  } else if (s.ok()) {
    ui::PLSWAIT(app, true, " Working - Press ESCAPE To Cancel");
    Result<std::vector<std::string>> lines =
        AccountsReportLines(app, invoices, all, order, *records);
    s = lines.status();
    // Printing problems are settled within RetryOrSkip and do not reach `s`, so they are not shown
    // a second time below.
    if (s.ok())
      (void)app.RetryOrSkip("Printing the accounts report",
                            [&] { return PrintWide(app, *lines); });
    ui::PLSWAIT(app, false);
  }
  if (!s.ok()) app.ShowError("The accounts report", s, {});
  (void)invoices.Close();
  (void)areas.Select(before);
}

}  // namespace vantor::pos::invoices
