// Opening the inventory in the user's order, and the key lines of the item
// screens.
#include <filesystem>
#include <string>
#include <vector>

#include "inventory/item/item.h"
#include "platform/value/text.h"
#include "ui/draw.h"
#include "ui/tables.h"

namespace vantor::inventory {

namespace {

// The upper-case base name of a file path ("SL1NAME" for ".../sl1name.ntx").
std::string BaseName(const std::string& path) {
  return value::Upper(std::filesystem::path(path).stem().string());
}

// The number of the index of `area` kept in file `name` (any case, with or
// without extension); 0 when none is.
int OpenIndex(const workarea::Area& area, std::string_view name) {
  const std::string wanted = BaseName(std::string(name));
  for (int n = 1; n <= area.IndexCount(); ++n) {
    if (BaseName(area.IndexPath(n)) == wanted) return n;
  }
  return 0;
}

// Whether `area` holds the current inventory with all three of its indexes.
bool HoldsInventory(const App& app, const workarea::Area& area) {
  if (!area.InUse() || BaseName(area.table().path()) != BaseName(app.LISTFL)) {
    return false;
  }
  for (const std::string& n : ui::InventoryIndexNames(app)) {
    if (OpenIndex(area, n) == 0) return false;
  }
  return true;
}

}  // namespace

Status UseInventoryBy(App& app, std::string_view controlling) {
  workarea::Area& area = app.areas().Current();
  // Switching between the orders of an open inventory costs nothing;
  // opening it loads and checks three index files.
  if (HoldsInventory(app, area)) {
    if (const int n = OpenIndex(area, controlling); n > 0) {
      Status s = area.SetOrder(n);
      return s.ok() ? area.GoTop() : s;
    }
  }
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
