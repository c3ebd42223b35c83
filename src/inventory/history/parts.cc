/*
 * Looks up what the history forms need and ties temporary changes to a scope, each constructor
 * saving the application state that its destructor restores.
 */
#include "inventory/history/parts.h"

#include "platform/term/grid.h"
#include "ui/keys.h"

namespace vantor::inventory::hist {

std::string_view EntryColours(const App& app) {
  return app.CM ? "W/B,W/N,,,N/W" : "W/N,W/N,,,N/W";
}

std::vector<core::BufferSlot> MonthSlots(App& app, std::string_view suffix) {
  std::vector<core::BufferSlot> slots;
  for (const core::BufferSlot& slot : core::ItemBufferSlots(app)) {
    if (slot.field.ends_with(suffix)) slots.push_back(slot);
  }
  return slots;
}

FormKeys::FormKeys(App& app)
    : app_(app),
      f10_(app.keyboard(), term::key::kF10, ui::KeyHandler(app, ui::RDEXIT2)),
      infield_(app.INFIELD) {
  // infield_ already holds the previous flag, so the end of a nested form leaves INFIELD true for
  // the outer one.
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
