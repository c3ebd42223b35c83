// Report speed over generated inventories (100,000 items each, every item
// marked): each report printed to a text file, driven headless through its
// questions, beside one full scan of the inventory reading the fields the
// report prints (the table opened read-only, every record's fields
// decoded). The all-locations combined inventory report runs over three
// such inventories and is set beside a scan of the three. The ratio column
// is the report's median over the scan's median.
//
// Usage: reports_bench [items] [runs] [directory]
//   items      per inventory, default 100000
//   runs       timed runs of each, default 3
//   directory  where the inventories are made (default: a fresh directory
//              under $TMPDIR or /tmp, removed at the end)
// REPORTS_BENCH_ONLY=<text> in the environment runs only the reports whose
// name holds the text.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_app.h"
#include "bench_util.h"
#include "core/app.h"
#include "data/layouts.h"
#include "data/location_table.h"
#include "inventory_gen.h"
#include "locations/locations.h"
#include "platform/device/print_channel.h"
#include "platform/table/table.h"
#include "platform/term/clock.h"
#include "platform/term/headless.h"
#include "reports/reports.h"

namespace vantor::bench {
namespace {

using core::App;

// Compares each report's time with the bare cost of reading its fields. MakeShop writes the
// location table and three inventories, then Measure builds one Shop and walks the table of Run
// entries. For each entry Median times Shop::Print, which queues the keys and calls the report,
// and then Scan, which opens the inventory afresh on each pass. One App serves all the prints, so
// whatever state a report leaves in it is there for the next. A failed run does not stop the
// table; it only clears a flag that turns the exit code to 1.
struct Run {
  const char* name;
  void (*report)(App&);
  const char* keys;
  std::vector<const char*> fields;  // what the report prints
  // Scan reads SL1INV.DBF up to this number, so it must not exceed the three inventories MakeShop
  // writes.
  int locations = 1;                // inventories scanned for the baseline
};

// Shared base: a field added here also enlarges the baseline of the three inventory reports, the
// values report and the overstock report.
const std::vector<const char*> kStockLine = {"PLU",     "PROD",    "SIZE",   "CLASS",
                                             "BASTOCK", "ONORDER", "ONHAND", "PRTFLAG"};

std::vector<Run> Runs() {
  std::vector<const char*> weeks = {"PLU", "PROD", "SIZE", "CLASS", "ONHAND", "PRTFLAG"};
  for (const char* w : {"WK7", "WK8", "WK9"}) weeks.push_back(w);
  std::vector<const char*> months = {"PLU",    "PROD",     "SIZE",     "CLASS",
                                     "ONHAND", "YTDTOTAL", "YTDGROSS", "PRTFLAG"};
  // The Run entries keep bare pointers into these strings after the function returns, so the
  // strings must be static. A further call would append the 24 names again and could move the
  // strings that earlier entries point to; Measure calls this once.
  static std::vector<std::string> month_names;
  for (const char* m : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP",
                        "OCT", "NOV", "DEC"}) {
    month_names.push_back(std::string(m) + "ACT");
    month_names.push_back(std::string(m) + "LST");
  }
  // The pointers are taken only once month_names is full, because a push_back that reallocates
  // would move the strings and leave earlier pointers dangling. The list ends with 8 + 24 = 32
  // fields.
  for (const std::string& n : month_names) months.push_back(n.c_str());
  std::vector<const char*> values = kStockLine;
  values.insert(values.end(), {"ADJCOST", "UNITPRICE"});
  std::vector<const char*> received = {"PLU",      "PROD",     "SIZE",
                                       "SUPPLIER", "UNITCOST", "UNITPRICE",
                                       "LASTSHIP", "RECVD",    "PRTFLAG"};
  std::vector<const char*> analysis = {"PLU",       "PROD",     "SIZE",     "CLASS",
                                       "UNITPRICE", "YTDGROSS", "YTDTOTAL", "ONHAND",
                                       "ADJCOST",   "PRTFLAG"};
  std::vector<const char*> overstock = values;
  overstock.insert(overstock.end(), {"WK6", "WK7", "WK8", "BKORDER"});
  std::vector<const char*> summary = weeks;
  summary.insert(summary.end(), {"ADJCOST", "UNITPRICE"});
  return {
      {"Inventory, by name", reports::ONHAND, "Enter Enter Enter", values},
      {"Inventory, by dept", reports::ONHAND, "Enter Enter 'D'", values},
      {"All locations, combined", reports::ONHAND, "Enter Right Enter Enter Enter",
       values, 3},
      {"Values, by dept", reports::AUDIT, "Enter Enter", values},
      {"Low stock, both",
       reports::LOWSTOCK,
       "Down Down Enter",
       {"PLU", "PROD", "SIZE", "CLASS", "BASTOCK", "ONHAND", "ROP", "ONORDER"}},
      {"Overstock", reports::OVERSTOCK, "", overstock},
      {"On order", reports::ORDSOPEN, "Enter", received},
      {"Received, by supplier", reports::ORDSRECVD, "Enter Right Enter", received},
      {"Suppliers, all", reports::SUPPLIERS, "Right Enter Enter", received},
      {"Price list, by dept",
       reports::PLIST,
       "Enter Enter",
       {"PLU", "PROD", "SIZE", "CLASS", "ONHAND", "UNITPRICE", "TX1", "TX2", "PRTFLAG"}},
      {"Catalogue, by dept",
       reports::CATALOG,
       "Enter Enter",
       {"PLU", "PROD", "SIZE", "CLASS", "UNITPRICE", "NOTES", "PRTFLAG"}},
      {"Sales, year to date", reports::SALES, "Enter Down Enter", months},
      {"Sales, week by week", reports::SALES,
       "Enter Enter Enter Down Down Down Down Down Down Enter "
       "Down Down Down Down Down Down Down Down Enter",
       weeks},
      {"Sales, weekly summary", reports::SALES,
       "Enter Enter Right Enter 'D' Down Down Down Down Down Down Enter "
       "Down Down Down Down Down Down Down Down Enter",
       summary},
      {"Top 10%, gross",
       reports::TOP10,
       "Enter Right Enter",
       {"PLU", "PROD", "SIZE", "YTDTOTAL", "YTDGROSS"}},
      {"Item analysis, by dept", reports::ANALYSIS, "Enter Right Enter", analysis},
  };
}

// One pass over the table reading `fields` of every record.
Status Scan(const std::string& path, const std::vector<const char*>& fields) {
  table::OpenOptions options;
  options.read_only = true;
  auto t = table::Table::Open(path, options);
  if (!t.ok()) return t.status();
  std::vector<int> numbers;
  // Names are resolved to field numbers once, ahead of the pass, so the lookup is not paid for on
  // every record.
  for (const char* f : fields) numbers.push_back((*t)->FieldIndex(f));
  size_t seen = 0;
  Status s =
      (*t)->ScanRecords(1, (*t)->RecCount(), [&](int64_t recno, std::string_view bytes) {
        for (int f : numbers) {
          Result<value::Value> v = (*t)->GetFrom(bytes, recno, f);
          if (!v.ok()) return v.status();
          // The sum makes use of every decoded value, so the decoding cannot be optimized away as
          // unused: a text of 12 characters adds 12, any other type adds 1.
          seen += v->IsText() ? v->text().size() : 1;
        }
        return Status::Ok();
      });
  // Gives the sum a visible effect. It stays zero when there are no records or when every field
  // read is an empty text.
  if (seen == 0) std::printf(" ");
  const Status closed = (*t)->Close();
  // The table is closed whether or not the scan succeeded, and a scan error takes precedence over
  // a close error.
  return s.ok() ? closed : s;
}

// Marks every item (the generator marks about half).
Status MarkAll(const std::string& path) {
  auto t = table::Table::Open(path);
  if (!t.ok()) return t.status();
  const int flag = (*t)->FieldIndex("PRTFLAG");
  // Record numbers start at 1 and the last one equals RecCount(). Put changes the current record,
  // so GoTo has to come first.
  for (int64_t r = 1; r <= (*t)->RecCount(); ++r) {
    VANTOR_RETURN_IF_ERROR((*t)->GoTo(r));
    VANTOR_RETURN_IF_ERROR((*t)->Put(flag, value::Value::Logical(true)));
  }
  return (*t)->Close();
}

class Shop {
 public:
  explicit Shop(const std::string& dir) : dir_(dir) {
    app_ = NewBenchApp(dir, &backend_);
    app_->INDXFL = "NAME";
    locations::MakeCurrent(*app_, "SL1");
    (void)app_->areas().CloseAll();
    // A constructor cannot return a failure, so the result is kept for ok(), which Measure checks
    // before the first print.
    ok_ = app_->StartDevices();
  }
  bool ok() const { return ok_; }

  // Runs the report over `keys` into REPORT.TXT; false when it could not.
  bool Print(const Run& run) {
    const std::string out = dir_ + "/REPORT.TXT";
    if (!app_->printer()->SelectFile(out, device::PrintChannel::FileMode::kNew).ok()) {
      return false;
    }
    app_->PRFILE = true;
    // The report call returns only when the report is finished, so its whole key script has to be
    // queued beforehand.
    if (!backend_->AddKeys(run.keys).ok()) return false;
    run.report(*app_);
    app_->PRFILE = false;
    // Output is switched back to the printer before the size is read. A report that ran but left
    // an empty file counts as failed.
    return app_->printer()->SelectPrinter().ok() && std::filesystem::file_size(out) > 0;
  }

 private:
  std::string dir_;
  // Set by NewBenchApp and never deleted by this class; Print feeds its keys through it.
  term::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<App> app_;
  bool ok_ = false;
};

// A failing run still adds its time, and `ok` is only ever cleared, never set, so one flag can
// collect failures over many calls. The caller must start it as true, and `runs` must be at least
// 1.
double Median(const std::function<bool()>& op, int runs, bool* ok) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    const Clock::time_point start = Clock::now();
    if (!op()) *ok = false;
    times.push_back(MsSince(start));
  }
  return Percentile(times, 0.5);
}

int Measure(const std::string& dir, int runs) {
  Shop shop(dir);
  if (!shop.ok()) return 1;
  std::printf("%-26s %12s %12s %7s\n", "report", "report ms", "scan ms", "ratio");
  bool ok = true;
  const char* only = getenv("REPORTS_BENCH_ONLY");  // a part of one report's name
  for (const Run& run : Runs()) {
    // The match is case-sensitive and may fall anywhere in the name: "Sales" keeps the three sales
    // reports, while "sales" keeps none.
    if (only != nullptr && std::string(run.name).find(only) == std::string::npos)
      continue;
    const double report = Median([&] { return shop.Print(run); }, runs, &ok);
    const double scan = Median(
        [&] {
          for (int l = 1; l <= run.locations; ++l) {
            if (!Scan(dir + "/SL" + std::to_string(l) + "INV.DBF", run.fields).ok())
              return false;
          }
          return true;
        },
        runs, &ok);
    // A report median of 300 ms over a scan median of 100 ms prints as 3.00.
    std::printf("%-26s %12.1f %12.1f %7.2f\n", run.name, report, scan, report / scan);
  }
  return ok ? 0 : 1;
}

Status MakeShop(const std::string& dir, int items) {
  data::DataDir where;
  where.dir = dir;
  // The location table must exist before AppendLocation can add the three codes to it.
  VANTOR_RETURN_IF_ERROR(table::Table::Create(dir + "/RETLOC.DBF",
                                              data::LayoutFields(data::Layout::kRetLoc)));
  for (const char* code : {"SL1", "SL2", "SL3"}) {
    Result<int64_t> n = data::AppendLocation(where, code);
    if (!n.ok()) return n.status();
    const std::string path = dir + "/" + code + "INV.DBF";
    VANTOR_RETURN_IF_ERROR(GenerateInventory(path, items));
    // Marking works on existing records, so it has to follow the generation.
    VANTOR_RETURN_IF_ERROR(MarkAll(path));
  }
  return Status::Ok();
}

int Main(int items, int runs, std::string given) {
  // Declared first so that it outlives the Shop inside Measure: the App is gone before the
  // directory object is destroyed.
  const ScratchDir scratch(std::move(given), "vantor-reports-bench");
  const std::string& dir = scratch.path();
  if (dir.empty()) return 1;
  const Clock::time_point start = Clock::now();
  const Status s = MakeShop(dir, items);
  // Stays 1 when MakeShop fails, so the process then exits with an error.
  int rc = 1;
  if (s.ok()) {
    std::printf(
        "reports_bench: 3 inventories of %d marked items written in %.1f s; %d runs\n",
        items, MsSince(start) / 1000, runs);
    rc = Measure(dir, runs);
  } else {
    std::fprintf(stderr, "reports_bench: %s\n", s.ToString().c_str());
  }
  return rc;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  // atoi gives 0 for text that is not a number, so "abc", "0" and "-5" all fall back to the
  // defaults, and Median gets at least one run.
  return vantor::bench::Main(items > 0 ? items : 100000, runs > 0 ? runs : 3,
                             argc > 3 ? argv[3] : "");
}
