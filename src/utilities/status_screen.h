// Utility, Get Info: the status of the current location, the printer and
// the machine on one screen, and the two printer commands of the
// configuration edited in place.
#ifndef VANTOR_UTILITIES_STATUS_SCREEN_H_
#define VANTOR_UTILITIES_STATUS_SCREEN_H_

#include <string>
#include <string_view>

#include "core/app.h"

namespace vantor::utilities {

using core::App;

// Shows the location, the inventory's item count (marked-deleted records
// included), the items marked for printing, the sort order, the day the
// inventory last changed, free memory in KB, free disk space of the data
// directory in bytes and whether the printer is ready ("Print To File"
// while output goes to a text file). Then P_COMPRESS and P_RESET of the
// first configuration record are edited (F1 on the first gives its help)
// and written back; XP_COMPRES and XP_RESET are made from them, and a
// command that is not decimal codes separated by commas is cleared after
// its message. Afterwards colours C1 and the screen cleared from row 4.
void STATUS(App& app);

// The sort order INDXFL stands for: "Product Name", "Numeric Code", "Alpha
// Code" or "Unsorted".
std::string SortingName(std::string_view indxfl);

// The printer as the status screen shows it: "Print To File" while output
// goes to a text file, else "Yes" when the printer is ready, "No" when it
// is not (or no printer is set up).
std::string PrinterState(App& app);

}  // namespace vantor::utilities

#endif  // VANTOR_UTILITIES_STATUS_SCREEN_H_
