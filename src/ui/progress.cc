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
                         bool double_small)
    : app_(app) {
  box_ = MAKEBOX(app, 8, 10, 17, 70, kColour);
  SayIn(app, 10, std::max(11, 40 - static_cast<int>(heading.size()) / 2), heading,
        kColour);
  SayIn(app, 12, 19, "             Percent Complete             ", kColour);
  SayIn(app, 13, 19, Utf8ToCp437("┌────────────────────────────────────────┐"), kColour);
  SayIn(app, 14, 19, "\xB3" + std::string(40, ' ') + "\xB3", kColour);
  SayIn(app, 15, 19, Utf8ToCp437("└─────────┴─────────┴─────────┴──────────┘"), kColour);
  SayIn(app, 16, 19, "0%       25%       50%       75%      100%", kColour);
  records_ = std::max<int64_t>(records, 0);
  if (double_small && records_ < 40) per_step_ = 2;
  Cell();
  app.Present();
}

ProgressBox::~ProgressBox() { UNBOX(app_, box_); }

void ProgressBox::Cell() { SayIn(app_, 14, column_, "\xB1", kColour); }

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
