#include "platform/widgets/picker.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/text.h"
#include "platform/widgets/widgets_testing.h"
#include "testutil/status_testing.h"

namespace vantor::widgets {
namespace {

// Ten items in a three-row rectangle, rows 7 to 9, columns 35 to 42.
std::vector<std::string> TenItems() {
  return {"apple", "banana", "cherry", "date", "elder",
          "fig",   "grape",  "Cress",  "kiwi", "lemon"};
}

TEST(PickerTest, KeysMoveScrollAndPick) {
  struct Case {
    std::string_view keys;
    int start;
    int want;
    std::vector<std::string> rows;  // the rectangle when the last key came
    int lit_row;                    // its highlighted row
  };
  const Case kCases[] = {
      {"Enter", 1, 1, {"apple", "banana", "cherry"}, 7},
      {"Down Down Down Enter", 1, 4, {"banana", "cherry", "date"}, 9},
      {"Up Enter", 1, 1, {"apple", "banana", "cherry"}, 7},  // stops at the top
      {"End Enter", 1, 10, {"Cress", "kiwi", "lemon"}, 9},
      {"End Down Enter", 1, 10, {"Cress", "kiwi", "lemon"}, 9},
      {"End Home Enter", 1, 1, {"apple", "banana", "cherry"}, 7},
      {"PgDn Enter", 1, 4, {"date", "elder", "fig"}, 7},
      {"PgDn PgDn PgDn PgDn Enter", 1, 10, {"Cress", "kiwi", "lemon"}, 9},
      {"End PgUp Enter", 1, 7, {"elder", "fig", "grape"}, 9},
      {"Esc", 3, 0, {"apple", "banana", "cherry"}, 9},
      // A character moves to the next item it begins, either case, round
      // from the top; it does not pick.
      {"'c' Enter", 1, 3, {"apple", "banana", "cherry"}, 9},
      {"'c' 'c' Enter", 1, 8, {"fig", "grape", "Cress"}, 9},
      {"'c' 'c' 'C' Enter", 1, 3, {"cherry", "date", "elder"}, 7},
      {"'x' Enter", 2, 2, {"apple", "banana", "cherry"}, 8},
      // The start item, clamped into the list and scrolled into view.
      {"Enter", 6, 6, {"date", "elder", "fig"}, 9},
      {"Enter", 99, 10, {"Cress", "kiwi", "lemon"}, 9},
      {"", 1, 0, {"apple", "banana", "cherry"}, 7},  // end of input
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.keys << " start " << c.start);
    TestScreen s;
    ListPicker picker(7, 35, 9, 42, TenItems());
    s.Keys(c.keys);
    EXPECT_EQ(picker.Run(s.ctx, "PRICE", "XLEVEL", c.start), c.want);
    // The last screen waited on: highlight in enhanced, the rest standard.
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(s.Cells(7 + r, 35, 8),
                value::PadRight(c.rows[static_cast<size_t>(r)], 8));
      EXPECT_EQ(s.Attr(7 + r, 42), 7 + r == c.lit_row ? 0x70 : 0x17) << "row " << 7 + r;
    }
  }
}

TEST(PickerTest, SearchCanBeSwitchedOff) {
  TestScreen s;
  ListPicker picker(7, 35, 9, 42, TenItems());
  picker.set_search(false);
  s.Keys("'c' Enter");
  EXPECT_EQ(picker.Run(s.ctx, "P", "V", 1), 1);
}

TEST(PickerTest, ItemsAreCutAndShortListsLeaveBlankRows) {
  TestScreen s;
  s.grid.Fill(7, 35, 9, 42, 'x', 0x07);
  ListPicker picker(7, 35, 9, 42, {"a very long name", "b"});
  s.Keys("Enter");
  picker.Run(s.ctx, "P", "V", 1);
  EXPECT_EQ(s.Cells(7, 34, 10), " a very l ");
  EXPECT_EQ(s.Cells(8, 35, 8), "b       ");
  EXPECT_EQ(s.Cells(9, 35, 8), "        ");
}

TEST(PickerTest, BoundKeysRunAndTheirPushedKeysAct) {
  TestScreen s;
  std::string seen;
  s.keyboard.Bind(term::key::kF1, [&](std::string_view p, int line, std::string_view v) {
    seen = std::string(p) + "/" + std::to_string(line) + "/" + std::string(v);
    s.keyboard.Push(term::key::kEnd);
    s.keyboard.Push(term::key::kEnter);
  });
  s.Keys("F1");
  ListPicker picker(7, 35, 9, 42, TenItems());
  EXPECT_EQ(picker.Run(s.ctx, "CHOOSEFL", "PICKFL", 1), 10);
  EXPECT_EQ(seen, "CHOOSEFL/0/PICKFL");
}

TEST(PickerTest, EmptyListReturnsAtOnce) {
  TestScreen s;
  s.Keys("Enter");
  ListPicker picker(7, 35, 9, 42, {});
  EXPECT_EQ(picker.Run(s.ctx, "P", "V", 1), 0);
  EXPECT_EQ(s.backend.pending(), 1u);
}

}  // namespace
}  // namespace vantor::widgets
