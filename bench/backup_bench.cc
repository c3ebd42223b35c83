// Backup, restore and export of the generated inventory, each beside the
// plain work it is measured against, in the same run:
//   - Backup: the inventory's .DBF and .DBT (about 100 MB together with the
//     default item count) copied to a drive folder as the Backup screen
//     does it (temporary names, synced, compared, renamed), beside `cp` of
//     the same files to the same folder followed by `sync`.
//   - Restore: the pair brought back from the drive (copied to scratch
//     names, checked, the live pair kept for undoing, swapped in), beside
//     the same `cp` + `sync`.
//   - Export: every item's weekly figures with a line of names, in name
//     order, beside a full scan of the table in that order reading the same
//     58 fields of every record.
// Each figure is the median of the runs.
//
// Usage: backup_bench [items] [runs] [directory]
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"
#include "data/files.h"
#include "inventory_gen.h"
#include "platform/workarea/area.h"
#include "utilities/backup/backup.h"
#include "utilities/export/export.h"

namespace vantor::bench {
namespace {

namespace fs = std::filesystem;

double Median(const std::vector<double>& v) { return Percentile(v, 0.5); }

bool Fail(const std::string& what, const Status& s) {
  std::fprintf(stderr, "backup_bench: %s: %s\n", what.c_str(), s.ToString().c_str());
  return false;
}

// `cp` of the pair into `to` and `sync`, in ms; negative on failure.
double CopyAndSync(const std::string& from, const std::string& to) {
  const std::string cmd =
      "cp '" + from + "/SL1INV.DBF' '" + from + "/SL1INV.DBT' '" + to + "/' && sync";
  const Clock::time_point start = Clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  return MsSince(start);
}

// The inventory open in a work area in name order.
struct OpenInventory {
  workarea::Settings settings;
  workarea::Area area{{.settings = &settings}};
};

bool Run(int items, int runs, const std::string& dir) {
  const std::string data = dir + "/data", drive = dir + "/drive", plain = dir + "/cp";
  for (const std::string& d : {data, drive, plain}) fs::create_directories(d);
  std::printf("generating %d items...\n", items);
  if (Status s = GenerateInventory(data + "/SL1INV.DBF", items); !s.ok())
    return Fail("generate", s);
  const double mb = static_cast<double>(fs::file_size(data + "/SL1INV.DBF") +
                                        fs::file_size(data + "/SL1INV.DBT")) /
                    1e6;
  std::printf("inventory pair: %.1f MB\n", mb);
  {
    OpenInventory inv;
    if (Status s = inv.area.Use(data + "/SL1INV.DBF"); !s.ok()) return Fail("open", s);
    if (Status s = inv.area.CreateIndex(data + "/SL1NAME.NTX", "prod"); !s.ok())
      return Fail("index", s);
    (void)inv.area.Close();
  }
  data::DataDir where;
  where.dir = data;
  std::vector<double> cp, backup, restore, scan, exported;
  const std::vector<std::string> fields =
      utilities::ExportFields(utilities::Figures::kWeekly);
  for (int run = 0; run < runs; ++run) {
    fs::remove_all(plain);
    fs::create_directories(plain);
    const double c = CopyAndSync(data, plain);
    if (c < 0) return Fail("cp", Status::IOError("cp or sync failed"));
    cp.push_back(c);

    fs::remove_all(drive);
    fs::create_directories(drive);
    Clock::time_point start = Clock::now();
    Status s = utilities::CopyToDrive({data + "/SL1INV.DBF", data + "/SL1INV.DBT"}, drive,
                                      false);
    if (!s.ok()) return Fail("backup", s);
    backup.push_back(MsSince(start));

    fs::remove_all(data + "/restore-undo");
    start = Clock::now();
    s = utilities::RestoreFromDrive(where, drive, "SL1",
                                    "20260302-0900" + std::to_string(10 + run));
    if (!s.ok()) return Fail("restore", s);
    restore.push_back(MsSince(start));

    OpenInventory inv;
    if (s = inv.area.Use(data + "/SL1INV.DBF", {data + "/SL1NAME.NTX"}); !s.ok())
      return Fail("open", s);
    start = Clock::now();
    size_t seen = 0;
    for (s = inv.area.GoTop(); s.ok() && !inv.area.Eof(); s = inv.area.Skip(1)) {
      for (const std::string& f : fields) {
        Result<value::Value> v = inv.area.Get(f);
        if (!v.ok()) return Fail("scan", v.status());
        seen += v->IsText() ? v->text().size() : 1;
      }
    }
    if (!s.ok()) return Fail("scan", s);
    scan.push_back(MsSince(start));
    if (seen == 0) std::printf("(nothing read)\n");

    start = Clock::now();
    s = utilities::WriteExport(inv.area, data + "/SALES.DTA", utilities::Figures::kWeekly,
                               utilities::ExportForm::kNamed, 2026);
    if (!s.ok()) return Fail("export", s);
    exported.push_back(MsSince(start));
    (void)inv.area.Close();
  }
  const double base = Median(cp);
  std::printf("%-34s %9.1f ms\n", "cp + sync of the pair", base);
  std::printf("%-34s %9.1f ms  %.2fx cp + sync (goal 1.5x)\n",
              "backup to the drive folder", Median(backup), Median(backup) / base);
  std::printf("%-34s %9.1f ms  %.2fx cp + sync (goal 3x)\n", "restore from the drive",
              Median(restore), Median(restore) / base);
  std::printf("%-34s %9.1f ms\n", "full scan, 58 fields, name order", Median(scan));
  std::printf("%-34s %9.1f ms  %.2fx the scan (goal 3x)\n", "export, weekly with names",
              Median(exported), Median(exported) / Median(scan));
  return true;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  std::string dir = argc > 3 ? argv[3] : vantor::bench::MakeScratchDir("backup-bench");
  if (dir.empty() || items <= 0 || runs <= 0) return 2;
  const bool ok = vantor::bench::Run(items, runs, dir);
  if (argc <= 3) std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
