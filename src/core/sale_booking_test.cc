/*
 * Checks the sale arithmetic with tables of cases worked out by hand. The week tests run a date
 * through FirstWeekStart, WeekIndex, WeekField and MonthField in the order a posting needs them.
 * The price tests build levels from short lists of number texts, book one sale or clear the unused
 * levels, and compare the whole arrays, so a stray change in another level also fails.
 */
#include "core/sale_booking.h"

#include <gtest/gtest.h>

namespace vantor::core {
namespace {

using value::Date;
using value::Decimal;

// Both helpers dereference the result unchecked, so they take only valid dates and numbers.
Date Ymd(int y, int m, int d) { return *Date::FromYmd(y, m, d); }
Decimal Num(const char* text) { return *Decimal::Parse(text); }

// 1 January 2026 is a Thursday: week 0 starts on Monday 29 December 2025.
// 2012 is a leap year that begins on a Sunday: its week 0 starts on
// 26 December 2011 and 31 December 2012 is in the 54th week.
TEST(SaleWeekTest, WeekAndMonthOfASale) {
  // 26 January and 1 February 2026 share week 4 (28 days after the start) but differ in month, so
  // WK5 goes with JANACT and with FEBACT. 20 December is still week 50 and gets DECACT from its
  // month, while 6 January 2027 gets it from the rule for weeks above 50.
  const struct {
    Date day;
    int week;
    const char* weekly;
    const char* monthly;
  } kCases[] = {
      {Ymd(2025, 12, 29), 0, "WK1", "JANACT"},
      {Ymd(2026, 1, 4), 0, "WK1", "JANACT"},
      {Ymd(2026, 1, 5), 1, "WK2", "JANACT"},
      {Ymd(2026, 2, 1), 4, "WK5", "FEBACT"},
      {Ymd(2026, 1, 26), 4, "WK5", "JANACT"},
      {Ymd(2026, 12, 20), 50, "WK51", "DECACT"},
      {Ymd(2026, 12, 21), 51, "WK52", "DECACT"},
      {Ymd(2026, 12, 31), 52, "WK53", "DECACT"},
      {Ymd(2027, 1, 6), 53, "WK53", "DECACT"},
  };
  const Date first = FirstWeekStart(Ymd(2026, 3, 2));
  EXPECT_EQ(first, Ymd(2025, 12, 29));
  for (const auto& c : kCases) {
    const int w = WeekIndex(first, c.day);
    EXPECT_EQ(w, c.week) << DTOC(c.day);
    EXPECT_EQ(WeekField(w), c.weekly) << DTOC(c.day);
    EXPECT_EQ(MonthField(w, c.day), c.monthly) << DTOC(c.day);
  }
  EXPECT_EQ(WeekIndex(first, Ymd(2025, 12, 28)), -1);

  const Date leap = FirstWeekStart(Ymd(2012, 6, 1));
  EXPECT_EQ(leap, Ymd(2011, 12, 26));
  // From 26 December 2011 to 31 December 2012 is 371 days, 53 whole weeks, which WeekField then
  // holds at WK53.
  EXPECT_EQ(WeekIndex(leap, Ymd(2012, 12, 31)), 53);
  EXPECT_EQ(WeekField(53), "WK53");
  EXPECT_EQ(MonthField(53, Ymd(2012, 12, 31)), "DECACT");
}

// 29 December 2025 lies in week 0, which gives JANACT for an existing item; a new item skips that
// rule and takes the day's own month.
TEST(SaleWeekTest, NewItemTakesTheMonthOfTheDateInTheFirstWeeks) {
  EXPECT_EQ(MonthField(0, Ymd(2025, 12, 29), true), "DECACT");
  EXPECT_EQ(MonthField(2, Ymd(2026, 1, 14), true), "JANACT");
  EXPECT_EQ(MonthField(51, Ymd(2026, 12, 22), true), "DECACT");
}

TEST(SaleWeekTest, WeekStartIsTheMondayAndSundayBelongsToTheWeekBefore) {
  EXPECT_EQ(WeekStart(Ymd(2026, 3, 8)), Ymd(2026, 3, 2));  // Sunday
  EXPECT_EQ(WeekStart(Ymd(2026, 3, 2)), Ymd(2026, 3, 2));
  EXPECT_EQ(WeekStart(Ymd(2026, 3, 7)), Ymd(2026, 3, 2));
  EXPECT_TRUE(WeekStart(Date()).IsBlank());
}

// Fills from level 1 on; levels not listed keep their default value. Each list may hold at most
// seven texts, since the index is not checked.
PriceLevels Levels(std::initializer_list<const char*> prices,
                   std::initializer_list<const char*> units) {
  PriceLevels l;
  int i = 0;
  for (const char* p : prices) l.price[i++] = Num(p);
  i = 0;
  for (const char* u : units) l.units[i++] = Num(u);
  return l;
}

TEST(PriceLevelTest, BookingOfOneSale) {
  // In the return case level 2 already holds 6, so the search moves on to level 3, whose 0 differs
  // from 6, and writes the free level 4. The units still go to level 2: 2 - 1 = 1. In the register
  // case level 7 keeps its earlier unit under the new price, so 1 + 2 = 3.
  const struct {
    const char* name;
    PriceLevels before;
    const char* price;
    const char* quantity;
    FullLevels full;
    PriceLevels after;
    int level;
  } kCases[] = {
      {"first sale sets level 1", Levels({"0"}, {"0"}), "2.50", "3",
       FullLevels::kReplaceLast, Levels({"2.50"}, {"3"}), 0},
      {"same price: a copy in a later free level, counted at level 1",
       Levels({"5"}, {"4"}), "5", "1", FullLevels::kKeepPrices,
       Levels({"5", "0", "5"}, {"5"}), 0},
      {"a new price takes the next level", Levels({"5"}, {"4"}), "6", "2",
       FullLevels::kReplaceLast, Levels({"5", "6"}, {"4", "2"}), 1},
      {"a return lowers the count (the price copied to the next free level)",
       Levels({"5", "6"}, {"4", "2"}), "6", "-1", FullLevels::kReplaceLast,
       Levels({"5", "6", "0", "6"}, {"4", "1"}), 1},
      {"levels full: the register replaces level 7",
       Levels({"1", "2", "3", "4", "5", "6", "7"}, {"1", "1", "1", "1", "1", "1", "1"}),
       "9", "2", FullLevels::kReplaceLast,
       Levels({"1", "2", "3", "4", "5", "6", "9"}, {"1", "1", "1", "1", "1", "1", "3"}),
       6},
      {"levels full: the keyboard changes nothing",
       Levels({"1", "2", "3", "4", "5", "6", "7"}, {"1", "1", "1", "1", "1", "1", "1"}),
       "9", "2", FullLevels::kKeepPrices,
       Levels({"1", "2", "3", "4", "5", "6", "7"}, {"1", "1", "1", "1", "1", "1", "1"}),
       -1},
  };
  for (const auto& c : kCases) {
    // BookSale works in place and the table is const, so each case books on a copy.
    PriceLevels l = c.before;
    EXPECT_EQ(BookSale(l, Num(c.price), Num(c.quantity), c.full), c.level) << c.name;
    EXPECT_EQ(l.price, c.after.price) << c.name;
    EXPECT_EQ(l.units, c.after.units) << c.name;
  }
}

TEST(PriceLevelTest, ClearingUnusedLevelsKeepsLevelOneAndTheTotals) {
  PriceLevels l = Levels({"5", "0", "5", "7"}, {"0", "0", "0", "2"});
  l.ClearUnused();
  // Only the prices are compared, so the units list can stay empty. Level 3 loses its 5 for want
  // of units, while level 1 keeps its price with none.
  EXPECT_EQ(l.price, Levels({"5", "0", "0", "7"}, {}).price);
  EXPECT_EQ(l.TotalUnits(), Num("2"));
  // 5 × 0 + 7 × 2 = 14; the cleared level had no units and added nothing before either.
  EXPECT_EQ(l.Gross(), Num("14"));
}

}  // namespace
}  // namespace vantor::core
