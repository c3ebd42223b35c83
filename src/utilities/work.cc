/*
 * Derives the data directory and index list from the app's settings, and frees a table that a work
 * area holds.
 */
#include "utilities/work.h"

namespace vantor::utilities {

data::DataDir WhereOf(const App& app) {
  data::DataDir where;
  where.dir = app.data_dir().string();
  where.today = app.clock().Today();
  return where;
}

std::vector<data::IndexSpec> CurrentIndexes(const App& app) {
  std::vector<data::IndexSpec> specs = data::InventoryIndexes(app.XLOC);
  const std::string* names[] = {&app.NAMEINDX, &app.CODEINDX, &app.ALPHAINDX};
  for (size_t i = 0; i < specs.size() && i < std::size(names); ++i) {
    // An unset name keeps the file InventoryIndexes chose from XLOC.
    if (!names[i]->empty()) specs[i].file = *names[i] + ".NTX";
  }
  return specs;
}

void CloseIfOpen(App& app, std::string_view name) {
  const int area = app.areas().Find(name);
  if (area == 0) return;
  // Closing acts on the selected area, so the selection is moved and then put back.
  const int selected = app.areas().current();
  (void)app.areas().Select(area);
  (void)app.areas().Close();
  (void)app.areas().Select(selected);
}

}  // namespace vantor::utilities
