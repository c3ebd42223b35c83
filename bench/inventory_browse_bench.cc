// The inventory's table view (T_BRWS) over the generated 100,000-item
// inventory with its three index files, driven headless. Each figure is
// the time from a key being handed to the view to its next wait for a key:
// the view's own work (title line, mark correction), the area's moves and
// record reads, the repaint and the screen hand-over (Present compares the
// grid with the last frame, as the terminal backend does before it writes).
//
// A last run holds Down: many Down keys are waiting at once, as when the
// key repeats faster than the screen is drawn. The repaint is meant to stop
// while keys wait, so the figures there are the rows changed on screen
// while keys were waiting and the total time against the same keys typed
// one at a time.
//
// Usage: inventory_browse_bench [items] [order] [directory]
//   items      default 100000
//   order      CODE (default), NAME or ALPHA: the user's sort order
//   directory  where the inventory is made (default: a fresh directory
//              under $TMPDIR or /tmp, removed at the end)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench_util.h"
#include "core/app.h"
#include "inventory/browse/browse.h"
#include "inventory/item/item.h"
#include "inventory_gen.h"
#include "platform/term/backend.h"
#include "platform/term/clock.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"

namespace vantor::inventory {
namespace {

namespace key = term::key;
using Clock = std::chrono::steady_clock;
using vantor::bench::MsSince;
using vantor::bench::Percentile;

// ---------------------------------------------------------------- the keys

const char* const kLabels[] = {
    "Down",       "Down (rows scroll)",
    "Up",         "Up (rows scroll)",
    "PgDn",       "PgUp",
    "Ctrl-PgDn",  "Ctrl-PgUp",
    "Right",      "Left",
    "Ctrl-Right", "Ctrl-Left",
    "Home",       "End",
    "Ctrl-Home",  "Ctrl-End",
};
enum Label {
  kDown,
  kDownScroll,
  kUp,
  kUpScroll,
  kPgDn,
  kPgUp,
  kCtrlPgDn,
  kCtrlPgUp,
  kRight,
  kLeft,
  kCtrlRight,
  kCtrlLeft,
  kHome,
  kEnd,
  kCtrlHome,
  kCtrlEnd,
  kLabelCount
};

// A key to type, the figure it counts towards (-1: none) and whether it
// is already waiting while the key before it is handled (held keys).
struct Scripted {
  term::Key key;
  int label;
  bool held = false;
};

constexpr int kHeldDowns = 1000;
constexpr int kRows = 19;  // data rows of the view

std::vector<Scripted> Script() {
  std::vector<Scripted> s;
  auto add = [&](term::Key k, int label, int times = 1, bool held = false) {
    for (int i = 0; i < times; ++i) s.push_back({k, label, held && i > 0});
  };
  for (int round = 0; round < 50; ++round) {
    add(key::kCtrlPgUp, -1);
    add(key::kDown, kDown, kRows - 1);
    add(key::kUp, kUp, kRows - 1);
  }
  add(key::kCtrlPgUp, -1);
  add(key::kDown, -1, kRows - 1);
  add(key::kDown, kDownScroll, kHeldDowns);
  add(key::kCtrlPgDn, -1);
  add(key::kUp, -1, kRows - 1);
  add(key::kUp, kUpScroll, 3000);
  add(key::kCtrlPgUp, -1);
  add(key::kPgDn, kPgDn, 2000);
  add(key::kPgUp, kPgUp, 2000);
  for (int round = 0; round < 500; ++round) {
    add(key::kCtrlPgDn, kCtrlPgDn);
    add(key::kCtrlPgUp, kCtrlPgUp);
  }
  for (int round = 0; round < 100; ++round) {
    add(key::kCtrlHome, kCtrlHome);
    add(key::kRight, kRight, 19);
    add(key::kLeft, kLeft, 19);
    add(key::kCtrlRight, kCtrlRight, 16);
    add(key::kCtrlLeft, kCtrlLeft, 16);
    add(key::kEnd, kEnd);
    add(key::kHome, kHome);  // lands on the mark: the view moves on to column 2
    add(key::kCtrlEnd, kCtrlEnd);
  }
  // Held Down from the first record: all but the first are waiting.
  add(key::kCtrlPgUp, -1);
  add(key::kDown, -1, kHeldDowns, true);
  return s;
}

// ---------------------------------------------------------------- backend

// Hands out the script: a wait for ever takes the next key and notes the
// time since the key before it was handed out; a look for a waiting key
// finds one only inside a held run. Present compares the grid with the
// last frame and counts the data rows that changed.
class TimingBackend : public term::Backend {
 public:
  explicit TimingBackend(const std::vector<Scripted>& script)
      : samples(kLabelCount), script_(script) {}

  void Present(const term::Grid& grid) override {
    int rows = 0;
    for (int r = 0; r < term::kRows; ++r) {
      bool changed = false;
      for (int c = 0; c < term::kCols; ++c) {
        if (!(grid.at(r, c) == frame_.at(r, c))) {
          frame_.Set(r, c, grid.at(r, c));
          changed = true;
        }
      }
      if (changed && r >= 5 && r <= 23) ++rows;
    }
    rows_total_ += rows;
  }

  std::optional<term::Key> ReadKey(int64_t timeout_ms) override {
    if (timeout_ms >= 0) {
      if (next_ < script_.size() && script_[next_].held) return Hand(false);
      return std::nullopt;
    }
    // Inside a held run the next key is there already.
    if (in_held_ && next_ < script_.size() && script_[next_].held) return Hand(false);
    const Clock::time_point now = Clock::now();
    if (next_ > 0 && script_[next_ - 1].label >= 0) {
      samples[static_cast<size_t>(script_[next_ - 1].label)].push_back(
          std::chrono::duration<double, std::micro>(now - handed_).count());
    }
    if (in_held_) {
      // The run is over: everything since its first key.
      in_held_ = false;
      held_ms = std::chrono::duration<double, std::milli>(now - held_start_).count();
      held_rows_final = rows_total_ - held_rows_last_;
    }
    if (next_ >= script_.size()) return key::kEof;
    if (next_ + 1 < script_.size() && script_[next_ + 1].held) {
      in_held_ = true;
      held_start_ = now;
      held_rows_start_ = rows_total_;
    }
    return Hand(true);
  }

  void Bell() override {}

  std::vector<std::vector<double>> samples;  // microseconds, per label
  double held_ms = 0;
  long held_rows_waiting = 0;  // data rows changed on screen while keys waited
  long held_rows_final = 0;    // after the last one, until the next wait

 private:
  term::Key Hand(bool timed) {
    if (timed) handed_ = Clock::now();
    const term::Key k = script_[next_++].key;
    if (in_held_ && (next_ >= script_.size() || !script_[next_].held)) {
      // The last key of the run: what was shown until now was shown while
      // keys were waiting.
      held_rows_last_ = rows_total_;
      held_rows_waiting = rows_total_ - held_rows_start_;
    }
    return k;
  }

  const std::vector<Scripted>& script_;
  size_t next_ = 0;
  Clock::time_point handed_;
  term::Grid frame_;
  long rows_total_ = 0;
  bool in_held_ = false;
  Clock::time_point held_start_;
  long held_rows_start_ = 0;
  long held_rows_last_ = 0;
};

void PrintFigures(const TimingBackend& backend) {
  std::printf("%-20s %7s %10s %10s %10s\n", "key", "count", "median_ms", "p99_ms",
              "max_ms");
  for (int l = 0; l < kLabelCount; ++l) {
    const std::vector<double>& v = backend.samples[static_cast<size_t>(l)];
    std::printf("%-20s %7zu %10.3f %10.3f %10.3f\n", kLabels[l], v.size(),
                Percentile(v, 0.5) / 1000, Percentile(v, 0.99) / 1000,
                v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()) / 1000);
  }
  double one_at_a_time = 0;
  for (double us : backend.samples[kDownScroll]) one_at_a_time += us / 1000;
  std::printf(
      "\nheld Down: %d keys waiting at once from the first record: %.1f ms in all "
      "(%.3f ms a key);\n"
      "  data rows changed on screen while keys waited: %ld; after the last key: %ld\n"
      "  the same number of Down keys typed one at a time (rows scroll): %.1f ms\n",
      kHeldDowns, backend.held_ms, backend.held_ms / kHeldDowns,
      backend.held_rows_waiting, backend.held_rows_final, one_at_a_time);
}

// ---------------------------------------------------------------- the run

std::string MakeDir(const std::string& given) {
  return given.empty() ? vantor::bench::MakeScratchDir("vantor-inventory-browse-bench")
                       : given;
}

void SetShop(core::App& app, const std::string& order) {
  app.XPRV = 3;
  app.XLOC = "SL1";
  app.LISTFL = "SL1INV";
  app.NAMEINDX = "SL1NAME";
  app.CODEINDX = "SL1CODE";
  app.ALPHAINDX = "SL1ALPHA";
  app.INDXFL = order == "NAME"    ? app.NAMEINDX
               : order == "ALPHA" ? app.ALPHAINDX
                                  : app.CODEINDX;
}

int Run(int items, const std::string& order, const std::string& dir) {
  Clock::time_point start = Clock::now();
  Status s = bench::GenerateInventory(dir + "/SL1INV.DBF", items);
  if (!s.ok()) {
    std::fprintf(stderr, "inventory_browse_bench: %s\n", s.ToString().c_str());
    return 1;
  }
  const double generate_ms = MsSince(start);

  const std::vector<Scripted> script = Script();
  auto owned = std::make_unique<TimingBackend>(script);
  TimingBackend& backend = *owned;
  core::App app(
      std::move(owned),
      std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 9 * 3600),
      dir);
  SetShop(app, order);
  start = Clock::now();
  s = UseInventoryInOrder(app);
  if (s.ok()) s = app.areas().Current().GoTop();
  const double index_ms = MsSince(start);
  if (!s.ok()) {
    std::fprintf(stderr, "inventory_browse_bench: %s\n", s.ToString().c_str());
    return 1;
  }
  std::printf(
      "inventory_browse_bench: %d items written in %.0f ms, three indexes built in %.0f "
      "ms; order %s\n",
      items, generate_ms, index_ms, order.c_str());
  start = Clock::now();
  (void)T_BRWS(app);
  const double run_ms = MsSince(start);
  std::printf("%zu keys in %.0f ms\n\n", script.size(), run_ms);
  PrintFigures(backend);
  s = app.areas().CloseAll();
  return s.ok() ? 0 : 1;
}

}  // namespace
}  // namespace vantor::inventory

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  const std::string order = argc > 2 ? argv[2] : "CODE";
  const std::string given = argc > 3 ? argv[3] : "";
  const std::string dir = vantor::inventory::MakeDir(given);
  if (dir.empty()) {
    std::perror("mkdtemp");
    return 1;
  }
  const int rc = vantor::inventory::Run(items > 0 ? items : 100000, order, dir);
  if (given.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return rc;
}
