/*
 * Runs one text edit with the editing keys, help flags and insert mode set up around it.
 */
#include "ui/text_editing.h"

#include "ui/keys.h"

namespace vantor::ui {

editor::EditorResult EditText(App& app, const editor::EditorOptions& options,
                              std::string* text, std::string_view procedure,
                              std::string_view variable) {
  const EditorKeys keys(app);
  // Both flags are saved because the caller may already have them set; insert mode is not saved
  // and ends up off.
  const bool infield = app.INFIELD, texthelp = app.TEXTHELP;
  app.INFIELD = app.TEXTHELP = true;
  app.ui().insert = true;
  const editor::TextEditor editor(options);
  const editor::EditorResult r = editor.Edit(app.ui(), text, procedure, variable);
  app.ui().insert = false;
  app.INFIELD = infield;
  app.TEXTHELP = texthelp;
  return r;
}

}  // namespace vantor::ui
