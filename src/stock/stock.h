// The Inventory menu's stock procedures: goods received (SHIPMENT), on-hand
// adjustments (INVREAD), a customer's return (STOCKRETUR), a transfer of
// stock to another location (TRANS) and a copy of the marked items into
// another location's inventory (ICOPY). Each draws below the main menu bar
// and leaves the tables it opened closed.
#ifndef VANTOR_STOCK_STOCK_H_
#define VANTOR_STOCK_STOCK_H_

#include "core/app.h"
#include "platform/table/journal.h"

namespace vantor::stock {

using core::App;

// Books a shipment item by item (cost, adjusted cost, quantity), with an
// optional audit trail and optional marking of the items received.
void SHIPMENT(App& app);
// Adds to or subtracts from the on-hand quantity item by item, with an
// optional audit trail.
void INVREAD(App& app);
// Takes back one item returned by a customer: its sales figures are
// lowered and, when asked, the goods go back into stock.
void STOCKRETUR(App& app);
// Moves stock of an item from the current location to another, both
// records written as one journaled unit.
void TRANS(App& app);
// TRANS with a hook called after each record of a transfer is written
// (for tests that stop a transfer half-way).
void Transfer(App& app, const table::Journal::StepHook& after_step);
// Copies the marked items of one location into another location's
// inventory (with or without their figures); the destination becomes the
// current location.
void ICOPY(App& app);

}  // namespace vantor::stock

#endif  // VANTOR_STOCK_STOCK_H_
