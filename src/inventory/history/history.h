// An item's sales history: the monthly window over the item buffer's
// projections, actuals and last year's figures, and the weekly grid over
// the current record's WK1..WK53 (or over the weeks of a new item that is
// not stored yet).
#ifndef VANTOR_INVENTORY_HISTORY_HISTORY_H_
#define VANTOR_INVENTORY_HISTORY_HISTORY_H_

#include <array>
#include <string_view>

#include "core/app.h"
#include "platform/value/decimal.h"
#include "platform/widgets/form.h"

namespace vantor::inventory {

using core::App;

// Draws the monthly window (totals from the current record, none while
// ADDING).
void DISPSTATS(App& app);
// Reads the monthly form on the buffer, F10 ending it, F6 charting this
// year's actuals beside last year's; Escape keeps the values already
// entered.
widgets::FormResult GETSTATS(App& app);
// The whole monthly edit as the item screens run it on a loaded buffer:
// saves the screen, DISPSTATS, GETSTATS, stores the buffer ("REPLACE"),
// RECALC, restores the screen. For a new item not stored yet
// (`unsaved`) nothing is stored: its totals are worked out from the buffer
// and checked against the monthly figures instead.
void MonthlyHistory(App& app, bool unsaved = false);

// The 53 weekly sales figures of an item, week 1 first.
using WeeklySales = std::array<value::Decimal, 53>;

// Edits WK1..WK53 of the current record in the weekly grid; F6 charts the
// weeks.
void WEEKDATES(App& app);
// The weekly grid over `weeks`, which take what was typed.
void EditWeeklySales(App& app, WeeklySales* weeks);

// F8 of the item screens: asks `question` (" Weekly " / " Monthly ");
// Monthly runs MonthlyHistory, Weekly WEEKDATES, Escape nothing. For a new
// item not stored yet the weeks are `unsaved` and the monthly figures stay
// in the buffer.
void SalesHistory(App& app, std::string_view question, WeeklySales* unsaved = nullptr);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_HISTORY_HISTORY_H_
