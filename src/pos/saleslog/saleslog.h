// The point of sale's record keepers: the exit totals of closed days
// (SALESLOG.DBF) and the staff totals (SALESMAN.DBF), each browsed,
// corrected, printed, and for the staff totals reset.
#ifndef VANTOR_POS_SALESLOG_SALESLOG_H_
#define VANTOR_POS_SALESLOG_SALESLOG_H_

#include <string>
#include <vector>

#include "core/app.h"
#include "platform/value/decimal.h"
#include "platform/workarea/area.h"

namespace vantor::pos {

using core::App;

// The exit-totals browse (access level 3 or more): one row per closed day
// in date order, edited in place, deleted with F5, printed with F4 as the
// current line or a range of dates.
void SALESLOG(App& app);

// The staff-totals browse (access level 3 or more): one row per
// salesperson in name order; F4 prints them all and offers to reset them.
void SALESMAN(App& app);

// The amounts of the current SALESLOG.DBF record as its printed line shows
// them, net sales first: with `tc` the taxes-and-charges detail, else the
// credit-card detail (eleven amounts either way).
std::vector<value::Decimal> LogAmounts(const workarea::Area& area, bool tc);
// The printed line of the current SALESLOG.DBF record: LOC, date, time,
// then LogAmounts each right-aligned in 10 with 2 decimals.
std::string LOGLINE(const workarea::Area& area, bool tc);

}  // namespace vantor::pos

#endif  // VANTOR_POS_SALESLOG_SALESLOG_H_
