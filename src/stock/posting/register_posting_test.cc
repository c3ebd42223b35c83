/*
 * Tests register files from text to stock: one line is parsed into a sale, a file is read and
 * stamped, and its sales are posted into the inventory. The posting tests share a fixture that
 * sets up three items and closes the tables; Run writes a register file, reads it back and fills a
 * PostingRun, which PostSales then takes. Results are read from the inventory records, the printed
 * notices and the register file's own bytes. Two tests leave a posting unfinished, one by an error
 * from a hook and one by a marker written by hand, and call FinishInterruptedPosting as the next
 * start would.
 */
#include "stock/posting/register_posting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stock/posting/register_file.h"
#include "stock/stock_testing.h"
#include "testutil/scratch_dir_testing.h"

namespace vantor::stock {
namespace {

using testing::Rec;
using value::Date;
using value::Decimal;

std::string Slurp(const std::filesystem::path& p) {
  return vantor::testing::ReadFileBytes(p.string());
}

// Binary mode keeps "\r\n" and the 0x1A byte exactly as given on every platform. The stream is a
// temporary, so the file is flushed and closed before the next statement reads it.
void Spit(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

TEST(RegisterLineTest, FieldsOfADataLine) {
  const std::optional<RegisterSale> sale =
      ParseRegisterLine("1000000001234000000025000000200");
  // The line splits as 1, 000000001234, 0000000250, 00000200. Amount and quantity carry two
  // implied decimals, so they are 2.50 and 2, and the price is their quotient, 1.25.
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->code, "1234");
  EXPECT_EQ(sale->amount, *Decimal::Parse("2.50"));
  EXPECT_EQ(sale->quantity, *Decimal::Parse("2"));
  EXPECT_EQ(sale->price, *Decimal::Parse("1.25"));
  const std::optional<RegisterSale> back =
      ParseRegisterLine("1000000001234-000000250-0000200   ");
  // A return has a minus in the first place of both amount and quantity. The signs cancel in the
  // price, -2.50 / -2 = 1.25, and the blanks after the 31st character do no harm.
  ASSERT_TRUE(back);
  EXPECT_EQ(back->amount, *Decimal::Parse("-2.50"));
  EXPECT_EQ(back->price, *Decimal::Parse("1.25"));
  EXPECT_FALSE(ParseRegisterLine("100000000123400000002500000020"));  // 30
}

TEST(RegisterFileTest, LineEndsDroppedLinesEndByteAndStamp) {
  const std::filesystem::path p =
      std::filesystem::path(::testing::TempDir()) / "plu_z01.txt";
  Spit(p,
       "0000000000000000000000000000000\r\n\r\n1000000001234000000025000000200\r\n"
       "TOTAL\r\n\x1A");
  Result<RegisterFile> f = ReadRegisterFile(p.string());
  ASSERT_TRUE(f.ok());
  EXPECT_EQ(f->line_end, "\r\n");
  // The line of zeros and the blank line are dropped, but TOTAL stays although it is no sale:
  // lines holds more than data lines.
  EXPECT_EQ(f->lines,
            (std::vector<std::string>{"1000000001234000000025000000200", "TOTAL"}));
  EXPECT_EQ(f->Stamp(), "");
  // The second call gets the same f, read before any stamp was there, and must still leave just
  // one stamp in the file. The stamp goes in front of the 0x1A end byte, which stays last.
  ASSERT_TRUE(AppendStamp(p.string(), *f, "27.01.02").ok());
  ASSERT_TRUE(AppendStamp(p.string(), *f, "27.01.02").ok());
  EXPECT_EQ(Slurp(p),
            "0000000000000000000000000000000\r\n\r\n1000000001234000000025000000200\r\n"
            "TOTAL\r\n27.01.02\r\n\x1A");
  f = ReadRegisterFile(p.string());
  EXPECT_EQ(f->Stamp(), "27.01.02");

  // Here the last line has no line end and there is no end byte. The stamp needs a line of its
  // own, so X is ended first, with the bare "\n" this file uses.
  Spit(p, "1000000001234000000025000000200\nX");
  f = ReadRegisterFile(p.string());
  ASSERT_TRUE(AppendStamp(p.string(), *f, "27.01.02").ok());
  EXPECT_EQ(Slurp(p), "1000000001234000000025000000200\nX\n27.01.02\n");
}

class RegisterPostingTest : public testing::StockTest {
 protected:
  void SetUp() override {
    TwoShops({
        {{{"PLU", "100"},
          {"PROD", "HAMMER"},
          {"CLASS", "TOOLS"},
          {"ONHAND", "3"},
          {"ADJCOST", "1.50"},
          {"PRICE1", "5"},
          {"YTD1", "4"}}},
        {{{"PLU", "200"},
          {"PROD", "NAILS"},
          {"ONHAND", "99990"},
          {"PRICE1", "5"},
          {"YTD1", "1"}}},
        {{{"PLU", "300"},
          {"PROD", "SAFE"},
          {"ONHAND", "5"},
          {"PRICE1", "9999.99"},
          {"YTD1", "1000"}}},
    });
    // PostSales needs the inventory closed, since it replaces that file by rename.
    CloseTables();
    reg_ = outside() / "PLU_Z1.TXT";
  }

  PostingRun Run(const std::string& text) {
    Spit(reg_, text);
    PostingRun run;
    run.data_dir = dir().string();
    run.inventory = (dir() / "SL1INV.DBF").string();
    run.register_path = reg_.string();
    run.file = *ReadRegisterFile(reg_.string());
    run.stamp = "26.03.02";
    run.today = *Date::FromYmd(2026, 3, 2);
    run.sales_date = run.today;
    // The index counts from 0, so these sales are booked in WK10.
    run.week = 9;
    return run;
  }

  std::filesystem::path reg_;
};

// A sale at 6.00 takes level 2; a return of one hammer at 5.00; an
// unknown code becomes a new item; on hand that would pass its field is
// left as it was and a gross that would is not posted at all, both with
// their codes printed.
TEST_F(RegisterPostingTest, PostsSalesReturnsNewItemsAndRefusesOnHandThatDoesNotFit) {
  // The hammer sells 2 for 12.00, hence 6.00 each, then one comes back at 5.00: on hand 3 - 2 + 1
  // = 2, year's gross 3 x 5 + 2 x 6 = 27. Code 200 has quantity -10, which would lift 99990 to
  // 100000. Code 300 would reach 1001 x 9999.99 = 10009989.99 in YTDGROSS.
  PostingRun run =
      Run("1000000000100000000120000000200\n"
          "1000000000100-000000500-0000100\n"
          "1000000000777000000030000000300\n"
          "10000000002000000000500-0001000\n"
          "1000000000300000099999900000100\n");
  Result<PostingOutcome> out = PostSales(run, ScanSales(run.file));
  ASSERT_TRUE(out.ok()) << out.status().ToString();
  // Record 4 is the new item 777, added after the fixture's three; with no stock before the sale
  // it goes to -3.
  const struct {
    int64_t rec;
    const char* field;
    const char* want;
  } kWant[] = {
      {1, "PRICE1", "5"},    {1, "YTD1", "3"},    {1, "PRICE2", "6"},
      {1, "YTD2", "2"},      {1, "ONHAND", "2"},  {1, "YTDTOTAL", "5"},
      {1, "YTDGROSS", "27"}, {1, "WK10", "1"},    {1, "MARACT", "1"},
      {4, "PLU", "777"},     {4, "ONHAND", "-3"}, {4, "PRICE1", "1"},
      {4, "WK10", "3"},      {4, "MARACT", "3"},  {2, "ONHAND", "99990"},
      {2, "YTD1", "1"},      {3, "ONHAND", "5"},  {3, "YTD1", "1000"},
      {3, "WK10", "0"},
  };
  for (const auto& w : kWant)
    EXPECT_EQ(At("SL1", w.rec, w.field), w.want) << w.rec << w.field;
  // Two hammers sold at the adjusted cost of 1.50; the returned one takes nothing off, or this
  // would be 1.50.
  EXPECT_EQ(out->cost, *Decimal::Parse("3"));
  const std::string printed = [&] {
    std::string s;
    for (const std::string& l : out->printed) s += l + "\n";
    return s;
  }();
  EXPECT_NE(printed.find("CODE NUMBER 777 WAS FOUND IN THE SALES REPORT BUT NOT"),
            std::string::npos);
  EXPECT_NE(printed.find("CODE 200 ON HAND WOULD BECOME 100000.00"), std::string::npos);
  EXPECT_NE(printed.find("CODE 300 WAS NOT POSTED: YTDGROSS WOULD BECOME 10009989.99"),
            std::string::npos);
  // Nine characters are the eight of the stamp and its line end. The file is stamped even though
  // some of its sales were refused.
  EXPECT_EQ(Slurp(reg_).substr(Slurp(reg_).size() - 9), "26.03.02\n");
}

// A stop half-way (as a kill would leave it) changes nothing; the next
// start finds nothing to stamp, and the file posts once when read again.
TEST_F(RegisterPostingTest, StopMidFileLeavesTheInventoryAsItWas) {
  const std::string before = Slurp(dir() / "SL1INV.DBF");
  PostingRun run =
      Run("1000000000100000000050000000100\n"
          "1000000000777000000030000000300\n");
  // The stop comes after the second sale, when the copy holds both a changed record and a new one.
  run.after_sale = [](int64_t n) {
    return n == 2 ? Status::IOError("stopped") : Status::Ok();
  };
  EXPECT_FALSE(PostSales(run, ScanSales(run.file)).ok());
  EXPECT_EQ(Slurp(dir() / "SL1INV.DBF"), before);
  std::string message;
  ASSERT_TRUE(FinishInterruptedPosting(dir().string(), &message).ok());
  EXPECT_EQ(Slurp(dir() / "SL1INV.DBF"), before);
  EXPECT_EQ(ReadRegisterFile(reg_.string())->Stamp(), "");
  EXPECT_FALSE(std::filesystem::exists(dir() / "PLUPOST.DBF"));
  // The same run is posted again without the hook. On hand 3 - 1 = 2 and -3 show that nothing of
  // the stopped try was counted.
  run.after_sale = {};
  ASSERT_TRUE(PostSales(run, ScanSales(run.file)).ok());
  EXPECT_EQ(At("SL1", 1, "ONHAND"), "2");
  EXPECT_EQ(At("SL1", 4, "ONHAND"), "-3");
}

// Killed after the rename and before the stamp: the next start stamps it.
TEST_F(RegisterPostingTest, RenamedButUnstampedIsStampedAtTheNextStart) {
  PostingRun run = Run("1000000000100000000050000000100\n");
  ASSERT_TRUE(PostSales(run, ScanSales(run.file)).ok());
  // Put the file back unstamped and leave the marker as a kill would.
  Spit(reg_, "1000000000100000000050000000100\n");
  // The marker is made from the same run, so it names this file and the stamp 26.03.02 expected
  // below.
  Spit(dir() / kPostingMarker, PostingMarker(run));
  std::string message;
  ASSERT_TRUE(FinishInterruptedPosting(dir().string(), &message).ok());
  EXPECT_NE(message.find("completed"), std::string::npos);
  EXPECT_EQ(Slurp(reg_), "1000000000100000000050000000100\n26.03.02\n");
  EXPECT_FALSE(std::filesystem::exists(dir() / kPostingMarker));
}

}  // namespace
}  // namespace vantor::stock
