#include "platform/workarea/index_tool.h"

#include <gtest/gtest.h>

#include "platform/workarea/workarea_testing.h"
#include "testutil/status_testing.h"

namespace vantor::workarea {
namespace {

using testing::AddItem;

TEST(IndexToolTest, BuiltFileChecksAndDamageIsReported) {
  testing::ScratchDir dir;
  const std::string items = dir / "ITEMS.DBF";
  ASSERT_OK(table::Table::Create(items, testing::ItemFields()));
  {
    Settings settings;
    Area area(AreaOptions{.settings = &settings});
    ASSERT_OK(area.Use(items));
    for (const char* plu : {"5", "3", "3", "9"}) ASSERT_OK(AddItem(area, {"p", plu}));
  }
  std::string report;
  ASSERT_OK(BuildIndexFile(items, dir / "alpha.ntx", "upper(plu)", /*unique=*/true));
  EXPECT_OK(CheckIndexFile(items, dir / "alpha.ntx", &report));
  EXPECT_EQ(report,
            "key upper(plu) (C 12, unique)\n3 entries, 3 expected: the index agrees "
            "with the table\n");

  // The table changed behind the index's back.
  {
    Settings settings;
    Area area(AreaOptions{.settings = &settings});
    ASSERT_OK(area.Use(items));
    ASSERT_OK(area.GoTo(4));
    ASSERT_OK(area.Put("PLU", testing::Text("1")));
  }
  Status s = CheckIndexFile(items, dir / "alpha.ntx", &report);
  EXPECT_TRUE(s.IsCorruption()) << s.ToString();
  EXPECT_EQ(report,
            "key upper(plu) (C 12, unique)\n3 entries, 3 expected, 2 differences\n"
            "missing entry: record 4 key \"1           \"\n"
            "extra entry: record 4 key \"9           \"\n");

  testing::WriteFileBytes(dir / "alpha.ntx", "foreign");
  s = CheckIndexFile(items, dir / "alpha.ntx", &report);
  EXPECT_TRUE(s.IsCorruption());
  EXPECT_NE(report.find("rebuilds it"), std::string::npos) << report;

  EXPECT_TRUE(BuildIndexFile(items, dir / "x.ntx", "plu+", false).IsInvalidArgument());
  EXPECT_TRUE(BuildIndexFile(dir / "nosuch", dir / "x.ntx", "plu", false).IsNotFound());
}

}  // namespace
}  // namespace vantor::workarea
