// Code 39 bar codes for a PCL laser printer: every bar is a filled
// rectangle and every space a move of the cursor, in printer dots (300 to
// the inch). The building blocks depend on the label size; the pattern
// table is built from them.
#ifndef VANTOR_LABELS_BARCODE_H_
#define VANTOR_LABELS_BARCODE_H_

#include <array>
#include <string>
#include <string_view>

namespace vantor::labels {

inline constexpr char kEsc = '\x1B';

// The printer strings of one label size: narrow and wide bar, narrow and
// wide space, the move up one text line before the bars and back down
// after them.
struct BarBlocks {
  std::string NB, WB, NS, WS, TOP, END;
};

// The blocks of small (three across) or large (two across) labels.
BarBlocks BarBlocksFor(bool small);

// The 44 characters of Code 39 in the order of the pattern table, the
// start/stop character "*" included.
inline constexpr std::string_view VALIDCHARS =
    "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";

// The pattern table for one set of blocks: entry i draws VALIDCHARS[i].
struct Code39 {
  std::array<std::string, 44> CHARRAY_;
  char START = '*';
  char STOP = '*';
  BarBlocks blocks;
};

// Builds the pattern table from `blocks` (rebuild it when the sizes change).
Code39 DEF_CODE39(const BarBlocks& blocks);

// The printer string that draws `text` (trailing blanks dropped) as a
// Code 39 symbol at the cursor: TOP, then start, text and stop each
// followed by a narrow space, then END. A character outside the set is sent
// as itself, printed between the bars. No check character.
std::string BARCODE(const Code39& code39, std::string_view text);

}  // namespace vantor::labels

#endif  // VANTOR_LABELS_BARCODE_H_
