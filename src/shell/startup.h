// The program itself: start-up, then the main menu until the user leaves.
#ifndef VANTOR_SHELL_STARTUP_H_
#define VANTOR_SHELL_STARTUP_H_

#include <string_view>

#include "core/app.h"

namespace vantor::shell {

using core::App;

// Runs the program in app.data_dir(): fixes the run's settings, sets the
// program-wide variables, creates the location and configuration tables
// when they are missing and brings older layouts up to date, shows the
// title screen, runs the password step, warns of low disk space, draws the
// menu frame, makes sure a location is selected and then runs the main
// menu. Returns when the program ends (app.quitting() is then true).
void VANTOR41(App& app);

// The maker's notice on the title screen.
inline constexpr std::string_view kMakerNotice = "Copyright 2026 VANTOR";

// Free disk space below which the start warns, in bytes.
inline constexpr uint64_t kLowDiskSpace = 500000;

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_STARTUP_H_
