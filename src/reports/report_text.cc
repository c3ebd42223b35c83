/*
 * Small text builders that the report functions join into lines, leaving rounding and padding to
 * the value library.
 */
#include "reports/report_text.h"

#include "platform/value/text.h"
#include "ui/dates.h"

namespace vantor::reports {

std::string Plain(const Decimal& v, int decimals) {
  const Decimal r = value::ROUND(v, decimals);
  // A rounded zero is replaced by a fresh one to drop its sign: -0.004 at two places prints
  // "0.00".
  return (r.IsZero() ? Decimal() : r).ToFixed(decimals);
}

std::string Plain(int64_t n) { return std::to_string(n); }

std::string Num(const Decimal& v, int width, int decimals) {
  return value::STR(v, width, decimals);
}

std::string Col(std::string_view text, int width) { return value::PadRight(text, width); }

// `n` must not be negative, since the cast would turn it into a huge length.
std::string Dashes(int n) { return std::string(static_cast<size_t>(n), '-'); }
std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

std::string TitleDate(App& app) { return value::Upper(ui::FORMDATE(app)); }

std::string Reporting(int64_t n, int64_t total) {
  return "REPORTING " + Plain(n) + " ITEMS OUT OF " + Plain(total);
}

}  // namespace vantor::reports
