/*
 * Drives the entry box with scripted keys and checks the edited variables, the place of the box,
 * the cursor and the last key. Keys are queued before ONE_READ is called, because the call runs
 * the form to its end before it returns. The grid then holds what the form left behind, so a state
 * that exists only during editing has to be captured from a key handler.
 */
#include "ui/entry.h"

#include <gtest/gtest.h>

#include "testutil/status_testing.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

TEST(EntryTest, OneReadGeometry) {
  struct Case {
    const char* name;
    std::vector<std::string> prompts;
    std::string value;  // each field's starting text
    BoxArgs box;
  };
  const Case kCases[] = {
      // n 1: d 4, top 11; w = max(4, 4 + 2, 3 + 2) = 6: left 37, right 44.
      {"one", {"Code"}, "   ", {11, 37, 15, 44}},
      // w = 4 at least: left 38.
      {"narrow", {"A"}, "", {11, 38, 15, 43}},
      // the value is wider than the prompt: w = 20 + 2.
      {"wide value", {"Name"}, std::string(20, 'x'), {11, 29, 15, 52}},
      // n 4: d 10, top 8; w = 5 + 2: left 37.
      {"four", {"One", "Two", "Three", "Four"}, "ab", {8, 37, 18, 45}},
      {"five keep four", {"One", "Two", "Three", "Four", "Five"}, "ab", {8, 37, 18, 45}},
      // at most 75 wide: left 3, right 79.
      {"capped", {std::string(80, 'p')}, "", {11, 3, 15, 79}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    // ReadField holds a pointer to its variable, so each field gets its own string here; the
    // vector is not resized afterwards, which keeps those addresses valid.
    std::vector<std::string> values(c.prompts.size(), c.value);
    std::vector<ReadField> fields;
    for (size_t i = 0; i < c.prompts.size(); ++i) {
      fields.push_back(
          {.prompt = c.prompts[i], .var = &values[i], .name = "V", .picture = ""});
    }
    // Escape leaves the form at once; the box stays on the grid, where FindBox looks for it.
    f.Keys("Esc");
    EXPECT_EQ(ONE_READ(*f.app, "TEST", fields), "");
    EXPECT_EQ(f.FindBox(), c.box);
    const int top = c.box.top, left = c.box.left;
    for (int k = 1; k <= std::min<int>(4, static_cast<int>(c.prompts.size())); ++k) {
      const std::string& p = c.prompts[static_cast<size_t>(k - 1)];
      // Column 79 is the last on the screen: with left 3 the prompt starts at column 5, and 75 of
      // its 80 characters show.
      const int shown = std::min<int>(static_cast<int>(p.size()), 79 - (left + 2) + 1);
      EXPECT_EQ(f.Cells(top + 2 * k, left + 2, shown),
                p.substr(0, static_cast<size_t>(shown)));
      EXPECT_EQ(f.AttrAt(top + 2 * k, left + 2), 0x70) << k;
    }
    EXPECT_FALSE(f.app->grid().cursor_visible());
    EXPECT_EQ(f.app->keyboard().LastKey(), term::key::kEscape);
  }
}

TEST(EntryTest, OneReadEditsEachVariable) {
  UiFixture f;
  std::string code = "   ";
  value::Decimal qty = 10;
  std::vector<ReadField> fields = {
      {.prompt = "Code", .var = &code, .name = "XCODE", .picture = "!!!"},
      {.prompt = "Quantity", .var = &qty, .name = "XQTY", .picture = "999"},
  };
  // Box: w = max(4, 10, 5, 12) = 12 (the number shows 10 wide), top 10,
  // left 34: fields at column 36 on rows 13 and 15.
  f.Keys("'ab' Enter '25' Enter");
  ONE_READ(*f.app, "TEST", fields);
  // The picture turns the letters to upper case, and the third blank, never typed over, stays: the
  // text keeps its length of 3.
  EXPECT_EQ(code, "AB ");
  EXPECT_EQ(qty, value::Decimal(25));
  EXPECT_EQ(f.FindBox(), (BoxArgs{10, 34, 16, 47}));
  EXPECT_EQ(f.Cells(13, 36, 3), "AB ");
  EXPECT_EQ(f.AttrAt(15, 36), 0x07);  // the field being edited: W/N
  EXPECT_TRUE(f.frame().cursor_visible());
  EXPECT_FALSE(f.app->grid().cursor_visible());
  EXPECT_FALSE(f.app->CUR_ON);
}

TEST(EntryTest, PasswordShowsMaskCharacters) {
  UiFixture f;
  std::string password(10, ' ');
  f.Keys("'sec' Enter");
  // Enter is caught once to read the screen while the field holds "SEC".
  term::Grid during;
  f.app->keyboard().Bind(term::key::kEnter, [&](std::string_view, int, std::string_view) {
    during = f.app->grid();
    // The handler must be gone before Enter is pushed again, or the pushed key would come back
    // here and never reach the form.
    f.app->keyboard().Unbind(term::key::kEnter);
    f.app->keyboard().Push(term::key::kEnter);
  });
  ONE_READ(*f.app, "LOGIN",
           {{.prompt = "Enter Up To 10 Characters ",
             .var = &password,
             .name = "PASSWORD",
             .picture = "!!!!!!!!!!",
             .password = true}});
  // The mask changes the display only; the variable gets the typed text, still 10 long.
  EXPECT_EQ(password, "SEC       ");
  std::string row;
  // One field puts the top of the box on row 11, the prompt on row 13 and the field on row 14.
  for (int c = 0; c < 80; ++c) row += static_cast<char>(during.at(14, c).ch);
  EXPECT_EQ(row.find("SEC"), std::string::npos);
  EXPECT_NE(row.find("***"), std::string::npos);
}

TEST(EntryTest, NoFieldsDoesNothing) {
  UiFixture f;
  f.Keys("Enter");
  EXPECT_EQ(ONE_READ(*f.app, "TEST", {}), "");
  // Without fields not even one frame is presented.
  EXPECT_EQ(f.backend->presents(), 0);
}

TEST(EntryTest, Var2CharOfEachType) {
  UiFixture f;
  std::string s = "ab ";
  // 1050 scaled by 2 is 10.50, five characters padded to 10; the twelve digits of the next number
  // exceed 10 and come back whole.
  value::Decimal n = value::Decimal::FromScaled(1050, 2);
  value::Decimal big = value::Decimal::FromScaled(123456789012, 0);
  value::Date d = *value::Date::FromYmd(2024, 3, 5);
  bool b = true;
  EXPECT_EQ(VAR2CHAR(*f.app, &s), "ab ");
  EXPECT_EQ(VAR2CHAR(*f.app, &n), "     10.50");
  EXPECT_EQ(VAR2CHAR(*f.app, &big), "123456789012");
  EXPECT_EQ(VAR2CHAR(*f.app, &d), "24.03.05");
  EXPECT_EQ(VAR2CHAR(*f.app, &b), "T");
}

}  // namespace
}  // namespace vantor::ui
