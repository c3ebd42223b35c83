/*
 * Checks the conversions between code page 437 and UTF-8 at three levels: single bytes and glyphs,
 * whole texts, and the UTF-8 coder itself. Round trips over the byte range show that no byte is
 * lost, while literal cases pin particular glyphs to their bytes, which a round trip alone would
 * not catch if two table entries were swapped. Malformed input is tested in both views, as
 * question marks in the one and as an error in the other.
 */
#include "platform/base/cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <set>
#include <string>

#include "testutil/status_testing.h"

namespace vantor {
namespace {

TEST(Cp437Test, EveryByteReadsBackFromItsGlyph) {
  // Starts at 1 because 0x00 does not read back as itself; the lines after the loop cover it.
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_EQ(UnicodeToCp437(cp), std::optional<uint8_t>(b));
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one);
  }
  // 0x00 shows as a blank and so reads back as one.
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(UnicodeToCp437(0), std::optional<uint8_t>(' '));
}

TEST(Cp437Test, NoGlyphTwiceAndEveryGlyphOneColumn) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(cp).second);
    EXPECT_GE(cp, 0x20u);  // never a control character on the terminal
  }
  // wcwidth answers according to the process locale, so a UTF-8 one is needed here. Without it
  // only the column check is skipped, as the loop above has already run.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(b)))), 1);
  }
  // The locale belongs to the whole process, so it is set back to "C" for the tests that follow.
  std::setlocale(LC_CTYPE, "C");
}

// Each pair is tried in both directions, so a wrong table entry fails even if it is consistent
// with its own reverse lookup.
TEST(Cp437Test, ScreenGlyphsHaveTheirBytes) {
  struct Case {
    std::string_view glyph;
    int byte;
  };
  const Case kCases[] = {
      {"☺", 1},   {"♦", 4},        {"↑", 24},  {"↓", 25},  {"→", 26},  {"←", 27},
      {"▼", 31},  {"⌂", 127},      {"Ç", 128}, {"é", 130}, {"░", 176}, {"▒", 177},
      {"▓", 178}, {"│", 179},      {"┤", 180}, {"╡", 181}, {"╖", 183}, {"╕", 184},
      {"║", 186}, {"╝", 188},      {"╛", 190}, {"┐", 191}, {"└", 192}, {"┴", 193},
      {"┬", 194}, {"├", 195},      {"─", 196}, {"┼", 197}, {"╞", 198}, {"═", 205},
      {"╧", 207}, {"╤", 209},      {"╘", 212}, {"╒", 213}, {"┘", 217}, {"┌", 218},
      {"█", 219}, {"▄", 220},      {"▀", 223}, {"ß", 225}, {"∙", 249}, {"·", 250},
      {"■", 254}, {"\u00A0", 255},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.glyph);
    EXPECT_EQ(Utf8ToCp437(c.glyph), std::string(1, static_cast<char>(c.byte)));
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.glyph);
  }
}

TEST(Cp437Test, TextsBothWays) {
  EXPECT_EQ(Cp437ToUtf8("\xDA\xC4\xBF Total \xFA\x04"), "┌─┐ Total ·♦");
  EXPECT_EQ(Utf8ToCp437("╒═╕ ¤ Ok"), "\xD5\xCD\xB8 ? Ok");  // ¤ has no byte
  // ASCII controls pass through as themselves.
  EXPECT_EQ(Utf8ToCp437("a\r\nb"), "a\r\nb");
}

// The number of question marks shows how far each failure advances. ED A0 80 is refused as a
// surrogate at its first byte, then A0 and 80 are each read as stray continuation bytes, which
// makes three.
TEST(Cp437Test, MalformedUtf8ReadsAsQuestionMarks) {
  struct Case {
    std::string_view in;
    std::string_view want;
  };
  const Case kCases[] = {
      {"a\x80z", "a?z"},             // stray continuation byte
      {"\xFF", "?"},                 // never valid
      {"\xC0\xAF", "??"},            // overlong '/'
      {"\xE2\x94", "??"},            // cut off at the end
      {"\xE2\x94x", "??x"},          // cut off before a plain byte
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
      {"\xE2\x94\x80", "\xC4"},      // well formed, for contrast
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.in)));
    EXPECT_EQ(Utf8ToCp437(c.in), c.want);
  }
}

TEST(Cp437Test, EncodeUtf8) {
  struct Case {
    char32_t cp;
    std::string_view want;
  };
  const Case kCases[] = {
      {U'A', "A"},
      {0xE9, "\xC3\xA9"},
      {0x2500, "\xE2\x94\x80"},
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0xD800, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.cp));
    EXPECT_EQ(EncodeUtf8(c.cp), c.want);
    // The surrogate and the value past U+10FFFF were replaced by U+FFFD, so decoding cannot give
    // `c.cp` back.
    if (c.want != "\xEF\xBF\xBD") {
      size_t pos = 0;
      EXPECT_EQ(DecodeUtf8(c.want, &pos), std::optional<char32_t>(c.cp));
      // The decoder must use up the whole sequence, not just return the right value.
      EXPECT_EQ(pos, c.want.size());
    }
  }
}

// Covers all 256 bytes, including 0x00, which the glyph view cannot bring back.
TEST(Cp437Test, TextViewKeepsEveryByteThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = Cp437TextToUtf8(all);
  EXPECT_EQ(Cp437TextToUtf8("\x82\xC9\xCD\xBB\xE1\xFF"), "é╔═╗ß\u00A0");
  auto back = Utf8ToCp437Text(utf8);
  ASSERT_OK(back.status());
  EXPECT_EQ(*back, all);
  // The euro sign is valid UTF-8 but is not in the table, whereas the lone C3 below is a sequence
  // cut off at its end. The two failures carry different messages.
  EXPECT_EQ(Utf8ToCp437Text("€").status().message(),
            "character U+20AC has no code page 437 form");
  EXPECT_EQ(Utf8ToCp437Text("\xC3").status().message(), "the text is not valid UTF-8");
}

}  // namespace
}  // namespace vantor
