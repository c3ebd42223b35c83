// The entry box: one to four prompts, each over the field that edits one of
// the caller's variables, in a box in the middle of the screen.
//
//   std::string aloc = "   ";
//   ONE_READ(app, "NEWLOC", {{"New Location Code (F1 For Help) ", &aloc, "ALOC",
//   "!!!"}}); if (app.keyboard().LastKey() == term::key::kEscape) ...
#ifndef VANTOR_UI_ENTRY_H_
#define VANTOR_UI_ENTRY_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "platform/widgets/form.h"

namespace vantor::ui {

using core::App;

// One prompt of the entry box and the variable it edits.
struct ReadField {
  std::string prompt;
  // The variable edited in place; it must outlive the call.
  widgets::Variable var;
  // Upper-case name of the variable, handed to key handlers ("ALOC").
  std::string name;
  std::string picture;
  // Shows a mask character for each typed character instead of the text.
  bool password = false;
  // Numbers whose picture has no template: width and decimals of the value.
  int width = 10;
  int decimals = 0;
};

// Edits the fields (at most four; more are ignored) in one box, the cursor
// on while the form runs and off afterwards; nothing happens without
// fields. `procedure` is the calling screen's name, handed to key
// handlers. Escape leaves the form (callers test the last key). Returns "".
std::string ONE_READ(App& app, std::string_view procedure,
                     const std::vector<ReadField>& fields);

// The value of a variable as text, as the entry box measures it: texts as
// they are, numbers as STR with their own decimals (10 wide unless longer),
// dates as DTOC, logicals "T" or "F".
std::string VAR2CHAR(App& app, const widgets::Variable& var);

}  // namespace vantor::ui

#endif  // VANTOR_UI_ENTRY_H_
