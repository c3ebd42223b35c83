#include "data/mkdbf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_testing.h"
#include "platform/table/table.h"
#include "platform/workarea/area.h"
#include "testutil/status_testing.h"

namespace vantor::data {
namespace {

using table::testing::ReadFileBytes;

class MkdbfTest : public testing::DataTest {};

// Each layout makes an empty table of exactly its fields, with a .DBT only
// when it has a memo field, and the header dBASE III+ readers expect.
TEST_F(MkdbfTest, MakesEveryLayout) {
  for (Layout l : AllLayouts()) {
    const std::string name = "T" + std::string(LayoutName(l)) + ".DBF";
    SCOPED_TRACE(name);
    ASSERT_OK(MKDBF(where_, l, name));
    EXPECT_EQ(FieldsOf(name), LayoutFields(l));
    const std::string bytes = ReadFileBytes(Path(name));
    ASSERT_GT(bytes.size(), 32u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), HasMemo(l) ? 0x83 : 0x03);
    const size_t header = 32 + 32 * LayoutFields(l).size() + 1;
    EXPECT_EQ(bytes.size(), header + 1);  // no records, then the end byte
    EXPECT_EQ(bytes[header - 1], '\x0D');
    EXPECT_EQ(bytes.back(), '\x1A');
    const std::string memo = "T" + std::string(LayoutName(l)) + ".DBT";
    EXPECT_EQ(where_.Exists(memo), HasMemo(l));
  }
}

TEST_F(MkdbfTest, NameGetsDbfOnlyWithoutExtension) {
  ASSERT_OK(MKDBF(where_, Layout::kSalesLog, "SALESLOG"));
  ASSERT_OK(MKDBF(where_, Layout::kOrder, "MRK-0315.SL1"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"MRK-0315.SL1", "SALESLOG.DBF"}));
}

// A table of that name in another case is replaced, records and memo
// texts gone, under its own spelling.
TEST_F(MkdbfTest, ReplacesAnExistingTable) {
  MakeTable("sl1inv.dbf", LayoutFields(Layout::kInv),
            {{{{"PROD", "OLD"}, {"NOTES", "old notes"}}}});
  ASSERT_OK(MKDBF(where_, Layout::kInv, "SL1INV.DBF"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"sl1inv.dbf", "sl1inv.dbt"}));
  EXPECT_TRUE(ReadCells("sl1inv.dbf", {"PROD"}).empty());
  // The memo file is a fresh one: its first free block follows the header.
  EXPECT_EQ(ReadFileBytes(Path("sl1inv.dbt")).size(), 512u);
}

// Client records are readable by the owner only; other tables as usual,
// and a replaced table keeps its modes.
TEST_F(MkdbfTest, ClientTablesAreMadeForTheOwnerOnly) {
  namespace fs = std::filesystem;
  const auto mode = [&](const char* name) {
    return fs::status(Path(name)).permissions() & fs::perms::all;
  };
  const fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;
  ASSERT_OK(MKDBF(where_, Layout::kClient, "CLIENT.DBF"));
  EXPECT_EQ(mode("CLIENT.DBF"), kOwnerOnly);
  if (HasMemo(Layout::kClient)) {
    EXPECT_EQ(mode("CLIENT.DBT"), kOwnerOnly);
  }
  ASSERT_OK(MKDBF(where_, Layout::kInv, "SL1INV.DBF"));
  EXPECT_NE(mode("SL1INV.DBF") & fs::perms::others_read, fs::perms::none);
  fs::permissions(Path("SL1INV.DBF"), fs::perms::owner_read | fs::perms::owner_write |
                                          fs::perms::group_read | fs::perms::group_write);
  ASSERT_OK(MKDBF(where_, Layout::kInv, "SL1INV.DBF"));
  EXPECT_EQ(mode("SL1INV.DBF"), fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::group_write);
  for (const char* name : {"RETAILER.CFG", "retailer.cfg", "CLIENT.DBF", "client2.dbt"})
    EXPECT_TRUE(OwnerOnlyFile(name)) << name;
  for (const char* name : {"CLIENT1.NTX", "SL1INV.DBF", "CLIENT", "RETLOC.DBF"})
    EXPECT_FALSE(OwnerOnlyFile(name)) << name;
}

TEST_F(MkdbfTest, OpenTableIsLockedAndKept) {
  MakeTable("CLASS.DBF", LayoutFields(Layout::kClass), {{{{"CLASS", "WINE"}}}});
  auto open = table::Table::Open(Path("CLASS.DBF"), where_.open_options());
  ASSERT_OK(open.status());
  const Status s = MKDBF(where_, Layout::kClass, "CLASS.DBF");
  EXPECT_TRUE(s.IsLocked()) << s.ToString();
  ASSERT_OK((*open)->Close());
  EXPECT_EQ(ReadCells("CLASS.DBF", {"CLASS"}).size(), 1u);
}

// The inventory walked in an index's order, PLU by PLU.
std::string WalkPlu(const DataDir& where, const std::string& table,
                    const std::string& index) {
  workarea::Settings settings;
  workarea::Area area({.settings = &settings, .open = where.open_options()});
  Status s = area.Use(where.Path(table), {workarea::IndexFile(where.Path(index))});
  if (!s.ok()) return s.ToString();
  std::string out;
  for (; !area.Eof(); s = area.Skip()) {
    if (!s.ok()) return s.ToString();
    if (!out.empty()) out += ",";
    out += value::TrimRight(area.Get("PLU")->text());
  }
  return out;
}

// Packing drops the deleted item; the code order reads the number the
// code begins with (a code beginning with a letter counts 0).
TEST_F(MkdbfTest, InventoryIndexes) {
  MakeTable("SL1INV.DBF", LayoutFields(Layout::kInv),
            {{{{"PROD", "Merlot"}, {"PLU", "100"}}},
             {{{"PROD", "Cabernet"}, {"PLU", "12ABC"}}},
             {{{"PROD", "Gone"}, {"PLU", "5"}}, true},
             {{{"PROD", "Zinfandel"}, {"PLU", "A1"}}},
             {{{"PROD", "Barolo"}, {"PLU", "9"}}},
             {{{"PROD", "Chianti"}, {"PLU", "-3"}}}});
  ASSERT_OK(PackAndIndexInventory(where_, "SL1"));
  EXPECT_EQ(ReadCells("SL1INV.DBF", {"PLU"}).size(), 5u);
  EXPECT_EQ(WalkPlu(where_, "SL1INV.DBF", "SL1CODE.NTX"), "-3,A1,9,12ABC,100");
  EXPECT_EQ(WalkPlu(where_, "SL1INV.DBF", "SL1ALPHA.NTX"), "-3,100,12ABC,9,A1");
  EXPECT_EQ(WalkPlu(where_, "SL1INV.DBF", "SL1NAME.NTX"), "9,12ABC,-3,100,A1");
}

TEST_F(MkdbfTest, BuildIndexesReportsABadKeyAndClosesTheTable) {
  ASSERT_OK(MKDBF(where_, Layout::kClient, "CLIENT.DBF"));
  ASSERT_OK(BuildIndexes(where_, "CLIENT.DBF",
                         {{"CLIENT1.NTX", "lname"}, {"CLIENT2.NTX", "company"}}));
  EXPECT_TRUE(where_.Exists("CLIENT1.NTX"));
  EXPECT_TRUE(where_.Exists("CLIENT2.NTX"));
  const Status bad = BuildIndexes(where_, "CLIENT.DBF", {{"X.NTX", "nosuchfield"}});
  EXPECT_FALSE(bad.ok());
  // Closed again: a new table can replace it.
  ASSERT_OK(MKDBF(where_, Layout::kClient, "CLIENT.DBF"));
  EXPECT_TRUE(BuildIndexes(where_, "NOSUCH.DBF", {}).IsNotFound());
}

}  // namespace
}  // namespace vantor::data
