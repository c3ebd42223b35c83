/*
 * Checks the JSON reader and writer by themselves, then the table tools built on them, using table
 * files made in a scratch directory. A table test creates a file, fills it through Table and
 * closes it. It then either dumps and rebuilds the table or overwrites bytes at computed offsets
 * to plant damage for the checks to find. The handle has to be released before the file is
 * patched, and the table is opened again afterwards. Expected messages are compared in full, so a
 * change to their wording or order fails here.
 */
#include "tools/dbf/dbf_tool.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/table/table_testing.h"
#include "testutil/status_testing.h"
#include "tools/dbf/json.h"

namespace vantor::table {
namespace {

using namespace vantor::table::testing;  // NOLINT
using value::Value;

TEST(JsonTest, ParsesWhatItWritesKeepingNumberText) {
  const std::string text =
      R"({"a": [1, -0.50, 2e3, true, false, null], "s": "q\"\\\r\n\u00e9\ud83d\ude00", "o": {}})";
  auto doc = Json::Parse(text);
  ASSERT_OK(doc.status());
  // Comparing the text shows that the number never went through a floating-point type, which would
  // have dropped the last zero.
  EXPECT_EQ(doc->Find("a")->items()[1].text(), "-0.50");
  EXPECT_EQ(doc->Find("s")->text(), "q\"\\\r\né\xF0\x9F\x98\x80");
  EXPECT_EQ(doc->Find("missing"), nullptr);
  EXPECT_EQ(doc->Write(0),
            R"({"a": [1, -0.50, 2e3, true, false, null], "s": "q\"\\\r\né😀", "o": {}})");
  // Write() spreads the outer levels over several lines, so this shows that the added line breaks
  // and indentation do not change what is read back.
  EXPECT_EQ(Json::Parse(doc->Write()).value().Write(0), doc->Write(0));
}

TEST(JsonTest, ErrorsGiveLineAndColumn) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Columns count from 1 and point at the offending character. In the first case the second line
  // has a blank, "b" in columns 2 to 4, another blank, and the 2 in column 6 where the colon
  // should be. "[01]" fails at column 3 because a leading 0 is a complete number.
  const Case kCases[] = {
      {"{\"a\": 1,\n \"b\" 2}", "line 2, column 6: ':' is expected"},
      {"[1, 2", "line 1, column 6: ',' or ']' is expected"},
      {"\"abc", "line 1, column 5: the string does not end"},
      {"[01]", "line 1, column 3: ',' or ']' is expected"},
      {"-", "line 1, column 1: a value is expected"},
      {"1.", "line 1, column 3: digits are expected after the point"},
      {"\"\\x\"", "line 1, column 3: unknown escape"},
      {"\"\\ud800\"", "line 1, column 8: a surrogate pair is incomplete"},
      {"{} x", "line 1, column 4: text after the end of the document"},
      {"", "line 1, column 1: a value is missing"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    auto r = Json::Parse(c.text);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.status().message(), c.message);
  }
  // The outermost bracket is at depth 0 and depth 64 is still accepted, so 65 brackets are
  // consumed and the value starting at column 66 is refused.
  std::string deep(100, '[');
  EXPECT_EQ(Json::Parse(deep).status().message(), "line 1, column 66: nested too deeply");
}

class DbfToolTest : public ::testing::Test {
 protected:
  // Also expects the dump to report no problems, so it suits undamaged tables only.
  std::string DumpOf(const std::string& name) {
    auto t = Table::Open(dir_ / name);
    EXPECT_OK(t.status());
    std::vector<std::string> problems;
    std::string out = DumpTable(**t, &problems).Write();
    EXPECT_TRUE(problems.empty());
    return out;
  }
  ScratchDir dir_;
};

TEST_F(DbfToolTest, DumpThenCreateGivesTheSameTable) {
  OpenOptions o;
  // A fixed date makes the last-update stamp predictable. It differs from the day the test runs,
  // so the rebuilt file can match only if the date is taken from the document.
  o.today = *value::Date::FromYmd(1999, 12, 31);
  ASSERT_OK(Table::Create(
      dir_ / "A.DBF",
      {C("NAME", 8), N("QTY", 7, 2), N("CNT", 3, 0), D("WHEN"), L("OK"), M("NOTES")}, o));
  {
    auto t = Table::Open(dir_ / "A.DBF", o);
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->AppendBlank());
    // In code page 437 the byte 0x82 is é and 0xC9 is ╔. The text is 7 bytes in a field of 8, so
    // the dump shows it with two trailing blanks: its own and one of padding.
    ASSERT_OK((*t)->Put("NAME", Text("Caf\x82 \xC9 ")));
    ASSERT_OK((*t)->Put("QTY", Num("-0.5")));
    ASSERT_OK((*t)->Put("CNT", Num("-99")));
    ASSERT_OK((*t)->Put("WHEN", Day(2024, 2, 29)));
    ASSERT_OK((*t)->Put("OK", Bool(false)));
    // More than 600 characters do not fit one 512-byte memo block, so the round trip covers a text
    // that runs across blocks.
    ASSERT_OK(
        (*t)->Put("NOTES", Text("two\r\nlines \"quoted\"\t" + std::string(600, 'x'))));
    // A record left blank and then deleted covers the empty form of each type: null for N, D and
    // L, blanks for C and an empty text for M.
    ASSERT_OK((*t)->AppendBlank());
    ASSERT_OK((*t)->Delete());
    ASSERT_OK((*t)->Close());
  }
  const std::string first = DumpOf("A.DBF");
  EXPECT_NE(
      first.find(
          R"("NAME": "Café ╔  ", "QTY": -0.50, "CNT": -99, "WHEN": "2024-02-29", "OK": false, "NOTES": "two\r\nlines \"quoted\"\t)"),
      std::string::npos)
      << first;
  EXPECT_NE(
      first.find(
          R"({"deleted": true, "values": {"NAME": "        ", "QTY": null, "CNT": null, "WHEN": null, "OK": null, "NOTES": ""}})"),
      std::string::npos)
      << first;
  EXPECT_NE(first.find(R"("last_update": "1999-12-31")"), std::string::npos);
  ASSERT_OK(CreateTableFromDump(dir_ / "B.DBF", Json::Parse(first).value()));
  EXPECT_EQ(DumpOf("B.DBF"), first);
  // Equal bytes ask for more than equal dumps: header, padding and memo layout must match as well.
  EXPECT_EQ(ReadFileBytes(dir_ / "B.DBF"), ReadFileBytes(dir_ / "A.DBF"));
  EXPECT_EQ(ReadFileBytes(dir_ / "B.DBT"), ReadFileBytes(dir_ / "A.DBT"));

  // An empty table too.
  ASSERT_OK(Table::Create(dir_ / "E.DBF", {C("X", 1)}, o));
  const std::string empty = DumpOf("E.DBF");
  ASSERT_OK(CreateTableFromDump(dir_ / "F.DBF", Json::Parse(empty).value()));
  EXPECT_EQ(ReadFileBytes(dir_ / "F.DBF"), ReadFileBytes(dir_ / "E.DBF"));
}

// Each text is valid JSON, so the parse must succeed and the error has to come from
// CreateTableFromDump. Fields and records are numbered from 1 in the messages. Leaving out
// "decimals" means 0, as "N 3.0" shows, and D and L need no width.
TEST_F(DbfToolTest, CreateNamesWhatIsWrongWithTheDocument) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case kCases[] = {
      {R"([])", "the document must be an object"},
      {R"({"records": []})", "the document has no \"fields\" list"},
      {R"({"fields": [{"name": "A", "type": "X", "width": 1}]})",
       "field 1 needs a name and a type C, N, D, L or M"},
      {R"({"fields": [{"name": "A", "type": "C", "width": -1}]})",
       "field 1: width must be a whole number"},
      {R"({"fields": [{"name": "Q", "type": "N", "width": 3}], "records": [{"values": {"Q": 1234}}]})",
       "record 1, field Q: value 1234 does not fit field Q (N 3.0)"},
      {R"({"fields": [{"name": "Q", "type": "N", "width": 3}], "records": [{"values": {"Z": 1}}]})",
       "record 1: no field Z"},
      {R"({"fields": [{"name": "D", "type": "D"}], "records": [{"values": {"D": "1.2.2003"}}]})",
       "record 1, field D: \"1.2.2003\" is not a YYYY-MM-DD date"},
      {R"({"fields": [{"name": "C", "type": "C", "width": 2}], "records": [{"values": {"C": "€"}}]})",
       "record 1, field C: character U+20AC has no code page 437 form"},
      {R"({"fields": [{"name": "L", "type": "L"}], "records": [{"values": {"L": "T"}}]})",
       "record 1, field L: field L (L 1) cannot hold this value"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.json);
    auto doc = Json::Parse(c.json);
    ASSERT_OK(doc.status());
    // The cases share one path, so whatever a failed attempt leaves behind must not change the
    // next message.
    Status s = CreateTableFromDump(dir_ / "OUT.DBF", *doc);
    EXPECT_TRUE(s.IsInvalidArgument()) << s.ToString();
    EXPECT_EQ(s.message(), c.message);
  }
}

TEST_F(DbfToolTest, CheckListsUnreadableCells) {
  ASSERT_OK(
      Table::Create(dir_ / "A.DBF", {N("QTY", 4, 0), D("WHEN"), L("OK"), M("NOTES")}));
  {
    auto t = Table::Open(dir_ / "A.DBF");
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->AppendBlank());
    ASSERT_OK((*t)->Put("NOTES", Text("fine")));
    ASSERT_OK((*t)->AppendBlank());
    ASSERT_OK((*t)->Close());
  }
  // The untouched table must pass first; otherwise the problems listed below could not be put down
  // to the planted bytes.
  auto clean = Table::Open(dir_ / "A.DBF");
  EXPECT_TRUE(CheckTable(**clean).empty());
  clean->reset();
  // The header is 32 bytes, plus 32 for each of 4 fields, plus 1 end byte, so record 1 starts at
  // 161. A record takes 1 + 4 + 8 + 1 + 10 = 24 bytes, which puts record 2 at 185.
  const size_t rec1 = 32 + 4 * 32 + 1, rec2 = rec1 + 24;
  // These 14 bytes cover the flag "x", QTY "12a ", WHEN "20241345" with month 13, and OK "Z". They
  // stop before the memo cell, so the note of record 1 stays readable.
  SetBytes(dir_ / "A.DBF", rec1, "x12a 20241345Z");
  // The memo cell starts after 1 + 4 + 8 + 1 = 14 bytes and holds a block number right-aligned in
  // 10 characters.
  SetBytes(dir_ / "A.DBF", rec2 + 14, "       999");
  auto t = Table::Open(dir_ / "A.DBF");
  ASSERT_OK(t.status());
  EXPECT_EQ(CheckTable(**t),
            (std::vector<std::string>{
                "A.DBF: record 1: deletion flag 0x78 is neither blank nor '*'",
                "A.DBF: record 1, field QTY: \"12a \" cannot be read as type N",
                "A.DBF: record 1, field WHEN: \"20241345\" cannot be read as type D",
                "A.DBF: record 1, field OK: \"Z\" cannot be read as type L",
                // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one message
                "A.DBF: record 2, field NOTES: memo block 999 is past the end of A.DBT "
                "(2 blocks)",
            }));
}

// A table big enough to be checked in parts side by side.
TEST_F(DbfToolTest, CheckOfABigTableGivesProblemsInRecordOrder) {
  const std::string path = dir_ / "BIG.DBF";
  ASSERT_OK(Table::Create(path, {N("QTY", 4, 0), D("WHEN")}));
  {
    auto t = Table::Open(path);
    ASSERT_OK(t.status());
    // The remainder keeps the values at 999 or less, within the 4 digits of QTY.
    for (int i = 0; i < 20000; ++i) {
      ASSERT_OK((*t)->AppendBlank());
      ASSERT_OK((*t)->Put(0, Value::Number(i % 1000)));
    }
    ASSERT_OK((*t)->Close());
  }
  // Neighbours at the very end and records far apart show both that none is lost and that the list
  // stays in record order.
  const std::vector<int> damaged = {2, 7001, 13000, 19999, 20000};
  std::vector<std::string> want;
  for (int r : damaged) {
    // The header takes 32 + 2 * 32 + 1 = 97 bytes and a record 13; the last + 1 skips the deletion
    // flag. Record 2 is thus patched at 97 + 13 + 1 = 111. A blank between digits makes the number
    // unreadable.
    SetBytes(path, 32 + 2 * 32 + 1 + static_cast<size_t>(r - 1) * 13 + 1, "1 2 ");
    want.push_back("BIG.DBF: record " + std::to_string(r) +
                   ", field QTY: \"1 2 \" cannot be read as type N");
  }
  OpenOptions read_only;
  read_only.read_only = true;
  // Both ways of opening must give the same list.
  for (const OpenOptions& options : {read_only, OpenOptions()}) {
    auto t = Table::Open(path, options);
    ASSERT_OK(t.status());
    EXPECT_EQ(CheckTable(**t), want);
  }
}

TEST_F(DbfToolTest, CheckNamesMemoTextsWithoutTheirEndMarks) {
  ASSERT_OK(Table::Create(dir_ / "B.DBF", {N("QTY", 4, 0), M("NOTES")}));
  {
    auto t = Table::Open(dir_ / "B.DBF");
    ASSERT_OK(t.status());
    for (const char* note : {"first", "second", "third"}) {
      ASSERT_OK((*t)->AppendBlank());
      ASSERT_OK((*t)->Put("NOTES", Text(note)));
    }
    ASSERT_OK((*t)->Close());
  }
  auto clean = Table::Open(dir_ / "B.DBF");
  EXPECT_TRUE(CheckMemoEndMarks(**clean).empty());
  clean->reset();
  // The texts are at blocks 1, 2 and 3: the first loses its marks to
  // zeros, the last to the end of the file.
  SetBytes(dir_ / "B.DBT", 512 + 5, std::string(2, '\0'));
  // "third" begins at 3 * 512, so keeping 5 more bytes saves its letters and cuts off the marks
  // behind them. "second" keeps its marks and must not be reported.
  const std::string dbt = ReadFileBytes(dir_ / "B.DBT");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the table is opened again.
  std::ofstream(dir_ / "B.DBT", std::ios::binary | std::ios::trunc)
      << dbt.substr(0, 3 * 512 + 5);
  auto t = Table::Open(dir_ / "B.DBF");
  ASSERT_OK(t.status());
  EXPECT_EQ(CheckMemoEndMarks(**t),
            (std::vector<std::string>{
                "B.DBT: record 1, field NOTES: the text at block 1 has no end mark "
                "(0x1A 0x1A)",
                "B.DBT: record 3, field NOTES: the text at block 3 has no end mark "
                "(0x1A 0x1A)",
            }));
}

}  // namespace
}  // namespace vantor::table
