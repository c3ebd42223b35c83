#include "utilities/work.h"

#include <algorithm>

#include "ui/message.h"

namespace vantor::utilities {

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
  for (size_t first = 0; first < cuts.size(); first += kPerPage) {
    std::vector<std::string> lines = {"The New Layout Would Cut " +
                                          std::to_string(cuts.size()) +
                                          (cuts.size() == 1 ? " Text:" : " Texts:"),
                                      " "};
    for (size_t i = first; i < std::min(cuts.size(), first + kPerPage); ++i) {
      const data::CutValue& c = cuts[i];
      std::string text = c.text.substr(0, kShown);
      if (c.text.size() > kShown) text += "...";
      lines.push_back(c.file + " record " + std::to_string(c.record) + " " + c.field +
                      " (" + std::to_string(c.width) + "): " + text);
    }
    ui::MSG(app, lines);
  }
  return ui::MSG_YN(app, "Cut These Texts To Fit ?");
}

bool Retrying(App& app, std::string_view what, const std::function<Status()>& op) {
  return app.Retrying(what, op, true) == App::Outcome::kDone;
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

}  // namespace vantor::utilities
