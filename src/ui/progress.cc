/*
 * Draws a bar in a framed box and lengthens it as records are counted. The constructor puts up the
 * box, scale and first cell and presents the screen. Advance then raises a count and adds the
 * cells that have fallen due, and the destructor hands the value kept from MAKEBOX to UNBOX.
 */
#include "ui/progress.h"

#include <algorithm>

#include "platform/base/cp437.h"
#include "ui/box.h"
#include "ui/draw.h"

namespace vantor::ui {
namespace {

constexpr int kLastColumn = 58;
constexpr std::string_view kColour = "N/W";

}  // namespace

ProgressBox::ProgressBox(App& app, std::string_view heading, int64_t records,
                         bool double_small, const ProgressPlace& place)
    : app_(app), bar_row_(place.text_row + 2) {
  box_ = MAKEBOX(app, place.top, place.left, place.bottom, place.right, kColour);
  if (!heading.empty()) {
    // A heading of 60 characters would start at 40 - 30 = 10; in the default place the maximum
    // moves it to 11, clear of the left edge.
    SayIn(app, place.top + 2,
          std::max(place.left + 1, 40 - static_cast<int>(heading.size()) / 2), heading,
          kColour);
  }
  const int row = place.text_row;
  SayIn(app, row, 19, "             Percent Complete             ", kColour);
  SayIn(app, row + 1, 19, Utf8ToCp437("┌────────────────────────────────────────┐"),
        kColour);
  SayIn(app, row + 2, 19, "\xB3" + std::string(40, ' ') + "\xB3", kColour);
  SayIn(app, row + 3, 19, Utf8ToCp437("└─────────┴─────────┴─────────┴──────────┘"),
        kColour);
  SayIn(app, row + 4, 19, "0%       25%       50%       75%      100%", kColour);
  // With a zero or negative count the first Advance finds 40 > 0 at every step and fills the bar
  // at once.
  records_ = std::max<int64_t>(records, 0);
  if (double_small && records_ < 40) per_step_ = 2;
  Cell();
  app.Present();
}

ProgressBox::~ProgressBox() { UNBOX(app_, box_); }

void ProgressBox::Cell() { SayIn(app_, bar_row_, column_, "\xB1", kColour); }

void ProgressBox::Advance() {
  ++done_;
  bool drawn = false;
  // The step is records / 40: done passes steps_ steps when
  // 40 x done > steps_ x records, in whole numbers.
  while (column_ < kLastColumn && 40 * done_ > steps_ * records_) {
    for (int i = 0; i < per_step_ && column_ < kLastColumn; ++i) {
      ++column_;
      Cell();
    }
    ++steps_;
    drawn = true;
  }
  if (drawn) app_.Present();
}

}  // namespace vantor::ui
