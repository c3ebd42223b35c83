// Context help on F1: the help text of the field or menu in use, from the
// help table HELP.DBF (with HELP.DBT) that comes with the installation, and
// the help screens built into the program.
//
//   app.keyboard().Bind(term::key::kF1, HelpHandler(app));
//
// The help table holds one record per context: H_MOD the procedure and
// H_VAR the variable, each padded to 10, H_MEMO the text, and HW_T, HW_L,
// HW_B, HW_R the window it is shown in (its text runs from row HW_T + 1,
// column HW_L + 1 to row HW_B - 1, column HW_R - 1). Its index HELP.NTX
// on "h_mod+h_var" is built in the data directory when missing; the table
// installed with the program is read without one.
#ifndef VANTOR_UI_HELP_H_
#define VANTOR_UI_HELP_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "core/app.h"
#include "platform/term/keyboard.h"

namespace vantor::ui {

using core::App;

// The key the help record of a context is found by: the procedure padded
// to 10 and the variable padded to 10, after these substitutions:
//   WEEKDATES, a variable beginning "WK"         -> WEEKDATES, WK1
//   ADDREC, a variable beginning "X"             -> EDREC, the same variable
//   INVMOD, COMP, UTILS, SYSACC or QUIT, ANS1    -> LIS, ANS1 (every
//                                                   pull-down has the
//                                                   Inventory menu's help)
//   EDREC, a variable ending "PRO", "ACT", "LST" -> EDREC, PRO / ACT / LST
//   YREV, any variable                           -> YREV, none
// Names are taken in upper case.
std::string HelpContextKey(std::string_view procedure, std::string_view variable);

// The F1 handler. In this order it shows:
//   - with ORHELP2, the order-basis help screen (help files not needed);
//   - with PICKFL, the file-choice help;
//   - else the help record of the context in its window, or "No More Help
//     Information" when there is none, or the missing-files message when
//     HELP.DBF or HELP.DBT is neither in the data directory nor in the
//     installed help folder (app.help_dir(); read there, never written);
//   - then with TEXTHELP (and the files there) the editing-keys screen.
// Each screen waits for a key. F1 is free while a built-in screen shows.
// Afterwards the colour setting is the caller's; after the order-basis
// help the cursor is off, after the file-choice help off and back at its
// position; otherwise it is back at its position, on when INFIELD or CUR_ON
// was, and the work area selected before is selected again (the help table
// is closed). Returns "".
std::string HELP(App& app, std::string_view procedure, int line,
                 std::string_view variable);

// HELP as a key handler.
term::Keyboard::Handler HelpHandler(App& app);

// The folder of the help table installed with the program, for
// App::set_help_dir(): share/vantor beside the executable's folder (an
// installed program: PREFIX/bin/vantor, PREFIX/share/vantor), else help
// beside it (the build tree: build/bin/vantor, build/help); "" when neither
// holds HELP.DBF and HELP.DBT.
std::filesystem::path InstalledHelpDir();

}  // namespace vantor::ui

#endif  // VANTOR_UI_HELP_H_
