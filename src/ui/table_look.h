// The place and separators of a table shown in the look of the
// inventory's table view: rows 3-23, columns 1-78, "═╤═" under the
// headings and " │ " between the columns.
#ifndef VANTOR_UI_TABLE_LOOK_H_
#define VANTOR_UI_TABLE_LOOK_H_

#include <string>

#include "core/app.h"
#include "platform/browser/browser.h"
#include "platform/term/colour.h"
#include "platform/term/key.h"

namespace vantor::ui {

using core::App;

// `procedure` is handed to key handlers during cell edits; with `footing`
// the columns end in "═╧═" on the bottom row.
browser::BrowserOptions TableLook(std::string procedure, bool footing = false);

// F6 in such a table, with the highlight in `column`: frozen columns are
// freed and the highlight goes back to column `first`; otherwise the
// columns up to the highlighted one are frozen when it lies in `first` to
// `last`, and any other column is refused with MSGFREEZE. True when the
// freeze changed (Browser::freeze() tells how many columns now stand);
// the caller then redraws its status line.
bool ToggleFreeze(App& app, browser::Browser& b, int column, int first, int last);

// Whether `key` starts an edit of the current cell: Enter at level 2 or
// higher, or a data key (ISDATA, which tells a browse-only user once,
// while NOEDIT is true). Only a key that could start an edit is judged, so
// that the refusal answers an attempt to edit and nothing else.
bool StartsCellEdit(App& app, term::Key key, bool& NOEDIT);

// Edits the current cell of `b` with `key` as the first keystroke (in
// `form_colour` when given), Insert toggling insert mode meanwhile.
browser::EditResult EditCellWithInsert(App& app, browser::Browser& b, term::Key key,
                                       const term::ColourSetting* form_colour = nullptr);

}  // namespace vantor::ui

#endif  // VANTOR_UI_TABLE_LOOK_H_
