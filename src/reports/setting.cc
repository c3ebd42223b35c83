/*
 * Gathers the location, dates and order from the app into one Setting, so the report stages need
 * no App, and wraps the screen clearing and two-button questions.
 */
#include "reports/setting.h"

#include "reports/report_text.h"
#include "ui/keys.h"
#include "ui/message.h"

namespace vantor::reports {

Setting SettingOf(App& app) {
  return Setting{.loc = app.XLOC,
                 .date = TitleDate(app),
                 .today = app.clock().Today(),
                 .order = CurrentOrder(app),
                 .century = app.ui().century};
}

void ClearBelowMenu(App& app, int last_row) {
  app.grid().Write(3, 1, app.BOXLINE2, app.colour().standard());
  app.grid().Fill(4, 0, last_row, term::kCols - 1, ' ', app.colour().standard());
}

std::optional<bool> Ask(App& app, std::string_view question, std::string_view first,
                        std::string_view second) {
  // The bool alone cannot show an Escape, so Escaped is checked before it is used.
  const bool yes = ui::MSG_YN(app, question, first, second);
  if (ui::Escaped(app)) return std::nullopt;
  return yes;
}

}  // namespace vantor::reports
