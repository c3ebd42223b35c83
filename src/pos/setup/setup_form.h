// The two full-screen forms of the setup over the location's record.
#ifndef VANTOR_POS_SETUP_SETUP_FORM_H_
#define VANTOR_POS_SETUP_SETUP_FORM_H_

#include <array>
#include <string_view>

#include "core/app.h"
#include "platform/workarea/area.h"

namespace vantor::pos {

enum class SettingsForm { kControlCodes, kOtherConfigurations };

// The settings every location shares: after an edit they are written
// into every record of RETLOC.DBF.
inline constexpr std::array<std::string_view, 8> kSharedSettings = {
    "POSPORT",  "P_SLIP",     "P_INVOICE", "CUTTER",
    "CASHPORT", "CASHDRAWER", "CDREPEAT",  "SIG_LINE"};

// Edits the settings of form `which` on the current record of `area`
// (RETLOC.DBF): F10 ends the form keeping the entries, Escape keeps those
// of the fields already left. The record is written, and the shared
// settings copied into every other location's record.
void EditSettings(core::App& app, workarea::Area& area, SettingsForm which);

}  // namespace vantor::pos

#endif  // VANTOR_POS_SETUP_SETUP_FORM_H_
