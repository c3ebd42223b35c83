/*
 * Checks the conversion between key codes and text in both directions. One table fixes the
 * spelling KeyName gives, a sweep over a range of codes feeds KeyName's result to KeyFromName, and
 * a last table fixes the looser spellings KeyFromName takes and the texts it refuses with nullopt.
 */
#include "platform/term/key.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::term {
namespace {

TEST(KeyTest, NamesOfEachKind) {
  struct Case {
    Key key;
    std::string_view name;
  };
  // A code with a name of its own takes that over the general form, so Tab is TAB although Ctrl-I
  // means the same key. Codes with neither name nor character fall back to at least three hex
  // digits: 28 is 0x1C, giving "KEY 0x01C".
  const Case kCases[] = {
      {key::kNone, "NONE"},
      {key::kCtrlA, "CTRL_A"},
      {key::kCtrlH, "CTRL_H"},
      {key::kTab, "TAB"},
      {key::kEnter, "ENTER"},
      {key::kCtrlW, "CTRL_W"},
      {26, "CTRL_Z"},
      {key::kEscape, "ESC"},
      {28, "KEY 0x01C"},
      {key::kSpace, "SPACE"},
      {'a', "CHAR a"},
      {'Z', "CHAR Z"},
      {'\'', "CHAR '"},
      {127, "KEY 0x07F"},
      {0x82, "CHAR é"},
      {250, "CHAR ·"},
      {4, "CTRL_D"},
      {key::kF1, "F1"},
      {key::kF10, "F10"},
      {key::kF12, "F12"},
      {key::kUp, "UP"},
      {key::kPgDn, "PGDN"},
      {key::kBackspace, "BACKSPACE"},
      {key::kShiftTab, "SHIFT_TAB"},
      {key::kCtrlLeft, "CTRL_LEFT"},
      {key::kCtrlEnd, "CTRL_END"},
      {key::kCtrlDel, "CTRL_DEL"},
      {key::kResize, "RESIZE"},
      {key::kEof, "EOF"},
      {0x10D, "KEY 0x10D"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyName(c.key), c.name);
  }
}

// Every code a key can have reads back from its name, so logs and scripts
// written from KeyName never lose a key.
TEST(KeyTest, EveryNameReadsBack) {
  // The range takes in unnamed codes such as 0x10D, so the hex fallback must read back too.
  for (Key k = 0; k < 0x400; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(KeyFromName(KeyName(k)), std::optional<Key>(k)) << KeyName(k);
  }
}

TEST(KeyTest, ScriptSpellings) {
  struct Case {
    std::string_view name;
    std::optional<Key> want;
  };
  // Key names ignore case, but a quoted character keeps it: 'a' and 'A' are different keys. The
  // quotes must hold exactly one character, counted after conversion to code page 437, so the two
  // UTF-8 bytes of 'é' pass as 0x82 while 'ab' fails.
  const Case kCases[] = {
      {"Down", key::kDown},
      {"down", key::kDown},
      {"Esc", key::kEscape},
      {"Escape", key::kEscape},
      {"PgDn", key::kPgDn},
      {"PageUp", key::kPgUp},
      {"Enter", key::kEnter},
      {"Return", key::kEnter},
      {"F10", key::kF10},
      {"f1", key::kF1},
      {"Ins", key::kIns},
      {"Delete", key::kDel},
      {"Backspace", key::kBackspace},
      {"Shift-Tab", key::kShiftTab},
      {"Space", key::kSpace},
      {"Ctrl-W", key::kCtrlW},
      {"C-W", key::kCtrlW},
      {"ctrl+w", key::kCtrlW},
      {"^W", key::kCtrlW},
      {"Ctrl-End", key::kCtrlEnd},
      {"C-PgDn", key::kCtrlPgDn},
      {"Ctrl-Right", key::kCtrlRight},
      {"Ctrl-I", key::kTab},
      {"'a'", 'a'},
      {"'A'", 'A'},
      {"'''", '\''},
      {"' '", key::kSpace},
      {"'é'", 0x82},
      {"'▒'", 177},
      {"CHAR a", 'a'},
      {"char ?", '?'},
      {"KEY 0x1F0", key::kResize},
      // Not keys.
      {"", std::nullopt},
      {"Foo", std::nullopt},
      {"F13", std::nullopt},
      {"Ctrl-1", std::nullopt},
      {"Ctrl-F1", std::nullopt},
      {"Shift-Up", std::nullopt},
      {"C-", std::nullopt},
      {"''", std::nullopt},
      {"'ab'", std::nullopt},
      {"'€'", std::nullopt},  // no such glyph in code page 437
      {"CHAR ", std::nullopt},
      {"KEY 12", std::nullopt},
      {"KEY 0x", std::nullopt},
      {"KEY 0xZZ", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyFromName(c.name), c.want);
  }
}

}  // namespace
}  // namespace vantor::term
