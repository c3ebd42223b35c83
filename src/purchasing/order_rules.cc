/*
 * Works out the figures of a purchase order line and the name of the order file from the values
 * passed in, with no state kept between calls. AverageWeek gives the k1 that ThreeWeekAverage
 * takes, and that average is the `a` of WeekQuantity. The week, month and re-order rules return
 * raw quantities that may hold fractions; PackRule turns such a quantity into whole packs, items
 * and cost.
 */
#include "purchasing/order_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/sale_booking.h"
#include "platform/value/text.h"

namespace vantor::purchasing {
namespace {

Decimal AtLeastZero(const Decimal& v) { return v.Sign() < 0 ? Decimal() : v; }

bool NameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '-';
}

}  // namespace

int AverageWeek(const value::Date& year_start, const value::Date& today) {
  // Going back 7 days leaves the current week out. Early in the year the index can be 0 or below,
  // which the clamp lifts to 1.
  const int k = core::WeekIndex(core::WeekStart(year_start), today - 7);
  return std::clamp(k, 1, 53);
}

Decimal ThreeWeekAverage(const WeeklySales& sales, int k1, int month) {
  auto week = [&](int k) {
    // Week index k is booked in WK(k + 1); WK53 holds 52 and above.
    const int field = std::clamp(k, 1, 52) + 1;
    return sales.week[static_cast<size_t>(std::min(field, 53) - 1)];
  };
  // The sum is tested, so sales and returns that cancel out also count as nothing sold.
  if (k1 == 1 && month == 1 && (sales.week[0] + sales.week[1] + sales.week[2]).IsZero()) {
    return sales.carried;
  }
  return ((week(k1) + week(k1 - 1) + week(k1 - 2)) / 3).Round(0);
}

Decimal WeekQuantity(const Decimal& h, const Decimal& b, const Decimal& a) {
  if (h > b && h < a) return b + a;
  if (h == b && h > a) return a * 2;
  if (h < b && h > a) return (h - a - b).Abs();
  if (h < b && h <= a) return (h - b - a).Abs();
  if (h == b && h < a) return a + b;
  if (h == b && h == a) return b + a;
  if (h > b && h > a && (h - a - b).Sign() >= 0) return 0;
  // What is left is stock above base that equals the average or falls short of a + b: 5 on hand,
  // base 3 and average 4 give |5 - 3 - 4| = 2.
  return (h - b - a).Abs();
}

Decimal MonthQuantity(int month, const Decimal& t, const Decimal& b, const Decimal& m) {
  if (month < 2 || month > 9) return m;
  const Decimal twice = m * 2;
  if (t > b && t <= m) return b + m;
  if (t == b && t > m) return (t - b - twice).Abs();
  if (t < b && t > m) return (t - twice - b).Abs();
  if (t < b && t <= m) return b + m;
  if (t == b && t < m) return (t - b - twice).Abs();
  if (t == b && t == m) return b + m;
  if (t > b && t > m && (t - twice - b).Sign() >= 0) return 0;
  return (t - twice - b).Abs();
}

Decimal ReorderQuantity(const Decimal& h, const Decimal& b, const Decimal& o,
                        const Decimal& rop, const Decimal& roq) {
  if (h > rop) return 0;
  if (roq.IsZero() && h < b) return AtLeastZero(b - h - o);
  // With no roq and base stock already reached this is 0 - o, which the floor turns into 0.
  return AtLeastZero(roq - o);
}

int64_t EOQ(const Decimal& h, const Decimal& d, const Decimal& s, const Decimal& u,
            const Decimal& p) {
  if (d.Sign() <= 0 || s.Sign() <= 0 || u.Sign() <= 0 || p.Sign() <= 0) return 0;
  if (d * 2 <= h) return 0;
  const Decimal x = d * s * 2 / (u * p);
  // The square root in floating point, its whole part made exact by squaring.
  auto r = static_cast<int64_t>(std::sqrt(std::max(0.0, x.ToDouble())));
  while (r > 0 && Decimal(r) * Decimal(r) > x) --r;
  while (Decimal(r + 1) * Decimal(r + 1) <= x) ++r;
  // Here r * r <= x < (r + 1) * (r + 1), so x = 255 gives 15 and 256 gives 16.
  return r;
}

OrderLine PackRule(const Decimal& q, const Decimal& pkg, const Decimal& unit_cost) {
  Decimal n = AtLeastZero(q);
  OrderLine line;
  if (pkg.Sign() > 0) {
    n = n / pkg;
    // Only a part strictly between a fifth and one pack is lifted: 3 of 12 is 0.25 and becomes 1,
    // while 2.4 of 12 is exactly 0.2 and rounds to 0.
    if (n < 1 && n > Decimal::FromScaled(2, 1)) n = 1;
    line.quantity = n.Round(0);
    line.items = line.quantity * pkg;
    line.cost = (line.quantity * pkg * unit_cost).Round(2);
  } else {
    line.quantity = n.Round(0);
    line.items = line.quantity;
    line.cost = (line.quantity * unit_cost).Round(2);
  }
  return line;
}

std::string DefaultOrderName(std::string_view supplier, std::string_view month_name,
                             const value::Date& today) {
  const bool monthly = !month_name.empty();
  std::string tail;
  if (monthly) {
    tail = value::Left(month_name, 3);
  } else {
    const auto two = [](int v) {
      return std::string(1, char('0' + v / 10)) + char('0' + v % 10);
    };
    tail = two(today.Month()) + two(today.Day());
  }
  std::string name;
  if (value::AllTrim(supplier).empty()) {
    name = "MRK-" + tail;
  } else {
    const std::string head = value::PadRight(value::Left(supplier, 4), 4);
    // The filter runs over the joined name, so "J.K. SUPPLY" loses its dots and gives JK0302 on 2
    // March.
    for (char c : head + (monthly ? "-" : "") + tail) {
      if (NameCharacter(c)) name += c;
    }
  }
  return value::Upper(name);
}

std::string CheckedOrderName(std::string_view typed) {
  std::string name = value::Upper(value::AllTrim(typed));
  if (name.empty() || name.size() > 8) return "";
  for (char c : name) {
    if (!NameCharacter(c)) return "";
  }
  return name;
}

}  // namespace vantor::purchasing
