/*
 * Runs the item import, the customer import and the choice of location on small tables made for
 * each test, and compares the outcome with what the tables then hold. Two kinds of refusal are
 * told apart: a file with bad lines gives an OK status and a list of problems, while a shop that
 * cannot be imported into gives an error status. Tests that expect no change take a Snapshot
 * before the import and compare it afterwards. Tests of good files read the cells back through
 * ReadCells, and two of them then check the index files against the table.
 */
#include "tools/import/import.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/customer_numbers.h"
#include "data/data_testing.h"
#include "data/location_table.h"
#include "data/mkdbf.h"
#include "platform/workarea/index_tool.h"
#include "testutil/status_testing.h"

namespace vantor::import {
namespace {

using data::Layout;
using data::testing::Rec;

// The tests lean on this state: A1 is there to clash with, Z9 is a record marked deleted, and MAI
// comes before SL1 in the location table.
class ImportTest : public data::testing::DataTest {
 protected:
  // A shop with location SL1 holding item A1, and MAIN listed without an
  // inventory.
  void MakeShop() {
    // The location table has to exist before locations are appended to it, and the inventory has
    // to hold its records before it is packed and indexed.
    ASSERT_OK(data::MKDBF(where_, Layout::kRetLoc, data::kLocationTable));
    ASSERT_OK(data::AppendLocation(where_, "MAI").status());
    ASSERT_OK(data::AppendLocation(where_, "SL1").status());
    MakeTable("SL1INV.DBF", data::LayoutFields(Layout::kInv),
              {{{{"PROD", "OLD CUP"}, {"PLU", "A1"}, {"UNITPRICE", "2.50"}}},
               {{{"PROD", "GONE"}, {"PLU", "Z9"}}, true}});
    ASSERT_OK(data::PackAndIndexInventory(where_, "SL1"));
  }

  // Uses EXPECT, so that one bad index file does not hide the state of those after it; the report
  // says where the index and the table differ.
  void IndexesAgree(const std::string& table, const std::vector<std::string>& indexes) {
    for (const std::string& ix : indexes) {
      std::string report;
      const Status s = workarea::CheckIndexFile(Path(table), Path(ix), &report);
      EXPECT_TRUE(s.ok()) << s.ToString() << "\n" << report;
    }
  }
};

TEST_F(ImportTest, ABadFileIsReportedLineByLineAndChangesNothing) {
  MakeShop();
  const auto before = Snapshot();
  const std::string csv =
      "prod,PLU,UnitPrice,ONHAND,colour\n"
      "Mug,M1,3.50,twelve,red\n"
      "Plate,P1,4.00,1,blue\n"
      "Plate again,P1,4.00,1,blue\n"
      "Old cup,a1,1.00,1,\n"
      "A name far too long for the field of names,N1,1,1,\n"
      ",,0,,\n";
  Result<Outcome> out = ImportItems(where_, "SL1", csv);
  ASSERT_OK(out.status());
  EXPECT_EQ(out->problems,
            (std::vector<std::string>{
                "line 1: COLOUR: unknown column (no such field in the INV layout)",
                "line 2: ONHAND: \"twelve\" is not a number",
                "line 4: PLU: code P1 is also on line 3",
                "line 5: PLU: code A1 is already in the inventory",
                "line 6: PROD: 42 characters, more than the 30 the field holds",
                "line 7: PROD: no item name",
                "line 7: UNITPRICE: no price of 0.01 or more",
                "line 7: PLU: no item code",
            }));
  EXPECT_EQ(out->imported, 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ImportTest, HeaderProblemsAreNamed) {
  MakeShop();
  Result<Outcome> out =
      ImportItems(where_, "SL1", "PROD,plu,Prod,,YTDTOTAL,UNITPRICE\nCup,C1,Cup,,,1\n");
  ASSERT_OK(out.status());
  EXPECT_EQ(out->problems,
            (std::vector<std::string>{
                "line 1: PROD: column given twice",
                "line 1: column 4: no field name",
                "line 1: YTDTOTAL: worked out from the price levels, not imported",
            }));
}

TEST_F(ImportTest, GoodItemsAreAppendedAsTheNewItemScreenStoresThem) {
  MakeShop();
  // The byte order mark must not become part of the first field name, or PLU would be an unknown
  // column. The quoted fields hold a comma, a doubled quote that stands for one, and a line feed
  // that does not end the record, so the three records take four lines of text.
  const std::string csv =
      "\xEF\xBB\xBFPLU,PROD,UNITPRICE,UNITCOST,YTD1,PRICE1,PRICE2,NOTES\r\n"
      "c-1,\"Caf\xC3\xA9, cr\xC3\xA8me\",2.00,1.20,3,2.00,1.50,\"first\nsecond\"\r\n"
      "B2,\"Bowl \"\"XL\"\"\",5,,,,,\r\n";
  Result<Outcome> out = ImportItems(where_, "SL1", csv);
  ASSERT_OK(out.status());
  EXPECT_TRUE(out->problems.empty()) << out->problems[0];
  EXPECT_EQ(out->imported, 2);
  EXPECT_EQ(out->table, "SL1INV.DBF");
  const auto rows =
      ReadCells("SL1INV.DBF", {"PROD", "PLU", "CLASS", "PKG", "ADJCOST", "YTDTOTAL",
                               "YTDGROSS", "PRICE2", "NOTES", "BKORDER"});
  ASSERT_EQ(rows.size(), 3u);  // the item marked deleted is gone
  EXPECT_EQ(rows[0].at("PLU"), "A1");
  // The form's capitals (of the plain letters, as typed there); é and è as
  // code page 437 has them.
  EXPECT_EQ(rows[1].at("PROD"),
            "CAF\x82, CR\x8A"
            "ME");
  EXPECT_EQ(rows[1].at("PLU"), "C-1");
  EXPECT_EQ(rows[1].at("CLASS"), "NONE");
  EXPECT_EQ(rows[1].at("PKG"), "1");
  EXPECT_EQ(rows[1].at("ADJCOST"), "1.20");
  // The totals come from the price level columns: 3 sold at 2.00 give a YTDTOTAL of 3.00 and a
  // YTDGROSS of 6.00.
  EXPECT_EQ(rows[1].at("YTDTOTAL"), "3.00");
  EXPECT_EQ(rows[1].at("YTDGROSS"), "6.00");
  EXPECT_EQ(rows[1].at("PRICE2"), "0.00");  // no sales at that level
  // The bare line feed inside the quoted note is stored as a carriage return and line feed.
  EXPECT_EQ(rows[1].at("NOTES"), "first\r\nsecond");
  EXPECT_EQ(rows[1].at("BKORDER"), "");  // left to the year-end close
  EXPECT_EQ(rows[2].at("PROD"), "BOWL \"XL\"");
  IndexesAgree("SL1INV.DBF", {"SL1NAME.NTX", "SL1CODE.NTX", "SL1ALPHA.NTX"});
}

TEST_F(ImportTest, CodePage437FilesAreTakenAsTheyAre) {
  MakeShop();
  // A lone 0x82 cannot begin a UTF-8 character, so the bytes are read as code page 437. The plain
  // letters become capitals and the 0x82 stays as it is. The new item is row 1, after A1.
  Result<Outcome> out = ImportItems(where_, "SL1", "PROD,PLU,UNITPRICE\ncaf\x82,K1,1\n");
  ASSERT_OK(out.status());
  ASSERT_TRUE(out->problems.empty()) << out->problems[0];
  EXPECT_EQ(ReadCells("SL1INV.DBF", {"PROD"})[1].at("PROD"), "CAF\x82");
}

TEST_F(ImportTest, ACharacterCodePage437LacksIsRefused) {
  MakeShop();
  // The three bytes are valid UTF-8 for U+2603, which has no place in code page 437. The line is
  // refused instead of being stored with a substitute, and the problem names the character.
  Result<Outcome> out =
      ImportItems(where_, "SL1", "PROD,PLU,UNITPRICE\nSnow \xE2\x98\x83,K1,1\n");
  ASSERT_OK(out.status());
  ASSERT_EQ(out->problems.size(), 1u);
  EXPECT_TRUE(out->problems[0].starts_with("line 2: PROD: ")) << out->problems[0];
  EXPECT_NE(out->problems[0].find("U+2603"), std::string::npos) << out->problems[0];
}

TEST_F(ImportTest, CustomersGetTheNextNumbersAndKeepTheirOwn) {
  MakeTable("CLIENT.DBF", data::LayoutFields(Layout::kClient),
            {{{{"FNAME", "Ann"}, {"LNAME", "Lee"}, {"UDF", "10007 OLD"}}}});
  // The counter is put below the highest number in the table, so a number taken from the counter
  // alone would be too low.
  ASSERT_OK(data::WriteCustomerCounter(where_.dir, 10003));
  const std::string csv =
      "lname,fname,company,udf,phone\n"
      "smith,john,,,(555)123-4567\n"
      ",,\"Acme, Inc.\",10020 VIP,\n"
      "jones,mary,,gold,\n";
  Result<Outcome> out = ImportCustomers(where_, csv);
  ASSERT_OK(out.status());
  ASSERT_TRUE(out->problems.empty()) << out->problems[0];
  EXPECT_EQ(out->imported, 3);
  const auto rows = ReadCells("CLIENT.DBF", {"PR", "FNAME", "LNAME", "COMPANY", "UDF"});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].at("LNAME"), "Smith");
  EXPECT_EQ(rows[1].at("PR"), "T");
  // Above the table's, the file's and the counter's numbers.
  EXPECT_EQ(rows[1].at("UDF"), "10021");
  EXPECT_EQ(rows[2].at("COMPANY"), "Acme, Inc.");
  EXPECT_EQ(rows[2].at("UDF"), "10020 VIP");
  EXPECT_EQ(rows[3].at("UDF"), "10022 GOLD");
  EXPECT_EQ(*data::ReadCustomerCounter(where_.dir), 10022);
  IndexesAgree("CLIENT.DBF", {"CLIENT1.NTX", "CLIENT2.NTX"});
}

TEST_F(ImportTest, CustomersAreCheckedAsTheCustomerScreenDoes) {
  MakeTable("CLIENT.DBF", data::LayoutFields(Layout::kClient),
            {{{{"FNAME", "Ann"}, {"LNAME", "Lee"}, {"UDF", "10007"}}}});
  const auto before = Snapshot();
  const std::string csv =
      "FNAME,LNAME,UDF,CITY\n"
      "ann,lee,,\n"
      "Bob,Day,10007,\n"
      "Cy,Po,10050,\n"
      "Di,Ray,10050,\n"
      "cy,po,,\n"
      ",,,Paris\n";
  Result<Outcome> out = ImportCustomers(where_, csv);
  ASSERT_OK(out.status());
  EXPECT_EQ(out->problems,
            (std::vector<std::string>{
                "line 2: LNAME: a client named Ann Lee is already in the client table",
                "line 3: UDF: customer number 10007 is already in the client table",
                "line 5: UDF: customer number 10050 is also on line 4",
                "line 6: LNAME: a client named Cy Po is also on line 4",
                "line 7: LNAME: no name, company or address",
            }));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ImportTest, ANewShopGetsItsClientTable) {
  // There is neither a client table nor a counter here, so numbering starts at 10001.
  Result<Outcome> out = ImportCustomers(where_, "LNAME\nsmith\n");
  ASSERT_OK(out.status());
  ASSERT_TRUE(out->problems.empty()) << out->problems[0];
  const auto rows = ReadCells("CLIENT.DBF", {"LNAME", "UDF"});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("UDF"), "10001");
}

TEST_F(ImportTest, TheLocationIsTheCurrentOneOrTheFirstWithAnInventory) {
  MakeShop();
  EXPECT_EQ(*ImportLocation(where_, ""), "SL1");  // MAI has no inventory
  EXPECT_EQ(*ImportLocation(where_, "sl1"), "SL1");
  // MAI is listed but has no inventory; the other two are not listed at all. All three give
  // NotFound.
  for (const char* bad : {"MAI", "XYZ", "../S"}) {
    EXPECT_TRUE(ImportLocation(where_, bad).status().IsNotFound()) << bad;
  }
  // SL2 is listed after SL1, so the answer SL2 can only come from the LOC of RETAILER.CFG, which
  // is matched in any case.
  MakeTable("SL2INV.DBF", data::LayoutFields(Layout::kInv), {});
  ASSERT_OK(data::AppendLocation(where_, "SL2").status());
  MakeTable("RETAILER.CFG", data::LayoutFields(Layout::kCfg), {{{{"LOC", "sl2"}}}});
  EXPECT_EQ(*ImportLocation(where_, ""), "SL2");
}

TEST_F(ImportTest, AnInventoryOfAnOlderLayoutIsLeftToTheProgram) {
  ASSERT_OK(data::MKDBF(where_, Layout::kRetLoc, data::kLocationTable));
  ASSERT_OK(data::AppendLocation(where_, "SL1").status());
  // The import does not upgrade such a table: it answers NotSupported and leaves every file as it
  // was.
  MakeTable("SL1INV.DBF", data::testing::FirstFields(Layout::kInv, 120), {});
  const auto before = Snapshot();
  Result<Outcome> out = ImportItems(where_, "SL1", "PROD,PLU,UNITPRICE\nCup,C1,1\n");
  EXPECT_TRUE(out.status().IsNotSupported()) << out.status().ToString();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ImportTest, ATableOpenElsewhereIsRefused) {
  MakeShop();
  // The handle has to live until the import has returned, since it is what keeps the table open.
  auto held = table::Table::Open(Path("SL1INV.DBF"), where_.open_options());
  ASSERT_OK(held.status());
  Result<Outcome> out = ImportItems(where_, "SL1", "PROD,PLU,UNITPRICE\nCup,C1,1\n");
  EXPECT_TRUE(out.status().IsLocked()) << out.status().ToString();
}

TEST_F(ImportTest, AnUnfinishedJournalIsWaitedFor) {
  MakeShop();
  // The journal holds no records and nothing has the inventory open, so the presence of the file
  // is what makes the import answer Locked.
  MakeTable("VANTOR.JNL", data::LayoutFields(Layout::kText), {});
  Result<Outcome> out = ImportItems(where_, "SL1", "PROD,PLU,UNITPRICE\nCup,C1,1\n");
  EXPECT_TRUE(out.status().IsLocked()) << out.status().ToString();
}

}  // namespace
}  // namespace vantor::import
