// The department and supplier lists of the item form.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/value/text.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/message.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::ui {
namespace {

struct PopList {
  std::string_view wait_text;
  std::string_view field;  // lower case, as the list shows it
  std::string App::*target;
  int row, col;
};

// Back to the inventory's own indexes, name order controlling, on the
// record `recno`.
void RestoreInventoryOrder(App& app, workarea::Area& area, int64_t recno) {
  app.areas().settings().unique = false;
  std::vector<workarea::IndexFile> indexes;
  for (const std::string& name : InventoryIndexNames(app)) {
    if (!value::AllTrim(name).empty()) indexes.push_back(IndexFileFor(app, name));
  }
  Status s = area.SetIndexes(indexes);
  if (s.ok()) s = area.GoTo(recno);
  if (!s.ok())
    (void)app.ShowError("Cannot reopen the indexes of " + app.LISTFL, s,
                        {.use_default = true});
}

std::string Run(App& app, const PopList& list) {
  if (!app.areas().InUse()) return "";
  workarea::Area& area = app.areas().Current();
  PLSWAIT(app, true, list.wait_text);
  const int64_t recno = area.RecNo();
  Status s = area.CreateIndex(DataPath(app, "TEMP.NTX"), std::string(list.field), true);
  PLSWAIT(app, false);
  if (s.ok()) s = area.GoTop();
  if (s.ok()) {
    const ListEnd end = PickFromList(app, list.field, "", {.keys = list.field});
    if (end == ListEnd::kChosen && !area.Eof()) {
      Result<value::Value> v = area.Get(list.field);
      if (v.ok() && v->IsText()) {
        app.*list.target = v->text();
        Say(app, list.row, list.col, app.*list.target);
      }
    }
  } else {
    (void)app.ShowError("Cannot make the list of " + app.LISTFL, s,
                        {.use_default = true});
  }
  C1(app);
  RestoreInventoryOrder(app, area, recno);
  // The list's index is of no use afterwards; it is not left lying about.
  std::error_code ignored;
  std::filesystem::remove(DataPath(app, "TEMP.NTX"), ignored);
  CURSON(app);
  return "";
}

}  // namespace

std::string POPLIST1(App& app) {
  return Run(app, {" Getting List Of Departments...", "class", &App::XCLASS, 4, 63});
}

std::string POPLIST2(App& app) {
  return Run(app, {" Getting List Of Suppliers...", "supplier", &App::XSUPPLIER, 15, 3});
}

}  // namespace vantor::ui
