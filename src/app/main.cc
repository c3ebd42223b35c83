// vantor: starts the program in the shop's data directory (see
// shell/command_line.h for the arguments).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/app.h"
#include "platform/device/data_dir_lock.h"
#include "platform/term/clock.h"
#include "platform/term/terminal.h"
#include "shell/command_line.h"
#include "shell/startup.h"
#include "ui/cells.h"
#include "ui/help.h"

int main(int argc, char** argv) {
  using vantor::shell::CommandLine;
  const CommandLine line = vantor::shell::ParseCommandLine(
      std::vector<std::string>(argv + 1, argv + argc), std::getenv("VANTOR_DATA"));
  switch (line.action) {
    case CommandLine::Action::kHelp:
      std::fputs(vantor::shell::HelpText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::fputs(vantor::shell::VersionText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kWrong:
      std::fprintf(stderr, "vantor: %s\n%s", line.error.c_str(),
                   vantor::shell::UsageLine().c_str());
      return 2;
    case CommandLine::Action::kRun:
      break;
  }
  std::error_code ec;
  if (!line.data_dir.empty()) {
    // The program works in its data directory.
    std::filesystem::current_path(line.data_dir, ec);
    if (ec) {
      std::fprintf(stderr, "vantor: cannot work in the data directory %s: %s\n",
                   line.data_dir.c_str(), ec.message().c_str());
      return 1;
    }
  }
  const std::filesystem::path data_dir = std::filesystem::current_path(ec);
  // Held until the program ends: a second program on this directory is
  // refused here, before it takes the screen.
  auto lock = vantor::device::DataDirLock::Acquire(data_dir);
  if (!lock.ok()) {
    std::fprintf(stderr, "vantor: %s\n", lock.status().message().c_str());
    return 1;
  }
  if (!vantor::term::TerminalBackend::Available()) {
    std::fprintf(stderr, "vantor: needs a terminal (stdin and stdout)\n");
    return 2;
  }
  auto terminal = vantor::term::TerminalBackend::Open();
  if (!terminal.ok()) {
    std::fprintf(stderr, "vantor: %s\n", terminal.status().ToString().c_str());
    return 1;
  }
  vantor::core::App app(std::move(*terminal),
                        std::make_unique<vantor::term::SystemClock>(), data_dir);
  vantor::ui::InstallCloseEffect(app);  // boxes close cell by cell on screen
  app.set_help_dir(vantor::ui::InstalledHelpDir());
  if (!app.StartDevices()) return 1;
  vantor::shell::VANTOR41(app);
  return app.exit_status();
}
