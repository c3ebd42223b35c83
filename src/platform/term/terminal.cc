#include "platform/term/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

#include "platform/base/cp437.h"
#include "platform/term/key_decoder.h"

namespace vantor::term {

// ---------------------------------------------------------------------------
// ScreenRenderer

namespace {

// PC colour order (N B G BG R BR GR W) to ANSI (black red green yellow
// blue magenta cyan white).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendInt(std::string& out, int n) { out += std::to_string(n); }

// "\e[row;colH", 1-based.
std::string CursorTo(int row, int col) {
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

}  // namespace

ScreenRenderer::ScreenRenderer(Style style) : style_(std::move(style)) {
  for (int b = 0; b < 256; ++b) {
    glyphs_[b] = Cp437ToUtf8(std::string(1, static_cast<char>(b)));
  }
}

std::string ScreenRenderer::NoticeText(int rows, int cols) {
  return "VANTOR needs a terminal of at least 80 x 25 - this one is " +
         std::to_string(cols) + "x" + std::to_string(rows);
}

std::string ScreenRenderer::Sgr(uint8_t attr) const {
  const int fg = attr & 15;
  const int bg = attr >> 4;
  std::string out = "\x1b[";
  if (style_.blink_bright) {
    // Reset first: bold and blink stay on until switched off.
    out += "0;";
    if (fg >= 8) out += "1;";
    if (bg >= 8) out += "5;";
    AppendInt(out, 30 + kAnsi[fg & 7]);
    out += ';';
    AppendInt(out, 40 + kAnsi[bg & 7]);
  } else {
    AppendInt(out, fg < 8 ? 30 + kAnsi[fg] : 90 + kAnsi[fg - 8]);
    out += ';';
    AppendInt(out, bg < 8 ? 40 + kAnsi[bg] : 100 + kAnsi[bg - 8]);
  }
  out += 'm';
  return out;
}

void ScreenRenderer::ShowCursor(bool on, std::string& out) {
  if (cursor_on_ == static_cast<int>(on)) return;
  out += on ? style_.cnorm : style_.civis;
  cursor_on_ = on;
}

// Moves the terminal's cursor to (row, col) the cheapest way: rewriting
// the unchanged cells in between when they have the current attribute,
// "\e[nC", CR LF, or an absolute move.
void ScreenRenderer::MoveTo(int row, int col, const Grid& grid, std::string& out) {
  if (row_ == row && col_ == col) return;
  std::string best = CursorTo(row, col);
  if (row_ == row && col_ >= 0 && col_ < col) {
    std::string forward =
        "\x1b[" + (col - col_ == 1 ? "" : std::to_string(col - col_)) + "C";
    if (forward.size() < best.size()) best = std::move(forward);
    std::string again;
    for (int c = col_; c < col && again.size() < best.size(); ++c) {
      const Cell cell = grid.at(row, c);
      if (cell.attr != attr_) {
        again = best;  // not possible without changing colours
        break;
      }
      again += glyphs_[cell.ch];
    }
    if (again.size() < best.size()) best = std::move(again);
  } else if (row_ >= 0 && row == row_ + 1 && col == 0) {
    best = "\r\n";
  }
  out += best;
  row_ = row;
  col_ = col;
}

// The notice, broken between words to fit however narrow the terminal is.
std::string ScreenRenderer::Notice(int rows, int cols) {
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  cursor_on_ = -1;
  ShowCursor(false, out);
  const std::string text = NoticeText(rows, cols);
  std::string line;
  int line_row = 0;
  for (size_t start = 0; start < text.size() && line_row < rows;) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > cols) {
      out += CursorTo(line_row++, 0) + line;
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (line_row < rows) out += CursorTo(line_row, 0) + line.substr(0, cols);
  return out;
}

std::string ScreenRenderer::Render(const Grid& grid, int rows, int cols) {
  std::string out;
  if (rows < kRows || cols < kCols) {
    if (notice_rows_ == rows && notice_cols_ == cols) return out;
    notice_rows_ = rows;
    notice_cols_ = cols;
    valid_ = false;
    row_ = col_ = attr_ = -1;
    return Notice(rows, cols);
  }
  notice_rows_ = notice_cols_ = 0;
  const bool full = !valid_;
  if (full) {
    // Clears what lies outside the grid too, in the terminal's own colours.
    out += "\x1b[0m\x1b[H\x1b[2J";
    row_ = col_ = 0;
    attr_ = -1;
  }
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Cell cell = grid.at(r, c);
      if (!full && cell == screen_.at(r, c)) continue;
      MoveTo(r, c, grid, out);
      if (cell.attr != attr_) {
        out += Sgr(cell.attr);
        attr_ = cell.attr;
      }
      out += glyphs_[cell.ch];
      screen_.Set(r, c, cell);
      // After the last column of a terminal exactly 80 wide the cursor
      // waits to wrap; where it really is depends on the terminal.
      if (++col_ >= cols) row_ = col_ = -1;
    }
  }
  valid_ = true;
  if (grid.cursor_visible()) {
    MoveTo(grid.cursor_row(), grid.cursor_col(), grid, out);
  }
  ShowCursor(grid.cursor_visible(), out);
  return out;
}

// ---------------------------------------------------------------------------
// The terminal itself, and putting it back from a signal handler

namespace {

constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV,
                                 SIGBUS, SIGFPE,  SIGABRT, SIGILL};
constexpr int kSignalCount = sizeof(kFatalSignals) / sizeof(kFatalSignals[0]);

// What the signal handlers need, set up before they are installed. Only
// one terminal backend is open at a time.
struct Saved {
  volatile sig_atomic_t active = 0;
  termios tty{};
  char restore[512] = {};  // bytes that undo our terminal modes
  size_t restore_len = 0;
  int wake[2] = {-1, -1};  // self-pipe: SIGWINCH writes, ReadKey polls
  struct sigaction old_fatal[kSignalCount] = {};
  struct sigaction old_winch = {};
};
Saved g_saved;
bool g_open = false;          // a TerminalBackend exists (main thread only)
char g_alt_stack[64 * 1024];  // lets the handler run after a stack overflow

// Async-signal-safe: write() and tcsetattr() only.
void RestoreTerminal() {
  if (!g_saved.active) return;
  g_saved.active = 0;
  size_t done = 0;
  while (done < g_saved.restore_len) {
    ssize_t n = write(STDOUT_FILENO, g_saved.restore + done, g_saved.restore_len - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  tcsetattr(STDIN_FILENO, TCSADRAIN, &g_saved.tty);
}

void OnFatalSignal(int sig) {
  RestoreTerminal();
  // Die of the same signal, as if we had not caught it.
  struct sigaction dfl = {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void OnWinch(int) {
  const int saved_errno = errno;
  const char c = 'w';
  if (write(g_saved.wake[1], &c, 1) < 0) {
    // The pipe is full: a wake-up is already waiting.
  }
  errno = saved_errno;
}

void RestoreAtExit() { RestoreTerminal(); }

int64_t MonotonicMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000 + ts.tv_nsec / 1000000;
}

void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p = {STDOUT_FILENO, POLLOUT, 0};
      poll(&p, 1, 100);
      continue;
    }
    if (n <= 0) return;  // the terminal has gone; nothing more to show
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

// The terminal strings we use, from terminfo, or the xterm forms when TERM
// is unknown.
struct Strings {
  std::string smcup = "\x1b[?1049h", rmcup = "\x1b[?1049l";
  std::string smkx = "\x1b[?1h\x1b=", rmkx = "\x1b[?1l\x1b>";
  std::string civis = "\x1b[?25l", cnorm = "\x1b[?25h";
  std::string bel = "\a";
};

// Reads the strings from terminfo (at the end of this file).
Strings LoadStrings();

bool IsLinuxConsole() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strncmp(term, "linux", 5) == 0;
}

class Terminal final : public TerminalBackend {
 public:
  Terminal(const Options& options, const Strings& strings, bool blink_bright)
      : options_(options),
        strings_(strings),
        renderer_(ScreenRenderer::Style{blink_bright, strings.civis, strings.cnorm}) {}
  ~Terminal() override { Stop(); }

  Status Start();
  void Present(const Grid& grid) override;
  std::optional<Key> ReadKey(int64_t timeout_ms) override;
  void Bell() override { WriteAll(strings_.bel); }
  int rows() const override { return rows_; }
  int cols() const override { return cols_; }
  bool TooSmall() const override { return rows_ < kRows || cols_ < kCols; }

 private:
  enum class Ready { kTimeout, kInput, kResize };
  void Stop();
  void ReadSize();
  Ready Wait(int64_t timeout_ms, bool with_wake);
  bool ReadMore();

  Options options_;
  Strings strings_;
  ScreenRenderer renderer_;
  Grid last_;          // the grid last presented, shown again after a resize
  std::string input_;  // bytes read but not decoded yet
  bool eof_ = false;
  bool started_ = false;
  int rows_ = kRows;
  int cols_ = kCols;
};

Status Terminal::Start() {
  if (tcgetattr(STDIN_FILENO, &g_saved.tty) != 0) {
    return Status::IOError(std::string("cannot read the terminal settings: ") +
                           std::strerror(errno));
  }
  if (pipe2(g_saved.wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    return Status::IOError(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  termios raw = g_saved.tty;
  raw.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | INPCK);
  raw.c_lflag &= ~(ISIG | ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;

  std::string undo = strings_.rmkx + strings_.cnorm + "\x1b[0m";
  // Without an alternate screen, leave a clean one behind.
  undo += strings_.rmcup.empty() ? "\x1b[H\x1b[2J" : strings_.rmcup;
  if (undo.size() > sizeof g_saved.restore) undo = "\x1b[0m\x1b[?25h";
  std::memcpy(g_saved.restore, undo.data(), undo.size());
  g_saved.restore_len = undo.size();

  if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) {
    Status status = Status::IOError(std::string("cannot set the terminal to raw mode: ") +
                                    std::strerror(errno));
    close(g_saved.wake[0]);
    close(g_saved.wake[1]);
    return status;
  }
  g_saved.active = 1;
  started_ = true;

  stack_t alt = {};
  alt.ss_sp = g_alt_stack;
  alt.ss_size = sizeof g_alt_stack;
  sigaltstack(&alt, nullptr);
  struct sigaction fatal = {};
  fatal.sa_handler = OnFatalSignal;
  fatal.sa_flags = SA_ONSTACK;
  sigemptyset(&fatal.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kFatalSignals[i], &fatal, &g_saved.old_fatal[i]);
  }
  struct sigaction winch = {};
  winch.sa_handler = OnWinch;
  winch.sa_flags = SA_RESTART;
  sigemptyset(&winch.sa_mask);
  sigaction(SIGWINCH, &winch, &g_saved.old_winch);
  static bool at_exit_set = false;
  if (!at_exit_set) at_exit_set = std::atexit(RestoreAtExit) == 0;

  ReadSize();
  WriteAll(strings_.smcup + strings_.smkx);
  return Status::Ok();
}

void Terminal::Stop() {
  if (!started_) return;
  started_ = false;
  g_open = false;
  RestoreTerminal();
  for (int i = 0; i < kSignalCount; ++i) {
    sigaction(kFatalSignals[i], &g_saved.old_fatal[i], nullptr);
  }
  sigaction(SIGWINCH, &g_saved.old_winch, nullptr);
  close(g_saved.wake[0]);
  close(g_saved.wake[1]);
  g_saved.wake[0] = g_saved.wake[1] = -1;
}

void Terminal::ReadSize() {
  winsize ws = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  }
}

void Terminal::Present(const Grid& grid) {
  last_ = grid;
  WriteAll(renderer_.Render(grid, rows_, cols_));
}

Terminal::Ready Terminal::Wait(int64_t timeout_ms, bool with_wake) {
  const int64_t deadline = MonotonicMs() + timeout_ms;
  for (;;) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_saved.wake[0], POLLIN, 0}};
    int wait = -1;
    if (timeout_ms >= 0) {
      const int64_t left = deadline - MonotonicMs();
      wait = left <= 0 ? 0 : static_cast<int>(left);
    }
    const int n = poll(fds, with_wake ? 2 : 1, wait);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Ready::kInput;  // let read() report what went wrong
    if (n == 0) return Ready::kTimeout;
    if (with_wake && (fds[1].revents & POLLIN)) return Ready::kResize;
    return Ready::kInput;  // also POLLHUP/POLLERR: read() will see the end
  }
}

bool Terminal::ReadMore() {
  char buf[512];
  for (;;) {
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return true;
    if (n <= 0) {
      eof_ = true;
      return false;
    }
    input_.append(buf, static_cast<size_t>(n));
    return true;
  }
}

std::optional<Key> Terminal::ReadKey(int64_t timeout_ms) {
  const int64_t deadline = MonotonicMs() + timeout_ms;
  for (;;) {
    if (!input_.empty()) {
      DecodeResult r = DecodeKey(input_, false);
      if (r.need_more()) {
        // The start of a sequence: give the rest a moment to arrive.
        if (!eof_ && Wait(options_.escape_ms, false) == Ready::kInput && ReadMore())
          continue;
        r = DecodeKey(input_, true);
      }
      input_.erase(0, r.consumed);
      if (r.key != key::kNone) return r.key;
      continue;
    }
    if (eof_) return key::kEof;
    const int64_t left =
        timeout_ms < 0 ? -1 : std::max<int64_t>(0, deadline - MonotonicMs());
    switch (Wait(left, true)) {
      case Ready::kTimeout:
        return std::nullopt;
      case Ready::kResize: {
        char drain[64];
        while (read(g_saved.wake[0], drain, sizeof drain) > 0) {
        }
        const bool was_small = TooSmall();
        ReadSize();
        // What is still unread when the screen comes back was typed
        // behind the notice.
        if (was_small && !TooSmall()) {
          tcflush(STDIN_FILENO, TCIFLUSH);
          input_.clear();
        }
        renderer_.Invalidate();
        Present(last_);
        return key::kResize;
      }
      case Ready::kInput:
        ReadMore();
        break;
    }
  }
}

}  // namespace

bool TerminalBackend::Available() {
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

Result<std::unique_ptr<TerminalBackend>> TerminalBackend::Open(const Options& options) {
  if (!Available()) return Status::NotSupported("stdin and stdout are not a terminal");
  if (g_open) return Status::InvalidArgument("the terminal is already in use");
  const bool blink_bright = options.bright == Bright::kBoldBlink ||
                            (options.bright == Bright::kAuto && IsLinuxConsole());
  auto terminal = std::make_unique<Terminal>(options, LoadStrings(), blink_bright);
  if (Status s = terminal->Start(); !s.ok()) return s;
  g_open = true;
  return std::unique_ptr<TerminalBackend>(std::move(terminal));
}

}  // namespace vantor::term

// <term.h> defines a macro for every capability name (lines, columns,
// cursor_visible, ...), so it comes last, after every use of such names.
#include <term.h>

namespace vantor::term {
namespace {

std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr() answers (char*)-1 for a name that is no string capability.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return "";
  return s;
}

Strings LoadStrings() {
  Strings s;
  int err = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &err) != 0) return s;  // unknown TERM
  s.smcup = Capability("smcup");
  s.rmcup = Capability("rmcup");
  s.smkx = Capability("smkx");
  s.rmkx = Capability("rmkx");
  s.civis = Capability("civis");
  s.cnorm = Capability("cnorm");
  s.bel = Capability("bel");
  if (s.bel.empty()) s.bel = "\a";
  del_curterm(cur_term);
  return s;
}

}  // namespace
}  // namespace vantor::term
