/*
 * Runs the build and the check against small tables in a scratch directory and compares the
 * reports with the expected text. One test builds a good index, then changes the table and
 * overwrites the index file; the other writes an index whose definition and entries come from
 * different keys. Each table is filled through an area that is closed before the index functions
 * open the file.
 */
#include "platform/workarea/index_tool.h"

#include <gtest/gtest.h>

#include "platform/workarea/workarea_testing.h"
#include "testutil/status_testing.h"

namespace vantor::workarea {
namespace {

using testing::AddItem;

// The item table ITEMS.DBF in `dir` holding `items`.
std::string MakeItems(const testing::ScratchDir& dir,
                      const std::vector<testing::Item>& items) {
  std::string path = dir / "ITEMS.DBF";
  EXPECT_OK(table::Table::Create(path, testing::ItemFields()));
  Settings settings;
  Area area(AreaOptions{.settings = &settings});
  EXPECT_OK(area.Use(path));
  for (const testing::Item& item : items) EXPECT_OK(AddItem(area, item));
  EXPECT_OK(area.Close());
  return path;
}

TEST(IndexToolTest, BuiltFileChecksAndDamageIsReported) {
  testing::ScratchDir dir;
  // The keys are 5, 3, 3 and 9, so a unique index holds records 2, 1 and 4; record 3 repeats the
  // key of record 2 and is left out.
  const std::string items =
      MakeItems(dir, {{"p", "5"}, {"p", "3"}, {"p", "3"}, {"p", "9"}});
  std::string report;
  const std::string alpha = dir / "alpha.ntx";
  ASSERT_OK(BuildIndexFile(items, alpha, "upper(plu)", /*unique=*/true));
  EXPECT_OK(CheckIndexFile(items, alpha, &report));
  EXPECT_EQ(report, alpha + ": key upper(plu) (C 12, unique)\n" + alpha +
                        ": 3 entries, 3 expected: the index agrees with the table\n");

  // The table changed behind the index's back.
  {
    // The table is opened without naming the index, so the change to record 4 does not reach
    // alpha.ntx. The block ends the area's life before the check reads the table.
    Settings settings;
    Area area(AreaOptions{.settings = &settings});
    ASSERT_OK(area.Use(items));
    ASSERT_OK(area.GoTo(4));
    ASSERT_OK(area.Put("PLU", testing::Text("1")));
  }
  Status s = CheckIndexFile(items, dir / "alpha.ntx", &report);
  EXPECT_TRUE(s.IsCorruption()) << s.ToString();
  // Changing one key gives two differences, the new key missing and the old one left over, while
  // both counts stay 3. Keys are shown padded to the 12 bytes of PLU. The stamp no longer matches,
  // so the report does not speak of another key.
  EXPECT_EQ(report, alpha + ": key upper(plu) (C 12, unique)\n" + alpha +
                        ": 3 entries, 3 expected, 2 differences\n" + alpha +
                        ": missing entry: record 4 key \"1           \"\n" + alpha +
                        ": extra entry: record 4 key \"9           \"\n" + alpha +
                        ": it was written for another table, or another state of this "
                        "one (the program rebuilds it when it opens it)\n");

  testing::WriteFileBytes(dir / "alpha.ntx", "foreign");
  s = CheckIndexFile(items, dir / "alpha.ntx", &report);
  EXPECT_TRUE(s.IsCorruption());
  // Searching backwards from position 0 can match at the start alone, so this tests that the
  // report begins with the path.
  EXPECT_EQ(report.rfind(alpha + ": ", 0), 0u) << report;
  EXPECT_NE(report.find("rebuilds it"), std::string::npos) << report;

  EXPECT_TRUE(BuildIndexFile(items, dir / "x.ntx", "plu+", false).IsInvalidArgument());
  EXPECT_TRUE(BuildIndexFile(dir / "nosuch", dir / "x.ntx", "plu", false).IsNotFound());
}

// The file says one key, its entries were made on another of the same
// length: the counts agree, the keys do not.
TEST(IndexToolTest, AnIndexBuiltOnAnotherKeyIsReported) {
  testing::ScratchDir dir;
  const std::string items = MakeItems(dir, {{"pear", "2"}, {"apple", "1"}});
  auto t = table::Table::Open(items);
  ASSERT_OK(t.status());
  auto plu = IndexKey::Compile("plu", **t);
  // PROD is 10 wide and 'ab' adds 2, which equals the 12 of PLU. The length test therefore passes
  // and the check gets as far as comparing keys.
  auto other = IndexKey::Compile("prod+'ab'", **t);
  ASSERT_OK(plu.status());
  ASSERT_OK(other.status());
  auto entries = CollectEntries(**t, *other);
  ASSERT_OK(entries.status());
  auto stamp = TableStampOf(**t);
  ASSERT_OK(stamp.status());
  const std::string code = dir / "code.ntx";
  // The definition names plu but the entries come from the other key. The stamp is the table's
  // own, which the check requires before it reports another key.
  ASSERT_OK(
      index::Index::Create(code, plu->Definition(false), *entries, *stamp).status());
  // Destroys the table object, so the check opens the file with no other holder in this test.
  t->reset();

  std::string report;
  const Status s = CheckIndexFile(items, code, &report);
  EXPECT_TRUE(s.IsCorruption()) << s.ToString();
  EXPECT_EQ(report.find(code + ": key plu (C 12)\n" + code +
                        ": built on another key: its 2 entries name each record once, "
                        "but not under the key plu\n"),
            0u)
      << report;
  // Steps from line start to line start. The report ends in a newline, so the last step lands on
  // its size and ends the loop.
  for (size_t at = 0; at < report.size(); at = report.find('\n', at) + 1) {
    EXPECT_EQ(report.compare(at, code.size(), code), 0) << report.substr(at);
  }
}

}  // namespace
}  // namespace vantor::workarea
