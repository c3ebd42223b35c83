/*
 * Turns prices, quantities, rates and coded text into the figures and codes of a sale, keeping no
 * state between calls. The line functions give amounts and two-character tax codes; ComputeTotal
 * adds up such amounts and reads the second character of a code to decide which taxes the line
 * bears. ReadClientCodes builds selections from the same digits that SwitchesFor turns into
 * switches. Percentages go through Percent, so each one is rounded to cents before it is added or
 * subtracted.
 */
#include "pos/pricing.h"

#include <algorithm>

#include "platform/value/text.h"

namespace vantor::pos {

namespace {

Decimal Round2(const Decimal& v) { return v.Round(2); }
Decimal Percent(const Decimal& v, const Decimal& percent) {
  return Round2(v * percent / 100);
}
bool Has(std::string_view text, std::string_view what) {
  return text.find(what) != std::string_view::npos;
}
// The blank for no tax keeps the codes built from it two characters wide.
std::string TaxDigit(bool tax1, bool tax2) {
  if (tax1 && tax2) return "B";
  if (tax1) return "1";
  if (tax2) return "2";
  return " ";
}

}  // namespace

Decimal DiscountedPrice(const Decimal& price, const Decimal& percent) {
  // The discount is rounded, not the price left: 3.33 at 15 % loses 0.50 (from 0.4995) and gives
  // 2.83.
  return price - Percent(price, percent);
}

Decimal LineAmount(const Decimal& price_each, const Decimal& quantity) {
  return Round2(price_each * quantity);
}

Decimal CreditAmount(const Decimal& quantity, const Decimal& amount_each) {
  return -Round2(quantity * amount_each);
}

ReturnFigures ReturnPricing(const Decimal& price, const Decimal& quantity, bool tax1,
                            bool tax2, const Rates& rates) {
  ReturnFigures r;
  r.amount = -Round2(price * quantity);
  if (price.IsZero() || !(tax1 || tax2)) return r;
  // Figured on the unrounded product rather than on r.amount, and left positive for a positive
  // quantity while the amount is negative.
  if (tax1 && !rates.tax1.IsZero()) r.refund_tax1 = Percent(quantity * price, rates.tax1);
  if (tax2 && !rates.tax2.IsZero()) r.refund_tax2 = Percent(quantity * price, rates.tax2);
  return r;
}

std::string StockTaxCode(bool tax1, bool tax2, bool discounted) {
  if (!tax1 && !tax2) return discounted ? "D " : "  ";
  return (discounted ? "D" : "T") + TaxDigit(tax1, tax2);
}

std::string ReturnTaxCode(bool tax1, bool tax2) { return tax1 || tax2 ? "TR" : "CR"; }

std::string NonStockTaxCode(bool tax1, bool tax2) { return "N" + TaxDigit(tax1, tax2); }

Switches SwitchesFor(std::string_view code, bool optional) {
  // Empty braces take the member defaults, which are true, so this turns everything on.
  if (!optional) return {};
  return {Has(code, "1"), Has(code, "2"), Has(code, "3")};
}

bool ValidSelection(std::string_view typed) {
  const std::string digits = value::AllTrim(typed);
  for (char c : digits) {
    if (c < '0' || c > '3') return false;
  }
  return !(Has(digits, "0") && digits.size() > 1);
}

RunningTotal ComputeTotal(const std::vector<TotalLine>& lines, const Rates& rates,
                          const Switches& switches, const SubtotalDiscount& discount,
                          TaxWhen when) {
  RunningTotal t;
  for (const TotalLine& line : lines) t.subtotal += line.amount;
  t.item_count = static_cast<int>(lines.size());
  // A sale whose returns equal or outweigh its purchases gets neither the discount nor a charge.
  const bool positive = t.subtotal > 0;
  if (discount.active() && positive)
    t.cash_discount = Percent(t.subtotal, discount.percent);
  // Needs cash_discount already set, since this percentage is taken on what is left after the
  // discount.
  if (!rates.charge2.IsZero() && switches.charge2 && positive) {
    t.charge2 = Percent(t.subtotal - t.cash_discount, rates.charge2);
  }
  if (!rates.charge1.IsZero() && switches.charge1 && positive) t.charge1 = rates.charge1;
  t.pretax = t.subtotal + t.charge1 + t.charge2;
  const bool add_taxes =
      switches.taxes && (when == TaxWhen::kTaxesOn || !t.pretax.IsZero());
  if (add_taxes) {
    for (const TotalLine& line : lines) {
      Decimal a = line.amount;
      // Discounted and rounded line by line, so these shares need not add up to cash_discount:
      // three lines of 0.05 at 10 % lose 0.01 each, while the subtotal of 0.15 loses 0.02.
      if (discount.active() && a > 0) a -= Percent(a, discount.percent);
      if (!(a > 0)) continue;
      const char which = line.tax_code.size() > 1 ? line.tax_code[1] : ' ';
      if (which == '1' || which == 'B') t.tax1 += Percent(a, rates.tax1);
      if (which == '2' || which == 'B') t.tax2 += Percent(a, rates.tax2);
    }
  }
  t.taxes = t.tax1 + t.tax2;
  t.charges = t.charge1 + t.charge2;
  // pretax still includes the discount, so the discount comes off here.
  t.payable = t.subtotal + t.taxes + t.charges - t.cash_discount;
  return t;
}

ClientCodes ReadClientCodes(std::string_view udf) {
  ClientCodes codes;
  if (const size_t at = udf.find("/D"); at != std::string_view::npos) {
    // Five characters are just enough for "99.99"; only the first "/D" in the field is looked at.
    const Decimal n = value::VAL(udf.substr(at + 2, 5));
    if (n > 0 && n <= Decimal::FromScaled(9999, 2)) codes.discount = n;
  }
  // "/T" is also found inside "/T1" and "/T2", so those codes select the taxes as well.
  const bool t = Has(udf, "/T"), c1 = Has(udf, "/C1"), c2 = Has(udf, "/C2"),
             ca = Has(udf, "/CA");
  if (t || c1 || c2 || ca) {
    std::string code;
    if (t) code += "1";
    if (c1) code += "2";
    if (c2) code += "3";
    // Replaces the digits gathered so far, because "0" must stand alone.
    if (ca) code = "0";
    codes.selection = value::PadRight(code, 4);
  }
  if (Has(udf, "/T1") || Has(udf, "/T2") || ca) {
    // Both flags are set together: "/T1" alone makes item_tax2 false, not empty.
    codes.item_tax1 = Has(udf, "/T1");
    codes.item_tax2 = Has(udf, "/T2");
  }
  return codes;
}

Decimal PointsBalance(std::string_view udf) {
  return udf.size() > 20 ? value::VAL(udf.substr(20, 8)) : Decimal();
}

std::string WithPointsBalance(std::string_view udf, const Decimal& balance) {
  return value::PadRight(value::Left(udf, 20), 20) + value::STR(balance, 8, 2);
}

bool OffersPointsDiscount(const PointsSettings& points, bool discount_active,
                          const Decimal& balance) {
  return points.on && !discount_active && points.rate > 0 && points.threshold > 0 &&
         balance >= points.threshold;
}

Decimal NewPointsBalance(const PointsSettings& points, const Decimal& old_balance,
                         bool used_now, const Decimal& subtotal,
                         const Decimal& cash_discount) {
  const Decimal v = used_now ? old_balance - points.threshold
                             : old_balance + (subtotal - cash_discount) * points.factor;
  return std::clamp(Round2(v), Decimal(0), Decimal::FromScaled(9999999, 2));
}

}  // namespace vantor::pos
