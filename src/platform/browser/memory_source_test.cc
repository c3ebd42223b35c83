/*
 * Checks how single values become fixed-width text and how an in-memory table moves through a
 * filtered, ordered view. The rows of the skip table each get a freshly built ten-record source,
 * so no row inherits the position or Bof state of the one before. The other table tests run one
 * source through a sequence of calls, where an expectation often depends on the position the
 * previous call left.
 */
#include "platform/browser/memory_source.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "testutil/status_testing.h"

namespace vantor::browser {
namespace {

using value::Decimal;
using value::Value;

TEST(FieldTextTest, ShowsValuesAsATableDoes) {
  struct Case {
    std::string_view what;
    Value v;
    int width, decimals;
    std::string_view want;
  };
  // Text is cut to the width, but a number that does not fit turns into asterisks, so it cannot be
  // misread. FromScaled(12345, 3) is 12.345, shown as 12.35 with two decimals.
  const Case kCases[] = {
      {"text padded", Value::Char("AB"), 4, 0, "AB  "},
      {"text cut", Value::Char("ABCDEF"), 4, 0, "ABCD"},
      {"number", Value::Number(Decimal::FromScaled(-125, 2)), 8, 2, "   -1.25"},
      {"number rounded", Value::Number(Decimal::FromScaled(12345, 3)), 6, 2, " 12.35"},
      {"number too wide", Value::Number(123456), 5, 0, "*****"},
      {"date", Value::FromDate(*value::Date::FromYmd(2024, 1, 15)), 8, 0, "24.01.15"},
      {"blank date", Value::FromDate(value::Date()), 8, 0, "  .  .  "},
      {"logical", Value::Logical(true), 1, 0, "T"},
      {"memo", Value::Memo("long text"), 4, 0, "Memo"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FieldText(c.v, c.width, c.decimals), c.want);
  }
  // The extra argument asks for a four-digit year, which takes ten columns instead of eight.
  EXPECT_EQ(FieldText(Value::FromDate(*value::Date::FromYmd(2024, 1, 15)), 10, 0, true),
            "2024.01.15");
}

// Records 1..10; 3, 6 and 9 filtered out, 10 deleted.
struct Ten {
  Ten() {
    for (int n = 1; n <= 10; ++n)
      src.Append({Value::Char(std::string(1, static_cast<char>('a' + n - 1)))});
    // Leaves 1, 2, 4, 5, 7 and 8 in view. Record 10 passes this filter (10 % 3 is 1), so only its
    // deleted mark hides it.
    src.SetFilter([](int64_t r) { return r % 3 != 0; });
    src.SetDeleted(10, true);
    src.SetHideDeleted(true);
  }
  MemorySource src{{{"K", value::Type::kChar, 3}}};
};

TEST(MemorySourceTest, SkipMovesOverRecordsInViewAndStopsAtTheEnds) {
  struct Case {
    int64_t from, n;
    int64_t moved, at;
    bool bof;
  };
  // From 7 a skip of 5 finds only 8, so it reports 1 and stays there. From 2 a skip of -5 reaches
  // 1, reports -1 and sets Bof.
  const Case kCases[] = {
      {1, 1, 1, 2, false},
      {2, 1, 1, 4, false},
      {1, 3, 3, 5, false},
      {7, 5, 1, 8, false},
      {8, 1, 0, 8, false},
      {8, -3, -3, 4, false},
      {2, -5, -1, 1, true},
      {1, -1, 0, 1, true},
      {4, 0, 0, 4, false},
      // From a record out of view each step counts from where it stands.
      {3, 1, 1, 4, false},
      {3, -1, -1, 2, false},
      {9, 1, 0, 9, false},
      {10, -2, -2, 7, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.n);
    Ten t;
    ASSERT_TRUE(t.src.GoTo(c.from));
    EXPECT_EQ(t.src.Skip(c.n), c.moved);
    EXPECT_EQ(t.src.RecNo(), c.at);
    EXPECT_EQ(t.src.Bof(), c.bof);
  }
}

TEST(MemorySourceTest, EndsGoToAndAnEmptyView) {
  Ten t;
  t.src.GoBottom();
  EXPECT_EQ(t.src.RecNo(), 8);
  t.src.GoTop();
  EXPECT_EQ(t.src.RecNo(), 1);
  // A refused GoTo must leave the current record alone, hence the check for 1 below.
  EXPECT_FALSE(t.src.GoTo(11));
  EXPECT_FALSE(t.src.GoTo(0));
  EXPECT_EQ(t.src.RecNo(), 1);
  ASSERT_TRUE(t.src.GoTo(6));
  EXPECT_FALSE(t.src.InView());
  EXPECT_FALSE(t.src.Eof());

  t.src.SetFilter([](int64_t) { return false; });
  t.src.GoTop();
  EXPECT_TRUE(t.src.Eof());
  EXPECT_TRUE(t.src.Bof());
  EXPECT_EQ(t.src.RecNo(), 0);
  EXPECT_EQ(t.src.Skip(1), 0);
  EXPECT_FALSE(t.src.InView());
}

TEST(MemorySourceTest, OrderFollowsTheFieldAndAStoreMovesTheRecord) {
  MemorySource src(
      {{"CODE", value::Type::kChar, 4}, {"QTY", value::Type::kNumeric, 5, 1}});
  src.Append({Value::Char("B"), Value::Number(-2)});
  src.Append({Value::Char("C"), Value::Number(10)});
  src.Append({Value::Char("A"), Value::Number(3)});
  src.SetOrder("QTY");  // numerically, negative first
  src.GoTop();
  EXPECT_EQ(src.RecNo(), 1);
  // As plain text "  3.0" would sort before " -2.0"; record 1 coming first shows that numbers are
  // ordered by value.
  EXPECT_EQ(src.OrderKey(), " -2.0");
  src.SetOrder("CODE");
  src.GoTop();
  EXPECT_EQ(src.RecNo(), 3);
  EXPECT_EQ(src.OrderKey(), "A   ");

  Column code = src.FieldColumn("CODE", "CODE", "!!!!");
  EXPECT_EQ(code.text(), "A   ");
  std::optional<CellEdit> e = code.edit();
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->value, Value::Char("A   "));
  EXPECT_EQ(e->name, "CODE");
  EXPECT_EQ(e->picture, "!!!!");
  ASSERT_OK(e->store(Value::Char("D")));
  EXPECT_EQ(src.RecNo(), 3);  // still current, now last
  EXPECT_EQ(src.at(3, 0).text(), "D   ");
  // The codes now run B, C, D for records 1, 2, 3, so nothing follows record 3 and two steps back
  // reach record 1.
  EXPECT_EQ(src.Skip(1), 0);
  EXPECT_EQ(src.Skip(-2), -2);
  EXPECT_EQ(src.RecNo(), 1);
  EXPECT_TRUE(e->store(Value::Number(1)).IsInvalidArgument());
}

}  // namespace
}  // namespace vantor::browser
