// The run's housekeeping around the menus: tables left open by a function,
// the current inventory, and the two ways the program ends.
#ifndef VANTOR_SHELL_SESSION_H_
#define VANTOR_SHELL_SESSION_H_

#include "core/app.h"

namespace vantor::shell {

using core::App;

// Closes every table a function left open. The functions built so far
// open and close their own tables, so there is nothing to close yet; the
// main loop calls this between functions all the same.
void CloseAllTables(App& app);

// Makes sure the current inventory table (LISTFL) can be opened before an
// Inventory entry acts on it. A table that cannot be opened shows the
// error box: Retry tries again, Default goes back to the menu, Quit ends
// the program. Returns whether the entry may act.
bool OpenInventory(App& app);

// Ends the program without writing anything back (the user left at a
// start-up question, or the terminal has gone): printer file off, tables
// closed, colour "W", screen cleared, cursor on.
void EndWithoutSaving(App& app);

// Whether the display can show colours. Every terminal the program runs
// on is driven in 16 colours, so this is true; monochrome is the user's
// choice (Utility, Mono), kept in RETAILER.CFG.
bool ColourDisplayPresent(const App& app);

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_SESSION_H_
