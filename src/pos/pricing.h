// The money arithmetic of the point of sale, free of any screen: the price
// and amount of each kind of sale line, the running total of a sale, which
// taxes and charges a sale carries, the codes a client's customer field
// may hold and the bonus-points balance. Every rounding is to 2 decimals,
// halves away from zero.
#ifndef VANTOR_POS_PRICING_H_
#define VANTOR_POS_PRICING_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/decimal.h"

namespace vantor::pos {

using value::Decimal;

// --- Line pricing

// A stock item sold at price each `price` with an item discount of
// `percent` (0 to 99.99): the price each after the discount.
Decimal DiscountedPrice(const Decimal& price, const Decimal& percent);
// round(price each x quantity): the amount of a stock or non-stock line.
Decimal LineAmount(const Decimal& price_each, const Decimal& quantity);
// -round(quantity x amount each): the amount of a credit or coupon line.
Decimal CreditAmount(const Decimal& quantity, const Decimal& amount_each);

// Tax 1 and tax 2 percentages and the two charges of the location: charge 1
// a fixed amount, charge 2 a percentage. Each counts as set up when it is
// not zero.
struct Rates {
  Decimal tax1 = 0, tax2 = 0;
  Decimal charge1 = 0, charge2 = 0;
};

// A stock item given back: the (negative) line amount and the tax it
// refunds, 0 when none.
struct ReturnFigures {
  Decimal amount;
  Decimal refund_tax1, refund_tax2;
};
ReturnFigures ReturnPricing(const Decimal& price, const Decimal& quantity, bool tax1,
                            bool tax2, const Rates& rates);

// The tax code (columns 66-67 of a sale line) of a stock item sold with
// the tax flags, "D" in place of "T" when it carries an item discount.
std::string StockTaxCode(bool tax1, bool tax2, bool discounted);
// Of a return: "TR" when a tax is refunded, "CR" otherwise.
std::string ReturnTaxCode(bool tax1, bool tax2);
// Of a non-stock item: "N1", "N2", "NB" or "N ".
std::string NonStockTaxCode(bool tax1, bool tax2);

// --- Which taxes and charges a sale carries

// INCTAX1 (taxes 1 and 2 apply at all), INCCHRG1 and INCCHRG2.
struct Switches {
  bool taxes = true;
  bool charge1 = true;
  bool charge2 = true;
  friend bool operator==(const Switches&, const Switches&) = default;
};
// The switches a selection code ("1" taxes, "2" charge 1, "3" charge 2)
// gives; all on when taxes and charges are not optional.
Switches SwitchesFor(std::string_view code, bool optional = true);

// Whether a selection typed in the taxes-and-charges dialog may be taken:
// only the digits 0 to 3, and a "0" only on its own. Empty is valid (no
// taxes and no charges).
bool ValidSelection(std::string_view typed);

// --- The running total

// The subtotal discount of the sale: DISCOUNT and AMT_DISCOU.
struct SubtotalDiscount {
  bool on = false;
  Decimal percent;
  // A discount counts while it is on with a percentage above 0.
  bool active() const { return on && percent > 0; }
};

// What the total needs of one sale line: its amount and its tax code.
struct TotalLine {
  Decimal amount;
  std::string tax_code;
};

// When the taxes are added: on the screen whenever taxes are on for the
// sale; when tendering, saving and printing only when the subtotal plus
// charges is not 0 either.
enum class TaxWhen { kTaxesOn, kTaxesOnAndPretaxNotZero };

struct RunningTotal {
  Decimal subtotal;       // SUBTOTAL
  Decimal cash_discount;  // CASHDISCOU
  Decimal charge1;        // AMTCHRG1
  Decimal charge2;        // AMTCHRG2
  Decimal pretax;         // PRETAXTOTA
  Decimal tax1, tax2;     // CALCTAX1, CALCTAX2
  Decimal taxes;          // XTAXES
  Decimal charges;        // XCHARGES
  Decimal payable;        // PAYABLE
  int item_count = 0;     // XITEMCOUNT
};

RunningTotal ComputeTotal(const std::vector<TotalLine>& lines, const Rates& rates,
                          const Switches& switches, const SubtotalDiscount& discount,
                          TaxWhen when = TaxWhen::kTaxesOn);

// --- Client codes in the customer field

// What the codes of a customer field (XUDF) do to a sale.
struct ClientCodes {
  // "/D" followed by a percentage above 0 and at most 99.99.
  std::optional<Decimal> discount;
  // The selection the codes "/T", "/C1", "/C2", "/CA" give, padded to 4;
  // none when the field holds none of them.
  std::optional<std::string> selection;
  // "/T1", "/T2" or "/CA": each stock item is taxed with tax 1 exactly when
  // "/T1" is there and with tax 2 exactly when "/T2" is.
  std::optional<bool> item_tax1, item_tax2;
};
ClientCodes ReadClientCodes(std::string_view udf);

// --- Bonus points

// The settings of POINTS.MEM.
struct PointsSettings {
  bool on = false;        // DP_ON
  Decimal factor = 0;     // DP_FACTOR
  Decimal threshold = 0;  // DP_THRESHO
  Decimal rate = 0;       // DP_RATE
  bool print = false;     // DP_PRINT
};

// The balance kept in positions 21-28 of the customer field.
Decimal PointsBalance(std::string_view udf);
// The customer field (28 characters) with `balance` in positions 21-28, 8
// characters with 2 decimals; positions 1-20 as they were.
std::string WithPointsBalance(std::string_view udf, const Decimal& balance);
// Whether a client with `balance` is offered the points discount.
bool OffersPointsDiscount(const PointsSettings& points, bool discount_active,
                          const Decimal& balance);
// The balance after the sale: the threshold taken off when the sale used
// the discount, else the points earned on the discounted subtotal added;
// kept within 0 and 99999.99.
Decimal NewPointsBalance(const PointsSettings& points, const Decimal& old_balance,
                         bool used_now, const Decimal& subtotal,
                         const Decimal& cash_discount);

}  // namespace vantor::pos

#endif  // VANTOR_POS_PRICING_H_
