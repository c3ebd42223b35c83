/*
 * Draws the text-mode menus straight into the app's grid. The pop-up runs a whole cycle: it saves
 * the screen under its box, lets a light-bar menu take the choice, then puts the screen back. The
 * two frame painters only draw and leave removal to the caller.
 */
#include "ui/menus.h"

#include <algorithm>

#include "platform/widgets/menu.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/screen.h"

namespace vantor::ui {
namespace {

// With 15 options the bottom border lands on row 22.
constexpr int kMaxOptions = 15;
constexpr uint8_t kBlock = 0xDB;  // █

}  // namespace

int MENU_V(App& app, std::string_view title, const std::vector<std::string>& options) {
  const int n = std::min<int>(static_cast<int>(options.size()), kMaxOptions);
  if (n < 2) return 0;
  int w = 0;
  for (int k = 0; k < n; ++k)
    w = std::max(w, static_cast<int>(options[static_cast<size_t>(k)].size()));
  const int top = 5;
  const int bottom = 6 + n;
  // Centres the box in 79 columns. For w = 5, left = 74 / 2 - 1 = 36 and right = 43; the border is
  // one column further out, at 35 and 44, and options start at column 38.
  const int left = (79 - w) / 2 - 1;
  const int right = left + w + 2;

  const std::string box =
      MAKEBOX(app, top, left - 1, bottom + 1, right + 1, app.C_POPCOL);
  SayIn(app, top, left + 1, title, "W+/W");
  int choice = 0;
  {
    ScopedColour menu_colour(app, "N/W,GR+/B");
    widgets::LightBarMenu menu;
    for (int k = 1; k <= n; ++k)
      menu.Add(6 + k, left + 2, options[static_cast<size_t>(k - 1)]);
    choice = menu.Run(app.ui(), "MENU_V", "", 1);
  }
  UNBOX(app, box);
  CURSON(app);
  return choice;
}

void PULL_DOWN(App& app, int length, int width, int column) {
  const uint8_t attr = app.CM ? StandardAttr(app, "GR+/B") : StandardAttr(app, "W,N/W");
  // Length 3, width 10 and column 10 give rows 3 to 7 and columns 10 to 21, with three rows and
  // ten columns inside.
  const int top = 3, bottom = 4 + length;
  const int left = column, right = column + width + 1;
  term::Grid& g = app.grid();
  g.Set(top, left, {0xDA, attr});      // ┌
  g.Set(top, right, {0xB7, attr});     // ╖
  g.Set(bottom, left, {0xD4, attr});   // ╘
  g.Set(bottom, right, {0xBC, attr});  // ╝
  for (int col = left + 1; col < right; ++col) {
    g.Set(top, col, {0xC4, attr});     // ─
    g.Set(bottom, col, {0xCD, attr});  // ═
  }
  for (int row = top + 1; row < bottom; ++row) {
    g.Set(row, left, {0xB3, attr});   // │
    g.Set(row, right, {0xBA, attr});  // ║
  }
}

void MENU_BOX(App& app) {
  // Must come before the attribute is read, since it sets the colour that `standard()` returns.
  C1(app);
  const uint8_t attr = app.colour().standard();
  term::Grid& g = app.grid();
  // Columns 0 and 79 are left out because the blocks below are drawn there in either case.
  if (app.TOOK) g.Fill(2, 1, 2, 78, ' ', attr);
  app.TOOK = false;
  const std::string block(1, static_cast<char>(kBlock));
  g.Write(1, 0, block + app.BOXLINE1 + block, attr);
  g.Set(2, 0, {kBlock, attr});
  g.Set(2, 79, {kBlock, attr});
  g.Write(3, 0, block + app.BOXLINE2 + block, attr);
  g.Fill(4, 0, term::kRows - 1, term::kCols - 1, ' ', attr);
}

}  // namespace vantor::ui
