/*
 * Runs the year-end close from its first question to the files it leaves, on small tables made for
 * each test. A test makes the location's inventory, and mostly a department table, queues the
 * user's keys and then calls YRCLOSE, which reads them as it asks; the keys must therefore be
 * queued before the call. Results are checked in the table cells, in the raw bytes of files and in
 * the text shown on screen. The expected names and prompts rest on a test clock for which '25'
 * means 2025.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "inventory/yearend/yearend.h"
#include "ui/screen_testing.h"

namespace vantor::inventory {
namespace {

using data::testing::Rec;
using Row = std::map<std::string, std::string>;

class YearEndTest : public ui::testing::ScreenTest {
 protected:
  // The names set here must match the table just made: YRCLOSE takes the year file's name from
  // XLOC and opens LISTFL with ".DBF" added. The other three are the index names of the same
  // location.
  void Shop(const std::vector<Rec>& items) {
    MakeLocations({"SL1"});
    MakeInventory("SL1", items);
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
  }
  // Records are written in the order given and a repeated name is kept, which the first test uses
  // to see which of two records counts.
  void Departments(const std::vector<std::pair<std::string, std::string>>& incs) {
    std::vector<Rec> recs;
    for (const auto& [name, inc] : incs)
      recs.push_back({{{"CLASS", name}, {"INC", inc}}});
    MakeTable("CLASS.DBF", data::LayoutFields(data::Layout::kClass), recs);
  }
  // Read in binary so that line ends compare exactly. A file that cannot be opened gives an empty
  // string.
  std::string Bytes(std::string_view file) const {
    std::ifstream in(dir() / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Backup yes, year 25, correct, the increases left at once, proceed.
  static constexpr std::string_view kClose = "Enter '25' Enter Enter Esc Enter";
};

TEST_F(YearEndTest, RollsEachItemIntoTheNewYearAndArchivesItsSales) {
  // The items are chosen for their sums. WK52 and WK53 give BKORDER as half their total, rounded
  // down: 3 + 4 gives 3.5 and so 3, -3 + 0 gives -1.5 and so -2. PAINT has a department without a
  // record, and GONE carries the deleted mark.
  Shop({{{{"PLU", "100"},      {"PROD", "HAMMER"}, {"SIZE", "16OZ"},   {"CLASS", "TOOLS"},
          {"MARACT", "10"},    {"JANACT", "2.5"},  {"MARPRO", "99"},   {"MARLST", "7"},
          {"WK52", "3"},       {"WK53", "4"},      {"WK1", "5"},       {"YTD1", "4"},
          {"PRICE1", "2.50"},  {"YTD7", "1"},      {"PRICE7", "9"},    {"YTDTOTAL", "10"},
          {"YTDGROSS", "25"},  {"ONHAND", "7"},    {"UNITPRICE", "3"}, {"ROP", "2"},
          {"NOTES", "keep me"}}},
        {{{"PLU", "200"},
          {"PROD", "PAINT"},
          {"CLASS", "PAINT"},
          {"MARACT", "10"},
          {"WK52", "-3"},
          {"WK53", "0"}}},
        {{{"PLU", "300"}, {"PROD", "GONE"}, {"MARACT", "5"}}, true},
        {{{"PLU", "400"},
          {"PROD", "ODD"},
          {"CLASS", "TOOLS"},
          {"WK52", "2"},
          {"WK53", "5"}}}});
  // Two records for TOOLS: the first one counts. MARACT 10 raised by 20 percent gives the MARPRO
  // of 12 expected below, where 50 percent would give 15.
  Departments({{"TOOLS", "20"}, {"TOOLS", "50"}});
  Type(kClose);
  YRCLOSE(app());
  ASSERT_TRUE(Exists("SL1-2025.DBF"));
  const std::vector<std::string> fields = {
      "PLU",    "PROD",     "MARPRO",   "MARLST", "MARACT",    "JANPRO", "JANLST",
      "JANACT", "BKORDER",  "WK1",      "WK52",   "YTD1",      "PRICE1", "YTD7",
      "PRICE7", "YTDTOTAL", "YTDGROSS", "ONHAND", "UNITPRICE", "ROP",    "NOTES"};
  const std::vector<Row> rolled = Cells("SL1INV.DBF", fields);
  ASSERT_EQ(rolled.size(), 3u);  // the item marked deleted is gone
  // The old MARPRO 99 and MARLST 7 are replaced: MARLST takes last year's MARACT of 10, and JANPRO
  // is 2.5 raised by 20 percent, which is 3. Stock, unit price, ROP and the notes must come
  // through unchanged.
  const Row want_hammer = {
      {"PLU", "100"},        {"PROD", "HAMMER"},   {"MARPRO", "12"},
      {"MARLST", "10.00"},   {"MARACT", "0.00"},   {"JANPRO", "3"},
      {"JANLST", "2.50"},    {"JANACT", "0.00"},   {"BKORDER", "3"},
      {"WK1", "0.00"},       {"WK52", "0.00"},     {"YTD1", "0.00"},
      {"PRICE1", "0.00"},    {"YTD7", "0.00"},     {"PRICE7", "0.00"},
      {"YTDTOTAL", "0.00"},  {"YTDGROSS", "0.00"}, {"ONHAND", "7.00"},
      {"UNITPRICE", "3.00"}, {"ROP", "2"},         {"NOTES", "keep me"}};
  EXPECT_EQ(rolled[0], want_hammer);
  EXPECT_EQ(rolled[1].at("MARPRO"), "10");   // no department record: no increase
  EXPECT_EQ(rolled[1].at("BKORDER"), "-2");  // -1.5 goes down
  EXPECT_EQ(rolled[2].at("BKORDER"), "3");   // 3.5 goes down
  const std::vector<Row> year =
      Cells("SL1-2025.DBF", {"PLU", "PROD", "SIZE", "MARACT", "YTDTOTAL", "AVPRICE"});
  // The year file holds the sales as they stood before the roll-over, without the deleted item.
  // AVPRICE is YTDGROSS over YTDTOTAL, 25 / 10 = 2.50, and 0.00 where nothing was sold.
  const std::vector<Row> want_year = {{{"PLU", "100"},
                                       {"PROD", "HAMMER"},
                                       {"SIZE", "16OZ"},
                                       {"MARACT", "10.00"},
                                       {"YTDTOTAL", "10.00"},
                                       {"AVPRICE", "2.50"}},
                                      {{"PLU", "200"},
                                       {"PROD", "PAINT"},
                                       {"SIZE", ""},
                                       {"MARACT", "10.00"},
                                       {"YTDTOTAL", "0.00"},
                                       {"AVPRICE", "0.00"}},
                                      {{"PLU", "400"},
                                       {"PROD", "ODD"},
                                       {"SIZE", ""},
                                       {"MARACT", "0.00"},
                                       {"YTDTOTAL", "0.00"},
                                       {"AVPRICE", "0.00"}}};
  EXPECT_EQ(year, want_year);
  // The indexes are built on the new table.
  EXPECT_TRUE(Exists("SL1NAME.NTX"));
  EXPECT_TRUE(Exists("SL1CODE.NTX"));
  EXPECT_TRUE(Exists("SL1ALPHA.NTX"));
  // Closing it again asks before overwriting.
  Type("Enter '25' Enter Enter Esc");
  YRCLOSE(app());
  EXPECT_TRUE(Shown("  SL1-2025.DBF Already Exists - Overwrite This File ?"));
}

TEST_F(YearEndTest, FiguresTooLargeForTheirFieldsAreStoredAsZeroAndListed) {
  // Item 100 overflows in the inventory: 99999.99 raised by 999 percent is about 1,099,000, too
  // much for JANPRO. Item 200 overflows in the year file, where 99999 / 0.01 gives an average
  // price of 9,999,900. Item 300 fits and shows that its neighbours' trouble does not touch it.
  Shop({{{{"PLU", "100"}, {"CLASS", "TOOLS"}, {"JANACT", "99999.99"}}},
        {{{"PLU", "200"}, {"YTDTOTAL", "0.01"}, {"YTDGROSS", "99999"}}},
        {{{"PLU", "300"}, {"JANACT", "5"}}}});
  Departments({{"TOOLS", "999"}});
  Type(kClose);
  YRCLOSE(app());
  EXPECT_TRUE(Shown("2 Item(s) Had Figures Too Large"));
  // Item 200 comes before 100 because the year file is written before the roll-over starts, so its
  // misfits are found first.
  EXPECT_EQ(Bytes("YEAREND.TXT"), "200\r\n100\r\n");
  EXPECT_EQ(Cells("SL1INV.DBF", {"JANPRO"})[0].at("JANPRO"), "0");
  EXPECT_EQ(Cells("SL1INV.DBF", {"JANPRO"})[2].at("JANPRO"), "5");
  EXPECT_EQ(Cells("SL1-2025.DBF", {"AVPRICE"})[1].at("AVPRICE"), "0.00");
}

TEST_F(YearEndTest, EscapeOrNoAtEveryQuestionWritesNothing) {
  Shop({{{{"PLU", "100"}, {"MARACT", "10"}}}});
  Departments({});
  const std::string before = Bytes("SL1INV.DBF");
  // Key strings that leave the close at successive questions. In the last two the first Esc ends
  // the entry of the increases, and what follows answers the question whether to proceed.
  const char* kStops[] = {
      "Esc",                             // backup
      "Right Enter",                     // backup: No
      "Enter Esc",                       // the year
      "Enter '2' Enter",                 // one digit only
      "Enter ' 5' Enter",                // a leading blank
      "Enter '25' Enter Esc",            // is this correct
      "Enter '25' Enter Right Enter",    // is this correct: No
      "Enter '25' Enter Enter Esc Esc",  // ready
      "Enter '25' Enter Enter Esc Right Enter",
  };
  // The runs share one inventory, so a stop that wrote something would also upset those after it;
  // the keys in the failure message tell which one it was.
  for (const char* keys : kStops) {
    Type(keys);
    YRCLOSE(app());
    EXPECT_EQ(Bytes("SL1INV.DBF"), before) << keys;
    EXPECT_FALSE(Exists("SL1-2025.DBF")) << keys;
    // The name a lone '2' would lead to if it were taken as the year 02.
    EXPECT_FALSE(Exists("SL1-2002.DBF")) << keys;
  }
  // The overwrite question: an existing year file is kept byte for byte.
  Type(kClose);
  // A full close, to have a year file in place. The inventory is now rolled, so its bytes are
  // taken anew as the state that the refusals below must keep.
  YRCLOSE(app());
  const std::string year = Bytes("SL1-2025.DBF");
  const std::string rolled = Bytes("SL1INV.DBF");
  for (const char* keys :
       {"Enter '25' Enter Enter Esc", "Enter '25' Enter Enter Right Enter"}) {
    Type(keys);
    YRCLOSE(app());
    EXPECT_EQ(Bytes("SL1-2025.DBF"), year) << keys;
    EXPECT_EQ(Bytes("SL1INV.DBF"), rolled) << keys;
  }
}

// The century in the prompt follows the clock, not the digits typed: '95' is entered behind a "20"
// and still comes out as 1995. Esc at the next question ends the run before anything is closed.
TEST_F(YearEndTest, TheYearPromptShowsLastYearsCentury) {
  Shop({});
  Type("Enter Esc");
  YRCLOSE(app());
  EXPECT_TRUE(Shown("    Enter The Year To Close..20  :    "));
  Type("Enter '95' Enter Esc");
  YRCLOSE(app());
  EXPECT_TRUE(Shown("  1995 - Is This Correct ?"));
}

}  // namespace
}  // namespace vantor::inventory
