// vantor-keys: a test card for the terminal layer. It draws every colour
// pair, the box and block glyphs and a shadow, then names each key
// pressed, one line per key, until Ctrl-X.
//
//   vantor-keys [--log FILE] [--escape-ms N] [--bright auto|sgr|blink]
//
// --log appends each key's name to FILE as well (for scripted tests).

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/cp437.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/term/terminal.h"

namespace vantor::term {
namespace {

// Draws a fixed test card into an in-memory Grid, then loops, writing the name of each key into
// the grid's log column and, on request, to a file. Drawing changes only the grid: the callback
// given to Keyboard refreshes the status line and calls Present, the one place here that sends the
// grid to the terminal. Run opens the log file before the terminal, so that its error messages
// still land on the ordinary screen.
constexpr uint8_t kTitle = Attr(15, 1);   // W+/B
constexpr uint8_t kText = Attr(7, 0);     // W/N
constexpr uint8_t kPrompt = Attr(14, 0);  // GR+/N
constexpr uint8_t kStatus = Attr(0, 7);   // N/W
constexpr uint8_t kDesk = Attr(7, 1);     // W/B
constexpr uint8_t kBox = Attr(0, 7);      // N/W
// Low nibble 8 is the foreground, high nibble 0 the background: bright black on black.
constexpr uint8_t kShadow = 0x08;

// The key log: the right-hand column, scrolling up.
constexpr int kLogTop = 10;
constexpr int kLogBottom = 23;
// The colour table and the desk both end at column 50, which leaves two blank columns before the
// log.
constexpr int kLogLeft = 53;
constexpr int kLogRight = 79;

struct Args {
  // Points into argv, not a copy; null means no log file.
  const char* log = nullptr;
  TerminalBackend::Options options;
};

void Usage() {
  std::fprintf(stderr,
               "usage: vantor-keys [--log FILE] [--escape-ms N] "
               "[--bright auto|sgr|blink]\n");
}

bool ParseArgs(int argc, char** argv, Args& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // An option given last, without its value, fails every test below and ends in the final else,
    // so it is rejected.
    const bool has_value = i + 1 < argc;
    if (a == "--log" && has_value) {
      args.log = argv[++i];
    } else if (a == "--escape-ms" && has_value) {
      char* end = nullptr;
      const long ms = std::strtol(argv[++i], &end, 10);
      // "25ms" stops at the 'm' and is refused; a number too large for long is clamped by strtol
      // and fails the upper bound. The bound also makes the cast to int lossless.
      if (*end != '\0' || ms < 0 || ms > 1000) return false;
      args.options.escape_ms = static_cast<int>(ms);
    } else if (a == "--bright" && has_value) {
      const std::string_view v = argv[++i];
      if (v == "auto") {
        args.options.bright = TerminalBackend::Bright::kAuto;
      } else if (v == "sgr") {
        args.options.bright = TerminalBackend::Bright::kSgr;
      } else if (v == "blink") {
        args.options.bright = TerminalBackend::Bright::kBoldBlink;
      } else {
        return false;
      }
    } else {
      return false;
    }
  }
  return true;
}

// Glyphs are given as UTF-8 here and drawn as their code page 437 bytes.
void Put(Grid& grid, int row, int col, std::string_view utf8, uint8_t attr) {
  grid.Write(row, col, Utf8ToCp437(utf8), attr);
}

// 16 x 16 cells: background down, foreground across, each cell showing its
// attribute in hex.
void DrawColours(Grid& grid) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  Put(grid, 1, 0, "bg", kText);
  for (int fg = 0; fg < 16; ++fg) {
    grid.Write(1, 3 + fg * 3, std::string(" ") + kHex[fg] + " ", kText);
  }
  for (int bg = 0; bg < 16; ++bg) {
    grid.Write(2 + bg, 0, std::string(" ") + kHex[bg], kText);
    for (int fg = 0; fg < 16; ++fg) {
      // The background digit comes first, as in the attribute byte: white on blue (fg 15, bg 1)
      // shows 1F, at row 3, column 48.
      const std::string cell = std::string(" ") + kHex[bg] + kHex[fg];
      grid.Write(2 + bg, 3 + fg * 3, cell, Attr(fg, bg));
    }
  }
}

void DrawGlyphs(Grid& grid) {
  Put(grid, 1, kLogLeft, "fg 0..F across, bg down", kText);
  Put(grid, 2, kLogLeft, "┌──────┐ ╒══════╕", kText);
  Put(grid, 3, kLogLeft, "│single│ ╞══════╡", kText);
  Put(grid, 4, kLogLeft, "└──────┘ ╘══════╛", kText);
  Put(grid, 5, kLogLeft, "┌──────╖", kText);
  Put(grid, 6, kLogLeft, "│ mixed║ █▀▄░▒▓·", kText);
  Put(grid, 7, kLogLeft, "╘══════╝ ←↑↓→♦", kText);
  // Row 9 is just above kLogTop, so scrolling the log leaves this heading in place.
  Put(grid, 9, kLogLeft, "Keys pressed:", kPrompt);
}

// A box on a patterned desk, with the shadow of attribute 08 falling on the
// pattern below and to the right of it.
void DrawShadow(Grid& grid) {
  // Rows 19 to 23 fit between the prompt on row 18 and the status line.
  const int top = 19, left = 0, bottom = 23, right = 50;
  grid.Fill(top, left, bottom, right, Utf8ToCp437("▒")[0], kDesk);
  const int bt = 20, bl = 4, bb = 22, br = 36;
  grid.Fill(bt, bl, bb, br, ' ', kBox);
  for (int c = bl + 1; c < br; ++c) {
    Put(grid, bt, c, "─", kBox);
    Put(grid, bb, c, "─", kBox);
  }
  Put(grid, bt, bl, "┌", kBox);
  Put(grid, bt, br, "┐", kBox);
  Put(grid, bb, bl, "└", kBox);
  Put(grid, bb, br, "┘", kBox);
  Put(grid, bt + 1, bl, "│ attribute 08 shadow on the ▒ ", kBox);
  Put(grid, bt + 1, br, "│", kBox);
  // The shadow strips lie outside the box, on row 23 and columns 37 and 38. They must follow the
  // desk Fill, which would paint over their attribute. They overlap at the corner, where both set
  // the same value.
  grid.SetAttr(bb + 1, bl + 2, bb + 1, br + 2, kShadow);
  grid.SetAttr(bt + 1, br + 1, bb + 1, br + 2, kShadow);
}

void DrawCard(Grid& grid) {
  grid.Fill(0, 0, 0, kCols - 1, ' ', kTitle);
  grid.Write(0, 1, "VANTOR terminal test card", kTitle);
  DrawColours(grid);
  DrawGlyphs(grid);
  grid.Write(18, 0, "Press keys; Ctrl-X ends", kPrompt);
  DrawShadow(grid);
  grid.Fill(kRows - 1, 0, kRows - 1, kCols - 1, ' ', kStatus);
  grid.SetCursorVisible(false);
}

void DrawStatus(Grid& grid, const TerminalBackend& terminal, const Args& args) {
  const char* term = std::getenv("TERM");
  const std::string text = " TERM=" + std::string(term ? term : "(unset)") + "  size " +
                           std::to_string(terminal.cols()) + "x" +
                           std::to_string(terminal.rows()) + "  Escape wait " +
                           std::to_string(args.options.escape_ms) + " ms";
  // Clears the whole row first, or a shorter text, as after a resize from 132x43 to 80x25, would
  // leave old characters at its end.
  grid.Fill(kRows - 1, 0, kRows - 1, kCols - 1, ' ', kStatus);
  grid.Write(kRows - 1, 0, text, kStatus);
}

void LogKey(Grid& grid, int count, Key k) {
  // Frees the bottom row for the new key; with 14 rows, the fifteenth key pushes out the first.
  grid.Scroll(kLogTop, kLogLeft, kLogBottom, kLogRight, 1, kText);
  char number[16];
  std::snprintf(number, sizeof number, "%4d ", count);
  grid.Write(kLogBottom, kLogLeft, number + Utf8ToCp437(KeyName(k)), kText);
}

int Run(const Args& args) {
  if (!TerminalBackend::Available()) {
    std::fprintf(stderr, "vantor-keys: stdin and stdout must be a terminal\n");
    return 2;
  }
  std::FILE* log = nullptr;
  // Without --log the && stops before fopen and log stays null, which the later checks rely on.
  if (args.log != nullptr && (log = std::fopen(args.log, "a")) == nullptr) {
    std::fprintf(stderr, "vantor-keys: cannot open %s: %s\n", args.log,
                 std::strerror(errno));
    return 2;
  }
  auto opened = TerminalBackend::Open(args.options);
  if (!opened.ok()) {
    std::fprintf(stderr, "vantor-keys: %s\n", opened.status().ToString().c_str());
    if (log != nullptr) std::fclose(log);
    return 1;
  }
  std::unique_ptr<TerminalBackend> terminal = std::move(opened.value());
  Grid grid;
  DrawCard(grid);
  SystemClock clock;
  // The callback captures grid, terminal and args by reference. Keyboard is declared after them,
  // so it is destroyed first.
  Keyboard keyboard(*terminal, clock, [&] {
    DrawStatus(grid, *terminal, args);
    terminal->Present(grid);
  });
  for (int count = 1;; ++count) {
    const Key k = keyboard.Inkey(0);
    // End of input leaves without being logged, whereas Ctrl-X is tested after logging and so
    // appears as the last entry.
    if (k == key::kEof) break;
    LogKey(grid, count, k);
    if (log != nullptr) {
      std::fprintf(log, "%s\n", KeyName(k).c_str());
      // Flushed per key so that a script can follow the file while the program runs, and so that
      // names already logged survive death by a signal.
      std::fflush(log);
    }
    if (k == key::kCtrlX) break;
  }
  if (log != nullptr) std::fclose(log);
  return 0;
}

}  // namespace
}  // namespace vantor::term

int main(int argc, char** argv) {
  vantor::term::Args args;
  if (!vantor::term::ParseArgs(argc, argv, args)) {
    vantor::term::Usage();
    return 2;
  }
  return vantor::term::Run(args);
}
