// Client look-up speed on the sale-entry screen with 10,000 generated
// clients in CLIENT.DBF (and a small inventory as location SL1): the point
// of sale driven by a script of keys through the program's App, headless,
// with the real screens. Each figure is the time from a key being handed
// to the program to its next wait for a key.
//
//   F2 (menu)               the client functions' menu shown
//   name finder opened      the table reopened in name order, the list
//   name: a letter          a letter of the last name sought in the list
//   name: Enter (loaded)    the client chosen, loaded and drawn
//   number: digit           a digit typed at the number prompt
//   number: last (found)    the number's search and the client loaded
//   PgDn / PgUp             the next / previous client loaded
//   date Enter (set-up)     once: the run's start, the client table packed
//                           and both its indexes built
//
// Usage: pos_clients_bench [clients] [directory]
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_util.h"
#include "core/app.h"
#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "inventory_gen.h"
#include "key_timing.h"
#include "platform/table/table.h"
#include "platform/term/key.h"
#include "pos_harness.h"

namespace vantor::bench {
namespace {

namespace key = term::key;
using Clock = std::chrono::steady_clock;

enum Label {
  kMenu,
  kFinderOpen,
  kNameLetter,
  kNameEnter,
  kDigit,
  kLastDigit,
  kPgDn,
  kPgUp,
  kSetUp,
  kLabelCount
};
const char* const kLabels[] = {"F2 (menu)",          "name finder opened",
                               "name: a letter",     "name: Enter (loaded)",
                               "number: digit",      "number: last (found)",
                               "PgDn (next client)", "PgUp (previous)",
                               "date Enter (set-up)"};

constexpr const char* kSyllables[] = {"AB",  "BEL", "CAR",  "DON", "EV",  "FIN", "GAR",
                                      "HOL", "IN",  "JOR",  "KEL", "LAM", "MOR", "NOR",
                                      "OL",  "PAR", "QUIN", "ROS", "SAL", "TOR", "UL",
                                      "VAN", "WES", "YAR",  "ZEL"};
constexpr int kSyllableCount = 25;

// Distinct for i below 25^3.
std::string LastName(int i) {
  return std::string(kSyllables[i % kSyllableCount]) +
         kSyllables[(i / kSyllableCount) % kSyllableCount] +
         kSyllables[(i / (kSyllableCount * kSyllableCount)) % kSyllableCount];
}
int64_t NumberOf(int i) { return 10001 + i; }

Status GenerateClients(const std::string& dir, int clients) {
  const data::DataDir where{.dir = dir};
  VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kClient, data::kClientTable));
  auto t = table::Table::Open(where.Find(data::kClientTable), where.open_options());
  if (!t.ok()) return t.status();
  auto text = [](std::string s) { return value::Value::Char(std::move(s)); };
  for (int i = 0; i < clients; ++i) {
    VANTOR_RETURN_IF_ERROR((*t)->AppendBlank());
    VANTOR_RETURN_IF_ERROR((*t)->Put("PR", value::Value::Logical(true)));
    VANTOR_RETURN_IF_ERROR((*t)->Put("FNAME", text(i % 2 ? "MARY" : "JOHN")));
    VANTOR_RETURN_IF_ERROR((*t)->Put("LNAME", text(LastName(i))));
    if (i % 3 == 0)
      VANTOR_RETURN_IF_ERROR((*t)->Put("COMPANY", text(LastName(i) + " LTD")));
    VANTOR_RETURN_IF_ERROR((*t)->Put("ADDR", text(std::to_string(i) + " MAIN ST")));
    VANTOR_RETURN_IF_ERROR((*t)->Put("CITY", text("TORONTO")));
    VANTOR_RETURN_IF_ERROR((*t)->Put("UDF", text(std::to_string(NumberOf(i)) + " /D5")));
    VANTOR_RETURN_IF_ERROR((*t)->Put(
        "NOTES", value::Value::Memo("03/02/26 SALE " + std::to_string(i) + "  17.25")));
  }
  return (*t)->Close();
}

Status MakeLocation(const std::string& dir) {
  const data::DataDir where{.dir = dir};
  VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kRetLoc, data::kLocationTable));
  auto t = table::Table::Open(where.Find(data::kLocationTable), where.open_options());
  if (!t.ok()) return t.status();
  VANTOR_RETURN_IF_ERROR((*t)->AppendBlank());
  VANTOR_RETURN_IF_ERROR((*t)->Put("LOC", value::Value::Char("SL1")));
  VANTOR_RETURN_IF_ERROR((*t)->Put("CDATA", value::Value::Logical(true)));
  VANTOR_RETURN_IF_ERROR((*t)->Put("PRTYPE", value::Value::Number(4)));
  return (*t)->Close();
}

// Client look-ups by name and by number and paging, over and over.
std::vector<Scripted> Script(int clients, int rounds) {
  std::mt19937 rng(20260302);
  std::vector<Scripted> s = {
      {key::kEnter, -1}, {key::kEnter, kSetUp}, {key::kPgDn, kPgDn}};
  for (int r = 0; r < rounds; ++r) {
    const int by_name = static_cast<int>(rng() % static_cast<unsigned>(clients));
    s.push_back({key::kF2, kMenu});
    s.push_back({key::kDown, -1});
    s.push_back({key::kDown, -1});
    s.push_back({key::kEnter, kFinderOpen});
    for (char ch : LastName(by_name))
      s.push_back({static_cast<unsigned char>(ch), kNameLetter});
    s.push_back({key::kEnter, kNameEnter});
    const int by_number = static_cast<int>(rng() % static_cast<unsigned>(clients));
    s.push_back({key::kF2, kMenu});
    for (int i = 0; i < 4; ++i) s.push_back({key::kDown, -1});
    s.push_back({key::kEnter, -1});
    const std::string digits = std::to_string(NumberOf(by_number));
    for (size_t i = 0; i < digits.size(); ++i) {
      s.push_back({static_cast<unsigned char>(digits[i]),
                   i + 1 == digits.size() ? kLastDigit : kDigit});
    }
    s.push_back({key::kPgDn, kPgDn});
    s.push_back({key::kPgUp, kPgUp});
  }
  s.push_back({key::kF10, -1});
  s.push_back({key::kEscape, -1});
  return s;
}

int Main(int clients, std::string dir) {
  const bool own_dir = dir.empty();
  if (own_dir) {
    dir = MakeScratchDir("vantor-pos-clients-bench");
    if (dir.empty()) return 1;
  }
  Clock::time_point start = Clock::now();
  Status s = GenerateInventory(dir + "/SL1INV.DBF", 1000);
  if (s.ok()) s = MakeLocation(dir);
  if (s.ok()) s = GenerateClients(dir, clients);
  const double generate_ms = MsSince(start);
  const std::vector<Scripted> script = Script(clients, 200);
  auto backend = std::make_unique<TimingBackend>(script, kLabelCount);
  TimingBackend* timing = backend.get();
  // Each number typed must load its own client.
  int wrong = 0;
  std::string wanted;
  size_t at = 0;
  timing->on_wait = [&](const Scripted& handed, const term::Grid& frame) {
    ++at;
    if (handed.label != kLastDigit) return;
    std::string row;
    for (int c = 49; c < 54; ++c) row += static_cast<char>(frame.at(6, c).ch);
    std::string digits;
    for (size_t k = at - 5; k < at; ++k) digits += static_cast<char>(script[k].key);
    if (row != digits) ++wrong;
  };
  const std::unique_ptr<core::App> app = PosApp(std::move(backend), dir);
  if (s.ok()) s = BuildInventoryIndex(*app);
  if (!s.ok()) {
    std::fprintf(stderr, "pos_clients_bench: %s\n", s.ToString().c_str());
    return 1;
  }
  std::printf("pos_clients_bench: %d clients written in %.0f ms\n", clients, generate_ms);
  RunPos(*app, *timing, " (the run's client set-up included)");
  if (wrong > 0) {
    std::fprintf(stderr, "%d numbers did not load their client\n", wrong);
    return 1;
  }
  FinishTimedRun(*app, *timing, script.size(), "the client look-up", kLabels, 24, own_dir,
                 dir);
  return 0;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int clients = argc > 1 ? std::atoi(argv[1]) : 10000;
  return vantor::bench::Main(clients > 0 ? clients : 10000, argc > 2 ? argv[2] : "");
}
