#include "inventory/browse/browse.h"

#include "inventory/browse/view.h"
#include "inventory/item/item.h"
#include "ui/screen.h"

namespace vantor::inventory {

void BRWS(App& app) {
  ui::CLS(app);
  workarea::Area& area = app.areas().Current();
  const bool opened = app.RetryOrSkip("Cannot open the inventory", [&] {
    Status s = UseInventoryInOrder(app);
    if (s.ok()) s = area.GoTop();
    return s;
  });
  if (!opened) return;
  // A cell is left by Enter or a movement key, never by typing past its end.
  app.ui().confirm = true;
  (void)T_BRWS(app);
  app.ui().confirm = false;
  // Opened here, closed here. Every change was written when it was made.
  (void)app.areas().Close();
}

term::Key T_BRWS(App& app) {
  if (!app.areas().Current().InUse()) return term::key::kEscape;
  brws::TableView view(app);
  return view.Run();
}

}  // namespace vantor::inventory
