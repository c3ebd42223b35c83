// HeadlessBackend: a backend for tests. It keeps the last grid presented,
// hands out keys from a script, and lets time pass only on a FakeClock, so
// a screen can be driven and read back without a terminal.
//
//   HeadlessBackend screen;
//   ASSERT_OK(screen.AddKeys("Down Down 'abc' Enter F10 Esc Ctrl-W"));
//   RunMenu(screen);                       // presents, reads keys
//   EXPECT_EQ(screen.Row(3), "  Inventory");
//   EXPECT_EQ(screen.AttrAt(3, 2), 0x70);
//
// Script: key names separated by blanks, as KeyFromName reads them, in any
// case ("Down", "PgDn", "Esc", "Ctrl-W", "C-W", "F10", "SPACE"). A run in
// single quotes types each of its characters ('abc', 'a b' with the blank);
// a quote inside a run is written twice ('it''s'). "TIMEOUT" stands for a
// wait that runs out: the next wait with a time-out returns nothing after
// its full time (a wait for ever passes over it). "SIZE=60x20" (rows x
// columns) stands for the terminal taking that size: the read there
// returns key::kResize, and TooSmall() follows the size (80 x 25 at the
// start).
//
// When the script is used up, a wait with a time-out lets the clock run for
// that time and returns nothing, and a wait for ever returns key::kEof, so
// a screen's key loop ends instead of hanging the test.
#ifndef VANTOR_PLATFORM_TERM_HEADLESS_H_
#define VANTOR_PLATFORM_TERM_HEADLESS_H_

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/status.h"
#include "platform/term/backend.h"
#include "platform/term/clock.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"

namespace vantor::term {

class HeadlessBackend : public Backend {
 public:
  // Owns a FakeClock standing at 2024-01-15 (a Monday), 09:00:00.
  HeadlessBackend();
  // Uses `clock`, which must outlive the backend.
  explicit HeadlessBackend(FakeClock& clock);
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Backend.
  void Present(const Grid& grid) override;
  std::optional<Key> ReadKey(int64_t timeout_ms) override;
  void Bell() override;
  bool TooSmall() const override { return rows_ < kRows || cols_ < kCols; }

  // Appends the keys of `script` (see above). A name that is no key, an
  // unclosed quote or a character code page 437 cannot type is
  // InvalidArgument naming it and its column, and then nothing is added.
  Status AddKeys(std::string_view script);
  // Appends one key.
  void AddKey(Key k);
  // Appends a time-out (as "TIMEOUT" in a script).
  void AddTimeout();
  // Appends a change of the terminal's size (as "SIZE=25x80" in a script).
  void AddResize(int rows, int cols);
  // Keys and time-outs not yet read.
  size_t pending() const { return queue_.size(); }

  // The last grid presented (a blank grid before the first Present).
  const Grid& frame() const { return frame_; }
  // How often Present and Bell were called.
  int presents() const { return presents_; }
  int bells() const { return bells_; }
  FakeClock& clock() { return *clock_; }

  // Reading the last frame back: a row as UTF-8 without trailing blanks,
  // one cell's attribute, and the whole screen as 25 such rows.
  std::string Row(int row) const { return frame_.RowText(row); }
  uint8_t AttrAt(int row, int col) const { return frame_.at(row, col).attr; }
  std::string Screen() const { return frame_.ToString(); }

 private:
  // A scripted time-out in the queue; no real key has this code.
  static constexpr Key kTimeoutEntry = -1;
  // A size change in the queue, its size the next of sizes_.
  static constexpr Key kResizeEntry = -2;

  std::unique_ptr<FakeClock> owned_clock_;
  FakeClock* clock_;
  std::deque<Key> queue_;
  std::deque<std::pair<int, int>> sizes_;  // rows, columns of the size changes
  int rows_ = kRows;
  int cols_ = kCols;
  Grid frame_;
  int presents_ = 0;
  int bells_ = 0;
};

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_HEADLESS_H_
