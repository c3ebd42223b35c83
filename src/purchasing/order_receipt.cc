// Entering an order as a shipment received: the received items added to
// the stock and taken off the on-order figures, shipping costs spread into
// the adjusted cost, the items marked for labels, a printed record; the
// inventory and the order changed as one unit.
#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/table/dbf_format.h"
#include "platform/table/journal.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "platform/widgets/form.h"
#include "purchasing/order_review.h"
#include "purchasing/orders_internal.h"
#include "ui/box.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::purchasing {
namespace {

using value::Value;

// An item's figures as the receipt leaves them, and its record.
struct ItemFigures {
  // These begin as the stored figures, and MakePlan moves them on line by line, so an item on
  // several order lines ends with the sum of its receipts.
  Decimal onhand, onorder, unit_cost, adjusted;
  std::string code, name, size;
  // The record's bytes as read, before any figure changes. Apply sets the new figures on a copy,
  // so fields it does not name keep these values.
  table::RecordChange record;
};

// The area must already stand on the item's record. The first field that cannot be read ends the
// reading and its status is returned.
Result<ItemFigures> ReadItem(workarea::Area& inventory) {
  ItemFigures f;
  for (const auto& [field, number] :
       {std::pair{"ONHAND", &f.onhand}, std::pair{"ONORDER", &f.onorder},
        std::pair{"UNITCOST", &f.unit_cost}, std::pair{"ADJCOST", &f.adjusted}}) {
    Result<Value> v = inventory.Get(field);
    if (!v.ok()) return v.status();
    *number = v->number();
  }
  for (const auto& [field, text] : {std::pair{"PLU", &f.code}, std::pair{"PROD", &f.name},
                                    std::pair{"SIZE", &f.size}}) {
    Result<Value> v = inventory.Get(field);
    if (!v.ok()) return v.status();
    *text = v->text();
  }
  f.record = CurrentRecord(inventory);
  return f;
}

constexpr const char* kCostsNote[] = {
    "Note: The costs added to this shipment were distributed to the total inventory",
    "for each item that was received. The 'Adjusted Cost' figure in your inventory",
    "records reflects this distribution of costs."};

// What the receipt does, worked out before anything is written.
struct Plan {
  // Keyed by record, so a code repeated in the order shares one set of figures and its record is
  // changed once.
  std::map<int64_t, ItemFigures> items;  // by inventory record
  // Lines whose code is not in the inventory are here too: they have no item to update but are
  // still dated as received.
  std::vector<int64_t> lines;            // order lines received (SREAD set)
  std::vector<std::string> printed;      // the record's item lines
  std::string unfit;                     // the first code whose figures do not fit
};

// `items`: the inventory record of each line's code (0: none), for the
// lines that received something.
Result<Plan> MakePlan(workarea::Area& inventory, const std::vector<LineRead>& lines,
                      const std::vector<int64_t>& items, const ReceiptOptions& options) {
  // Nothing is written here. Each line's receipt is worked into its item's running figures, and
  // `items` must run parallel to `lines`, since both are read with the same index.
  Plan plan;
  for (size_t i = 0; i < lines.size(); ++i) {
    const LineRead& line = lines[i];
    const Decimal r = line.received;
    // A line with nothing received gets no date, no printed line and no part in the figures.
    if (r.Sign() <= 0) continue;
    plan.lines.push_back(line.recno);
    const int64_t item = items[i];
    if (item == 0) {
      // Not in the inventory (any more): the line's own code, name and size.
      plan.printed.push_back(value::PadRight(line.code, 12) + " " +
                             value::PadRight(line.name, 30) + "  " +
                             value::PadRight(line.size, 6) + " " + value::STR(r, 8, 2));
      continue;
    }
    // The first line of an item reads its record; a later line goes on from the figures the
    // earlier one left. Reading again would lose the earlier receipt.
    auto it = plan.items.find(item);
    if (it == plan.items.end()) {
      VANTOR_RETURN_IF_ERROR(inventory.GoTo(item));
      Result<ItemFigures> f = ReadItem(inventory);
      if (!f.ok()) return f.status();
      it = plan.items.emplace(item, std::move(*f)).first;
    }
    ItemFigures& f = it->second;
    if (options.add_costs) {
      // This must come before the receipt is added to onhand, because the average weighs the stock
      // held before these pieces came in.
      f.adjusted = AdjustedCost(f.unit_cost, f.adjusted, f.onhand, r, options.per_item);
    }
    // More received than was on order leaves zero, not a negative figure: 5 on order and 8
    // received gives 0.
    f.onorder = std::max(f.onorder - r, Decimal());
    f.onhand += r;
    plan.printed.push_back(value::PadRight(f.code, 12) + " " +
                           value::PadRight(f.name, 30) + "  " +
                           value::PadRight(f.size, 6) + " " + value::STR(r, 8, 2));
    // Checked after every line, so `unfit` names the line whose receipt takes a figure past its
    // field. The plan returned then is partial and must not be applied.
    if (!FieldFits(inventory, "ONHAND", f.onhand) ||
        !FieldFits(inventory, "ONORDER", f.onorder) ||
        !FieldFits(inventory, "ADJCOST", f.adjusted)) {
      plan.unfit = value::AllTrim(line.code);
      return plan;
    }
  }
  return plan;
}

// All changed records, of the inventory and of the order, are gathered first and handed over in
// one call at the end. An error while gathering returns before either file is written.
Status Apply(App& app, workarea::Area& order, const Plan& plan,
             const std::map<int64_t, Decimal>& received, const ReceiptOptions& options) {
  // Taken once, so all the records of one receipt bear the same date even if it runs past
  // midnight.
  const Value today = Value::FromDate(app.clock().Today());
  ui::ProgressBox progress(
      app, " Updating Shipment To " + value::AllTrim(app.XLOC) + " Inventory ",
      static_cast<int64_t>(plan.lines.size()), true);
  std::vector<table::RecordChange> changes;
  changes.reserve(plan.items.size() + plan.lines.size());
  for (const auto& [recno, f] : plan.items) {
    // `received` must hold every item of the plan, as at() throws on a missing one. Both are
    // filled from the same lines: those with a quantity above zero and an inventory record.
    std::vector<std::pair<std::string_view, Value>> fields = {
        {"ONHAND", Value::Number(f.onhand)},
        {"ONORDER", Value::Number(f.onorder)},
        {"ADJCOST", Value::Number(f.adjusted)},
        {"RECVD", Value::Number(received.at(recno))},
        {"LASTSHIP", today},
        {"LASTUPD", today}};
    // Without marking, PRTFLAG is left as the record had it.
    if (options.mark) fields.emplace_back("PRTFLAG", Value::Logical(true));
    VANTOR_RETURN_IF_ERROR(SetFields(&changes.emplace_back(f.record), fields));
  }
  // The progress box counts order lines, which is why its total is the number of lines and not of
  // changes.
  for (int64_t line : plan.lines) {
    progress.Advance();
    VANTOR_RETURN_IF_ERROR(ChangedRecord(order, line, {{"SREAD", today}}, &changes));
  }
  return table::Journal::Apply(app.data_dir().string(), "receipt of order " + app.ORDERFL,
                               changes);
}

// Clears every item's label mark, written as it goes.
Status ClearMarks(workarea::Area& inventory) {
  const int field = inventory.table().FieldIndex("PRTFLAG");
  if (field < 0) return Status::Corruption(inventory.alias() + " has no field PRTFLAG");
  for (int64_t r = 1; r <= inventory.RecCount(); ++r) {
    // Goes by record number from 1 to the last. A second try starts over, and the marks already
    // cleared are passed by because only a true flag is written.
    VANTOR_RETURN_IF_ERROR(inventory.GoTo(r));
    Result<Value> v = inventory.Get(field);
    if (!v.ok()) return v.status();
    if (v->type() == value::Type::kLogical && v->logical())
      VANTOR_RETURN_IF_ERROR(inventory.Put(field, Value::Logical(false)));
  }
  return inventory.Commit();
}

// The options window; false on Escape.
bool ReadOptions(App& app, ReceiptOptions* options) {
  // The fields write straight into `options`, so after Escape it may hold half of what was typed;
  // the caller must drop it when this returns false.
  const std::string box = ui::MAKEBOX(app, 8, 10, 18, 70, app.C_POPCOL);
  ui::ScopedColour colour(app, app.C_POPCOL);
  ui::CENTER(app, 9, "OPTIONS FOR RECORDING A SHIPMENT");
  const std::vector<std::string> prompts = {
      "Print A Record Of This Shipment.....:", "Mark These Items For Label printing.:",
      "Add Shipping Costs To These Items...:", "Total Costs To Add To These Items...:"};
  for (size_t i = 0; i < prompts.size(); ++i)
    ui::Say(app, 11 + static_cast<int>(i), 18, prompts[i]);
  ui::Say(app, 16, 18, "Press F1 For Help");
  ui::Say(app, 17, 18, "Press ENTER To Accept - ESC To Cancel");
  // The prompts start at column 18 and are 37 characters long, so one blank is left before the
  // fields at 56. A longer prompt would run into them.
  constexpr int kCol = 18 + 38;
  widgets::Form form;
  form.Add(
      {.row = 11, .col = kCol, .var = &options->print, .name = "XPRINT", .picture = "Y"});
  form.Add(
      {.row = 12, .col = kCol, .var = &options->mark, .name = "XMARK", .picture = "Y"});
  form.Add({.row = 13,
            .col = kCol,
            .var = &options->add_costs,
            .name = "XSHIP",
            .picture = "Y"});
  // Can be filled in even when the question above it is answered no; the amount is then ignored,
  // as the cost per piece also asks for add_costs.
  form.Add({.row = 14,
            .col = kCol,
            .var = &options->costs,
            .name = "XCOST",
            .picture = "99999.99",
            .range = widgets::Range{Decimal(), kMaxQuantity}});
  // Forced on for this form alone and put back right after the read, so the user's own setting
  // holds everywhere else.
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  const widgets::FormResult r = form.Read(app.ui(), "ORMENU");
  app.ui().confirm = confirm;
  ui::UNBOX(app, box);
  return r.key != term::key::kEscape && r.key != term::key::kEof;
}

// The printed record of the receipt.
std::vector<std::string> RecordLines(App& app, const Plan& plan,
                                     const ReceiptOptions& options,
                                     const Decimal& pieces) {
  // The two parts are independent: the item list needs a printed line, the cost part needs
  // add_costs, and with neither the result is empty.
  std::vector<std::string> out;
  if (!plan.printed.empty()) {
    out.insert(out.end(),
               {"",
                "STOCK RECEIVED FOR LOCATION " + value::AllTrim(app.XLOC) + " ON " +
                    value::Upper(ui::FORMDATE(app, app.clock().Today())),
                std::string(61, '-'),
                "CODE         PRODUCT                                 RECEIVED",
                std::string(61, '-')});
    out.insert(out.end(), plan.printed.begin(), plan.printed.end());
  }
  // `pieces` leaves out items not in the inventory, so it can be less than the column above it: 5
  // of a known item and 3 of an unknown one print a total of 5.00.
  if (options.add_costs) {
    out.insert(out.end(),
               {"", "", "TOTAL PIECES RECEIVED        - " + pieces.ToFixed(2),
                "COSTS ADDED TO THIS SHIPMENT - " + options.costs.ToFixed(2), ""});
    out.insert(out.end(), std::begin(kCostsNote), std::end(kCostsNote));
  }
  return out;
}

}  // namespace

// The average cost of the old stock and the new pieces, each weighed by its quantity. `received`
// must be above zero, or with no stock the division would be by zero; MakePlan skips such lines.
Decimal AdjustedCost(const Decimal& unit_cost, const Decimal& adjusted,
                     const Decimal& onhand, const Decimal& received,
                     const Decimal& per_item) {
  // An adjusted cost below the unit cost, such as one not yet set, counts as the unit cost.
  const Decimal base = adjusted < unit_cost ? unit_cost : adjusted;
  // Stock below zero weighs nothing.
  const Decimal weight = std::max(onhand, Decimal());
  // With unit and adjusted cost 2.00, 10 on hand, 5 received and 0.30 added per piece: (2.30 * 5 +
  // 2.00 * 10) / 15 = 2.10.
  const Decimal cost =
      ((unit_cost + per_item) * received + base * weight) / (received + weight);
  // A result no higher than the unit cost leaves the base standing. With no stock, nothing added,
  // unit cost 2.00 and adjusted cost 2.50, the average is 2.00 and 2.50 is returned.
  return cost > unit_cost ? cost.Round(2) : base;
}

// False is returned just when the printer is not ready and the user gives up; a refusal, an escape
// or a failed step returns true. The order must be the selected area on entry.
bool ReceiveShipment(App& app) {
  if (!ui::MSG_YN(app, "  Record Shipment In Master Inventory ?")) return true;
  workarea::Area& order = app.areas().Current();
  // Kept because the inventory is selected below, and the order must be the current area again on
  // return.
  const int order_area = app.areas().current();
  std::vector<LineRead> lines;
  if (!app.RetryOrSkip("Cannot read " + app.ORDERFL, [&] {
        Result<std::vector<LineRead>> read = ReadOrderLines(order);
        if (read.ok()) lines = std::move(*read);
        return read.status();
      })) {
    return true;
  }
  // Any line, not the first alone: the first line of an order of marked
  // items often received nothing, so a second receipt went unwarned.
  const bool recorded = std::any_of(lines.begin(), lines.end(),
                                    [](const LineRead& l) { return l.recorded; });
  if (recorded) {
    ui::BEEP(app);
    if (!ui::MSG_YN(app, "  THAT SHIPMENT ALREADY RECORDED IN INVENTORY - DO IT AGAIN ?"))
      return true;
  }
  ReceiptOptions options;
  if (!ReadOptions(app, &options)) return true;
  // Asked before anything is written, so giving up here leaves the order and the inventory as they
  // were.
  if (options.print &&
      !ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again ?")) {
    return false;
  }
  if (!app.areas().Select(kInventoryArea).ok()) return true;
  workarea::Area& inventory = app.areas().Current();
  if (app.RetryOrSkip("Cannot open " + app.LISTFL,
                      [&] { return ui::UseInventory(app, {app.ALPHAINDX}); })) {
    Plan plan;
    Decimal pieces;
    std::map<int64_t, Decimal> received;
    const bool planned = app.RetryOrSkip("Cannot read " + app.LISTFL, [&] {
      // The pieces the costs are spread over: those received of items
      // still in the inventory, so that none of the costs is lost.
      pieces = Decimal();
      // The block may run again after a failed read. Without starting from empty, the pieces of
      // the first try would be counted twice and the cost per piece come out too low.
      received.clear();
      std::vector<int64_t> items(lines.size(), 0);
      for (size_t i = 0; i < lines.size(); ++i) {
        const LineRead& l = lines[i];
        if (l.received.Sign() <= 0) continue;
        Result<int64_t> item = FindItem(inventory, l.code);
        if (!item.ok()) return item.status();
        items[i] = *item;
        if (*item == 0) continue;
        pieces += l.received;
        // The last line of a code repeated is the last received.
        received[*item] = l.received;
      }
      // Needs the pieces of all lines, hence a pass of its own before the plan is made. Costs of
      // 30.00 over 100 pieces give 0.30 each; with no pieces there is no division and nothing is
      // added.
      options.per_item =
          options.add_costs && options.costs.Sign() > 0 && pieces.Sign() > 0
              ? options.costs / pieces
              : Decimal();
      Result<Plan> made = MakePlan(inventory, lines, items, options);
      if (made.ok()) plan = std::move(*made);
      return made.status();
    });
    if (planned && !plan.unfit.empty()) {
      ui::MSG(app, "The Figures Of Item " + plan.unfit, "Would Not Fit Their Fields.",
              " ", "Nothing Was Recorded.");
    } else if (planned) {
      // True from the start when no marking is asked for, so the receipt goes ahead; when marking
      // is asked for, a failed clearing stops it.
      bool marks_cleared = !options.mark;
      // The plan's records were read before this: PRTFLAG, the one field
      // it changes, is set on each of them by the unit.
      if (options.mark) {
        ui::PLSWAIT(app, true, " Please Wait... ");
        marks_cleared = app.RetryOrSkip("Cannot clear the label marks",
                                        [&] { return ClearMarks(inventory); });
        ui::PLSWAIT(app, false);
      }
      const bool applied =
          marks_cleared && app.RetryOrSkip("Cannot record the shipment", [&] {
            return Apply(app, order, plan, received, options);
          });
      // Printed after the receipt is recorded. A printing error is shown but undoes nothing.
      if (applied && options.print && app.printer() != nullptr) {
        const Status s = PrintLines(app, RecordLines(app, plan, options, pieces));
        if (!s.ok()) (void)app.ShowError("Cannot print the shipment record", s, {});
      }
    }
  }
  // Reached whether the receipt was recorded, refused or failed, so the inventory does not stay
  // open behind the order.
  if (inventory.InUse()) (void)inventory.Close();
  (void)app.areas().Select(order_area);
  return true;
}

}  // namespace vantor::purchasing
