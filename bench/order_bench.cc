// Building purchase orders over the generated inventory, each beside one
// full scan of the same inventory measured in the same run:
//   - the scan: the table opened and every record's bytes visited, its
//     supplier read (what any pass choosing items does at the least);
//   - a supplier order (about one item in twelve) and a marked-items order
//     (about one in two), each on one week of stock (basis 1) and on last
//     year's May (basis 3), the order file written and put in place;
//   - the supplier order posted to the inventory's on-order figures (XUPD,
//     one journal unit) and entered as a shipment received (the options
//     left as they are: no record, no marks, no costs), each after the
//     order was built afresh and every line given one item ordered and
//     received (untimed), so that every line changes its item;
//   - beside them, what any durable change of those items costs at the
//     least: each of the supplier's item records written over in place
//     with its own bytes, then the inventory synced (no journal, no order);
//   - the departments' increases brought in step (P_INC) with 500
//     departments, the first run making all 500 records and a later run
//     finding them in step; the editor is left at once;
//   - a 10,000-line order (20 suppliers, 50 departments, every line
//     ordered) printed as a final order to a report file, by department.
// Each figure is the median of the runs, the call from its start to its
// end, driven headless.
//
// Usage: order_bench [items] [runs] [directory]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_app.h"
#include "bench_util.h"
#include "core/app.h"
#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "inventory_gen.h"
#include "platform/device/print_channel.h"
#include "platform/term/clock.h"
#include "platform/term/headless.h"
#include "platform/value/text.h"
#include "purchasing/order_review.h"
#include "purchasing/orders.h"

namespace vantor::bench {
namespace {

using core::App;

constexpr int kDepartments = 500;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool Fail(const std::string& what, const Status& s) {
  std::fprintf(stderr, "order_bench: %s: %s\n", what.c_str(), s.ToString().c_str());
  return false;
}

// 500 departments, item i in department i % 500.
Status SpreadDepartments(const std::string& path) {
  auto t = table::Table::Open(path);
  if (!t.ok()) return t.status();
  for (int64_t r = 1; r <= (*t)->RecCount(); ++r) {
    if (Status s = (*t)->GoTo(r); !s.ok()) return s;
    const std::string dept = "DEPT " + std::to_string((r - 1) % kDepartments);
    if (Status s = (*t)->Put("CLASS", Value::Char(dept)); !s.ok()) return s;
  }
  return (*t)->Close();
}

// The full scan the orders are measured against.
double ScanMs(const std::string& path, int64_t* seen) {
  const Clock::time_point start = Clock::now();
  table::OpenOptions options;
  options.read_only = true;
  auto t = table::Table::Open(path, options);
  if (!t.ok()) return Fail("scan", t.status()) ? 0 : -1;
  const int supplier = (*t)->FieldIndex("SUPPLIER");
  int64_t n = 0;
  Status s =
      (*t)->ScanRecords(1, (*t)->RecCount(), [&](int64_t recno, std::string_view b) {
        Result<Value> v = (*t)->GetFrom(b, recno, supplier);
        if (!v.ok()) return v.status();
        n += v->text()[0] == 'W' ? 1 : 0;
        return Status::Ok();
      });
  (void)(*t)->Close();
  *seen = n;
  if (!s.ok()) Fail("scan", s);
  return MsSince(start);
}

// The supplier's items written over in place with their own bytes, then
// the inventory synced: the writes a posting cannot do without.
double RewriteMs(const std::string& path, const std::string& supplier) {
  std::vector<std::pair<uint64_t, std::string>> records;
  {
    table::OpenOptions options;
    options.read_only = true;
    auto t = table::Table::Open(path, options);
    if (!t.ok()) return Fail("rewrite", t.status()) ? 0 : -1;
    const int field = (*t)->FieldIndex("SUPPLIER");
    const uint64_t start = static_cast<uint64_t>((*t)->header_length());
    const uint64_t length = static_cast<uint64_t>((*t)->record_length());
    Status s =
        (*t)->ScanRecords(1, (*t)->RecCount(), [&](int64_t recno, std::string_view b) {
          Result<Value> v = (*t)->GetFrom(b, recno, field);
          if (!v.ok()) return v.status();
          if (value::TrimRight(v->text()) == supplier)
            records.emplace_back(start + static_cast<uint64_t>(recno - 1) * length, b);
          return Status::Ok();
        });
    if (!s.ok()) return Fail("rewrite", s) ? 0 : -1;
  }
  const Clock::time_point start = Clock::now();
  auto f = table::Env::Default()->Open(path, table::OpenMode::kReadWrite);
  if (!f.ok()) return Fail("rewrite", f.status()) ? 0 : -1;
  for (const auto& [offset, bytes] : records) {
    if (Status s = (*f)->WriteAt(offset, bytes); !s.ok())
      return Fail("rewrite", s) ? 0 : -1;
  }
  if (Status s = (*f)->Sync(); !s.ok()) return Fail("rewrite", s) ? 0 : -1;
  return MsSince(start);
}

class Shop {
 public:
  explicit Shop(const std::string& dir) {
    app_ = NewBenchApp(dir, &backend_);
    app_->XLOC = "SL1";
    app_->LISTFL = "SL1INV";
    app_->NAMEINDX = "SL1NAME";
    app_->CODEINDX = "SL1CODE";
    app_->ALPHAINDX = "SL1ALPHA";
  }
  double Order(int basis, const std::string& supplier, int month) {
    app_->ORDERFL = "BENCH.SL1";
    app_->OM = month;
    (void)backend_->AddKeys("Enter");
    const Clock::time_point start = Clock::now();
    unfit_ = purchasing::ORDERS(*app_, basis, 0, 0, supplier).size();
    return MsSince(start);
  }
  // Opens BENCH.SL1 with one item ordered and received on every line.
  bool OpenFilled() {
    workarea::Area& order = app_->areas().Current();
    Status s = order.Use(app_->data_dir().string() + "/BENCH.SL1");
    for (int64_t r = 1; s.ok() && r <= order.RecCount(); ++r) {
      s = order.GoTo(r);
      for (const char* f : {"ORDQTY", "OQITEMS", "RECVD"})
        if (s.ok()) s = order.Put(f, Value::Number(1));
    }
    if (s.ok()) s = order.Commit();
    return s.ok() || Fail("fill the order", s);
  }
  // Posts BENCH.SL1 (Yes to go on).
  double Post() {
    workarea::Area& order = app_->areas().Current();
    if (!OpenFilled()) return -1;
    (void)backend_->AddKeys("Enter");
    const Clock::time_point start = Clock::now();
    purchasing::XUPD(*app_);
    const double ms = MsSince(start);
    (void)order.Close();
    return ms;
  }
  // Enters BENCH.SL1 as a shipment (Yes, the options as offered).
  double Receive() {
    workarea::Area& order = app_->areas().Current();
    if (!OpenFilled()) return -1;
    (void)backend_->AddKeys("Enter Enter Enter Enter Enter");
    const Clock::time_point start = Clock::now();
    (void)purchasing::ReceiveShipment(*app_);
    const double ms = MsSince(start);
    (void)order.Close();
    return ms;
  }
  double Increases() {
    (void)backend_->AddKeys("Esc");
    const Clock::time_point start = Clock::now();
    purchasing::P_INC(*app_);
    return MsSince(start);
  }

  // Lines of the last order whose figures did not fit (written as 0).
  size_t unfit() const { return unfit_; }

  // Prints order file `name` as a final order by department to a report
  // file of `dir`.
  double PrintFinal(const std::string& name, const std::string& dir) {
    if (app_->printer() == nullptr && !app_->StartDevices()) return -1;
    Status s = app_->printer()->SelectFile(dir + "/ORDER.TXT",
                                           device::PrintChannel::FileMode::kNew);
    if (!s.ok()) return Fail("report file", s) ? 0 : -1;
    app_->PRFILE = true;
    app_->ORDERFL = name;
    workarea::Area& order = app_->areas().Current();
    s = order.Use(app_->data_dir().string() + "/" + name);
    if (!s.ok()) return Fail("open " + name, s) ? 0 : -1;
    const Clock::time_point start = Clock::now();
    const bool printed =
        purchasing::PrintOrder(*app_, order, {.by_department = true}, "");
    const double ms = MsSince(start);
    (void)order.Close();
    (void)app_->printer()->SelectPrinter();
    return printed ? ms : -1;
  }

 private:
  term::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<App> app_;
  size_t unfit_ = 0;
};

int64_t Lines(const std::string& path) {
  auto t = table::Table::Open(path);
  if (!t.ok()) return -1;
  const int64_t n = (*t)->RecCount();
  (void)(*t)->Close();
  return n;
}

// An order of `lines` lines, all ordered, over 20 suppliers and 50
// departments, written as order file `path`.
Status WriteOrder(const std::string& path, int lines) {
  VANTOR_RETURN_IF_ERROR(
      table::Table::Create(path, data::LayoutFields(data::Layout::kOrder), {}));
  auto t = table::Table::Open(path);
  if (!t.ok()) return t.status();
  for (int i = 0; i < lines; ++i) {
    VANTOR_RETURN_IF_ERROR((*t)->AppendBlank());
    const std::string n = std::to_string(100000 + i);
    for (const auto& [field, v] : {
             std::pair{"PLU", Value::Char(n)},
             std::pair{"PROD", Value::Char("ITEM " + n)},
             std::pair{"SIZE", Value::Char(i % 3 == 0 ? "2#" : "EACH")},
             std::pair{"SUPPLIER", Value::Char("SUPPLIER " + std::to_string(i % 20))},
             std::pair{"CLASS", Value::Char("DEPT " + std::to_string(i % 50))},
             std::pair{"ORDQTY", Value::Number(1 + i % 7)},
             std::pair{"PKG", Value::Number(i % 4 * 6)},
             std::pair{"UNITCOST", Value::Number(Decimal::FromScaled(150 + i % 900, 2))},
             std::pair{"ORDERCOST",
                       Value::Number(Decimal::FromScaled(1500 + i % 9000, 2))},
         }) {
      VANTOR_RETURN_IF_ERROR((*t)->Put(field, v));
    }
  }
  return (*t)->Close();
}

int Main(int items, int runs, std::string dir) {
  const bool own_dir = dir.empty();
  if (own_dir) {
    dir = MakeScratchDir("vantor-order-bench");
    if (dir.empty()) return 1;
  }
  const std::string inv = dir + "/SL1INV.DBF";
  data::DataDir where;
  where.dir = dir;
  if (Status s = GenerateInventory(inv, items); !s.ok()) return Fail("generate", s), 1;
  if (Status s = SpreadDepartments(inv); !s.ok()) return Fail("departments", s), 1;
  if (Status s = data::PackAndIndexInventory(where, "SL1"); !s.ok())
    return Fail("indexes", s), 1;

  Shop shop(dir);
  struct Figure {
    const char* name;
    std::function<double()> run;
    int64_t lines = 0;
    std::vector<double> ms;
    size_t unfit = 0;
  };
  std::vector<Figure> figures = {
      {"supplier order, 1 week of stock",
       [&] { return shop.Order(1, "WIDGET", 0); },
       0,
       {},
       0},
      {"supplier order posted to on-order",
       [&] {
         (void)shop.Order(1, "WIDGET", 0);
         return shop.Post();
       },
       0,
       {},
       0},
      {"supplier order received",
       [&] {
         (void)shop.Order(1, "WIDGET", 0);
         return shop.Receive();
       },
       0,
       {},
       0},
      {"  its items rewritten and synced alone",
       [&] { return RewriteMs(inv, "WIDGET"); },
       0,
       {},
       0},
      {"order for a supplier with no items",
       [&] { return shop.Order(1, "NOBODY", 0); },
       0,
       {},
       0},
      {"supplier order, monthly sales (May)",
       [&] { return shop.Order(3, "WIDGET", 5); },
       0,
       {},
       0},
      {"marked items, 1 week of stock", [&] { return shop.Order(1, "", 0); }, 0, {}, 0},
      {"marked items, monthly sales (May)",
       [&] { return shop.Order(3, "", 5); },
       0,
       {},
       0},
      {"marked items, monthly sales (Jan)",
       [&] { return shop.Order(3, "", 1); },
       0,
       {},
       0},
  };
  std::vector<double> scans;
  int64_t seen = 0;
  std::error_code ec;
  std::filesystem::remove(dir + "/CLASS.DBF", ec);
  const double first_increase = shop.Increases();
  std::vector<double> increases;
  for (int run = 0; run < runs; ++run) {
    scans.push_back(ScanMs(inv, &seen));
    for (Figure& f : figures) {
      f.ms.push_back(f.run());
      f.lines = Lines(dir + "/BENCH.SL1");
      f.unfit = shop.unfit();
    }
    increases.push_back(shop.Increases());
  }
  const double scan = Median(scans);
  std::printf("order_bench: %d items, %d departments, %d runs (medians)\n", items,
              kDepartments, runs);
  std::printf("%-40s %8s %10s %8s %7s\n", "operation", "lines", "ms", "x scan", "unfit");
  std::printf("%-40s %8lld %10.1f %8.2f\n", "full scan of the inventory",
              static_cast<long long>(items), scan, 1.0);
  for (const Figure& f : figures) {
    const double m = Median(f.ms);
    std::printf("%-40s %8lld %10.1f %8.2f %7zu\n", f.name,
                static_cast<long long>(f.lines), m, m / scan, f.unfit);
  }
  std::printf("%-40s %8d %10.1f %8.2f\n", "P_INC, 500 departments made", kDepartments,
              first_increase, first_increase / scan);
  const double inc = Median(increases);
  std::printf("%-40s %8d %10.1f %8.2f\n", "P_INC, 500 departments in step", kDepartments,
              inc, inc / scan);
  constexpr int kPrintedLines = 10000;
  if (Status s = WriteOrder(dir + "/PRINT.SL1", kPrintedLines); !s.ok())
    return Fail("print order", s), 1;
  std::vector<double> prints, print_scans;
  for (int run = 0; run < runs; ++run) {
    print_scans.push_back(ScanMs(inv, &seen));
    prints.push_back(shop.PrintFinal("PRINT.SL1", dir));
  }
  const double print_scan = Median(print_scans), print = Median(prints);
  std::printf("%-40s %8lld %10.1f %8.2f\n", "full scan (beside the printout)",
              static_cast<long long>(items), print_scan, 1.0);
  std::printf("%-40s %8d %10.1f %8.2f\n", "final order printed to a file", kPrintedLines,
              print, print / print_scan);
  if (own_dir) std::filesystem::remove_all(dir, ec);
  return 0;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  return vantor::bench::Main(items > 0 ? items : 100000, runs > 0 ? runs : 5,
                             argc > 3 ? argv[3] : "");
}
