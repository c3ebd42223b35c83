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
  ui::SayIn(app, 24, 0, text, app.CM ? "r/w" : "/W");
  for (const KeyName& k : keys) ui::SayIn(app, 24, k.col, k.name, "w+");
}

}  // namespace vantor::inventory
