/*
 * Runs ScaledNumber over a table of cells with blanks, signs, padding, short and surplus decimals,
 * and text it has to refuse.
 */
#include "platform/workarea/record_row.h"

#include <gtest/gtest.h>

namespace vantor::workarea {
namespace {

TEST(RecordRowTest, ScaledNumberReadsPlainCellsAndLeavesTheRest) {
  struct Case {
    std::string_view cell;
    int decimals;
    std::optional<int64_t> want;
  };
  // An empty {} as the wanted value means nullopt, which is not the same as 0: blanks give 0, a
  // lone "-" gives nullopt.
  const Case kCases[] = {
      {"  123.45", 2, 12345}, {" -1.5", 2, -150}, {"    7", 2, 700},
      {"    ", 2, 0},         {"", 0, 0},         {"3.", 1, 30},
      {"+4", 0, 4},           {"  12 ", 0, 12},   {"1.234", 2, {}},
      {"1 2", 0, {}},         {"12AB", 0, {}},    {"-", 2, {}},
      {".", 2, {}},           {"1.2.3", 2, {}},   {"**", 0, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.cell));
    auto got = ScaledNumber(c.cell, c.decimals);
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_EQ(static_cast<int64_t>(*got), *c.want);
    }
  }
}

}  // namespace
}  // namespace vantor::workarea
