/*
 * Checks the value routines against fixed results, with weight on the edges: field numbers out of
 * range, lists without texts, months outside 1 to 12 and names that match no file. Each test
 * builds its own UiFixture with a fresh scratch directory, so none depends on another.
 */
#include "ui/value_procs.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

TEST(ValueProcsTest, Takeout) {
  struct Case {
    const char* text;
    const char* delimiter;
    int n;
    const char* want;
  };
  // The leading "%" makes field 1 of "%retloc" empty, and two commas in a row enclose an empty
  // field that still counts.
  const Case kCases[] = {
      {"%retloc", "%", 2, "retloc"},
      {"%retloc", "%", 1, ""},
      {"%retloc", "%", 3, ""},
      {"%inv%name", "%,", 3, "name"},  // only the first character separates
      {"a,b,,d", ",", 3, ""},
      {"a,b,,d", ",", 4, "d"},
      {"abc", ",", 1, "abc"},
      {"abc", ",", 0, ""},
      {"abc", "", 1, "abc"},
  };
  UiFixture f;
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.n));
    EXPECT_EQ(TAKEOUT(*f.app, c.text, c.delimiter, c.n), c.want);
  }
}

TEST(ValueProcsTest, BigelemCountsTextsOnly) {
  UiFixture f;
  const std::vector<value::Value> mixed = {
      value::Value::Number(value::Decimal(123456789)), value::Value::Char("four"),
      value::Value::Char("seven!!"), value::Value::Logical(true)};
  // The number has nine digits, so 7 shows that it was not measured as text.
  EXPECT_EQ(BIGELEM(*f.app, mixed), 7);
  EXPECT_EQ(BIGELEM(*f.app, std::vector<value::Value>{value::Value::Logical(false)}), 0);
  EXPECT_EQ(BIGELEM(*f.app, std::vector<value::Value>{}), 0);
  const std::vector<std::string> lines = {"ab", "", "abcde"};
  EXPECT_EQ(BIGELEM(*f.app, lines), 5);
}

TEST(ValueProcsTest, Cmonthn) {
  UiFixture f;
  EXPECT_EQ(CMONTHN(*f.app, 1), "January");
  EXPECT_EQ(CMONTHN(*f.app, 9), "September");
  EXPECT_EQ(CMONTHN(*f.app, 12), "December");
  EXPECT_EQ(CMONTHN(*f.app, 0), "");
  EXPECT_EQ(CMONTHN(*f.app, 13), "");
  EXPECT_EQ(CMONTHN(*f.app, -1), "");
}

TEST(ValueProcsTest, Filesize) {
  UiFixture f;
  // The stream is a temporary, closed at the end of the statement, so its bytes are written out
  // before FILESIZE looks.
  std::ofstream(f.dir / "RETLOC.DBF", std::ios::binary) << std::string(1234, 'x');
  EXPECT_EQ(FILESIZE(*f.app, "RETLOC.DBF"), 1234);
  EXPECT_EQ(FILESIZE(*f.app, "retloc.dbf"), 1234);  // any case
  EXPECT_EQ(FILESIZE(*f.app, "MISSING.DBF"), -1);
  EXPECT_EQ(FILESIZE(*f.app, "*.DBF"), -1);
  EXPECT_EQ(FILESIZE(*f.app, "RETLOC.DB?"), -1);
  EXPECT_EQ(FILESIZE(*f.app, ""), -1);
}

}  // namespace
}  // namespace vantor::ui
