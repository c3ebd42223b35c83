// The parts of a report's procedure every report shares: the setting of
// its headings, the screen before the questions, and the questions'
// answers told apart from Escape.
#ifndef VANTOR_REPORTS_SETTING_H_
#define VANTOR_REPORTS_SETTING_H_

#include <optional>
#include <string_view>

#include "core/app.h"
#include "reports/stock_reports.h"

namespace vantor::reports {

Setting SettingOf(App& app);

// Clears rows 4 to 24 and draws the menu frame's bottom line on row 3.
void ClearBelowMenu(App& app);

// A two-button question: true for the first button, false for the second,
// nothing on Escape.
std::optional<bool> Ask(App& app, std::string_view question, std::string_view first,
                        std::string_view second);

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_SETTING_H_
