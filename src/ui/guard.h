// The empty-inventory guard the menus route their entries through.
#ifndef VANTOR_UI_GUARD_H_
#define VANTOR_UI_GUARD_H_

#include <functional>
#include <string>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// Opens the current inventory table (LISTFL), counts its records and
// closes it. With no records it says the inventory of XLOC is empty;
// otherwise it runs `procedure`. A table that cannot be opened shows the
// error box (Retry tries again) and runs nothing. Returns "".
std::string CHKPROC(App& app, const std::function<void(App&)>& procedure);

}  // namespace vantor::ui

#endif  // VANTOR_UI_GUARD_H_
