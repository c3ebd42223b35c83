// An item's sales history: the monthly window over the item buffer's
// projections, actuals and last year's figures, and the weekly grid over
// the current record's WK1..WK53.
#ifndef VANTOR_INVENTORY_HISTORY_H_
#define VANTOR_INVENTORY_HISTORY_H_

#include <string_view>

#include "core/app.h"
#include "platform/widgets/form.h"

namespace vantor::inventory {

using core::App;

// Draws the monthly window (totals from the current record, none while
// ADDING).
void DISPSTATS(App& app);
// Reads the monthly form on the buffer, F10 ending it; Escape keeps the
// values already entered.
widgets::FormResult GETSTATS(App& app);
// The whole monthly edit as the item screens run it on a loaded buffer:
// saves the screen, DISPSTATS, GETSTATS, stores the buffer ("REPLACE"),
// RECALC, restores the screen.
void MonthlyHistory(App& app);

// Edits WK1..WK53 of the current record in the weekly grid.
void WEEKDATES(App& app);

// F8 of the item screens: asks `question` (" Weekly " / " Monthly ");
// Monthly runs MonthlyHistory, Weekly WEEKDATES, Escape nothing.
void SalesHistory(App& app, std::string_view question);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_HISTORY_H_
