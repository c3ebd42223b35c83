/*
 * Gives a table's key loop two steps: judge whether a key opens the current cell, then run the
 * edit with that key.
 */
#include "inventory/browse/table_look.h"

#include <utility>

#include "platform/base/cp437.h"
#include "platform/term/keyboard.h"
#include "ui/keys.h"

namespace vantor::inventory {

namespace key = term::key;

bool StartsCellEdit(App& app, term::Key k, bool& NOEDIT) {
  const bool may_edit = k == key::kEnter || (k >= key::kSpace && k <= 248);
  if (!may_edit) return false;
  const bool data = ui::ISDATA(app, k, NOEDIT);
  return data || (k == key::kEnter && app.XPRV >= 2);
}

browser::EditResult EditCellWithInsert(App& app, browser::Browser& b, term::Key k,
                                       const term::ColourSetting& form_colour) {
  // The binding must be a named local: it has to last until EditCell returns, and a temporary
  // would end with this statement.
  const term::ScopedBinding ins(app.keyboard(), key::kIns,
                                ui::KeyHandler(app, [](App& a) { ui::TOG_INSERT(a); }));
  return b.EditCell(app.ui(), k, &form_colour);
}

}  // namespace vantor::inventory
