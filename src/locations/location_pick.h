// The pieces the location screens share: the pick list over RETLOC.DBF and
// the instruction panel beside it (ui/location_pick.h), and the test for
// input that has ended.
#ifndef VANTOR_LOCATIONS_LOCATION_PICK_H_
#define VANTOR_LOCATIONS_LOCATION_PICK_H_

#include "core/app.h"
#include "ui/location_pick.h"

namespace vantor::locations {

using core::App;
using ui::PanelLine;
using ui::PickedLocation;
using ui::PickLocation;
using ui::ShowPanel;

// Whether the program can no longer take answers: it is ending, or input
// has ended.
bool Ended(App& app);

}  // namespace vantor::locations

#endif  // VANTOR_LOCATIONS_LOCATION_PICK_H_
