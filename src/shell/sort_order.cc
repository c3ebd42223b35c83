/*
 * Chooses the sort order and turns it into the index name for the current location. SKEY takes the
 * saved order at start-up and asks after that; SortOrderName goes the other way, from index name
 * to the bare name that is saved.
 */
#include "shell/sort_order.h"

#include "platform/device/file_services.h"
#include "platform/term/key.h"
#include "ui/menus.h"
#include "utilities/indexes.h"

namespace vantor::shell {
namespace {

// Matches the positions in the menu, so a choice can be cast directly.
enum Order { kName = 1, kAlpha = 2, kCode = 3 };

Order SavedOrder(const App& app) {
  if (app.INDXFL == "ALPHA") return kAlpha;
  if (app.INDXFL == "CODE") return kCode;
  return kName;
}

Order AskOrder(App& app) {
  app.grid().Write(3, 1, app.BOXLINE2, app.colour().standard());
  app.grid().Fill(4, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
  for (;;) {
    const int choice = ui::MENU_V(app, "\xB4 SORT BY \xC3", " Product Name  ",
                                  " Alpha Code    ", " Numeric Code  ");
    // Escape gives 0 and the question is asked again.
    if (choice != 0) return static_cast<Order>(choice);
    // Nobody is left to choose once the input has ended.
    if (app.keyboard().LastKey() == term::key::kEof) return SavedOrder(app);
  }
}

bool IndexMissing(const App& app, const std::string& name) {
  return !device::FileExists(app.data_dir() / (name + ".NTX"));
}

}  // namespace

void SKEY(App& app) {
  const Order order = app.STARTUP ? SavedOrder(app) : AskOrder(app);
  app.NAMEINDX = app.XLOC + "NAME";
  app.CODEINDX = app.XLOC + "CODE";
  app.ALPHAINDX = app.XLOC + "ALPHA";
  // For SL1 the files are SL1NAME.NTX, SL1CODE.NTX and SL1ALPHA.NTX; one missing is enough.
  if (IndexMissing(app, app.NAMEINDX) || IndexMissing(app, app.CODEINDX) ||
      IndexMissing(app, app.ALPHAINDX)) {
    utilities::RE_INDEX(app);
  }
  switch (order) {
    case kAlpha:
      app.INDXFL = app.ALPHAINDX;
      break;
    case kCode:
      app.INDXFL = app.CODEINDX;
      break;
    case kName:
      app.INDXFL = app.NAMEINDX;
      break;
  }
  app.STARTUP = false;
}

std::string SortOrderName(const App& app) {
  // Without the empty check, two unset names would match and give "CODE".
  if (!app.CODEINDX.empty() && app.INDXFL == app.CODEINDX) return "CODE";
  if (!app.ALPHAINDX.empty() && app.INDXFL == app.ALPHAINDX) return "ALPHA";
  if (app.INDXFL == "CODE" || app.INDXFL == "ALPHA") return app.INDXFL;
  return "NAME";
}

}  // namespace vantor::shell
