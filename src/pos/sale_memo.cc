/*
 * Writes the lines of a sale as fixed-column text and reads the figures back out of the same
 * columns. The writers pad each part so that it ends where the next column begins, and the readers
 * cut by position, so a width changed on one side must change on the other. The text is the only
 * record used here: TotalLines splits the memo and parses amount and tax code afresh at each call.
 */
#include "pos/sale_memo.h"

#include "platform/editor/memo_lines.h"
#include "platform/value/text.h"

namespace vantor::pos {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// 8 + 1 + 7 + 2 + 9 = 27 characters, which fill columns 50 to 76 behind the code, description and
// size.
std::string Figures(const Decimal& quantity, const Decimal& price_each,
                    std::string_view tax_code, const Decimal& amount) {
  return value::STR(quantity, 8, 2) + " " + value::STR(price_each, 7, 2) +
         value::PadRight(tax_code, 2) + value::STR(amount, 9, 2);
}

// Positions count from 1. A blank column reads as 0, which is what quantity and price of a
// refund-tax line give.
Decimal Column(std::string_view line, int start, int len) {
  return value::VAL(value::AllTrim(value::Substr(line, start, len)));
}

}  // namespace

// Nothing is checked here: a figure too wide for its column goes in as asterisks, so test it with
// LineFits first.
std::string StockLine(std::string_view plu, std::string_view prod, std::string_view size,
                      const Decimal& quantity, const Decimal& price_each,
                      std::string_view tax_code, const Decimal& amount) {
  return value::PadRight(plu, 12) + " " + value::PadRight(prod, 30) +
         value::PadRight(size, 6) + Figures(quantity, price_each, tax_code, amount) +
         std::string(kLineEnd);
}

std::string NonStockLine(std::string_view description, const Decimal& quantity,
                         const Decimal& price_each, std::string_view tax_code,
                         const Decimal& amount) {
  return StockLine("", description, "", quantity, price_each, tax_code, amount);
}

std::string CreditLine(std::string_view description, const Decimal& quantity,
                       const Decimal& amount_each, const Decimal& amount) {
  // 13 + 30 + 8 blanks put the 6-wide quantity in columns 52 to 57, so it ends where a stock
  // quantity ends and QuantityOf can read both.
  return std::string(13, ' ') + value::PadRight(description, 30) + std::string(8, ' ') +
         value::STR(quantity, 6) + " " + value::STR(amount_each, 7, 2) + "CR" +
         value::STR(amount, 9, 2) + std::string(kLineEnd);
}

std::string RefundTaxLine(int which, std::string_view tax_name, const Decimal& refund) {
  // The layout counts on a one-digit `which`. The 20 blanks run through column 67 and so leave the
  // tax code blank.
  return std::string(13, ' ') + "REFUND TAX" + std::to_string(which) + " - " +
         value::PadRight(value::Upper(tax_name), 20) + std::string(20, ' ') +
         value::STR(-refund, 9, 2) + std::string(kLineEnd);
}

bool FitsColumn(const Decimal& v, int width, int decimals) {
  // STR fills the field with asterisks when the number is too wide, so one asterisk is enough to
  // tell.
  return value::STR(v, width, decimals).find('*') == std::string::npos;
}

bool LineFits(const Decimal& quantity, const Decimal& price_each, const Decimal& amount) {
  return FitsColumn(quantity, 8, 2) && FitsColumn(price_each, 7, 2) &&
         FitsColumn(amount, 9, 2);
}

std::vector<std::string> SaleLines(std::string_view memo) {
  // The reading width exceeds the 76 characters of a line, so no line is wrapped into two.
  // SaleLineCount must use the same width to agree with this.
  return editor::MemoLines(memo, kSaleReadWidth);
}

int SaleLineCount(std::string_view memo) {
  return editor::MemoLineCount(memo, kSaleReadWidth);
}

std::string CodeOf(std::string_view line) { return value::Substr(line, 1, 12); }
std::string TaxCodeOf(std::string_view line) { return value::Substr(line, 66, 2); }
Decimal QuantityOf(std::string_view line) { return Column(line, 50, 8); }
Decimal PriceOf(std::string_view line) { return Column(line, 59, 7); }
Decimal AmountOf(std::string_view line) { return Column(line, 68, 9); }

std::vector<TotalLine> TotalLines(std::string_view memo) {
  std::vector<TotalLine> out;
  for (const std::string& line : SaleLines(memo)) {
    out.push_back({AmountOf(line), TaxCodeOf(line)});
  }
  return out;
}

}  // namespace vantor::pos
