/*
 * Turns the rows of a register file into the lines of a printed report. Rows are filtered and
 * sorted first, then one pass adds up the sales, because each department's share needs the grand
 * total before its block is written. The second pass writes a block for each run of equal
 * departments and gathers the returns for the closing lines.
 */
#include "stock/posting/sales_summary.h"

#include <algorithm>

#include "platform/value/text.h"
#include "stock/stock_common.h"

namespace vantor::stock {

using value::Decimal;
using value::PadRight;

std::vector<std::string> SalesSummary(const SummaryHeading& heading,
                                      std::vector<ReportRow> rows, const Decimal& cost) {
  std::erase_if(rows, [](const ReportRow& r) { return value::AllTrim(r.plu).empty(); });
  std::stable_sort(rows.begin(), rows.end(), [](const ReportRow& a, const ReportRow& b) {
    // Padding the department to 13 makes the product name start at the same place in each key, so
    // a short department cannot run into the name. Only the department is put in capitals.
    const std::string ka = value::Upper(PadRight(a.dept, 13)) + PadRight(a.prod, 30);
    const std::string kb = value::Upper(PadRight(b.dept, 13)) + PadRight(b.prod, 30);
    return ka < kb;
  });
  Decimal total, returned;
  int returns = 0;
  for (const ReportRow& r : rows) {
    if (r.total > 0) total = total + r.total;
  }
  const std::string rule(78, '-');
  std::vector<std::string> out = {
      "SALES DATA FILE " + heading.file + " FOR LOCATION " + heading.loc,
      "READ INTO INVENTORY ON " + heading.read_on,
      "SALES RECORDED UNDER WEEK OF " + heading.week_of};
  for (size_t i = 0; i < rows.size();) {
    const std::string dept = value::TrimRight(rows[i].dept);
    const std::string shown = dept.empty() ? "NONE" : dept;
    out.push_back(rule);
    out.push_back("DEPT. - " + shown);
    out.push_back(
        "CODE         PRODUCT                                    QTY   PRICE      TOTAL");
    out.push_back(rule);
    Decimal gross;
    for (; i < rows.size() && value::TrimRight(rows[i].dept) == dept; ++i) {
      const ReportRow& r = rows[i];
      out.push_back(PadRight(r.plu, 12) + " " + PadRight(r.prod, 30) + " " +
                    PadRight(r.size, 6) + " " + value::STR(r.quantity, 8, 2) + " " +
                    value::STR(r.price, 7, 2) + " " + value::STR(r.total, 10, 2));
      if (r.total > 0) gross = gross + r.total;
      // Returns are summed as positive amounts and kept apart; they lower neither the department's
      // gross nor the total.
      if (r.total < 0) {
        ++returns;
        returned = returned + r.total.Abs();
      }
    }
    out.push_back("");
    out.push_back("DEPT. " + shown + " GROSS SALES: " + Money(gross));
    // A report of returns alone has a total of 0, which must not be divided by. Otherwise 50 of
    // 400 gives 12.50.
    const Decimal share = total.IsZero() ? Decimal() : (gross / total * 100).Round(2);
    if (share > 0) out.push_back("PERCENT OF TOTAL SALES : " + Money(share));
    out.push_back("");
    out.push_back("");
  }
  out.push_back(rule);
  out.push_back("TOTAL SALES IN REPORT  : " + Money(total));
  out.push_back("COST OF GOODS SOLD     : " + Money(cost));
  if (returns > 0) {
    out.push_back("NUMBER OF RETURNS      : " + std::to_string(returns));
    out.push_back("TOTAL AMOUNT IN RETURNS: " + Money(returned));
  }
  out.push_back("");
  out.push_back("");
  return out;
}

}  // namespace vantor::stock
