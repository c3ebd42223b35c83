// Removing a location with its files (DELOC).
#include <string>
#include <vector>

#include "data/location_table.h"
#include "locations/location_pick.h"
#include "locations/locations.h"
#include "platform/device/file_services.h"
#include "platform/term/key.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::locations {
namespace {

constexpr int kDeleteLevel = 3;

const std::vector<PanelLine> kDeletePanel = {
    {9, "DELETE LOCATION"},  {11, "To Delete Any"},     {12, "Store Location"},
    {13, "Move The Bar"},    {14, "With The Up &"},     {15, "Down Arrow Keys"},
    {16, "And Press ENTER"}, {17, "Or ESCAPE To Quit"},
};

// The files a location owns, erased with it.
constexpr const char* kLocationFiles[] = {"CODE.NTX", "NAME.NTX", "ALPHA.NTX", "INV.DBF",
                                          "INV.DBT"};

// The bar starts on No; only Yes itself (not Escape, nor the end of input)
// goes ahead.
bool ConfirmDelete(App& app, const std::string& yloc) {
  ui::BEEP(app);
  const bool no = ui::MSG_YN(
      app, "  Files For " + yloc + " Will Be Deleted - Do You Want To Proceed ?", " No ",
      " Yes ");
  return !no && !ui::Escaped(app);
}

// Erases the files of `yloc` that are there. A code whose file names would
// leave the data directory has no files to erase.
Status EraseLocationFiles(App& app, const std::string& yloc) {
  for (const char* suffix : kLocationFiles) {
    Result<std::filesystem::path> path = data::LocationFile(app.data_dir(), yloc, suffix);
    if (!path.ok()) return Status::Ok();
    VANTOR_RETURN_IF_ERROR(device::EraseIfExists(*path));
  }
  return Status::Ok();
}

}  // namespace

void DELOC(App& app, const LocationCalls& calls) {
  if (app.XPRV < kDeleteLevel) return;
  const std::string box = ShowPanel(app, 7, 5, 18, 25, 7, kDeletePanel);
  const std::optional<PickedLocation> picked = PickLocation(app);
  ui::UNBOX(app, box);
  ui::C1(app);
  if (!picked || !ConfirmDelete(app, picked->code)) return;
  const std::string& yloc = picked->code;
  ui::PLSWAIT(app, true, " Deleting Location " + yloc);
  // Every table is let go first: the location's own files may be open.
  (void)app.areas().CloseAll();
  const data::DataDir where = ui::WhereOf(app);
  const bool removed = app.RetryOrSkip("Cannot remove " + yloc + " from RETLOC.DBF", [&] {
    return data::RemoveLocation(where, picked->recno);
  });
  if (removed) {
    app.RetryOrSkip("Cannot erase the files of " + yloc,
                    [&] { return EraseLocationFiles(app, yloc); });
  }
  ui::PLSWAIT(app, false);
  if (removed && yloc == app.XLOC) LOCSEL(app, calls);
}

}  // namespace vantor::locations
