/*
 * Checks the headless backend from script text to keys, sizes, clock and frame. Two tests run
 * tables of scripts, one through Drain for the keys and one for the exact error text. The others
 * make reads in a fixed order, since each read takes entries off the queue and may move the clock
 * or the size that the next check looks at.
 */
#include "platform/term/headless.h"

#include <gtest/gtest.h>

#include <vector>

#include "testutil/status_testing.h"

namespace vantor::term {
namespace {

// Every key left in the script, read without time-outs.
std::vector<Key> Drain(HeadlessBackend& b) {
  std::vector<Key> keys;
  while (true) {
    // A negative time-out never yields nullopt here, so the loop ends on kEof, whether scripted or
    // given for an empty queue.
    std::optional<Key> k = b.ReadKey(-1);
    if (!k || *k == key::kEof) return keys;
    keys.push_back(*k);
  }
}

TEST(HeadlessTest, ScriptsBecomeKeys) {
  struct Case {
    std::string_view script;
    std::vector<Key> want;
  };
  const Case kCases[] = {
      {"Down Down 'abc' Enter F10 Esc Ctrl-W",
       {key::kDown, key::kDown, 'a', 'b', 'c', key::kEnter, key::kF10, key::kEscape,
        key::kCtrlW}},
      {"  pgdn\tC-Home\nSPACE  ", {key::kPgDn, key::kCtrlHome, key::kSpace}},
      {"'a b'", {'a', ' ', 'b'}},
      {"'it''s'", {'i', 't', '\'', 's'}},
      {"''''", {'\''}},
      {"'Café ·'", {'C', 'a', 'f', 0x82, ' ', 250}},
      {"'x' 'y'", {'x', 'y'}},
      {"Eof", {}},  // a scripted end stops the drain like the real one
      {"SIZE=20x60 'a' size=25X80", {key::kResize, 'a', key::kResize}},
      {"", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    // A fresh backend for each script, as Drain stops at a scripted EOF and could leave later
    // entries behind.
    HeadlessBackend b;
    ASSERT_OK(b.AddKeys(c.script));
    EXPECT_EQ(Drain(b), c.want);
  }
}

TEST(HeadlessTest, TheSizeFollowsTheScript) {
  HeadlessBackend b;
  EXPECT_FALSE(b.TooSmall());
  ASSERT_OK(b.AddKeys("SIZE=24x80 'a' SIZE=25x80"));
  // Joins the same queue behind the script's two sizes, so it must come out third.
  b.AddResize(30, 79);
  EXPECT_EQ(b.ReadKey(-1), key::kResize);
  // 24 rows are one short of the 25 needed.
  EXPECT_TRUE(b.TooSmall());
  EXPECT_EQ(b.ReadKey(-1), 'a');
  EXPECT_EQ(b.ReadKey(-1), key::kResize);
  EXPECT_FALSE(b.TooSmall());
  EXPECT_EQ(b.ReadKey(-1), key::kResize);
  // 30 rows are enough, but 79 columns are one short of 80: either side alone makes the screen too
  // small.
  EXPECT_TRUE(b.TooSmall());
}

TEST(HeadlessTest, BadScriptsAddNothing) {
  struct Case {
    std::string_view script;
    std::string_view message;
  };
  // Columns count from 1: Dwn starts at offset 5, hence column 6. Quote errors show the run from
  // its opening quote up to where reading stopped.
  const Case kCases[] = {
      {"Down Dwn", "key script: unknown key \"Dwn\" at column 6"},
      {"Enter 'abc", "key script: unclosed quote \"'abc\" at column 7"},
      {"''", "key script: empty quotes \"''\" at column 1"},
      {"SIZE=20x", "key script: unknown key \"SIZE=20x\" at column 1"},
      {"SIZE=0x80", "key script: unknown key \"SIZE=0x80\" at column 1"},
      {"'ab'c", "key script: no blank after quotes \"'ab'c\" at column 5"},
      {"'a€'", "key script: character that cannot be typed in \"'a€\" at column 3"},
      {"'a\tb'", "key script: character that cannot be typed in \"'a\t\" at column 3"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    HeadlessBackend b;
    const Status s = b.AddKeys(c.script);
    EXPECT_TRUE(s.IsInvalidArgument());
    EXPECT_EQ(s.message(), c.message);
    // Shows that the valid Down and Enter before an error are not kept.
    EXPECT_EQ(b.pending(), 0u);
  }
}

TEST(HeadlessTest, WaitsRunOnTheFakeClock) {
  // One second before midnight, so the first 3000 ms also carry the clock into the next day.
  FakeClock clock(*value::Date::FromYmd(2024, 1, 15), 86399);
  HeadlessBackend b(clock);
  ASSERT_OK(b.AddKeys("F1 TIMEOUT Enter TIMEOUT"));
  EXPECT_EQ(b.ReadKey(3000), key::kF1);  // a key waiting: no time passes
  EXPECT_EQ(clock.NowMs(), 0);
  EXPECT_EQ(b.ReadKey(3000), std::nullopt);  // the scripted time-out
  EXPECT_EQ(clock.NowMs(), 3000);
  EXPECT_EQ(b.ReadKey(500), key::kEnter);
  EXPECT_EQ(b.ReadKey(-1), key::kEof);  // a wait for ever passes over TIMEOUT
  EXPECT_EQ(b.pending(), 0u);
  EXPECT_EQ(b.ReadKey(250), std::nullopt);  // script used up: the time passes
  EXPECT_EQ(clock.NowMs(), 3250);
  EXPECT_EQ(clock.Today(), *value::Date::FromYmd(2024, 1, 16));
  EXPECT_EQ(b.ReadKey(-1), key::kEof);
  EXPECT_EQ(b.ReadKey(-1), key::kEof);  // and stays ended

  // Keys added after the end are served again; kEof is not a lasting state.
  b.AddKey(key::kCtrlLeft);
  b.AddTimeout();
  EXPECT_EQ(b.ReadKey(0), key::kCtrlLeft);
  EXPECT_EQ(b.ReadKey(10), std::nullopt);
  // Only the last read waits: 3250 + 10.
  EXPECT_EQ(clock.NowMs(), 3260);
}

TEST(HeadlessTest, OwnClockStandsAtAFixedDay) {
  HeadlessBackend b;
  EXPECT_EQ(b.clock().Today(), *value::Date::FromYmd(2024, 1, 15));
  EXPECT_EQ(b.clock().TimeText(), "09:00:00");
}

TEST(HeadlessTest, KeepsACopyOfTheLastFrame) {
  HeadlessBackend b;
  // 25 empty rows joined by 24 line ends, with none after the last row.
  EXPECT_EQ(b.Screen(), std::string(24, '\n'));
  Grid g;
  // Code page 437 bytes go in and Row gives them back as UTF-8. The blank after \xC4 also ends the
  // hex escape.
  g.Write(3, 2, "\xDA\xC4 Menu", 0x1F);
  g.SetCursor(3, 4);
  b.Present(g);
  g.Write(3, 2, "changed", 0x07);  // drawn but not presented
  b.Bell();
  b.Bell();
  EXPECT_EQ(b.Row(3), "  ┌─ Menu");
  EXPECT_EQ(b.AttrAt(3, 2), 0x1F);
  // Column 20 lies beyond the text, so it still has the blank grid's attribute.
  EXPECT_EQ(b.AttrAt(3, 20), 0x07);
  EXPECT_EQ(b.frame().cursor_col(), 4);
  // Three line ends before row 3 and 21 after it make up the same 24.
  EXPECT_EQ(b.Screen(), "\n\n\n  ┌─ Menu" + std::string(21, '\n'));
  EXPECT_EQ(b.presents(), 1);
  EXPECT_EQ(b.bells(), 2);
}

}  // namespace
}  // namespace vantor::term
