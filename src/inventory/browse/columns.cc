// The table view's columns and what an edited cell stores.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inventory/browse/view.h"
#include "inventory/item/checks.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/message.h"

namespace vantor::inventory::brws {
namespace {

using value::Value;

std::string Bangs(int n) { return std::string(static_cast<size_t>(n), '!'); }

constexpr char kReceivedQuestion[] =
    "  Add Entries In This Column To The On Hand Figures ?";

// An arrow key that accepted the cell is still waiting to move the
// highlight; it must not answer what is asked about the cell, so it is
// held back meanwhile.
class HeldArrow {
 public:
  // Peek only looks at the waiting key, and Poll takes it out when it is an up or down arrow.
  // Another waiting key is left for the question or message that follows.
  explicit HeldArrow(term::Keyboard& kb) : kb_(kb), held_(kb.Peek()) {
    hold_ = held_ == term::key::kUp || held_ == term::key::kDown;
    if (hold_) (void)kb_.Poll();
  }
  ~HeldArrow() {
    // The arrow goes back when the holder leaves its scope, so the holder must live until the last
    // question or message about the cell is done.
    if (hold_) kb_.Push(held_);
  }
  // A copy would push the same arrow back a second time.
  HeldArrow(const HeldArrow&) = delete;
  HeldArrow& operator=(const HeldArrow&) = delete;

 private:
  term::Keyboard& kb_;
  const term::Key held_;
  bool hold_ = false;
};

}  // namespace

// Both orders put three columns between MARK and DEPT., so from DEPT. on a column has the same
// number in either: QTY RECVD is the 18th both ways. Columns and StoreCell pick out special
// columns by number, so kMarkColumn and kReceivedColumn must follow a change in this list.
std::vector<ColumnDef> ColumnTable(bool name_order) {
  const ColumnDef item{"PROD", "ITEM", Bangs(30)};
  const ColumnDef size{"SIZE", "SIZE", Bangs(6)};
  const ColumnDef code{"PLU", "CODE", Bangs(12)};
  std::vector<ColumnDef> t = {{"PRTFLAG", "MARK", ""}};
  if (name_order) {
    t.insert(t.end(), {item, size, code});
  } else {
    t.insert(t.end(), {code, item, size});
  }
  t.insert(t.end(), {
                        {"CLASS", "DEPT.", Bangs(13)},
                        {"SUPPLIER", "SUPPLIER", Bangs(22)},
                        {"PKG", "PACK", "9999"},
                        {"UNITCOST", "WHOLS COST", "9999.99"},
                        {"ADJCOST", "ADJUS COST", "9999.99"},
                        {"UNITPRICE", "PRICE", "9999.99"},
                        {"ONHAND", "ONHAND", "99999.99"},
                        {"BASTOCK", " BASE", "99999"},
                        {"ROP", " ROP", "99999"},
                        {"ROQ", " ROQ", "99999"},
                        {"ONORDER", "ONORDER", "99999.99"},
                        {"ORDATE", "ORDER DATE", ""},
                        {"LASTSHIP", "LAST RECVD", ""},
                        {"RECVD", "QTY RECVD", "99999.99"},
                        {"YTDTOTAL", "SOLD", "999999.99"},
                        {"YTDGROSS", "GROSS", "9999999.99"},
                        {"VENDCODE", "SUPPL CODE", Bangs(12)},
                    });
  return t;
}

// Both texts are three characters long, the width MarkColumn sets.
std::string MarkText(bool marked) { return marked ? std::string("  \x04") : "   "; }

browser::Column TableView::MarkColumn() {
  const int field = area_.table().FieldIndex("PRTFLAG");
  browser::Column c;
  c.heading = "MARK";
  c.width = 3;
  // Without the field, or past the last record, the cell is empty. A value that cannot be read or
  // is not logical shows as unmarked.
  c.text = [this, field]() -> std::string {
    if (field < 0 || area_.Eof()) return "";
    Result<Value> v = area_.Get(field);
    return MarkText(v.ok() && v->type() == value::Type::kLogical && v->logical());
  };
  return c;  // never edited
}

std::vector<browser::Column> TableView::Columns() {
  std::vector<browser::Column> columns;
  // The order is looked at once, when the columns are built; a later change of index does not
  // rearrange columns already made.
  const std::vector<ColumnDef> table = ColumnTable(app_.INDXFL == app_.NAMEINDX);
  for (size_t i = 0; i < table.size(); ++i) {
    const ColumnDef& def = table[i];
    const int number = static_cast<int>(i) + 1;
    if (number == kMarkColumn) {
      columns.push_back(MarkColumn());
      continue;
    }
    Result<browser::Column> made =
        source_.FieldColumn(def.field, std::string(def.heading), def.picture);
    if (!made.ok()) {
      // A table without the field shows an empty column rather than none,
      // so the other columns keep their numbers.
      browser::Column empty;
      empty.heading = std::string(def.heading);
      // The heading's length is the width, as there is no field to take one from.
      empty.width = static_cast<int>(def.heading.size());
      empty.text = [] { return std::string(); };
      columns.push_back(std::move(empty));
      continue;
    }
    browser::Column c = std::move(*made);
    // Every store goes through the view: retried on failure, and the
    // received quantity may add to the stock.
    c.edit = [this, number, field = def.field,
              edit = std::move(c.edit)]() -> std::optional<browser::CellEdit> {
      std::optional<browser::CellEdit> e = edit();
      if (!e) return e;
      // The copy keeps the field's own store. StoreCell calls it through this copy, since the
      // store in e is replaced by the one that leads to StoreCell.
      const browser::CellEdit plain = *e;
      e->store = [this, number, field, plain](const Value& v) {
        return StoreCell(number, field, plain, v);
      };
      return e;
    };
    columns.push_back(std::move(c));
  }
  return columns;
}

Status TableView::StoreCell(int column, std::string_view field,
                            const browser::CellEdit& edit, const Value& typed) {
  Value v = typed;
  // The check comes before the first try at storing, so a refused value never reaches the record.
  // It may also change v, which is why v and not typed is stored below.
  if (!CellStorable(field, &v)) return Status::InvalidArgument("the item was not saved");
  Status last;
  const bool stored = app_.RetryOrSkip("Cannot store the item", [&] {
    // Kept outside the lambda so that, when the user gives up, the caller gets the status of the
    // latest try.
    last = edit.store(v);
    return last;
  });
  if (!stored) return last;
  // Reached only once the quantity itself is stored. The whole typed quantity is passed on, not
  // its difference from the old one.
  if (column == kReceivedColumn && v.type() == value::Type::kNumeric)
    AddReceived(v.number());
  return Status::Ok();
}

// Only the name and the code are checked; other fields and values that are not text pass as they
// are. On refusal the user has already been told why, and v is unchanged.
bool TableView::CellStorable(std::string_view field, Value* v) {
  const bool name = field == "PROD", code = field == "PLU";
  if (!(name || code) || !v->IsText()) return true;
  if (name && value::TrimRight(v->text()).empty()) {
    HeldArrow arrow(app_.keyboard());
    SayNoNameOrPrice(app_);
    return false;
  }
  if (!code) return true;
  // The code is checked and stored at the full length of XPLU, so a short entry such as 100 is
  // filled up with blanks first.
  std::string plu = value::PadRight(v->text(), static_cast<int>(app_.XPLU.size()));
  // Declared at this level so that the arrow is held during both CodeIsFree and the message after
  // it.
  HeldArrow arrow(app_.keyboard());
  if (!CodeIsFree(app_, &plu, area_.RecNo(), "T_BRWS")) {
    SayNoValidCode(app_);
    return false;
  }
  *v = Value::Char(plu);
  return true;
}

void TableView::AddReceived(const value::Decimal& received) {
  // The answer is kept in the view, so the question comes with the first received quantity stored
  // and holds for the later ones.
  if (!received_asked_) {
    HeldArrow arrow(app_.keyboard());
    add_received_ = ui::MSG_YN(app_, kReceivedQuestion);
    received_asked_ = true;
  }
  // This test follows the question, so even a first quantity of zero settles the answer, though it
  // adds nothing.
  if (!add_received_ || received.Sign() <= 0) return;
  // Stock and date change in one Update and are written together: 10.00 on hand and 4 received
  // give 14.00 with today as LASTSHIP.
  Update("Cannot store the item's stock on hand", [&] {
    Result<Value> onhand = area_.Get("ONHAND");
    if (!onhand.ok()) return onhand.status();
    VANTOR_RETURN_IF_ERROR(
        area_.Put("ONHAND", Value::Number(onhand->number() + received)));
    return area_.Put("LASTSHIP", Value::FromDate(app_.clock().Today()));
  });
}

// The change may run again on a retry, so it must read what it needs from the record each time, as
// AddReceived does with ONHAND. Discarding after a failure keeps a half-made change out of the
// next try.
bool TableView::Update(std::string_view what, const std::function<Status()>& change) {
  return app_.RetryOrSkip(what, [&] {
    Status s = change();
    // Written at once, so that a refusal is told now and the record is
    // left as the file holds it.
    if (s.ok()) s = area_.Skip(0);
    if (!s.ok()) area_.DiscardChanges();
    return s;
  });
}

}  // namespace vantor::inventory::brws
