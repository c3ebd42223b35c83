/*
 * Provides guards that change the program's state while in scope and put it back when destroyed: a
 * key's binding, the INFIELD flag, and the screen with its colour. FormKeys combines two
 * ScopedKeys with the flag. Guards on the same state must end in reverse order.
 */
#include "inventory/hist_parts.h"

#include "platform/term/grid.h"
#include "ui/keys.h"

namespace vantor::inventory::hist {

std::string_view EntryColours(const App& app) {
  return app.CM ? "W/B,W/N,,,N/W" : "W/N,W/N,,,N/W";
}

ScopedKey::ScopedKey(App& app, term::Key key, void (*procedure)(App&))
    : app_(app), key_(key), before_(app.keyboard().Binding(key)) {
  app.keyboard().Bind(key, ui::KeyHandler(app, procedure));
}

ScopedKey::~ScopedKey() {
  // An empty `before_` means the key was unbound, so it is unbound again.
  if (before_) {
    app_.keyboard().Bind(key_, before_);
  } else {
    app_.keyboard().Unbind(key_);
  }
}

FormKeys::FormKeys(App& app)
    : app_(app),
      f10_(app, term::key::kF10, ui::RDEXIT2),
      f3_(app, term::key::kF3, [](App&) {}),
      infield_(app.INFIELD) {
  app.INFIELD = true;
}

FormKeys::~FormKeys() { app_.INFIELD = infield_; }

KeptScreen::KeptScreen(App& app)
    : app_(app), screen_(app.grid()), colour_(app.colour()) {}

KeptScreen::~KeptScreen() {
  app_.grid() = screen_;
  app_.colour() = colour_;
}

}  // namespace vantor::inventory::hist
