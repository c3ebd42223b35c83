// The vertical pop-up menu, the pull-down frame and the main menu frame.
#ifndef VANTOR_UI_MENUS_H_
#define VANTOR_UI_MENUS_H_

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// A vertical menu of up to 15 options (more are ignored) in a box near the
// top of the screen, with `title` over its top border (titles are written
// between 0xB4 and 0xC3: "\xB4 SELECT \xC3"). Returns the number chosen,
// 0 on Escape, and 0 at once without showing anything for fewer than two
// options. The cursor is on afterwards.
int MENU_V(App& app, std::string_view title, const std::vector<std::string>& options);

// MENU_V(app, title, "option 1", "option 2", ...).
template <typename... T>
requires((std::convertible_to<const T&, std::string_view> &&
          ...)) int MENU_V(App& app, std::string_view title, const T&... options) {
  return MENU_V(app, title,
                std::vector<std::string>{std::string(std::string_view(options))...});
}

// The frame of a pull-down menu from (3, column) to (4 + length,
// column + width + 1), single lines on the top and left, double on the
// right and bottom; the inside is left as it is.
void PULL_DOWN(App& app, int length, int width, int column);

// The main menu frame on rows 1 to 3 (row 2 blanked first when TOOK), and
// the screen cleared from row 4 down; colours C1. TOOK becomes false.
void MENU_BOX(App& app);

}  // namespace vantor::ui

#endif  // VANTOR_UI_MENUS_H_
