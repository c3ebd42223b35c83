/*
 * Checks the naming and lookup functions against literal file names, then DataDir against real
 * files in a test directory. The lookup tests are tables of cases, each traced by its file name so
 * that a failure shows which one broke. They cover lower case, omitted extensions and near misses
 * as well as the plain spellings.
 */
#include "data/files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_testing.h"
#include "testutil/status_testing.h"

namespace vantor::data {
namespace {

using Strings = std::vector<std::string>;

TEST(FilesTest, LocationFileNames) {
  const InventoryFiles f = InventoryFilesFor("SL1");
  EXPECT_EQ(f.table, "SL1INV.DBF");
  EXPECT_EQ(f.memo, "SL1INV.DBT");
  EXPECT_EQ(f.name_index, "SL1NAME.NTX");
  EXPECT_EQ(f.code_index, "SL1CODE.NTX");
  EXPECT_EQ(f.alpha_index, "SL1ALPHA.NTX");

  const std::vector<IndexSpec> ix = InventoryIndexes("B2X");
  // Stops the test on a wrong count, since the lines below index the vector without a check.
  ASSERT_EQ(ix.size(), 3u);
  EXPECT_EQ(ix[0].file, "B2XNAME.NTX");
  EXPECT_EQ(ix[0].key, "prod");
  EXPECT_EQ(ix[1].file, "B2XCODE.NTX");
  EXPECT_EQ(ix[1].key, "VAL(plu)");
  EXPECT_EQ(ix[2].file, "B2XALPHA.NTX");
  EXPECT_EQ(ix[2].key, "plu");

  EXPECT_EQ(YearFileName("SL1", 1995), "SL1-1995.DBF");
  EXPECT_EQ(YearFileName("SL1", 2005), "SL1-2005.DBF");
  EXPECT_EQ(YearFileName("SL1", 1996), "SL1-1996.DBF");
  EXPECT_EQ(OrderFilePattern("SL1"), "*.SL1");
}

TEST(FilesTest, IndexKeysByFileName) {
  struct Case {
    std::string_view file;
    Strings keys;
  };
  // An empty key list means that no index of that name is known. "SL1NAME.DBF" is such a case: it
  // already has an extension, so ".NTX" is not added and the index SL1NAME is not found.
  const Case kCases[] = {
      {"SL1NAME.NTX", {"prod"}},
      {"sl1code", {"VAL(plu)"}},
      {"XYZALPHA.ntx", {"plu"}},
      {"CLIENT1", {"lname"}},
      {"CLIENT2.NTX", {"company"}},
      {"INVOICE.NTX", {"cust_no"}},
      {"INVOICE1.NTX", {"cust_no", "inv_date", "inv_no"}},
      {"SALESLOG.NTX", {"sales_date"}},
      {"SALESMAN.NTX", {"staff"}},
      {"HELP.NTX", {"h_mod+h_var"}},
      {"CLASSNTX.NTX", {"class"}},
      {"ORDER.NTX", {"prod+plu", "VAL(plu)", "plu"}},
      {"SUPPLIER.NTX", {"supplier"}},
      {"RCOPY.NTX", {"PLU"}},
      {"NOSUCH.NTX", {}},
      {"SL1NAME.DBF", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(IndexKeysFor(c.file), c.keys);
  }
  const IndexEntry* classes = FindIndex("CLASSNTX");
  ASSERT_NE(classes, nullptr);
  EXPECT_TRUE(classes->keys[0].unique);

  // TEMP is joined from a unique and a non-unique list, so its first two keys show that the unique
  // list comes first and keeps its flag.
  const IndexEntry* temp = FindIndex("TEMP.NTX");
  ASSERT_NE(temp, nullptr);
  ASSERT_GE(temp->keys.size(), 2u);
  EXPECT_EQ(temp->keys[0].expression, "class");
  EXPECT_TRUE(temp->keys[0].unique);
  EXPECT_EQ(temp->keys[1].expression, "supplier");
  EXPECT_TRUE(temp->keys[1].unique);

  const Strings stats = IndexKeysFor("STATS");
  EXPECT_EQ(stats.back(), "UPPER(class)+prod");
  const Strings report = IndexKeysFor("INVREP.NTX");
  // One key comes from the written list and one from each half of the month keys, so losing any of
  // the three parts of INVREP shows up here.
  for (const char* k : {"descend(ytdgross)", "sepact", "janact*unitprice"}) {
    EXPECT_NE(std::find(report.begin(), report.end(), k), report.end()) << k;
  }
}

TEST(FilesTest, LayoutOfFile) {
  struct Case {
    std::string_view file;
    std::optional<Layout> layout;
  };
  // The cases without a layout each miss for their own reason: "19AB" does not end in two digits,
  // "MRK-0315.SL1" fits only the order pattern, which LayoutOfFile skips, and "SL1INV.DBT" is the
  // memo file beside a table.
  const Case kCases[] = {
      {"RETAILER.CFG", Layout::kCfg},      {"retloc.dbf", Layout::kRetLoc},
      {"SL1INV.DBF", Layout::kInv},        {"RCOPY.DBF", Layout::kInv},
      {"SL1-1995.DBF", Layout::kYrStruc},  {"SL1-19AB.DBF", std::nullopt},
      {"SALESLOG.DBF", Layout::kSalesLog}, {"INVOICE.DBF", Layout::kXInvoice},
      {"TEXT.$DB", Layout::kText},         {"SUPPL.DBF", Layout::kSuppl},
      {"MRK-0315.SL1", std::nullopt},      {"SL1INV.DBT", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(LayoutOfFile(c.file), c.layout);
  }
}

// Every index file the inventory names for a table is one the program
// knows keys for.
TEST(FilesTest, InventoryIndexesAreKnown) {
  for (const FileEntry& f : FileInventory()) {
    for (std::string_view ix : f.indexes) {
      SCOPED_TRACE(std::string(f.file) + " " + std::string(ix));
      std::string concrete(ix);
      // A real code has to replace the placeholder, because "<loc>" in a pattern takes exactly
      // three characters and would not match its own five-character spelling.
      if (concrete.starts_with("<loc>")) concrete.replace(0, 5, "SL1");
      EXPECT_FALSE(IndexKeysFor(concrete).empty());
    }
  }
}

class DataDirTest : public testing::DataTest {};

TEST_F(DataDirTest, PathsAndNamesInAnyCase) {
  EXPECT_EQ(where_.Path("RETLOC.DBF"), Path("RETLOC.DBF"));
  // A default DataDir has the directory ".", for which Path adds nothing.
  EXPECT_EQ(DataDir{}.Path("RETLOC.DBF"), "RETLOC.DBF");
  // These two checks must come before the file is written: they show that Find falls back to the
  // plain path when nothing matches. Afterwards the same call returns the lower-case name found on
  // disk.
  EXPECT_FALSE(where_.Exists("RETLOC.DBF"));
  EXPECT_EQ(where_.Find("RETLOC.DBF"), Path("RETLOC.DBF"));
  table::testing::WriteFileBytes(Path("retloc.dbf"), "x");
  EXPECT_TRUE(where_.Exists("RETLOC.DBF"));
  EXPECT_EQ(where_.Find("RETLOC.DBF"), Path("retloc.dbf"));
}

}  // namespace
}  // namespace vantor::data
