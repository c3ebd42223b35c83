// The main menu: the loop over the bar on row 2, the six pull-down menus
// behind it and the keys that move from one pull-down to the next.
#ifndef VANTOR_SHELL_MENUS_H_
#define VANTOR_SHELL_MENUS_H_

#include "core/app.h"
#include "shell/menu_tables.h"

namespace vantor::shell {

using core::App;

// Runs the main menu until the program ends (app.quitting()): each pass
// closes what the last function left open, draws the frame and the bar,
// runs the bar and opens the pull-down chosen, when the access level
// allows it.
void MainLoop(App& app);

// The pull-down menus. Each draws itself under its bar entry, runs, and
// returns on Escape or when the entry's function has ended.
void LIS(App& app);     // Inventory
void INVMOD(App& app);  // Sales
void COMP(App& app);    // Reports
void UTILS(App& app);   // Utility
void SYSACC(App& app);  // Access
void QUIT(App& app);    // Exit: Yes ends the program

// Ends the program as Yes in the Exit menu does: printer file off, colour
// "W", screen cleared, cursor on, and the sort order, location and
// password requirement written to every configuration record. Marks the
// program as ending.
void EndProgram(App& app);

// Removes the handlers of Left and Right.
void A_KEYS(App& app);
// Bound to Left and Right while a pull-down is open: they close it and
// open the one to the left (Escape, Up, Enter) or right (Escape, Right,
// Enter) of it.
void LEFT_ARROW(App& app);
void RIGHT_ARRO(App& app);

// Sets the colour of pop-up boxes.
void INITSUP(App& app);

// Draws the pull-down `menu`'s frame, separators and prompts and runs it
// from entry 1. Returns the entry chosen, 0 on Escape.
int RunPullDown(App& app, const PullDownMenu& menu);

// What a chosen entry does: nothing below its level, else its action,
// through the empty-inventory guard when the entry asks for it.
void Act(App& app, const MenuEntry& entry);

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_MENUS_H_
