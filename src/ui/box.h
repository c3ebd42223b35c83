// Raised boxes with a shadow, and the handles that put back what a box
// covered. A handle is plain text, kept by the caller and handed back
// unchanged:
//   characters 1-30   the colour setting current when the box was made,
//                     padded with blanks
//   characters 31-38  the saved region: top row, left column, bottom row,
//                     right column, each right-aligned in 2 characters
//   from 39 on        the saved cells, character and attribute byte per
//                     cell, row by row
// Boxes nest: remove them in the reverse order of their making.
#ifndef VANTOR_UI_BOX_H_
#define VANTOR_UI_BOX_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// Draws a raised panel from (top, left) to (bottom, right) with its double
// frame and a shadow one row below and two columns right, and returns the
// handle of everything it covered (rows top .. min(24, bottom + 2), columns
// left - 1 .. min(79, right + 3)). The frames are bright white and dark
// grey on the background of `colour` (the part from its first "/"). The
// current colour setting is left as it was.
std::string MAKEBOX(App& app, int top, int left, int bottom, int right,
                    std::string_view colour);

// The single-line frame of a box: top side, left side and the top-left,
// top-right and bottom-left corners in `colour1`, bottom side, right side
// and the bottom-right corner in `colour2`. An unreadable colour draws in
// the current standard colour.
void DRAWLINES(App& app, int top, int left, int bottom, int right,
               std::string_view colour1, std::string_view colour2);

// Puts back the region saved in `handle` (through app.close_box_effect when
// one is installed, else at once) and the colour setting it recorded.
// Returns "". A handle too short to hold a region does nothing.
std::string UNBOX(App& app, std::string_view handle);

// Draws a box from (top, left) to (bottom, right) with `frame`, eight code
// page 437 characters clockwise from the top-left corner (top-left, top,
// top-right, right, bottom-right, bottom, bottom-left, left), in `attr`.
void DrawBox(App& app, int top, int left, int bottom, int right, std::string_view frame,
             uint8_t attr);
// The frame of the table browses: "╒═╕│╛═╘│" over rows 2-23 with its tees
// on rows 2 and 4, and the corners of the title line on row 1, in `attr`.
void DrawBrowseFrame(App& app, uint8_t attr);

// One line of a help box: its screen row and text.
struct BoxLine {
  int row;
  std::string_view text;
};
// A help box: a raised "n/w" panel over rows `top` to `bottom`, columns 2
// to 76, with `lines` from column `col` (a line's leading blanks are skipped,
// so a title standing on the box's inner frame row leaves the frame
// showing beside it), the cursor hidden; waits for a key, then puts back
// what the box covered.
void HelpBox(App& app, int top, int bottom, std::span<const BoxLine> lines, int col = 4);

// The parts of a handle, for tests and for the closing-box effect.
struct BoxHandle {
  std::string colour;  // colour text, trailing blanks cut
  int top = 0, left = 0, bottom = 0, right = 0;
  std::string saved;  // two bytes per cell, row by row
};
std::optional<BoxHandle> ParseBoxHandle(std::string_view handle);

}  // namespace vantor::ui

#endif  // VANTOR_UI_BOX_H_
