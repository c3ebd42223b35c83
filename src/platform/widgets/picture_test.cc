// Each picture through a one-field form: the keys typed, the value stored
// and what the field shows afterwards.
#include "platform/widgets/picture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/widgets/form.h"
#include "platform/widgets/widgets_testing.h"
#include "testutil/status_testing.h"

namespace vantor::widgets {
namespace {

using value::Date;
using value::Decimal;

constexpr int kRow = 5;
constexpr int kCol = 10;

Decimal Dec(std::string_view text) { return *Decimal::Parse(text); }

TEST(PictureTest, TextFields) {
  struct Case {
    std::string_view picture;
    std::string_view before;
    std::string_view keys;
    std::string_view after;
    bool insert = false;
  };
  const Case kCases[] = {
      // "!" upper-cases; filling the last position ends a one-field form.
      {"!!!", "   ", "'abc'", "ABC"},
      // The first key overwrites position 1, the rest stays.
      {"!!!", "XYZ", "'q' Enter", "QYZ"},
      {"!XXXXXXXX", "         ", "'john' Enter", "John     "},
      {"xxxxx", "     ", "'AbC' Enter", "AbC  "},
      {"@!", "abc  ", "Right 'x' Enter", "aXc  "},
      // @K: the first typed character clears; a cursor key first does not.
      {"@K 999", "123", "'4' Enter", "4  "},
      {"@K 999", "123", "Right '4' Enter", "143"},
      {"@K 999", "123", "'x' '4' Enter", "4  "},  // refused keys do not clear
      // @A: letters only (digits and blanks refused), with upper case.
      {"@AK !!!!!!!!", "OLDNAME ", "'a1b c' Enter", "ABC     "},
      // Literals are skipped by the cursor and kept in the value.
      {"(999)999-9999", "(   )   -    ", "'5551234567'", "(555)123-4567"},
      {"(999)999-9999", "(   )   -    ", "'55a5' Enter", "(555)   -    "},
      {"99/99", "  /  ", "'1225'", "12/25"},
      // "9" in a text takes digits only; "#" also blanks and signs.
      {"999", "   ", "'1-2' Enter", "12 "},
      {"###", "   ", "'1-2'", "1-2"},
      // A, N, Y, L slots.
      {"AAA", "   ", "'a1b2c'", "abc"},
      {"NNN", "   ", "'a-1' Enter", "a1 "},
      {"YL", "  ", "'xyzt'", "YT"},
      // No picture: the variable's own length, any character.
      {"", "hello", "End 'x'", "hellx"},
      {"", "ab   ", "End 'c' Enter", "abc  "},
      // Editing keys.
      {"XXXXX", "ABCDE", "Right Del Enter", "ACDE "},
      {"XXXXX", "ABCDE", "Right Right Backspace Enter", "ACDE "},
      {"XXXXX", "ABCDE", "Right Ctrl-Y Enter", "A    "},
      {"XXXXX", "AB CD", "Ctrl-Right 'x' Enter", "AB xD"},
      {"XXXXX", "AB CD", "End Ctrl-Left 'x' Enter", "AB xD"},
      {"XXXXX", "ABCDE", "End Left Home 'x' Enter", "xBCDE"},
      // Insert mode pushes the rest right; a full field refuses.
      {"!!!!!", "ABC  ", "'x' Enter", "XABC ", true},
      {"!!!!!", "ABCDE", "'x' Enter", "ABCDE", true},
      {"!!!!!", "AB   ", "End 'cd' Enter", "ABCD ", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.picture) + " / " + std::string(c.keys));
    TestScreen s;
    s.ctx.insert = c.insert;
    std::string v(c.before);
    Form form;
    form.Add({.row = kRow,
              .col = kCol,
              .var = &v,
              .name = "V",
              .picture = std::string(c.picture)});
    s.Keys(c.keys);
    form.Read(s.ctx, "TEST");
    EXPECT_EQ(v, c.after);
    EXPECT_EQ(s.Cells(kRow, kCol, static_cast<int>(c.after.size())), c.after);
  }
}

TEST(PictureTest, LiteralsLeftOutWithR) {
  TestScreen s;
  std::string phone = "5551234567";
  Form form;
  form.Add({.row = kRow,
            .col = kCol,
            .var = &phone,
            .name = "PHONE",
            .picture = "@R (999)999-9999"});
  form.Paint(s.ctx);
  EXPECT_EQ(s.Cells(kRow, kCol, 13), "(555)123-4567");
  s.Keys("'4' Enter");
  form.Read(s.ctx, "TEST");
  EXPECT_EQ(phone, "4551234567");
}

TEST(PictureTest, NumberFields) {
  struct Case {
    std::string_view picture;
    std::string_view before;
    std::string_view keys;
    std::string_view after;
    std::string_view shown;
    int width = 10;
    int decimals = 0;
  };
  const Case kCases[] = {
      // A digit, sign or point at the first position replaces the number.
      {"99999.99", "12.50", "'5' Enter", "5", "    5.00"},
      {"99999.99", "12.50", "'-10' Enter", "-10", "  -10.00"},
      {"99999.99", "0", "'12.5' Enter", "12.5", "   12.50"},
      {"99999.99", "7", "'.25' Enter", "0.25", "    0.25"},
      {"99999.99", "7", "'-.5' Enter", "-0.5", "   -0.50"},
      {"99999.99", "12.5", "Enter", "12.5", "   12.50"},
      {"99999.99", "-3.5", "Enter", "-3.5", "   -3.50"},
      // So does a blank: the number is typed again from its first position.
      {"9999.99", "16.95", "' 18.50' Enter", "18.5", "  18.50"},
      {"999", "12", "' 12' Enter", "12", " 12"},
      {"999", "12", "'  7' Enter", "7", "  7"},
      {"9999.99", "16.95", "' 1' Enter", "1", "   1.00"},
      {"9999.99", "16.95", "' -2' Enter", "-2", "  -2.00"},
      {"9999.99", "16.95", "' .5' Enter", "0.5", "   0.50"},
      {"@K 9999.99", "16.95", "' 18.50' Enter", "18.5", "  18.50"},
      // Away from the first position a blank overwrites its place.
      {"9999.99", "16.95", "Right Right ' ' Enter", "6.95", "   6.95"},
      // Away from the first position a digit overwrites its place.
      {"99999.99", "12.5", "Right Right Right '7' Enter", "72.5", "   72.50"},
      // Filling the whole part goes on into the decimals.
      {"99999.99", "0", "'1234567'", "12345.67", "12345.67"},
      // A sign only leads the number.
      {"99999.99", "0", "'1-' Enter", "1", "    1.00"},
      {"99999.99", "0", "'1.-5' Enter", "1.5", "    1.50"},
      {"999", "45", "'7' Enter", "7", "  7"},
      {"999", "45", "'.' Enter", "45", " 45"},  // no decimals: "." refused
      {"9", "3", "'8'", "8", "8"},
      {"9999999999", "1001", "Enter", "1001", "      1001"},
      // Too wide for the picture: asterisks, and the value left alone.
      {"999", "1234", "Enter", "1234", "***"},
      // @Z: a zero shows blank.
      {"@Z 99999.99", "0", "Enter", "0", "        "},
      {"@Z 99999.99", "0", "'3' Enter", "3", "    3.00"},
      {"@Z 99999.99", "4", "'0' Enter", "0", "        "},
      // @K: the first typed character clears; a cursor key first does not.
      {"@K 9999999.99", "150", "'2' Enter", "2", "      2.00"},
      {"@K 9999999.99", "150", "End Left Left '9' Enter", "159", "    159.00"},
      // Blanked by editing keys: zero.
      {"99999.99", "12.5", "Ctrl-Y Enter", "0", "    0.00"},
      {"99999.99", "123.45", "Right Right Right Del Enter", "13.45", "   13.45"},
      // No template: the variable's width and decimals.
      {"", "123", "Enter", "123", "  123", 5, 0},
      {"", "123", "'9' Enter", "9", "    9", 5, 0},
      {"", "2.5", "Enter", "2.5", "  2.50", 6, 2},
      {"@K", "2.5", "'1.25' Enter", "1.25", "  1.25", 6, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.picture) + " / " + std::string(c.before) + " / " +
                 std::string(c.keys));
    TestScreen s;
    Decimal v = Dec(c.before);
    Form form;
    form.Add({.row = kRow,
              .col = kCol,
              .var = &v,
              .name = "N",
              .picture = std::string(c.picture),
              .width = c.width,
              .decimals = c.decimals});
    s.Keys(c.keys);
    form.Read(s.ctx, "TEST");
    EXPECT_EQ(v, Dec(c.after)) << v.ToString();
    EXPECT_EQ(s.Cells(kRow, kCol, static_cast<int>(c.shown.size())), c.shown);
  }
}

TEST(PictureTest, DateFields) {
  const Date today = *Date::FromYmd(2024, 1, 15);  // the headless clock's day
  struct Case {
    Date before;
    std::string_view keys;
    Date after;
    std::string_view shown;
    bool century = false;
  };
  const Case kCases[] = {
      {today, "Enter", today, "24.01.15"},
      {Date(), "Enter", Date(), "  .  .  "},
      {Date(), "'240229'", *Date::FromYmd(2024, 2, 29), "24.02.29"},
      // Two-digit years land within 50 years of today.
      {Date(), "'991231'", *Date::FromYmd(1999, 12, 31), "99.12.31"},
      {Date(), "'600101'", *Date::FromYmd(2060, 1, 1), "60.01.01"},
      // A date the two-digit form cannot tell apart is kept when untouched.
      {*Date::FromYmd(1950, 6, 1), "Enter", *Date::FromYmd(1950, 6, 1), "50.06.01"},
      // Letters are refused; an emptied date is the blank date.
      {today, "'x' Enter", today, "24.01.15"},
      {today, "Ctrl-Y Enter", Date(), "  .  .  "},
      {today, "Right Right Right '3' Enter", *Date::FromYmd(2024, 3, 15), "24.03.15"},
      // Century display: four-digit years.
      {today, "Enter", today, "2024.01.15", true},
      {Date(), "'19991231'", *Date::FromYmd(1999, 12, 31), "1999.12.31", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.keys) + (c.century ? " (century)" : ""));
    TestScreen s;
    s.ctx.century = c.century;
    Date v = c.before;
    Form form;
    form.Add({.row = kRow, .col = kCol, .var = &v, .name = "D", .picture = "  .  .  "});
    s.Keys(c.keys);
    form.Read(s.ctx, "TEST");
    EXPECT_EQ(v, c.after) << value::DTOC(v, true);
    EXPECT_EQ(s.Cells(kRow, kCol, static_cast<int>(c.shown.size())), c.shown);
  }
}

TEST(PictureTest, LogicalFields) {
  struct Case {
    std::string_view picture;
    bool before;
    std::string_view keys;
    bool after;
    std::string_view shown;
  };
  const Case kCases[] = {
      {"Y", false, "'y'", true, "Y"},        {"Y", true, "'n'", false, "N"},
      {"Y", false, "'t' Enter", false, "N"},  // "Y" takes Y and N only
      {"Y", true, "Enter", true, "Y"},       {"", false, "'y'", true, "T"},
      {"", true, "'f'", false, "F"},         {"L", false, "'T'", true, "T"},
      {"", true, "'x' Enter", true, "T"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.picture) + " / " + std::string(c.keys));
    TestScreen s;
    bool v = c.before;
    Form form;
    form.Add({.row = kRow,
              .col = kCol,
              .var = &v,
              .name = "L",
              .picture = std::string(c.picture)});
    s.Keys(c.keys);
    form.Read(s.ctx, "TEST");
    EXPECT_EQ(v, c.after);
    EXPECT_EQ(s.Cells(kRow, kCol, 1), c.shown);
  }
}

TEST(PictureTest, PasswordShowsOneMaskPerCharacter) {
  TestScreen s;
  std::string password(10, ' ');
  Form form;
  form.Add({.row = kRow,
            .col = kCol,
            .var = &password,
            .name = "PASSWORD",
            .picture = "!!!!!!!!!!",
            .password = true});
  s.Keys("'abc'");
  s.Keys("Enter");
  form.Read(s.ctx, "PASSWORD");
  EXPECT_EQ(password, "ABC       ");
  EXPECT_EQ(s.Cells(kRow, kCol, 10), "***       ");
  // Never the text, not even while it is typed.
  for (const term::Grid& g : s.frames) {
    EXPECT_EQ(TestScreen::Cells(g, kRow, kCol, 10).find_first_of("ABC"),
              std::string::npos);
  }
}

TEST(PictureTest, ParseSplitsFunctionsFromTemplate) {
  struct Case {
    std::string_view text;
    std::string_view tmpl;
    bool a, k, z, upper;
  };
  const Case kCases[] = {
      {"@AK !!!!!!!!", "!!!!!!!!", true, true, false, false},
      {"@K 999", "999", false, true, false, false},
      {"@Z 99999.99", "99999.99", false, false, true, false},
      {"@!", "", false, false, false, true},
      {"@k", "", false, true, false, false},
      {"  .  .  ", "  .  .  ", false, false, false, false},
      {"", "", false, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const Picture p = Picture::Parse(c.text);
    EXPECT_EQ(p.tmpl, c.tmpl);
    EXPECT_EQ(p.letters_only, c.a);
    EXPECT_EQ(p.clear_first, c.k);
    EXPECT_EQ(p.blank_zero, c.z);
    EXPECT_EQ(p.upper, c.upper);
  }
}

}  // namespace
}  // namespace vantor::widgets
