/*
 * Checks that the bytes a ScreenRenderer returns put the right picture on a terminal. Some tests
 * feed them to a small emulator and compare its cells with the grid; others compare the bytes
 * themselves, which also pins how many are sent. A renderer remembers the frame it drew last, so
 * several tests render once to set a starting point and then look at what the next call adds. The
 * emulator keeps its state between feeds as well, so the frames of one renderer must reach it in
 * order, beginning with a full one.
 */
#include "platform/term/terminal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/term/colour.h"

namespace vantor::term {
namespace {

// PC colour number of an ANSI colour number (the inverse of the renderer's
// table).
constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A small terminal that understands exactly what the renderer may send:
// CUP, CUF, CR, LF, SGR, ED 2, cursor show/hide and UTF-8 text. Anything
// else is a test failure. Cells cleared by ED have no attribute (-1).
class MiniTerminal {
 public:
  // Attributes start at -1, which no grid cell can have, so a cell the renderer leaves out is
  // noticed even if it should look blank.
  MiniTerminal(int rows, int cols)
      : rows_(rows), cols_(cols), ch_(rows * cols, ' '), attr_(rows * cols, -1) {}

  // Escape and Text return the index after what they consumed. Cursor, colours and pending wrap
  // outlast the call, so a later frame continues where the last one ended.
  void Feed(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        i = Escape(bytes, i);
      } else if (c == '\r') {
        col_ = 0, wrap_ = false, ++i;
      } else if (c == '\n') {
        ASSERT_LT(row_ + 1, rows_) << "LF on the last line scrolls";
        // LF keeps the column; the renderer has to send CR as well to reach the start of the next
        // row.
        ++row_, wrap_ = false, ++i;
      } else {
        i = Text(bytes, i);
      }
    }
  }

  int ch(int r, int c) const { return ch_[r * cols_ + c]; }
  int attr(int r, int c) const { return attr_[r * cols_ + c]; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursor_on() const { return cursor_on_; }

 private:
  size_t Escape(std::string_view b, size_t i) {
    // Handled before the general parser, whose parameter loop takes digits and semicolons and
    // would stop at the '?'.
    if (b.substr(i, 6) == "\x1b[?25l" || b.substr(i, 6) == "\x1b[?25h") {
      cursor_on_ = b[i + 5] == 'h';
      return i + 6;
    }
    EXPECT_EQ(b.substr(i, 2), "\x1b[") << "at " << i;
    // Starting with one zero means params[0] exists even for a bare "\x1b[H", and an omitted
    // number reads as 0.
    std::vector<int> params(1, 0);
    size_t j = i + 2;
    for (; j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';'); ++j) {
      if (b[j] == ';') {
        params.push_back(0);
      } else {
        params.back() = params.back() * 10 + (b[j] - '0');
      }
    }
    if (j >= b.size()) {
      ADD_FAILURE() << "sequence cut short";
      return j;
    }
    switch (b[j]) {
      case 'H':
        // Positions are sent one-based and kept zero-based, with 0 or a missing number meaning 1:
        // "\x1b[5;31H" gives row 4, column 30.
        row_ = (params.size() > 0 && params[0] ? params[0] : 1) - 1;
        col_ = (params.size() > 1 && params[1] ? params[1] : 1) - 1;
        wrap_ = false;
        break;
      case 'C':
        // A count of 0 moves one column, and the move stops at the right edge without wrapping.
        col_ = std::min(cols_ - 1, col_ + std::max(1, params[0]));
        wrap_ = false;
        break;
      case 'J':
        EXPECT_EQ(params[0], 2);
        // Clearing leaves the cursor and the current colours as they were.
        std::fill(ch_.begin(), ch_.end(), ' ');
        std::fill(attr_.begin(), attr_.end(), -1);
        break;
      case 'm':
        // Parameters apply from left to right, so in "0;1;37;44" the reset comes first and does
        // not undo the colours after it.
        for (int p : params) Sgr(p);
        break;
      default:
        ADD_FAILURE() << "unexpected sequence ending in '" << b[j] << "'";
    }
    return j + 1;
  }

  // Updates the colours that later text will take. For "97;44" the foreground becomes kPc[7] + 8 =
  // 15 and the background kPc[4] = 1, which Text stores as 0x1f.
  void Sgr(int p) {
    if (p == 0) {
      fg_ = bg_ = -1, bold_ = blink_ = false;
    } else if (p == 1) {
      bold_ = true;
    } else if (p == 5) {
      blink_ = true;
    } else if (p >= 30 && p <= 37) {
      fg_ = kPc[p - 30];
    } else if (p >= 90 && p <= 97) {
      fg_ = kPc[p - 90] + 8;
    } else if (p >= 40 && p <= 47) {
      bg_ = kPc[p - 40];
    } else if (p >= 100 && p <= 107) {
      bg_ = kPc[p - 100] + 8;
    } else {
      ADD_FAILURE() << "unexpected SGR " << p;
    }
  }

  size_t Text(std::string_view b, size_t i) {
    // One UTF-8 character.
    size_t n = 1;
    // The lead byte gives the length of the character; it must convert to exactly one CP437 byte,
    // because one character fills one cell.
    const auto lead = static_cast<unsigned char>(b[i]);
    if (lead >= 0xf0) {
      n = 4;
    } else if (lead >= 0xe0) {
      n = 3;
    } else if (lead >= 0xc0) {
      n = 2;
    }
    const std::string cp437 = Utf8ToCp437(b.substr(i, n));
    EXPECT_EQ(cp437.size(), 1u);
    if (wrap_) {  // the delayed wrap of the last column
      col_ = 0, wrap_ = false;
      ++row_;
    }
    EXPECT_TRUE(row_ >= 0 && row_ < rows_ && col_ >= 0 && col_ < cols_);
    // Each grid cell has an explicit attribute, so colours must have been set before the first
    // character is written.
    if (fg_ < 0 || bg_ < 0) ADD_FAILURE() << "text in the default colours";
    // Bold and blink stand for the bright bit of foreground and background. "0;1;5;33;41" gives 6
    // | 8 = 14 and 4 | 8 = 12, hence attribute 0xce.
    const int fg = (fg_ & 15) | (bold_ ? 8 : 0);
    const int bg = (bg_ & 15) | (blink_ ? 8 : 0);
    ch_[row_ * cols_ + col_] = static_cast<unsigned char>(cp437[0]);
    attr_[row_ * cols_ + col_] = bg << 4 | fg;
    // After the last column the cursor stays there and the wrap waits for the next character, so a
    // full bottom row does not scroll.
    if (col_ + 1 < cols_) {
      ++col_;
    } else {
      wrap_ = true;
    }
    return i + n;
  }

  int rows_, cols_;
  // Both are stored row by row, cell (r, c) at r * cols_ + c.
  std::vector<int> ch_, attr_;
  int row_ = 0, col_ = 0;
  // True only while col_ is the last column and a character has just been written there; CR, LF
  // and cursor moves cancel it.
  bool wrap_ = false;
  // -1 is the terminal's default colour, in force until an SGR sets another and again after SGR 0.
  int fg_ = -1, bg_ = -1;
  bool bold_ = false, blink_ = false;
  bool cursor_on_ = true;
};

// Every grid cell, character and attribute, as the terminal shows it;
// and the cursor.
void ExpectShows(const MiniTerminal& t, const Grid& g) {
  int wrong = 0;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Cell cell = g.at(r, c);
      // Code 0 has no glyph of its own and is expected as a blank.
      const int want_ch = cell.ch == 0 ? ' ' : cell.ch;
      if (t.ch(r, c) != want_ch || t.attr(r, c) != cell.attr) {
        // Only the first five wrong cells are printed, but all are counted, so a badly broken
        // frame stays readable.
        if (++wrong <= 5) {
          ADD_FAILURE() << "cell " << r << "," << c << ": shows " << t.ch(r, c) << "/"
                        << t.attr(r, c) << ", grid " << want_ch << "/" << int{cell.attr};
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(t.cursor_on(), g.cursor_visible());
  // The position matters only while the cursor is visible; when hidden it may rest wherever
  // drawing ended.
  if (g.cursor_visible()) {
    EXPECT_EQ(t.row(), g.cursor_row());
    EXPECT_EQ(t.col(), g.cursor_col());
  }
}

// A grid with every character code and every attribute in it.
Grid Busy() {
  Grid g;
  // As 7 and 256 share no factor, any 256 cells in a row hold every code. The attribute changes
  // every three cells and has gone through all values after 768 of them.
  for (int i = 0; i < kRows * kCols; ++i) {
    g.Set(i / kCols, i % kCols,
          Cell{static_cast<uint8_t>(i * 7 % 256), static_cast<uint8_t>(i / 3 % 256)});
  }
  return g;
}

TEST(ScreenRendererTest, FirstFrameClearsAndWritesEveryCell) {
  for (bool blink : {false, true}) {
    SCOPED_TRACE(blink ? "bold/blink" : "SGR 90-107");
    ScreenRenderer renderer(ScreenRenderer::Style{.blink_bright = blink});
    MiniTerminal t(kRows, kCols);
    Grid g = Busy();
    g.SetCursor(7, 11);
    const std::string out = renderer.Render(g, kRows, kCols);
    // rfind with position 0 tests for a prefix. The colour reset precedes the clear because many
    // terminals erase with the current background.
    EXPECT_EQ(out.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    t.Feed(out);
    ExpectShows(t, g);
  }
}

TEST(ScreenRendererTest, RandomChangesEndUpOnTheScreen) {
  // Frames that differ by a few cells, a rectangle, a cursor move: after
  // each, the terminal shows exactly the grid, on an 80-column terminal
  // (delayed wrap at the right edge) and on a wider one.
  for (int cols : {80, 100}) {
    SCOPED_TRACE(cols);
    // A fixed seed repeats the same frames on each run, so a failure can be reproduced.
    std::mt19937 rng(cols);
    ScreenRenderer renderer(ScreenRenderer::Style{});
    MiniTerminal t(kRows + 5, cols);
    Grid g;
    for (int frame = 0; frame < 200; ++frame) {
      const int changes = static_cast<int>(rng() % 12);
      for (int i = 0; i < changes; ++i) {
        const int r = static_cast<int>(rng() % kRows),
                  c = static_cast<int>(rng() % kCols);
        // About two changes in three keep the cell's present attribute, which mixes runs of equal
        // colour with colour changes.
        const auto attr = static_cast<uint8_t>(rng() % 3 == 0 ? rng() : g.at(r, c).attr);
        // One change in four fills a rectangle of up to 4 rows by 30 columns, whose far corner may
        // lie beyond the grid, such as row 24 + 3 = 27.
        if (rng() % 4 == 0) {
          g.Fill(r, c, r + static_cast<int>(rng() % 4), c + static_cast<int>(rng() % 30),
                 static_cast<uint8_t>(rng()), attr);
        } else {
          g.Set(r, c, Cell{static_cast<uint8_t>(rng()), attr});
        }
      }
      g.SetCursor(static_cast<int>(rng() % kRows), static_cast<int>(rng() % kCols));
      g.SetCursorVisible(rng() % 2 == 0);
      t.Feed(renderer.Render(g, kRows + 5, cols));
      ExpectShows(t, g);
      // Later frames build on this one, so going on would only repeat the same errors.
      if (HasFailure()) return;
    }
  }
}

TEST(ScreenRendererTest, SmallChangesCostFewBytes) {
  Grid base;
  base.Fill(0, 0, kRows - 1, kCols - 1, '.', 0x1e);
  // With the cursor hidden, no cursor bytes mix into the expected strings, except in the case that
  // shows it.
  base.SetCursorVisible(false);
  struct Case {
    const char* what;
    void (*change)(Grid&);
    std::string_view want;
  };
  const Case kCases[] = {
      {"nothing", [](Grid&) {}, ""},
      {"one cell, same attribute",
       [](Grid& g) {
         g.Set(4, 30, Cell{'X', 0x1e});
       },
       "\x1b[5;31HX"},
      {"one cell, new attribute",
       [](Grid& g) {
         g.Set(4, 30, Cell{'X', 0x4f});
       },
       "\x1b[5;31H\x1b[97;41mX"},
      {"two cells one apart: rewrite the one between",
       [](Grid& g) {
         // Sending the '.' between them again costs one byte, less than any cursor move.
         g.Set(2, 10, Cell{'A', 0x1e});
         g.Set(2, 12, Cell{'B', 0x1e});
       },
       "\x1b[3;11HA.B"},
      {"two cells far apart on a row: move forward",
       [](Grid& g) {
         // Writing 'A' leaves the cursor at column 11, so the move forward is 40 - 11 = 29.
         g.Set(2, 10, Cell{'A', 0x1e});
         g.Set(2, 40, Cell{'B', 0x1e});
       },
       "\x1b[3;11HA\x1b[29CB"},
      {"end of one row, start of the next",
       [](Grid& g) {
         // CR LF takes two bytes where "\x1b[4;1H" would take six.
         g.Set(2, 78, Cell{'A', 0x1e});
         g.Set(3, 0, Cell{'B', 0x1e});
       },
       "\x1b[3;79HA\r\nB"},
      {"cursor shown", [](Grid& g) { g.SetCursorVisible(true), g.SetCursor(24, 79); },
       "\x1b[25;80H\x1b[?25h"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own renderer, first shown the base frame, so changes do not add up. That
    // frame also leaves 0x1e as the current colour, which is why most cases expect no SGR.
    ScreenRenderer renderer(ScreenRenderer::Style{});
    (void)renderer.Render(base, kRows, kCols);
    Grid next = base;
    c.change(next);
    EXPECT_EQ(renderer.Render(next, kRows, kCols), c.want);
  }
}

TEST(ScreenRendererTest, SgrForEveryStyle) {
  struct Case {
    uint8_t attr;
    std::string_view sgr;
    std::string_view bold_blink;
  };
  // The high four bits are the background, the low four the foreground. For 0x6e, foreground 14 is
  // 8 + 6 and gives 93, background 6 gives 43. The bold/blink form begins with 0 to drop a bold or
  // blink left from before.
  const Case kCases[] = {
      {0x07, "\x1b[37;40m", "\x1b[0;37;40m"},
      {0x1f, "\x1b[97;44m", "\x1b[0;1;37;44m"},
      {0x08, "\x1b[90;40m", "\x1b[0;1;30;40m"},  // the shadow
      {0xf0, "\x1b[30;107m", "\x1b[0;5;30;47m"},
      {0x6e, "\x1b[93;43m", "\x1b[0;1;33;43m"},  // yellow on brown
      {0xce, "\x1b[93;101m", "\x1b[0;1;5;33;41m"},
      {0x35, "\x1b[35;46m", "\x1b[0;35;46m"},
  };
  const ScreenRenderer sgr(ScreenRenderer::Style{});
  const ScreenRenderer blink(ScreenRenderer::Style{.blink_bright = true});
  for (const Case& c : kCases) {
    SCOPED_TRACE(int{c.attr});
    EXPECT_EQ(sgr.Sgr(c.attr), c.sgr);
    EXPECT_EQ(blink.Sgr(c.attr), c.bold_blink);
  }
}

// The text lines a notice puts on the screen, one per cursor move.
std::vector<std::string> NoticeLines(std::string_view out) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < out.size();) {
    if (out[i] != '\x1b') {
      if (lines.empty()) lines.emplace_back();
      lines.back() += out[i++];
      continue;
    }
    // Skips ESC and '[' together, since '[' itself lies in the range of final bytes that ends the
    // search.
    size_t j = i + 2;
    while (j < out.size() && !(out[j] >= 0x40 && out[j] <= 0x7e)) ++j;
    if (out.substr(i, j + 1 - i).ends_with(";1H")) lines.emplace_back();
    i = j + 1;
  }
  return lines;
}

TEST(ScreenRendererTest, SmallTerminalGetsANoticeUntilItGrows) {
  ScreenRenderer renderer(ScreenRenderer::Style{});
  Grid g = Busy();
  (void)renderer.Render(g, kRows, kCols);

  struct Case {
    int rows, cols;
    std::vector<std::string> lines;
  };
  // Sizes are listed as rows, columns but shown as columns x rows. The sentence up to "is" has 57
  // characters: with " 60x20" it would need 63, too many for 60 columns but not for 79.
  const Case kCases[] = {
      {20, 60, {"VANTOR needs a terminal of at least 80 x 25 - this one is", "60x20"}},
      {25, 79, {"VANTOR needs a terminal of at least 80 x 25 - this one is 79x25"}},
      {10, 30, {"VANTOR needs a terminal of at", "least 80 x 25 - this one is", "30x10"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    const std::string notice = renderer.Render(g, c.rows, c.cols);
    EXPECT_EQ(NoticeLines(notice), c.lines);
    EXPECT_NE(notice.find("\x1b[?25l"), std::string::npos);  // no cursor on the notice
    EXPECT_EQ(renderer.Render(g, c.rows, c.cols), "");       // drawn once per size
  }

  // Large enough again: everything is drawn anew.
  MiniTerminal t(30, 100);
  // The emulator starts empty, so the comparison passes only if the whole grid is sent and not
  // just changes since the notice.
  t.Feed(renderer.Render(g, 30, 100));
  ExpectShows(t, g);
  // The rest of the larger terminal is left blank.
  EXPECT_EQ(t.attr(kRows, 0), -1);
  EXPECT_EQ(t.attr(0, kCols), -1);
}

TEST(ScreenRendererTest, InvalidateRepaintsEverything) {
  ScreenRenderer renderer(ScreenRenderer::Style{});
  Grid g = Busy();
  (void)renderer.Render(g, kRows, kCols);
  // Without this call the unchanged grid would produce no bytes, and the new terminal would stay
  // empty.
  renderer.Invalidate();
  MiniTerminal t(kRows, kCols);
  t.Feed(renderer.Render(g, kRows, kCols));  // onto an empty terminal
  ExpectShows(t, g);
}

}  // namespace
}  // namespace vantor::term
