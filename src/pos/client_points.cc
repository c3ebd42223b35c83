// Bonus points on the sale-entry screen: the discount offered to a client
// who has earned it, and the client's balance after the sale.
#include <string>

#include "platform/value/text.h"
#include "pos/sale.h"
#include "ui/draw.h"
#include "ui/message.h"

namespace vantor::pos {

void OfferPoints(App& app, Pos& pos) {
  const Decimal balance = PointsBalance(pos.XUDF);
  // An already active subtotal discount is part of the test, along with the points rules and the
  // client's balance.
  if (!OffersPointsDiscount(pos.points, pos.discount.active(), balance)) return;
  ui::MSG(app, "This Client Has Earned " + value::AllTrim(value::STR(balance, 8, 2)),
          "Points And Qualifies For A",
          "Discount Of " + value::AllTrim(value::STR(pos.points.rate, 5, 2)) + "%.");
  if (!ui::MSG_YN(app, " Do You Want To Use The Discount On This Sale ?", 14, 10)) return;
  // Accepting sets the sale's subtotal discount to the points rate. DP_USENOW records that points
  // paid for it, which NewBalance needs when the sale is saved.
  pos.discount = {true, pos.points.rate};
  pos.DP_USENOW = true;
  SHOWSUBTOT(app, pos);
}

Decimal NewBalance(const Pos& pos, const RunningTotal& total) {
  return NewPointsBalance(pos.points, PointsBalance(pos.XUDF), pos.DP_USENOW,
                          total.subtotal, total.cash_discount);
}

bool KeepPointsBalance(App& app, Pos& pos, const RunningTotal& total) {
  const bool named =
      !value::AllTrim(pos.XFNAME).empty() || !value::AllTrim(pos.XLNAME).empty();
  // The balance is written back only with points switched on, client data in use and a first or
  // last name given.
  const bool kept = pos.points.on && pos.XCDATA && named;
  if (kept) {
    pos.XUDF = WithPointsBalance(pos.XUDF, NewBalance(pos, total));
    ui::Say(app, 6, 49, pos.XUDF);
  }
  // Cleared even when no balance was kept, so the next sale does not inherit it. This must come
  // after NewBalance, which reads the flag.
  pos.DP_USENOW = false;
  return kept;
}

}  // namespace vantor::pos
