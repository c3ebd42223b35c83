// The driver of the kill trials of saving a sale: the program's point of
// sale run headless over a shop of 20 items, selling until it is killed,
// and the check after the next start.
//
//   pos_save_kill_driver DIR setup      the shop: SL1 with 20 items of
//                                       90000 units at 1.00, number 1
//   pos_save_kill_driver DIR sell N     N sales of the 20 items, one each,
//                                       cash, each saved with F9
//   pos_save_kill_driver DIR check      the start-up recovery, then: every
//                                       sale numbered below the location's
//                                       next number is posted exactly once
//                                       everywhere, and none above it
//
// check prints "sales=S" and what the recovery said, exit status 1 (with
// the reason) when the files disagree.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "core/app.h"
#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "kill_trial_driver.h"
#include "locations/locations.h"
#include "platform/device/var_file.h"
#include "platform/table/table.h"
#include "pos/pos.h"
#include "pos/sale.h"
#include "ui/tables.h"

namespace vantor {
namespace {

constexpr int kItems = 20;
constexpr int kStock = 90000;

std::unique_ptr<core::App> MakeApp(const std::string& dir, const std::string& keys) {
  auto app = kill_trials::HeadlessApp(dir, keys);
  locations::SetLocationFiles(*app, "SL1");
  app->INDXFL = app->CODEINDX;
  app->XPRV = 3;
  return app;
}

Status Setup(const std::string& dir) {
  data::DataDir where{dir};
  VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kRetLoc, "RETLOC.DBF"));
  auto loc = table::Table::Open(dir + "/RETLOC.DBF");
  if (!loc.ok()) return loc.status();
  VANTOR_RETURN_IF_ERROR((*loc)->AppendBlank());
  VANTOR_RETURN_IF_ERROR((*loc)->Put("LOC", value::Value::Char("SL1")));
  VANTOR_RETURN_IF_ERROR((*loc)->Put("INVOICE", value::Value::Number(1)));
  VANTOR_RETURN_IF_ERROR((*loc)->Put("PRTYPE", value::Value::Number(4)));
  VANTOR_RETURN_IF_ERROR((*loc)->Close());
  VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kInv, "SL1INV.DBF"));
  auto inv = table::Table::Open(dir + "/SL1INV.DBF");
  if (!inv.ok()) return inv.status();
  for (int i = 1; i <= kItems; ++i) {
    VANTOR_RETURN_IF_ERROR((*inv)->AppendBlank());
    VANTOR_RETURN_IF_ERROR((*inv)->Put("PLU", value::Value::Char(std::to_string(i))));
    VANTOR_RETURN_IF_ERROR((*inv)->Put("PROD", value::Value::Char("ITEM")));
    VANTOR_RETURN_IF_ERROR((*inv)->Put("UNITPRICE", value::Value::Number(1)));
    VANTOR_RETURN_IF_ERROR((*inv)->Put("ONHAND", value::Value::Number(kStock)));
  }
  return (*inv)->Close();
}

void Sell(const std::string& dir, int sales) {
  std::string keys = "Enter Enter TIMEOUT";
  for (int s = 0; s < sales; ++s) {
    keys += " F4";
    for (int i = 1; i <= kItems; ++i) keys += " '" + std::to_string(i) + "' Enter Enter";
    keys += " Esc F9 TIMEOUT";
  }
  keys += " F10 Right Enter Esc";
  auto app = MakeApp(dir, keys);
  pos::POS(*app);
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

int Fail(const std::string& why) {
  std::printf("FAIL %s\n", why.c_str());
  return 1;
}

int Check(const std::string& dir) {
  auto app = MakeApp(dir, "");
  std::string said;
  if (!kill_trials::RecoverAsAtStart(*app, &said)) return Fail("recovery: " + said);
  auto loc = table::Table::Open(dir + "/RETLOC.DBF");
  if (!loc.ok()) return Fail(loc.status().ToString());
  const int64_t next = (*loc)->Get("INVOICE").value().number().ToInt64();
  (void)(*loc)->Close();
  const int64_t sales = next - 1;
  std::printf("sales=%lld %s\n", static_cast<long long>(sales),
              said.empty() ? "(nothing to recover)" : said.c_str());
  auto inv = table::Table::Open(dir + "/SL1INV.DBF");
  if (!inv.ok()) return Fail(inv.status().ToString());
  for (int64_t r = 1; r <= kItems; ++r) {
    (void)(*inv)->GoTo(r);
    const int64_t onhand = (*inv)->Get("ONHAND").value().number().ToInt64();
    const int64_t ytd = (*inv)->Get("YTD1").value().number().ToInt64();
    if (onhand != kStock - sales || ytd != sales) {
      return Fail("item " + std::to_string(r) + ": onhand " + std::to_string(onhand) +
                  ", sold " + std::to_string(ytd));
    }
  }
  (void)(*inv)->Close();
  // Log lines per sale number, read in one pass: every line ends in the
  // location and the sale's number.
  const std::string log = FileText(dir + "/SALESLOG.TXT");
  std::map<int64_t, int64_t> lines_of;
  for (size_t end = log.find("\r\n"); end != std::string::npos;
       end = log.find("\r\n", end + 2)) {
    const size_t start = log.rfind("\r\n", end == 0 ? 0 : end - 1);
    const std::string line =
        log.substr(start == std::string::npos ? 0 : start + 2,
                   end - (start == std::string::npos ? 0 : start + 2));
    const size_t at = line.rfind("SL1");
    if (at == std::string::npos || at + 3 >= line.size()) continue;
    const std::string number = line.substr(at + 3);
    if (number.find_first_not_of("0123456789") != std::string::npos) continue;
    ++lines_of[std::stoll(number)];
  }
  for (int64_t k = 1; k <= sales + 1; ++k) {
    const int64_t lines = lines_of.contains(k) ? lines_of[k] : 0;
    if (lines != (k <= sales ? kItems : 0)) {
      return Fail("sale " + std::to_string(k) + " has " + std::to_string(lines) +
                  " log lines");
    }
  }
  if (static_cast<int64_t>(lines_of.size()) > sales) {
    return Fail("log lines of a sale above the last one saved");
  }
  if (sales > 0 && Count(log, std::string(124, '-')) != 2) return Fail("log heading");
  const pos::DayTotals day = pos::RestoreDayTotals(*app);
  if (day.XCASH != value::Decimal(kItems * sales)) {
    return Fail("day's cash " + day.XCASH.ToString());
  }
  auto staff = table::Table::Open(dir + "/SALESMAN.DBF");
  if (staff.ok() && sales > 0 &&
      (*staff)->Get("AMOUNT").value().number() != value::Decimal(kItems * sales)) {
    return Fail("staff amount");
  }
  return 0;
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: pos_save_kill_driver DIR setup|sell N|check\n");
    return 2;
  }
  const std::string dir = argv[1], what = argv[2];
  if (what == "setup") {
    const vantor::Status s = vantor::Setup(dir);
    if (!s.ok()) std::fprintf(stderr, "%s\n", s.ToString().c_str());
    return s.ok() ? 0 : 1;
  }
  if (what == "sell") {
    vantor::Sell(dir, argc > 3 ? std::atoi(argv[3]) : 1);
    return 0;
  }
  if (what == "check") return vantor::Check(dir);
  return 2;
}
