// Marking items in bulk (PRTFLAG of the current inventory): all of them,
// none, or those chosen by department, supplier, code, code range, name or
// a key word of their notes.
#ifndef VANTOR_INVENTORY_MARKS_MARKS_H_
#define VANTOR_INVENTORY_MARKS_MARKS_H_

#include "core/app.h"

namespace vantor::inventory {

using core::App;

// Sales, Set Marks: Mark All Items, Unmark All Items, Select Criteria, Quit.
void FLAGOFF(App& app);
// Marks or unmarks the items one criterion selects.
void RECMARK(App& app);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_MARKS_MARKS_H_
