#include "platform/term/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::term {
namespace {

// Decodes a whole input the way the terminal backend does once no more
// bytes come: every key in order, swallowed sequences leave nothing.
std::vector<Key> DecodeAll(std::string_view bytes) {
  std::vector<Key> keys;
  while (!bytes.empty()) {
    DecodeResult r = DecodeKey(bytes, false);
    if (r.need_more()) r = DecodeKey(bytes, true);
    if (r.consumed == 0) {
      ADD_FAILURE() << "final decode consumed nothing";
      break;
    }
    if (r.key != key::kNone) keys.push_back(r.key);
    bytes.remove_prefix(r.consumed);
  }
  return keys;
}

struct Case {
  std::string_view bytes;
  Key want;
  const char* where;
};

// One complete key per sequence, as the terminals named send it.
const Case kSingleKeys[] = {
    // Function keys in every form.
    {"\x1bOP", key::kF1, "xterm SS3"},
    {"\x1bOQ", key::kF2, "xterm SS3"},
    {"\x1bOR", key::kF3, "xterm SS3"},
    {"\x1bOS", key::kF4, "xterm SS3"},
    {"\x1b[11~", key::kF1, "vt220/rxvt"},
    {"\x1b[12~", key::kF2, "vt220/rxvt"},
    {"\x1b[13~", key::kF3, "vt220/rxvt"},
    {"\x1b[14~", key::kF4, "vt220/rxvt"},
    {"\x1b[15~", key::kF5, "xterm"},
    {"\x1b[17~", key::kF6, "xterm"},
    {"\x1b[18~", key::kF7, "xterm"},
    {"\x1b[19~", key::kF8, "xterm"},
    {"\x1b[20~", key::kF9, "xterm"},
    {"\x1b[21~", key::kF10, "xterm"},
    {"\x1b[23~", key::kF11, "xterm"},
    {"\x1b[24~", key::kF12, "xterm"},
    {"\x1b[[A", key::kF1, "linux"},
    {"\x1b[[B", key::kF2, "linux"},
    {"\x1b[[C", key::kF3, "linux"},
    {"\x1b[[D", key::kF4, "linux"},
    {"\x1b[[E", key::kF5, "linux"},
    {"\x1b[P", key::kF1, "CSI F1"},
    {"\x1b[1;2P", key::kF1, "Shift-F1 is F1"},
    {"\x1b[1;5P", key::kF1, "Ctrl-F1 is F1"},
    {"\x1bO5P", key::kF1, "old xterm Ctrl-F1"},
    {"\x1b[21;5~", key::kF10, "Ctrl-F10 is F10"},
    {"\x1b[15;2~", key::kF5, "Shift-F5 is F5"},
    // Arrows, normal and application mode.
    {"\x1b[A", key::kUp, "CSI"},
    {"\x1b[B", key::kDown, "CSI"},
    {"\x1b[C", key::kRight, "CSI"},
    {"\x1b[D", key::kLeft, "CSI"},
    {"\x1bOA", key::kUp, "SS3"},
    {"\x1bOB", key::kDown, "SS3"},
    {"\x1bOC", key::kRight, "SS3"},
    {"\x1bOD", key::kLeft, "SS3"},
    // Ctrl-arrows.
    {"\x1b[1;5A", key::kCtrlUp, "xterm"},
    {"\x1b[1;5B", key::kCtrlDown, "xterm"},
    {"\x1b[1;5C", key::kCtrlRight, "xterm"},
    {"\x1b[1;5D", key::kCtrlLeft, "xterm"},
    {"\x1b[5D", key::kCtrlLeft, "without 1;"},
    {"\x1bOd", key::kCtrlLeft, "rxvt"},
    {"\x1bOc", key::kCtrlRight, "rxvt"},
    {"\x1bOa", key::kCtrlUp, "rxvt"},
    {"\x1bOb", key::kCtrlDown, "rxvt"},
    {"\x1b[1;6D", key::kCtrlLeft, "Ctrl-Shift"},
    {"\x1b[1;2D", key::kLeft, "Shift-Left is Left"},
    {"\x1b[1;3D", key::kLeft, "Alt-Left is Left"},
    {"\x1b[d", key::kLeft, "rxvt Shift-Left"},
    // Home / End in every form.
    {"\x1b[H", key::kHome, "xterm"},
    {"\x1b[F", key::kEnd, "xterm"},
    {"\x1bOH", key::kHome, "xterm SS3"},
    {"\x1bOF", key::kEnd, "xterm SS3"},
    {"\x1b[1~", key::kHome, "tmux/screen/linux"},
    {"\x1b[4~", key::kEnd, "tmux/screen/linux"},
    {"\x1b[7~", key::kHome, "rxvt"},
    {"\x1b[8~", key::kEnd, "rxvt"},
    {"\x1b[1;5H", key::kCtrlHome, "xterm"},
    {"\x1b[1;5F", key::kCtrlEnd, "xterm"},
    {"\x1b[1;5~", key::kCtrlHome, "tmux"},
    {"\x1b[4;5~", key::kCtrlEnd, "tmux"},
    {"\x1b[7^", key::kCtrlHome, "rxvt"},
    {"\x1b[8^", key::kCtrlEnd, "rxvt"},
    // Editing keys and their Ctrl forms.
    {"\x1b[2~", key::kIns, ""},
    {"\x1b[3~", key::kDel, ""},
    {"\x1b[5~", key::kPgUp, ""},
    {"\x1b[6~", key::kPgDn, ""},
    {"\x1b[2;5~", key::kCtrlIns, "xterm"},
    {"\x1b[3;5~", key::kCtrlDel, "xterm"},
    {"\x1b[5;5~", key::kCtrlPgUp, "xterm"},
    {"\x1b[6;5~", key::kCtrlPgDn, "xterm"},
    {"\x1b[5^", key::kCtrlPgUp, "rxvt"},
    {"\x1b[6^", key::kCtrlPgDn, "rxvt"},
    {"\x1b[3@", key::kCtrlDel, "rxvt Ctrl-Shift"},
    {"\x1b[2$", key::kIns, "rxvt Shift-Ins"},
    {"\x1b[5;2~", key::kPgUp, "Shift-PgUp is PgUp"},
    // Plain keys and control codes.
    {"\r", key::kEnter, "CR"},
    {"\n", key::kEnter, "LF"},
    {"\x1bOM", key::kEnter, "keypad Enter"},
    {"\t", key::kTab, ""},
    {"\x1b[Z", key::kShiftTab, ""},
    {"\x7f", key::kBackspace, "DEL byte"},
    {"\x08", key::kCtrlH, "BS byte"},
    {"\x01", key::kCtrlA, ""},
    {"\x02", key::kCtrlB, ""},
    {"\x17", key::kCtrlW, ""},
    {"\x18", key::kCtrlX, ""},
    {"\x19", key::kCtrlY, ""},
    {"\x1a", CtrlLetter('z'), ""},
    {" ", key::kSpace, ""},
    {"a", 'a', ""},
    {"Z", 'Z', ""},
    {"~", '~', ""},
    {";", ';', ""},
    {"\x1bOp", '0', "keypad 0"},
    {"\x1bOy", '9', "keypad 9"},
    {"\x1bOk", '+', "keypad +"},
    // Keys reported by code (modifyOtherKeys, CSI u).
    {"\x1b[27;5;119~", key::kCtrlW, "modifyOtherKeys Ctrl-w"},
    {"\x1b[27;2;65~", 'A', "modifyOtherKeys Shift-A"},
    {"\x1b[119;5u", key::kCtrlW, "CSI u Ctrl-w"},
    {"\x1b[13u", key::kEnter, "CSI u Enter"},
    {"\x1b[9;2u", key::kShiftTab, "CSI u Shift-Tab"},
    // UTF-8 text as code page 437.
    {"\xc3\xa9", 0x82, "é"},
    {"\xc3\xa1", 0xa0, "á (xterm Alt-a)"},
    {"\xc2\xa3", 0x9c, "£"},
    {"\xe2\x96\x91", 0xb0, "░"},
    {"\xc2\xa0", 0xff, "no-break space"},
};

TEST(KeyDecoderTest, DecodesEachSequenceWhole) {
  for (const Case& c : kSingleKeys) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)) + " " + c.where);
    const DecodeResult r = DecodeKey(c.bytes, false);
    EXPECT_EQ(r.key, c.want) << KeyName(r.key);
    EXPECT_EQ(r.consumed, c.bytes.size());
  }
}

TEST(KeyDecoderTest, DecodesKeysFollowingEachOther) {
  // A burst as tmux or a paste delivers it: every sequence ends where the
  // next begins.
  const std::string burst =
      "\x1b[1;5D"
      "x"
      "\x1bOP"
      "\x1b[1~"
      "\r"
      "\x1b[[E"
      "\xc3\xa9"
      "\x1b[6;5~"
      "\x7f";
  EXPECT_EQ(DecodeAll(burst),
            (std::vector<Key>{key::kCtrlLeft, 'x', key::kF1, key::kHome, key::kEnter,
                              key::kF5, 0x82, key::kCtrlPgDn, key::kBackspace}));
}

TEST(KeyDecoderTest, AsksForMoreOnlyForPrefixes) {
  const std::string_view kPrefixes[] = {
      "\x1b",   "\x1b[",   "\x1bO",  "\x1b[1", "\x1b[1;",  "\x1b[1;5",
      "\x1b[[", "\x1b[21", "\x1bO5", "\xc3",   "\xe2\x96", "\x1b[M\x20",
  };
  for (std::string_view p : kPrefixes) {
    SCOPED_TRACE(testing::PrintToString(std::string(p)));
    EXPECT_TRUE(DecodeKey(p, false).need_more());
    // Once no more is coming, something is always consumed.
    EXPECT_GT(DecodeKey(p, true).consumed, 0u);
  }
  EXPECT_TRUE(DecodeKey("", true).need_more());
}

TEST(KeyDecoderTest, LoneEscapeAndAltKeys) {
  struct Seq {
    std::string_view bytes;
    std::vector<Key> want;
  };
  const Seq kSeqs[] = {
      {"\x1b", {key::kEscape}},
      {"\x1b\x1b", {key::kEscape, key::kEscape}},
      {"\x1bx", {key::kEscape, 'x'}},            // Alt-x
      {"\x1bO", {key::kEscape, 'O'}},            // Alt-O, nothing after
      {"\x1b[", {key::kEscape, '['}},            // Alt-[
      {"\x1b\x1b[A", {key::kEscape, key::kUp}},  // Alt-Up in rxvt
      {"\x1b\r", {key::kEscape, key::kEnter}},
  };
  for (const Seq& s : kSeqs) {
    SCOPED_TRACE(testing::PrintToString(std::string(s.bytes)));
    EXPECT_EQ(DecodeAll(s.bytes), s.want);
  }
}

TEST(KeyDecoderTest, SwallowsWhatIsNoKey) {
  // Unknown or broken sequences and unshowable text vanish without
  // leaking characters; what follows them still decodes.
  const std::string_view kJunk[] = {
      "\x1b[99~",                 // unknown number
      "\x1b[1;5X",                // unknown final byte
      "\x1b[?1;2c",               // a device attributes reply
      "\x1b[<0;12;5M",            // SGR mouse report
      "\x1b[M !!",                // X10 mouse report
      "\x1b[200~",                // bracketed paste start
      "\x1b[E",                   // keypad 5
      "\x1b[[Z",                  // unknown console key
      "\x1bOE",                   // keypad 5, SS3 form
      std::string_view("\0", 1),  // Ctrl-Space
      "\xe2\x98\xba",             // ☺: only a control glyph in code page 437
      "\xe2\x82\xac",             // €: not in code page 437
      "\xf0\x9f\x98\x80",         // an emoji
      "\xc0\xaf",                 // overlong '/'
      "\xed\xa0\x80",             // a surrogate
      "\x80",                     // stray continuation byte
      "\xff",                     // never valid in UTF-8
  };
  for (std::string_view junk : kJunk) {
    SCOPED_TRACE(testing::PrintToString(std::string(junk)));
    EXPECT_EQ(DecodeAll(std::string(junk) + "q"), std::vector<Key>{'q'});
  }
}

TEST(KeyDecoderTest, CutsBrokenSequencesAtTheNextKey) {
  // A sequence interrupted by another ESC or a truncated character: the
  // broken part goes, the next key survives.
  EXPECT_EQ(DecodeAll("\x1b[1;5\x1b[A"), std::vector<Key>{key::kUp});
  EXPECT_EQ(DecodeAll("\xc3"
                      "a"),
            std::vector<Key>{'a'});
  EXPECT_EQ(DecodeAll("\xe2\x96"
                      "\x1bOP"),
            std::vector<Key>{key::kF1});
  // An endless parameter list is given up on rather than waited for.
  const std::string endless = "\x1b[" + std::string(200, '1');
  const DecodeResult r = DecodeKey(endless, false);
  EXPECT_FALSE(r.need_more());
  EXPECT_EQ(r.key, key::kNone);
  EXPECT_EQ(DecodeAll(endless + "z").back(), 'z');
}

TEST(KeyDecoderTest, AnyBytesDecodeWithoutGettingStuck) {
  // Random input mixing escape-heavy bytes: every call stays inside the
  // input, a final call always makes progress, and a "need more" answer
  // only comes for input that a final call then consumes.
  std::mt19937 rng(437);
  const char kAlphabet[] =
      "\x1b[O;0123456789~^$@ABCDHFPSZMabcdu[\x7f\x08\r\xc3\xa9\xe2\x96";
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    const int length = static_cast<int>(rng() % 12) + 1;
    for (int i = 0; i < length; ++i) {
      bytes += rng() % 8 == 0 ? static_cast<char>(rng())
                              : kAlphabet[rng() % (sizeof kAlphabet - 1)];
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
      const DecodeResult more = DecodeKey(rest, false);
      ASSERT_LE(more.consumed, rest.size()) << testing::PrintToString(bytes);
      const DecodeResult r = more.need_more() ? DecodeKey(rest, true) : more;
      ASSERT_GT(r.consumed, 0u) << testing::PrintToString(bytes);
      ASSERT_LE(r.consumed, rest.size()) << testing::PrintToString(bytes);
      rest.remove_prefix(r.consumed);
    }
  }
}

}  // namespace
}  // namespace vantor::term
