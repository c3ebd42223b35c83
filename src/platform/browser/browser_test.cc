#include "platform/browser/browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/browser/memory_source.h"
#include "platform/value/text.h"
#include "platform/widgets/widgets_testing.h"
#include "testutil/status_testing.h"

namespace vantor::browser {
namespace {

namespace key = term::key;
using term::Key;
using value::Decimal;
using value::Value;
using widgets::TestScreen;

// Seven columns over a 40-wide rectangle (rows 3 to 12, columns 1 to 40):
// heading row 3, heading separator row 4, eight data rows 5 to 12. With
// " │ " between them CODE, NAME, QTY and DATE fill 36 columns, so E, F and
// G are reached by scrolling.
constexpr int kTop = 3;
constexpr int kLeft = 1;
constexpr int kBottom = 12;
constexpr int kRight = 40;
constexpr int kDataTop = 5;
constexpr int kDataRows = 8;

struct Fixture {
  explicit Fixture(int records, BrowserOptions browser_options = Options())
      : options(std::move(browser_options)) {
    for (int n = 1; n <= records; ++n) {
      src.Append(
          {Value::Char(CodeOf(n)), Value::Char("NAME" + std::to_string(n)),
           Value::Number(n), Value::FromDate(*value::Date::FromYmd(2024, 1, 1) + n),
           Value::Char("e" + std::to_string(n)), Value::Char("f" + std::to_string(n)),
           Value::Char("g" + std::to_string(n))});
    }
  }

  static BrowserOptions Options() {
    return {.top = kTop,
            .left = kLeft,
            .bottom = kBottom,
            .right = kRight,
            .heading_separator = Utf8ToCp437("═╤═"),
            .column_separator = Utf8ToCp437(" │ "),
            .procedure = "T_BRWS"};
  }
  static std::string CodeOf(int n) {
    std::string digits = std::to_string(n);
    return "C" + std::string(4 - digits.size(), '0') + digits;
  }

  std::vector<Column> Columns() {
    return {src.FieldColumn("CODE", "CODE", "!!!!!"),
            src.FieldColumn("NAME", "NAME", "!!!!!!!!"),
            src.FieldColumn("QTY", " QTY", "999.99"),
            src.FieldColumn("DATE", "DATE"),
            src.FieldColumn("E", "E"),
            src.FieldColumn("F", "F"),
            src.FieldColumn("G", "G")};
  }

  Browser& Make() {
    browser = std::make_unique<Browser>(src, Columns(), options);
    return *browser;
  }

  // Runs the browser over `keys`: Enter and characters edit the cell,
  // Escape leaves, everything else is a movement key.
  Key RunEditing(std::string_view keys) {
    screen.Keys(keys);
    if (!browser) Make();
    return browser->Run(screen.ctx, [this](Browser& b, const KeyEvent& e) {
      if (e.key == key::kEscape) return Action::kLeave;
      if (e.key == key::kEnter || term::IsCharKey(e.key)) {
        last_edit = b.EditCell(screen.ctx, e.key);
        return Action::kSkip;
      }
      return Action::kContinue;
    });
  }

  // The code shown on data row i (from 0) of the last painted grid.
  std::string CodeOnRow(int i) const { return screen.Cells(kDataTop + i, kLeft, 5); }

  TestScreen screen;
  MemorySource src{{{"CODE", value::Type::kChar, 5},
                    {"NAME", value::Type::kChar, 8},
                    {"QTY", value::Type::kNumeric, 6, 2},
                    {"DATE", value::Type::kDate, 8},
                    {"E", value::Type::kChar, 10},
                    {"F", value::Type::kChar, 10},
                    {"G", value::Type::kChar, 10}}};
  BrowserOptions options;
  std::unique_ptr<Browser> browser;
  EditResult last_edit;
};

// Fills the browser's rectangle with '#', to see what was painted since.
void Smudge(TestScreen& s) { s.grid.Fill(kTop, kLeft, kBottom, kRight, '#', 0x07); }

TEST(BrowserTest, PaintsHeadingsSeparatorsAndHighlightedCell) {
  BrowserOptions options = Fixture::Options();
  options.footing_separator = Utf8ToCp437("═╧═");
  Fixture f(3, options);
  Browser& b = f.Make();
  b.PaintAll(f.screen.ctx);
  const std::vector<std::string> want = {
      " CODE    NAME        QTY     DATE",
      " ══════╤══════════╤════════╤═════════════",
      " C0001 │ NAME1    │   1.00 │ 24.01.02",
      " C0002 │ NAME2    │   2.00 │ 24.01.03",
      " C0003 │ NAME3    │   3.00 │ 24.01.04",
      "       │          │        │",
  };
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.screen.grid.RowText(kTop + static_cast<int>(i)), want[i]);
  }
  // Data rows 5 to 11, the footing separator on the rectangle's last row.
  EXPECT_EQ(b.rows(), 7);
  EXPECT_EQ(f.screen.grid.RowText(kBottom), " ══════╧══════════╧════════╧═════════════");
  EXPECT_EQ(f.screen.grid.RowText(11), "       │          │        │");

  // Only the current cell is in the enhanced pair.
  const uint8_t standard = f.screen.colour.standard();
  const uint8_t enhanced = f.screen.colour.enhanced();
  for (int x = kLeft; x <= kRight; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(f.screen.Attr(kDataTop, x), x <= 5 ? enhanced : standard);
    EXPECT_EQ(f.screen.Attr(kDataTop + 1, x), standard);
  }
  b.Move(key::kRight);
  b.PaintAll(f.screen.ctx);
  EXPECT_EQ(f.screen.Attr(kDataTop, 1), standard);
  EXPECT_EQ(f.screen.Attr(kDataTop, 9), enhanced);
  EXPECT_EQ(f.screen.Attr(kDataTop, 17), standard);
  EXPECT_EQ(b.cell().row, kDataTop);
  EXPECT_EQ(b.cell().col, 9);
  EXPECT_EQ(b.cell().width, 8);
}

TEST(BrowserTest, MovementKeys) {
  struct Case {
    std::string_view keys;
    int freeze;
    int column, row;
    int64_t record;
    int left_column;  // first unfrozen column on screen
  };
  const Case kCases[] = {
      {"Down", 0, 1, 2, 2, 1},
      {"Up", 0, 1, 1, 1, 1},  // stops at the top
      {"Down Down Down Down Down Down Down", 0, 1, 8, 8, 1},
      {"Down Down Down Down Down Down Down Down", 0, 1, 8, 9, 1},  // scrolls
      {"Down Down Down Down Down Down Down Down Up", 0, 1, 7, 8, 1},
      {"PgDn", 0, 1, 1, 9, 1},
      {"Down Down PgDn", 0, 1, 3, 11, 1},
      {"Down Down PgDn PgUp", 0, 1, 3, 3, 1},
      {"PgUp", 0, 1, 1, 1, 1},
      {"Down Down PgUp", 0, 1, 1, 1, 1},
      // Near the end a page lands on a full last screen, then on the last record.
      {"PgDn PgDn PgDn PgDn PgDn PgDn PgDn", 0, 1, 5, 57, 1},
      {"PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn", 0, 1, 8, 60, 1},
      {"PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn PgDn", 0, 1, 8, 60, 1},
      {"Ctrl-PgDn", 0, 1, 8, 60, 1},
      {"Ctrl-PgDn Down", 0, 1, 8, 60, 1},
      {"Ctrl-PgDn PgUp", 0, 1, 8, 52, 1},
      {"Ctrl-PgDn Up Ctrl-PgUp", 0, 1, 1, 1, 1},
      {"Right", 0, 2, 1, 1, 1},
      {"Left", 0, 1, 1, 1, 1},
      {"Right Right Left", 0, 2, 1, 1, 1},
      {"End", 0, 4, 1, 1, 1},
      {"End Right", 0, 5, 1, 1, 3},  // E scrolls in: C, D, E on screen
      {"End Right Home", 0, 3, 1, 1, 3},
      {"End Right End", 0, 5, 1, 1, 3},
      {"Ctrl-End", 0, 7, 1, 1, 5},
      {"Ctrl-End Left Left Left", 0, 4, 1, 1, 4},
      {"Ctrl-End Ctrl-Home", 0, 1, 1, 1, 1},
      {"Ctrl-Right", 0, 2, 1, 1, 2},  // the highlight moves off a column leaving
      {"Right Right Ctrl-Right", 0, 3, 1, 1, 2},
      {"Ctrl-Right Ctrl-Left", 0, 2, 1, 1, 1},
      {"Ctrl-Left", 0, 1, 1, 1, 1},
      {"Ctrl-Right Ctrl-Right Ctrl-Right Ctrl-Right Ctrl-Right", 0, 5, 1, 1, 5},
      {"Ctrl-End Ctrl-Left", 0, 6, 1, 1, 4},  // G leaves the screen
      // Two frozen columns (CODE, NAME).
      {"Ctrl-Right", 2, 1, 1, 1, 4},
      {"Right Right Ctrl-Right", 2, 4, 1, 1, 4},
      {"Ctrl-End", 2, 7, 1, 1, 7},
      {"Ctrl-End Left", 2, 6, 1, 1, 6},
      {"Ctrl-End Home", 2, 1, 1, 1, 7},
      {"Ctrl-End Home Right", 2, 2, 1, 1, 7},
      {"Ctrl-End Home Right Right", 2, 3, 1, 1, 3},
      {"Ctrl-End Ctrl-Home", 2, 1, 1, 1, 3},
      {"Ctrl-End Ctrl-Left Ctrl-Left Ctrl-Left Ctrl-Left Ctrl-Left", 2, 4, 1, 1, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    Fixture f(60);
    Browser& b = f.Make();
    b.SetFreeze(c.freeze);
    f.screen.Keys(c.keys);
    EXPECT_EQ(b.Run(f.screen.ctx), key::kEof);
    EXPECT_EQ(b.column(), c.column);
    EXPECT_EQ(b.row(), c.row);
    EXPECT_EQ(b.record(), c.record);
    EXPECT_EQ(b.left_column(), c.left_column);
    // What is on screen agrees: the current record's code on the current
    // row (when the code column is on screen), the current cell lit.
    if (c.left_column == 1 || c.freeze > 0) {
      EXPECT_EQ(f.CodeOnRow(b.row() - 1), Fixture::CodeOf(static_cast<int>(c.record)));
    }
    EXPECT_EQ(f.screen.Attr(b.cell().row, b.cell().col), f.screen.colour.enhanced());
  }
}

TEST(BrowserTest, HitTopAndBottomAreReported) {
  Fixture f(3);
  Browser& b = f.Make();
  b.Move(key::kUp);
  EXPECT_TRUE(b.hit_top());
  b.Move(key::kDown);
  EXPECT_FALSE(b.hit_top());
  EXPECT_FALSE(b.hit_bottom());
  b.Move(key::kPgDn);  // the last screen: to the last record
  EXPECT_FALSE(b.hit_bottom());
  EXPECT_EQ(b.record(), 3);
  b.Move(key::kPgDn);
  EXPECT_TRUE(b.hit_bottom());
}

// Whatever the keys, the data rows show consecutive records in view with
// the current one on the current row, also when rows were scrolled before
// being painted and when some records are hidden.
TEST(BrowserTest, ScreenAlwaysShowsTheRecordsAroundTheCurrentOne) {
  const Key kKeys[] = {key::kUp,   key::kDown, key::kDown,     key::kDown,
                       key::kPgUp, key::kPgDn, key::kCtrlPgUp, key::kCtrlPgDn};
  for (const bool filtered : {false, true}) {
    SCOPED_TRACE(filtered);
    Fixture f(40);
    if (filtered) f.src.SetFilter([](int64_t recno) { return recno % 3 != 0; });
    std::vector<int64_t> in_view;
    for (int64_t r = 1; r <= 40; ++r) {
      if (!filtered || r % 3 != 0) in_view.push_back(r);
    }
    Browser& b = f.Make();
    std::mt19937 rng(7);
    for (int step = 0; step < 400; ++step) {
      b.Move(kKeys[rng() % std::size(kKeys)]);
      if (rng() % 3 != 0) continue;  // let scrolls pile up unpainted
      b.PaintAll(f.screen.ctx);
      const auto cur = std::find(in_view.begin(), in_view.end(), b.record());
      ASSERT_NE(cur, in_view.end());
      const int first = static_cast<int>(cur - in_view.begin()) - (b.row() - 1);
      ASSERT_GE(first, 0);
      for (int i = 0; i < kDataRows; ++i) {
        SCOPED_TRACE(step * 100 + i);
        const size_t at = static_cast<size_t>(first + i);
        ASSERT_LT(at, in_view.size());  // always a full screen here
        ASSERT_EQ(f.CodeOnRow(i), Fixture::CodeOf(static_cast<int>(in_view[at])));
      }
      ASSERT_EQ(f.src.RecNo(), b.record());  // the source stands on it
    }
  }
}

TEST(BrowserTest, FrozenColumnsStayWhileTheOthersScroll) {
  Fixture f(5);
  Browser& b = f.Make();
  b.SetFreeze(2);
  b.Move(key::kCtrlEnd);
  b.PaintAll(f.screen.ctx);
  EXPECT_EQ(f.screen.grid.RowText(kTop), " CODE    NAME       G");
  EXPECT_EQ(f.screen.grid.RowText(kDataTop), " C0001 │ NAME1    │ g1");
  b.Move(key::kCtrlLeft);  // G no longer fits beside F
  b.PaintAll(f.screen.ctx);
  EXPECT_EQ(f.screen.grid.RowText(kTop), " CODE    NAME       F");
  EXPECT_EQ(b.column(), 6);
  // Unfreezing leaves the view where it is until the caller pans home.
  b.SetFreeze(0);
  b.PaintAll(f.screen.ctx);
  EXPECT_EQ(b.left_column(), 6);
  EXPECT_EQ(f.screen.grid.RowText(kTop), " F            G");
  b.Move(key::kCtrlHome);
  b.PaintAll(f.screen.ctx);
  EXPECT_EQ(f.screen.grid.RowText(kTop), " CODE    NAME        QTY     DATE");
}

TEST(BrowserTest, HandlerSeesEachKeyWithTheState) {
  struct Seen {
    Key key;
    int column, row;
    int64_t record;
    bool operator==(const Seen&) const = default;
  };
  Fixture f(20);
  std::vector<Seen> seen;
  f.screen.Keys("Down Right F5 Down F10 Down");
  Browser& b = f.Make();
  const Key end = b.Run(f.screen.ctx, [&](Browser&, const KeyEvent& e) {
    seen.push_back({e.key, e.column, e.row, e.record});
    if (e.key == key::kF10) return Action::kLeave;
    if (e.key == key::kF5) return Action::kSkip;
    return Action::kContinue;
  });
  EXPECT_EQ(end, key::kF10);
  const std::vector<Seen> want = {{key::kDown, 1, 1, 1},
                                  {key::kRight, 1, 2, 2},
                                  {key::kF5, 2, 2, 2},
                                  {key::kDown, 2, 2, 2},
                                  {key::kF10, 2, 3, 3}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(f.screen.backend.pending(), 1u);  // the last Down was not read
  EXPECT_EQ(f.src.RecNo(), 3);

  // kSkip keeps a movement key from moving.
  Fixture g(20);
  g.screen.Keys("Down Down");
  Browser& gb = g.Make();
  gb.Run(g.screen.ctx, [](Browser&, const KeyEvent&) { return Action::kSkip; });
  EXPECT_EQ(gb.record(), 1);
}

TEST(BrowserTest, HandlerAsksForARepaintOfOneRowOrAll) {
  Fixture f(20);
  const int name = f.src.FieldIndex("NAME");
  // F7 changes rows 1 and 2 behind the browser's back and repaints one row;
  // F8 does the same and repaints all; F3 moves the source (a find).
  Browser& b = f.Make();
  b.PaintAll(f.screen.ctx);
  f.screen.Keys("F7");
  auto handler = [&](Browser&, const KeyEvent& e) {
    switch (e.key) {
      case key::kF7:
      case key::kF8:
        f.src.at(1, name) = Value::Char("ONE     ");
        f.src.at(2, name) = Value::Char("TWO     ");
        return e.key == key::kF7 ? Action::kRepaintRow : Action::kRepaint;
      case key::kF3:
        EXPECT_TRUE(f.src.GoTo(15));
        return Action::kRepaint;
      default:
        return Action::kContinue;
    }
  };
  b.Run(f.screen.ctx, handler);
  EXPECT_EQ(f.screen.Cells(kDataTop, 9, 8), "ONE     ");
  EXPECT_EQ(f.screen.Cells(kDataTop + 1, 9, 8), "NAME2   ");
  f.screen.Keys("F8");
  b.Run(f.screen.ctx, handler);
  EXPECT_EQ(f.screen.Cells(kDataTop + 1, 9, 8), "TWO     ");
  f.screen.Keys("F3");
  b.Run(f.screen.ctx, handler);
  EXPECT_EQ(b.record(), 15);
  EXPECT_EQ(b.row(), 3);  // the screen stays full: records 13 to 20
  EXPECT_EQ(f.CodeOnRow(2), "C0015");
}

// The hook runs before every key is read; one that pushes Right whenever
// the highlight lands on column 1 keeps it out of that column.
TEST(BrowserTest, HookRunsBeforeEachKey) {
  Fixture f(20);
  std::vector<Key> handled;
  f.screen.Keys("Ctrl-End Ctrl-Home Left Home");
  Browser& b = f.Make();
  int hooks = 0;
  b.Run(
      f.screen.ctx,
      [&](Browser&, const KeyEvent& e) {
        handled.push_back(e.key);
        return Action::kContinue;
      },
      [&](Browser& br) {
        ++hooks;
        if (br.column() == 1) f.screen.keyboard.Push(key::kRight);
      });
  EXPECT_EQ(b.column(), 2);
  const std::vector<Key> want = {key::kRight, key::kCtrlEnd, key::kCtrlHome, key::kRight,
                                 key::kLeft,  key::kRight,   key::kHome,     key::kRight};
  EXPECT_EQ(handled, want);
  EXPECT_EQ(hooks, 9);  // and once more before the end of input
}

TEST(BrowserTest, RepaintStopsWhileKeysWaitAndFinishesWhenNoneDo) {
  Fixture f(20);
  Browser& b = f.Make();
  Smudge(f.screen);
  f.screen.keyboard.Push(key::kDown);
  EXPECT_FALSE(b.PaintUntilKey(f.screen.ctx));
  for (int row = kTop; row <= kBottom; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(f.screen.Cells(row, kLeft, 5), "#####");
  }
  EXPECT_EQ(f.screen.keyboard.Poll(), key::kDown);
  EXPECT_TRUE(b.PaintUntilKey(f.screen.ctx));
  EXPECT_EQ(f.screen.grid.RowText(kTop), " CODE    NAME        QTY     DATE");
  for (int i = 0; i < kDataRows; ++i) EXPECT_EQ(f.CodeOnRow(i), Fixture::CodeOf(i + 1));
}

// A key typed while the rows are being painted stops the painting after
// the row in hand.
TEST(BrowserTest, KeyTypedMidwayLeavesTheRemainingRowsUnpainted) {
  term::HeadlessBackend backend;
  term::Grid grid;
  int looks = 0;
  term::Keyboard keyboard(backend, backend.clock(), [&] {
    if (++looks == 4) backend.AddKey(key::kPgDn);
  });
  term::ColourSetting colour;
  widgets::WidgetContext ctx(grid, keyboard, colour, backend, backend.clock());
  Fixture f(20);
  Browser& b = f.Make();
  grid.Fill(kTop, kLeft, kBottom, kRight, '#', 0x07);
  // Three looks find nothing: headings, the current row and one more row
  // are painted; the fourth finds the key.
  EXPECT_FALSE(b.PaintUntilKey(ctx));
  EXPECT_EQ(TestScreen::Cells(grid, kTop, kLeft, 5), "CODE ");
  EXPECT_EQ(TestScreen::Cells(grid, kDataTop, kLeft, 5), "C0001");
  EXPECT_EQ(TestScreen::Cells(grid, kDataTop + 1, kLeft, 5), "C0002");
  for (int i = 2; i < kDataRows; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TestScreen::Cells(grid, kDataTop + i, kLeft, 5), "#####");
  }
  // Within Run the key is handled first (a new page), then everything is
  // painted before the next wait.
  b.Run(ctx);
  EXPECT_EQ(b.record(), 9);
  for (int i = 0; i < kDataRows; ++i)
    EXPECT_EQ(TestScreen::Cells(grid, kDataTop + i, kLeft, 5), Fixture::CodeOf(9 + i));
}

TEST(BrowserTest, TypedAheadKeysAreHandledBeforeAnyPainting) {
  Fixture f(20);
  Browser& b = f.Make();
  Smudge(f.screen);
  f.screen.Keys("Down Down");
  std::vector<std::string> first_rows;
  b.Run(f.screen.ctx, [&](Browser&, const KeyEvent&) {
    first_rows.push_back(f.screen.Cells(kDataTop, kLeft, 5));
    return Action::kContinue;
  });
  EXPECT_EQ(first_rows, (std::vector<std::string>{"#####", "#####"}));
  // The frame shown while waiting for the key after them is complete.
  const term::Grid& shown = f.screen.frames.back();
  EXPECT_EQ(TestScreen::Cells(shown, kDataTop + 2, kLeft, 5), "C0003");
  EXPECT_EQ(TestScreen::Cells(shown, kBottom, kLeft, 5), "C0008");
  EXPECT_EQ(shown.at(kDataTop + 2, kLeft).attr, f.screen.colour.enhanced());
}

TEST(BrowserTest, EditsACellInPlace) {
  struct Case {
    std::string_view keys;
    std::string_view name;  // NAME of record 1 afterwards
    int64_t record;         // current afterwards
    bool changed;
  };
  const Case kCases[] = {
      {"Right Enter 'zed' Enter", "ZEDE1   ", 1, true},
      // A data key opens the edit and is its first keystroke.
      {"Right 'q' Enter", "QAME1   ", 1, true},
      {"Right 'q' Esc", "NAME1   ", 1, false},
      // Up and Down accept and move; so does a PgDn that ends the form.
      {"Right 'x' Down", "XAME1   ", 2, true},
      {"Right 'x' PgDn", "XAME1   ", 2, true},
      {"Right Enter Down", "NAME1   ", 2, false},
      {"Right Enter PgDn", "NAME1   ", 2, false},
      {"Down Right Enter Up", "NAME1   ", 1, false},
      // Typing past the end without confirm ends the form with that key.
      {"Right 'abcdefgh'", "ABCDEFGH", 1, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    Fixture f(20);
    f.RunEditing(c.keys);
    EXPECT_EQ(f.src.at(1, 1).text(), c.name);
    EXPECT_EQ(f.browser->record(), c.record);
    EXPECT_EQ(f.screen.Cells(kDataTop, 9, 8), c.name);  // repainted
    if (c.record == 1) {
      EXPECT_EQ(f.last_edit.changed, c.changed);
    }
  }
}

// A column cut at the right edge is edited in a form as wide as its field,
// which runs past the rectangle; what stood there (a screen's frame) is
// there again afterwards.
TEST(BrowserTest, EditOfACutCellGivesBackWhatLiesBeyondTheRectangle) {
  Fixture f(5);
  Browser& b = f.Make();
  b.SetFreeze(4);  // CODE to DATE take columns 1-36
  b.SetColumn(5);  // E, 10 wide, has column 40 only
  ASSERT_EQ(b.cell().width, 1);
  const std::string frame(static_cast<size_t>(term::kCols - kRight - 1), '|');
  f.screen.grid.Write(kDataTop, kRight + 1, frame, 0x1F);
  f.RunEditing("Enter 'xyz' Enter");
  EXPECT_EQ(f.src.at(1, 4).text(), "xyz       ");
  EXPECT_EQ(f.screen.Cells(kDataTop, kRight + 1, static_cast<int>(frame.size())), frame);
  EXPECT_EQ(f.screen.Attr(kDataTop, kRight + 1), 0x1F);
}

TEST(BrowserTest, EditOfUpAtTheFirstRowDoesNotMove) {
  Fixture g(5);
  g.screen.ctx.confirm = true;
  g.RunEditing("Right Right Enter '12.5' Up");
  EXPECT_EQ(g.src.at(1, 2).number(), Decimal::FromScaled(1250, 2));
  EXPECT_EQ(g.browser->record(), 1);
  EXPECT_TRUE(g.browser->hit_top());
}

// A refused value keeps the form open, and Up/Down still accept once it is
// put right.
TEST(BrowserTest, MoveKeysStillAcceptAfterARefusedValue) {
  Fixture f(5);
  f.screen.ctx.confirm = true;
  f.RunEditing("End Enter '999999' Down '240203' Down");
  EXPECT_EQ(f.src.at(1, 3).date(), *value::Date::FromYmd(2024, 2, 3));
  EXPECT_EQ(f.browser->record(), 2);
}

TEST(BrowserTest, EditThatChangesTheOrderKeyMovesTheRow) {
  Fixture f(20);
  f.src.SetOrder("CODE");
  f.RunEditing("Down Enter 'Z' Enter");
  EXPECT_TRUE(f.last_edit.changed);
  EXPECT_TRUE(f.last_edit.order_changed);
  // Record 2 is now last in code order, still current, on the last row.
  EXPECT_EQ(f.browser->record(), 2);
  EXPECT_EQ(f.browser->row(), kDataRows);
  EXPECT_EQ(f.CodeOnRow(kDataRows - 1), "Z0002");
  EXPECT_EQ(f.CodeOnRow(0), "C0014");
  // A change that keeps the order repaints the row only.
  f.RunEditing("Right Enter 'k' Enter");
  EXPECT_TRUE(f.last_edit.changed);
  EXPECT_FALSE(f.last_edit.order_changed);
  EXPECT_EQ(f.screen.Cells(kDataTop + kDataRows - 1, 9, 8), "KAME2   ");
}

TEST(BrowserTest, EditLeavesBindingsAsTheyWere) {
  Fixture f(5);
  int ups = 0;
  f.screen.keyboard.Bind(key::kUp,
                         [&](std::string_view, int, std::string_view) { ++ups; });
  f.RunEditing("Down Right 'x' Up");
  EXPECT_EQ(f.browser->record(), 1);
  EXPECT_EQ(ups, 0);  // the edit's own Up ran instead
  EXPECT_TRUE(f.screen.keyboard.RunBinding(key::kUp, "", 0, ""));
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(f.screen.keyboard.Binding(key::kDown));
}

TEST(BrowserTest, ColumnsThatCannotBeEditedOrStoreFailures) {
  Fixture f(5);
  std::vector<Column> columns = f.Columns();
  columns[0].edit = nullptr;
  columns[1].edit = [] {
    CellEdit e;
    e.value = Value::Char("ABC");
    e.store = [](const Value&) { return Status::IOError("disk full"); };
    return std::optional<CellEdit>(e);
  };
  Browser b(f.src, std::move(columns), Fixture::Options());
  EditResult r = b.EditCell(f.screen.ctx, 'x');
  EXPECT_FALSE(r.edited);
  EXPECT_FALSE(f.screen.keyboard.KeyWaiting());  // the key was not pushed back

  b.Move(key::kRight);
  f.screen.Keys("Enter");
  r = b.EditCell(f.screen.ctx, 'x');
  EXPECT_TRUE(r.edited);
  EXPECT_FALSE(r.changed);
  EXPECT_TRUE(r.status.IsIOError());
  EXPECT_EQ(f.src.at(1, 1).text(), "NAME1   ");
}

TEST(BrowserTest, RetypingATextShorterThanItsFieldIsNoChange) {
  Fixture f(5);
  std::vector<Column> columns = f.Columns();
  int stores = 0;
  columns[0].edit = [&] {
    CellEdit e;
    e.value = Value::Char("AB   ");
    e.picture = "!!";
    e.store = [&](const Value&) {
      ++stores;
      return Status::Ok();
    };
    return std::optional<CellEdit>(e);
  };
  Browser b(f.src, std::move(columns), Fixture::Options());
  f.screen.Keys("'b' Enter");
  EditResult r = b.EditCell(f.screen.ctx, 'a');
  EXPECT_TRUE(r.edited);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(stores, 0);
}

TEST(BrowserTest, EditUsesTheFormColourAndGivesBackTheBrowsersOwn) {
  Fixture f(5);
  Browser& b = f.Make();
  Result<term::ColourSetting> form = term::ColourSetting::Parse("GR+/R,W+/BG", {});
  ASSERT_TRUE(form.ok());
  std::vector<uint8_t> during;
  f.screen.keyboard.Bind(key::kF2, [&](std::string_view, int, std::string_view) {
    during.push_back(f.screen.Attr(kDataTop, 1));
  });
  const uint8_t own = f.screen.colour.enhanced();
  f.screen.Keys("F2 Enter");
  b.EditCell(f.screen.ctx, key::kEnter, &*form);
  ASSERT_EQ(during.size(), 1u);
  EXPECT_EQ(during[0], form->enhanced());
  EXPECT_EQ(f.screen.colour.enhanced(), own);
  b.PaintAll(f.screen.ctx);
  EXPECT_EQ(f.screen.Attr(kDataTop, 1), f.screen.colour.enhanced());
}

TEST(BrowserTest, EmptyViewShowsHeadingsAndDoesNothing) {
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    Fixture f(hidden ? 4 : 0);
    if (hidden) f.src.SetFilter([](int64_t) { return false; });
    Smudge(f.screen);
    const Key end = f.RunEditing(
        "Down Up PgDn PgUp Ctrl-PgDn Ctrl-PgUp Right End Ctrl-End Ctrl-Home Enter 'a'");
    EXPECT_EQ(end, key::kEof);
    Browser& b = *f.browser;
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.row(), 0);
    EXPECT_EQ(b.record(), 0);
    EXPECT_FALSE(f.last_edit.edited);
    EXPECT_EQ(f.screen.grid.RowText(kTop), " CODE    NAME        QTY     DATE");
    for (int y = kDataTop; y <= kBottom; ++y) {
      SCOPED_TRACE(y);
      EXPECT_EQ(f.screen.grid.RowText(y), "       │          │        │");
      for (int x = kLeft; x <= kRight; ++x)
        ASSERT_EQ(f.screen.Attr(y, x), f.screen.colour.standard());
    }
  }
}

TEST(BrowserTest, HiddenRecordsAreSkippedAndAGoneCurrentRecordGivesWay) {
  Fixture f(10);
  f.src.SetHideDeleted(true);
  f.src.SetDeleted(2, true);
  Browser& b = f.Make();
  b.PaintAll(f.screen.ctx);
  EXPECT_EQ(f.CodeOnRow(1), "C0003");
  b.Move(key::kDown);
  EXPECT_EQ(b.record(), 3);
  // The current record is deleted: the next one takes its row.
  f.src.SetDeleted(3, true);
  b.RefreshAll();
  EXPECT_EQ(b.record(), 4);
  EXPECT_EQ(b.row(), 2);
  // At the end, the one before.
  b.GoBottom();
  f.src.SetDeleted(10, true);
  b.RefreshAll();
  EXPECT_EQ(b.record(), 9);
  b.PaintAll(f.screen.ctx);
  EXPECT_EQ(f.CodeOnRow(b.row() - 1), "C0009");
  // Everything gone: an empty view.
  for (int64_t r = 1; r <= 10; ++r) f.src.SetDeleted(r, true);
  b.RefreshAll();
  EXPECT_TRUE(b.empty());
  b.PaintAll(f.screen.ctx);
  EXPECT_EQ(f.screen.grid.RowText(kDataTop), "       │          │        │");
}

TEST(BrowserTest, StartsOnTheSourcesCurrentRecordAndGoesToRecords) {
  Fixture f(60);
  ASSERT_TRUE(f.src.GoTo(30));
  Browser& b = f.Make();
  EXPECT_EQ(b.record(), 30);
  EXPECT_EQ(b.row(), 1);
  Fixture g(60);
  ASSERT_TRUE(g.src.GoTo(58));  // too near the end for the top row
  Browser& gb = g.Make();
  EXPECT_EQ(gb.record(), 58);
  EXPECT_EQ(gb.row(), 6);
  EXPECT_TRUE(gb.GoTo(10));
  EXPECT_EQ(gb.record(), 10);
  EXPECT_EQ(gb.row(), 6);  // kept on its row
  EXPECT_FALSE(gb.GoTo(61));
  EXPECT_EQ(gb.record(), 10);
  EXPECT_EQ(g.src.RecNo(), 10);
}

}  // namespace
}  // namespace vantor::browser
