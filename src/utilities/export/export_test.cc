/*
 * Checks the export's column names, its three file forms and both screens against files in a
 * scratch data directory. The name and form tests call the screenless functions directly. The
 * screen tests queue keystrokes first and then run the screen, so a change in the number or order
 * of questions breaks the key strings. The fixture supplies one location whose items lie out of
 * name order, so that the sorted output differs from the table's own order.
 */
#include "utilities/export/export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testutil/scratch_dir_testing.h"
#include "ui/screen_testing.h"
#include "ui/tables.h"

namespace vantor::utilities {
namespace {

namespace fs = std::filesystem;
using ui::testing::Rec;

std::string Bytes(const fs::path& p) { return vantor::testing::ReadFileBytes(p); }
// The lines of `text` split at CR LF; a line end without CR fails.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    EXPECT_NE(end, std::string::npos) << "no CR LF after " << text.substr(pos);
    // Text after the last CR LF fails the expectation and is left out; breaking here also keeps
    // npos out of the arithmetic below.
    if (end == std::string::npos) break;
    EXPECT_EQ(text.substr(pos, end - pos).find('\n'), std::string::npos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}
// Each figure brings its own leading comma, so the result is appended straight to a line: Zeros(2)
// is `,0.00,0.00`.
std::string Zeros(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += ",0.00";
  return s;
}

TEST(ExportNamesTest, MonthColumnsCarryTheYearsLastTwoDigitsAsANumber) {
  const struct {
    int year;
    const char* first;  // of this year's columns
    const char* last;   // of last year's
  } kCases[] = {{2026, "\"Jan26\"", "\"Dec25\""},
                {2005, "\"Jan5\"", "\"Dec4\""},
                {2000, "\"Jan0\"", "\"Dec99\""},
                {1993, "\"Jan93\"", "\"Dec92\""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.year);
    const std::string line = ExportNameLine(Figures::kMonthly, c.year);
    std::vector<std::string> names;
    std::stringstream in(line.substr(0, line.size() - 2));
    for (std::string name; std::getline(in, name, ',');) names.push_back(name);
    // 5 fixed names and 2 * 12 months make 29, so index 5 is this January and index 28 last
    // December.
    ASSERT_EQ(names.size(), 29u);
    EXPECT_EQ(names[0], "\"Item\"");
    EXPECT_EQ(names[4], "\"Gross\"");
    EXPECT_EQ(names[5], c.first);
    EXPECT_EQ(names[28], c.last);
    EXPECT_TRUE(line.ends_with("\"\r\n"));
  }
  const std::string weekly = ExportNameLine(Figures::kWeekly, 2026);
  EXPECT_TRUE(
      weekly.starts_with("\"Item\",\"Code\",\"Size\",\"Sold\",\"Gross\",\"W1\",\"W2\","));
  EXPECT_TRUE(weekly.ends_with(",\"W52\",\"W53\"\r\n"));
  EXPECT_EQ(ExportFields(Figures::kWeekly).size(), 58u);
  EXPECT_EQ(ExportFields(Figures::kMonthly).size(), 29u);
}

class ExportTest : public ui::testing::ScreenTest {
 protected:
  ExportTest() {
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
    // The name index becomes the current one, which is what puts BOLT before SAW in the output.
    app().INDXFL = "SL1NAME";
  }
  // Two items, out of name order in the table; a quote in a name.
  void Items() {
    // The figures sit at the ends of their blocks, WK1 and WK53, JANACT and DECLST, so a missing
    // or shifted column shows in the output.
    MakeInventory("SL1", {{{{"PROD", "SAW 6\" BLADE"},
                            {"PLU", "200"},
                            {"SIZE", "EA"},
                            {"YTDTOTAL", "3"},
                            {"YTDGROSS", "45.5"},
                            {"WK1", "1"},
                            {"WK53", "2"},
                            {"JANACT", "3"},
                            {"DECLST", "4.25"}}},
                          {{{"PROD", "BOLT"}, {"PLU", "100"}}}});
  }
  // Opens the inventory in index order, writes and closes again, so one test can call it several
  // times; each call replaces SALES.DTA.
  Status Write(Figures figures, ExportForm form) {
    VANTOR_RETURN_IF_ERROR(ui::UseInventory(app(), {app().INDXFL}));
    Status s =
        WriteExport(app().areas().Current(), Path("SALES.DTA"), figures, form, 2026);
    (void)app().areas().Close();
    return s;
  }
};

TEST_F(ExportTest, EachFormWritesEveryItemInTheSortOrder) {
  Items();
  ASSERT_OK(Write(Figures::kWeekly, ExportForm::kNamed));
  std::vector<std::string> lines = Lines(Bytes(Path("SALES.DTA")));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0] + "\r\n", ExportNameLine(Figures::kWeekly, 2026));
  EXPECT_EQ(lines[1], "\"BOLT\",\"100\",\"\",0.00,0.00" + Zeros(53));
  // A quote inside a name is written twice, as spreadsheets read it.
  EXPECT_EQ(lines[2],
            "\"SAW 6\"\" BLADE\",\"200\",\"EA\",3.00,45.50,1.00" + Zeros(51) + ",2.00");

  ASSERT_OK(Write(Figures::kMonthly, ExportForm::kDelimited));
  lines = Lines(Bytes(Path("SALES.DTA")));
  ASSERT_EQ(lines.size(), 2u);
  // The 24 months are 3.00 for this January, 22 zeros and 4.25 for last December.
  EXPECT_EQ(lines[1],
            "\"SAW 6\"\" BLADE\",\"200\",\"EA\",3.00,45.50,3.00" + Zeros(22) + ",4.25");

  const struct {
    Figures figures;
    size_t width;  // 30 + 12 + 6 + 9 + 10, then 8 for each figure
  } kFixed[] = {{Figures::kWeekly, 67 + 53 * 8}, {Figures::kMonthly, 67 + 24 * 8}};
  for (const auto& c : kFixed) {
    ASSERT_OK(Write(c.figures, ExportForm::kFixed));
    lines = Lines(Bytes(Path("SALES.DTA")));
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_EQ(line.size(), c.width);
    // Texts are padded on the right and numbers on the left: the 12 characters of the name and 18
    // blanks fill 30. The quote stays single here, since doubling it would lengthen the field.
    EXPECT_EQ(lines[1].substr(0, 67),
              std::string("SAW 6\" BLADE") + std::string(18, ' ') + "200" +
                  std::string(9, ' ') + "EA    " + "     3.00     45.50");
  }
  // 0x1A is the end-of-file byte that DOS programs appended to text files; the export has none.
  EXPECT_EQ(Bytes(Path("SALES.DTA")).find('\x1A'), std::string::npos);
}

TEST_F(ExportTest, EmptyInventoryWithNamesWritesOnlyTheNameLine) {
  // No items are given, so the file must equal the name line to the byte, its CR LF included.
  MakeInventory("SL1");
  ASSERT_OK(Write(Figures::kMonthly, ExportForm::kNamed));
  EXPECT_EQ(Bytes(Path("SALES.DTA")), ExportNameLine(Figures::kMonthly, 2026));
}

TEST_F(ExportTest, ScreenWritesTheFileAndAsksBeforeReplacingOne) {
  Items();
  // SALES, Weekly, with names.
  Type("Enter Enter Enter");
  EXPORT(app());
  EXPECT_TRUE(Shown(" Output Filename :SALES   .DTA "));
  EXPECT_EQ(Lines(Bytes(Path("SALES.DTA"))).size(), 3u);
  // An existing file, found in any case, is kept on No; Escape at any
  // later question writes nothing.
  fs::rename(Path("SALES.DTA"), Path("sales.dta"));
  std::ofstream(Path("sales.dta"), std::ios::binary) << "keep";
  const struct {
    const char* what;
    const char* keys;
  } kCases[] = {
      {"No to replacing", "Enter Right Enter"},
      {"Escape at weekly or monthly", "Enter Enter Escape"},
      {"Escape at the names question", "Enter Enter Enter Escape"},
      {"Quit at the file type", "Enter Enter Enter Right Enter Up Enter"},
  };
  // The Quit case answers No to the names, then Up from the first entry wraps round to the last,
  // which is Quit. A second file under the capital name would also be a failure.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Type(c.keys);
    EXPORT(app());
    EXPECT_EQ(Bytes(Path("sales.dta")), "keep");
    EXPECT_FALSE(Exists("SALES.DTA"));
  }
  EXPECT_TRUE(Shown("  Overwrite Existing SALES.DTA ?"));
  // Yes: replaced under its own spelling, monthly without names, SDF.
  Type("Enter Enter Right Enter Right Enter Down Enter");
  EXPORT(app());
  EXPECT_TRUE(Shown("> System Data Format - Makes a file with fixed-length records."));
  const std::vector<std::string> lines = Lines(Bytes(Path("sales.dta")));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 67u + 24 * 8);
  EXPECT_FALSE(Exists("SALES.DTA"));
}

// PRN names a printer port elsewhere; here it is a file like any other.
TEST_F(ExportTest, ExportNamedPrnIsAFileInTheDataDirectory) {
  Items();
  Type("'PRN' Enter Enter Enter");
  EXPORT(app());
  EXPECT_EQ(Lines(Bytes(Path("PRN.DTA"))).size(), 3u);
}

TEST_F(ExportTest, ViewFileShowsTheChosenFileAndEndsPrintingToIt) {
  std::ofstream(Path("REPORTS.TXT")) << "first line\r\nsecond line\r\n";
  // The redirection points at the very file about to be chosen, so the notice has to appear and
  // PRFILE has to be off afterwards. Space answers the notice, Escape leaves the viewer.
  app().PRFILE = true;
  app().ADDFL = "REPORTS.TXT";
  // TXT, the first file, then out of the viewer.
  Type("Enter Enter Space Escape");
  FLBROWSE(app());
  EXPECT_TRUE(Shown("Print Re-direction To REPORTS.TXT"));
  EXPECT_FALSE(app().PRFILE);
  EXPECT_TRUE(Shown("File Name: REPORTS.TXT"));
  EXPECT_TRUE(Shown("second line"));
  // DOC: none there.
  Type("Right Enter Space");
  FLBROWSE(app());
  EXPECT_TRUE(Shown("No Files Of That Type Found"));
}

}  // namespace
}  // namespace vantor::utilities
