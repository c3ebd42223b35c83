#include "purchasing/order_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::purchasing {
namespace {

Decimal D(const char* text) { return *Decimal::Parse(text); }
value::Date Day(int y, int m, int d) { return *value::Date::FromYmd(y, m, d); }

TEST(OrderRulesTest, WeeksOfStockFollowTheFirstMatchingRule) {
  const struct {
    const char *h, *b, *a, *want;
  } kCases[] = {
      {"5", "3", "8", "11"},   // above base, below the average
      {"5", "5", "2", "4"},    // at base, above the average: twice the average
      {"4", "6", "2", "4"},    // below base, above the average
      {"2", "6", "3", "7"},    // below base and the average
      {"3", "6", "3", "6"},    // below base, at the average
      {"3", "3", "5", "8"},    // at base, below the average
      {"4", "4", "4", "8"},    // at base and the average
      {"10", "3", "4", "0"},   // enough on hand
      {"5", "3", "4", "2"},    // above both, short of their sum
      {"5", "3", "5", "3"},    // above base, at the average
      {"2.5", "1", "4", "5"},  // fractions kept for the pack rule
      {"-2", "0", "0", "2"},   // sold below zero
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(WeekQuantity(D(c.h), D(c.b), D(c.a)), D(c.want))
        << c.h << " " << c.b << " " << c.a;
  }
}

TEST(OrderRulesTest, MonthlyStockNetsStockOnlyFromFebruaryToSeptember) {
  const struct {
    int month;
    const char *t, *b, *m, *want;
  } kCases[] = {
      {5, "5", "3", "8", "11"},  {5, "8", "3", "8", "11"},     {5, "5", "5", "2", "4"},
      {5, "4", "6", "2", "6"},   {5, "2", "6", "3", "9"},      {5, "3", "3", "5", "10"},
      {5, "4", "4", "4", "8"},   {5, "10", "2", "3", "0"},     {5, "6", "2", "3", "2"},
      {2, "6", "2", "3", "2"},   {9, "6", "2", "3", "2"},      {1, "10", "2", "3", "3"},
      {10, "10", "2", "3", "3"}, {11, "0", "9", "3.3", "3.3"}, {12, "10", "2", "7", "7"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(MonthQuantity(c.month, D(c.t), D(c.b), D(c.m)), D(c.want))
        << c.month << " " << c.t << " " << c.b << " " << c.m;
  }
}

TEST(OrderRulesTest, ReorderPointsOrderTheQuantityOrUpToBaseStock) {
  const struct {
    const char *h, *b, *o, *rop, *roq, *want;
  } kCases[] = {
      {"2", "10", "3", "4", "0", "5"},  // up to base, less what is on order
      {"2", "10", "8", "4", "6", "0"},  // the quantity less on order, not below 0
      {"2", "10", "1", "4", "6", "5"},  {"4", "10", "0", "4", "6", "6"},  // at the point
      {"5", "10", "0", "4", "6", "0"},                                    // above it
      {"2", "1", "0", "4", "0", "0"},  // no quantity, base reached
      {"2", "10", "12", "4", "0", "0"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(ReorderQuantity(D(c.h), D(c.b), D(c.o), D(c.rop), D(c.roq)), D(c.want))
        << c.h << " " << c.o << " " << c.roq;
  }
}

TEST(OrderRulesTest, PackRuleRoundsToWholePacksAndMoreThanAFifthToOne) {
  const struct {
    const char *q, *pkg, *cost, *packs, *items, *total;
  } kCases[] = {
      {"3", "12", "1.25", "1", "12", "15"},   // a quarter pack is one pack
      {"2", "12", "1.25", "0", "0", "0"},     // a sixth rounds away
      {"2.4", "12", "1", "0", "0", "0"},      // exactly a fifth rounds normally
      {"2.41", "12", "1", "1", "12", "12"},   // just over a fifth
      {"18", "12", "0.50", "2", "24", "12"},  // one and a half packs
      {"0", "12", "1", "0", "0", "0"},
      {"7.5", "0", "2.10", "8", "8", "16.8"},  // no pack size: single items
      {"7.49", "0", "1", "7", "7", "7"},
      {"-3", "0", "1", "0", "0", "0"},  // never below zero
      {"-30", "6", "1", "0", "0", "0"},
  };
  for (const auto& c : kCases) {
    const OrderLine line = PackRule(D(c.q), D(c.pkg), D(c.cost));
    EXPECT_EQ(line.quantity, D(c.packs)) << c.q << "/" << c.pkg;
    EXPECT_EQ(line.items, D(c.items)) << c.q << "/" << c.pkg;
    EXPECT_EQ(line.cost, D(c.total)) << c.q << "/" << c.pkg;
  }
}

TEST(OrderRulesTest, EconomicOrderQuantityIsTheWholeRootOrZero) {
  const struct {
    const char *h, *d, *s, *u, *p;
    int64_t want;
  } kCases[] = {
      {"0", "520", "10", "2", "20", 16},     // the root of 260
      {"0", "512", "10", "2", "20", 16},     // exactly 256
      {"0", "510", "10", "2", "20", 15},     // 255: just below 16 squared
      {"1039", "520", "10", "2", "20", 16},  // on hand under twice the demand
      {"1040", "520", "10", "2", "20", 0},   // on hand at twice the demand
      {"0", "0", "10", "2", "20", 0},        // no demand
      {"0", "520", "0", "2", "20", 0},       // inputs at zero or below give 0
      {"0", "520", "10", "0", "20", 0},
      {"0", "520", "10", "2", "0", 0},
      {"0", "-520", "10", "2", "20", 0},
      {"-5", "-520", "10", "2", "20", 0},
      {"0", "520", "-10", "2", "20", 0},
      {"0", "520", "10", "-2", "20", 0},
      {"0", "520", "10", "2", "-20", 0},
      {"0", "99999999", "99999.99", "0.01", "0.01", 447213570},  // checked by squaring,
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(EOQ(D(c.h), D(c.d), D(c.s), D(c.u), D(c.p)), c.want)
        << c.h << " " << c.d << " " << c.s << " " << c.u << " " << c.p;
  }
}

TEST(OrderRulesTest, AverageWeekCountsWholeWeeksToLastWeekWithinOneAndFiftyThree) {
  const value::Date start = Day(2026, 1, 1);
  EXPECT_EQ(AverageWeek(start, Day(2026, 3, 2)), 8);
  EXPECT_EQ(AverageWeek(start, Day(2026, 1, 12)), 1);  // the second week
  EXPECT_EQ(AverageWeek(start, Day(2026, 1, 3)), 1);   // a week ago was last year
  EXPECT_EQ(AverageWeek(start, Day(2026, 12, 31)), 51);
  EXPECT_EQ(AverageWeek(Day(2000, 1, 1), Day(2026, 3, 2)), 53);
}

TEST(OrderRulesTest, ThreeWeekAverageRoundsTheMeanOfTheWeeksBookedBefore) {
  WeeklySales s;
  for (int w = 0; w < 53; ++w) s.week[static_cast<size_t>(w)] = w + 1;  // WKn holds n
  s.carried = 40;
  EXPECT_EQ(ThreeWeekAverage(s, 8, 3), Decimal(8));     // WK7, WK8, WK9
  EXPECT_EQ(ThreeWeekAverage(s, 2, 1), Decimal(2));     // WK2, WK3 and WK2 again
  EXPECT_EQ(ThreeWeekAverage(s, 53, 12), Decimal(53));  // WK53, WK53, WK52 -> 52.67
  s.week[52] = 0;
  EXPECT_EQ(ThreeWeekAverage(s, 53, 12), Decimal(17));  // 0 + 0 + 52 -> 17.33
  WeeklySales halves;
  halves.week[6] = halves.week[7] = halves.week[8] = D("0.5");
  EXPECT_EQ(ThreeWeekAverage(halves, 8, 3), Decimal(1));  // 0.5 rounds away from zero
  halves.week[6] = halves.week[7] = halves.week[8] = D("-0.5");
  EXPECT_EQ(ThreeWeekAverage(halves, 8, 3), Decimal(-1));
}

TEST(OrderRulesTest, JanuaryWithoutSalesYetTakesTheCarriedAverage) {
  WeeklySales s;
  s.carried = 7;
  EXPECT_EQ(ThreeWeekAverage(s, 1, 1), Decimal(7));
  EXPECT_EQ(ThreeWeekAverage(s, 1, 2), Decimal(0));  // not in January
  EXPECT_EQ(ThreeWeekAverage(s, 2, 1), Decimal(0));  // past the first week
  s.week[2] = 3;
  EXPECT_EQ(ThreeWeekAverage(s, 1, 1), Decimal(0));  // sales this year: WK2 twice, WK1
}

TEST(OrderRulesTest, DefaultNamesComeFromTheSupplierOrMarksAndTheDateOrMonth) {
  const value::Date day = Day(2026, 3, 2);
  const struct {
    const char *supplier, *month, *want;
  } kCases[] = {
      {"", "", "MRK-0302"},
      {"                      ", "March", "MRK-MAR"},
      {"ACME TOOLS", "", "ACME0302"},
      {"ACME TOOLS", "March", "ACME-MAR"},
      {"acme", "September", "ACME-SEP"},
      {"A&B", "", "AB0302"},  // short, punctuation and blank dropped
      {"J.K. SUPPLY", "", "JK0302"},
      {"AB", "May", "AB-MAY"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(DefaultOrderName(c.supplier, c.month, day), c.want) << c.supplier;
  }
}

TEST(OrderRulesTest, OrderNamesAreOneToEightLettersDigitsOrDashes) {
  const struct {
    const char *typed, *want;
  } kCases[] = {
      {"MRK-0302", "MRK-0302"},
      {" mrk-0302 ", "MRK-0302"},
      {"A", "A"},
      {"", ""},
      {"        ", ""},
      {"../X", ""},
      {"A B", ""},
      {"A.B", ""},
      {"ABCDEFGHI", ""},
      {"A/B", ""},
      {"A\\B", ""},
      {"*", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(CheckedOrderName(c.typed), c.want) << c.typed;
}

}  // namespace
}  // namespace vantor::purchasing
