// F10 on the sale-entry screen: leaving the run, and at the end of the day
// the day's totals recorded in SALESLOG.DBF (with sales.mem emptied in the
// same journal unit, so a closed day is never counted again) and the exit
// totals printed.
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/device/print_channel.h"
#include "platform/device/var_file.h"
#include "platform/table/journal.h"
#include "platform/value/text.h"
#include "pos/completion/completion.h"
#include "ui/box.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/tables.h"

namespace vantor::pos {

namespace {

using value::Value;

// One work area serves the location table, the sales log and the department table in turn, so no
// two of them can be open through it at the same time.
constexpr int kLog = 5;

struct LogField {
  std::string_view field;
  Decimal DayTotals::*total;
};
// Misfits and RecordDay both walk this list, so a total added here is range-checked as well as
// written.
constexpr LogField kLogFields[] = {
    {"R_TOTAL", &DayTotals::XPOSGRO},    {"CUST_CREDI", &DayTotals::XCREDIT},
    {"CHARGE1_GR", &DayTotals::C1GROSS}, {"CHARGE2_GR", &DayTotals::C2GROSS},
    {"TAX1_GROSS", &DayTotals::T1GROSS}, {"TAX2_GROSS", &DayTotals::T2GROSS},
    {"NOTAXSALE", &DayTotals::NOTAXSA},  {"R_COGS", &DayTotals::COGS},
    {"CASH_TENDE", &DayTotals::YTENDER}, {"PAYOUT", &DayTotals::YCHANGE},
    {"R_CASH", &DayTotals::XCASH},       {"R_VISA", &DayTotals::XVISA},
    {"R_MASTERCA", &DayTotals::XMC},     {"R_AMEX", &DayTotals::XAMEX},
    {"R_DISCOVER", &DayTotals::XDISCOV}, {"R_CHARGE", &DayTotals::XOC},
    {"R_CHEQUE", &DayTotals::XCHEQ},     {"R_ACCOUNT", &DayTotals::XONACCT},
};

// The location's record: the next sale number and the default taxes and
// charges selection.
void StoreLocation(App& app, const Pos& pos) {
  // The table is opened inside the step, so that a repeated attempt starts again from the first
  // record.
  workarea::Area& area = app.areas().area(kLog);
  (void)app.RetryOrSkip("Cannot write " + std::string(data::kLocationTable), [&] {
    Status s = area.Use(ui::DataPath(app, data::kLocationTable));
    // Walks the records until the location matches, comparing trimmed names. When none matches,
    // the walk ends at the end of the table, nothing is written and the status is still good.
    while (s.ok() && !area.Eof()) {
      auto loc = area.Get("LOC");
      if (!loc.ok()) return loc.status();
      if (value::AllTrim(loc->text()) == value::AllTrim(app.XLOC)) break;
      s = area.Skip();
    }
    if (s.ok() && !area.Eof()) {
      s = area.Put("INVOICE", Value::Number(Decimal(pos.XINVOICE)));
      if (s.ok()) s = area.Put("TC", Value::Char(pos.SVXTC));
      if (s.ok()) s = area.Commit();
    }
    // A put or commit that failed must not leave a half-changed record pending when the table is
    // closed.
    if (!s.ok()) area.DiscardChanges();
    (void)area.Close();
    return s;
  });
}

// The totals that do not fit their SALESLOG.DBF field, by field name.
std::string Misfits(const DayTotals& day) {
  std::string out;
  for (const LogField& f : kLogFields) {
    // The limits are 999999.99 and -99999.99, both nine characters wide because the minus sign
    // takes a place. Rounding comes first so that the value tested is the one with two decimals:
    // 999999.996 becomes 1000000.00 and is reported.
    const Decimal v = (day.*f.total).Round(2);
    if (v > Decimal::FromScaled(99999999, 2) || v < Decimal::FromScaled(-9999999, 2))
      out += (out.empty() ? "" : ", ") + std::string(f.field);
  }
  return out;
}

// The day's record appended and sales.mem emptied, as one unit.
Status RecordDay(App& app, const Pos& pos) {
  // The record is filled but not committed on its own. Journal::Apply writes it together with the
  // emptied sales.mem, so the log cannot gain the day while the file still holds its totals.
  const data::DataDir where = ui::WhereOf(app);
  if (!where.Exists(data::kSalesLogTable)) {
    VANTOR_RETURN_IF_ERROR(
        data::MKDBF(where, data::Layout::kSalesLog, data::kSalesLogTable));
  }
  workarea::Area& area = app.areas().area(kLog);
  VANTOR_RETURN_IF_ERROR(area.Use(ui::DataPath(app, data::kSalesLogTable),
                                  {ui::IndexFileFor(app, data::kSalesLogIndex)}));
  // From here on each step runs only while `s` is good, so the first failure is the one reported
  // and nothing reaches the journal after it.
  Status s = area.AppendBlank();
  if (s.ok()) s = area.Put("LOC", Value::Char(app.XLOC));
  if (s.ok()) s = area.Put("SALES_DATE", Value::FromDate(pos.LDATE));
  if (s.ok()) s = area.Put("SALES_TIME", Value::Char(HoursMinutes(app)));
  for (const LogField& f : kLogFields) {
    if (s.ok()) s = area.Put(f.field, Value::Number(pos.day.*f.total));
  }
  // The file is replaced by encoded zero totals, not by an empty text, so it still decodes as a
  // day without sales.
  auto zero = EncodeDayTotals(DayTotals{});
  if (s.ok()) s = zero.status();
  if (s.ok()) {
    s = table::Journal::Apply(
        app.data_dir().string(), "closing the day of " + app.XLOC, {&area.table()},
        {{where.Find("sales.mem"), table::FileChange::Kind::kReplace, *zero}});
  }
  // Drops the appended record, then rebuilds the index so that it agrees with the records that
  // remain.
  if (!s.ok()) {
    area.DiscardChanges();
    (void)area.Reindex();
  }
  (void)area.Close();
  // By now the file holds zero totals, so removing it is mere tidying and its result can be
  // ignored.
  if (s.ok()) (void)table::Env::Default()->Remove(where.Find("sales.mem"));
  return s;
}

// Reads the department table into *depts in record order. A record that cannot be read ends the
// list, and those read before it are kept.
std::string RecordsText(App& app, std::vector<DeptTotal>* depts) {
  workarea::Area& area = app.areas().area(kLog);
  Status s = area.Use(ui::DataPath(app, data::kDeptSaleTable));
  while (s.ok() && !area.Eof()) {
    auto c = area.Get("CLASS");
    auto t = area.Get("TOTAL");
    if (!c.ok() || !t.ok()) break;
    depts->push_back({c->text(), t->number()});
    s = area.Skip();
  }
  (void)area.Close();
  return s.message();
}

}  // namespace

// Gathers the figures first, prints them as one text, and removes the department and non-stock
// files only after the printing succeeded. It needs pos.day as it stood at closing, so it must run
// before the day's totals are reset.
void EXT_PRINT(App& app, const Pos& pos) {
  device::PrintChannel* printer = app.printer();
  if (printer == nullptr) return;
  const data::DataDir where = ui::WhereOf(app);
  std::optional<std::vector<DeptTotal>> depts;
  if (where.Exists(data::kDeptSaleTable)) {
    // The list exists from here on even if it ends up empty, so the department section is printed
    // whenever the table is there.
    depts.emplace();
    (void)RecordsText(app, &*depts);
  }
  std::optional<std::string> nonstock;
  if (where.Exists("NSI.TXT")) {
    auto text = table::ReadWholeFile(table::Env::Default(), where.Find("NSI.TXT"));
    if (text.ok()) nonstock = *text;
  }
  const std::string text = ExitTotalsText(pos, app.XLOC, ui::FORMDATE(app, pos.PLDATE),
                                          HoursMinutes(app), depts, nonstock);
  // Read once outside the step, so that a second attempt cannot mistake the switched-off state for
  // the original one.
  const bool console = printer->console();
  const bool printed = app.RetryOrSkip("Printing the exit totals", [&]() -> Status {
    printer->set_console(false);
    Status s = printer->SetPrinter(true);
    if (s.ok()) s = printer->Print(text + "\r\n\r\n\r\n");
    if (s.ok()) s = printer->Eject();
    // The printer is switched off after a failure too. The earlier error is then the one returned,
    // and the result of switching off counts only when the printing went well.
    const Status ended = printer->SetPrinter(false);
    printer->set_console(console);
    return s.ok() ? ended : s;
  });
  // When the printing is skipped both files stay, and their figures are still there for the next
  // exit totals.
  if (!printed) return;
  if (depts) (void)table::Env::Default()->Remove(where.Find(data::kDeptSaleTable));
  if (nonstock) (void)table::Env::Default()->Remove(where.Find("NSI.TXT"));
}

// Returning false keeps the user on the sale screen, and both ways to that come before anything is
// changed. After them the order is: store the location, send printer output back, record the day,
// print, reset the totals.
bool LeaveRun(App& app, Pos& pos, const std::function<void()>& printer_back) {
  const bool quote = value::Upper(pos.MOP).find("QUOTE") != std::string::npos;
  if (!pos.SALEMEMO.empty() && !ui::MSG_YN(app,
                                           quote ? " Exit Without Saving This Quote ? "
                                                 : " Exit Without Saving This Sale ? ",
                                           14, 10)) {
    return false;
  }
  bool clear = false;
  const DayTotals& d = pos.day;
  // The question is skipped on a day without gross sales, credits or cash paid out, and `clear`
  // then stays false.
  if (d.XPOSGRO != 0 || d.XCREDIT != 0 || d.YCHANGE != 0) {
    const std::string box = ui::MAKEBOX(app, 3, 12, 8, 68, app.CM ? "W+/B" : "W/N");
    ui::Say(app, 5, 14, "> Press Y If You Have Finished With Today's Sales");
    ui::Say(app, 6, 14, "> Press N If You Are Comming Back To The POS Screen");
    ui::Say(app, 7, 14, "> Press ESCAPE To Return To The POS Screen Now");
    clear = ui::MSG_YN(app, " Clear Daily Sales Totals?");
    // Escape has to be told apart from N: N leaves the run with the totals kept, Escape goes back
    // to the sale.
    const bool escaped = ui::Escaped(app);
    ui::UNBOX(app, box);
    if (escaped) return false;
  }
  pos.discount.on = false;
  StoreLocation(app, pos);
  if (printer_back) printer_back();
  if (clear) {
    // Checked before the log is touched. The run still ends, but with the day's totals kept in
    // full.
    if (const std::string misfit = Misfits(pos.day); !misfit.empty()) {
      ui::MSG(app, "The Day's Totals Are Too Large For",
              "The Sales Log (" + misfit + ").",
              "They Are Kept Until The Day Can Be Closed.");
      return true;
    }
    // If the day could not be recorded, the totals are neither printed nor reset.
    if (!app.RetryOrSkip("Cannot close the day", [&] { return RecordDay(app, pos); })) {
      return true;
    }
    if (pos.XEXITOT &&
        ui::PrinterReady(app, "  Can't Print Exit Totals - Do You Want To Try Again?")) {
      EXT_PRINT(app, pos);
    }
    // Reset last because the exit totals are printed from it. Declining to print does not prevent
    // the reset, since the day is already in the log.
    pos.day = DayTotals{};
  }
  app.grid().Fill(0, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
  return true;
}

}  // namespace vantor::pos
