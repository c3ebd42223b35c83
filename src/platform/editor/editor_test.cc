#include "platform/editor/editor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/editor/memo_lines.h"
#include "platform/term/key.h"
#include "platform/widgets/widgets_testing.h"

namespace vantor::editor {
namespace {

using term::Key;
namespace key = term::key;

// A window of 4 rows by 20 columns at rows 2..5, columns 10..29.
constexpr int kTop = 2;
constexpr int kLeft = 10;
constexpr int kHeight = 4;
constexpr int kWidth = 20;

EditorOptions Window() {
  return {.top = kTop,
          .left = kLeft,
          .bottom = kTop + kHeight - 1,
          .right = kLeft + kWidth - 1};
}

std::string RightTrimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// One editor run on a headless screen.
struct Editing {
  // Edits `text` with the keys typed; returns the result, the text is in
  // text_.
  EditorResult Edit(std::string text, std::string_view keys, bool insert = true,
                    EditorOptions options = Window()) {
    text_ = std::move(text);
    s_.ctx.insert = insert;
    s_.Keys(keys);
    return TextEditor(options).Edit(s_.ctx, &text_, "TEXTEDIT", "NOTES");
  }
  // The window's rows as last drawn, trailing blanks removed.
  std::vector<std::string> Rows(int height = kHeight, int top = kTop, int left = kLeft,
                                int width = kWidth) const {
    std::vector<std::string> rows;
    for (int r = top; r < top + height; ++r) {
      rows.push_back(RightTrimmed(s_.Cells(r, left, width)));
    }
    return rows;
  }

  widgets::TestScreen s_;
  std::string text_;
};

// Cursor keys, shown by typing "#" where the cursor ends (insert mode).
TEST(EditorTest, CursorKeysMove) {
  struct Case {
    std::string_view text;
    std::string_view keys;
    std::string_view want;
  };
  const std::string_view three = "one two\r\nthree four five\r\nsix";
  const std::string_view ten =
      "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9\r\nl10";
  const Case kCases[] = {
      {three, "", "#one two\r\nthree four five\r\nsix"},
      {three, "Right Right", "on#e two\r\nthree four five\r\nsix"},
      {three, "Left", "#one two\r\nthree four five\r\nsix"},  // at the start
      {three, "End Right", "one two\r\n#three four five\r\nsix"},
      {three, "Down Left", "one two#\r\nthree four five\r\nsix"},
      {three, "Down End", "one two\r\nthree four five#\r\nsix"},
      {three, "End Home", "#one two\r\nthree four five\r\nsix"},
      // Up and Down keep the column they started from.
      {three, "End Down Down Up", "one two\r\nthree f#our five\r\nsix"},
      {three, "Down End Down", "one two\r\nthree four five\r\nsix#"},
      {"one two\r\nsix\r\nthree four five", "End Down Down",
       "one two\r\nsix\r\nthree f#our five"},
      {"one two\r\nsix\r\nthree four five", "Ctrl-PgDn Up Up",
       "one two#\r\nsix\r\nthree four five"},
      {three, "Up", "#one two\r\nthree four five\r\nsix"},
      {three, "Ctrl-PgDn Down Right", "one two\r\nthree four five\r\nsix#"},
      // Words, across line ends.
      {three, "Ctrl-Right", "one #two\r\nthree four five\r\nsix"},
      {three, "Ctrl-Right Ctrl-Right", "one two\r\n#three four five\r\nsix"},
      {three, "Ctrl-PgDn Ctrl-Right", "one two\r\nthree four five\r\nsix#"},
      {three, "Right Right Ctrl-Left", "#one two\r\nthree four five\r\nsix"},
      {three, "Down Ctrl-Left", "one #two\r\nthree four five\r\nsix"},
      {three, "Ctrl-PgDn Ctrl-Left", "one two\r\nthree four five\r\n#six"},
      // Text and window.
      {three, "Ctrl-PgDn Ctrl-PgUp", "#one two\r\nthree four five\r\nsix"},
      {ten, "Ctrl-End", "l1\r\nl2\r\nl3\r\nl4#\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9\r\nl10"},
      {ten, "PgDn", "l1\r\nl2\r\nl3\r\nl4\r\n#l5\r\nl6\r\nl7\r\nl8\r\nl9\r\nl10"},
      {ten, "PgDn Down Down Ctrl-Home",
       "l1\r\nl2\r\nl3\r\nl4\r\n#l5\r\nl6\r\nl7\r\nl8\r\nl9\r\nl10"},
      {ten, "PgDn PgDn PgDn",
       "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9\r\n#l10"},
      {ten, "PgDn Down PgUp",
       "l1\r\n#l2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9\r\nl10"},
      {ten, "Ctrl-PgDn Ctrl-Home",
       "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\n#l7\r\nl8\r\nl9\r\nl10"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    Editing t;
    std::string keys(c.keys);
    keys += " '#' Ctrl-W";
    t.Edit(std::string(c.text), keys);
    EXPECT_EQ(t.text_, c.want);
  }
}

TEST(EditorTest, PageDownShowsTheNextWindow) {
  Editing e;
  e.Edit("l1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9\r\nl10", "PgDn Esc");
  EXPECT_EQ(e.Rows(), std::vector<std::string>({"l5", "l6", "l7", "l8"}));
  EXPECT_EQ(e.s_.grid.cursor_row(), kTop);
  EXPECT_EQ(e.s_.grid.cursor_col(), kLeft);
}

TEST(EditorTest, EditingKeysChangeTheText) {
  struct Case {
    std::string_view text;
    bool insert;
    std::string_view keys;
    std::string_view want;
  };
  const Case kCases[] = {
      {"abc", true, "Right 'X'", "aXbc"},
      {"abc", false, "Right 'X'", "aXc"},
      {"abc", false, "End 'XY'", "abcXY"},
      {"abc", true, "Ins 'X'", "Xbc"},
      {"abc", false, "Ins 'X'", "Xabc"},
      {"abc", true, "End Backspace", "ab"},
      {"abc", true, "End Ctrl-H", "ab"},
      {"abc", true, "Backspace", "abc"},
      {"ab\r\ncd", true, "Down Backspace", "abcd"},
      {"ab\r\ncd", false, "Down Backspace", "abcd"},
      {"abc", true, "Del", "bc"},
      {"ab\r\ncd", true, "End Del", "abcd"},
      // The line end closing the text stays.
      {"ab\r\n", true, "End Del", "ab\r\n"},
      {"ab\r\n", true, "Ctrl-PgDn Right 'X'", "abX\r\n"},
      // Enter breaks the line in insert mode, only moves in overwrite mode.
      {"abcd", true, "Right Right Enter", "ab\r\ncd"},
      {"ab\r\n", true, "End Enter 'X'", "ab\r\nX\r\n"},
      {"", true, "'a' Enter 'b'", "a\r\nb"},
      {"ab\r\ncd", false, "Right Enter 'X'", "ab\r\nXd"},
      {"ab", false, "End Enter 'X'", "abX"},
      // Tab: blanks up to the next multiple of 4, or a move over the text.
      {"abcdef", true, "Right Tab", "a   bcdef"},
      {"abcdef", true, "Right Right Right Right Tab", "abcd    ef"},
      {"abcdef", false, "Tab 'X'", "abcdXf"},
      {"ab", false, "End Tab 'X'", "ab  X"},
      // Ctrl-Y: the line and its line end go; the cursor is at the start of
      // the line now in its place.
      {"one\r\ntwo\r\nthree", true, "Down Ctrl-Y '#'", "one\r\n#three"},
      {"one\r\ntwo\r\nthree", true, "Ctrl-PgDn Ctrl-Y '#'", "one\r\n#two"},
      {"L1\r\nL2\r\n", true, "Down Ctrl-Y", "L1\r\n"},
      {"L1\r\n", true, "Ctrl-Y", ""},
      {"L1\r\nL2\r\n", true, "Ctrl-Y Ctrl-Y Ctrl-Y", ""},
      {"L1", true, "Ctrl-Y 'x'", "x"},
      // Ctrl-B: the cursor moves on to the next paragraph; lines stay.
      {"one two\r\nthree\r\nfour", true, "Right Ctrl-B '#'", "one two\r\n#three\r\nfour"},
      {"one two\r\nthree\r\nfour", true, "Ctrl-PgDn Home Ctrl-B '#'",
       "one two\r\nthree\r\nfour#"},
      // Keys that mean nothing here change nothing.
      {"abc", true, "F2 Ctrl-A Ctrl-End", "abc"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.text << " / " << c.keys << " insert " << c.insert);
    Editing t;
    std::string keys(c.keys);
    keys += " Ctrl-W";
    const EditorResult r = t.Edit(std::string(c.text), keys, c.insert);
    EXPECT_EQ(t.text_, c.want);
    EXPECT_EQ(r.end, EditorEnd::kSaved);
    EXPECT_EQ(r.changed, c.text != c.want);
  }
}

TEST(EditorTest, InsToggleShowsOnTheStatusLine) {
  Editing e;
  e.Edit("abc", "Ins Esc", true);
  EXPECT_FALSE(e.s_.ctx.insert);
  EXPECT_EQ(e.s_.Cells(0, 60, 3), "   ");
  Editing t;
  t.Edit("abc", "Ins Esc", false);
  EXPECT_TRUE(t.s_.ctx.insert);
  EXPECT_EQ(t.s_.Cells(0, 60, 3), "Ins");
}

TEST(EditorTest, TypingWrapsAndRewrapsAtTheWindowWidth) {
  Editing e;
  // Typed text flows into the next row as a word crosses the edge.
  e.Edit("", "'the quick brown fox jumps over the lazy dog' Ctrl-W");
  EXPECT_EQ(e.Rows(), std::vector<std::string>(
                          {"the quick brown fox", "jumps over the lazy", "dog", ""}));
  EXPECT_EQ(e.s_.grid.cursor_row(), kTop + 2);
  EXPECT_EQ(e.s_.grid.cursor_col(), kLeft + 3);
  // Soft wraps are not stored.
  EXPECT_EQ(e.text_, "the quick brown fox jumps over the lazy dog");

  // Typing ahead of the text pushes words into the next row and deleting
  // pulls them back.
  Editing t;
  t.Edit("aaaa bbbb cccc dddd eeee", "'xx ' Esc");
  EXPECT_EQ(t.Rows(),
            std::vector<std::string>({"xx aaaa bbbb cccc", "dddd eeee", "", ""}));
  Editing u;
  u.Edit("aaaa bbbb cccc dddd eeee", "'xx ' Backspace Backspace Backspace Esc");
  EXPECT_EQ(u.Rows(), std::vector<std::string>({"aaaa bbbb cccc dddd", "eeee", "", ""}));
}

TEST(EditorTest, RowsWrapAtAGivenLineLength) {
  Editing e;
  EditorOptions o = Window();
  o.line_length = 10;
  // End on a wrapped row stops after its last word; Ctrl-Y takes only
  // that row out of the paragraph.
  e.Edit("aaaa bbbb   cccc dddd", "End '#' Ctrl-W", true, o);
  EXPECT_EQ(e.text_, "aaaa bbbb#   cccc dddd");
  Editing t;
  t.Edit("aaaa bbbb cccc dddd eeee ffff", "Down Ctrl-Y Ctrl-W", true, o);
  EXPECT_EQ(t.text_, "aaaa bbbb eeee ffff");
  EXPECT_EQ(t.Rows(), std::vector<std::string>({"aaaa bbbb", "eeee ffff", "", ""}));
}

TEST(EditorTest, LongRowsScrollSideways) {
  Editing e;
  EditorOptions o = Window();
  o.line_length = 30;
  e.Edit("abcdefghijklmnopqrstuvwxyz0123 next", "End Esc", true, o);
  EXPECT_EQ(e.Rows()[0], "klmnopqrstuvwxyz0123");
  EXPECT_EQ(e.s_.grid.cursor_col(), kLeft + kWidth - 1);
  Editing t;
  t.Edit("abcdefghijklmnopqrstuvwxyz0123 next", "End Home Esc", true, o);
  EXPECT_EQ(t.Rows(), std::vector<std::string>({"abcdefghijklmnopqrst", "next", "", ""}));
}

TEST(EditorTest, SavedOrAbandoned) {
  struct Case {
    std::string_view keys;
    EditorEnd end;
    Key key;
    bool changed;
    std::string_view text;
  };
  const Case kCases[] = {
      {"'x' Ctrl-W", EditorEnd::kSaved, key::kCtrlW, true, "xabc"},
      {"Ctrl-W", EditorEnd::kSaved, key::kCtrlW, false, "abc"},
      {"'x' Backspace Ctrl-W", EditorEnd::kSaved, key::kCtrlW, false, "abc"},
      {"'x' Esc", EditorEnd::kAbandoned, key::kEscape, false, "abc"},
      {"Del Del Del Esc", EditorEnd::kAbandoned, key::kEscape, false, "abc"},
      {"'x'", EditorEnd::kAbandoned, key::kEof, false, "abc"},  // input ended
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    Editing t;
    const EditorResult r = t.Edit("abc", c.keys);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.key, c.key);
    EXPECT_EQ(r.changed, c.changed);
    EXPECT_EQ(t.text_, c.text);
  }
}

TEST(EditorTest, ViewOnlyRefusesEdits) {
  Editing e;
  EditorOptions o = Window();
  o.view_only = true;
  e.s_.ctx.bell = true;
  const EditorResult r = e.Edit(
      "one\r\ntwo\r\nthree", "'x' Del Backspace Ctrl-Y Tab Ins Enter End Esc", true, o);
  EXPECT_EQ(r.end, EditorEnd::kViewClosed);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(e.text_, "one\r\ntwo\r\nthree");
  EXPECT_EQ(e.s_.backend.bells(), 6);
  EXPECT_TRUE(e.s_.ctx.insert);
  // Enter and End still move.
  EXPECT_EQ(r.line, 2);
  EXPECT_EQ(r.column, 3);

  // Ctrl-W closes a view without storing.
  Editing t;
  const EditorResult w = t.Edit("one", "'x' Ctrl-W", true, o);
  EXPECT_EQ(w.end, EditorEnd::kViewClosed);
  EXPECT_EQ(t.text_, "one");
}

TEST(EditorTest, ViewClosedByAnyKeyButCursorKeys) {
  EditorOptions o = Window();
  o.view_only = true;
  o.any_key_closes = true;
  struct Case {
    std::string_view keys;
    Key key;
    int line;
  };
  const Case kCases[] = {
      {"Enter", key::kEnter, 1},
      {"Down Down 'q'", 'q', 3},
      {"PgDn F1", key::kF1, 3},
      {"Esc", key::kEscape, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    Editing t;
    const EditorResult r = t.Edit("one\r\ntwo\r\nthree", c.keys, true, o);
    EXPECT_EQ(r.end, EditorEnd::kViewClosed);
    EXPECT_EQ(r.key, c.key);
    EXPECT_EQ(r.line, c.line);
  }
}

// The sale memo: fixed 76-character lines, each closed by CR LF.
std::string SaleMemo(int lines) {
  std::string memo;
  for (int i = 1; i <= lines; ++i) {
    std::string line = "LINE " + std::to_string(100 + i).substr(1);
    line.resize(76, ' ');
    memo += line + "\r\n";
  }
  return memo;
}

TEST(EditorTest, StartsOnAGivenLineInAGivenRow) {
  struct Case {
    int lines;
    int start_line;
    int window_row;
    int want_top_line;    // line shown in the window's first row
    int want_cursor_row;  // screen row
  };
  const Case kCases[] = {
      {20, 20, 11, 9, 22},                     // the last line at the bottom
      {5, 5, 11, 1, 15},                       // short memo: as near as it can
      {20, 99, 11, 9, 22},                     // past the end: the last line
      {20, 10, 0, 10, 11}, {20, 0, 5, 1, 11},  // before the start: the first line
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines, line " << c.start_line);
    Editing t;
    EditorOptions o{.top = 11, .left = 2, .bottom = 22, .right = 78};
    o.start_line = c.start_line;
    o.window_row = c.window_row;
    const EditorResult r = t.Edit(SaleMemo(c.lines), "Esc", false, o);
    EXPECT_EQ(t.s_.Cells(11, 2, 7),
              "LINE " + std::to_string(100 + c.want_top_line).substr(1));
    EXPECT_EQ(t.s_.grid.cursor_row(), c.want_cursor_row);
    EXPECT_EQ(t.s_.grid.cursor_col(), 2);
    EXPECT_EQ(r.line, std::clamp(c.start_line, 1, c.lines));
  }
}

TEST(EditorTest, StartsAtTheEndOrAGivenColumn) {
  Editing e;
  EditorOptions o = Window();
  o.start_at_end = true;
  o.window_row = 3;
  e.Edit("abc\r\ndef", "'#' Ctrl-W", true, o);
  EXPECT_EQ(e.text_, "abc\r\ndef#");
  EXPECT_EQ(e.s_.grid.cursor_row(), kTop + 1);  // only two lines to show

  Editing t;
  EditorOptions p = Window();
  p.start_line = 2;
  p.start_column = 1;
  t.Edit("abc\r\ndef", "'#' Ctrl-W", true, p);
  EXPECT_EQ(t.text_, "abc\r\nd#ef");
  Editing u;
  p.start_column = 50;
  u.Edit("abc\r\ndef", "'#' Ctrl-W", true, p);
  EXPECT_EQ(u.text_, "abc\r\ndef#");
}

// The line-removal set-up of the point of sale: F4 deletes the line and
// goes to its start, F10 keeps the changes, other keys only go to the
// line's start; each handler pushes keys the editor then reads as typed.
TEST(EditorTest, BoundKeysPushEditorKeys) {
  Editing e;
  term::Keyboard& kb = e.s_.keyboard;
  kb.Bind(key::kF10,
          [&kb](std::string_view, int, std::string_view) { kb.Push(key::kCtrlW); });
  kb.Bind(key::kF4, [&kb](std::string_view, int, std::string_view) {
    kb.Push(key::kCtrlY);
    kb.Push(key::kHome);
  });
  for (Key k : {key::kRight, key::kDel, key::kEnd, Key{' '}, key::kIns, key::kTab,
                key::kPgUp, key::kPgDn}) {
    kb.Bind(k, [&kb](std::string_view, int, std::string_view) { kb.Push(key::kHome); });
  }
  EditorOptions o{.top = 11, .left = 2, .bottom = 22, .right = 78};
  o.start_line = 3;
  o.window_row = 11;
  const std::string memo = SaleMemo(3);
  const EditorResult r =
      e.Edit(memo, "Up F4 Right Del End Space Ins Tab PgUp PgDn F10", false, o);
  EXPECT_EQ(r.end, EditorEnd::kSaved);
  EXPECT_EQ(r.key, key::kCtrlW);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(e.text_, memo.substr(0, 78) + memo.substr(156));
  EXPECT_FALSE(e.s_.ctx.insert);  // Ins was taken by its handler
  EXPECT_EQ(r.line, 2);
  EXPECT_EQ(r.column, 0);
}

TEST(EditorTest, HandlerGetsProcedureLineAndVariable) {
  Editing e;
  std::vector<std::string> calls;
  e.s_.keyboard.Bind(key::kF1,
                     [&calls](std::string_view proc, int line, std::string_view var) {
                       calls.push_back(std::string(proc) + " " + std::to_string(line) +
                                       " " + std::string(var));
                     });
  e.Edit("one\r\ntwo\r\nthree", "F1 Down Down F1 Esc");
  EXPECT_EQ(calls, std::vector<std::string>({"TEXTEDIT 1 NOTES", "TEXTEDIT 3 NOTES"}));
}

TEST(EditorTest, LineEndsRoundTrip) {
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  const Case kCases[] = {
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\r\n\r\n\r\nb", "a\r\n\r\n\r\nb"},
      {"\r\n", "\r\n"},
      // Wrapped on screen, stored as one line.
      {"one two three four five six seven eight nine ten\r\nx",
       "one two three four five six seven eight nine ten\r\nx"},
      // A lone LF is stored as CR LF.
      {"a\nb\n", "a\r\nb\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Editing t;
    const EditorResult r = t.Edit(std::string(c.text), "Ctrl-PgDn Ctrl-PgUp Ctrl-W");
    EXPECT_EQ(t.text_, c.want);
    EXPECT_EQ(r.changed, c.text != c.want);
  }
}

TEST(EditorTest, DrawsInTheStandardPairOrTheGivenOne) {
  Editing e;
  e.Edit("ab", "Esc");
  EXPECT_EQ(e.s_.Attr(kTop, kLeft), e.s_.colour.standard());
  EXPECT_EQ(e.s_.Attr(kTop + kHeight - 1, kLeft + kWidth - 1), e.s_.colour.standard());
  EXPECT_EQ(e.s_.Attr(kTop, kLeft + kWidth), 0x07);  // outside the window
  EXPECT_TRUE(e.s_.grid.cursor_visible());

  Editing t;
  t.s_.grid.SetCursorVisible(false);
  EditorOptions o = Window();
  o.attr = 0x70;
  t.Edit("ab", "Esc", true, o);
  EXPECT_EQ(t.s_.Attr(kTop + 1, kLeft + 5), 0x70);
  EXPECT_FALSE(t.s_.grid.cursor_visible());
  EXPECT_TRUE(t.s_.frames.back().cursor_visible());
}

// A long history: the rows match the memo line functions, and an edit at
// the end comes back whole.
TEST(EditorTest, LongText) {
  Editing e;
  std::string text;
  for (int i = 0; text.size() < 45000; ++i) {
    text += "Sale " + std::to_string(i) + " of two widgets and a gadget, paid in cash.";
    text += i % 5 == 4 ? "\r\n" : " ";
  }
  text += "End.";
  const std::vector<std::string> lines = MemoLines(text, kWidth);
  const EditorResult r = e.Edit(text, "Ctrl-PgDn '#' Ctrl-W");
  EXPECT_TRUE(e.text_ == text + "#");  // (no 45,000-character diff)
  EXPECT_EQ(r.line, static_cast<int>(lines.size()));
  std::vector<std::string> want;
  for (size_t i = lines.size() - kHeight; i < lines.size(); ++i) {
    want.push_back(RightTrimmed(lines[i]));
  }
  want.back() += "#";
  EXPECT_EQ(e.Rows(), want);
}

}  // namespace
}  // namespace vantor::editor
