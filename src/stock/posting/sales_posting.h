// The Sales menu's postings of sales made away from the point of sale:
// typed in from the keyboard (KBDREAD) or read from a cash register's
// item-sales file (PLUREAD). Both book each sale into one week of the
// current location's inventory.
#ifndef VANTOR_STOCK_POSTING_SALES_POSTING_H_
#define VANTOR_STOCK_POSTING_SALES_POSTING_H_

#include <cstdint>
#include <functional>
#include <string>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/value/date.h"

namespace vantor::stock {

using core::App;

// Sales typed item by item (code, price, quantity) for one week, with an
// optional audit trail.
void KBDREAD(App& app);

// Sales read from a register file chosen in a folder the user names,
// posted as one unit, with the exceptions and a summary printed.
void PLUREAD(App& app);
// PLUREAD with a hook called after each sale posted (for tests that stop
// a posting half-way).
void ReadRegisterSales(App& app, const std::function<Status(int64_t)>& after_sale);

// The week a sale on `day` is booked in: its date (the year's first
// Monday for a date before it) and its index from 0.
struct SalesWeek {
  value::Date date;
  int week = 0;
};

// "March 2": the month's name and the day of the Monday of `day`'s week.
std::string WeekOf(const value::Date& day);

}  // namespace vantor::stock

#endif  // VANTOR_STOCK_POSTING_SALES_POSTING_H_
