// vantor: starts the program in the current directory (the shop's data
// directory). It takes no arguments.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/app.h"
#include "platform/term/clock.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/terminal.h"

namespace {

using vantor::term::Attr;
using vantor::term::Grid;

// Centres `text` on `row` in `attr`.
void Centre(Grid& grid, int row, const std::string& text, uint8_t attr) {
  int col = (vantor::term::kCols - static_cast<int>(text.size())) / 2;
  grid.Write(row, col, text, attr);
}

// The opening screen shown until the start-up procedure takes over.
void DrawOpening(Grid& grid) {
  const uint8_t fill = Attr(12, 0);   // bright red on black
  const uint8_t box = Attr(0, 7);     // black on white
  const uint8_t title = Attr(1, 7);   // blue on white
  grid.Fill(0, 0, 24, 79, 250, fill);  // '·'
  grid.Fill(8, 20, 15, 59, ' ', box);
  grid.SetAttr(9, 60, 16, 61, 0x08);  // shadow
  grid.SetAttr(16, 22, 16, 61, 0x08);
  Centre(grid, 10, "V A N T O R", title);
  Centre(grid, 11, "Store Management", box);
  Centre(grid, 13, "Only the opening screen so far.", box);
  Centre(grid, 14, "Press Esc to leave.", box);
  grid.SetCursorVisible(false);
}

}  // namespace

int main(int argc, char** /*argv*/) {
  if (argc > 1) {
    std::fprintf(stderr, "vantor: takes no arguments; start it in the shop's data directory\n");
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
  vantor::core::App app(std::move(*terminal), std::make_unique<vantor::term::SystemClock>(),
                        std::filesystem::current_path(ec));
  DrawOpening(app.grid());
  if (!app.StartDevices()) return 1;
  while (!app.quitting()) {
    const vantor::term::Key k = app.keyboard().Inkey(0);
    if (k == vantor::term::key::kEscape || k == vantor::term::key::kEof) break;
  }
  return 0;
}
