// Opening the inventory in the user's order, and the key lines of the item
// screens.
#include <string>
#include <vector>

#include "inventory/item.h"
#include "ui/draw.h"
#include "ui/tables.h"

namespace vantor::inventory {

Status UseInventoryBy(App& app, std::string_view controlling) {
  std::vector<std::string> names{std::string(controlling)};
  for (const std::string& n : ui::InventoryIndexNames(app)) {
    if (n != controlling) names.push_back(n);
  }
  return ui::UseInventory(app, names);
}

Status UseInventoryInOrder(App& app) { return UseInventoryBy(app, app.INDXFL); }

void KeyLine(App& app, std::string_view text, std::initializer_list<KeyName> keys) {
  // Monochrome key lines use C2's pair, blue on white's monochrome form.
  // The line fills the row; its text starts at column 1.
  const std::string_view colour = app.CM ? "r/w" : "/W";
  ui::SayIn(app, 24, 0, std::string(80, ' '), colour);
  ui::SayIn(app, 24, 1, text, colour);
  for (const KeyName& k : keys) ui::SayIn(app, 24, k.col, k.name, "w+");
}

}  // namespace vantor::inventory
