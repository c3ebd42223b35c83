// The printed documents of a sale and the cash drawer, through the
// program's print channel.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/device/print_channel.h"
#include "platform/value/text.h"
#include "pos/card_check.h"
#include "pos/sale.h"
#include "pos/sale_memo.h"
#include "ui/dates.h"
#include "ui/message.h"

namespace vantor::pos {

namespace {

constexpr int kSlipWidth = 40;

std::string Num(const Decimal& v, int width) { return value::STR(v, width, 2); }

std::string Dashes(int n) { return std::string(static_cast<size_t>(n), '-'); }

// A header or footer line: centred in the page or after one blank.
std::string PlacedLine(const Pos& pos, std::string_view text, int width) {
  const std::string t = value::AllTrim(text);
  return pos.XLOCLINEPO ? value::PadCenter(t, width) : " " + t;
}

std::string HoursMinutes(const App& app) {
  const int s = app.clock().SecondsOfDay();
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d:%02d", (s / 3600) % 24, (s / 60) % 60);
  return buf;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The lines of a sales slip.
std::vector<std::string> SlipLines(App& app, const Pos& pos, const RunningTotal& t) {
  std::vector<std::string> out;
  auto line = [&out](std::string s) { out.push_back(std::move(s)); };
  auto centred = [&](std::string_view s) { line(value::PadCenter(s, kSlipWidth)); };
  const bool quote = pos.MOP == "Price Quote";
  line(" " + Dashes(38));
  for (const std::string& h : pos.XLOCLINE) {
    if (!value::AllTrim(h).empty()) line(PlacedLine(pos, h, kSlipWidth));
  }
  line("");
  line("");
  centred(value::Upper(ui::FORMDATE(app, pos.PLDATE)) + "   " + HoursMinutes(app));
  std::string number = quote ? "Quote #" + std::to_string(pos.XINVOICE)
                             : "Sale# " + app.XLOC + "-" + std::to_string(pos.XINVOICE);
  const std::string seller = value::AllTrim(pos.SOLDBY);
  if (!seller.empty()) number += "   S/P " + seller;
  centred(number);
  const std::string customer = value::AllTrim(pos.XUDF.substr(0, 5));
  if (pos.XCDATA && !customer.empty()) centred("Customer Number: " + customer);
  line("");
  line(" ITEM            QTY   PRICE      TOTAL");
  line(" " + Dashes(38));
  for (const std::string& l : SaleLines(pos.SALEMEMO)) {
    if (value::AllTrim(l).empty()) continue;
    line(" " + l.substr(0, 12) + l.substr(50, 26));
    line(" " + value::AllTrim(l.substr(13, 30)) + "  " + value::AllTrim(l.substr(43, 6)));
    line("");
  }
  line(" SUBTOTAL                    " + Num(t.subtotal, 10));
  if (pos.discount.active()) {
    line(value::PadRight(
             " DISCOUNT " + value::AllTrim(value::STR(pos.discount.percent, 5, 2)) + "% ",
             29) +
         Num(-t.cash_discount, 10));
  }
  auto extra = [&](std::string_view name, const Decimal& amount) {
    if (amount != 0)
      line(" " + value::PadRight(value::AllTrim(name), 20) + std::string(10, ' ') +
           Num(amount, 8));
  };
  extra(pos.XCHARGE1NA, t.charge1);
  extra(pos.XCHARGE2NA, t.charge2);
  if (pos.inc.taxes && t.tax1 > 0) extra(pos.XTAX1NAME, t.tax1);
  if (pos.inc.taxes && t.tax2 > 0) extra(pos.XTAX2NAME, t.tax2);
  line(std::string(31, ' ') + Dashes(8));
  line(" TOTAL SALE                  " + Num(t.payable, 10));
  const std::string account = value::AllTrim(pos.ACTNO);
  if (!account.empty()) {
    line("");
    line(" " + value::Upper(value::AllTrim(pos.MOP)) + "  " + account);
  }
  if (t.payable >= 0) {
    if (!pos.PR_FROM_IN) line(" TENDERED                    " + Num(pos.XTENDERED, 10));
    if (pos.XTENDERED > t.payable) {
      line(" CHANGE                      " + Num(pos.XTENDERED - t.payable, 10));
    } else if (!quote && t.payable - pos.XTENDERED > 0) {
      line(" AMOUNT DUE                  " + Num(t.payable - pos.XTENDERED, 10));
    }
  } else {
    line(" CREDIT AMOUNT               " + Num(-t.payable, 10));
    line("");
  }
  const bool named =
      !value::AllTrim(pos.XFNAME).empty() || !value::AllTrim(pos.XLNAME).empty();
  if (!quote && !pos.PR_FROM_IN && pos.XCDATA && named && pos.points.on &&
      pos.points.print && pos.XUDF.size() >= 28 && IsDigitChar(pos.XUDF[27])) {
    line(" TOTAL BONUS POINTS            " + Num(NewBalance(pos, t), 8));
    line("");
  }
  if (CardTypeOfMethod(pos.MOP) != kCardUnknown && pos.XSIG_LINE && t.payable != 0) {
    if (t.payable > 0) {
      line(" CARDHOLDER WILL PAY CARD ISSUER AMOUNT");
      line(" SHOWN PERSUANT TO CARDHOLDER AGREEMENT");
    } else {
      line(" CREDIT TO THE CARDHOLDER'S ACCOUNT AND");
      line(" CHARGE TO MY MERCHANT ACCOUNT");
    }
    line("");
    line("");
    line(" SIGNATURE:____________________________");
    line("");
  }
  line(" " + Dashes(38));
  if (!value::AllTrim(pos.XLOCMSG).empty()) {
    line(PlacedLine(pos, pos.XLOCMSG, kSlipWidth));
    if (quote) {
      line("");
      line(PlacedLine(pos, "FOR QUOTATION ONLY - NOT AN INVOICE", kSlipWidth));
    }
  }
  line("");
  return out;
}

// The trigger bytes sent `repeat` times to the drawer's port; output goes
// back where it was.
Status SendTrigger(device::PrintChannel& printer, const Pos& pos) {
  const device::PrintChannel::Target before = printer.target();
  const bool was_on = printer.printer();
  const bool console = printer.console();
  Status s = printer.SetPrinter(false);
  if (s.ok()) s = printer.SelectPort(value::AllTrim(pos.XCASHPORT));
  if (s.ok()) s = printer.TestReady();
  if (s.ok()) {
    printer.set_console(false);
    s = printer.SetPrinter(true);
    std::string bytes;
    for (int i = 0; i < pos.XCDREPEAT; ++i) bytes += pos.XCASHDRAWE;
    if (s.ok()) s = printer.Print(bytes);
    const Status ended = printer.SetPrinter(false);
    if (s.ok()) s = ended;
  }
  printer.set_console(console);
  const Status back = printer.Restore(before);
  if (s.ok()) s = back;
  if (was_on) (void)printer.SetPrinter(true);
  return s;
}

bool DrawerSetUp(const Pos& pos) {
  return !pos.XCASHDRAWE.empty() && !value::AllTrim(pos.XCASHPORT).empty() &&
         pos.XCDREPEAT > 0;
}

}  // namespace

RunningTotal TenderTotal(const Pos& pos) {
  return ComputeTotal(TotalLines(pos.SALEMEMO), pos.rates, pos.inc, pos.discount,
                      TaxWhen::kTaxesOnAndPretaxNotZero);
}

void OpenCashDrawer(App& app, const Pos& pos) {
  device::PrintChannel* printer = app.printer();
  if (printer == nullptr || !DrawerSetUp(pos)) return;
  (void)app.RetryOrSkip("Opening the cash drawer",
                        [&] { return SendTrigger(*printer, pos); });
}

bool PRNTSTAT(App& app, Pos& pos) {
  if (pos.XPRTYPE != 2) {
    if (pos.XPRTYPE == 1) {
      NotAvailableYet(app);
    } else {
      ui::MSG(app, "Statement Printing Has Not Been Selected.",
              "Please Use The Setup Screen To Turn It On.");
    }
    return false;
  }
  device::PrintChannel* printer = app.printer();
  if (printer == nullptr || (!printer->to_file() && !printer->Ready())) {
    ui::MSG(app, "Printer Not Ready");
    return false;
  }
  const bool to_file = printer->to_file();
  // The drawer opens before the document, so its port's job does not cut
  // the document's short.
  if (!pos.PR_FROM_IN && !to_file && pos.XCDTRIGGER) OpenCashDrawer(app, pos);
  const RunningTotal total = TenderTotal(pos);
  const std::vector<std::string> lines = SlipLines(app, pos, total);
  const bool console = printer->console();
  const bool printed = app.RetryOrSkip("Printing the sales slip", [&]() -> Status {
    printer->set_console(false);
    Status s = printer->SetPrinter(true);
    if (s.ok() && !pos.XP_SLIP.empty() && !to_file) s = printer->Print(pos.XP_SLIP);
    for (size_t i = 0; s.ok() && i < lines.size(); ++i) s = printer->PrintLine(lines[i]);
    if (s.ok() && pos.PAGE_EJECT) s = printer->Eject();
    for (int i = 0; s.ok() && !pos.PAGE_EJECT && i < 5; ++i) s = printer->PrintLine("");
    if (s.ok() && !pos.XCUTTER.empty() && !to_file) s = printer->PrintLine(pos.XCUTTER);
    const Status ended = printer->SetPrinter(false);
    printer->set_console(console);
    return s.ok() ? ended : s;
  });
  pos.XTENDERED = Decimal();
  return printed;
}

void PrintDocument(App& app, Pos& pos) {
  device::PrintChannel* printer = app.printer();
  while (printer != nullptr && !printer->to_file() && !printer->Ready()) {
    if (!ui::MSG_YN(app, "  Printer Not Ready - Do You Want To Try Again?", 14, 10))
      return;
  }
  if (PRNTSTAT(app, pos)) pos.INV_PRINTE = true;
}

}  // namespace vantor::pos
