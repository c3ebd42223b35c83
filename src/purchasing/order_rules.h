// The arithmetic of a purchase order: the three-week sales average, the
// order quantity of each basis, the pack rule, the economic order quantity
// and the order file's default and permitted names. Pure functions on
// values; the order screens read the item and write the line.
#ifndef VANTOR_PURCHASING_ORDER_RULES_H_
#define VANTOR_PURCHASING_ORDER_RULES_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/value/date.h"
#include "platform/value/decimal.h"

namespace vantor::purchasing {

using value::Decimal;

// How the quantities of an order are found (the basis menu's order).
enum class Basis {
  kOneWeek = 1,
  kTwoWeeks = 2,
  kMonthly = 3,
  kJustInTime = 4,
  kReorderPoints = 5,
  kBlank = 6,
};

// The week index k1 the average starts from on `today`: whole weeks from
// the Monday on or before `year_start` to the Monday on or before the day
// a week ago, kept within 1..53.
int AverageWeek(const value::Date& year_start, const value::Date& today);

// The weekly sales of an item (WK1 .. WK53) and its carried-over weekly
// average (BKORDER).
struct WeeklySales {
  std::array<Decimal, 53> week{};  // week[0] is WK1
  Decimal carried;
};

// The three-week average from week index `k1`: the rounded mean of the
// weeks k1, k1 - 1, k1 - 2 (each at least 1; an index above 52 reads
// WK53). In January at week 1 with nothing sold in WK1 .. WK3 yet, the
// carried-over average.
Decimal ThreeWeekAverage(const WeeklySales& sales, int k1, int month);

// One or two weeks of stock from on-hand `h`, base stock `b` and the
// average `a` (before the doubling of two weeks).
Decimal WeekQuantity(const Decimal& h, const Decimal& b, const Decimal& a);

// A month's stock for month `month` (1..12) from stock on hand plus on
// order `t`, base stock `b` and the month's demand `m`. From October to
// January the demand itself.
Decimal MonthQuantity(int month, const Decimal& t, const Decimal& b, const Decimal& m);

// Re-order points: on-hand `h`, base stock `b`, on order `o`, re-order
// point `rop` and quantity `roq`; never below 0.
Decimal ReorderQuantity(const Decimal& h, const Decimal& b, const Decimal& o,
                        const Decimal& rop, const Decimal& roq);

// The economic order quantity: on-hand `h`, annual demand `d`, cost of
// placing an order `s`, unit cost `u` and overhead percentage `p` (25 for
// 25 %). The whole part of sqrt(2 d s / (u p)); 0 when 2 d <= h or when
// any of d, s, u, p is 0 or below.
int64_t EOQ(const Decimal& h, const Decimal& d, const Decimal& s, const Decimal& u,
            const Decimal& p);

// An order line's figures: packs (or single items without a pack size),
// single items and cost.
struct OrderLine {
  Decimal quantity;
  Decimal items;
  Decimal cost;
};

// The pack rule for a raw quantity `q` (negative counts as 0), the pack
// size `pkg` and the unit cost: whole packs, a fifth of a pack or less
// rounding normally and more than that up to one pack.
OrderLine PackRule(const Decimal& q, const Decimal& pkg, const Decimal& unit_cost);

// The order file's base name offered first: "MRK-" for marked items, else
// the supplier's first four characters without anything but letters,
// digits and "-"; then "-" and the month's first three letters for a
// monthly order ("MRK-" has its own "-"), else today's month and day
// (MMDD); upper case.
std::string DefaultOrderName(std::string_view supplier, std::string_view month_name,
                             const value::Date& today);

// The base name typed, trimmed and in upper case, when it is 1 to 8 of
// A-Z, 0-9 and "-"; "" otherwise.
std::string CheckedOrderName(std::string_view typed);

}  // namespace vantor::purchasing

#endif  // VANTOR_PURCHASING_ORDER_RULES_H_
