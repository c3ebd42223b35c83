/*
 * Runs the location pick list and draws the instruction panel beside it. PickLocation copies what
 * it needs out of the chosen record before it closes the table and goes back to the caller's work
 * area.
 */
#include "ui/location_pick.h"

#include "platform/value/text.h"
#include "platform/workarea/area.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"

namespace vantor::ui {

std::optional<PickedLocation> PickLocation(App& app, const SmallOptions& options) {
  workarea::WorkAreas& areas = app.areas();
  const int before = areas.current();
  const ListEnd end = PickFromList(app, "loc", "%retloc", options);
  std::optional<PickedLocation> picked;
  if (end == ListEnd::kChosen && areas.InUse() && !areas.Current().Eof()) {
    Result<value::Value> loc = areas.Current().Get("LOC");
    if (loc.ok())
      picked = PickedLocation{value::Upper(loc->text()), areas.Current().RecNo()};
  }
  // The alias check keeps another table from being closed if RETLOC is not the one selected.
  if (areas.InUse() && areas.Current().alias() == "RETLOC") (void)areas.Close();
  (void)areas.Select(before);
  return picked;
}

std::string ShowPanel(App& app, int top, int left, int bottom, int right, int col,
                      const std::vector<PanelLine>& lines) {
  std::string box = MAKEBOX(app, top, left, bottom, right, app.C_POPCOL);
  C4(app);
  // Rows and `col` are screen positions, not offsets from the box's corner.
  for (const PanelLine& line : lines) Say(app, line.row, col, line.text);
  return box;
}

}  // namespace vantor::ui
