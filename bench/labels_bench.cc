// Label runs of one label per unit on hand: a marked item with 99,999 on
// hand (the largest count a run per unit can reach) printed through the
// real screens, driven headless, to a printer port that devices.cfg maps
// to a file. Each figure is the whole run from the first key to the file
// closed: small and large bar codes, laser price tags and bin labels,
// dot-matrix price tags and bin labels. Escape is looked for after every
// label, as in the program.
//
// Usage: labels_bench [on hand] [runs] [directory]
//   on hand    labels per run, default 99999
//   runs       timed runs of each, default 3
//   directory  where the inventory is made (default: a fresh directory
//              under $TMPDIR or /tmp, removed at the end)
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_util.h"
#include "core/app.h"
#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "labels/labels.h"
#include "platform/term/clock.h"
#include "platform/term/headless.h"
#include "platform/value/value.h"

namespace vantor::bench {
namespace {

using core::App;

struct Run {
  const char* name;
  const char* keys;  // from the reminder to the end of the run
};

const Run kRuns[] = {
    {"small bar codes", "Enter 'L' 'C' 'S' 'N' 'Y' Enter 'T'"},
    {"large bar codes", "Enter 'L' 'C' 'L' 'N' 'Y' Enter 'T'"},
    {"laser price tags", "Enter 'L' 'P' 'N' 'Y' Enter 'T'"},
    {"laser bin labels", "Enter 'L' 'B' 'N' 'Y' Enter 'T'"},
    {"dot-matrix tags", "Enter 'D' 'P' Down Enter Enter 'N'"},
    {"dot-matrix bins", "Enter 'D' 'B' Down Enter Enter 'N'"},
};

Status MakeInventory(const std::string& dir, int on_hand) {
  const data::DataDir where{.dir = dir};
  if (Status s = data::MKDBF(where, data::Layout::kInv, "SL1INV"); !s.ok()) return s;
  auto t = table::Table::Open(dir + "/SL1INV.DBF");
  if (!t.ok()) return t.status();
  using value::Value;
  const std::vector<std::pair<const char*, Value>> fields = {
      {"PLU", Value::Char("ABC-12345")},
      {"PROD", Value::Char("SUPERIOR GARDEN HOSE REEL XL")},
      {"SIZE", Value::Char("EACH")},
      {"UNITPRICE", Value::Number(*value::Decimal::Parse("49.95"))},
      {"ONHAND", Value::Number(value::Decimal(on_hand))},
      {"PRTFLAG", Value::Logical(true)}};
  if (Status s = (*t)->AppendBlank(); !s.ok()) return s;
  for (const auto& [name, v] : fields) {
    if (Status s = (*t)->Put(name, v); !s.ok()) return s;
  }
  return (*t)->Close();
}

int Measure(const std::string& dir, int on_hand, int runs) {
  std::ofstream(dir + "/devices.cfg") << "LPT1 = file LABELS.PRN\n";
  auto clock =
      std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 9 * 3600);
  auto backend = std::make_unique<term::HeadlessBackend>(*clock);
  term::HeadlessBackend* keys = backend.get();
  App app(std::move(backend), std::move(clock), dir);
  if (!app.StartDevices()) return 1;
  app.XLOC = "SL1";
  app.LISTFL = "SL1INV";
  app.NAMEINDX = "SL1NAME";
  app.CODEINDX = "SL1CODE";
  app.ALPHAINDX = "SL1ALPHA";
  app.INDXFL = "SL1CODE";
  const std::string out = dir + "/LABELS.PRN";
  std::printf("%-18s %10s %10s %12s %10s\n", "run", "median s", "max s", "labels/s",
              "MB");
  for (const Run& r : kRuns) {
    std::vector<double> times;
    double mb = 0;
    for (int n = 0; n < runs; ++n) {
      std::filesystem::remove(out);
      if (!keys->AddKeys(r.keys).ok()) return 1;
      const Clock::time_point start = Clock::now();
      labels::LAB(app);
      times.push_back(MsSince(start) / 1000);
      std::error_code ec;
      mb = static_cast<double>(std::filesystem::file_size(out, ec)) / 1e6;
    }
    const double median = Percentile(times, 0.5);
    std::printf("%-18s %10.3f %10.3f %12.0f %10.2f\n", r.name, median,
                Percentile(times, 1.0), median > 0 ? on_hand / median : 0, mb);
  }
  return 0;
}

int Main(int on_hand, int runs, std::string given) {
  const ScratchDir scratch(std::move(given), "vantor-labels-bench");
  const std::string& dir = scratch.path();
  if (dir.empty()) return 1;
  int rc = 1;
  if (Status s = MakeInventory(dir, on_hand); s.ok()) {
    std::printf("labels_bench: one item, %d on hand; %d runs each\n", on_hand, runs);
    rc = Measure(dir, on_hand, runs);
  } else {
    std::fprintf(stderr, "labels_bench: %s\n", s.ToString().c_str());
  }
  return rc;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int on_hand = argc > 1 ? std::atoi(argv[1]) : 99999;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  return vantor::bench::Main(on_hand > 0 ? on_hand : 99999, runs > 0 ? runs : 3,
                             argc > 3 ? argv[3] : "");
}
