// The place and separators of a table shown in the look of the
// inventory's table view: rows 3-23, columns 1-78, "═╤═" under the
// headings and " │ " between the columns.
#ifndef VANTOR_UI_TABLE_LOOK_H_
#define VANTOR_UI_TABLE_LOOK_H_

#include <string>

#include "platform/browser/browser.h"

namespace vantor::ui {

// `procedure` is handed to key handlers during cell edits; with `footing`
// the columns end in "═╧═" on the bottom row.
browser::BrowserOptions TableLook(std::string procedure, bool footing = false);

}  // namespace vantor::ui

#endif  // VANTOR_UI_TABLE_LOOK_H_
