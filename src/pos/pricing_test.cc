/*
 * Checks the pricing functions against worked figures, mostly with tables of cases run through one
 * loop per test. Amounts are written as decimal text that D parses, and Lines builds the sale
 * lines for the running total from such text. Results are compared either as text with 2 decimals
 * or as Decimal values, and SCOPED_TRACE names the row that failed. The tests share no state, so
 * their order does not matter.
 */
#include "pos/pricing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::pos {
namespace {

// Parsing text keeps figures such as 1.005 exact; a binary double could fall just below the half
// and round the other way.
Decimal D(std::string_view text) { return value::Decimal::Parse(text).value(); }

// The halves matter most here: 50 % of 2.01 is 1.005, which is taken off as 1.01 and leaves 1.00,
// whereas rounding only the final price would give 1.01.
TEST(LinePricingTest, PricesEachKindOfLineRoundingHalvesAwayFromZero) {
  struct Case {
    std::string_view what, price, percent_or_qty;
    // The three functions share this signature, so one table can drive them all. The meaning of
    // the two figures changes with the function: CreditAmount takes the quantity first, so its
    // rows hold the quantity under price.
    Decimal (*rule)(const Decimal&, const Decimal&);
    std::string_view expected;
  };
  const Case kCases[] = {
      {"half of 2.01 is 1.005, taken off as 1.01", "2.01", "50", DiscountedPrice, "1.00"},
      {"no discount", "9.99", "0", DiscountedPrice, "9.99"},
      {"99.99 % of 10", "10.00", "99.99", DiscountedPrice, "0.00"},
      {"15 % of 3.33 is 0.4995", "3.33", "15", DiscountedPrice, "2.83"},
      {"1.005 a piece, once", "1.005", "1", LineAmount, "1.01"},
      {"0.335 x 3 is 1.005", "0.335", "3", LineAmount, "1.01"},
      {"fractions of a unit", "2.50", "0.25", LineAmount, "0.63"},
      {"largest line", "9999.99", "99.99", LineAmount, "999899.00"},
      {"credit: 3 coupons of 1.665", "3", "1.665", CreditAmount, "-5.00"},
      {"credit of 0.005 rounds away from zero", "1", "0.005", CreditAmount, "-0.01"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.rule(D(c.price), D(c.percent_or_qty)).ToFixed(2), c.expected);
  }
}

TEST(LinePricingTest, ReturnRefundsTheTaxesItsFlagsAndTheLocationCarry) {
  const Rates rates{.tax1 = D("7"), .tax2 = D("8.5")};
  struct Case {
    std::string_view price, qty;
    bool tax1, tax2;
    // A reference, so the Rates objects must be declared before the table and outlive it.
    const Rates& rates;
    std::string_view amount, refund1, refund2;
  };
  const Rates no_tax2{.tax1 = D("7")};
  // A refund needs both the item's flag and a rate that is not zero: with both flags set and
  // no_tax2, 20.00 refunds 1.40 of tax 1 and nothing of tax 2. The zero price row takes the early
  // return.
  const Case kCases[] = {
      {"10.00", "2", true, false, rates, "-20.00", "1.40", "0.00"},
      {"10.00", "2", true, true, rates, "-20.00", "1.40", "1.70"},
      {"10.00", "2", false, false, rates, "-20.00", "0.00", "0.00"},
      {"0.00", "2", true, true, rates, "0.00", "0.00", "0.00"},
      {"10.00", "2", true, true, no_tax2, "-20.00", "1.40", "0.00"},
      {"0.15", "1", true, false, rates, "-0.15", "0.01", "0.00"},  // 0.0105
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.price) + " x " + std::string(c.qty));
    const ReturnFigures r = ReturnPricing(D(c.price), D(c.qty), c.tax1, c.tax2, c.rates);
    EXPECT_EQ(r.amount.ToFixed(2), c.amount);
    EXPECT_EQ(r.refund_tax1.ToFixed(2), c.refund1);
    EXPECT_EQ(r.refund_tax2.ToFixed(2), c.refund2);
  }
}

// The second character is what the running total reads later, so "DB" is taxed just like "TB",
// while "TR" and "CR" bear no tax.
TEST(LinePricingTest, TaxCodesTellTheKindOfLineAndItsTaxes) {
  EXPECT_EQ(StockTaxCode(true, false, false), "T1");
  EXPECT_EQ(StockTaxCode(false, true, false), "T2");
  EXPECT_EQ(StockTaxCode(true, true, false), "TB");
  EXPECT_EQ(StockTaxCode(false, false, false), "  ");
  EXPECT_EQ(StockTaxCode(true, true, true), "DB");
  EXPECT_EQ(StockTaxCode(false, false, true), "D ");
  EXPECT_EQ(ReturnTaxCode(false, true), "TR");
  EXPECT_EQ(ReturnTaxCode(false, false), "CR");
  EXPECT_EQ(NonStockTaxCode(true, false), "N1");
  EXPECT_EQ(NonStockTaxCode(false, false), "N ");
}

TEST(SelectionTest, SwitchesFollowTheDigitsOnlyWhenOptional) {
  // The missing "2" switches charge 1 off, and the trailing blanks have no effect.
  EXPECT_EQ(SwitchesFor("13  "), (Switches{true, false, true}));
  EXPECT_EQ(SwitchesFor("0   "), (Switches{false, false, false}));
  // A blank code turns everything off just as "0" does; only the false argument below brings the
  // defaults back.
  EXPECT_EQ(SwitchesFor("    "), (Switches{false, false, false}));
  EXPECT_EQ(SwitchesFor("0   ", false), (Switches{true, true, true}));
}

TEST(SelectionTest, DialogTakesDigitsZeroToThreeWithZeroAlone) {
  // Repeated digits and any order are accepted; blanks alone trim down to the empty selection.
  for (std::string_view ok : {"", "   ", "0", "1", "123", "32", "11"}) {
    EXPECT_TRUE(ValidSelection(ok)) << ok;
  }
  // Trimming leaves the inner blank of "2 0" in place, and a blank is not one of the digits.
  for (std::string_view bad : {"01", "10", "4", "124", "2 0"}) {
    EXPECT_FALSE(ValidSelection(bad)) << bad;
  }
}

// Lets the tables below give each line as an amount and a code, in the order of the sale.
std::vector<TotalLine> Lines(
    std::initializer_list<std::pair<std::string_view, std::string>> l) {
  std::vector<TotalLine> out;
  for (const auto& [amount, code] : l) out.push_back({D(amount), code});
  return out;
}

TEST(RunningTotalTest, AddsDiscountChargesAndTaxesLineByLine) {
  struct Case {
    std::string_view what;
    std::vector<TotalLine> lines;
    Rates rates;
    // Rows with empty braces here get the defaults, with taxes and both charges on.
    Switches switches;
    SubtotalDiscount discount;
    TaxWhen when;
    // subtotal, discount, charges, tax 1, tax 2, amount due
    std::vector<std::string_view> expected;
  };
  const Rates tax7{.tax1 = D("7"), .tax2 = D("5")};
  const Rates charges{.charge1 = D("2.50"), .charge2 = D("5")};
  const SubtotalDiscount none;
  const SubtotalDiscount ten{true, D("10")};
  // In the first row each 10.00 drops to 9.00 and bears 0.63, so the tax is 1.26 and 20.00 + 1.26
  // - 2.00 gives 19.26. In the second, charge 2 is 5 % of 90.00, or 4.50, and with the fixed 2.50
  // makes 7.00. Three lines of 0.07 bear no tax because each 0.0049 rounds to nothing, though 7 %
  // of 0.21 would be 0.01. The last two rows differ only in when: a zero pretax stops the tax in
  // one and not in the other.
  const Case kCases[] = {
      {"two taxed lines with 10 % off: tax on 9.00 each",
       Lines({{"10.00", "T1"}, {"10.00", "T1"}}),
       tax7,
       {},
       ten,
       TaxWhen::kTaxesOn,
       {"20.00", "2.00", "0.00", "1.26", "0.00", "19.26"}},
      {"charges on the discounted subtotal, never taxed",
       Lines({{"100.00", "  "}}),
       charges,
       {},
       ten,
       TaxWhen::kTaxesOn,
       {"100.00", "10.00", "7.00", "0.00", "0.00", "97.00"}},
      {"tax per line, each rounded: 3 x 0.07 at 7 %",
       Lines({{"0.07", "T1"}, {"0.07", "T1"}, {"0.07", "T1"}}),
       tax7,
       {},
       none,
       TaxWhen::kTaxesOn,
       {"0.21", "0.00", "0.00", "0.00", "0.00", "0.21"}},
      {"both taxes, item-discounted and non-stock codes",
       Lines({{"10.00", "DB"}, {"20.00", "N2"}, {"5.00", "CR"}}),
       tax7,
       {},
       none,
       TaxWhen::kTaxesOn,
       {"35.00", "0.00", "0.00", "0.70", "1.50", "37.20"}},
      {"only returns: no discount, no charges, refund tax in the subtotal",
       Lines({{"-20.00", "TR"}, {"-1.40", "  "}}),
       Rates{.tax1 = D("7"), .charge1 = D("2.50"), .charge2 = D("5")},
       {},
       ten,
       TaxWhen::kTaxesOn,
       {"-21.40", "0.00", "0.00", "0.00", "0.00", "-21.40"}},
      {"a return beside a sale carries no tax of its own",
       Lines({{"10.00", "T1"}, {"-5.00", "TR"}, {"-0.35", "  "}}),
       tax7,
       {},
       none,
       TaxWhen::kTaxesOn,
       {"4.65", "0.00", "0.00", "0.70", "0.00", "5.35"}},
      {"taxes and charges switched off",
       Lines({{"10.00", "TB"}}),
       Rates{.tax1 = D("7"), .charge1 = D("1")},
       Switches{false, false, false},
       none,
       TaxWhen::kTaxesOn,
       {"10.00", "0.00", "0.00", "0.00", "0.00", "10.00"}},
      {"a discount switched on at 0 % is none",
       Lines({{"10.00", "T1"}}),
       tax7,
       {},
       SubtotalDiscount{true, D("0")},
       TaxWhen::kTaxesOn,
       {"10.00", "0.00", "0.00", "0.70", "0.00", "10.70"}},
      {"tendering a zero pretax total adds no tax",
       Lines({{"10.00", "T1"}, {"-10.00", "CR"}}),
       tax7,
       {},
       none,
       TaxWhen::kTaxesOnAndPretaxNotZero,
       {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
      {"on the screen the same sale shows the tax",
       Lines({{"10.00", "T1"}, {"-10.00", "CR"}}),
       tax7,
       {},
       none,
       TaxWhen::kTaxesOn,
       {"0.00", "0.00", "0.00", "0.70", "0.00", "0.70"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const RunningTotal t = ComputeTotal(c.lines, c.rates, c.switches, c.discount, c.when);
    EXPECT_EQ(t.subtotal.ToFixed(2), c.expected[0]);
    EXPECT_EQ(t.cash_discount.ToFixed(2), c.expected[1]);
    EXPECT_EQ(t.charges.ToFixed(2), c.expected[2]);
    EXPECT_EQ(t.tax1.ToFixed(2), c.expected[3]);
    EXPECT_EQ(t.tax2.ToFixed(2), c.expected[4]);
    EXPECT_EQ(t.payable.ToFixed(2), c.expected[5]);
    EXPECT_EQ(t.taxes, t.tax1 + t.tax2);
    // The subtotal discount is not part of pretax, even in the rows that carry one.
    EXPECT_EQ(t.pretax, t.subtotal + t.charges);
    EXPECT_EQ(t.item_count, static_cast<int>(c.lines.size()));
  }
}

TEST(ClientCodesTest, ReadsDiscountSelectionAndItemTaxes) {
  struct Case {
    std::string_view udf;
    std::optional<std::string_view> discount, selection;
    std::optional<bool> item_tax1, item_tax2;
  };
  // "/DX5" and "/D0" give no percentage above 0, and "/D100" lies over the limit of 99.99, so none
  // of them sets a discount. The order of the codes does not matter: "/C2 /C1" still gives "23".
  // With "/CA" the selection is "0" even beside "/T1", yet the item flags still follow "/T1".
  const Case kCases[] = {
      {"10001 /D10", "10", std::nullopt, std::nullopt, std::nullopt},
      {"10001 /D12.5 /T", "12.5", "1   ", std::nullopt, std::nullopt},
      {"10001 /T1", std::nullopt, "1   ", true, false},
      {"10001 /T2 /C1", std::nullopt, "12  ", false, true},
      {"10001 /C2 /C1", std::nullopt, "23  ", std::nullopt, std::nullopt},
      {"10001 /CA /T1 /D5", "5", "0   ", true, false},
      {"10001 /CA", std::nullopt, "0   ", false, false},
      {"10001 /D", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"10001 /DX5", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"10001 /D0", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"10001 /D-5", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"10001 /D99.99", "99.99", std::nullopt, std::nullopt, std::nullopt},
      {"10001 /D100", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"10001 PAYS LATE", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.udf);
    const ClientCodes codes = ReadClientCodes(c.udf);
    // ASSERT rather than EXPECT, because the value is dereferenced below and must be there; a
    // mismatch ends the whole test.
    ASSERT_EQ(codes.discount.has_value(), c.discount.has_value());
    if (c.discount) {
      EXPECT_EQ(*codes.discount, D(*c.discount));
    }
    ASSERT_EQ(codes.selection.has_value(), c.selection.has_value());
    if (c.selection) {
      EXPECT_EQ(*codes.selection, *c.selection);
    }
    // Compared as optionals, so an empty flag and a false one count as different.
    EXPECT_EQ(codes.item_tax1, c.item_tax1);
    EXPECT_EQ(codes.item_tax2, c.item_tax2);
  }
}

TEST(BonusPointsTest, OffersAtTheThresholdAndKeepsTheBalanceInRange) {
  const PointsSettings points{
      .on = true, .factor = D("1"), .threshold = D("100"), .rate = D("5")};
  // The 9 characters are padded to 20, then the balance follows as "  150.00", 8 wide.
  const std::string udf = WithPointsBalance("10001 /T1", D("150"));
  EXPECT_EQ(udf, "10001 /T1             150.00");
  EXPECT_EQ(PointsBalance(udf), D("150"));
  // A field of 20 characters or fewer has no balance part and reads as 0.
  EXPECT_EQ(PointsBalance("10001"), D("0"));
  EXPECT_TRUE(OffersPointsDiscount(points, false, D("150")));
  EXPECT_TRUE(OffersPointsDiscount(points, false, D("100")));
  EXPECT_FALSE(OffersPointsDiscount(points, false, D("99.99")));
  EXPECT_FALSE(OffersPointsDiscount(points, true, D("150")));
  PointsSettings off = points;
  off.on = false;
  EXPECT_FALSE(OffersPointsDiscount(off, false, D("150")));

  // The discount was used, so only the threshold comes off: 150 - 100 = 50, and the sale earns
  // nothing.
  EXPECT_EQ(NewPointsBalance(points, D("150"), true, D("40"), D("2")), D("50"));
  // Points are earned on 40 - 2 = 38, giving 150 + 38 = 188.
  EXPECT_EQ(NewPointsBalance(points, D("150"), false, D("40"), D("2")), D("188"));
  PointsSettings half = points;
  half.factor = D("0.5");
  // 0.01 x 0.5 is 0.005, which rounds up to 0.01.
  EXPECT_EQ(NewPointsBalance(half, D("0"), false, D("0.01"), D("0")), D("0.01"));
  // 99990 + 100 would be 100090, too wide for the 8 characters of the field, so the upper limit
  // holds.
  EXPECT_EQ(NewPointsBalance(points, D("99990"), false, D("100"), D("0")), D("99999.99"));
  // A sale of returns takes points away: 10 - 50 is -40, held at 0.
  EXPECT_EQ(NewPointsBalance(points, D("10"), false, D("-50"), D("0")), D("0"));
}

}  // namespace
}  // namespace vantor::pos
