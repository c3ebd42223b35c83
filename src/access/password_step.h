// The password step, run at start-up and by Access, Login.
#ifndef VANTOR_ACCESS_PASSWORD_STEP_H_
#define VANTOR_ACCESS_PASSWORD_STEP_H_

#include "core/app.h"

namespace vantor::access {

using core::App;

// Reads whether passwords are required (ACTIVE of the first record of
// RETAILER.CFG) into XACTIVE. Off: everybody works at level 3 and nobody
// is logged in (app.user_record 0). On: up to three attempts at typing a
// password (shown masked); the first user whose password matches sets
// XPRV to their level (held within 1 to 3) and app.user_record to their
// record, and a password kept in clear by an earlier version is replaced
// by its digest on that match. After the first and second failure
// "INVALID PASSWORD" is shown; the third ends the program at once (colour
// "w", screen cleared, cursor on, app.quitting(), exit status 1).
// Afterwards colours C1 and a clear screen. A configuration table that
// cannot be read shows the error box: Retry reads it again, anything else
// ends the program (there is no safe level to go on with; exit status 1).
void PASSWORD(App& app);

}  // namespace vantor::access

#endif  // VANTOR_ACCESS_PASSWORD_STEP_H_
