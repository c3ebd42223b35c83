// Purchase orders of the current location: the order menu (ORMENU), the
// order built from the inventory (ORDERS), and the per-department sales
// increase (P_INC, edited in SCAN2) the monthly basis and the year-end
// close use.
#ifndef VANTOR_PURCHASING_ORDERS_H_
#define VANTOR_PURCHASING_ORDERS_H_

#include <map>
#include <string>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/value/decimal.h"

namespace vantor::purchasing {

using core::App;
using value::Decimal;

// The Orders entry of the inventory menu: create an order for the marked
// items or one supplier, delete old orders. Leaves every table closed.
void ORMENU(App& app);

// Asks whether to go on, then builds the order file ORDERFL of the current
// location from its inventory: the items of supplier `XSPL` (the full
// field), or the marked items when it is blank, by basis `CALTYPE` (1 to
// 6), the monthly basis for month OM. The new file replaces ORDERFL only
// when it is complete. The codes of the lines whose figures did not fit
// their fields (written as 0) are listed afterwards and returned.
std::vector<std::string> ORDERS(App& app, int CALTYPE, const Decimal& PLCOST,
                                const Decimal& INVOVERHEA, const std::string& XSPL);

// CLASS.DBF made to hold one record per non-blank department of the
// inventory (new ones appended with no increase, others removed), then
// edited in SCAN2. Leaves all tables closed.
void P_INC(App& app);

// Edits the INC column of the table open in the current work area.
void SCAN2(App& app);

// The increase of each department of CLASS.DBF (the first record of a
// name counts), keyed by the name padded to the inventory's 13 places.
// None when the table is missing.
Result<std::map<std::string, Decimal>> DepartmentIncreases(App& app);

// The order files of the current location: names ending in "." and XLOC
// (any case, the code taken literally) of tables holding the fields of an
// order, sorted as the file chooser sorts them.
std::vector<std::string> OrderFiles(App& app);

}  // namespace vantor::purchasing

#endif  // VANTOR_PURCHASING_ORDERS_H_
