// The colour schemes of the screens and the colour/monochrome switch. Each
// scheme sets the current colour setting: the first form on a colour
// display (CM true), the second on a monochrome one.
//
//   C1    normal screens and menus   "W/B,R/W"            "W,N/W"
//   C2    highlighted labels         "B/W"                "/W"
//   C3                               "W+/B"               "W+"
//   C4    inside pop-up boxes        "N/W,W/N"            "N/W,W/N"
//   C7                               "B/BG,B/W,,,W+/BG"   (unchanged)
//   CGET  entry screens              "W/B,N/W,,,W+/B"     "W/N,N/W,,,W+/N"
#ifndef VANTOR_UI_COLOURS_H_
#define VANTOR_UI_COLOURS_H_

#include <cstdint>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/term/colour.h"

namespace vantor::ui {

using core::App;

void C1(App& app);
void C2(App& app);
void C3(App& app);
void C4(App& app);
void C7(App& app);
void CGET(App& app);

// The colour setting a scheme (C1 ...) makes, and the attribute of its
// standard pair; the current setting is left as it was.
term::ColourSetting SchemeColours(App& app, void (*scheme)(App&));
uint8_t SchemeAttr(App& app, void (*scheme)(App&));

// Switch to colour (SETCOL) or monochrome (SETMONO): CM is set, the
// COLMONITOR field of the first record of RETAILER.CFG is set to match and
// NEWMENU becomes true so that the main menu is redrawn. CM and NEWMENU
// change even when the table cannot be written; that failure is returned.
[[nodiscard]] Status SETCOL(App& app);
[[nodiscard]] Status SETMONO(App& app);

}  // namespace vantor::ui

#endif  // VANTOR_UI_COLOURS_H_
