/*
 * Writes characters and attributes straight into the grid and plays the effect that closes a box.
 * IMBOX clips the region, has PlanPasses lay out the rows and columns of each pass with their
 * weight, then runs the passes from the edges inward and shares the time out by weight. The cells
 * are put back whether or not the effect is paced; pacing decides only about showing and sleeping
 * in between. InstallCloseEffect hooks this into the App for UNBOX.
 */
#include "ui/cells.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace vantor::ui {
namespace {

// The pause UNBOX closes its boxes with.
constexpr int kBoxPause = 10;

// One rectangle of the screen and the saved cells that belong in it.
class SavedRegion {
 public:
  // The saved cells must be laid out for the clipped rectangle, since Put takes its row length
  // from width(). They are held as a view, so the caller's bytes must outlive this object.
  SavedRegion(int top, int left, int bottom, int right, std::string_view saved)
      : top_(std::max(top, 0)),
        left_(std::max(left, 0)),
        bottom_(std::min(bottom, term::kRows - 1)),
        right_(std::min(right, term::kCols - 1)),
        saved_(saved) {}

  bool empty() const { return top_ > bottom_ || left_ > right_; }
  int height() const { return bottom_ - top_ + 1; }
  int width() const { return right_ - left_ + 1; }

  // Row top + k (from the top) or column left + k put back.
  void Row(term::Grid& g, int k) const {
    for (int c = left_; c <= right_; ++c) Put(g, top_ + k, c);
  }
  void Column(term::Grid& g, int k) const {
    for (int r = top_; r <= bottom_; ++r) Put(g, r, left_ + k);
  }

 private:
  void Put(term::Grid& g, int row, int col) const {
    // In a region 4 columns wide, the cell one row down and two columns in is number 1 * 4 + 2 =
    // 6, with its bytes at 12 and 13.
    const size_t i = (static_cast<size_t>(row - top_) * static_cast<size_t>(width()) +
                      static_cast<size_t>(col - left_)) *
                     2;
    // A cell whose two bytes are not both there keeps what is on the screen.
    if (i + 1 >= saved_.size()) return;
    g.Set(row, col,
          {static_cast<uint8_t>(saved_[i]), static_cast<uint8_t>(saved_[i + 1])});
  }

  int top_, left_, bottom_, right_;
  std::string_view saved_;
};

// What pass k of the effect puts back, and its weight in half steps (a row
// cell waits a whole step, a column cell half of one).
struct Pass {
  int first_row, second_row;  // offsets from the top; -1: none
  int first_col, second_col;  // offsets from the left; -1: none
  int64_t half_steps;
};

std::vector<Pass> PlanPasses(const SavedRegion& region, int pause) {
  std::vector<Pass> passes;
  const int h = region.height();
  const int w = region.width();
  // Runs until the rows meet: 6 rows take passes 0 to 2, and so do 5 rows, the last pass then
  // having the middle row alone.
  for (int k = 0; k <= (h - 1) - k; ++k) {
    Pass p{k, (h - 1) - k, -1, -1, 0};
    if (p.second_row == p.first_row) p.second_row = -1;
    // A narrow region runs out of columns before rows and keeps -1 here. The rows alone cover
    // every cell, so nothing is missed.
    if (k <= (w - 1) - k) p.first_col = k;
    if ((w - 1) - k > k) p.second_col = (w - 1) - k;
    const int rows = 1 + (p.second_row >= 0 ? 1 : 0);
    const int cols = (p.first_col >= 0 ? 1 : 0) + (p.second_col >= 0 ? 1 : 0);
    // With pause 10, 6 rows and 8 columns, a pass of two rows and two columns weighs 10 * (2 * 2 *
    // 8 + 2 * 6) = 440.
    p.half_steps = int64_t{pause} * (2 * rows * w + cols * h);
    passes.push_back(p);
  }
  return passes;
}

}  // namespace

void ATT(App& app, int top, int left, int bottom, int right, int attribute) {
  if (top > bottom || left > right) return;
  app.grid().SetAttr(top, left, bottom, right, static_cast<uint8_t>(attribute));
}

void ATT(App& app, int top, int left, int bottom, int right, int attribute,
         std::string_view fill) {
  if (fill.empty()) {
    ATT(app, top, left, bottom, right, attribute);
    return;
  }
  if (top > bottom || left > right) return;
  app.grid().Fill(top, left, bottom, right, static_cast<uint8_t>(fill[0]),
                  static_cast<uint8_t>(attribute));
}

void PRNT(App& app, int row, int column, std::string_view text, int attribute) {
  app.grid().WriteWrapped(row, column, text, static_cast<uint8_t>(attribute));
}

EffectPacing RealTimePacing() {
  return {.total_ms = 24, .sleep = [](int64_t ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
          }};
}

void IMBOX(App& app, int top, int left, int bottom, int right, std::string_view saved,
           int pause, const EffectPacing& pacing) {
  const SavedRegion region(top, left, bottom, right, saved);
  if (region.empty()) return;
  const std::vector<Pass> passes = PlanPasses(region, std::max(pause, 0));
  int64_t total_steps = 0;
  for (const Pass& p : passes) total_steps += p.half_steps;
  // A pause of 0 makes every weight 0, so the last condition also keeps the division below from
  // dividing by zero.
  bool paced = pacing.sleep && pacing.total_ms > 0 && total_steps > 0;

  term::Grid& g = app.grid();
  int64_t steps_done = 0;
  int64_t slept_ms = 0;
  for (const Pass& p : passes) {
    region.Row(g, p.first_row);
    if (p.second_row >= 0) region.Row(g, p.second_row);
    if (p.first_col >= 0) region.Column(g, p.first_col);
    if (p.second_col >= 0) region.Column(g, p.second_col);
    if (!paced) continue;
    if (app.keyboard().KeyWaiting()) {
      paced = false;  // the user is ahead of the effect
      continue;
    }
    steps_done += p.half_steps;
    // Taken from the running total, so rounding does not add up and the last pass falls due at
    // exactly total_ms: three passes of 440 are due at 8, 16 and 24 of 24 ms.
    const int64_t due_ms = pacing.total_ms * steps_done / total_steps;
    app.Present();
    if (due_ms > slept_ms) {
      pacing.sleep(due_ms - slept_ms);
      slept_ms = due_ms;
    }
  }
}

void InstallCloseEffect(App& app, EffectPacing pacing) {
  // The function keeps a reference to the App it is stored in, and its own pacing; it replaces an
  // effect set before.
  app.close_box_effect = [&app, pacing = std::move(pacing)](int top, int left, int bottom,
                                                            int right,
                                                            std::string_view saved) {
    IMBOX(app, top, left, bottom, right, saved, kBoxPause, pacing);
  };
}

}  // namespace vantor::ui
