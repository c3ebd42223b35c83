/*
 * Checks how colour texts become attribute bytes, with the foreground in the low four bits and the
 * background in the high four, and how unreadable texts are reported. Settings are parsed over a
 * current one made of recognisable bytes, so that replaced and kept slots can be told apart. Texts
 * holding a single pair also go through ParseColourPair, which has to agree with the setting
 * parser. The last test goes the other way round, from colour numbers to letters and back to the
 * byte.
 */
#include "platform/term/colour.h"

#include <gtest/gtest.h>

#include "testutil/status_testing.h"

namespace vantor::term {
namespace {

// Lies outside 0..255, so it cannot be mistaken for an expected attribute.
constexpr int kKeep = -1;

// A setting with a different attribute in every slot, so that a slot kept
// from it shows.
ColourSetting Current() {
  ColourSetting s;
  // Slots 0..4 get 0xA0..0xA4. No case in the table below expects background 10, so a kept slot
  // cannot pass for a parsed one.
  for (int i = 0; i < 5; ++i)
    s.set_attr(static_cast<Slot>(i), static_cast<uint8_t>(0xA0 + i));
  return s;
}

// W on N is 0 * 16 + 7 = 0x07 and N on W is 7 * 16 + 0 = 0x70. The text stays empty although the
// slots are filled.
TEST(ColourTest, DefaultSetting) {
  const ColourSetting d;
  EXPECT_EQ(d.text(), "");
  EXPECT_EQ(d.attr(Slot::kStandard), 0x07);
  EXPECT_EQ(d.attr(Slot::kEnhanced), 0x70);
  EXPECT_EQ(d.attr(Slot::kBorder), 0x00);
  EXPECT_EQ(d.attr(Slot::kBackground), 0x00);
  EXPECT_EQ(d.attr(Slot::kUnselected), 0x70);
}

TEST(ColourTest, SettingsUsedOnScreens) {
  struct Case {
    std::string_view text;
    int want[5];  // attribute per slot, or kKeep
  };
  // "W+/B" gives foreground 7 | 8 = 15 over background 1, hence 0x1F; in "W/B*" the background
  // becomes 1 | 8 = 9, hence 0x97. "B/BG,B/W,,,W+/BG" has empty parts at slots 2 and 3, which are
  // kept, while its last pair still lands in slot 4.
  const Case kCases[] = {
      {"W/B,R/W", {0x17, 0x74, kKeep, kKeep, kKeep}},
      {"W,N/W", {0x07, 0x70, kKeep, kKeep, kKeep}},
      {"B/W", {0x71, kKeep, kKeep, kKeep, kKeep}},
      {"/W", {0x70, kKeep, kKeep, kKeep, kKeep}},
      {"W+/B", {0x1F, kKeep, kKeep, kKeep, kKeep}},
      {"W+", {0x0F, kKeep, kKeep, kKeep, kKeep}},
      {"N+", {0x08, kKeep, kKeep, kKeep, kKeep}},
      {"N+/W", {0x78, kKeep, kKeep, kKeep, kKeep}},
      {"N/W,W/N", {0x70, 0x07, kKeep, kKeep, kKeep}},
      {"B/BG,B/W,,,W+/BG", {0x31, 0x71, kKeep, kKeep, 0x3F}},
      {"W/B,N/W,,,W+/B", {0x17, 0x70, kKeep, kKeep, 0x1F}},
      {"W/N,N/W,,,W+/N", {0x07, 0x70, kKeep, kKeep, 0x0F}},
      {"W/B,W/N,,,N/W", {0x17, 0x07, kKeep, kKeep, 0x70}},
      {"N/W,W+/N,,,W+/N ", {0x70, 0x0F, kKeep, kKeep, 0x0F}},
      {"W/N", {0x07, kKeep, kKeep, kKeep, kKeep}},
      {"n/w", {0x70, kKeep, kKeep, kKeep, kKeep}},
      {"N/W,RG+/B", {0x70, 0x1E, kKeep, kKeep, kKeep}},
      {"N/W,GR+/B", {0x70, 0x1E, kKeep, kKeep, kKeep}},
      {"GR+/B", {0x1E, kKeep, kKeep, kKeep, kKeep}},
      {"W+/W", {0x7F, kKeep, kKeep, kKeep, kKeep}},
      {"w+/w", {0x7F, kKeep, kKeep, kKeep, kKeep}},
      {"R/N+", {0x0C, kKeep, kKeep, kKeep, kKeep}},  // "+" is always the foreground's
      {"R/W", {0x74, kKeep, kKeep, kKeep, kKeep}},
      {"w/r", {0x47, kKeep, kKeep, kKeep, kKeep}},
      {"W/R", {0x47, kKeep, kKeep, kKeep, kKeep}},
      {"G/B", {0x12, kKeep, kKeep, kKeep, kKeep}},
      {"W", {0x07, kKeep, kKeep, kKeep, kKeep}},
      {"w", {0x07, kKeep, kKeep, kKeep, kKeep}},
      {"r/w", {0x74, kKeep, kKeep, kKeep, kKeep}},
      {"w+", {0x0F, kKeep, kKeep, kKeep, kKeep}},
      {"w+/b", {0x1F, kKeep, kKeep, kKeep, kKeep}},
      {"W/+B", {0x1F, kKeep, kKeep, kKeep, kKeep}},
      {"w/n", {0x07, kKeep, kKeep, kKeep, kKeep}},
      {"I", {0x70, kKeep, kKeep, kKeep, kKeep}},
      // Spellings and marks beyond the screens' own strings.
      {"BR/RB", {0x55, kKeep, kKeep, kKeep, kKeep}},
      {"GB/BG", {0x33, kKeep, kKeep, kKeep, kKeep}},
      {"W/B*", {0x97, kKeep, kKeep, kKeep, kKeep}},
      {"*W+/B", {0x9F, kKeep, kKeep, kKeep, kKeep}},
      {"U", {0x01, kKeep, kKeep, kKeep, kKeep}},
      {"X/B", {0x11, kKeep, kKeep, kKeep, kKeep}},
      {" W / B ,R/W", {0x17, 0x74, kKeep, kKeep, kKeep}},
      {",,W+/R", {kKeep, kKeep, 0x4F, kKeep, kKeep}},
      {"W/B,R/W,N/G,B/N,G/W", {0x17, 0x74, 0x20, 0x01, 0x72}},
  };
  const ColourSetting current = Current();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<ColourSetting> s = ColourSetting::Parse(c.text, current);
    ASSERT_OK(s.status());
    for (int i = 0; i < 5; ++i) {
      const Slot slot = static_cast<Slot>(i);
      // A kept slot is compared with the current setting, not the default: for "W/N", slot 1 must
      // be 0xA1, and 0x70 would fail.
      const int want = c.want[i] == kKeep ? current.attr(slot) : c.want[i];
      EXPECT_EQ(s->attr(slot), want) << "slot " << i;
    }
    // Leading and inner blanks stay in the stored text, as in " W / B ,R/W"; just the trailing
    // ones are cut.
    std::string_view text = c.text;
    while (text.ends_with(' ')) text.remove_suffix(1);
    EXPECT_EQ(s->text(), text);
    // A single pair reads the same on its own.
    if (c.text.find(',') == std::string_view::npos) {
      Result<uint8_t> pair = ParseColourPair(c.text);
      ASSERT_OK(pair.status());
      // Without a comma the pair belongs to slot 0, so want[0] is a real attribute here and not
      // kKeep.
      EXPECT_EQ(*pair, c.want[0]);
    }
  }
}

// A remembered "" means the default was in use, whatever is current now.
TEST(ColourTest, BlankSettingIsTheDefault) {
  for (std::string_view text : {"", "   "}) {
    SCOPED_TRACE(testing::Message() << '"' << text << '"');
    // If a blank text were read as a row of empty parts, the slots of Current() would survive and
    // standard() would be 0xA0 instead of 0x07.
    Result<ColourSetting> s = ColourSetting::Parse(text, Current());
    ASSERT_OK(s.status());
    EXPECT_EQ(s->text(), "");
    EXPECT_EQ(s->standard(), 0x07);
    EXPECT_EQ(s->enhanced(), 0x70);
    EXPECT_EQ(s->unselected(), 0x70);
  }
}

TEST(ColourTest, ErrorsNameThePairAndColumn) {
  struct Case {
    std::string_view text;
    std::string_view message;
  };
  // Columns count through the whole setting: in "W/B,R/Y" the second pair starts at offset 4 and
  // its Y is at offset 2, so 4 + 2 + 1 = 7. Empty parts use up slots too, which makes the N/W
  // after five commas a sixth pair. A ';' does not separate, so that text is read as one pair.
  const Case kCases[] = {
      {"Q",
       "colour setting \"Q\": bad pair \"Q\" at column 1: unknown colour letter 'Q'"},
      {"W/B,R/Y",
       "colour setting \"W/B,R/Y\": bad pair \"R/Y\" at column 7: unknown colour letter "
       "'Y'"},
      {"W/B/G", "colour setting \"W/B/G\": bad pair \"W/B/G\" at column 4: a second '/'"},
      {"W/B,,,,,N/W", "colour setting \"W/B,,,,,N/W\": more than 5 pairs at column 9"},
      {"W/B;R/W",
       "colour setting \"W/B;R/W\": bad pair \"W/B;R/W\" at column 4: unknown colour "
       "letter ';'"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<ColourSetting> s = ColourSetting::Parse(c.text, ColourSetting());
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.status().IsInvalidArgument());
    EXPECT_EQ(s.status().message(), c.message);
  }
  // On its own, a pair's column counts from the start of the pair, so the same Y is at 3 here and
  // at 7 above.
  EXPECT_EQ(ParseColourPair("R/Y").status().message(),
            "bad colour pair \"R/Y\" at column 3: unknown colour letter 'Y'");
  EXPECT_EQ(ParseColourPair(" ").status().message(), "empty colour pair");
}

TEST(ColourTest, ColourNamesReadBack) {
  const std::string_view kNames[16] = {"N",  "B",  "G",  "BG",  "R",  "BR",  "GR",  "W",
                                       "N+", "B+", "G+", "BG+", "R+", "BR+", "GR+", "W+"};
  for (int fg = 0; fg < 16; ++fg) {
    EXPECT_EQ(ColourName(fg), kNames[fg]);
    // Backgrounds stop at 7 because "+" brightens the foreground even after the '/': "N/B+" reads
    // as 0x18, not as a bright background.
    for (int bg = 0; bg < 8; ++bg) {
      SCOPED_TRACE(testing::Message() << fg << "/" << bg);
      Result<uint8_t> a = ParseColourPair(ColourName(fg) + "/" + ColourName(bg));
      ASSERT_OK(a.status());
      EXPECT_EQ(*a, Attr(fg, bg));
    }
  }
}

}  // namespace
}  // namespace vantor::term
