// The report-file viewer: any text file shown page by page, 23 lines of 79
// characters at a time, with panning, text search and printing. It shows
// the reports sent to the screen, the files chosen with View File and the
// point of sale's itemized sales log.
#ifndef VANTOR_UI_FILE_VIEWER_H_
#define VANTOR_UI_FILE_VIEWER_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// The lines of a viewed file: split at CR LF (a lone LF too), a 0x1A byte
// ending the text, each line cut at 220 characters.
std::vector<std::string> ViewerLines(std::string_view bytes);

// Shows `file` (a name in the data directory, found in any case) until
// Escape or F10. A file without lines is reported as empty (silently for
// SCREEN.REP), a missing one as not found. The screen is cleared on the
// way out and the caller's colour setting is current again.
void KFREAD(App& app, std::string_view file);

}  // namespace vantor::ui

#endif  // VANTOR_UI_FILE_VIEWER_H_
