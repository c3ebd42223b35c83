/*
 * Connects the app's settings to the work areas and the data layer: file names become paths in the
 * data directory, and index names gain the key they are built on. UseInventory joins the two to
 * open the current stock table. WhereOf bundles the directory, date and hooks for the data layer
 * and routes its question about cut texts to ConfirmCuts.
 */
#include "ui/tables.h"

#include <algorithm>

#include "data/files.h"
#include "ui/message.h"

namespace vantor::ui {

std::string DataPath(const App& app, std::string_view name) {
  return (app.data_dir() / std::string(name)).string();
}

workarea::IndexFile IndexFileFor(const App& app, std::string_view name) {
  const std::string path = DataPath(app, name);
  // Only the first key of a known index is used; an unknown name, or an entry without keys, falls
  // through to the bare path.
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

data::DataDir WhereOf(App& app) {
  data::DataDir where;
  where.dir = app.data_dir().string();
  where.today = app.clock().Today();
  where.hooks = app.table_hooks();
  where.confirm_cut = [&app](const std::vector<data::CutValue>& cuts) {
    return ConfirmCuts(app, cuts);
  };
  return where;
}

bool ConfirmCuts(App& app, const std::vector<data::CutValue>& cuts) {
  constexpr size_t kPerPage = 6;
  constexpr size_t kShown = 34;  // of each text
  // Fourteen cuts make pages of 6, 6 and 2, each headed with the full total of 14. An empty list
  // shows no page but still asks the question.
  for (size_t first = 0; first < cuts.size(); first += kPerPage) {
    std::vector<std::string> lines = {"The New Layout Would Cut " +
                                          std::to_string(cuts.size()) +
                                          (cuts.size() == 1 ? " Text:" : " Texts:"),
                                      " "};
    for (size_t i = first; i < std::min(cuts.size(), first + kPerPage); ++i) {
      const data::CutValue& c = cuts[i];
      std::string text = c.text.substr(0, kShown);
      // The dots come on top of the 34 characters kept, so a long text takes 37.
      if (c.text.size() > kShown) text += "...";
      lines.push_back(c.file + " record " + std::to_string(c.record) + " " + c.field +
                      " (" + std::to_string(c.width) + "): " + text);
    }
    MSG(app, lines);
  }
  return MSG_YN(app, "Cut These Texts To Fit ?");
}

std::vector<data::IndexSpec> CurrentIndexes(const App& app) {
  std::vector<data::IndexSpec> specs = data::InventoryIndexes(app.XLOC);
  const std::string* names[] = {&app.NAMEINDX, &app.CODEINDX, &app.ALPHAINDX};
  // Names are matched to specs by position, so both lists must keep the same order; the double
  // bound guards against differing lengths.
  for (size_t i = 0; i < specs.size() && i < std::size(names); ++i) {
    if (!names[i]->empty()) specs[i].file = *names[i] + ".NTX";
  }
  return specs;
}

void CloseIfOpen(App& app, std::string_view name) {
  const int area = app.areas().Find(name);
  if (area == 0) return;
  // Close acts on the selected area, so the selection is noted here, moved to the table's area and
  // put back afterwards.
  const int selected = app.areas().current();
  (void)app.areas().Select(area);
  (void)app.areas().Close();
  (void)app.areas().Select(selected);
}

}  // namespace vantor::ui
