// Labels on a PCL laser printer: price tags and bin labels placed as text,
// and Code 39 bar-code labels. No line ends anywhere: every piece is
// placed with a cursor move, since a CR LF would move the cursor.
#ifndef VANTOR_LABELS_LASER_H_
#define VANTOR_LABELS_LASER_H_

#include <string>
#include <string_view>

#include "core/app.h"
#include "labels/barcode.h"
#include "labels/run.h"

namespace vantor::labels {

// The kinds of AL_LABEL.
inline constexpr int kPriceTags = 90;
inline constexpr int kBinLabels = 130;

// The printer set-up before a run (reset, portrait, Roman-8, Courier, ten
// to the inch, fixed spacing; manual feed when asked) and the reset after.
std::string LaserSetUp(bool manual_feed);
std::string LaserReset();

// Prints the tags (kPriceTags, from ROW 0, COL 4, in compressed pitch) or
// bin labels (kBinLabels, from ROW 1, COL 2) of the marked items of the
// current work area from its current record, then closes it, ejects the
// page and removes the wait box. Escape ends the run after a label.
void AL_LABEL(App& app, LabelRun& run, int LTYPE);

// One small (three across) or large (two across) bar-code label at ROW,
// COL, and the position moved on, with a page eject when the page is full.
void BARLABEL1(LabelRun& run, const Code39& code39, std::string_view YCODE,
               std::string_view YPRICE, std::string_view YITEM);
void BARLABEL2(LabelRun& run, const Code39& code39, std::string_view YCODE,
               std::string_view YPRICE, std::string_view YITEM);

// The bar-code labels of the marked items of the current work area from
// its current record (small ones when run.SMALLCODE), then as AL_LABEL.
void BCODE(App& app, LabelRun& run);

}  // namespace vantor::labels

#endif  // VANTOR_LABELS_LASER_H_
