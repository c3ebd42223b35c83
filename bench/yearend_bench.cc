// The year-end close of the generated inventory (year file, roll-over of
// every item, the swap and the three indexes) beside copying the
// inventory's .DBF and .DBT into the same directory with cp and sync, in
// the same run. Each figure is the median of the runs.
//
// Usage: yearend_bench [items] [runs] [directory]
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"
#include "data/files.h"
#include "data/mkdbf.h"
#include "inventory/yearend/yearend.h"
#include "inventory_gen.h"

namespace vantor::bench {
namespace {

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int Main(int items, int runs, std::string given) {
  const ScratchDir scratch(std::move(given), "vantor-yearend-bench");
  const std::string& dir = scratch.path();
  if (dir.empty()) return 1;
  data::DataDir where;
  where.dir = dir;
  if (Status s = GenerateInventory(dir + "/SL1INV.DBF", items); !s.ok()) {
    std::fprintf(stderr, "yearend_bench: %s\n", s.ToString().c_str());
    return 1;
  }
  if (Status s = data::PackAndIndexInventory(where, "SL1"); !s.ok()) return 1;
  std::vector<double> copies, closes;
  size_t unfit = 0;
  for (int run = 0; run < runs; ++run) {
    const std::string cmd = "cp '" + dir + "/SL1INV.DBF' '" + dir + "/COPY.DBF' && cp '" +
                            dir + "/SL1INV.DBT' '" + dir + "/COPY.DBT' && sync";
    Clock::time_point start = Clock::now();
    if (std::system(cmd.c_str()) != 0) return 1;
    copies.push_back(MsSince(start));
    start = Clock::now();
    Result<std::vector<std::string>> listed =
        inventory::CloseYear(where, "SL1INV.DBF", "SL1", "SL1-2025.DBF", {});
    closes.push_back(MsSince(start));
    if (!listed.ok()) {
      std::fprintf(stderr, "yearend_bench: %s\n", listed.status().ToString().c_str());
      return 1;
    }
    unfit = listed->size();
  }
  const double c = Median(copies), y = Median(closes);
  std::printf(
      "yearend_bench: %d items, %d runs (medians), %zu items listed as too large\n",
      items, runs, unfit);
  std::printf("%-44s %10s %8s\n", "operation", "ms", "x copy");
  std::printf("%-44s %10.1f %8.2f\n", "cp + sync of SL1INV.DBF and .DBT", c, 1.0);
  std::printf("%-44s %10.1f %8.2f\n", "year-end close (archive, roll-over, indexes)", y,
              y / c);
  return 0;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  return vantor::bench::Main(items > 0 ? items : 100000, runs > 0 ? runs : 3,
                             argc > 3 ? argv[3] : "");
}
