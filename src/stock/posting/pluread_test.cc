/*
 * Runs the register posting from typed keys to the finished files. The fixture sets up three
 * inventory items and a till folder; a test writes a register file there, queues the keystrokes
 * for the whole dialogue and then calls PLUREAD or ReadRegisterSales, which take them from the
 * queue. Results are read from the tables, the printed text, the shown messages and the bytes of
 * the register file. CloseTables comes before the item checks, and the keys must match the order
 * of the questions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "stock/posting/register_file.h"
#include "stock/posting/sales_posting.h"
#include "stock/stock_testing.h"
#include "testutil/scratch_dir_testing.h"

namespace vantor::stock {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::filesystem::path& p) {
  return vantor::testing::ReadFileBytes(p.string());
}

// The shop's day is Monday 2 March 2026 (week 9: WK10, MARACT). The till's
// folder has mixed-case names; its file has CR LF lines and ends in 0x1A.
class RegisterSalesTest : public testing::StockTest {
 protected:
  // The three items become records 1 to 3, so a new item for an unknown code is record 4.
  void SetUp() override {
    TwoShops({
        {{{"PLU", "100"},
          {"PROD", "HAMMER"},
          {"SIZE", "16OZ"},
          {"CLASS", "Tools"},
          {"ONHAND", "3"},
          {"ADJCOST", "1.50"},
          {"PRICE1", "5"},
          {"YTD1", "4"},
          {"YTDTOTAL", "4"}}},
        {{{"PLU", "200"},
          {"PROD", "NAILS"},
          {"CLASS", "HARDWARE"},
          {"ONHAND", "10"},
          {"ADJCOST", "0.10"},
          {"PRICE1", "0.25"},
          {"YTD1", "8"}}},
        {{{"PLU", "300"}, {"PROD", "GLUE"}, {"ONHAND", "1"}, {"PRICE1", "2"}}},
    });
    till_ = outside() / "Till";
    fs::create_directories(till_);
    std::ofstream(till_ / "Other.TXT") << "x";
    PrintToFile();
    // The folder prompt starts on the current directory.
    was_ = fs::current_path();
    fs::current_path(outside());
  }
  // The current directory belongs to the whole process, so later tests would start in the scratch
  // folder without this.
  void TearDown() override { fs::current_path(was_); }

  // Binary mode and no added line end: the bytes on disk are exactly those given, CR, LF and 0x1A
  // included.
  void Till(const std::string& name, const std::string& text) {
    std::ofstream(till_ / name, std::ios::binary) << text;
  }

  // Types the folder, picks the first file and confirms the location.
  static std::string Start() { return "'Till' Enter Enter 'Y' "; }

  fs::path till_, was_;
};

constexpr char kFile[] =
    "0000000000000000000000000000000\r\n"
    "1000000000100000000120000000200\r\n"  // 2 hammers at 6.00
    "1000000000100-000000500-0000100\r\n"  // one hammer back at 5.00
    "1000000000777000000030000000300\r\n"  // 3 of an unknown code at 1.00
    "1000000000200000000002500000100\r\n"  // 1 box of nails at 0.25
    "1000000000300000000040000000200\r\n"  // 2 tubes of glue at 2.00
    "SUBTOTAL 12.00\r\n\x1A";

// For the hammers, 2 sold and 1 returned leave 3 - 2 + 1 = 2 on hand. The return lowers level 1
// from 4 to 3, the sale opens level 2 at 6.00, and the gross is 3 x 5 + 2 x 6 = 27.
TEST_F(RegisterSalesTest, PostsTheFileStampsItAndPrintsTheSummary) {
  Till("plu_z0301.txt", kFile);
  Type(Start() + "Enter 'Y' 'Y'");
  PLUREAD(app());
  CloseTables();
  const struct {
    int64_t rec;
    const char* field;
    const char* want;
  } kWant[] = {
      {1, "PRICE1", "5"},    {1, "YTD1", "3"},   {1, "PRICE2", "6"},
      {1, "YTD2", "2"},      {1, "PRICE3", "0"}, {1, "YTDTOTAL", "5"},
      {1, "YTDGROSS", "27"}, {1, "ONHAND", "2"}, {1, "WK10", "1"},
      {1, "MARACT", "1"},    {2, "ONHAND", "9"}, {2, "YTD1", "9"},
      {3, "ONHAND", "-1"},   {4, "PLU", "777"},  {4, "ONHAND", "-3"},
      {4, "YTD1", "3"},      {4, "PRICE1", "1"}, {4, "UNITPRICE", "1"},
      {4, "WK10", "3"},      {4, "MARACT", "3"}, {4, "LASTUPD", "20260302"},
  };
  for (const auto& w : kWant) EXPECT_EQ(Item(w.rec, w.field), w.want) << w.rec << w.field;
  // sizeof counts the closing zero, so minus 2 also drops the 0x1A, which has to come back behind
  // the stamp.
  EXPECT_EQ(Slurp(till_ / "plu_z0301.txt"),
            std::string(kFile).substr(0, sizeof kFile - 2) + "26.03.02\r\n\x1A");
  EXPECT_EQ(Printed(), Golden("register_sales_summary.txt"));
  EXPECT_TRUE(fs::exists(dir() / "ZTEMP.DBF"));
  EXPECT_TRUE(fs::exists(dir() / "ZREPORT.DBF"));
}

// The first text has a blank line and one whose first 13 characters are zeros, both dropped; the
// second is 30 characters long instead of 31.
TEST_F(RegisterSalesTest, FilesThatCarryNoSalesAreRefused) {
  const struct {
    const char* text;
    const char* shown;
  } kCases[] = {
      {"\r\n0000000000000123\r\n", "That File Seems To Be Empty."},
      {"100000000010000000012000000020\r\n", "PLU's Sold Data File."},
  };
  for (const auto& c : kCases) {
    Till("PLU_Z1.TXT", c.text);
    Type(Start() + "Enter");
    PLUREAD(app());
    EXPECT_TRUE(Shown(c.shown)) << c.shown;
    EXPECT_EQ(Slurp(till_ / "PLU_Z1.TXT"), c.text);
  }
  CloseTables();
  EXPECT_EQ(Item(1, "ONHAND"), "3");
}

TEST_F(RegisterSalesTest, AFileReadBeforeIsOnlyPostedAgainAfterAYes) {
  Till("PLU_Z1.TXT", "1000000000100000000050000000100\n26.03.01\n");
  Type(Start() + "'N'");
  PLUREAD(app());
  EXPECT_TRUE(Shown(" This File was Read On 26.03.01 - Read Again ?"));
  CloseTables();
  EXPECT_EQ(Item(1, "ONHAND"), "3");
  // The first Y after the start reads the file again, Enter and Y settle the date, and N declines
  // the summary.
  Type(Start() + "'Y' Enter 'Y' 'N'");
  PLUREAD(app());
  CloseTables();
  EXPECT_EQ(Item(1, "ONHAND"), "2");
  EXPECT_EQ(Slurp(till_ / "PLU_Z1.TXT"),
            "1000000000100000000050000000100\n26.03.01\n26.03.02\n");
}

TEST_F(RegisterSalesTest, AFolderThatCannotBeReadOrHoldsNoFileIsSaidSo) {
  Type("'nowhere' Enter");
  PLUREAD(app());
  EXPECT_TRUE(Shown("That Is Not A Folder That Can Be Read:"));
  fs::remove(till_ / "Other.TXT");
  Type("'Till' Enter");
  PLUREAD(app());
  EXPECT_TRUE(Shown("No Data Files Found"));
}

// Stopped half-way, as a kill would: the inventory is as it was, the file
// unstamped, and reading it again posts it once.
TEST_F(RegisterSalesTest, AStoppedPostingChangesNothingAndPostsOnceWhenReadAgain) {
  Till("PLU_Z1.TXT", kFile);
  CloseTables();
  const std::string before = Slurp(dir() / "SL1INV.DBF");
  Type(Start() + "Enter 'Y' Enter");
  // The third sale is code 777, so both hammer lines and the new record are already in the copy
  // when the posting stops.
  ReadRegisterSales(app(), [](int64_t n) {
    return n == 3 ? Status::IOError("stopped") : Status::Ok();
  });
  CloseTables();
  EXPECT_TRUE(Shown("The Inventory Was Not Changed."));
  EXPECT_EQ(Slurp(dir() / "SL1INV.DBF"), before);
  EXPECT_EQ(Slurp(till_ / "PLU_Z1.TXT"), kFile);
  Type(Start() + "Enter 'Y' 'N'");
  PLUREAD(app());
  CloseTables();
  // Posted twice, the hammers would stand at 1 and code 777 at -6.
  EXPECT_EQ(Item(1, "ONHAND"), "2");
  EXPECT_EQ(Item(4, "ONHAND"), "-3");
  EXPECT_EQ(ReadRegisterFile((till_ / "PLU_Z1.TXT").string())->Stamp(), "26.03.02");
}

}  // namespace
}  // namespace vantor::stock
