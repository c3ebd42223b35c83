// The pick list over the location codes of RETLOC.DBF and the instruction
// panel shown beside it, shared by the location, backup and export screens.
#ifndef VANTOR_UI_LOCATION_PICK_H_
#define VANTOR_UI_LOCATION_PICK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "ui/pick_list.h"

namespace vantor::ui {

using core::App;

// The location chosen from the list.
struct PickedLocation {
  std::string code;  // LOC of the record in upper case, three characters
  int64_t recno = 0;
};

// Runs the pick list of the codes in RETLOC.DBF (bounded by `options`).
// Returns the record chosen with Enter, or nothing (Escape, end of input,
// an empty list, a table that could not be read). The table is closed
// again and the work area selected before is selected again.
std::optional<PickedLocation> PickLocation(App& app, const SmallOptions& options = {});

// One line of an instruction panel.
struct PanelLine {
  int row;
  const char* text;
};

// A box from (top, left) to (bottom, right) in the pop-up colour, the
// colours C4 and `lines` written at column `col`. Returns the box's handle.
std::string ShowPanel(App& app, int top, int left, int bottom, int right, int col,
                      const std::vector<PanelLine>& lines);

}  // namespace vantor::ui

#endif  // VANTOR_UI_LOCATION_PICK_H_
