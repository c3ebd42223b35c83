// Line functions over memo text: a text cut into lines of a given width,
// word-wrapped, as the screens show memo text, the reports print it and the
// point of sale reads its sale lines back. The text editor wraps with the
// same rules, so what it shows is what these functions give.
// docs/formats/editor.md has the rules with examples.
//
// Hard line ends are CR LF; a lone LF is read as one too (text files made
// elsewhere), a lone CR is an ordinary character. A line end that closes
// the text adds no empty line after it: "A\r\n" is one line, "A\r\n\r\n"
// two, "" none. Each hard line is wrapped into lines of at most `width`
// characters:
//   - a line breaks after the last word that fits; the blanks at a break
//     stay at the end of the line before it, so no wrapped line starts
//     with blanks they left (indentation of a hard line is kept);
//   - a word longer than the width is cut at the width;
//   - an empty hard line is one empty line.
// A width below 1 counts as 1. Every byte other than the line ends counts
// as one character (a tab too).
#ifndef VANTOR_PLATFORM_EDITOR_MEMO_LINES_H_
#define VANTOR_PLATFORM_EDITOR_MEMO_LINES_H_

#include <string>
#include <string_view>
#include <vector>

namespace vantor::editor {

// The hard lines of `text`, without their line ends, by the rule above.
std::vector<std::string_view> HardLines(std::string_view text);

// Where the wrapped lines of one hard line start (offsets into `line`, the
// first always 0; an empty line gives {0}). REQUIRES: `line` holds no line
// end. Line i runs from the i-th offset to the next (or to the end), blanks
// left at its break included.
std::vector<int> WrapPoints(std::string_view line, int width);

// Number of wrapped lines of `text`.
int MemoLineCount(std::string_view text, int width);

// Wrapped line `k` (from 1) of `text`, exactly `width` characters: cut at
// the width or padded with blanks. Outside 1..MemoLineCount it is all
// blanks.
std::string MemoLine(std::string_view text, int width, int k);

// Every wrapped line as MemoLine gives it, in order, in one pass.
std::vector<std::string> MemoLines(std::string_view text, int width);

}  // namespace vantor::editor

#endif  // VANTOR_PLATFORM_EDITOR_MEMO_LINES_H_
