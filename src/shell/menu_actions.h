// The menu entries that do more than call one function: they check or
// switch something of the shell's own first.
#ifndef VANTOR_SHELL_MENU_ACTIONS_H_
#define VANTOR_SHELL_MENU_ACTIONS_H_

#include "core/app.h"

namespace vantor::shell {

using core::App;

// Inventory: Browse runs the browser with BRWSING true for its duration.
void BrowseInventory(App& app);
// Inventory: Copy and Transfer need at least two locations; with fewer
// they beep and say so.
void CopyItems(App& app);
void TransferStock(App& app);

// Reports: Levels asks which of the two stock-level reports to print;
// Billings makes sure the invoice table is there, then prints the accounts.
void StockLevels(App& app);
void Billings(App& app);

// Utility: Sort asks the sort order; Printer / Text File sends printer
// output back to the printer or to a text file; Mono / Color switches the
// display.
void AskSortOrder(App& app);
void SwitchPrintTarget(App& app);
void SwitchDisplay(App& app);

// Whether printer output goes to a text file, passwords are required, the
// display is in colour (the states that change what an entry reads).
bool PrintingToFile(const App& app);
bool PasswordsOn(const App& app);
bool ColourDisplay(const App& app);

// Number of locations in RETLOC.DBF (0 when it cannot be read).
int LocationCount(App& app);

// The location step of the start and the main loop, and Utility, Location:
// the location screens with the shell's sort-order step and Exit menu.
void LOCSEL(App& app);
void LOC(App& app);

// The password step of the start (and of Access, Login).
void PASSWORD(App& app);
// Access: what the chosen entry (1 Login ... 6 Protect / Unprotect) does.
void AccessChoice(App& app, int choice);
// Whether vantor.ini is still exactly the file the first start wrote with a
// password it drew: nobody has chosen that password, so passwords are not
// switched on yet. An edited, removed or unreadable file is not.
bool InitialPasswordDrawn(const App& app);

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_MENU_ACTIONS_H_
