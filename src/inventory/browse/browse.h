// The inventory as a scrolling, editable table (one item per row) with the
// single-key commands of the item window.
#ifndef VANTOR_INVENTORY_BROWSE_BROWSE_H_
#define VANTOR_INVENTORY_BROWSE_BROWSE_H_

#include "core/app.h"
#include "platform/term/key.h"

namespace vantor::inventory {

using core::App;

// Inventory, Browse: opens the inventory in the user's order on its first
// record and runs T_BRWS with the confirm setting on.
void BRWS(App& app);

// The table view over the inventory open in the selected work area,
// starting at its current record; the current record when it returns is
// the one it ended on. When SWITCHED is true at the call it was opened by
// the item window (EDREC): F2 returns to it, and F10 does the same after
// pushing Escape so that the item window ends too. Returns the key that
// ended it: key::kF2 (back to the item window, F10 included) or
// key::kEscape (Escape or F10 when opened on its own).
term::Key T_BRWS(App& app);

// The table view's key line on row 24.
void FLINE(App& app);

// Prints the current item (F4 of the table view).
void PREC(App& app);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_BROWSE_BROWSE_H_
