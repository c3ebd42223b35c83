// The parts of a report's procedure every report shares: the setting of
// its headings, the screen before the questions, and the questions'
// answers told apart from Escape.
#ifndef VANTOR_REPORTS_SETTING_H_
#define VANTOR_REPORTS_SETTING_H_

#include <optional>
#include <string_view>

#include "core/app.h"
#include "platform/term/grid.h"
#include "reports/stock_reports.h"

namespace vantor::reports {

Setting SettingOf(App& app);

// Draws the menu frame's bottom line on row 3 and clears rows 4 to
// `last_row` (the message lines at the foot of the screen stay for 20).
void ClearBelowMenu(App& app, int last_row = term::kRows - 1);

// A two-button question: true for the first button, false for the second,
// nothing on Escape.
std::optional<bool> Ask(App& app, std::string_view question, std::string_view first,
                        std::string_view second);

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_SETTING_H_
