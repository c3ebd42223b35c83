// What the point-of-sale benchmarks share: the program's App over a timing
// backend with location SL1 current, and the module run on the script.
#ifndef VANTOR_BENCH_POS_HARNESS_H_
#define VANTOR_BENCH_POS_HARNESS_H_

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "bench_util.h"
#include "core/app.h"
#include "key_timing.h"
#include "locations/locations.h"
#include "platform/term/clock.h"
#include "pos/pos.h"
#include "ui/tables.h"

namespace vantor::bench {

// The program over `backend` with its data in `dir` on 2 March 2026,
// location SL1 current, access level 3.
inline std::unique_ptr<core::App> PosApp(std::unique_ptr<term::Backend> backend,
                                         const std::string& dir) {
  auto app = std::make_unique<core::App>(
      std::move(backend),
      std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 9 * 3600),
      dir);
  locations::SetLocationFiles(*app, "SL1");
  app->INDXFL = app->CODEINDX;
  app->XPRV = 3;
  return app;
}

// SL1's inventory opened and closed, so that its index is built before
// the run.
inline Status BuildInventoryIndex(core::App& app) {
  Status s = ui::UseInventory(app, {app.ALPHAINDX});
  return s.ok() ? app.areas().Close() : s;
}

// The point of sale run through the script; says how many keys it took
// and how long (`note` after the time).
inline void RunPos(core::App& app, const TimingBackend& timing, const char* note = "") {
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  pos::POS(app);
  std::printf("%zu keys in %.0f ms%s\n\n", timing.used(), MsSince(start), note);
}

}  // namespace vantor::bench

#endif  // VANTOR_BENCH_POS_HARNESS_H_
