// The review of an existing order: the line editor (SCAN5) and what a
// changed quantity or pack recomputes in the order and the inventory.
#include "purchasing/order_review.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/browser/area_source.h"
#include "platform/browser/browser.h"
#include "platform/table/dbf_format.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "purchasing/orders_internal.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/table_look.h"
#include "ui/tables.h"

namespace vantor::purchasing {
namespace {

namespace key = term::key;
using browser::Action;
using browser::Browser;
using value::Value;

// Column numbers count from 1 and follow the order of the tables below. The first column is the
// editable quantity in both: ORDQTY in a review, RECVD in a receipt.
constexpr int kQuantityColumn = 1;
constexpr int kPackColumn = 2;
// F6 can lock columns 1 to this one; the help text names the same limit.
constexpr int kLastFrozen = 4;

constexpr char kReviewTitle[] =
    " Only The Numbers In The First Two Columns Can Be Changed ";
constexpr char kReceiptTitle[] = " Only The Numbers In The First Column Can Be Changed ";

struct ColumnDef {
  std::string_view field;
  std::string_view heading;
  std::string_view picture;  // "" for a column not edited
};

// ORDQTY and PKG must stay first and second, because OnKey decides by column number what may be
// edited. A picture alone does not open a column to editing.
constexpr ColumnDef kReviewColumns[] = {
    {"ORDQTY", "  QTY", "99999.99"},
    {"PKG", "PACK", "9999"},
    {"PROD", "ITEM", ""},
    {"SIZE", "SIZE", ""},
    {"PLU", "CODE", ""},
    {"ONHAND", "ONHAND", ""},
    {"ONORDER", "ONORDER", ""},
    {"BASTOCK", "BASE", ""},
    {"ROP", "ROP", ""},
    {"ROQ", "ROQ", ""},
    {"UNITCOST", "UNITCOST", ""},
    {"ORDERCOST", "ORDERCOST", ""},
    {"VENDCODE", "SUPPL CODE", ""},
};

// Column 2 is the item's name here, not the pack, so OnKey must ask which table is in use before
// it allows an edit there.
constexpr ColumnDef kReceiptColumns[] = {
    {"RECVD", "RECEIVED", "99999.99"},
    {"PROD", "ITEM", ""},
    {"SIZE", "SIZE", ""},
    {"PLU", "CODE", ""},
};

Result<Decimal> NumberOf(const workarea::Area& area, std::string_view field) {
  Result<Value> v = area.Get(field);
  if (!v.ok()) return v.status();
  return v->number();
}

// The line editor of one review.
class Review {
 public:
  // Works on the area selected at this moment, so the order must be current when a Review is made.
  Review(App& app, bool receipt)
      : app_(app), area_(app.areas().Current()), source_(area_), receipt_(receipt) {}

  void Run();

 private:
  std::vector<browser::Column> Columns();
  Action OnKey(Browser& b, const browser::KeyEvent& e);
  Action EditCell(Browser& b, term::Key k);
  void Freeze(Browser& b, int column);
  void Help();
  void TitleLine();
  Status Store(std::string_view field, const Value& v);

  App& app_;
  workarea::Area& area_;
  // Built from area_, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  browser::AreaSource source_;
  const bool receipt_;
  // A copy of the browser's frozen column count for the title line; 0 when nothing is locked.
  int frozen_ = 0;
  bool NOEDIT = true;
};

std::vector<browser::Column> Review::Columns() {
  std::vector<browser::Column> columns;
  const std::span<const ColumnDef> defs =
      receipt_ ? std::span<const ColumnDef>(kReceiptColumns) : kReviewColumns;
  for (const ColumnDef& def : defs) {
    Result<browser::Column> made = source_.FieldColumn(
        def.field, std::string(def.heading), std::string(def.picture));
    browser::Column c;
    if (made.ok()) {
      c = std::move(*made);
    } else {
      // A line without the field shows an empty column, so the others
      // keep their numbers.
      c.heading = std::string(def.heading);
      c.width = static_cast<int>(def.heading.size());
      c.text = [] { return std::string(); };
    }
    // Without a picture, or without the field in the file, the column can be looked at but not
    // edited.
    if (def.picture.empty() || !made.ok()) {
      c.edit = nullptr;
    } else {
      // Keeps the field's own cell editor but sends its result to Store, so that the figures
      // depending on it are recomputed. The lambda holds `this`, so the columns must not outlive
      // the Review; `field` points into the constant tables.
      c.edit = [this, field = def.field,
                edit = std::move(c.edit)]() -> std::optional<browser::CellEdit> {
        std::optional<browser::CellEdit> e = edit();
        if (!e) return e;
        e->store = [this, field](const Value& v) { return Store(field, v); };
        return e;
      };
    }
    columns.push_back(std::move(c));
  }
  return columns;
}

// Stores one edited cell. `s` lives outside the retried block because the caller of that block
// learns just whether it succeeded, while the kind of failure decides what the user is told.
Status Review::Store(std::string_view field, const Value& v) {
  Status s;
  const bool stored = app_.RetryOrSkip("Cannot store the order line", [&] {
    s = StoreLineFigure(area_, field, v.number());
    // A refused value is told below, not retried.
    return s.IsInvalidArgument() ? Status::Ok() : s;
  });
  if (s.IsInvalidArgument()) ui::MSG(app_, s.message());
  if (!stored || !s.ok()) return s.ok() ? Status::IOError("the line was not stored") : s;
  // A new pack belongs to the item as well as to the line, so it alone goes on to the inventory.
  // The line is already stored by then, and stays so if the inventory update is skipped.
  if (field != "PKG") return s;
  Result<Value> plu = area_.Get("PLU");
  if (!plu.ok()) return plu.status();
  // Remembered so that the browser finds the order on the same line after the inventory has been
  // opened and closed.
  const int64_t line = area_.RecNo();
  ui::PLSWAIT(app_, true, " Updating PKG In Inventory File");
  // The inventory is opened in the area after the order's, so the order itself stays open.
  app_.RetryOrSkip("Cannot store the pack in " + app_.LISTFL, [&] {
    return SetInventoryPack(app_, plu->text(), v.number(), app_.areas().current() + 1);
  });
  ui::PLSWAIT(app_, false);
  (void)area_.GoTo(line);
  return Status::Ok();
}

void Review::TitleLine() {
  term::Grid& g = app_.grid();
  const uint8_t attr = app_.colour().standard();
  // The whole row is blanked first, or the end of a longer earlier title would show behind a
  // shorter one.
  g.Fill(0, 0, 0, term::kCols - 1, ' ', attr);
  const std::string text = frozen_ > 0 ? "Columns Frozen At " + std::to_string(frozen_)
                                       : "Order File " + app_.ORDERFL;
  g.Write(0, 0, frozen_ > 0 ? text : value::PadCenter(text, term::kCols), attr);
}

void Review::Freeze(Browser& b, int column) {
  // When the toggle reports no change, the title and the kept count stay as they are.
  if (!ui::ToggleFreeze(app_, b, column, 1, kLastFrozen)) return;
  frozen_ = b.freeze();
  TitleLine();
}

void Review::Help() {
  if (receipt_) {
    ui::MSG(app_, "                         SHIPMENT RECEIVED", " ",
            "> In the RECEIVED column enter the number you received as per the",
            "packing slips. The number shown is the quantity ordered. Change",
            "it only if it is different from the quantity received.", " ",
            "> Please note that you should enter the number of items that",
            "were received, not the number of packages. The only place where",
            "quantities are shown by the package is on orders to suppliers.");
    return;
  }
  ui::MSG(app_, "                            REVIEW AN ORDER", " ",
          "> You can use this window to review and edit the order. Move around",
          "with the ARROW keys, PAGEUP/PAGEDOWN, CTRL-ARROW, CTRL-PAGEUP/PAGEDOWN", " ",
          "> Press F6 to lock the current column in place as you scroll the rest.",
          "This applies only to columns 1,2,3 & 4. Press F6 again to unlock.", " ",
          "> Press F10 to exit.");
  ui::MSG(app_, "                      REVIEW AN ORDER (continued)", " ",
          "> In the QTY column is the quantity that the system has calculated",
          "for your order. You need to change it only if you decide the system",
          "is ordering too much or too little.", " ",
          "> Please note - if the PACK quantity is greater than 1 then QTY is",
          "is the number of PACKAGES being ordered, not the number of items. If",
          "you change PACK here it will also be changed in the inventory records.");
}

Action Review::EditCell(Browser& b, term::Key k) {
  const browser::EditResult r = ui::EditCellWithInsert(app_, b, k);
  // The whole row is repainted, as a new quantity or pack also changes ORDERCOST further along the
  // same line.
  return r.changed ? Action::kRepaintRow : Action::kSkip;
}

Action Review::OnKey(Browser& b, const browser::KeyEvent& e) {
  // Tested before the key is looked at, so once the program is closing any key ends the review.
  if (app_.quitting()) return Action::kLeave;
  switch (e.key) {
    case key::kF1:
      Help();
      return Action::kSkip;
    case key::kF6:
      // Columns are not locked while receiving, but the key is still used up here.
      if (!receipt_) Freeze(b, e.column);
      return Action::kSkip;
    case key::kIns:
      ui::TOG_INSERT(app_);
      return Action::kSkip;
    case key::kEscape:
    case key::kF10:
      return Action::kLeave;
    default:
      break;
  }
  const bool editable =
      e.column == kQuantityColumn || (!receipt_ && e.column == kPackColumn);
  // Keys outside this range, and keys on columns not open to editing, are passed back so that the
  // browser can act on them, for instance to move the cursor.
  const bool may_edit = e.key == key::kEnter || (e.key >= key::kSpace && e.key <= 248);
  if (!editable || !may_edit) return Action::kContinue;
  const bool data = ui::ISDATA(app_, e.key, NOEDIT);
  // Typing data opens the cell when ISDATA accepts the key; Enter opens it only from privilege
  // value 2 of XPRV upward. Otherwise the key is dropped.
  if (data || (e.key == key::kEnter && app_.XPRV >= 2)) return EditCell(b, e.key);
  return Action::kSkip;
}

void Review::Run() {
  ui::CLS(app_);
  TitleLine();
  Browser b(source_, Columns(), ui::TableLook("SCAN5", true));
  const uint8_t attr = app_.colour().standard();
  ui::DrawBox(app_, 2, 0, 23, term::kCols - 1, Utf8ToCp437("╒═╕│╛═╘│"), attr);
  app_.grid().Write(
      1, 0,
      value::PadCenter(receipt_ ? kReceiptTitle : kReviewTitle, term::kCols, '\xC4'),
      attr);
  ui::Say(app_, 24, 0, receipt_ ? "F1Help   F10Exit" : "F1Help   F6Lock   F10Exit");
  b.Run(app_.ui(),
        [this](Browser& br, const browser::KeyEvent& e) { return OnKey(br, e); });
  // A read error met while browsing is held in the source, and is told here after the browser has
  // closed.
  if (!source_.status().ok()) {
    app_.RetryOrSkip("Cannot read " + app_.ORDERFL, [&] { return source_.status(); });
  }
}

}  // namespace

// Tries the number in the field's own stored format. A field the table does not have counts as not
// fitting, so callers refuse the value before any write.
bool FieldFits(const workarea::Area& area, std::string_view field, const Decimal& v) {
  const int i = area.table().FieldIndex(field);
  return i >= 0 && table::FormatNumber(area.table().field(i), v).ok();
}

// The bytes are copied, so moving the area afterwards does not alter the change. The table is only
// pointed to and must outlive it.
table::RecordChange CurrentRecord(workarea::Area& area) {
  return {&area.table(), area.RecNo(), std::string(area.table().Current().bytes())};
}

// Edits the record image in memory, not the file. An error leaves the fields before it already set
// in the image, so a change that failed must not be applied.
Status SetFields(table::RecordChange* change,
                 const std::vector<std::pair<std::string_view, value::Value>>& fields) {
  const table::Table& t = *change->table;
  for (const auto& [name, v] : fields) {
    const int field = t.FieldIndex(name);
    if (field < 0) {
      return Status::NotFound("no field " + std::string(name) + " in " +
                              table::BaseName(t.path()));
    }
    VANTOR_RETURN_IF_ERROR(t.PutIn(&change->after, field, v));
  }
  return Status::Ok();
}

// Moves the area to `recno` and leaves it there. The change joins the list after all its fields
// are set, so a failure adds nothing.
Status ChangedRecord(workarea::Area& area, int64_t recno,
                     const std::vector<std::pair<std::string_view, value::Value>>& fields,
                     std::vector<table::RecordChange>* changes) {
  VANTOR_RETURN_IF_ERROR(area.GoTo(recno));
  table::RecordChange change = CurrentRecord(area);
  VANTOR_RETURN_IF_ERROR(SetFields(&change, fields));
  changes->push_back(std::move(change));
  return Status::Ok();
}

// The quantity counts packs when there is a pack, else single items. At a unit cost of 1.50, 3
// packs of 12 give 36 items and 54.00; with a pack of 0, 3 gives 3 items and 4.50.
LineOrder Recompute(const Decimal& quantity, const Decimal& pack,
                    const Decimal& unit_cost) {
  const Decimal items = pack.Sign() > 0 ? pack * quantity : quantity;
  return {items, unit_cost * items};
}

// Stores a figure in the current line together with those that follow from it. Ranges and field
// widths are all tested before the first Put, and a value refused there comes back as
// InvalidArgument with the text for the user.
Status StoreLineFigure(workarea::Area& order, std::string_view field, const Decimal& v) {
  const bool pack = field == "PKG";
  if (field == "RECVD") {
    if (v.Sign() < 0 || v > kMaxQuantity)
      return Status::InvalidArgument("The Quantity Must Be From 0 To 99999.99");
    Result<Decimal> unit = NumberOf(order, "UNITCOST");
    if (!unit.ok()) return unit.status();
    // A received quantity is already in items, so the pack plays no part: 30 received at 1.50 cost
    // 45.00. The ordered quantity and OQITEMS are left alone.
    const Decimal cost = *unit * v;
    if (!FieldFits(order, "ORDERCOST", cost))
      return Status::InvalidArgument("That Would Cost More Than The Line Holds");
    Status s = order.Put("RECVD", Value::Number(v));
    if (s.ok()) s = order.Put("ORDERCOST", Value::Number(cost));
    if (s.ok()) s = order.Skip(0);
    // Drops what was set so far, so the quantity is not kept without its matching cost.
    if (!s.ok()) order.DiscardChanges();
    return s;
  }
  if (v.Sign() < 0 || v > (pack ? Decimal(kMaxPack) : kMaxQuantity)) {
    return Status::InvalidArgument(pack ? "The Pack Must Be From 0 To 9999"
                                        : "The Quantity Must Be From 0 To 99999.99");
  }
  // The edited figure comes from `v` and the other from the line. With ORDQTY 3 in the line, a new
  // pack of 6 gives 18 items.
  Result<Decimal> quantity = pack ? NumberOf(order, "ORDQTY") : Result<Decimal>(v);
  Result<Decimal> size = pack ? Result<Decimal>(v) : NumberOf(order, "PKG");
  Result<Decimal> unit = NumberOf(order, "UNITCOST");
  if (!quantity.ok()) return quantity.status();
  if (!size.ok()) return size.status();
  if (!unit.ok()) return unit.status();
  const LineOrder line = Recompute(*quantity, *size, *unit);
  // The item count goes into both OQITEMS and RECVD, so it has to fit each of them.
  if (!FieldFits(order, "OQITEMS", line.items) ||
      !FieldFits(order, "RECVD", line.items) ||
      !FieldFits(order, "ORDERCOST", line.cost)) {
    return Status::InvalidArgument(
        "That Would Order More Items Or Cost Than The Line Holds");
  }
  Status s = order.Put(field, Value::Number(v));
  if (s.ok()) s = order.Put("OQITEMS", Value::Number(line.items));
  if (s.ok()) s = order.Put("ORDERCOST", Value::Number(line.cost));
  // What is ordered is also the figure proposed as received, so a change here replaces a received
  // quantity entered earlier.
  if (s.ok()) s = order.Put("RECVD", Value::Number(line.items));
  // Written at once, so that a failure leaves the line as the file holds it.
  if (s.ok()) s = order.Skip(0);
  if (!s.ok()) order.DiscardChanges();
  return s;
}

// Opens the inventory in `area`, sets the pack of the item with this code, closes it and selects
// the former area again. A code not found changes nothing and is no error.
Status SetInventoryPack(App& app, const std::string& plu, const Decimal& pack, int area) {
  const std::string code = value::TrimRight(plu);
  // A blank code names no item, so the inventory is not even opened.
  if (value::AllTrim(code).empty()) return Status::Ok();
  const int selected = app.areas().current();
  VANTOR_RETURN_IF_ERROR(app.areas().Select(area));
  workarea::Area& inventory = app.areas().Current();
  Status s = ui::UseInventory(app, {app.ALPHAINDX});
  if (s.ok()) {
    Result<bool> found = inventory.Seek(Value::Char(code));
    if (!found.ok()) s = found.status();
    // Keys that only begin with the code are other items.
    while (s.ok() && *found && !inventory.Eof()) {
      Result<Value> c = inventory.Get("PLU");
      if (!c.ok()) {
        s = c.status();
        break;
      }
      // Both codes are compared without trailing blanks: for code 12, landing on 123 ends the
      // search with nothing written.
      if (value::TrimRight(c->text()) != code) break;
      s = inventory.Put("PKG", Value::Number(pack));
      if (s.ok()) s = inventory.Commit();
      // One record at most is changed; the loop serves as a test that can be left early.
      break;
    }
  }
  // Closed after a failure too. The first error is the one returned, and a closing error counts
  // only if nothing failed before it.
  if (inventory.InUse()) {
    const Status closed = inventory.Close();
    if (s.ok()) s = closed;
  }
  (void)app.areas().Select(selected);
  return s;
}

void SCAN5(App& app, bool receipt) {
  workarea::Area& area = app.areas().Current();
  // Receiving shows only the lines ordered.
  if (receipt && !area.SetFilter("ORDQTY > 0").ok()) return;
  // Setting the filter need not move the record pointer, so this brings it to the first line that
  // passes.
  if (receipt) (void)area.GoTop();
  Review(app, receipt).Run();
  // An empty predicate takes the filter off again, so that later work on the order sees all its
  // lines.
  area.SetFilter(table::Predicate{});
}

}  // namespace vantor::purchasing
