// Direct screen routines: they write characters and attribute bytes
// straight into the cell grid, without the cursor or the colour setting,
// for the pick list's highlight bar, fast lines and the closing effect of
// boxes. The grid is the same on colour and monochrome displays, so the
// routines need no knowledge of the display's mode.
#ifndef VANTOR_UI_CELLS_H_
#define VANTOR_UI_CELLS_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// Sets the attribute byte of every cell from (top, left) to (bottom, right),
// both corners included, to `attribute`; with `fill` every cell's character
// also becomes the first character of it (an empty text leaves the
// characters alone). Nothing happens when top > bottom or left > right.
void ATT(App& app, int top, int left, int bottom, int right, int attribute);
void ATT(App& app, int top, int left, int bottom, int right, int attribute,
         std::string_view fill);

// Writes the characters of `text` into consecutive cells from (row, column),
// each with `attribute`; past column 79 the text goes on in the next row and
// nothing is written past the last cell of the screen.
void PRNT(App& app, int row, int column, std::string_view text, int attribute = 0);

// How the closing effect paces itself. The whole effect never takes longer
// than `total_ms`, shared out over its passes by the cells each pass puts
// back; a key waiting ends the pacing and the rest is put back at once.
struct EffectPacing {
  int64_t total_ms = 24;
  // Waits that many milliseconds; empty: no waiting at all (tests), and
  // then nothing is shown between the passes either.
  std::function<void(int64_t ms)> sleep;
};

// Pacing for a real terminal: sleeps on the machine's clock.
EffectPacing RealTimePacing();

// Puts back `saved` (two bytes per cell, row by row, as the screen-contents
// part of a box handle holds it) into the rectangle from (top, left) to
// (bottom, right), closing in from the edges: in each pass the topmost and
// bottommost rows not yet restored, then the leftmost and rightmost
// columns not yet restored (each over the full height of the region), one
// row and one column further in each pass, until every row is back. After
// each cell of a row the effect waits for `pause` steps, after each cell of
// a column for half as many (0: no waiting). The rectangle is clipped to
// the screen as the saving was; a short `saved` restores the cells it
// holds. The end result is exactly the saved region.
void IMBOX(App& app, int top, int left, int bottom, int right, std::string_view saved,
           int pause, const EffectPacing& pacing = {});

// Makes UNBOX close every box through IMBOX with `pacing`.
void InstallCloseEffect(App& app, EffectPacing pacing = RealTimePacing());

}  // namespace vantor::ui

#endif  // VANTOR_UI_CELLS_H_
