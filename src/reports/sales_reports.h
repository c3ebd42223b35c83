// The sales reports as stages over rows already read (with their sales
// figures): year to date by department, week by week, the weekly summary,
// the best sellers and the item analysis. The procedures that ask the
// questions and print are in reports.h.
#ifndef VANTOR_REPORTS_SALES_REPORTS_H_
#define VANTOR_REPORTS_SALES_REPORTS_H_

#include <string>

#include "platform/value/date.h"
#include "reports/frame.h"
#include "reports/items.h"
#include "reports/stock_reports.h"

namespace vantor::reports {

// The Monday week `week` (1 to 53) of today's year starts on: the Monday
// on or before 1 January, then seven days a week.
value::Date WeekMonday(const value::Date& today, int week);
// "JANUARY 1 (wk#1)": the week's Monday in capitals and its number.
std::string WeekText(const value::Date& today, int week);
// The chooser's prompt: " 1 - December 29" padded to 17.
std::string WeekPrompt(const value::Date& today, int week);

Report YearToDateReport(const Setting& s, Inventory inv);

struct WeekRange {
  int first = 1, last = 1;
};
Report WeekByWeekReport(const Setting& s, const WeekRange& weeks, Inventory inv);

enum class SummarySort { kProduct, kCode, kDept, kSupplier };
Report WeeklySummaryReport(const Setting& s, SummarySort sort, const WeekRange& weeks,
                           Inventory inv);

// Best sellers: `month` 0 for the year to date, else 1 to 12; by gross
// value or by units.
Report TopSellersReport(const Setting& s, int month, bool gross, const Inventory& inv);

Report AnalysisReport(const Setting& s, bool by_dept, Inventory inv);

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_SALES_REPORTS_H_
