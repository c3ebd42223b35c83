// The text editor as the screens run it on a text of their own.
#ifndef VANTOR_UI_TEXT_EDITING_H_
#define VANTOR_UI_TEXT_EDITING_H_

#include <string>
#include <string_view>

#include "core/app.h"
#include "platform/editor/editor.h"

namespace vantor::ui {

using core::App;

// Runs the text editor in `options`' window on `*text`: F10, F4 and F5
// bound to CTRL_W, CTRL_Y and CTRL_B, insert mode on (off afterwards), F1
// helping as in a field and then with the editing keys. `procedure` and
// `variable` find the help record. REQUIRES: text != nullptr.
editor::EditorResult EditText(App& app, const editor::EditorOptions& options,
                              std::string* text, std::string_view procedure,
                              std::string_view variable);

}  // namespace vantor::ui

#endif  // VANTOR_UI_TEXT_EDITING_H_
