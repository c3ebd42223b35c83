// What the drivers of the kill trials share: the program run headless over
// a data directory, the sign that the run is under way, and the recovery
// the next start makes.
#ifndef VANTOR_TESTS_KILL_TRIAL_DRIVER_H_
#define VANTOR_TESTS_KILL_TRIAL_DRIVER_H_

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "core/app.h"
#include "platform/term/clock.h"
#include "platform/term/headless.h"
#include "shell/recovery.h"

namespace vantor::kill_trials {

// The program on 2 March 2026, 9:00, over `dir`, with `keys` typed ahead.
inline std::unique_ptr<core::App> HeadlessApp(const std::string& dir,
                                              const std::string& keys) {
  auto clock =
      std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 9 * 3600);
  auto backend = std::make_unique<term::HeadlessBackend>(*clock);
  if (Status s = backend->AddKeys(keys); !s.ok()) {
    std::fprintf(stderr, "%s\n", s.ToString().c_str());
    std::exit(2);
  }
  return std::make_unique<core::App>(std::move(backend), std::move(clock), dir);
}

// Tells the trial script that the run is under way: a line to the fifo
// named by KILL_READY, when there is one. The kill's moment counts from
// here.
inline void SignalReady() {
  const char* fifo = std::getenv("KILL_READY");
  if (fifo == nullptr || *fifo == '\0') return;
  if (std::FILE* f = std::fopen(fifo, "w")) {
    std::fputs("ready\n", f);
    std::fclose(f);
  }
}

// The journal recovery of the program's start-up; false when something
// had to be left unfinished. *said: what the start would show, one line.
inline bool RecoverAsAtStart(core::App& app, std::string* said) {
  const shell::RecoveryReport report = shell::RecoverJournal(app);
  said->clear();
  for (const std::string& l : report.lines) *said += (said->empty() ? "" : " ") + l;
  return report.clean;
}

}  // namespace vantor::kill_trials

#endif  // VANTOR_TESTS_KILL_TRIAL_DRIVER_H_
