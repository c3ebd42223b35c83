// Start-up work after a crash, done before any table is opened: swaps of
// files that a crash cut off between their renames are finished, scratch
// files of interrupted packs, rebuilds, upgrades and index writes are
// removed, and an interrupted journaled change is completed or undone,
// with the indexes of the tables it wrote rebuilt.
#ifndef VANTOR_SHELL_RECOVERY_H_
#define VANTOR_SHELL_RECOVERY_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"

namespace vantor::shell {

using core::App;

// Runs the three steps below in app.data_dir() and shows what they did in
// one message box (nothing when there was nothing to do).
void RecoverAfterCrash(App& app);

// What one step found: lines for the user; `clean` false when something
// had to be left as it was.
struct RecoveryReport {
  std::vector<std::string> lines;
  bool clean = true;
};

// Finishes every swap whose marker (<file>.swap) is in `dir`.
RecoveryReport FinishInterruptedSwaps(const std::string& dir);

// Removes the scratch files of `dir` (table::IsScratchFile).
RecoveryReport RemoveScratchFiles(const std::string& dir);

// Journal::Recover in app.data_dir(), then the kept indexes of the tables
// it wrote are rebuilt.
RecoveryReport RecoverJournal(App& app);

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_RECOVERY_H_
