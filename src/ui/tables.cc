#include "ui/tables.h"

#include "data/files.h"

namespace vantor::ui {

std::string DataPath(const App& app, std::string_view name) {
  return (app.data_dir() / std::string(name)).string();
}

workarea::IndexFile IndexFileFor(const App& app, std::string_view name) {
  const std::string path = DataPath(app, name);
  if (const data::IndexEntry* entry = data::FindIndex(name);
      entry != nullptr && !entry->keys.empty()) {
    return {path, entry->keys.front().expression, entry->keys.front().unique};
  }
  return {path};
}

Status UseInventory(App& app, const std::vector<std::string>& index_names) {
  std::vector<workarea::IndexFile> indexes;
  for (const std::string& name : index_names) indexes.push_back(IndexFileFor(app, name));
  return app.areas().Use(DataPath(app, app.LISTFL), indexes);
}

std::vector<std::string> InventoryIndexNames(const App& app) {
  return {app.NAMEINDX, app.CODEINDX, app.ALPHAINDX};
}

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
    if (!names[i]->empty()) specs[i].file = *names[i] + ".NTX";
  }
  return specs;
}

void CloseIfOpen(App& app, std::string_view name) {
  const int area = app.areas().Find(name);
  if (area == 0) return;
  const int selected = app.areas().current();
  (void)app.areas().Select(area);
  (void)app.areas().Close();
  (void)app.areas().Select(selected);
}

}  // namespace vantor::ui
