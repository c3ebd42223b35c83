// Small text procedures shared by the screens.
#ifndef VANTOR_UI_TEXT_PROCS_H_
#define VANTOR_UI_TEXT_PROCS_H_

#include <string>
#include <string_view>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// The text padded with blanks or cut to exactly n characters ("" for n < 1).
std::string ADDSPACE(App& app, std::string_view text, int n);
// Without leading and trailing blanks.
std::string ALLTRIM(App& app, std::string_view text);
// The last n characters (all of them when n is larger, "" for n < 1).
std::string RIGHT(App& app, std::string_view text, int n);

}  // namespace vantor::ui

#endif  // VANTOR_UI_TEXT_PROCS_H_
