// The help texts as they are kept in the source tree: one readable text
// file with an entry per help context, from which the build writes the
// help table HELP.DBF / HELP.DBT (see ui/help.h) that the program reads.
//
// The file, UTF-8 (every character must have a code page 437 byte):
//
//   # A line starting with "#" is a comment, anywhere.
//   @ VANTOR41 X_MENU 4 8 20 71
//   Text of the entry, as it is to show in the window: each line of the
//   file is a line of the window (no wrapping), up to the next "@" line.
//
// The "@" line names the procedure and the variable ("-" for none), then
// the window: top row, left column, bottom row, right column (HW_T, HW_L,
// HW_B, HW_R). Blank lines at the start and end of a text are dropped.
#ifndef VANTOR_DATA_HELP_TEXTS_H_
#define VANTOR_DATA_HELP_TEXTS_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace vantor::data {

struct HelpEntry {
  std::string procedure;  // upper case, 1 to 10 characters
  std::string variable;   // upper case, at most 10 characters ("" for none)
  int top = 0, left = 0, bottom = 0, right = 0;
  std::string text;  // code page 437, lines ended by CR LF (not the last)
  int line = 0;      // of the "@" line in the source, for messages
};

// Reads the source text. Each entry is checked: names as above, no
// context twice, a window on the screen with its frame (rows 1
// to 23, columns 2 to 77, at least one line of text inside), and a text
// that fits inside it (lines of at most right - left - 1 characters, at most
// bottom - top - 1 lines). Errors are InvalidArgument
// "<name>:<line>: <what>".
Result<std::vector<HelpEntry>> ParseHelpSource(std::string_view source,
                                               std::string_view name = "help.txt");

// Writes HELP.DBF and HELP.DBT in `dir` with one record per entry, in the
// order given, replacing files of those names.
Status WriteHelpTable(const std::string& dir, const std::vector<HelpEntry>& entries);

}  // namespace vantor::data

#endif  // VANTOR_DATA_HELP_TEXTS_H_
