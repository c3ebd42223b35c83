// TerminalBackend: shows the grid on the real terminal (stdin/stdout) and
// reads its keys. Raw mode on termios, the few terminfo strings it needs
// from libtinfo, code page 437 drawn as UTF-8, all 16 x 16 colours, and a
// renderer that sends only the cells that changed. The terminal is put back
// on destruction, at exit and on fatal signals. This is the only code of
// the program that touches the tty.
//
// Colours: foreground and background as SGR 30-37/90-97 and 40-47/100-107,
// even where terminfo claims 8 colours (tmux, GNU screen and xterm honour
// them). On the Linux console (TERM=linux*) a bright background needs the
// blink bit and a bright foreground bold, so that is the default there.
//
// Size: the grid is drawn at the top left of a larger terminal, the rest
// kept blank. A terminal smaller than 80 x 25 shows a notice instead until
// it is large enough again; keys typed meanwhile are dropped (TooSmall),
// and so is what is still unread when it becomes large enough.
#ifndef VANTOR_PLATFORM_TERM_TERMINAL_H_
#define VANTOR_PLATFORM_TERM_TERMINAL_H_

#include <array>
#include <memory>
#include <string>

#include "platform/base/status.h"
#include "platform/term/backend.h"
#include "platform/term/grid.h"

namespace vantor::term {

class TerminalBackend : public Backend {
 public:
  enum class Bright {
    kAuto,       // bold + blink on TERM=linux*, SGR 90-97/100-107 elsewhere
    kSgr,        // always SGR 90-97/100-107
    kBoldBlink,  // always bold for bright foregrounds, blink for backgrounds
  };
  struct Options {
    // How long a lone ESC waits for the rest of a sequence before it is
    // taken as the Escape key.
    int escape_ms = 25;
    Bright bright = Bright::kAuto;
  };

  // Whether stdin and stdout are both terminals.
  static bool Available();
  // Takes over the terminal: raw mode, alternate screen, keypad mode,
  // signal handlers. Fails when there is no terminal, its settings cannot
  // be read or set, or another TerminalBackend is open.
  static Result<std::unique_ptr<TerminalBackend>> Open(const Options& options);
  static Result<std::unique_ptr<TerminalBackend>> Open() { return Open(Options{}); }

  // The destructor puts the terminal back as it was found.
  ~TerminalBackend() override = default;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Present, ReadKey and Bell as Backend says. ReadKey waits with poll():
  // negative waits for ever, 0 not at all; key::kResize follows a size
  // change (the grid has been drawn again by then), key::kEof means the
  // terminal has gone (hang-up, end of input).

  // The terminal's size as last seen.
  virtual int rows() const = 0;
  virtual int cols() const = 0;

 protected:
  TerminalBackend() = default;
};

// The renderer behind TerminalBackend, kept apart so its output can be
// checked without a terminal. It remembers what the terminal shows and
// turns a new grid into the bytes that bring the terminal there: only the
// cells that changed, the cheapest cursor moves, one SGR per change of
// attribute. Every grid cell is written as a character, never erased with
// EL/ECH, so a screen capture reports its colours.
class ScreenRenderer {
 public:
  struct Style {
    bool blink_bright = false;        // bold/blink instead of SGR 90-97/100-107
    std::string civis = "\x1b[?25l";  // hide the cursor
    std::string cnorm = "\x1b[?25h";  // show the cursor
  };
  explicit ScreenRenderer(Style style);

  // Forgets what the terminal shows: the next Render clears the terminal
  // and writes every cell (at start and after a resize).
  void Invalidate() { valid_ = false; }

  // The bytes that show `grid` and its cursor on a terminal of `rows` x
  // `cols`. A terminal smaller than the grid gets the notice instead (once
  // per size); the grid is drawn in full when it is large enough again.
  std::string Render(const Grid& grid, int rows, int cols);

  // "VANTOR needs a terminal of at least 80 x 25 - this one is 60x20".
  static std::string NoticeText(int rows, int cols);
  // The SGR sequence for an attribute in this style.
  std::string Sgr(uint8_t attr) const;

 private:
  std::string Notice(int rows, int cols);
  void MoveTo(int row, int col, const Grid& grid, std::string& out);
  void ShowCursor(bool on, std::string& out);

  Style style_;
  std::array<std::string, 256> glyphs_;  // code page 437 byte as UTF-8
  Grid screen_;                          // what the terminal shows, when valid_
  bool valid_ = false;
  int notice_rows_ = 0;  // size the notice was drawn for; 0: no notice up
  int notice_cols_ = 0;
  // The terminal's cursor and attribute as far as we know; -1: unknown.
  int row_ = -1;
  int col_ = -1;
  int attr_ = -1;
  int cursor_on_ = -1;
};

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_TERMINAL_H_
