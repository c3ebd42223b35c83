// The staff totals: one record per salesperson, browsed, printed and reset.
#include <string>
#include <vector>

#include "data/files.h"
#include "platform/device/file_services.h"
#include "platform/value/text.h"
#include "pos/fields.h"
#include "pos/sale.h"
#include "pos/saleslog/log_browse.h"
#include "pos/saleslog/saleslog.h"
#include "ui/dates.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/tables.h"

namespace vantor::pos {
namespace saleslog {
namespace {

namespace key = term::key;
using browser::Action;

// The index is built anew at each opening and erased together with the table at a reset. Both
// places use this name.
constexpr std::string_view kStaffIndex = "SALESMAN.NTX";

// The list is built at the first call and lives until the program ends, so the reference returned
// stays valid. The two time columns have blank headings because each belongs to the date on its
// left.
const std::vector<LogColumn>& StaffColumns() {
  static const std::vector<LogColumn> columns = {
      {"STAFF", "STAFF"}, {"FROM", "FROM_DATE"}, {" ", "FROM_TIME"},
      {"TO", "TO_DATE"},  {" ", "TO_TIME"},      {"    AMOUNT", "AMOUNT"},
  };
  return columns;
}

const std::vector<HelpLine>& StaffHelp() {
  static const std::vector<HelpLine> lines = {
      {3, "                          STAFF SALES TOTALS"},
      {5, "> You can use this window to view, print and clear staff sales totals."},
      {6, "> Use these keys to move around:"},
      {8, "     RIGHT ARROW, LEFT ARROW, UP ARROW, DOWN ARROW, CTRL-RIGHT ARROW,"},
      {9, "     CTRL-LEFT ARROW, PAGEUP, PAGEDOWN, CTRL-PAGEUP, CTRL-PAGEDOWN,"},
      {10, "     HOME, END, CTRL-HOME, CTRL-END"},
      {12, "> Press F4 to print the totals."},
      {13, "> Press F5 to delete the current line."},
      {14, "> Press F10 to exit."},
      {19, "Press a key..."},
  };
  return lines;
}

// A field that cannot be read or holds no date gives a default Date, so the printout goes on with
// the other fields.
value::Date DateOf(const workarea::Area& area, std::string_view field) {
  Result<value::Value> v = area.Get(field);
  return v.ok() && v->type() == value::Type::kDate ? v->date() : value::Date();
}

// Handles the keys that are special to this browse and remembers whether a reset was chosen. It
// erases nothing itself: the table and its index are still open while the browse runs, so SALESMAN
// does that afterwards. The app and the area are held by reference and must outlive it.
class StaffTotals {
 public:
  StaffTotals(App& app, workarea::Area& area) : app_(app), area_(area) {}

  // Keys without a case here, F5 among them, are passed on with kContinue to the browse that
  // called.
  Action Command(browser::Browser&, const browser::KeyEvent& e) {
    switch (e.key) {
      case key::kF1:
        ui::HelpBox(app_, 2, 20, StaffHelp(), 3);
        ui::MSG(app_, "Please Note - The AMOUNT as shown here is simply the sum",
                "of the items sold minus the discounts. If you do a credit",
                "or a customer return it does not affect these numbers.",
                "In short, discounts affect a person's total but returns",
                "and customer credits do not.");
        return Action::kSkip;
      case key::kF4:
        // After a reset there is nothing left to show, so the browse ends. Otherwise the screen is
        // repainted, since the prompts were drawn over it.
        return Print() ? Action::kLeave : Action::kRepaint;
      default:
        return Action::kContinue;
    }
  }

  bool reset() const { return reset_; }

 private:
  // Prints every record in name order, then offers the reset; true when
  // the totals were reset (the browse ends).
  bool Print() {
    // Giving up on the printer also skips the reset question, so totals cannot be reset without
    // going through the printout.
    if (!ui::PrinterReady(app_, "  Printer Not Ready - Do You Want To Try Again?"))
      return false;
    std::vector<std::string> lines = {"", ""};
    // Record numbers start at 1, so 0 can stand for "no current record" and the return to it is
    // left out below.
    const int64_t saved = area_.Eof() ? 0 : area_.RecNo();
    (void)app_.RetryOrSkip("Cannot read the staff totals", [&] {
      // Starts over at each try. Otherwise a retry after an error halfway would print the first
      // people twice.
      lines = {"", ""};
      for (Status s = area_.GoTop(); !area_.Eof(); s = area_.Skip()) {
        if (!s.ok()) return s;
        lines.push_back(TextOf(area_, "STAFF"));
        lines.push_back("   FROM   - " +
                        value::Upper(ui::FORMDATE(app_, DateOf(area_, "FROM_DATE"))) +
                        " " + TextOf(area_, "FROM_TIME"));
        lines.push_back("   TO     - " +
                        value::Upper(ui::FORMDATE(app_, DateOf(area_, "TO_DATE"))) + " " +
                        TextOf(area_, "TO_TIME"));
        lines.push_back("   AMOUNT - " + Amount(NumberOf(area_, "AMOUNT")));
        // Each person takes four lines and two blank ones. Two people therefore give 2 + 2 * 6 =
        // 14 lines with the two blank lines at the top.
        lines.insert(lines.end(), {"", ""});
      }
      return Status::Ok();
    });
    // The loop ran to the end of the table, so the browse is put back on the row it stood on.
    if (saved > 0) (void)area_.GoTo(saved);
    PrintReport(app_, lines, false, true);
    if (!ui::MSG_YN(app_, " Reset These Totals To Zero Now ?")) return false;
    // Only a note for SALESMAN, which reads it through reset() once the browse has returned.
    reset_ = true;
    return true;
  }

  App& app_;
  workarea::Area& area_;
  bool reset_ = false;
};

// The staff totals erased, table and index: the next sale made starts
// them again.
void EraseStaffTotals(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  // Each file has its own retry, so skipping one still lets the other be erased.
  for (std::string_view file : {data::kSalesmanTable, kStaffIndex}) {
    (void)app.RetryOrSkip("Cannot erase " + std::string(file),
                          [&] { return device::EraseIfExists(where.Find(file)); });
  }
}

}  // namespace
}  // namespace saleslog

void SALESMAN(App& app) {
  using saleslog::StaffTotals;
  // Checked before any file is touched, so a refused user leaves no index behind.
  if (!saleslog::HasLogAccess(app, "Sorry - No Access To The Staff Totals.", 8)) return;
  const data::DataDir where = ui::WhereOf(app);
  // A missing table is a normal state: a reset erases it.
  if (!where.Exists(data::kSalesmanTable)) {
    ui::MSG(app, "No Data - Sales Totals Are Currently Empty (1)...");
    return;
  }
  workarea::WorkAreas& areas = app.areas();
  const int before = areas.current();
  // A free work area keeps the tables the caller has open as they are; the earlier selection is
  // restored at the end.
  areas.SelectFree();
  workarea::Area& area = areas.Current();
  const bool opened = app.RetryOrSkip("Cannot open the staff totals", [&] {
    return area.Use(where.Find(data::kSalesmanTable));
  });
  bool reset = false;
  if (opened && area.RecCount() == 0) {
    ui::MSG(app, "No Data - Sales Totals Are Currently Empty (2)...");
  } else if (opened) {
    const bool ready = app.RetryOrSkip("Cannot sort the staff totals", [&] {
      for (Status s = area.GoTop(); !area.Eof(); s = area.Skip()) {
        VANTOR_RETURN_IF_ERROR(s);
        // Records without a name are marked deleted here and removed by Pack below. Ones already
        // marked are passed over, so a retry does not mark them again.
        if (value::AllTrim(TextOf(area, "STAFF")).empty() && !area.Deleted()) {
          VANTOR_RETURN_IF_ERROR(area.Delete());
        }
      }
      ui::PLSWAIT(app, true, " Please Wait...");
      // Packing renumbers the records, so the index is built after it and only when it succeeded.
      Status s = area.Pack();
      if (s.ok()) s = area.CreateIndex(where.Path(saleslog::kStaffIndex), "STAFF");
      // Reached on failure too, so the waiting message is gone before any retry prompt.
      ui::PLSWAIT(app, false);
      return s;
    });
    if (ready) {
      StaffTotals totals(app, area);
      saleslog::RunLogBrowse(
          app, area,
          {.title = " STAFF SALES TOTALS ",
           .keys = "F1Help   F4Print   F5Del   F10Exit",
           .procedure = "SALESMAN",
           .columns = saleslog::StaffColumns(),
           .command = [&](browser::Browser& b, const browser::KeyEvent& e) {
             return totals.Command(b, e);
           }});
      reset = totals.reset();
    }
  }
  (void)area.Close();
  (void)areas.Select(before);
  // Has to come after the area is closed, as the browse keeps both files open. The answer was
  // copied out of `totals`, which no longer exists here.
  if (reset) saleslog::EraseStaffTotals(app);
}

}  // namespace vantor::pos
