// Set Marks speed over the generated inventory (100,000 items, notes on
// one in ten): Mark All, Unmark All and each criterion of Select Criteria,
// driven headless through the screens with key scripts. Each figure is the
// whole screen run from the first key to the last: opening the table, the
// pick list's unique index where there is one, the pass over the records,
// the commit and the totals count. Every run starts from an inventory with
// no item marked (Unmark All, not timed), so Mark All writes every record.
//
// Usage: marks_bench [items] [runs] [directory]
//   items      default 100000
//   runs       timed runs of each operation, default 5
//   directory  where the inventory is made (default: a fresh directory
//              under $TMPDIR or /tmp, removed at the end)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_app.h"
#include "bench_util.h"
#include "core/app.h"
#include "inventory/marks/marks.h"
#include "inventory_gen.h"
#include "locations/locations.h"
#include "platform/term/clock.h"
#include "platform/term/headless.h"

namespace vantor::bench {
namespace {

using Clock = std::chrono::steady_clock;
using core::App;

constexpr const char* kMarkAll = "'M' 'Q'";
constexpr const char* kUnmarkAll = "'U' 'Q'";

struct Operation {
  const char* name;
  void (*screen)(App&);
  const char* keys;
  const char* before = kUnmarkAll;  // FLAGOFF keys run first, not timed
};

// The keys pick values the generator writes: departments and suppliers
// are its words (PAINT, BOLT), codes mostly numbers.
const Operation kOperations[] = {
    {"Mark All Items", inventory::FLAGOFF, kMarkAll},
    {"Unmark All Items", inventory::FLAGOFF, kUnmarkAll, kMarkAll},
    {"Department", inventory::RECMARK, "Enter 'D' 'P' Enter Space"},
    {"Supplier", inventory::RECMARK, "Enter 'S' 'B' Enter Space"},
    {"Stock Code", inventory::RECMARK, "Enter Down Down Enter '12' Enter Space"},
    {"Code Range", inventory::RECMARK, "Enter 'C' '1000' Enter '50000' Enter Space"},
    {"Item Name", inventory::RECMARK, "Enter 'I' 'HAMMER' Enter Space"},
    {"Key Word In Text", inventory::RECMARK, "Enter 'K' 'GLUE' Enter Space"},
};

class Shop {
 public:
  explicit Shop(const std::string& dir) {
    app_ = NewBenchApp(dir, &backend_);
    app_->INDXFL = "CODE";
    locations::MakeCurrent(*app_, "SL1");
  }

  // Runs `screen` over `keys`; false when the script does not parse.
  bool Run(void (*screen)(App&), const char* keys) {
    if (!backend_->AddKeys(keys).ok()) return false;
    screen(*app_);
    return true;
  }

 private:
  term::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<App> app_;
};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int Measure(Shop& shop, int runs) {
  std::printf("%-18s %10s %10s\n", "operation", "median s", "max s");
  for (const Operation& op : kOperations) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      if (!shop.Run(inventory::FLAGOFF, op.before)) return 1;
      const Clock::time_point start = Clock::now();
      if (!shop.Run(op.screen, op.keys)) return 1;
      times.push_back(SecondsSince(start));
    }
    std::sort(times.begin(), times.end());
    std::printf("%-18s %10.3f %10.3f\n", op.name, times[times.size() / 2], times.back());
  }
  return 0;
}

int Main(int items, int runs, std::string given) {
  const ScratchDir scratch(std::move(given), "vantor-marks-bench");
  const std::string& dir = scratch.path();
  if (dir.empty()) return 1;
  const Clock::time_point start = Clock::now();
  const Status s = GenerateInventory(dir + "/SL1INV.DBF", items);
  int rc = 1;
  if (s.ok()) {
    std::printf("marks_bench: %d items written in %.1f s; %d runs each\n", items,
                SecondsSince(start), runs);
    Shop shop(dir);
    rc = Measure(shop, runs);
  } else {
    std::fprintf(stderr, "marks_bench: %s\n", s.ToString().c_str());
  }
  return rc;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  return vantor::bench::Main(items > 0 ? items : 100000, runs > 0 ? runs : 5,
                             argc > 3 ? argv[3] : "");
}
