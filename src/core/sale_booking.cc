/*
 * Turns a sale's date into a week index and field names, and its price into one of seven levels
 * whose units it adjusts. WeekIndex needs the Monday that FirstWeekStart returns, so that the days
 * between divide evenly by 7, and its result feeds WeekField and MonthField. BookSale changes the
 * caller's levels in place.
 */
#include "core/sale_booking.h"

#include <algorithm>

namespace vantor::core {

using value::Date;
using value::Decimal;

Date WeekStart(const Date& date) {
  if (date.IsBlank()) return date;
  const int dow = date.DayOfWeek();  // 1 = Sunday
  // Sunday (1) goes back 6 days; Thursday (5) goes back 5 - 2 = 3.
  return dow == 1 ? date - 6 : date - (dow - 2);
}

Date FirstWeekStart(const Date& date) {
  if (date.IsBlank()) return date;
  return WeekStart(*Date::FromYmd(date.Year(), 1, 1));
}

int WeekIndex(const Date& first, const Date& day) {
  // Without this test a day 8 days before `first` would give -2 instead of -1.
  if (day < first) return -1;
  return static_cast<int>((WeekStart(day) - first) / 7);
}

std::string WeekField(int week) {
  // The clamp sends -1 to WK1 and 53 to WK53.
  return "WK" + std::to_string(std::clamp(week, 0, 52) + 1);
}

std::string MonthField(int week, const Date& day, bool new_item) {
  static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // Tested before `new_item` matters, so late weeks go to DECACT for new items too, even when the
  // day is already in January.
  if (week > 50) return "DECACT";
  if (week < 4 && !new_item) return "JANACT";
  return std::string(kMonths[day.Month() - 1]) + "ACT";
}

Decimal PriceLevels::TotalUnits() const {
  Decimal sum;
  for (const Decimal& u : units) sum = sum + u;
  return sum;
}

Decimal PriceLevels::Gross() const {
  Decimal sum;
  for (int i = 0; i < kLevels; ++i) sum = sum + price[i] * units[i];
  return sum;
}

void PriceLevels::ClearUnused() {
  // Starts at level 2: BookSale takes a zero first price as a level to fill, whatever the others
  // hold.
  for (int i = 1; i < kLevels; ++i) {
    if (units[i].IsZero()) price[i] = Decimal();
  }
}

std::string PriceField(int i) { return "PRICE" + std::to_string(i + 1); }
std::string UnitsField(int i) { return "YTD" + std::to_string(i + 1); }

int BookSale(PriceLevels& levels, const Decimal& price, const Decimal& quantity,
             FullLevels full) {
  auto& p = levels.price;
  if (p[0].IsZero()) {
    p[0] = price;
  } else {
    bool written = false;
    // A price already held is still copied to a later free level: with 5 alone, selling at 5 skips
    // level 1 and writes level 3, because level 2 holds 0.
    for (int i = 0; i + 1 < PriceLevels::kLevels && !written; ++i) {
      if (p[i] != price && p[i + 1].IsZero()) {
        p[i + 1] = price;
        written = true;
      }
    }
    if (!written && full == FullLevels::kReplaceLast) p[PriceLevels::kLevels - 1] = price;
  }
  // Searching from the front counts the units at the earliest level, not at a copy. Only
  // kKeepPrices can end in -1.
  for (int i = 0; i < PriceLevels::kLevels; ++i) {
    if (p[i] == price) {
      levels.units[i] = levels.units[i] + quantity;
      return i;
    }
  }
  return -1;
}

}  // namespace vantor::core
