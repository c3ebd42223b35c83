// What the inventory's table view shares with the other tables shown in
// its look (the year files' review): the table's place and separators,
// the keys that start a cell edit and the edit itself.
#ifndef VANTOR_INVENTORY_BROWSE_TABLE_LOOK_H_
#define VANTOR_INVENTORY_BROWSE_TABLE_LOOK_H_

#include <string>

#include "core/app.h"
#include "platform/browser/browser.h"
#include "platform/term/colour.h"
#include "platform/term/key.h"
#include "ui/table_look.h"

namespace vantor::inventory {

using core::App;

using ui::TableLook;

// Whether `key` starts an edit of the current cell: Enter at level 2 or
// higher, or a data key (ui::ISDATA, which tells a browse-only user once,
// while NOEDIT is true). Only a key that could start an edit is judged, so
// that the refusal answers an attempt to edit and nothing else.
bool StartsCellEdit(App& app, term::Key key, bool& NOEDIT);

// Edits the current cell of `b` in `form_colour` with `key` as the first
// keystroke, Insert toggling insert mode meanwhile.
browser::EditResult EditCellWithInsert(App& app, browser::Browser& b, term::Key key,
                                       const term::ColourSetting& form_colour);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_BROWSE_TABLE_LOOK_H_
