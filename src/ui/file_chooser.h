// The file chooser: a pick list of the data directory's files matching a
// DOS pattern, optionally with size, date and time.
#ifndef VANTOR_UI_FILE_CHOOSER_H_
#define VANTOR_UI_FILE_CHOOSER_H_

#include <functional>
#include <string>
#include <string_view>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// Lets the user pick a file matching `pattern` ("*.*" when blank; "A:*.*"
// looks in the folder of drive A:, as devices.cfg maps it) and returns its
// name, or "" on Escape or when none matches ("Sorry - No Files
// Found" is shown then). PICKFL is true while it runs. `top` outside 0..20
// becomes 6; `left` is at most 38 (wide) or 67; `bottom` below top + 2 or
// above 24 becomes 20. Wide lines show size, date and time after the name.
// `colour` is accepted and not used. The colour setting is restored
// afterwards.
std::string CHOOSEFL(App& app, std::string_view pattern, int top, int left, int bottom,
                     std::string_view colour = "", bool wide = true,
                     std::string_view title = "");

// Which of the matching files the chooser offers, by the name on disk.
using FileFilter = std::function<bool(const std::string& name)>;

// CHOOSEFL offering only the files matching `pattern` that `keep` accepts;
// when it accepts none, "Sorry - No Files Found" as for no match.
std::string CHOOSEFL(App& app, std::string_view pattern, const FileFilter& keep, int top,
                     int left, int bottom, bool wide, std::string_view title);

}  // namespace vantor::ui

#endif  // VANTOR_UI_FILE_CHOOSER_H_
