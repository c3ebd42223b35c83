// The printed summary of a register file's sales: the items by department
// and name with each department's gross and share, then the totals, the
// cost of goods sold and the returns.
#ifndef VANTOR_STOCK_POSTING_SALES_SUMMARY_H_
#define VANTOR_STOCK_POSTING_SALES_SUMMARY_H_

#include <string>
#include <vector>

#include "platform/value/decimal.h"
#include "stock/posting/register_posting.h"

namespace vantor::stock {

struct SummaryHeading {
  std::string file, loc;
  std::string read_on;  // long date, capitals
  std::string week_of;  // long date of the week's Monday, capitals
};

// The summary's lines; rows with a blank code are left out, the others
// ordered by department (without regard to case) and name.
std::vector<std::string> SalesSummary(const SummaryHeading& heading,
                                      std::vector<ReportRow> rows,
                                      const value::Decimal& cost);

}  // namespace vantor::stock

#endif  // VANTOR_STOCK_POSTING_SALES_SUMMARY_H_
