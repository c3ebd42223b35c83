// What the sales-history screens share: the colours of their entry
// fields, the buffer's monthly figures, a key bound to a procedure for as long as a form
// runs, the keys and flags their forms read under, and the whole screen kept and put back
// around a window.
#ifndef VANTOR_INVENTORY_HISTORY_PARTS_H_
#define VANTOR_INVENTORY_HISTORY_PARTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/item_buffer.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"

namespace vantor::inventory::hist {

using core::App;

// The colour setting of the history forms on this display (colour or
// monochrome).
std::string_view EntryColours(const App& app);

// The twelve item-buffer slots whose fields end in `suffix` ("PRO", "ACT",
// "LST"), January first.
std::vector<core::BufferSlot> MonthSlots(App& app, std::string_view suffix);

// For the lifetime of the object: F10 ends the form keeping the changes
// and INFIELD is set (so that the help puts the cursor back on the field);
// then both are as before.
class FormKeys {
 public:
  explicit FormKeys(App& app);
  ~FormKeys();
  FormKeys(const FormKeys&) = delete;
  FormKeys& operator=(const FormKeys&) = delete;

 private:
  App& app_;
  term::ScopedBinding f10_;
  bool infield_;
};

// Keeps every cell of the screen, the cursor and the colour setting, and
// puts them back when it goes.
class KeptScreen {
 public:
  explicit KeptScreen(App& app);
  ~KeptScreen();
  KeptScreen(const KeptScreen&) = delete;
  KeptScreen& operator=(const KeptScreen&) = delete;

 private:
  App& app_;
  term::Grid screen_;  // the cells and the cursor
  term::ColourSetting colour_;
};

}  // namespace vantor::inventory::hist

#endif  // VANTOR_INVENTORY_HISTORY_PARTS_H_
