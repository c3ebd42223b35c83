// The run-time error box: what the program shows when an operation fails
// in a way the screen that asked for it does not handle itself (a rename or
// create refused, a full disk, a file that cannot be opened). It names the
// failure and offers Quit and, where the caller can act on them, Retry and
// Default. Division by zero never comes here: it gives 0.
#ifndef VANTOR_PLATFORM_WIDGETS_ERROR_BOX_H_
#define VANTOR_PLATFORM_WIDGETS_ERROR_BOX_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/context.h"

namespace vantor::widgets {

enum class ErrorChoice {
  kQuit,      // end the program (the caller closes tables, restores the terminal)
  kRetry,     // try the failed operation again
  kDefault,   // go on with the operation's default result
  kReadOnly,  // open the damaged file for reading only
  kRepair,    // repair the damaged file (a copy of it is kept)
  kGoOn,      // the box only told something: go on
};

struct ErrorBoxOptions {
  bool retry = false;        // offer Retry
  bool use_default = false;  // offer Default
  bool read_only = false;    // offer Open Read-Only
  bool repair = false;       // offer Repair
  bool go_on = false;        // offer OK
  bool quit = true;          // offer Quit
};

// Shows the box over the middle of the screen and waits for a choice:
// Left/Right (or Up/Down) and Enter, or the first letter of a choice.
// Escape chooses Retry when it is offered, else Default, else Open
// Read-Only, else OK, else Quit; the end of input chooses Quit when it is
// offered, else the first choice. The screen under the box is put back before
// returning. `what` is the operation ("Cannot open file"), `detail` the
// system's reason; both are cut to the box's width.
ErrorChoice ShowErrorBox(WidgetContext& ctx, std::string_view what,
                         std::string_view detail, const ErrorBoxOptions& options);

// The lines of `text` word-wrapped to `width` columns (a word longer than
// the width is cut); at most `max_lines`, the last one ending in "..."
// when text was left over.
std::vector<std::string> WrapWords(std::string_view text, int width, int max_lines);

}  // namespace vantor::widgets

#endif  // VANTOR_PLATFORM_WIDGETS_ERROR_BOX_H_
