// Item window speed on the generated 100,000-item inventory (inventory_gen.h)
// as location SL1 in code order: the window (EDREC) driven by a script of
// keys through the program's App, headless. Each figure is the time from a
// key being handed to the program to its next wait for a key: the table and
// index work, the buffer copies, the repaint and the screen hand-over
// (Present compares the grid with the last frame, as the terminal backend
// does before it writes).
//
//   Down, Up           the next / previous item
//   find by code       F3, CODE: the choice (to the entry box), then Enter
//                      on a typed code (to the item shown)
//   find by name       the same with NAME and a typed name
//   edit and save      F4 (to the form), then F10 in the form (the item
//                      stored, its totals, the window painted again), with
//                      and without a change to an indexed field
//
// Usage: item_window_bench [items] [directory]
//   items      default 100000
//   directory  where the inventory is made (default: a fresh directory
//              under $TMPDIR or /tmp, removed at the end)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_util.h"
#include "core/app.h"
#include "inventory/item/item.h"
#include "inventory/window/window.h"
#include "inventory_gen.h"
#include "key_timing.h"
#include "locations/locations.h"
#include "platform/term/backend.h"
#include "platform/term/clock.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/text.h"

namespace vantor::bench {
namespace {

namespace key = term::key;
using Clock = std::chrono::steady_clock;
using vantor::bench::MsSince;
using vantor::bench::Percentile;

enum Label {
  kDown,
  kUp,
  kCodeChoice,
  kCodeEnter,
  kNameChoice,
  kNameEnter,
  kEditOpen,
  kSaveKeyChanged,
  kSaveNoKeyChanged,
  kLabelCount
};
const char* const kLabels[] = {"Down",
                               "Up",
                               "find by code: CODE",
                               "find by code: Enter",
                               "find by name: NAME",
                               "find by name: Enter",
                               "edit: F4 (form)",
                               "save: F10, name changed",
                               "save: F10, no key changed"};

void Typed(std::vector<Scripted>& s, const std::string& text) {
  for (char ch : text) s.push_back({static_cast<unsigned char>(ch), -1});
}

std::vector<Scripted> Script(int items) {
  const std::vector<table::Field> fields = InventoryFields();
  std::mt19937 rng(20260302);
  std::vector<Scripted> s;
  for (int i = 0; i < 2000; ++i) s.push_back({key::kDown, kDown});
  for (int i = 0; i < 2000; ++i) s.push_back({key::kUp, kUp});
  for (int round = 0; round < 200; ++round) {
    const int item = static_cast<int>(rng() % static_cast<unsigned>(items));
    s.push_back({key::kF3, -1});
    s.push_back({'C', kCodeChoice});
    Typed(s, Code(item));
    s.push_back({key::kEnter, kCodeEnter});
    const std::string name = value::TrimRight(ItemValues(fields, item)[0].text());
    s.push_back({key::kF3, -1});
    s.push_back({'N', kNameChoice});
    Typed(s, name);
    s.push_back({key::kEnter, kNameEnter});
    // The item found is edited, then saved: its sales at the seven price
    // levels (F12, see Main), and in every other round a letter of its
    // name, so that the name index changes too.
    const bool rename = round % 2 == 0;
    s.push_back({key::kF4, kEditOpen});
    if (rename) {
      s.push_back({key::kEnd, -1});
      s.push_back({'Z', -1});
    }
    s.push_back({key::kF12, -1});
    s.push_back({key::kF10, rename ? kSaveKeyChanged : kSaveNoKeyChanged});
  }
  s.push_back({key::kF10, -1});
  return s;
}

int Main(int items, std::string dir) {
  const bool own_dir = dir.empty();
  if (own_dir) {
    dir = vantor::bench::MakeScratchDir("vantor-item-window-bench");
    if (dir.empty()) return 1;
  }
  Clock::time_point start = Clock::now();
  Status s = GenerateInventory(dir + "/SL1INV.DBF", items);
  const double generate_ms = MsSince(start);

  const std::vector<Scripted> script = Script(items);
  auto backend = std::make_unique<TimingBackend>(script, kLabelCount);
  TimingBackend* timing = backend.get();
  core::App app(
      std::move(backend),
      std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 9 * 3600),
      dir);
  // The generated sales at the price levels are random up to the fields'
  // widths, so their gross would not fit YTDGROSS: the edit sets sales a
  // shop could have (bound keys run inside the form).
  app.keyboard().Bind(key::kF12, [&app](std::string_view, int, std::string_view) {
    value::Decimal* ytd[] = {&app.XYTD1, &app.XYTD2, &app.XYTD3, &app.XYTD4,
                             &app.XYTD5, &app.XYTD6, &app.XYTD7};
    for (int n = 0; n < 7; ++n) *ytd[n] = n + 1;
  });
  locations::SetLocationFiles(app, "SL1");
  app.INDXFL = app.CODEINDX;
  app.XPRV = 3;
  start = Clock::now();
  if (s.ok()) s = inventory::UseInventoryInOrder(app);
  if (s.ok()) s = app.areas().Close();
  const double index_ms = MsSince(start);
  if (!s.ok()) {
    std::fprintf(stderr, "item_window_bench: %s\n", s.ToString().c_str());
    return 1;
  }
  std::printf(
      "item_window_bench: %d items written in %.0f ms, three indexes built in %.0f ms\n",
      items, generate_ms, index_ms);
  start = Clock::now();
  inventory::EDREC(app, 1);
  std::printf("%zu keys in %.0f ms\n\n", timing->used(), MsSince(start));
  FinishTimedRun(app, *timing, script.size(), "the window", kLabels, 26, own_dir, dir);
  return 0;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  return vantor::bench::Main(items > 0 ? items : 100000, argc > 2 ? argv[2] : "");
}
