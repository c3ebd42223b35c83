/*
 * Turns a key press into other input by queuing keys that the open form or editor reads next, and
 * answers questions about keys for browsers and prompts. State is shared through App: its keyboard
 * holds bindings, queue and last key, while insert mode and access level live beside it. RDEXIT
 * and Escaped look at the last key, so they must run before another key is taken.
 */
#include "ui/keys.h"

#include "ui/draw.h"
#include "ui/message.h"

namespace vantor::ui {

term::Keyboard::Handler KeyHandler(App& app, void (*procedure)(App&)) {
  // The handler holds a reference, so `app` must outlive the binding.
  return [&app, procedure](std::string_view, int, std::string_view) { procedure(app); };
}

void RDEXIT(App& app) {
  term::Keyboard& kb = app.keyboard();
  kb.Unbind(term::key::kUp);
  kb.Unbind(term::key::kDown);
  const term::Key last = kb.LastKey();
  if (last == term::key::kDown || last == term::key::kUp) {
    // Enter goes first to end the edit; Down therefore queues Enter, Down.
    kb.Push(term::key::kEnter);
    kb.Push(last);
  }
}

void RDEXIT2(App& app) { app.keyboard().Push(term::key::kPgDn); }
void KEYS1(App& app) { app.keyboard().Push(term::key::kHome); }
void CTRL_W(App& app) { app.keyboard().Push(term::key::kCtrlW); }
void CTRL_Y(App& app) {
  app.keyboard().Push(term::key::kCtrlY);
  app.keyboard().Push(term::key::kHome);
}
void CTRL_B(App& app) { app.keyboard().Push(term::key::kCtrlB); }

int TOG_INSERT(App& app) {
  app.ui().insert = !app.ui().insert;
  const uint8_t attr = StandardAttr(app, app.CM ? "W/B,R/W" : "W,N/W");
  app.grid().Write(0, 60, app.ui().insert ? "Ins" : "   ", attr);
  return 0;
}

bool ISDATA(App& app, term::Key key, bool& NOEDIT) {
  if (app.XPRV < 2) {
    if (NOEDIT) {
      MSG(app, "Sorry - You Have Browse Priviledges Only");
      NOEDIT = false;
    }
    return false;
  }
  return key >= 32 && key <= 248 && key != 219 && key != ';';
}

bool Escaped(App& app) {
  const term::Key k = app.keyboard().LastKey();
  return k == term::key::kEscape || k == term::key::kEof;
}

}  // namespace vantor::ui
