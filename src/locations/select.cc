// Choosing the current location (LOCSEL), the Location menu (LOC) and what
// making a location current sets.
#include <memory>
#include <string>

#include "data/layouts.h"
#include "data/location_table.h"
#include "data/upgrades.h"
#include "locations/location_pick.h"
#include "locations/locations.h"
#include "platform/table/table.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"
#include "utilities/indexes.h"

namespace vantor::locations {
namespace {

const std::vector<PanelLine> kSelectPanel = {
    {9, "SELECT LOCATION"},  {11, "To Select Any"}, {12, "Store Location"},
    {13, "Move The Bar"},    {14, "With The Up &"}, {15, "Down Arrow Keys"},
    {16, "And Press ENTER"},
};

enum class Order { kName, kAlpha, kCode };

Order OrderOf(std::string_view indxfl) {
  if (indxfl.ends_with("ALPHA")) return Order::kAlpha;
  if (indxfl.ends_with("CODE")) return Order::kCode;
  return Order::kName;
}

// Records of the location table; nothing when the user gave up reading it.
std::optional<int64_t> CountLocations(App& app) {
  int64_t n = 0;
  const bool read = app.RetryOrSkip(
      "Cannot read the location table RETLOC.DBF",
      App::Keeping(n, [&] { return data::LocationCount(ui::WhereOf(app)); }));
  if (!read) return std::nullopt;
  return n;
}

// With no location set up: new ones until one exists.
void InsistOnNewLocation(App& app) {
  while (!NEWLOC(app)) {
    if (Ended(app)) return;
    ui::MSG(app, "You Must Have At Least One", "Store Location Set Up.");
    if (Ended(app)) return;
  }
}

// The chosen location's inventory is not there: say so, then a new
// location or the Exit menu.
void InventoryMissing(App& app, const LocationCalls& calls) {
  ui::MSG(app, "Inventory File " + app.XLOC + "INV.DBF Is Missing", " ",
          "Cannot Use " + app.XLOC + " Store Location");
  app.XLOC = "   ";
  if (ui::MSG_YN(app, "  Do You Want To Set Up A New Location ?")) {
    NEWLOC(app);
  } else if (calls.QUIT) {
    calls.QUIT(app);
  }
}

// Fields of the current inventory; nothing when it cannot be read and the
// user did not retry.
std::optional<int> InventoryFields(App& app) {
  int fields = 0;
  const data::DataDir where = ui::WhereOf(app);
  const bool read = app.RetryOrSkip("Cannot open " + app.LISTFL, [&] {
    table::OpenOptions options = where.open_options();
    options.read_only = true;
    auto t = table::Table::Open(where.Find(app.LISTFL + ".DBF"), options);
    if (!t.ok()) return t.status();
    fields = (*t)->FieldCount();
    return (*t)->Close();
  });
  if (!read) return std::nullopt;
  return fields;
}

// Brings an inventory of an older layout to the current one, then its
// indexes. False when the conversion failed and the user gave up.
bool ConvertOlderInventory(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  const std::string code = app.XLOC;
  const bool converted =
      app.RetryOrSkip("Cannot convert " + app.LISTFL + " to the new format", [&] {
        return data::ConvertInventory(
                   where, code,
                   [&] { ui::PLSWAIT(app, true, " Converting To New File Format"); })
            .status();
      });
  ui::PLSWAIT(app, false);
  if (converted) utilities::RE_INDEX(app);
  return converted;
}

}  // namespace

void SetLocationFiles(App& app, std::string_view code) {
  app.XLOC = std::string(code);
  app.LISTFL = app.XLOC + "INV";
  app.NAMEINDX = app.XLOC + "NAME";
  app.CODEINDX = app.XLOC + "CODE";
  app.ALPHAINDX = app.XLOC + "ALPHA";
}

void MakeCurrent(App& app, std::string_view code) {
  const Order order = OrderOf(app.INDXFL);
  SetLocationFiles(app, code);
  switch (order) {
    case Order::kAlpha:
      app.INDXFL = app.ALPHAINDX;
      break;
    case Order::kCode:
      app.INDXFL = app.CODEINDX;
      break;
    case Order::kName:
      app.INDXFL = app.NAMEINDX;
      break;
  }
}

namespace {

// Tells calls.KEEP about a usable current location other than `before`.
void KeepIfChanged(App& app, const LocationCalls& calls, const std::string& before) {
  if (app.quitting() || value::AllTrim(app.XLOC).size() < 3 || app.XLOC == before) return;
  if (calls.KEEP) calls.KEEP(app);
}

void ChooseLocation(App& app, const LocationCalls& calls) {
  const std::optional<int64_t> count = CountLocations(app);
  if (!count) return;
  if (*count == 0) {
    InsistOnNewLocation(app);
    return;
  }
  app.XLOC = "   ";
  const std::string box = ShowPanel(app, 7, 5, 17, 25, 8, kSelectPanel);
  app.LOCHELP = true;
  const std::optional<PickedLocation> picked = PickLocation(app);
  app.LOCHELP = false;
  ui::UNBOX(app, box);
  if (!picked) return;
  app.XLOC = picked->code;
  ui::C1(app);
  if (!data::InventoryExists(app.data_dir(), app.XLOC)) {
    InventoryMissing(app, calls);
    return;
  }
  // INDXFL is left to SKEY, which may still need the saved order in it.
  SetLocationFiles(app, app.XLOC);
  const std::optional<int> fields = InventoryFields(app);
  // An inventory that cannot be read stays current as it is; the screens
  // that open it say what is wrong.
  if (!fields || app.quitting()) return;
  if (*fields < data::kInventoryFieldCount && !ConvertOlderInventory(app)) return;
  if (calls.SKEY) calls.SKEY(app);
}

}  // namespace

void LOCSEL(App& app, const LocationCalls& calls) {
  const std::string before = app.XLOC;
  ChooseLocation(app, calls);
  KeepIfChanged(app, calls, before);
}

void LOC(App& app, const LocationCalls& calls) {
  const uint8_t standard = app.colour().standard();
  app.grid().Fill(23, 0, 23, term::kCols - 1, ' ', standard);
  ui::Say(app, 3, 1, app.BOXLINE2);
  app.grid().Fill(4, 0, 20, term::kCols - 1, ' ', standard);
  const int choice =
      ui::MENU_V(app, "\xB4 SELECT \xC3", " Change Location ", " New Location    ",
                 " Delete Location ", " Quit            ");
  if (choice == 0 || choice == 4) return;
  ui::CURSOFF(app);
  // The Left and Right handlers of the pull-down menus are let go.
  app.keyboard().Unbind(term::key::kLeft);
  app.keyboard().Unbind(term::key::kRight);
  app.TOOK = true;
  switch (choice) {
    case 1: {
      const std::optional<int64_t> count = CountLocations(app);
      if (!count) return;
      if (*count > 1) {
        LOCSEL(app, calls);
      } else {
        ui::MSG(app, app.XLOC + " Is The Only Location", "That Has Been Set Up.");
      }
      break;
    }
    case 2: {
      const std::string before = app.XLOC;
      NEWLOC(app);
      KeepIfChanged(app, calls, before);
      break;
    }
    case 3:
      DELOC(app, calls);
      break;
    default:
      break;
  }
}

}  // namespace vantor::locations
