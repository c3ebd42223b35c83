// The sort order of the inventory screens and reports: one of the three
// index files of the current location.
#ifndef VANTOR_SHELL_SORT_ORDER_H_
#define VANTOR_SHELL_SORT_ORDER_H_

#include <string>

#include "core/app.h"

namespace vantor::shell {

using core::App;

// Sets the current sort order. While STARTUP is true the order comes from
// INDXFL ("ALPHA" alpha code, "CODE" numeric code, anything else product
// name) without asking; otherwise the user picks one of the three (Escape
// is not taken). NAMEINDX, CODEINDX and ALPHAINDX become the location's
// three index names; when any of their files is missing the inventory's
// indexes are rebuilt. INDXFL becomes the chosen index, STARTUP false.
void SKEY(App& app);

// The name of the sort order in force, as RETAILER.CFG keeps it: "CODE",
// "ALPHA" or "NAME". Before the order has been applied to a location
// INDXFL still holds that name itself, which is kept.
std::string SortOrderName(const App& app);

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_SORT_ORDER_H_
