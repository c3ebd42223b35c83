// Test fixture of the new-item screen and the item window: the inventory
// fixture with a key that fills the item buffer from inside the item form
// (bound keys run inside forms, and the form takes what the handler put
// into the buffer), so tests set whole items without typing every field.
#ifndef VANTOR_INVENTORY_WINDOW_WINDOW_TESTING_H_
#define VANTOR_INVENTORY_WINDOW_WINDOW_TESTING_H_

#include <functional>
#include <string>
#include <string_view>

#include "inventory/inventory_testing.h"
#include "platform/term/key.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"

namespace vantor::inventory::testing {

// Typed inside the item form, it runs the function given to FillOnF12.
inline constexpr std::string_view kFill = "F12";

class WinTest : public InventoryTest {
 protected:
  void FillOnF12(const std::function<void(App&)>& fill) {
    app().keyboard().Bind(
        term::key::kF12,
        [this, fill](std::string_view, int, std::string_view) { fill(app()); });
  }

  // Shorthands for buffer values.
  static std::string Text(std::string_view s, int width) {
    return value::PadRight(s, width);
  }
  static value::Decimal Money(std::string_view s) {
    return value::Decimal::Parse(s).value();
  }
};

}  // namespace vantor::inventory::testing

#endif  // VANTOR_INVENTORY_WINDOW_WINDOW_TESTING_H_
