// vantor: starts the program in the current directory (the shop's data
// directory). It takes no arguments.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/app.h"
#include "platform/term/clock.h"
#include "platform/term/terminal.h"
#include "shell/startup.h"
#include "ui/cells.h"
#include "ui/help.h"

int main(int argc, char** /*argv*/) {
  if (argc > 1) {
    std::fprintf(stderr,
                 "vantor: takes no arguments; start it in the shop's data directory\n");
    return 2;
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
  std::error_code ec;
  vantor::core::App app(std::move(*terminal),
                        std::make_unique<vantor::term::SystemClock>(),
                        std::filesystem::current_path(ec));
  vantor::ui::InstallCloseEffect(app);  // boxes close cell by cell on screen
  app.set_help_dir(vantor::ui::InstalledHelpDir());
  if (!app.StartDevices()) return 1;
  vantor::shell::VANTOR41(app);
  return 0;
}
