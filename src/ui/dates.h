// Date and week arithmetic of the reports and the order screens.
#ifndef VANTOR_UI_DATES_H_
#define VANTOR_UI_DATES_H_

#include <string>

#include "core/app.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"

namespace vantor::ui {

using core::App;

// "March  5, 1994": the month's English name, a blank, the day right-aligned
// in two places, ", " and the four-digit year. Today when no date is given;
// "" for a blank date.
std::string FORMDATE(App& app);
std::string FORMDATE(App& app, const value::Date& date);

// The Monday of the date's week (Sunday belongs to the week before). A blank
// date stays blank.
value::Date BOW(App& app, const value::Date& date);

// (end - start + 1) / 7 with fractions, or -1 when start is after end.
value::Decimal INWEEKS(App& app, const value::Date& start, const value::Date& end);

}  // namespace vantor::ui

#endif  // VANTOR_UI_DATES_H_
