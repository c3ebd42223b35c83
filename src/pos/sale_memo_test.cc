/*
 * Checks that sale lines come out in their exact columns and that the same figures can be read
 * back from them. Lines are built by the writers, split again by SaleLines or TotalLines and
 * compared as decimals, so both directions are covered together. The last test probes the widths
 * at which a figure stops fitting.
 */
#include "pos/sale_memo.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::pos {
namespace {

// Takes the parsed value without checking, so pass it well-formed numbers only.
Decimal D(std::string_view text) { return value::Decimal::Parse(text).value(); }

TEST(SaleMemoTest, EachKindOfLineFillsItsColumnsAndReadsBack) {
  struct Case {
    std::string what, line, expected;
    std::string_view quantity, price, amount, code;
  };
  // `expected` leaves out the CR LF. The return shows a 13-digit code cut to 12, and the refund
  // line reads 0 for quantity and price because those columns are blank.
  const Case kCases[] = {
      {"stock item",
       StockLine("123", "BROWN BREAD", "500G", D("2"), D("1.5"), "T1", D("3")),
       "123          BROWN BREAD                   500G      2.00    1.50T1     3.00",
       "2", "1.5", "3", "T1"},
      {"return put back",
       StockLine("4006381333931", "PEN", "", D("-2"), D("10"), "TR", D("-20")),
       "400638133393 PEN                                    -2.00   10.00TR   -20.00",
       "-2", "10", "-20", "TR"},
      {"non-stock item untaxed", NonStockLine("GIFT WRAP", D("1"), D("0"), "N ", D("0")),
       "             GIFT WRAP                               1.00    0.00N      0.00",
       "1", "0", "0", "N "},
      {"credit", CreditLine("COUPON", D("3"), D("1.25"), D("-3.75")),
       "             COUPON                                     3    1.25CR    -3.75",
       "3", "1.25", "-3.75", "CR"},
      {"refund of tax 1", RefundTaxLine(1, "Sales tax", D("1.40")),
       "             REFUND TAX1 - SALES TAX                                   -1.40",
       "0", "0", "-1.4", "  "},
      {"largest figures",
       StockLine("9", "X", "", D("99999.99"), D("9999.99"), "TB", D("999999.99")),
       "9            X                                   99999.99 9999.99TB999999.99",
       "99999.99", "9999.99", "999999.99", "TB"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Stops the case at a wrong length, since the substr calls below count on 76 characters and a
    // line end.
    ASSERT_EQ(c.line.size(), 78u);
    EXPECT_EQ(c.line.substr(0, 76), c.expected);
    EXPECT_EQ(c.line.substr(76), "\r\n");
    const std::vector<std::string> lines = SaleLines(c.line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(QuantityOf(lines[0]), D(c.quantity));
    EXPECT_EQ(PriceOf(lines[0]), D(c.price));
    EXPECT_EQ(AmountOf(lines[0]), D(c.amount));
    EXPECT_EQ(TaxCodeOf(lines[0]), c.code);
  }
}

TEST(SaleMemoTest, TotalsComeFromTheColumnsOfEveryLine) {
  const std::string memo = StockLine("1", "A", "", D("1"), D("10"), "T1", D("10")) +
                           StockLine("2", "B", "", D("-2"), D("10"), "TR", D("-20")) +
                           RefundTaxLine(1, "GST", D("1.4")) +
                           CreditLine("GIFT", D("1"), D("5"), D("-5"));
  EXPECT_EQ(SaleLineCount(memo), 4);
  EXPECT_EQ(SaleLineCount(""), 0);
  const std::vector<TotalLine> lines = TotalLines(memo);
  ASSERT_EQ(lines.size(), 4u);
  Decimal sum;
  for (const TotalLine& l : lines) sum += l.amount;
  // 10 - 20 - 1.40 - 5 = -16.40; the refund was passed in as a positive 1.4 and written negated.
  EXPECT_EQ(sum, D("-16.40"));
  EXPECT_EQ(lines[0].tax_code, "T1");
  EXPECT_EQ(lines[2].tax_code, "  ");

  // A figure typed over in the line-removal mode changes the sale.
  std::string changed = memo;
  // Offset 67 is column 68, where the amount starts. The new text is also 9 characters, so nothing
  // behind it shifts.
  changed.replace(67, 9, "    12.00");
  EXPECT_EQ(TotalLines(changed)[0].amount, D("12"));
}

TEST(SaleMemoTest, FiguresThatWouldNotReadBackDoNotFit) {
  struct Case {
    std::string_view quantity, price, amount;
    bool fits;
  };
  // Each figure is judged by its own width, and the amount need not be quantity times price. A
  // minus sign takes a place: -99999.99 is 9 characters, which fits the amount but not the 8-wide
  // quantity.
  const Case kCases[] = {
      {"99999.99", "9999.99", "999999.99", true},
      {"1", "1", "1000000.00", false},
      {"-9999.99", "10", "-99999.99", true},
      {"-99999.99", "1", "-99999.99", false},  // a returned quantity of 99999.99
      {"-1", "9999.99", "-100000.00", false},
      {"0", "9999.99", "-99999.99", true},
      {"1", "10000", "1", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.quantity) + " " + std::string(c.amount));
    EXPECT_EQ(LineFits(D(c.quantity), D(c.price), D(c.amount)), c.fits);
  }
  EXPECT_TRUE(FitsColumn(D("9999"), 6, 0));
  // Seven characters with the sign, one too many.
  EXPECT_FALSE(FitsColumn(D("-100000"), 6, 0));
}

}  // namespace
}  // namespace vantor::pos
