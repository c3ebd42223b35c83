// Sale-entry speed on the generated 100,000-item inventory (inventory_gen.h)
// as location SL1: the point of sale (POS) driven by a script of keys
// through the program's App, headless, with the real screens. Each figure
// is the time from a key being handed to the program to its next wait for
// a key (look-up, memo, running total, repaint and the screen hand-over).
//
//   code key           a character of the code typed at the code prompt
//   code Enter         the code looked up exactly, the line form shown
//   quantity Enter     the line written, the lines and the amount due
//                      shown, the code prompt back
//   line 201 ...       the same two keys with 200 lines on the sale
//   F5 / F4 / F10      line removal on the 201-line sale: the editor
//                      opened on the last line, a line deleted, kept
//
// Usage: pos_sale_bench [items] [directory]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_util.h"
#include "core/app.h"
#include "inventory_gen.h"
#include "key_timing.h"
#include "platform/term/backend.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "pos_harness.h"

namespace vantor::bench {
namespace {

namespace key = term::key;
using Clock = std::chrono::steady_clock;

enum Label {
  kCodeKey,
  kCodeEnter,
  kQtyEnter,
  kCodeEnter201,
  kQtyEnter201,
  kRemovalOpen,
  kRemovalDelete,
  kRemovalKeep,
  kLabelCount
};
const char* const kLabels[] = {"code key",
                               "code Enter (line form)",
                               "quantity Enter (line+total)",
                               "line 201: code Enter",
                               "line 201: quantity Enter",
                               "F5 (line removal)",
                               "F4 (line deleted)",
                               "F10 (kept, redrawn)"};

void Line(std::vector<Scripted>& s, const std::string& code, int enter, int qty) {
  for (char ch : code) s.push_back({static_cast<unsigned char>(ch), kCodeKey});
  s.push_back({key::kEnter, enter});
  s.push_back({key::kEnter, qty});
}

// Sales of 200 random items, then line 201 and a line removed, over and
// over (each sale cancelled to start the next).
std::vector<Scripted> Script(int items, int sales) {
  std::mt19937 rng(20260302);
  std::vector<Scripted> s = {{key::kEnter, -1}, {key::kEnter, -1}};
  for (int sale = 0; sale < sales; ++sale) {
    s.push_back({key::kF4, -1});
    for (int i = 0; i < 200; ++i) {
      Line(s, Code(static_cast<int>(rng() % static_cast<unsigned>(items))), kCodeEnter,
           kQtyEnter);
    }
    Line(s, Code(static_cast<int>(rng() % static_cast<unsigned>(items))), kCodeEnter201,
         kQtyEnter201);
    s.push_back({key::kEscape, -1});
    s.push_back({key::kF5, kRemovalOpen});
    s.push_back({key::kUp, -1});
    s.push_back({key::kF4, kRemovalDelete});
    s.push_back({key::kF10, kRemovalKeep});
    s.push_back({key::kEscape, -1});  // cancel the sale: yes
    s.push_back({key::kEnter, -1});
  }
  s.push_back({key::kF10, -1});
  s.push_back({key::kEscape, -1});
  return s;
}

int Main(int items, std::string dir) {
  const bool own_dir = dir.empty();
  if (own_dir) {
    dir = MakeScratchDir("vantor-pos-sale-bench");
    if (dir.empty()) return 1;
  }
  Clock::time_point start = Clock::now();
  Status s = GenerateInventory(dir + "/SL1INV.DBF", items);
  const double generate_ms = MsSince(start);
  const std::vector<Scripted> script = Script(items, 5);
  auto backend = std::make_unique<TimingBackend>(script, kLabelCount);
  TimingBackend* timing = backend.get();
  // A code that was not found would put the script out of step.
  int not_found = 0;
  timing->on_wait = [&not_found](const Scripted& handed, const term::Grid& frame) {
    if (handed.label == kCodeEnter &&
        frame.ToString().find("Not Found") != std::string::npos) {
      ++not_found;
    }
  };
  const std::unique_ptr<core::App> app = PosApp(std::move(backend), dir);
  start = Clock::now();
  if (s.ok()) s = BuildInventoryIndex(*app);
  const double index_ms = MsSince(start);
  if (!s.ok()) {
    std::fprintf(stderr, "pos_sale_bench: %s\n", s.ToString().c_str());
    return 1;
  }
  std::printf(
      "pos_sale_bench: %d items written in %.0f ms, code index built in %.0f ms\n", items,
      generate_ms, index_ms);
  RunPos(*app, *timing);
  if (not_found > 0) {
    std::fprintf(stderr, "%d codes were not found\n", not_found);
    return 1;
  }
  FinishTimedRun(*app, *timing, script.size(), "the sale entry", kLabels, 30, own_dir,
                 dir);
  return 0;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  return vantor::bench::Main(items > 0 ? items : 100000, argc > 2 ? argv[2] : "");
}
