// A headless screen for the widget tests: grid, keyboard and context over a
// HeadlessBackend, keeping a copy of every frame shown while a widget
// waited for a key.
#ifndef VANTOR_PLATFORM_WIDGETS_WIDGETS_TESTING_H_
#define VANTOR_PLATFORM_WIDGETS_WIDGETS_TESTING_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/headless.h"
#include "platform/term/keyboard.h"
#include "platform/widgets/context.h"

namespace vantor::widgets {

struct TestScreen {
  explicit TestScreen(std::string_view colours = "W/B,N/W,,,W+/B") {
    Result<term::ColourSetting> c =
        term::ColourSetting::Parse(colours, term::ColourSetting());
    if (c.ok()) colour = *c;
  }

  // Appends keys to the script; a bad script fails the test.
  void Keys(std::string_view script) {
    const Status s = backend.AddKeys(script);
    EXPECT_TRUE(s.ok()) << s.ToString();
  }

  // Exactly `n` characters of the grid from (row, col), blanks kept.
  std::string Cells(int row, int col, int n) const { return Cells(grid, row, col, n); }
  static std::string Cells(const term::Grid& g, int row, int col, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>(g.at(row, col + i).ch);
    return out;
  }
  uint8_t Attr(int row, int col) const { return grid.at(row, col).attr; }

  term::HeadlessBackend backend;
  term::Grid grid;
  std::vector<term::Grid> frames;  // the grid each time a key was awaited
  term::Keyboard keyboard{backend, backend.clock(), [this] {
                            frames.push_back(grid);
                            backend.Present(grid);
                          }};
  term::ColourSetting colour;
  WidgetContext ctx{grid, keyboard, colour, backend, backend.clock()};
};

}  // namespace vantor::widgets

#endif  // VANTOR_PLATFORM_WIDGETS_WIDGETS_TESTING_H_
