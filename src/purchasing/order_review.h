// The review of an existing order: the line editor, and the figures a
// changed quantity or pack recomputes.
#ifndef VANTOR_PURCHASING_ORDER_REVIEW_H_
#define VANTOR_PURCHASING_ORDER_REVIEW_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/value/decimal.h"
#include "platform/workarea/area.h"
#include "ui/printed_report.h"

namespace vantor::purchasing {

using core::App;
using value::Decimal;

// The largest quantity ordered or received and the largest pack a review
// cell takes.
inline const Decimal kMaxQuantity = Decimal::FromScaled(9999999, 2);  // 99999.99
inline constexpr int kMaxPack = 9999;

// What a line orders: the single items (OQITEMS, RECVD) and their cost.
struct LineOrder {
  Decimal items;
  Decimal cost;
};

// `quantity` packs of `pack` items (single items when `pack` is 0) at
// `unit_cost` each.
LineOrder Recompute(const Decimal& quantity, const Decimal& pack,
                    const Decimal& unit_cost);

// Stores quantity ORDQTY (packs) or pack size PKG (`field`) `v` in the
// current line of the order open in `order` with the single items, the
// received items and the cost recomputed, or the items received RECVD
// with the cost of what was received, and writes the line. A value out
// of its range, or one whose items or cost would not fit their fields, is
// refused (InvalidArgument, saying why) and the line left as it was.
Status StoreLineFigure(workarea::Area& order, std::string_view field, const Decimal& v);

// Sets the pack size of the inventory item with code `plu` (exact match, as
// stored) to `pack`. A blank code or one no longer in the inventory changes
// nothing. The inventory is opened in work area `area` and closed again;
// the selected area is restored.
Status SetInventoryPack(App& app, const std::string& plu, const Decimal& pack, int area);

// The line editor over the order open and indexed in the selected work
// area: in review mode every line, its quantity and pack to be changed; in
// receipt mode (`receipt`) the lines ordered, their received items to be
// changed. Confirm mode and the screen are the caller's; the filter is
// cleared on leaving.
void SCAN5(App& app, bool receipt = false);

// The lines of the department summary of the order open in `order`
// (ORDERFL of location XLOC): the lines with a quantity above 0, by
// department in byte order, each with its count, cost and share of the
// total. Leaves the order at its end.
Result<std::vector<std::string>> OrderSummary(App& app, workarea::Area& order);

// Shows the summary of the order open in the selected work area, printed
// too on request; the order is packed first.
void ORSTATS(App& app);

// How the purchase order is printed.
struct OrderPrintChoice {
  bool trial = false;           // every line, not only those ordered
  bool by_department = false;   // grouped by department in each supplier
  bool supplier_codes = false;  // the supplier's stock code where there is one
};

// The purchase order of the order open in `order` (ORDERFL of location
// XLOC): the lines not marked deleted, by supplier, then department when
// grouping, then name (the name sort order), supplier's code or code; each
// supplier's section on pages of its own with `header` (wrapped, its empty
// lines left out) on top. Each item line is an item of the report.
Result<ui::Report> OrderPrintout(App& app, workarea::Area& order,
                                 const OrderPrintChoice& choice, std::string_view header);

// Prints OrderPrintout through the printer channel with the wait box up;
// Escape stops it with "PRINTING CANCELLED BY THE USER". The printer reset
// string ends it either way. False when cancelled or failed.
bool PrintOrder(App& app, workarea::Area& order, const OrderPrintChoice& choice,
                std::string_view header);

// The shipping instructions of the location (<loc>PO.HDR, empty when
// missing) edited on a screen of their own and written back with CR LF
// line ends when accepted and not blank. None when the editor was left
// with Escape, or the file could not be read.
std::optional<std::string> EditOrderHeader(App& app);

// Print The Order: asks for the kind of order, the grouping, the codes and
// the shipping instructions, tests the printer, then prints the order open
// in the selected work area. Escape at any question returns.
void ORPRINT(App& app);

// Posts the order open in the selected work area to the inventory's
// on-order figures after asking (and warning when any line was posted
// before): each line ordering single items of a code the inventory holds
// (exactly; never a blank code) adds them to the item's ONORDER and dates
// its ORDATE; every line gets today's WASREAD. Inventory and order change
// as one unit; a figure that would not fit its field stops the posting,
// naming the code, before anything is written.
void XUPD(App& app);

// The choices of the options window of a receipt.
struct ReceiptOptions {
  bool print = false;      // print a record of the shipment
  bool mark = false;       // mark the received items (and only them) for labels
  bool add_costs = false;  // spread shipping costs over the items
  Decimal costs;           // the shipping costs to spread
  Decimal per_item;        // the costs per piece received
};

// The adjusted cost of an item of `unit_cost`, `adjusted` cost and
// `onhand` stock when `received` pieces come in at `per_item` costs on top
// of the unit cost: the average of the old stock (weighed by its on-hand,
// none when below zero, at no less than the unit cost) and the pieces
// received, rounded to cents; the old adjusted cost (raised to the unit
// cost) when that average is not above the unit cost.
Decimal AdjustedCost(const Decimal& unit_cost, const Decimal& adjusted,
                     const Decimal& onhand, const Decimal& received,
                     const Decimal& per_item);

// Enter As Shipment after the received items were reviewed: asks, warns
// when any line was received before, reads the options, then adds each
// line's received items to the stock of the item of exactly its code and
// takes them off its on-order figure, as one unit with the order's
// receipt dates; figures that would not fit stop it, naming the code,
// before anything is written. False when the order menu is to be left
// (the printer was not ready for the record).
bool ReceiveShipment(App& app);

}  // namespace vantor::purchasing

#endif  // VANTOR_PURCHASING_ORDER_REVIEW_H_
