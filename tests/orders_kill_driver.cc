// The driver of the kill trials of posting and receiving an order: the
// program run headless over a shop whose order has a line for every item,
// posting or receiving it until it is killed, and the check after the next
// start.
//
//   orders_kill_driver DIR setup N       DIR/base: SL1 with 2N items (10 on
//                                        hand, 5 on order, cost 2.00) and
//                                        the order KILL.SL1 of 3 of every
//                                        second one (N lines);
//                                        the figures before, and after an
//                                        uninterrupted posting and receipt
//                                        (printed: post_ms=P receive_ms=R)
//   orders_kill_driver DIR reset         DIR/run: a fresh copy of DIR/base
//   orders_kill_driver DIR post          posts KILL.SL1 in DIR/run
//   orders_kill_driver DIR receive       receives it, marked for labels,
//                                        100.00 of shipping spread
//   orders_kill_driver DIR check WHAT    the start-up recovery in DIR/run,
//                                        then the figures must be all as
//                                        before or all as after WHAT (as
//                                        after when the start completed a
//                                        unit, as before when it undid one)
//
// check prints "before" or "after" and what the recovery said; exit status
// 1 (with the difference) when the figures are neither.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/app.h"
#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "kill_trial_driver.h"
#include "locations/locations.h"
#include "platform/table/table.h"
#include "purchasing/order_review.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using value::Value;

constexpr char kOrder[] = "KILL.SL1";

// What a posting or receipt changes, record by record.
constexpr const char* kItemFields[] = {"PLU",      "ONHAND", "ONORDER", "ADJCOST",
                                       "LASTSHIP", "RECVD",  "PRTFLAG", "ORDATE"};
constexpr const char* kLineFields[] = {"PLU", "WASREAD", "SREAD"};

// Every second item is ordered, so that the unit writes its records one
// by one, as for a supplier's items spread through the inventory.
Status Setup(const std::string& dir, int lines) {
  data::DataDir where{dir};
  VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kInv, "SL1INV.DBF"));
  VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kOrder, kOrder));
  auto inv = table::Table::Open(dir + "/SL1INV.DBF");
  if (!inv.ok()) return inv.status();
  auto order = table::Table::Open(dir + "/" + kOrder);
  if (!order.ok()) return order.status();
  for (int i = 1; i <= 2 * lines; ++i) {
    const Value code = Value::Char(std::to_string(i));
    VANTOR_RETURN_IF_ERROR((*inv)->AppendBlank());
    VANTOR_RETURN_IF_ERROR((*inv)->Put("PLU", code));
    VANTOR_RETURN_IF_ERROR((*inv)->Put("PROD", Value::Char("ITEM " + std::to_string(i))));
    VANTOR_RETURN_IF_ERROR((*inv)->Put("ONHAND", Value::Number(10)));
    VANTOR_RETURN_IF_ERROR((*inv)->Put("ONORDER", Value::Number(5)));
    VANTOR_RETURN_IF_ERROR((*inv)->Put("UNITCOST", Value::Number(2)));
    if (i % 2 == 0) continue;
    VANTOR_RETURN_IF_ERROR((*order)->AppendBlank());
    VANTOR_RETURN_IF_ERROR((*order)->Put("PLU", code));
    for (const char* f : {"ORDQTY", "OQITEMS", "RECVD"})
      VANTOR_RETURN_IF_ERROR((*order)->Put(f, Value::Number(3)));
    VANTOR_RETURN_IF_ERROR((*order)->Put("UNITCOST", Value::Number(2)));
  }
  VANTOR_RETURN_IF_ERROR((*inv)->Close());
  VANTOR_RETURN_IF_ERROR((*order)->Close());
  return data::PackAndIndexInventory(where, "SL1");
}

// The program over `dir` with SL1 current and the order open.
std::unique_ptr<core::App> OrderOpen(const std::string& dir, const std::string& keys) {
  auto app = kill_trials::HeadlessApp(dir, keys);
  locations::SetLocationFiles(*app, "SL1");
  app->ORDERFL = kOrder;
  if (Status s = app->areas().Current().Use(dir + "/" + kOrder); !s.ok()) {
    std::fprintf(stderr, "%s\n", s.ToString().c_str());
    std::exit(2);
  }
  return app;
}

// Posts (Yes to go on) or receives (Yes; no record, marks, 100.00 spread).
void Run(const std::string& dir, const std::string& what) {
  auto app = OrderOpen(
      dir, what == "post" ? "Enter" : "Enter Enter 'Y' Enter 'Y' Enter '100' Enter");
  kill_trials::SignalReady();
  if (what == "post") {
    purchasing::XUPD(*app);
  } else {
    (void)purchasing::ReceiveShipment(*app);
  }
  (void)app->areas().Current().Close();
}

// The fields a unit changes, a line per record of the inventory, then of
// the order.
std::string Shown(const Value& v) {
  switch (v.type()) {
    case value::Type::kNumeric:
      return v.number().ToString();
    case value::Type::kDate:
      return v.date().DTOS();
    case value::Type::kLogical:
      return v.logical() ? "T" : "F";
    default:
      return v.text();
  }
}

std::string Figures(const std::string& dir) {
  std::string out;
  auto dump = [&](const std::string& name, auto& fields) {
    table::OpenOptions options;
    options.read_only = true;
    auto t = table::Table::Open(dir + "/" + name, options);
    if (!t.ok()) {
      out += name + ": " + t.status().ToString() + "\n";
      return;
    }
    for (int64_t r = 1; r <= (*t)->RecCount(); ++r) {
      (void)(*t)->GoTo(r);
      out += name + " " + std::to_string(r);
      for (const char* f : fields) {
        Result<Value> v = (*t)->Get(f);
        out += std::string(" ") + f + "=" + (v.ok() ? Shown(*v) : "?");
      }
      out += "\n";
    }
  };
  dump("SL1INV.DBF", kItemFields);
  dump(kOrder, kLineFields);
  return out;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Save(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool Reset(const std::string& dir) {
  std::error_code ec;
  fs::remove_all(dir + "/run", ec);
  fs::copy(dir + "/base", dir + "/run", fs::copy_options::recursive, ec);
  return !ec;
}

// The first line where `a` and `b` differ.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const size_t start = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
  return a.substr(start, a.find('\n', start) - start);
}

int SetupAll(const std::string& dir, int lines) {
  fs::create_directories(dir + "/base");
  if (Status s = Setup(dir + "/base", lines); !s.ok()) {
    std::fprintf(stderr, "%s\n", s.ToString().c_str());
    return 1;
  }
  if (!Save(dir + "/before.txt", Figures(dir + "/base"))) return 1;
  std::string times;
  for (const std::string what : {"post", "receive"}) {
    if (!Reset(dir)) return 1;
    const auto start = std::chrono::steady_clock::now();
    Run(dir + "/run", what);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    const std::string after = Figures(dir + "/run");
    if (after == FileText(dir + "/before.txt")) {
      std::fprintf(stderr, "the %s changed nothing\n", what.c_str());
      return 1;
    }
    if (!Save(dir + "/" + what + ".txt", after)) return 1;
    times += (times.empty() ? "" : " ") + what + "_ms=" + std::to_string(ms.count());
  }
  std::printf("%s\n", times.c_str());
  return 0;
}

int Check(const std::string& dir, const std::string& what) {
  const std::string run = dir + "/run";
  std::string said;
  {
    auto app = kill_trials::HeadlessApp(run, "");
    if (!kill_trials::RecoverAsAtStart(*app, &said)) {
      std::printf("FAIL recovery: %s\n", said.c_str());
      return 1;
    }
  }
  const std::string now = Figures(run);
  const std::string before = FileText(dir + "/before.txt");
  const std::string after = FileText(dir + "/" + what + ".txt");
  if (said.empty()) said = "(nothing to recover)";
  // A unit the start completed is wholly there, one it undid wholly gone.
  const bool completed = said.find("was completed") != std::string::npos;
  const bool undone = said.find("was undone") != std::string::npos;
  if (now == before && !completed) {
    std::printf("before %s\n", said.c_str());
  } else if (now == after && !undone) {
    std::printf("after %s\n", said.c_str());
  } else {
    std::printf(
        "FAIL neither before nor after the %s (%s): %s | before: %s | after: %s\n",
        what.c_str(), said.c_str(), FirstDifference(now, before).c_str(),
        FirstDifference(before, now).c_str(), FirstDifference(after, now).c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: orders_kill_driver DIR setup N|reset|post|receive|check WHAT\n");
    return 2;
  }
  const std::string dir = argv[1], what = argv[2];
  if (what == "setup")
    return vantor::SetupAll(dir, argc > 3 ? std::atoi(argv[3]) : 10000);
  if (what == "reset") return vantor::Reset(dir) ? 0 : 1;
  if (what == "post" || what == "receive") {
    vantor::Run(dir + "/run", what);
    return 0;
  }
  if (what == "check" && argc > 3) return vantor::Check(dir, argv[3]);
  return 2;
}
