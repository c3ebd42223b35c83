// A backend for the benchmarks that drive a screen with a script of keys:
// it hands the keys over one at a time and notes, per label, the time from
// a key being handed to the program to its next wait for a key. Nothing is
// ever typed ahead, so every screen is finished before the next key.
// Present keeps the frame as the terminal backend does (it compares the
// grid with the last frame).
#ifndef VANTOR_BENCH_KEY_TIMING_H_
#define VANTOR_BENCH_KEY_TIMING_H_

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "bench_util.h"
#include "core/app.h"
#include "platform/term/backend.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"

namespace vantor::bench {

struct Scripted {
  term::Key key;
  int label;  // -1: not counted
};

class TimingBackend : public term::Backend {
 public:
  using Clock = std::chrono::steady_clock;
  // `labels` is the number of labels the script uses.
  TimingBackend(const std::vector<Scripted>& script, int labels)
      : samples(static_cast<size_t>(labels)), script_(script) {}

  void Present(const term::Grid& grid) override {
    for (int r = 0; r < term::kRows; ++r) {
      for (int c = 0; c < term::kCols; ++c) {
        if (!(grid.at(r, c) == frame_.at(r, c))) frame_.Set(r, c, grid.at(r, c));
      }
    }
  }

  std::optional<term::Key> ReadKey(int64_t timeout_ms) override {
    if (timeout_ms >= 0) return std::nullopt;
    const Clock::time_point now = Clock::now();
    if (next_ > 0 && script_[next_ - 1].label >= 0) {
      samples[static_cast<size_t>(script_[next_ - 1].label)].push_back(
          std::chrono::duration<double, std::milli>(now - handed_).count());
    }
    // Outside the timing: what the screen shows after the key handed last.
    if (next_ > 0 && on_wait) on_wait(script_[next_ - 1], frame_);
    if (next_ >= script_.size()) return term::key::kEof;
    handed_ = Clock::now();
    return script_[next_++].key;
  }

  void Bell() override {}

  std::vector<std::vector<double>> samples;  // ms, per label
  // Called at each wait with the key handed before it and the screen.
  std::function<void(const Scripted&, const term::Grid&)> on_wait;
  size_t used() const { return next_; }
  const term::Grid& frame() const { return frame_; }

 private:
  const std::vector<Scripted>& script_;
  size_t next_ = 0;
  Clock::time_point handed_;
  term::Grid frame_;
};

// The table of figures: count, median, p99 and maximum per label, the
// labels `width` characters wide.
inline void PrintTimings(const TimingBackend& timing, const char* const labels[],
                         int width) {
  std::printf("%-*s %7s %10s %10s %10s\n", width, "key", "count", "median_ms", "p99_ms",
              "max_ms");
  for (size_t l = 0; l < timing.samples.size(); ++l) {
    const std::vector<double>& v = timing.samples[l];
    std::printf("%-*s %7zu %10.3f %10.3f %10.3f\n", width, labels[l], v.size(),
                Percentile(v, 0.5), Percentile(v, 0.99),
                v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
  }
}

// The end of a timed screen run: says when the screen ended before its
// script did (`what` names it), prints the figures, and removes the scratch
// directory `dir` when the run made it (`own_dir`).
inline void FinishTimedRun(core::App& app, const TimingBackend& timing,
                           size_t script_size, const char* what,
                           const char* const labels[], int width, bool own_dir,
                           const std::string& dir) {
  if (timing.used() < script_size) {
    std::fprintf(stderr, "%s ended early:\n%s\n", what,
                 timing.frame().ToString().c_str());
  }
  PrintTimings(timing, labels, width);
  if (own_dir) {
    (void)app.areas().CloseAll();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
}

}  // namespace vantor::bench

#endif  // VANTOR_BENCH_KEY_TIMING_H_
