// The table engine against the disk: appending the generated inventory and
// checking it, each beside the plain file I/O of the same bytes.
//
//   table_io_bench [--items N] [--runs R] [--keep DIR]
//
// Each run, in a fresh scratch directory:
//   - appending every item through table::Table (AppendBlank, Put of every
//     field, Commit, Close) and again through a work area;
//   - writing the bytes those appends left (.DBF and .DBT) with plain
//     write(2) calls of 1 MB each and one fsync per file;
//   - the check vantor-dbf check runs (CheckTable on the table opened for
//     reading) and reading the same two files' bytes as cat would.
// The items' values are made beforehand, in batches, outside the timed
// parts. Medians of the runs are printed. --keep DIR leaves the last
// run's table in DIR, for timing the vantor-dbf binary against cat.
// Not run by the tests.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"
#include "inventory_gen.h"
#include "platform/table/table.h"
#include "platform/workarea/area.h"
#include "tools/dbf/dbf_tool.h"

namespace {

using vantor::Status;
using vantor::bench::Clock;
using vantor::bench::InventoryFields;
using vantor::bench::ItemValues;
using vantor::bench::MsSince;
using vantor::table::Field;
using vantor::table::Table;
using vantor::value::Value;
namespace wa = vantor::workarea;

constexpr int kBatch = 5000;  // items whose values are made at a time

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "table_io_bench: %s\n", what.c_str());
  std::exit(1);
}

void Check(const Status& s, const char* what) {
  if (!s.ok()) Die(std::string(what) + ": " + s.ToString());
}

double Median(const std::vector<double>& v) { return vantor::bench::Percentile(v, 0.5); }

std::string ReadAll(const std::string& path) {
  std::string out;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) Die("cannot open " + path);
  char buf[1 << 16];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fd);
  return out;
}

// Appends `items` generated items to `target` (a Table or an Area: both
// have AppendBlank, Put, Commit and Close), then commits and closes it;
// the values are made batch by batch outside the clock. Returns the
// milliseconds spent.
template <typename Target>
double TimedAppends(Target& target, int items) {
  const std::vector<Field> fields = InventoryFields();
  std::vector<std::vector<Value>> batch;
  double ms = 0;
  for (int first = 0; first < items; first += kBatch) {
    batch.clear();
    for (int i = first; i < std::min(items, first + kBatch); ++i)
      batch.push_back(ItemValues(fields, i));
    const auto start = Clock::now();
    for (const std::vector<Value>& values : batch) {
      Check(target.AppendBlank(), "append");
      for (size_t k = 0; k < values.size(); ++k)
        Check(target.Put(static_cast<int>(k), values[k]), "put");
    }
    ms += MsSince(start);
  }
  const auto start = Clock::now();
  Check(target.Commit(), "commit");
  Check(target.Close(), "close");
  return ms + MsSince(start);
}

double AppendThroughTable(const std::string& path, int items) {
  Check(Table::Create(path, InventoryFields()), "create");
  const auto start = Clock::now();
  auto t = Table::Open(path);
  Check(t.status(), "open");
  const double open_ms = MsSince(start);
  return open_ms + TimedAppends(**t, items);
}

double AppendThroughArea(const std::string& path, int items) {
  Check(Table::Create(path, InventoryFields()), "create");
  wa::Settings settings;
  wa::Area area(wa::AreaOptions{.settings = &settings});
  const auto start = Clock::now();
  Check(area.Use(path), "use");
  const double open_ms = MsSince(start);
  return open_ms + TimedAppends(area, items);
}

// Writes `bytes` to a new file in 1 MB write(2) calls, then fsync.
void PlainWrite(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) Die("cannot create " + path);
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n =
        write(fd, bytes.data() + at, std::min<size_t>(1 << 20, bytes.size() - at));
    if (n <= 0) Die("write " + path);
    at += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) Die("fsync " + path);
  close(fd);
}

// Reads the file in 128 KB pieces, as cat does; returns the bytes read.
size_t CatRead(const std::string& path) {
  std::vector<char> buf(128 * 1024);
  size_t total = 0;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) Die("cannot open " + path);
  ssize_t n;
  while ((n = read(fd, buf.data(), buf.size())) > 0) total += static_cast<size_t>(n);
  close(fd);
  return total;
}

struct Run {
  double table_append, area_append, plain_write, check, cat;
  size_t problems;
};

Run OneRun(const std::string& dir, int items) {
  Run run{};
  const std::string dbf = dir + "/SL1INV.DBF", dbt = dir + "/SL1INV.DBT";
  run.area_append = AppendThroughArea(dir + "/AREA.DBF", items);
  run.table_append = AppendThroughTable(dbf, items);

  const std::string dbf_bytes = ReadAll(dbf), dbt_bytes = ReadAll(dbt);
  auto start = Clock::now();
  PlainWrite(dir + "/PLAIN.DBF", dbf_bytes);
  PlainWrite(dir + "/PLAIN.DBT", dbt_bytes);
  run.plain_write = MsSince(start);

  start = Clock::now();
  if (CatRead(dbf) + CatRead(dbt) != dbf_bytes.size() + dbt_bytes.size())
    Die("short read");
  run.cat = MsSince(start);

  start = Clock::now();
  vantor::table::OpenOptions options;
  options.read_only = true;
  auto t = Table::Open(dbf, options);
  Check(t.status(), "open for the check");
  run.problems = vantor::table::CheckTable(**t).size();
  t->reset();
  run.check = MsSince(start);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  int items = 100000, runs = 5;
  std::string keep;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--items") == 0) items = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--keep") == 0) keep = argv[i + 1];
  }
  std::vector<Run> all;
  uintmax_t dbf_size = 0, dbt_size = 0;
  for (int r = 0; r < runs; ++r) {
    const std::string dir = vantor::bench::MakeScratchDir("vantor-table-io");
    if (dir.empty()) return 1;
    all.push_back(OneRun(dir, items));
    dbf_size = std::filesystem::file_size(dir + "/SL1INV.DBF");
    dbt_size = std::filesystem::file_size(dir + "/SL1INV.DBT");
    if (r + 1 == runs && !keep.empty()) {
      std::filesystem::create_directories(keep);
      for (const char* name : {"SL1INV.DBF", "SL1INV.DBT"}) {
        std::filesystem::copy_file(dir + "/" + name, keep + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
    std::filesystem::remove_all(dir);
  }
  auto median = [&](double Run::*field) {
    std::vector<double> v;
    for (const Run& r : all) v.push_back(r.*field);
    return Median(v);
  };
  const double table_append = median(&Run::table_append),
               area_append = median(&Run::area_append),
               plain_write = median(&Run::plain_write), check = median(&Run::check),
               cat = median(&Run::cat);
  std::printf(
      "inventory of %d items: SL1INV.DBF %.1f MB, SL1INV.DBT %.1f MB; "
      "medians of %d runs\n\n",
      items, static_cast<double>(dbf_size) / 1e6, static_cast<double>(dbt_size) / 1e6,
      runs);
  std::printf("%-44s %10s %8s\n", "figure", "ms", "ratio");
  std::printf("%-44s %10.1f\n", "plain write + fsync of the same bytes", plain_write);
  std::printf("%-44s %10.1f %8.2f  (goal: within 3)\n", "append all records (Table)",
              table_append, table_append / plain_write);
  std::printf("%-44s %10.1f %8.2f\n", "append all records (work area)", area_append,
              area_append / plain_write);
  std::printf("%-44s %10.1f\n", "reading the table's bytes (as cat)", cat);
  std::printf("%-44s %10.1f %8.2f  (goal: within 3)\n", "check (vantor-dbf check)", check,
              check / cat);
  std::printf("\nproblems found by the check: %zu (0 expected)\n", all.back().problems);
  return all.back().problems == 0 ? 0 : 1;
}
