/*
 * Exercises selecting areas, finding them by alias, and opening and closing tables, with three
 * empty tables made afresh for each test. The first test follows several areas through one long
 * sequence, so each step relies on the selection left by the one before. The second closes a table
 * and reopens it with its index named in another case.
 */
#include "platform/workarea/workarea.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/workarea/workarea_testing.h"
#include "testutil/status_testing.h"

namespace vantor::workarea {
namespace {

using testing::AddItem;
using testing::Walk;

class WorkAreasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"CLIENT.DBF", "invoice.dbf", "SALESMAN.DBF"}) {
      ASSERT_OK(table::Table::Create(dir_ / name, testing::ItemFields()));
    }
  }
  // Declared before the areas, so the areas are destroyed, and their tables closed, while the
  // directory object still exists.
  testing::ScratchDir dir_;
  WorkAreas areas_;
};

TEST_F(WorkAreasTest, AreasAreSelectedByNumberAndAlias) {
  EXPECT_GE(areas_.size(), 10);
  EXPECT_EQ(areas_.current(), 1);
  EXPECT_FALSE(areas_.InUse());
  ASSERT_OK(areas_.Select(4));
  ASSERT_OK(areas_.Use(dir_ / "invoice"));
  EXPECT_TRUE(areas_.InUse());
  EXPECT_EQ(areas_.Current().alias(), "INVOICE");
  // SelectFree also selects what it returns, so the next Use opens its table in area 1, not in
  // area 4.
  EXPECT_EQ(areas_.SelectFree(), 1);
  ASSERT_OK(areas_.Use(dir_ / "client", {}, "cl"));
  EXPECT_EQ(areas_.SelectFree(), 2);
  EXPECT_EQ(areas_.Find("Invoice"), 4);
  EXPECT_EQ(areas_.Find("CL"), 1);
  // An alias given explicitly replaces the default, so the table's own name finds nothing.
  EXPECT_EQ(areas_.Find("client"), 0);

  // Selecting another area leaves each table where it was.
  ASSERT_OK(areas_.Select(4));
  ASSERT_OK(AddItem(areas_.Current(), {"x", "1"}));
  ASSERT_OK(areas_.Select(1));
  EXPECT_EQ(areas_.Current().RecCount(), 0);
  EXPECT_EQ(areas_.area(4).RecNo(), 1);

  EXPECT_TRUE(areas_.Select(0).IsInvalidArgument());
  EXPECT_TRUE(areas_.Select(areas_.size() + 1).IsInvalidArgument());
  EXPECT_EQ(areas_.current(), 1);

  // One alias per area; the table is exclusive to one area.
  ASSERT_OK(areas_.Select(2));
  // The table itself can be opened; it is refused because area 4 holds the alias INVOICE, and case
  // does not matter. Area 2 ends up empty.
  EXPECT_TRUE(areas_.Use(dir_ / "SALESMAN", {}, "invoice").IsInvalidArgument());
  EXPECT_FALSE(areas_.InUse());
  // This would clash on the alias too, but opening comes first and fails on the lock.
  EXPECT_TRUE(areas_.Use(dir_ / "INVOICE.DBF").IsLocked());

  ASSERT_OK(areas_.Close());
  ASSERT_OK(areas_.Select(1));
  ASSERT_OK(areas_.Close());
  EXPECT_FALSE(areas_.InUse());
  ASSERT_OK(areas_.CloseAll());
  EXPECT_FALSE(areas_.area(4).InUse());
  EXPECT_EQ(areas_.current(), 1);
  // Once closed, the table opens again anywhere.
  ASSERT_OK(areas_.Select(7));
  ASSERT_OK(areas_.Use(dir_ / "INVOICE"));
  EXPECT_EQ(areas_.Current().RecCount(), 1);
}

TEST_F(WorkAreasTest, IndexFilesAreFoundInAnyCase) {
  // The second member of the pair is the key expression, and the index file does not exist yet, so
  // this Use creates it.
  ASSERT_OK(areas_.Use(dir_ / "CLIENT", {{dir_ / "client1", "prod"}}));
  ASSERT_OK(AddItem(areas_.Current(), {"b", "1"}));
  ASSERT_OK(AddItem(areas_.Current(), {"a", "2"}));
  ASSERT_OK(areas_.CloseAll());
  EXPECT_TRUE(std::filesystem::exists(dir_ / "client1.ntx"));
  ASSERT_OK(areas_.Use(dir_ / "client", {dir_ / "CLIENT1"}));
  EXPECT_EQ(areas_.Current().IndexPath(1), dir_ / "client1.ntx");
  // Ordered by PROD, "a" (PLU 2) comes before "b" (PLU 1), though it was added second. Record
  // order would give "1,2".
  EXPECT_EQ(Walk(areas_.Current()), "2,1");
  ASSERT_OK(areas_.CloseAll());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "CLIENT1.NTX"));
}

}  // namespace
}  // namespace vantor::workarea
