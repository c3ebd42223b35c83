// The exit totals: the log of closed days, its browse and its printout.
#include <optional>
#include <string>
#include <vector>

#include "data/files.h"
#include "platform/value/date.h"
#include "platform/value/text.h"
#include "pos/fields.h"
#include "pos/saleslog/log_browse.h"
#include "pos/saleslog/saleslog.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printed_report.h"
#include "ui/printer.h"
#include "ui/table_look.h"
#include "ui/tables.h"

namespace vantor::pos {

using value::Decimal;

// Gives eleven amounts in either form, in the order of the columns in Heading. With tc the taxes
// and charges are listed one by one and the cards are summed; without it the reverse. RangeLines
// sums exactly eleven places, so both lists, the headings and that count must change together.
std::vector<Decimal> LogAmounts(const workarea::Area& area, bool tc) {
  const auto n = [&](std::string_view f) { return NumberOf(area, f); };
  const Decimal net = n("R_TOTAL");
  // For example, net sales of 100 with taxes of 5 and 2 and charges of 1 and 0 give 8 here, and
  // the tc form then shows a total of 108.
  const Decimal taxes_charges =
      n("TAX1_GROSS") + n("TAX2_GROSS") + n("CHARGE1_GR") + n("CHARGE2_GR");
  if (tc) {
    // The debit card field R_CHARGE counts among the cards, while cheques and sales on account
    // keep columns of their own.
    const Decimal cards =
        n("R_VISA") + n("R_AMEX") + n("R_MASTERCA") + n("R_DISCOVER") + n("R_CHARGE");
    return {net,
            n("TAX1_GROSS"),
            n("TAX2_GROSS"),
            n("CHARGE1_GR"),
            n("CHARGE2_GR"),
            net + taxes_charges,
            n("R_CASH"),
            cards,
            n("R_CHEQUE"),
            n("R_ACCOUNT"),
            n("NOTAXSALE")};
  }
  return {net,           taxes_charges,   n("R_CASH"),     n("R_VISA"),
          n("R_AMEX"),   n("R_MASTERCA"), n("R_DISCOVER"), n("R_CHARGE"),
          n("R_CHEQUE"), n("R_ACCOUNT"),  n("R_COGS")};
}

// One printed line: place, date and time, each followed by a blank, then the eleven amounts at ten
// characters each. A date that cannot be read, or is of another type, is printed as an empty date.
std::string LOGLINE(const workarea::Area& area, bool tc) {
  Result<value::Value> date = area.Get("SALES_DATE");
  std::string line =
      TextOf(area, "LOC") + " " +
      value::DTOC(date.ok() && date->type() == value::Type::kDate ? date->date()
                                                                  : value::Date()) +
      " " + TextOf(area, "SALES_TIME") + " ";
  for (const Decimal& v : LogAmounts(area, tc)) line += value::STR(v, 10, 2);
  return line;
}

namespace saleslog {
namespace {

namespace key = term::key;
using browser::Action;

// Columns 1 to 4 can be locked, as the help text tells the user.
constexpr int kLastFreezable = 4;

// Built once and kept, since the caller gets a reference; the headings and field names are views
// of literals, which live as long as the program.
const std::vector<LogColumn>& ExitColumns() {
  static const std::vector<LogColumn> columns = {
      {"LOC", "LOC"},
      {"  DATE", "SALES_DATE"},
      {"TIME", "SALES_TIME"},
      {"NET SALES", "R_TOTAL"},
      {"   TAX1", "TAX1_GROSS"},
      {"   TAX2", "TAX2_GROSS"},
      {" CHARGE1", "CHARGE1_GR"},
      {" CHARGE2", "CHARGE2_GR"},
      {"   CASH", "R_CASH"},
      {"   VISA", "R_VISA"},
      {"   AMEX", "R_AMEX"},
      {"MASTERCARD", "R_MASTERCA"},
      {"DISCOVER", "R_DISCOVER"},
      {"DEBIT CARD", "R_CHARGE"},
      {" CHEQUE", "R_CHEQUE"},
      {"ON ACCOUNT", "R_ACCOUNT"},
      {"DISC/CREDITS/RETURNS", "CUST_CREDI"},
      {"CASH PAYOUT", "PAYOUT"},
      {"   COGS", "R_COGS"},
      {"NON-TAXABLE SALES", "NOTAXSALE"},
  };
  return columns;
}

const std::vector<HelpLine>& ExitHelp() {
  static const std::vector<HelpLine> lines = {
      {3, "                           POS EXIT TOTALS"},
      {5, "> You can use this window to scan exit totals."},
      {6, "> Use these keys to move around:"},
      {8, "     RIGHT ARROW, LEFT ARROW, UP ARROW, DOWN ARROW, CTRL-RIGHT ARROW,"},
      {9, "     CTRL-LEFT ARROW, PAGEUP, PAGEDOWN, CTRL-PAGEUP, CTRL-PAGEDOWN,"},
      {10, "     HOME, END, CTRL-HOME, CTRL-END"},
      {12, "> Press F4 to print the current line or a range of dates."},
      {13, "> Press F5 to delete the current line"},
      {14, "> Press F6 to lock the current column in place as you scroll the rest."},
      {15, "  This applies only to columns 1,2,3 & 4. Press F6 again to unlock."},
      {16, "> Press F10 to exit."},
      {17, "> Please note that the column labeled COGS is Cost Of Goods Sold."},
      {19, "Press a key..."},
  };
  return lines;
}

// The detail kinds of the printout.
enum class Detail { kNone, kTaxesAndCharges, kCreditCards };

// Heads the eleven amounts of LogAmounts, so the two must agree for the same tc. The rule is 129
// wide: 19 characters for place, date and time plus 11 times 10 for the amounts.
std::vector<std::string> Heading(bool tc) {
  return {"",
          std::string("LOC   DATE   TIME   NET SALES     ") +
              (tc ? "TAX 1     TAX 2    CHRG 1    CHRG 2     TOTAL      CASH     CARDS   "
                    "CHEQUES   ON ACCT    NO TAX"
                  : "TX&CH      CASH      VISA      AMEX       M/C  DISCOVER  DEBITCRD   "
                    "CHEQUES   ON ACCT      COGS"),
          std::string(129, '-')};
}

// Holds what must last between keys of one browse: the dates last typed and the kind of detail
// last printed. SALESLOG makes one for each browse, so a new browse starts with the end date at
// today and no kind printed.
class ExitTotals {
 public:
  ExitTotals(App& app, workarea::Area& area)
      : app_(app), area_(area), end_(app.clock().Today()) {}

  // Called before the shared keys are looked at. kSkip marks the key as dealt with; kContinue
  // passes on keys such as F5 and F10, which LogBrowse handles.
  Action Command(browser::Browser& b, const browser::KeyEvent& e) {
    switch (e.key) {
      case key::kF1:
        ui::HelpBox(app_, 1, 20, ExitHelp(), 4);
        return Action::kSkip;
      case key::kF4:
        Print();
        return Action::kSkip;
      case key::kF6:
        Freeze(b, e.column);
        return Action::kSkip;
      default:
        return Action::kContinue;
    }
  }

 private:
  void Freeze(browser::Browser& b, int column) {
    // When the toggle reports no change, the status row is left as it is.
    if (!ui::ToggleFreeze(app_, b, column, 1, kLastFreezable)) return;
    if (b.freeze() == 0) {
      app_.grid().Fill(0, 0, 0, term::kCols - 1, ' ', ScreenAttr(app_));
    } else {
      app_.grid().Write(0, 0, "Columns Frozen At " + std::to_string(b.freeze()),
                        ScreenAttr(app_));
    }
  }

  // All questions and the reading of records come before the printer is touched, so leaving at any
  // of them prints nothing and leaves the last printed kind unchanged.
  void Print() {
    const bool line =
        ui::MSG_YN(app_, " Print Current Line Or Range Of Dates ?", " LINE ", " RANGE ");
    // Escape is tested apart from the answer; otherwise leaving the question could be taken for a
    // choice of RANGE.
    if (ui::Escaped(app_)) return;
    if (!line) {
      ui::ONE_READ(app_, "SALESLOG",
                   {{"Start Date (YY.MM.DD - F1 For Help):", &start_, "STARTDATE", ""},
                    {"End Date:", &end_, "ENDATE", ""}});
      if (ui::Escaped(app_)) return;
      // Equal dates pass, which prints a single day.
      if (start_ > end_) {
        ui::MSG(app_, "End Date Must Be Later", "Than Start Date.");
        return;
      }
    }
    const bool tc =
        ui::MSG_YN(app_, "  Include Detail On Taxes & Charges Or On Credit Cards ?",
                   " TAXES & CHARGES ", " CREDIT CARDS ");
    if (ui::Escaped(app_)) return;
    const Detail kind = tc ? Detail::kTaxesAndCharges : Detail::kCreditCards;
    std::vector<std::string> body;
    if (line) {
      // With no current record there is no line to print.
      if (area_.Eof()) return;
      body = {LOGLINE(area_, tc), ""};
    } else if (!RangeLines(tc, &body)) {
      return;
    }
    if (!ui::PrinterReady(app_, "  Printer Not Ready - Do You Want To Try Again?"))
      return;
    if (!ui::CompressedOk(app_)) return;
    std::vector<std::string> lines;
    // A range always gets a heading. A single line gets one only when its detail differs from that
    // of the last print, so two current lines printed one after the other with card detail share
    // one heading.
    if (kind != last_printed_ || !line) lines = Heading(tc);
    lines.insert(lines.end(), body.begin(), body.end());
    // Only a range ends with a page eject; after a single line the page stays in the printer, so
    // that more lines can follow.
    PrintReport(app_, lines, true, !line);
    last_printed_ = kind;
  }

  // The lines of the records in the range with their totals; false, after
  // saying so, when no record falls in the range.
  bool RangeLines(bool tc, std::vector<std::string>* out) {
    // The scan moves the record pointer of the area the browse is showing, so the place is noted
    // and taken up again afterwards. Zero stands for no current record, in which case there is
    // nothing to go back to.
    const int64_t saved = area_.Eof() ? 0 : area_.RecNo();
    std::vector<Decimal> sums(11);
    int count = 0;
    (void)app_.RetryOrSkip("Cannot read the exit totals", [&] {
      // RetryOrSkip can run this block again, so lines, sums and count start afresh; otherwise a
      // second try would add the records already read once more.
      out->clear();
      sums.assign(11, Decimal());
      count = 0;
      for (Status s = area_.GoTop(); !area_.Eof(); s = area_.Skip()) {
        if (!s.ok()) return s;
        Result<value::Value> d = area_.Get("SALES_DATE");
        const value::Date date =
            d.ok() && d->type() == value::Type::kDate ? d->date() : value::Date();
        // Both ends belong to the range. A record outside it is passed over and the scan goes on
        // to the end of the table.
        if (date < start_ || date > end_) continue;
        out->push_back(LOGLINE(area_, tc));
        const std::vector<Decimal> amounts = LogAmounts(area_, tc);
        for (size_t i = 0; i < sums.size(); ++i) sums[i] = sums[i] + amounts[i];
        ++count;
      }
      return Status::Ok();
    });
    if (saved > 0) (void)area_.GoTo(saved);
    if (count == 0) {
      ui::MSG(app_, "Nothing To Print In That Range Of Dates");
      return false;
    }
    // Nineteen blanks stand under place, date and time; each of the eleven dashes is ten wide,
    // like the amounts, so dashes and sums fall under their columns.
    std::string dashes(19, ' ');
    for (int i = 0; i < 11; ++i) dashes += " ---------";
    std::string totals(19, ' ');
    for (const Decimal& v : sums) totals += value::STR(v, 10, 2);
    out->insert(out->end(), {dashes, totals, ""});
    return true;
  }

  App& app_;
  workarea::Area& area_;
  value::Date start_;
  value::Date end_;
  // kNone equals neither printable kind, so the first print always carries a heading.
  Detail last_printed_ = Detail::kNone;
};

}  // namespace
}  // namespace saleslog

// Checks the access level, opens the log in a free area, sorts it by date and runs the browse with
// ExitTotals answering the screen's own keys. Once past the first checks, every way ends by
// closing the area and selecting the one that was current before.
void SALESLOG(App& app) {
  using saleslog::ExitTotals;
  if (!saleslog::HasLogAccess(app, "Sorry - No Access To The Sales Log.", 6)) return;
  const data::DataDir where = ui::WhereOf(app);
  // The module makes the log when it is missing; one erased since is as
  // empty.
  if (!where.Exists(data::kSalesLogTable)) {
    ui::MSG(app, "The Sales Log Is Currently Empty...");
    return;
  }
  workarea::WorkAreas& areas = app.areas();
  const int before = areas.current();
  // A free area is taken so that tables the caller has open stay open.
  areas.SelectFree();
  workarea::Area& area = areas.Current();
  const bool opened = app.RetryOrSkip("Cannot open the sales log", [&] {
    return area.Use(where.Find(data::kSalesLogTable));
  });
  if (opened && area.RecCount() == 0) {
    ui::MSG(app, "The Sales Log Is Currently Empty...");
  } else if (opened) {
    ui::PLSWAIT(app, true, " Please Wait...");
    const bool ready = app.RetryOrSkip("Cannot sort the sales log", [&] {
      // Packing removes for good the records that F5 had only marked in an earlier browse. The
      // index is built after it because packing renumbers the records.
      Status s = area.Pack();
      if (s.ok()) s = area.CreateIndex(where.Find(data::kSalesLogIndex), "SALES_DATE");
      return s;
    });
    ui::PLSWAIT(app, false);
    if (ready) {
      // The command below refers to this object, so it must live until RunLogBrowse returns.
      ExitTotals totals(app, area);
      saleslog::RunLogBrowse(
          app, area,
          {.title = " POS EXIT TOTALS ",
           .keys = "F1Help   F4Print   F5Del   F6Lock   F10Exit",
           .procedure = "SALESLOG",
           .columns = saleslog::ExitColumns(),
           .command = [&](browser::Browser& b, const browser::KeyEvent& e) {
             return totals.Command(b, e);
           }});
    }
  }
  (void)area.Close();
  (void)areas.Select(before);
}

}  // namespace vantor::pos
