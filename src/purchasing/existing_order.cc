// Work With An Existing Order: choosing one of the location's order files
// and the sub-menu of what can be done with it.
#include <string>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/device/file_services.h"
#include "platform/term/grid.h"
#include "platform/value/text.h"
#include "purchasing/order_review.h"
#include "purchasing/orders.h"
#include "purchasing/orders_internal.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/file_chooser.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::purchasing {
namespace {

constexpr char kOrderIndex[] = "ORDER.NTX";

// The key of the review's index: the user's current sort order.
std::string ReviewKey(const App& app) {
  if (app.INDXFL == app.NAMEINDX) return "PROD+PLU";
  if (app.INDXFL == app.CODEINDX) return "VAL(PLU)";
  return "PLU";
}

// The order file picked, "" when none was (each case told).
std::string ChooseOrder(App& app) {
  const std::string code = value::AllTrim(app.XLOC);
  if (OrderFiles(app).empty()) {
    ui::MSG(app, "No Order Files Found For " + code);
    return "";
  }
  const std::string box = ui::MAKEBOX(app, 7, 2, 12, 20, "N/W");
  ui::C4(app);
  ui::Say(app, 9, 4, "Select An Order");
  ui::Say(app, 10, 4, "File Or Press");
  ui::Say(app, 11, 4, "ESCAPE To Quit");
  std::string name = ui::CHOOSEFL(
      app, "*.*", [&app](const std::string& n) { return IsOrderFile(app, n); }, 8, 28, 22,
      true, Utf8ToCp437("ORDER FILE──────────SIZE──DATE──────TIME"));
  const bool escaped = ui::Escaped(app);
  ui::UNBOX(app, box);
  if (escaped) return "";
  if (value::AllTrim(name).empty()) {
    ui::MSG(app, "File Selection Error - Please Try Again");
    return "";
  }
  return name;
}

// Opens the order in the selected work area; false when it could not be
// or holds no lines (told).
bool OpenOrder(App& app, const std::string& name) {
  workarea::Area& area = app.areas().Current();
  if (!app.RetryOrSkip("Cannot open " + name,
                       [&] { return area.Use(ui::DataPath(app, name)); })) {
    return false;
  }
  if (area.RecCount() == 0) {
    (void)area.Close();
    ui::MSG(app, "That Order File Is Empty");
    return false;
  }
  return true;
}

// The review of the lines: indexed in the user's sort order, edited on a
// screen of its own.
void ReviewOrder(App& app, bool receipt) {
  workarea::Area& area = app.areas().Current();
  const std::string index = ui::DataPath(app, kOrderIndex);
  ui::PLSWAIT(app, true, " Getting Data");
  const bool built = app.RetryOrSkip("Cannot index " + app.ORDERFL, [&] {
    return area.CreateIndex(index, ReviewKey(app));
  });
  ui::PLSWAIT(app, false);
  if (!built) return;
  const term::Grid screen = app.grid();
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  SCAN5(app, receipt);
  app.ui().confirm = confirm;
  app.grid() = screen;
  // The index is the review's own: dropped with it.
  (void)area.SetIndexes({});
  (void)device::EraseFile(index);
}

}  // namespace

bool WorkWithOrder(App& app) {
  const std::string name = ChooseOrder(app);
  if (name.empty()) return true;
  app.ORDERFL = name;
  if (!OpenOrder(app, name)) return true;
  bool stay = true;
  workarea::Area& area = app.areas().Current();
  while (!app.quitting()) {
    const int choice =
        ui::MENU_V(app, "\xB4 SELECT \xC3", " Review The Order  ", " Display A Summary ",
                   " Print The Order   ", " Update To Records ", " Enter As Shipment ",
                   " Quit              ");
    if (choice == 0 || choice == 6) break;
    if (!area.InUse() && !OpenOrder(app, name)) break;
    if (choice == 1) {
      ReviewOrder(app, false);
    } else if (choice == 2) {
      ORSTATS(app);
    } else if (choice == 3) {
      ORPRINT(app);
    } else if (choice == 4) {
      XUPD(app);
    } else {
      ReviewOrder(app, true);
      if (area.InUse() && !ReceiveShipment(app)) {
        stay = false;
        break;
      }
    }
  }
  (void)app.areas().Current().Close();
  return stay;
}

}  // namespace vantor::purchasing
