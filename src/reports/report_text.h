// Texts of the printed reports: numbers without a width, fixed columns and
// the report's date and counts.
#ifndef VANTOR_REPORTS_REPORT_TEXT_H_
#define VANTOR_REPORTS_REPORT_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"
#include "platform/value/decimal.h"

namespace vantor::reports {

using core::App;
using value::Decimal;

// A number printed without a width: rounded to `decimals` places (halves
// away from zero), no leading blanks, never "-0.00".
std::string Plain(const Decimal& v, int decimals);
// A count: the whole number, no leading blanks.
std::string Plain(int64_t n);

// STR(v, w, d): rounded and right-aligned in `w`, asterisks when it does
// not fit, never a minus before a zero.
std::string Num(const Decimal& v, int width, int decimals);

// `text` blank-padded or cut to `width`.
std::string Col(std::string_view text, int width);

// n copies of '-'.
std::string Dashes(int n);
// n blanks.
std::string Blanks(int n);

// Today as the report titles print it: the long date in capitals.
std::string TitleDate(App& app);

// "REPORTING " + n + " ITEMS OUT OF " + total.
std::string Reporting(int64_t n, int64_t total);

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_REPORT_TEXT_H_
