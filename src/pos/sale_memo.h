// The sale memo (SALEMEMO): the lines of one sale as text, each line 76
// characters and CR LF, in fixed columns. Every amount of a sale is read
// back from these columns whenever it is needed, so a line is only written
// when each of its figures fits its column.
//
//   columns  1-12  item code (blank for non-stock items, credits, refund tax)
//           14-43  description
//           44-49  size (stock items)
//           50-57  quantity, 2 decimals (credits: a whole number in 52-57)
//           59-65  price each, 2 decimals
//           66-67  tax code
//           68-76  line amount, 2 decimals
#ifndef VANTOR_POS_SALE_MEMO_H_
#define VANTOR_POS_SALE_MEMO_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/value/decimal.h"
#include "pos/pricing.h"

namespace vantor::pos {

inline constexpr int kSaleLineWidth = 76;
// Lines are counted and read back at this width.
inline constexpr int kSaleReadWidth = 78;

// --- Writing lines (each ends with CR LF)

// A stock item sold or returned. `plu`, `prod` and `size` are padded or
// cut to 12, 30 and 6 characters.
std::string StockLine(std::string_view plu, std::string_view prod, std::string_view size,
                      const Decimal& quantity, const Decimal& price_each,
                      std::string_view tax_code, const Decimal& amount);
// A non-stock item.
std::string NonStockLine(std::string_view description, const Decimal& quantity,
                         const Decimal& price_each, std::string_view tax_code,
                         const Decimal& amount);
// A credit, coupon or gift certificate: `quantity` whole, `amount` negative.
std::string CreditLine(std::string_view description, const Decimal& quantity,
                       const Decimal& amount_each, const Decimal& amount);
// The tax (1 or 2) a return refunds, named `tax_name`, written negated.
std::string RefundTaxLine(int which, std::string_view tax_name, const Decimal& refund);

// Whether `v` written with `decimals` decimals fits `width` characters.
bool FitsColumn(const Decimal& v, int width, int decimals);
// Whether the quantity, price each and amount of a line fit their columns
// (quantity 8 wide, price 7, amount 9, each with 2 decimals): the largest
// line amount is 999999.99, the most negative -99999.99.
bool LineFits(const Decimal& quantity, const Decimal& price_each, const Decimal& amount);

// --- Reading lines back

// The lines of the memo at the reading width, padded to it.
std::vector<std::string> SaleLines(std::string_view memo);
int SaleLineCount(std::string_view memo);

// Figures of one line, read by trimming its columns.
std::string CodeOf(std::string_view line);     // columns 1-12, as they stand
std::string TaxCodeOf(std::string_view line);  // columns 66-67
Decimal QuantityOf(std::string_view line);
Decimal PriceOf(std::string_view line);
Decimal AmountOf(std::string_view line);

// The amount and tax code of every line, for the running total.
std::vector<TotalLine> TotalLines(std::string_view memo);

}  // namespace vantor::pos

#endif  // VANTOR_POS_SALE_MEMO_H_
