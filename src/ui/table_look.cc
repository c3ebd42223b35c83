/*
 * Gives table views a common layout and common handling of freezing and cell edits. A caller
 * builds its browser from TableLook's options, asks StartsCellEdit about a key and passes an
 * accepted one on to EditCellWithInsert. ToggleFreeze works on the same browser and reports
 * whether the caller has a change to show.
 */
#include "ui/table_look.h"

#include <utility>

#include "platform/base/cp437.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "ui/keys.h"
#include "ui/message.h"

namespace vantor::ui {

browser::BrowserOptions TableLook(std::string procedure, bool footing) {
  browser::BrowserOptions options{.top = 3,
                                  .left = 1,
                                  .bottom = 23,
                                  .right = 78,
                                  .heading_separator = Utf8ToCp437("═╤═"),
                                  .column_separator = Utf8ToCp437(" │ "),
                                  .procedure = std::move(procedure)};
  if (footing) options.footing_separator = Utf8ToCp437("═╧═");
  return options;
}

bool ToggleFreeze(App& app, browser::Browser& b, int column, int first, int last) {
  // Any existing freeze is released first, whatever column is highlighted, so the range check
  // below applies only to setting a new one.
  if (b.freeze() > 0) {
    b.SetFreeze(0);
    b.Move(term::key::kCtrlHome);
    b.SetColumn(first);
    return true;
  }
  if (column < first || column > last) {
    MSGFREEZE(app);
    return false;
  }
  b.SetFreeze(column);
  return true;
}

bool StartsCellEdit(App& app, term::Key k, bool& NOEDIT) {
  namespace key = term::key;
  const bool may_edit = k == key::kEnter || (k >= key::kSpace && k <= 248);
  if (!may_edit) return false;
  // ISDATA is called before the level is looked at, so it sees Enter too and can update NOEDIT
  // even when the result is false.
  const bool data = ISDATA(app, k, NOEDIT);
  return data || (k == key::kEnter && app.XPRV >= 2);
}

browser::EditResult EditCellWithInsert(App& app, browser::Browser& b, term::Key k,
                                       const term::ColourSetting* form_colour) {
  // The binding needs a named object that lives until the return; a temporary would be gone before
  // EditCell reads a key.
  const term::ScopedBinding ins(app.keyboard(), term::key::kIns,
                                KeyHandler(app, [](App& a) { TOG_INSERT(a); }));
  return b.EditCell(app.ui(), k, form_colour);
}

}  // namespace vantor::ui
