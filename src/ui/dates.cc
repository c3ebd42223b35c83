/*
 * Formats dates for display and does week arithmetic on value::Date; the App argument matters only
 * where its clock supplies today's date.
 */
#include "ui/dates.h"

#include <cstdio>

#include "core/sale_booking.h"
#include "platform/value/text.h"

namespace vantor::ui {

std::string FORMDATE(App& app) { return FORMDATE(app, app.clock().Today()); }

std::string FORMDATE(App&, const value::Date& date) {
  if (date.IsBlank()) return "";
  char tail[32];
  std::snprintf(tail, sizeof tail, " %2d, %04d", date.Day(), date.Year());
  return value::MonthName(date.Month()) + tail;
}

value::Date BOW(App&, const value::Date& date) { return core::WeekStart(date); }

value::Decimal INWEEKS(App&, const value::Date& start, const value::Date& end) {
  if (start > end) return value::Decimal(-1);
  // Both ends count: the same date twice gives 1/7, Monday to Sunday gives 7/7 = 1.
  return value::Decimal(end - start + 1) / value::Decimal(7);
}

}  // namespace vantor::ui
