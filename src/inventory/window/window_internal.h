// What the new-item screen, the find menu and the item window share: the
// key lines and help boxes of the item screen, the item form as both
// screens run it, the stock comparison across locations and the audit
// trail of a new item. Internal to the inventory library.
#ifndef VANTOR_INVENTORY_WINDOW_WINDOW_INTERNAL_H_
#define VANTOR_INVENTORY_WINDOW_WINDOW_INTERNAL_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/term/keyboard.h"

namespace vantor::inventory::win {

using core::App;

// The item form as the item screens run it: its key line on row 24,
// cursor on, the form ("GET"), then F3 back on the item look-up and F4
// free; the cursor is off afterwards.
void RunItemForm(App& app);

// The F1 boxes of the new-item screen and of the item window; each waits
// for a key and puts back what it covered.
void NewItemHelp(App& app);
void ItemWindowHelp(App& app);

// F6 of the item window on the current record (whose code is in XPLU):
// each location's stock of the item, one row per location of RETLOC.DBF.
// The inventory is open again in the user's order on the same record
// afterwards, and the screen is as it was.
void CompareStock(App& app);

// The lines of the new item's audit trail for the current record, each
// printed as one line (the first is empty); a failure to read the record.
Result<std::vector<std::string>> AuditTrailLines(App& app);
// Prints them through the printer channel (printer or report file) with
// the screen echo off, and ejects the page.
Status PrintAuditTrail(App& app);

}  // namespace vantor::inventory::win

#endif  // VANTOR_INVENTORY_WINDOW_WINDOW_INTERNAL_H_
