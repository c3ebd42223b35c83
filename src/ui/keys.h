// Key procedures that other screens bind to keys. Each pushes keys into the
// keyboard buffer so that the form or editor in use acts as if they were
// typed.
//
//   app.keyboard().Bind(term::key::kF10, KeyHandler(app, RDEXIT2));
#ifndef VANTOR_UI_KEYS_H_
#define VANTOR_UI_KEYS_H_

#include "core/app.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"

namespace vantor::ui {

using core::App;

// A keyboard handler that runs `procedure` (one of those below).
term::Keyboard::Handler KeyHandler(App& app, void (*procedure)(App&));

// Bound to Up and Down while a browser cell is edited: unbinds both, then
// pushes Enter and the key that called it (the last key taken).
void RDEXIT(App& app);
// Pushes PgDn: the form ends and keeps its values.
void RDEXIT2(App& app);
// Pushes Home.
void KEYS1(App& app);
// Pushes Ctrl-W: save and leave the editor or form.
void CTRL_W(App& app);
// Pushes Ctrl-Y, Home: delete the line or clear the field.
void CTRL_Y(App& app);
// Pushes Ctrl-B: reformat the paragraph.
void CTRL_B(App& app);

// The text editor's keys while it runs: F10 on CTRL_W, F4 on CTRL_Y and F5
// on CTRL_B; what was bound there before comes back afterwards.
class EditorKeys {
 public:
  explicit EditorKeys(App& app)
      : f10_(app.keyboard(), term::key::kF10, KeyHandler(app, CTRL_W)),
        f4_(app.keyboard(), term::key::kF4, KeyHandler(app, CTRL_Y)),
        f5_(app.keyboard(), term::key::kF5, KeyHandler(app, CTRL_B)) {}

 private:
  term::ScopedBinding f10_, f4_, f5_;
};

// Switches insert mode and shows "Ins" at row 0, column 60 in C1 colours
// when on, three blanks when off; the caller's colour setting is kept.
// Returns 0.
int TOG_INSERT(App& app);

// Whether `key` may start editing a browser cell: for access levels 2 and 3
// the character codes 32 to 248 except 219 and ";"; for level 1 never, and
// the first refusal (while `NOEDIT` is true) shows "Sorry - You Have Browse
// Priviledges Only" and sets `NOEDIT` false.
bool ISDATA(App& app, term::Key key, bool& NOEDIT);

// Whether the last key taken ended a question, menu or entry without an
// answer: Escape, or the end of input.
bool Escaped(App& app);

}  // namespace vantor::ui

#endif  // VANTOR_UI_KEYS_H_
