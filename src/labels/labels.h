// Price tags, bin labels and bar-code labels for the marked items of the
// current location's inventory (Sales, Labels).
#ifndef VANTOR_LABELS_LABELS_H_
#define VANTOR_LABELS_LABELS_H_

#include "core/app.h"

namespace vantor::labels {

using core::App;

// The entry: a reminder that only marked items are printed, the printer
// kind, then the dot-matrix menus (or LASERLABEL).
void LAB(App& app);
// The laser printer's menu: price tags, bin labels, Code 39 bar codes.
void LASERLABEL(App& app);
// The warnings before one label per unit received or on hand; the caller
// tests whether they were left with Escape.
void LMSG1(App& app);
void LMSG2(App& app);

}  // namespace vantor::labels

#endif  // VANTOR_LABELS_LABELS_H_
