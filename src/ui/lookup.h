// The look-up key F3: pick an item of the current inventory from a list and
// have its name or code typed into the field being edited.
//
//   app.keyboard().Bind(term::key::kF3, LookupHandler(app));
#ifndef VANTOR_UI_LOOKUP_H_
#define VANTOR_UI_LOOKUP_H_

#include <string>
#include <string_view>

#include "core/app.h"
#include "platform/term/keyboard.h"

namespace vantor::ui {

using core::App;

// The F3 handler, over the table of the selected work area. XPLU and
// XPROD are blanked first (and get their values back when nothing can be
// pasted: no items, no paste flag, not an inventory). With no table or no records there
// it says "No Items To Look Up" and closes that table. In the code fields of KBDREAD,
// SHIPMENT, INVREAD, STOCKRETUR, TRANS and ADDITEM (the sale entry's item field) it first
// asks " List By Name Or Code?" and reopens the inventory in name or code order, setting
// PASTENAME or PASTECODE (Escape clears both); elsewhere the flags are as the caller set
// them. With neither flag set nothing more happens; a table whose tenth field is not
// LASTUPD is "Not A Valid Inventory File". Otherwise the pick list shows the items (by
// name with PASTENAME, by code with PASTECODE) and, unless it is left without a choice,
// Home and the item's code (its name with PASTENAME when nothing was asked) are pushed
// into the keyboard, so the field receives them as typed. After a question the inventory
// is open again in code order: in work area 2 (selected) on its first record for ADDITEM,
// in the selected area otherwise. The cursor ends on when INFIELD or CUR_ON was, at its
// position, and the colour setting is the caller's. Returns "".
std::string LOOKUP(App& app, std::string_view procedure, int line,
                   std::string_view variable);

// LOOKUP as a key handler.
term::Keyboard::Handler LookupHandler(App& app);

}  // namespace vantor::ui

#endif  // VANTOR_UI_LOOKUP_H_
