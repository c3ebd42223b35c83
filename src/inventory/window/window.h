// Adding, finding and editing single items: the new-item screen, the find
// menu and the single-item window with its keys.
#ifndef VANTOR_INVENTORY_WINDOW_WINDOW_H_
#define VANTOR_INVENTORY_WINDOW_WINDOW_H_

#include <cstdint>

#include "core/app.h"

namespace vantor::inventory {

using core::App;

// Inventory, New Item: enters new items one after another (with an audit
// trail printed when asked), then packs and re-indexes the inventory.
void ADDREC(App& app);

// Inventory, Find Item: find by code or name, or the first or last item,
// and open the item window on it.
void FINDREC(App& app);

// The single-item window on `record` of the inventory in the user's order.
// When SWITCHED is true at the call it was opened by the table view
// (T_BRWS): it then works on the table already open in the selected area
// (without reopening it), F2 returns to the table view and F10/Escape do
// the same after pushing Escape so that the table view ends too; the
// record it ends on stays current.
void EDREC(App& app, int64_t record);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_WINDOW_WINDOW_H_
