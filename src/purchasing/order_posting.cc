// Posting an order to the inventory's on-order figures (XUPD): every line
// ordering something of a code the inventory holds adds its single items
// to the item's ONORDER, and the lines are marked posted, all as one unit.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/table/dbf_format.h"
#include "platform/table/journal.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "purchasing/order_review.h"
#include "purchasing/orders_internal.h"
#include "ui/message.h"
#include "ui/progress.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::purchasing {
namespace {

using value::Value;

// An item the order posts to: its new on-order figure and its record.
struct Posted {
  // Starts as the figure stored in the inventory and grows with each line for the item.
  Decimal onorder;
  // The item's record as it stood when its first line was met; Post puts the new fields into a
  // copy of it.
  table::RecordChange record;
};

// The items the order posts to, by record; `*unfit` names the first code
// whose figure would not fit the field.
Result<std::map<int64_t, Posted>> NewOnOrder(workarea::Area& inventory,
                                             const std::vector<LineRead>& lines,
                                             std::string* unfit) {
  // Keyed by record number so that several lines for one item end in a single change. Separate
  // changes, each built from the stored figure, would overwrite one another.
  std::map<int64_t, Posted> out;
  const int field = inventory.table().FieldIndex("ONORDER");
  if (field < 0) return Status::Corruption(inventory.alias() + " has no field ONORDER");
  for (const LineRead& line : lines) {
    // Lines ordering nothing add nothing here, yet Post still marks them as posted.
    if (line.items.Sign() <= 0) continue;
    Result<int64_t> item = FindItem(inventory, line.code);
    if (!item.ok()) return item.status();
    // A code the inventory does not hold is passed over without an error.
    if (*item == 0) continue;
    auto it = out.find(*item);
    if (it == out.end()) {
      // The stored figure is read once per item. With 10 on order and two lines of 6 and 4, the
      // first line reads 10 and makes it 16, the second finds the entry and makes it 20.
      VANTOR_RETURN_IF_ERROR(inventory.GoTo(*item));
      Result<Value> now = inventory.Get(field);
      if (!now.ok()) return now.status();
      it = out.emplace(*item, Posted{now->number(), CurrentRecord(inventory)}).first;
    }
    it->second.onorder += line.items;
    // Only positive amounts are added, so a figure that has outgrown its field cannot shrink back
    // and the search may stop here. The map is then incomplete: the caller must look at `*unfit`
    // before using it.
    if (!table::FormatNumber(inventory.table().field(field), it->second.onorder).ok()) {
      *unfit = value::AllTrim(line.code);
      return out;
    }
  }
  return out;
}

// Writes the new figures, today's date as the item's order date and the
// lines' posting date, as one unit.
Status Post(App& app, workarea::Area& order, const std::vector<LineRead>& lines,
            const std::map<int64_t, Posted>& items) {
  // Taken once, so all the records bear the same date even if midnight passes during the run.
  const Value today = Value::FromDate(app.clock().Today());
  ui::ProgressBox progress(
      app, " Updating On Order Figures In " + value::AllTrim(app.XLOC) + " Inventory ",
      static_cast<int64_t>(lines.size()), true);
  std::vector<table::RecordChange> changes;
  changes.reserve(items.size() + lines.size());
  for (const auto& [recno, item] : items) {
    table::RecordChange& change = changes.emplace_back(item.record);
    VANTOR_RETURN_IF_ERROR(SetFields(
        &change, {{"ONORDER", Value::Number(item.onorder)}, {"ORDATE", today}}));
  }
  // All the lines are marked, including those that changed no item. WASREAD is the date
  // ReadOrderLines turns into `posted`, on which XUPD bases its warning.
  for (const LineRead& line : lines) {
    progress.Advance();
    VANTOR_RETURN_IF_ERROR(
        ChangedRecord(order, line.recno, {{"WASREAD", today}}, &changes));
  }
  // The inventory's and the order's changes go in together. Were the figures written but the lines
  // left unmarked, a second run would add the same items again without a warning.
  return table::Journal::Apply(app.data_dir().string(), "posting of order " + app.ORDERFL,
                               changes);
}

}  // namespace

// Reads the lines in record order, with no index in control, and leaves the area like that, past
// its last record. Each line keeps its record number so that it can be changed later without
// searching.
Result<std::vector<LineRead>> ReadOrderLines(workarea::Area& order) {
  std::vector<LineRead> out;
  VANTOR_RETURN_IF_ERROR(order.SetOrder(0));
  VANTOR_RETURN_IF_ERROR(order.GoTop());
  while (!order.Eof()) {
    LineRead line;
    line.recno = order.RecNo();
    // The pairs hold pointers into `line`, so each pass of the loop fills one member. The line is
    // moved into the result after all three loops are through with it.
    for (const auto& [field, text] :
         {std::pair{"PLU", &line.code}, std::pair{"PROD", &line.name},
          std::pair{"SIZE", &line.size}}) {
      Result<Value> v = order.Get(field);
      if (!v.ok()) return v.status();
      *text = v->text();
    }
    for (const auto& [field, number] :
         {std::pair{"OQITEMS", &line.items}, std::pair{"RECVD", &line.received}}) {
      Result<Value> v = order.Get(field);
      if (!v.ok()) return v.status();
      *number = v->number();
    }
    // The two dates are read as flags: any date means done, a blank one means not yet.
    for (const auto& [field, flag] :
         {std::pair{"WASREAD", &line.posted}, std::pair{"SREAD", &line.recorded}}) {
      Result<Value> v = order.Get(field);
      if (!v.ok()) return v.status();
      *flag = !v->date().IsBlank();
    }
    out.push_back(std::move(line));
    VANTOR_RETURN_IF_ERROR(order.Skip(1));
  }
  return out;
}

// Gives the record number of the item, or 0 for a blank or unknown code. The inventory must be
// open with an index on PLU in control, which XUPD sees to with ALPHAINDX. A successful search
// moves the record pointer.
Result<int64_t> FindItem(workarea::Area& inventory, const std::string& code) {
  const std::string wanted = value::TrimRight(code);
  if (value::AllTrim(wanted).empty()) return int64_t{0};
  Result<bool> found = inventory.Seek(Value::Char(wanted));
  if (!found.ok()) return found.status();
  if (!*found || inventory.Eof()) return int64_t{0};
  Result<Value> c = inventory.Get("PLU");
  if (!c.ok()) return c.status();
  // A seek may stop at a key that merely begins with the wanted text, "123" for "12", so the code
  // found is compared in full, trailing blanks aside.
  return value::TrimRight(c->text()) == wanted ? inventory.RecNo() : 0;
}

// Works on the order open in the selected area and returns with that area selected again, as
// WorkWithOrder goes on using it. All figures are worked out and checked before anything is
// written.
void XUPD(App& app) {
  workarea::Area& order = app.areas().Current();
  // Noted now because selecting the inventory changes the current area; the `order` reference
  // still serves for reading the lines' records in Post.
  const int order_area = app.areas().current();
  const std::string loc = value::AllTrim(app.XLOC);
  std::vector<LineRead> lines;
  if (!app.RetryOrSkip("Cannot read " + app.ORDERFL, [&] {
        Result<std::vector<LineRead>> read = ReadOrderLines(order);
        if (read.ok()) lines = std::move(*read);
        return read.status();
      })) {
    return;
  }
  // Any line, not the first alone: an order of marked items often starts
  // with a line of nothing.
  bool posted = false;
  for (const LineRead& line : lines) posted = posted || line.posted;
  if (posted) {
    ui::BEEP(app);
    if (!ui::MSG_YN(app,
                    "  WARNING! - " + loc + " INVENTORY ALREADY UPDATED - DO IT AGAIN ?"))
      return;
  }
  ui::BEEP(app);
  // Asked in any case, also after a yes to the warning above, so posting an order again takes two
  // confirmations.
  if (!ui::MSG_YN(app,
                  "  Updating " + loc + " On-Order Figures - Do You Want To Proceed ?"))
    return;
  if (!app.areas().Select(kInventoryArea).ok()) return;
  workarea::Area& inventory = app.areas().Current();
  if (app.RetryOrSkip("Cannot open " + app.LISTFL,
                      [&] { return ui::UseInventory(app, {app.ALPHAINDX}); })) {
    std::string unfit;
    std::map<int64_t, Posted> items;
    // NewOnOrder writes nothing and builds a new map on each call, so trying again after an error
    // cannot add the lines twice.
    const bool checked = app.RetryOrSkip("Cannot read " + app.LISTFL, [&] {
      Result<std::map<int64_t, Posted>> figures = NewOnOrder(inventory, lines, &unfit);
      if (figures.ok()) items = std::move(*figures);
      return figures.status();
    });
    // One figure that does not fit stops the whole posting, even for the items that would fit, so
    // an order is not posted in part.
    if (checked && !unfit.empty()) {
      ui::MSG(app, "The On-Order Figure Of Item " + unfit, "Would Not Fit Its Field.",
              " ", "Nothing Was Updated.");
    } else if (checked) {
      app.RetryOrSkip("Cannot update the on-order figures",
                      [&] { return Post(app, order, lines, items); });
    }
  }
  // Reached after success, refusal and error alike; the test covers an inventory that could not be
  // opened.
  if (inventory.InUse()) (void)inventory.Close();
  (void)app.areas().Select(order_area);
}

}  // namespace vantor::purchasing
