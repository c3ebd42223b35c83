// The sales reports' questions, the week chooser and the suppliers report.
#include <optional>
#include <string>

#include "platform/term/grid.h"
#include "platform/value/text.h"
#include "platform/widgets/menu.h"
#include "reports/frame.h"
#include "reports/reports.h"
#include "reports/sales_reports.h"
#include "reports/setting.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/menus.h"
#include "ui/message.h"

namespace vantor::reports {
namespace {

// Ends a report's run, so the print result is dropped. Callers pass `wide` as true after
// CompressedOk has agreed; the week-by-week report is narrow and skips that question.
void PrintSales(App& app, const Report& r, bool wide) {
  (void)PrintReport(app, r, {.wide = wide});
}

// The week chooser: the box with its three columns of 53 weeks, the
// light bar over them. 1 to 53, or 0 on Escape.
int ChooseWeek(App& app, bool start) {
  // The returned text has to be kept until UNBOX takes it back after the choice.
  const std::string box = ui::MAKEBOX(app, 1, 4, 23, 75, "n/w");
  for (int row = 3; row <= 20; ++row) {
    ui::SayIn(app, row, 26, "\xB3", "n/w");
    ui::SayIn(app, row, 51, "\xB3", "n/w");
  }
  for (int col : {7, 30, 55}) ui::SayIn(app, 1, col, "NO.  WEEK OF", "W+/W");
  ui::SayIn(app, 21, 6, std::string(68, '\xC4'), "n/w");
  const std::string prompt =
      start ? "Select The Starting Week For This Report (F1 For Help)"
            : "Select The Ending Week For This Report";
  // Centres the prompt on column 40: the ending prompt has 38 characters and starts at column 21.
  ui::SayIn(app, 22, 40 - static_cast<int>(prompt.size()) / 2, prompt, "n/w");
  widgets::LightBarMenu menu;
  // Read once, so that all 53 prompts are worked out from the same day.
  const value::Date today = app.clock().Today();
  for (int w = 1; w <= 53; ++w) {
    // Eighteen weeks go in each column, from row 3 down. Week 40 gives column index 39 / 18 = 2,
    // at screen column 55, and row 3 + 39 % 18 = 6.
    const int column = (w - 1) / 18;
    menu.Add(3 + (w - 1) % 18,
             column == 0   ? 7
             : column == 1 ? 30
                           : 55,
             WeekPrompt(today, w));
  }
  // Weeks were added in order from 1, so the number of the choice is the week number.
  const int week = menu.Run(app.ui(), "WKCHOICE", "WEEK", 1);
  ui::UNBOX(app, box);
  return week;
}

// Gives no range when either chooser is left with Escape or the end comes before the start, as
// with weeks 10 to 5. Equal weeks are accepted and report a single week.
std::optional<WeekRange> ChooseWeeks(App& app) {
  WeekRange weeks;
  weeks.first = ChooseWeek(app, true);
  if (weeks.first == 0) return std::nullopt;
  weeks.last = ChooseWeek(app, false);
  if (weeks.last == 0 || weeks.first > weeks.last) return std::nullopt;
  return weeks;
}

void WeekByWeek(App& app) {
  const std::optional<WeekRange> weeks = ChooseWeeks(app);
  if (!weeks) return;
  Inventory inv;
  // The report must get the same range as this read, since weeks outside it hold zero.
  if (!ReadCurrent(app, kOnHand | kWeeks | kMarkedOnly, &inv,
                   {weeks->first, weeks->last})) {
    return;
  }
  PrintSales(app, WeekByWeekReport(SettingOf(app), *weeks, std::move(inv)), false);
}

void WeeklySummary(App& app) {
  const int sort = ui::MENU_V(app, "\xB4 SORT BY \xC3", " Product    ", " Code       ",
                              " Department ", " Supplier   ", " Quit       ");
  // Choice 5 is Quit. The test also guards the cast below, where choices 1 to 4 become 0 to 3, so
  // SummarySort must list its values in this menu's order.
  if (sort < 1 || sort > 4) return;
  const std::optional<WeekRange> weeks = ChooseWeeks(app);
  if (!weeks || !CompressedOk(app)) return;
  Inventory inv;
  if (!ReadCurrent(app, kSupplier | kCost | kPrice | kOnHand | kWeeks | kMarkedOnly, &inv,
                   {weeks->first, weeks->last})) {
    return;
  }
  PrintSales(app,
             WeeklySummaryReport(SettingOf(app), static_cast<SummarySort>(sort - 1),
                                 *weeks, std::move(inv)),
             true);
}

}  // namespace

void SALES(App& app) {
  // The printer is tested after the reminder has been accepted; Escape there ends the report at
  // once.
  if (!Remind(app, MarkedReminder("On This Report. You Can Use The SET MARKS")) ||
      !PrinterOk(app)) {
    return;
  }
  ClearBelowMenu(app, 20);
  switch (ui::MENU_V(app, "\xB4 SELECT \xC3", " Weekly Sales  ", " Monthly Sales ",
                     " Quit          ")) {
    case 1: {
      const std::optional<bool> each =
          Ask(app, " Report Sales For Each Week Or Show The Total Sales Only?",
              " Each Week ", " Total Only ");
      if (!each) return;
      // True stands for the first label, " Each Week ".
      if (*each) {
        WeekByWeek(app);
      } else {
        WeeklySummary(app);
      }
      return;
    }
    case 2: {
      // Asked before the inventory is read, so a refusal costs no table scan.
      if (!CompressedOk(app)) return;
      Inventory inv;
      if (!ReadCurrent(app, kOnHand | kYear | kMonths | kMarkedOnly, &inv)) return;
      PrintSales(app, YearToDateReport(SettingOf(app), std::move(inv)), true);
      return;
    }
    default:
      return;
  }
}

// Ranks the whole inventory, marked or not, so it shows no reminder and reads without kMarkedOnly,
// unlike SALES and ANALYSIS.
void TOP10(App& app) {
  ClearBelowMenu(app, 20);
  if (!PrinterOk(app) || !CompressedOk(app)) return;
  // 0 stands for year-to-date, both in the choice of fields below and in TopSellersReport.
  int month = 0;
  switch (ui::MENU_V(app, "\xB4 TOP 10% FOR \xC3", " Year-To-Date    ",
                     " Select A Month  ", " Quit            ")) {
    case 1:
      break;
    case 2: {
      const std::string box = ui::MAKEBOX(app, 7, 1, 19, 25, "n/w");
      int row = 9;
      for (const char* line :
           {"SELECT A MONTH", "Please indicate the", "month for which you",
            "want to report the", "top selling products.", "Select A Month Then",
            "Press ENTER Or", "Press ESCAPE To Quit"}) {
        ui::SayIn(app, row++, 3, line, "n/w");
      }
      std::vector<std::string> months;
      for (int m = 1; m <= 12; ++m)
        months.push_back(" " + value::PadRight(value::MonthName(m), 10));
      month = ui::MENU_V(app, "\xB4 MONTH \xC3", months);
      // The box is removed before the answer is tested, so that Escape clears it from the screen
      // too.
      ui::UNBOX(app, box);
      if (month == 0) return;
      break;
    }
    default:
      return;
  }
  const std::optional<bool> volume = Ask(
      app, "  Do You Want To Report Top Volume Or Top Gross ?", " Volume ", " Gross ");
  if (!volume) return;
  Inventory inv;
  // Year-to-date figures come straight from the record. A month has units but no gross, so the
  // price is needed to work the gross out.
  if (!ReadCurrent(app, kPrice | (month == 0 ? kYear : kMonths), &inv)) return;
  PrintSales(app, TopSellersReport(SettingOf(app), month, !*volume, inv), true);
}

void ANALYSIS(App& app) {
  if (!Remind(app, MarkedReminder("On This Report. You Can Use The SET MARKS")) ||
      !PrinterOk(app) || !CompressedOk(app)) {
    return;
  }
  const std::optional<bool> by_sales =
      Ask(app, "  List By Sales Or By Department ?", " Sales ", " Dept ");
  if (!by_sales) return;
  Inventory inv;
  if (!ReadCurrent(app, kCost | kPrice | kOnHand | kYear | kMarkedOnly, &inv)) return;
  // The question asks about sales while AnalysisReport takes `by_dept`, hence the negation.
  PrintSales(app, AnalysisReport(SettingOf(app), !*by_sales, std::move(inv)), true);
}

}  // namespace vantor::reports
