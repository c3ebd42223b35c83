// The program as the benchmarks of its screens drive it: over a headless
// terminal, its clock standing at 09:00 on 2 March 2026, its data in a
// benchmark's folder.
#ifndef VANTOR_BENCH_BENCH_APP_H_
#define VANTOR_BENCH_BENCH_APP_H_

#include <memory>
#include <string>
#include <utility>

#include "core/app.h"
#include "platform/term/headless.h"
#include "platform/value/date.h"

namespace vantor::bench {

// `*backend` is set to the backend the App owns, for typing keys at it.
inline std::unique_ptr<core::App> NewBenchApp(const std::string& dir,
                                              term::HeadlessBackend** backend) {
  auto clock =
      std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 9 * 3600);
  auto b = std::make_unique<term::HeadlessBackend>(*clock);
  *backend = b.get();
  return std::make_unique<core::App>(std::move(b), std::move(clock), dir);
}

}  // namespace vantor::bench

#endif  // VANTOR_BENCH_BENCH_APP_H_
