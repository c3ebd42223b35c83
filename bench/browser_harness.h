// What the two browser benchmarks share: a backend that types a script of
// keys and times each one from the moment it is handed to the browser to
// the browser's next wait for a key, the run of the inventory browser's
// rectangle and colours over any record source, and the table of figures.
#ifndef VANTOR_BENCH_BROWSER_HARNESS_H_
#define VANTOR_BENCH_BROWSER_HARNESS_H_

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench_util.h"
#include "platform/base/cp437.h"
#include "platform/browser/browser.h"
#include "platform/term/backend.h"
#include "platform/term/clock.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/keyboard.h"
#include "platform/widgets/context.h"

namespace vantor::browser::bench {

using Clock = std::chrono::steady_clock;
using vantor::bench::Percentile;

// A key to type and the figure it counts towards (-1: not counted).
struct Scripted {
  term::Key key;
  int label;
};

// Nothing is ever typed ahead (so every repaint runs to the end); a wait
// for a key takes the next one of the script and notes the time. Present
// compares the grid with the last frame, as the terminal backend does
// before it writes.
class BenchBackend : public term::Backend {
 public:
  // `script` must outlive the backend; a label may be changed until the
  // key after it is read.
  BenchBackend(std::vector<Scripted>& script, size_t labels)
      : samples(labels), script_(script) {}

  void Present(const term::Grid& grid) override {
    for (int r = 0; r < term::kRows; ++r) {
      for (int c = 0; c < term::kCols; ++c) {
        if (!(grid.at(r, c) == frame_.at(r, c))) {
          frame_.Set(r, c, grid.at(r, c));
          ++changed_cells;
        }
      }
    }
  }

  std::optional<term::Key> ReadKey(int64_t timeout_ms) override {
    if (timeout_ms >= 0) return std::nullopt;
    const Clock::time_point now = Clock::now();
    if (next_ > 0 && script_[next_ - 1].label >= 0) {
      const double us = std::chrono::duration<double, std::micro>(now - handed_).count();
      samples[static_cast<size_t>(script_[next_ - 1].label)].push_back(us);
    }
    if (next_ >= script_.size()) return term::key::kEof;
    handed_ = Clock::now();
    return script_[next_++].key;
  }

  void Bell() override {}

  std::vector<std::vector<double>> samples;  // microseconds, per label
  long changed_cells = 0;

 private:
  std::vector<Scripted>& script_;
  size_t next_ = 0;
  Clock::time_point handed_;
  term::Grid frame_;
};

struct RunResult {
  int columns = 0;
  int rows = 0;
  double total_ms = 0;
};

// Runs the script through a browser over `source` in the inventory
// browser's rectangle (rows 3-23, columns 1-78) and colours. A Right that
// scrolls the columns is counted under `right_scroll_label`.
inline RunResult RunScript(BrowseSource& source, std::vector<Column> columns,
                           std::vector<Scripted>& script, BenchBackend& backend,
                           int right_scroll_label) {
  term::FakeClock clock(*value::Date::FromYmd(2024, 1, 15), 9 * 3600);
  term::Grid grid;
  term::Keyboard keyboard(backend, clock, [&] { backend.Present(grid); });
  Result<term::ColourSetting> c7 = term::ColourSetting::Parse("B/BG,B/W,,,W+/BG", {});
  term::ColourSetting colour = c7.ok() ? *c7 : term::ColourSetting();
  widgets::WidgetContext ctx(grid, keyboard, colour, backend, clock);

  const Clock::time_point start = Clock::now();
  Browser browser(source, std::move(columns),
                  {.top = 3,
                   .left = 1,
                   .bottom = 23,
                   .right = 78,
                   .heading_separator = vantor::Utf8ToCp437("═╤═"),
                   .column_separator = vantor::Utf8ToCp437(" │ ")});
  size_t step = 0;
  browser.Run(ctx, [&](Browser& b, const KeyEvent& e) {
    const int before = b.left_column();
    b.Move(e.key);
    if (e.key == term::key::kRight && b.left_column() != before)
      script[step].label = right_scroll_label;
    ++step;
    return Action::kSkip;
  });
  const double ms =
      std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return {browser.columns(), browser.rows(), ms};
}

// One line per label: count, median, 99th percentile and maximum.
inline void PrintFigures(const char* const* labels, size_t count,
                         const std::vector<std::vector<double>>& samples) {
  std::printf("%-24s %7s %10s %10s %10s\n", "key", "count", "median_us", "p99_us",
              "max_us");
  for (size_t l = 0; l < count; ++l) {
    const std::vector<double>& v = samples[l];
    std::printf("%-24s %7zu %10.1f %10.1f %10.1f\n", labels[l], v.size(),
                Percentile(v, 0.5), Percentile(v, 0.99),
                v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
  }
}

}  // namespace vantor::browser::bench

#endif  // VANTOR_BENCH_BROWSER_HARNESS_H_
