// Where a sold item's units are booked: the week of the sale counted from
// the Monday that begins the year's first week, the weekly field and the
// monthly field it goes into, and the price level it is counted at. Pure
// arithmetic on values, shared by every procedure that posts a sale.
#ifndef VANTOR_CORE_SALE_BOOKING_H_
#define VANTOR_CORE_SALE_BOOKING_H_

#include <array>
#include <string>

#include "platform/value/date.h"
#include "platform/value/decimal.h"

namespace vantor::core {

// The Monday of the date's week (a Sunday belongs to the week before). A
// blank date stays blank.
value::Date WeekStart(const value::Date& date);

// The Monday on or before 1 January of the date's year: the start of week 0.
value::Date FirstWeekStart(const value::Date& date);

// Week index of a sale on `day` counted from `first` (the year's
// FirstWeekStart): whole weeks from `first` to the Monday of `day`, from 0.
// -1 when `day` is before `first`.
int WeekIndex(const value::Date& first, const value::Date& day);

// The weekly field of week index `week`: WK1 for 0 … WK53 for 52 and above.
std::string WeekField(int week);

// The monthly field of a sale in week `week` on `day`: DECACT above week
// 50, JANACT below week 4, else the actual field of the day's month. For a
// new item only the first rule applies (`new_item`).
std::string MonthField(int week, const value::Date& day, bool new_item = false);

// The seven price levels of an item: PRICEn and its units sold YTDn.
struct PriceLevels {
  static constexpr int kLevels = 7;
  std::array<value::Decimal, kLevels> price{};
  std::array<value::Decimal, kLevels> units{};

  // Sum of the units and sum of price × units (YTDTOTAL and YTDGROSS).
  value::Decimal TotalUnits() const;
  value::Decimal Gross() const;
  // Levels 2 to 7 with no units lose their price (level 1 never does).
  void ClearUnused();
};

// The field names of level `i` (0 to 6): PRICE1 … PRICE7 and YTD1 … YTD7.
std::string PriceField(int i);
std::string UnitsField(int i);

// What a sale does when no free level is left for a new price: the
// register file replaces the price of the last level, keyboard entry
// changes no price.
enum class FullLevels { kReplaceLast, kKeepPrices };

// Books a sale of `quantity` at `price`: at most one price is written (the
// first level when it holds 0, else the first free level after one whose
// price differs), then the units are counted at the first level holding
// the price. The level counted (0 to 6), or -1 when no level holds it.
int BookSale(PriceLevels& levels, const value::Decimal& price,
             const value::Decimal& quantity, FullLevels full);

}  // namespace vantor::core

#endif  // VANTOR_CORE_SALE_BOOKING_H_
