// vantor: starts the program in the current directory (the shop's data
// directory). It takes no arguments.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "core/app.h"
#include "platform/device/data_dir_lock.h"
#include "platform/term/clock.h"
#include "platform/term/terminal.h"
#include "shell/startup.h"
#include "ui/cells.h"

int main(int argc, char** /*argv*/) {
  if (argc > 1) {
    std::fprintf(stderr,
                 "vantor: takes no arguments; start it in the shop's data directory\n");
    return 2;
  }
  std::error_code ec;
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
  if (!app.StartDevices()) return 1;
  vantor::shell::VANTOR41(app);
  return 0;
}
