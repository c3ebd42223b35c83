// The pieces the location screens share: the pick list over RETLOC.DBF and
// the instruction panel beside it.
#ifndef VANTOR_LOCATIONS_LOCATION_PICK_H_
#define VANTOR_LOCATIONS_LOCATION_PICK_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "ui/pick_list.h"

namespace vantor::locations {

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
std::optional<PickedLocation> PickLocation(App& app,
                                           const ui::SmallOptions& options = {});

// One line of an instruction panel.
struct PanelLine {
  int row;
  const char* text;
};

// A box from (top, left) to (bottom, right) in the pop-up colour, the
// colours C4 and `lines` written at column `col`. Returns the box's handle.
std::string ShowPanel(App& app, int top, int left, int bottom, int right, int col,
                      const std::vector<PanelLine>& lines);

// Whether the program can no longer take answers: it is ending, or input
// has ended.
bool Ended(App& app);

}  // namespace vantor::locations

#endif  // VANTOR_LOCATIONS_LOCATION_PICK_H_
