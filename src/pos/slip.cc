// The printed documents of a sale and the cash drawer, through the
// program's print channel.
#include <algorithm>
#include <cstdio>
#include <functional>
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

// Characters per line of the two page widths. The column sums in the line builders below are laid
// out for these values.
constexpr int kSlipWidth = 40;
constexpr int kInvoiceWidth = 80;

std::string Num(const Decimal& v, int width) { return value::STR(v, width, 2); }

std::string Dashes(int n) { return std::string(static_cast<size_t>(n), '-'); }

// A header or footer line: centred in the page or after one blank.
std::string PlacedLine(const Pos& pos, std::string_view text, int width) {
  // Trimming comes first because the stored lines may already be centred for 80 columns. Those
  // blanks would push the text off a 40-column slip.
  const std::string t = value::AllTrim(text);
  return pos.XLOCLINEPO ? value::PadCenter(t, width) : " " + t;
}

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

std::string Abs(const Decimal& v) { return Num(v < 0 ? -v : v, 10); }

// The lines every document shares, in both page widths.
class Document {
 public:
  // Keeps references only, so the Pos and the total must outlive the Document. Both builders use
  // it as a local within their own call.
  Document(App& app, const Pos& pos, const RunningTotal& t, int width)
      : app_(app), pos_(pos), t_(t), width_(width) {}

  std::vector<std::string>& lines() { return out_; }
  void Line(std::string s) { out_.push_back(std::move(s)); }
  void Placed(std::string_view s) { Line(PlacedLine(pos_, s, width_)); }

  // Methods of payment are kept at a fixed width of 11. This name fills it exactly, while shorter
  // ones such as "Cash       " must be compared with their blanks.
  bool quote() const { return pos_.MOP == "Price Quote"; }
  std::string Date() const { return value::Upper(ui::FORMDATE(app_, pos_.PLDATE)); }
  std::string Number() const { return std::to_string(pos_.XINVOICE); }
  // A reprint on a later day than the sale's.
  bool LaterReprint() const {
    // A reprint on the day of the sale counts as an ordinary one and shows no second date.
    return pos_.PR_FROM_IN && pos_.PLDATE > pos_.stored.INV_DATE;
  }
  std::string SaleDate() const {
    return value::Upper(ui::FORMDATE(app_, pos_.stored.INV_DATE));
  }
  // What a reprinted invoice still owes, overdue charges included.
  Decimal Owing() const { return pos_.stored.BALANCE + pos_.LATECHARGE; }

  void Header() {
    for (const std::string& h : pos_.XLOCLINE) {
      // Blank header lines are dropped, not printed as gaps: three filled lines out of five take
      // three rows, followed by the two blank ones.
      if (!value::AllTrim(h).empty()) Placed(h);
    }
    Line("");
    Line("");
  }
  void Extras(const std::function<void(std::string_view, const Decimal&)>& extra) {
    // The charges are handed over even when they are zero, so the callback has to skip zero
    // amounts itself, as those of the slip and the invoice do.
    extra(pos_.XCHARGE1NA, t_.charge1);
    extra(pos_.XCHARGE2NA, t_.charge2);
    if (pos_.inc.taxes && t_.tax1 > 0) extra(pos_.XTAX1NAME, t_.tax1);
    if (pos_.inc.taxes && t_.tax2 > 0) extra(pos_.XTAX2NAME, t_.tax2);
  }
  std::string DiscountText() const {
    // The percentage is formatted to width 5 and then trimmed, so 10 gives "DISCOUNT 10.00%" and 5
    // gives "DISCOUNT 5.00%".
    return "DISCOUNT " + value::AllTrim(value::STR(pos_.discount.percent, 5, 2)) + "%";
  }
  // The client's bonus points, for a sale to a named client.
  void Points(const std::string& label, int blanks) {
    const bool named =
        !value::AllTrim(pos_.XFNAME).empty() || !value::AllTrim(pos_.XLNAME).empty();
    // The length test must stand before the look at XUDF[27], the 28th character, which has to be
    // a digit. Quotes and reprints show no points, since NewBalance works from the sale in hand.
    if (!quote() && !pos_.PR_FROM_IN && pos_.XCDATA && named && pos_.points.on &&
        pos_.points.print && pos_.XUDF.size() >= 28 && IsDigitChar(pos_.XUDF[27])) {
      Line(std::string(static_cast<size_t>(blanks), ' ') + label +
           Num(NewBalance(pos_, t_), 8));
      Line("");
    }
  }
  // The cardholder's signature; `pay` the two lines of a charge.
  void Signature(std::string_view pay1, std::string_view pay2) {
    // A method without a known card type needs no signature, and neither does a total of zero. A
    // negative total takes the credit wording in place of the caller's two lines.
    if (CardTypeOfMethod(pos_.MOP) == kCardUnknown || !pos_.XSIG_LINE || t_.payable == 0)
      return;
    if (t_.payable > 0) {
      Line(std::string(pay1));
      Line(std::string(pay2));
    } else {
      Line(" CREDIT TO THE CARDHOLDER'S ACCOUNT AND");
      Line(" CHARGE TO MY MERCHANT ACCOUNT");
    }
    Line("");
    Line("");
    Line(" SIGNATURE:____________________________");
    Line("");
  }
  void Footer() {
    if (value::AllTrim(pos_.XLOCMSG).empty()) return;
    Placed(pos_.XLOCMSG);
    if (quote()) {
      Line("");
      Placed("FOR QUOTATION ONLY - NOT AN INVOICE");
    }
  }

 private:
  App& app_;
  const Pos& pos_;
  const RunningTotal& t_;
  int width_;
  std::vector<std::string> out_;
};

// The lines of a sales slip.
std::vector<std::string> SlipLines(App& app, const Pos& pos, const RunningTotal& t) {
  Document doc(app, pos, t, kSlipWidth);
  auto line = [&doc](std::string s) { doc.Line(std::move(s)); };
  auto centred = [&](std::string_view s) { line(value::PadCenter(s, kSlipWidth)); };
  const bool quote = doc.quote();
  line(" " + Dashes(38));
  doc.Header();
  centred(doc.Date() + "   " + HoursMinutes(app));
  if (doc.LaterReprint()) centred("Date Of Sale: " + doc.SaleDate());
  // For location SL1 and number 1001 this gives "Sale# SL1-1001", and a quote gives "Quote #1001".
  // The seller is added to the same centred row.
  std::string number =
      quote ? "Quote #" + doc.Number() : "Sale# " + app.XLOC + "-" + doc.Number();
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
    // One stored item line is too wide for the slip and becomes two rows. The first joins the code
    // with the 26 characters of figures, 1 + 12 + 26 = 39 columns; the second holds the text
    // between them. The line must have at least 50 characters, because substr throws when it
    // starts past the end.
    line(" " + l.substr(0, 12) + l.substr(50, 26));
    line(" " + value::AllTrim(l.substr(13, 30)) + "  " + value::AllTrim(l.substr(43, 6)));
    line("");
  }
  line(" SUBTOTAL                    " + Num(t.subtotal, 10));
  if (pos.discount.active()) {
    // The label is padded to 29, the width of the fixed labels, so that the ten-character amount
    // ends in column 39 like the others.
    line(value::PadRight(" " + doc.DiscountText() + " ", 29) + Num(-t.cash_discount, 10));
  }
  doc.Extras([&](std::string_view name, const Decimal& amount) {
    // 1 + 20 + 10 + 8 also makes 39 columns, which keeps the narrower amounts flush with the
    // subtotal and with the rule below.
    if (amount != 0)
      line(" " + value::PadRight(value::AllTrim(name), 20) + std::string(10, ' ') +
           Num(amount, 8));
  });
  line(std::string(31, ' ') + Dashes(8));
  line(" TOTAL SALE                  " + Num(t.payable, 10));
  const std::string account = value::AllTrim(pos.ACTNO);
  if (!account.empty()) {
    line("");
    line(" " + value::Upper(value::AllTrim(pos.MOP)) + "  " + account);
  }
  if (t.payable >= 0) {
    if (!pos.PR_FROM_IN) line(" TENDERED                    " + Num(pos.XTENDERED, 10));
    // For a total of 18.46, a tender of 20.00 prints a change of 1.54, and 10.00 on a new sale
    // prints 8.46 due. A reprint takes its figures from the stored invoice instead, because
    // payments may have come in since. An exact tender adds no line.
    if (pos.XTENDERED > t.payable) {
      line(" CHANGE                      " + Num(pos.XTENDERED - t.payable, 10));
    } else if (!quote && t.payable - pos.XTENDERED > 0 && pos.PR_FROM_IN) {
      if (pos.stored.LASTAMT > 0)
        line(" LAST PAYMENT                " + Num(pos.stored.LASTAMT, 10));
      if (pos.LATECHARGE > 0)
        line(" OVERDUE CHARGES             " + Num(pos.LATECHARGE, 10));
      line(" BALANCE                     " + Num(doc.Owing(), 10));
    } else if (!quote && t.payable - pos.XTENDERED > 0) {
      line(" AMOUNT DUE                  " + Num(t.payable - pos.XTENDERED, 10));
    }
  } else {
    line(" CREDIT AMOUNT               " + Num(-t.payable, 10));
    line("");
  }
  doc.Points(" TOTAL BONUS POINTS            ", 0);
  doc.Signature(" CARDHOLDER WILL PAY CARD ISSUER AMOUNT",
                " SHOWN PERSUANT TO CARDHOLDER AGREEMENT");
  line(" " + Dashes(38));
  doc.Footer();
  line("");
  // lines() returns a reference to the member, so without the move the whole list would be copied.
  // The document is not used again.
  return std::move(doc.lines());
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The lines of copy `copy` of `copies` of an invoice (or a quote).
std::vector<std::string> InvoiceLines(App& app, const Pos& pos, const RunningTotal& t,
                                      int copy, int copies) {
  Document doc(app, pos, t, kInvoiceWidth);
  auto line = [&doc](std::string s) { doc.Line(std::move(s)); };
  const bool quote = doc.quote();
  // Pushes the invoice down by the top margin of the setup, to clear printed stationery or the
  // edge of the form; 0 adds nothing.
  for (int i = 0; i < pos.XSTARTLINE; ++i) line("");
  doc.Header();
  const std::string date = " " + value::PadRight(doc.Date(), 55);
  if (quote) {
    line(date + " QUOTE# " + doc.Number());
  } else if (doc.LaterReprint()) {
    // Three parts share the row, 1 + 19 + 38 + 19 = 77 columns, with the original date of sale in
    // the middle.
    line(" " + value::PadRight(doc.Date(), 19) +
         value::PadCenter("INITIAL DATE: " + doc.SaleDate(), 38) +
         value::PadLeft("INV# " + app.XLOC + "-" + doc.Number(), 19));
  } else {
    line(date + " INVOICE# " + app.XLOC + "-" + doc.Number());
  }
  // A single copy gets a blank row instead of the number, so the rows below keep their place on
  // the page.
  line(copies > 1 ? Blanks(56) + " COPY# " + std::to_string(copy) : " ");
  const std::string name =
      value::AllTrim(value::AllTrim(pos.XFNAME) + " " + value::AllTrim(pos.XLNAME));
  const std::string company = value::AllTrim(pos.XCOMPANY);
  const std::string address = value::AllTrim(pos.XADDR);
  // The block needs the client database switched on and at least a name, a company or an address;
  // a customer number alone does not bring it out.
  if (pos.XCDATA && (!name.empty() || !company.empty() || !address.empty())) {
    // " SOLD TO: " is 10 wide and the name 46, so the customer number starts in the same column as
    // the copy number. The 10 blanks of the following rows put the company and address under the
    // name.
    std::string sold_to = " SOLD TO: " + value::PadRight(name, 46);
    const std::string customer = value::AllTrim(pos.XUDF.substr(0, 5));
    if (!customer.empty()) sold_to += " CUSTOMER# " + customer;
    line(sold_to);
    if (!company.empty()) line(Blanks(10) + company);
    if (!address.empty()) line(Blanks(10) + address);
    std::string place = Blanks(10);
    for (const std::string* part : {&pos.XCITY, &pos.XPROV, &pos.XPCODE}) {
      const std::string text = value::AllTrim(*part);
      if (!text.empty()) place += text + "  ";
    }
    line(place);
    const std::string country = value::AllTrim(pos.XCO);
    if (!country.empty()) line(Blanks(10) + country);
  }
  line("");
  line("");
  std::string paid;
  const std::string seller = value::AllTrim(pos.SOLDBY);
  if (!seller.empty()) paid += " Sold By: " + seller + "   ";
  paid += " Payment: " + value::AllTrim(pos.MOP) + "   ";
  const std::string account = value::AllTrim(pos.ACTNO);
  if (!account.empty()) paid += " Acct #: " + account;
  line(paid);
  line(" " + Dashes(76));
  line(" CODE         PRODUCT                                  QTY   PRICE       EXT");
  line(" " + Dashes(76));
  for (const std::string& l : SaleLines(pos.SALEMEMO)) {
    if (!value::AllTrim(l).empty()) line(" " + value::PadRight(l, 78));
  }
  line("");
  line(Blanks(58) + "SUBTOTAL " + Num(t.subtotal, 10));
  if (pos.discount.active()) {
    // The amounts of this page end in column 77: 66 + 11 here, 58 + 9 + 10 for the subtotal and 66
    // + 3 + 8 for the charges and taxes. A changed label must keep its sum.
    line(value::PadLeft(doc.DiscountText(), 66) + Num(-t.cash_discount, 11));
  }
  doc.Extras([&](std::string_view name_of, const Decimal& amount) {
    if (amount != 0)
      line(value::PadLeft(value::AllTrim(name_of), 66) + "   " + Num(amount, 8));
  });
  // Without discount, charges or taxes the total equals the subtotal and is not repeated.
  if (t.payable != t.subtotal) line(Blanks(53) + "INVOICE TOTAL " + Abs(t.payable));
  if (t.payable >= 0) {
    const std::string method = value::Upper(value::AllTrim(pos.MOP));
    if (pos.XTENDERED != 0)
      line(Blanks(55) + value::PadLeft(method, 11) + " " + Abs(pos.XTENDERED));
    if (pos.XTENDERED > t.payable) {
      // Only cash is handed back as change; what is overpaid by another method is shown as a
      // credit.
      line(Blanks(56) + (pos.MOP == "Cash       " ? "    CHANGE " : "    CREDIT ") +
           Abs(pos.XTENDERED - t.payable));
    } else if (!quote && pos.PR_FROM_IN) {
      if (pos.stored.LASTAMT > 0)
        line(Blanks(53) + " LAST PAYMENT " + Num(pos.stored.LASTAMT, 10));
      if (pos.LATECHARGE > 0)
        line(Blanks(48) + "   OVERDUE CHARGES " + Num(pos.LATECHARGE, 10));
      if (doc.Owing() >= 0) {
        // A stored balance equal to the stored total means that nothing has been paid off yet.
        // Once it differs, the figure is labelled as the current balance.
        line((pos.stored.BALANCE == pos.stored.TOTAL
                  ? Blanks(53) + "BALANCE OWING "
                  : Blanks(45) + "CURRENT BALANCE OWING ") +
             Num(doc.Owing(), 10));
      } else {
        line(Blanks(53) + "CREDIT AMOUNT " + Abs(doc.Owing()));
      }
    } else if (!quote) {
      const Decimal owing =
          pos.MOP == "On Account " ? t.payable : t.payable - pos.XTENDERED;
      line(Blanks(53) + "BALANCE OWING " + Abs(owing));
    }
  } else {
    line(Blanks(56) + "CREDIT AMT " + Abs(t.payable));
    line("");
  }
  doc.Points("TOTAL BONUS POINTS   ", 48);
  doc.Signature(" CARDHOLDER WILL PAY CARD ISSUER " + value::AllTrim(Num(t.payable, 10)),
                " PERSUANT TO CARDHOLDER AGREEMENT");
  line("");
  line("");
  doc.Footer();
  line("");
  return std::move(doc.lines());
}

// The trigger bytes sent `repeat` times to the drawer's port; output goes
// back where it was.
Status SendTrigger(device::PrintChannel& printer, const Pos& pos) {
  // The target, the printer switch and the console switch are noted before anything changes, since
  // the drawer may share the channel with a document on another port.
  const device::PrintChannel::Target before = printer.target();
  const bool was_on = printer.printer();
  const bool console = printer.console();
  // From here each step runs only while s is still good, so the first failure is the one returned.
  // Printing is off while the port changes.
  Status s = printer.SetPrinter(false);
  if (s.ok()) s = printer.SelectPort(value::AllTrim(pos.XCASHPORT));
  if (s.ok()) s = printer.TestReady();
  if (s.ok()) {
    // Keeps the trigger bytes, which may be control codes, off the screen.
    printer.set_console(false);
    s = printer.SetPrinter(true);
    std::string bytes;
    // The repeats are joined and sent in one go: three bytes with a count of 2 make six. A zero
    // byte is kept, as the string carries its own length.
    for (int i = 0; i < pos.XCDREPEAT; ++i) bytes += pos.XCASHDRAWE;
    if (s.ok()) s = printer.Print(bytes);
    // Switched off even when printing failed, so that the port can be set back. Its own error
    // counts only if nothing failed earlier.
    const Status ended = printer.SetPrinter(false);
    if (s.ok()) s = ended;
  }
  printer.set_console(console);
  // Runs after a failure as well; otherwise the next document would go to the drawer's port.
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

std::string HoursMinutes(const App& app) {
  const int s = app.clock().SecondsOfDay();
  char buf[8];
  // The seconds are dropped, not rounded: 47105 seconds after midnight gives "13:05".
  std::snprintf(buf, sizeof buf, "%02d:%02d", (s / 3600) % 24, (s / 60) % 60);
  return buf;
}

RunningTotal TenderTotal(const Pos& pos) {
  // The tender box and the printed document both take their total from here, so the amounts shown
  // and printed come from the same computation.
  return ComputeTotal(TotalLines(pos.SALEMEMO), pos.rates, pos.inc, pos.discount,
                      TaxWhen::kTaxesOnAndPretaxNotZero);
}

void OpenCashDrawer(App& app, const Pos& pos) {
  device::PrintChannel* printer = app.printer();
  // A location without a drawer is a normal case and returns without a message.
  if (printer == nullptr || !DrawerSetUp(pos)) return;
  (void)app.RetryOrSkip("Opening the cash drawer",
                        [&] { return SendTrigger(*printer, pos); });
}

bool PRNTSTAT(App& app, Pos& pos) {
  // Type 1 prints the invoice and type 2 the slip. Any other value ends here, before the printer
  // is touched and with the tender left as it was.
  if (pos.XPRTYPE != 1 && pos.XPRTYPE != 2) {
    ui::MSG(app, "Statement Printing Has Not Been Selected.",
            "Please Use The Setup Screen To Turn It On.");
    return false;
  }
  device::PrintChannel* printer = app.printer();
  // Output to a file has no device to wait for, so the ready test is left out for it.
  if (printer == nullptr || (!printer->to_file() && !printer->Ready())) {
    ui::MSG(app, "Printer Not Ready");
    return false;
  }
  const bool invoice = pos.XPRTYPE == 1;
  const bool to_file = printer->to_file();
  // The drawer opens before the document, so its port's job does not cut
  // the document's short.
  if (!pos.PR_FROM_IN && !to_file && pos.XCDTRIGGER) OpenCashDrawer(app, pos);
  const RunningTotal total = TenderTotal(pos);
  // An invoice count below 1 (a location not set up yet) prints one copy.
  const int copies = invoice ? std::max(pos.XCOPIES, 1) : 1;
  // All the pages are made before printing starts, so another attempt sends the same text. The
  // attempt begins again with the first page, including copies that had already come out.
  std::vector<std::vector<std::string>> pages;
  for (int copy = 1; copy <= copies; ++copy) {
    pages.push_back(invoice ? InvoiceLines(app, pos, total, copy, copies)
                            : SlipLines(app, pos, total));
  }
  const std::string& setup = invoice ? pos.XP_INVOICE : pos.XP_SLIP;
  const bool console = printer->console();
  const char* what = invoice ? "Printing the invoice" : "Printing the sales slip";
  const bool printed = app.RetryOrSkip(what, [&]() -> Status {
    printer->set_console(false);
    Status s = printer->SetPrinter(true);
    // The setup string holds codes for the printer and is kept out of a file, as is the cutter
    // string below.
    if (s.ok() && !setup.empty() && !to_file) s = printer->Print(setup);
    for (const std::vector<std::string>& page : pages) {
      for (size_t i = 0; s.ok() && i < page.size(); ++i) s = printer->PrintLine(page[i]);
      if (s.ok() && pos.PAGE_EJECT) s = printer->Eject();
      // A slip without a page eject is fed five blank lines, which bring its last rows past the
      // cutter before the cut.
      for (int n = 0; s.ok() && !invoice && !pos.PAGE_EJECT && n < 5; ++n)
        s = printer->PrintLine("");
      if (s.ok() && !invoice && !pos.XCUTTER.empty() && !to_file)
        s = printer->PrintLine(pos.XCUTTER);
    }
    // Runs whether or not the pages went out, so that a further attempt starts with printing off.
    // An error from the pages takes precedence over one from here.
    const Status ended = printer->SetPrinter(false);
    printer->set_console(console);
    return s.ok() ? ended : s;
  });
  // Cleared only now, because the pages above print the tendered amount. A skipped document clears
  // it too.
  pos.XTENDERED = Decimal();
  return printed;
}

void PrintDocument(App& app, Pos& pos) {
  device::PrintChannel* printer = app.printer();
  // Asks until the printer is ready or the user gives up, which leaves the sale marked as not
  // printed. Without a printer the loop is passed and PRNTSTAT shows the message.
  while (printer != nullptr && !printer->to_file() && !printer->Ready()) {
    if (!ui::MSG_YN(app, "  Printer Not Ready - Do You Want To Try Again?", 14, 10))
      return;
  }
  if (PRNTSTAT(app, pos)) pos.INV_PRINTE = true;
}

}  // namespace vantor::pos
