// Printer procedures: control strings and the redirection of printer output
// to a report text file.
#ifndef VANTOR_UI_PRINTER_H_
#define VANTOR_UI_PRINTER_H_

#include <string>
#include <string_view>

#include "core/app.h"
#include "platform/base/status.h"

namespace vantor::ui {

using core::App;

// The bytes of a printer command typed as decimal codes separated by commas
// ("27,69"). Anything but digits and commas shows "Invalid Printer Setup
// String" and gives "".
std::string MAKEPSTRIN(App& app, std::string_view text);

// Sends XP_COMPRES (before a wide page) or XP_RESET (after it) to the
// printer without a line end, only when output is not going to a text file
// (PRFILE false) and the string is not empty. Ok when nothing is sent or
// there is no printer channel; a failed write is returned.
[[nodiscard]] Status PR_COMPRES(App& app);
[[nodiscard]] Status PR_RESET(App& app);

// Redirects printer output to a text file named by the user (letters only,
// ".TXT" added). A report file already in use is closed first, with
// printing switched off. Cancelling leaves output on the printer and says
// so; an existing file is only replaced after a yes. On success PRFILE is
// true and ADDFL holds the file name. A file that cannot be created shows
// the error box and leaves output on the printer.
void PRTFILE(App& app);

// The box that asks for an output file's name: " Output Filename :" and
// the name (letters only, upper case, at most 8, the old value cleared by
// the first key typed) edited in `name`, then `extension` (".TXT"). F1
// finds the help of `procedure` and `variable`. Afterwards the screen
// under the menu is cleared. False on Escape.
bool AskOutputName(App& app, std::string* name, std::string_view extension,
                   std::string_view procedure, std::string_view variable);

// Ends the redirection of printer output to a text file (PRFILE), if any:
// printing is switched off and output goes to the printer again.
void EndPrintToFile(App& app);

// The printer test before printing: true at once while output goes to a
// text file (PRFILE); otherwise, while the printer is not ready (or there
// is no printer channel), asks `question` (a yes/no box): true once it is
// ready, false when the user answers No or Escape.
bool PrinterReady(App& app, std::string_view question);

}  // namespace vantor::ui

#endif  // VANTOR_UI_PRINTER_H_
