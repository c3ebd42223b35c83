// The point of sale, reached from Sales, P.O.S.
#ifndef VANTOR_POS_POS_H_
#define VANTOR_POS_POS_H_

#include <string>
#include <string_view>

#include "core/app.h"

namespace vantor::pos {

// The module: its menu, and for its first choice a sales run on the
// sale-entry screen. Returns when Quit or Escape is chosen in the menu.
void POS(core::App& app);

// The invoices and quotes of the customer accounts outside a sale:
// "CHKFL" (the table made, upgraded and indexed) and "REPORT" (the
// accounts report). Returns "".
std::string INVOICE(core::App& app, std::string_view action);

}  // namespace vantor::pos

#endif  // VANTOR_POS_POS_H_
