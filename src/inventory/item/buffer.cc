/*
 * Moves an item between the buffer variables and the current record, and derives the year-to-date
 * figures from the record's price levels. Clearing, retrieving and replacing all walk
 * core::ItemBufferSlots, which pairs a field name with a variable, so a field added there takes
 * part in all three. The totals are computed from the record and not from the buffer, so edits
 * count only after ReplaceBuffer. Errors return at once, leaving earlier writes in place.
 */
#include "inventory/item/buffer.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/item_buffer.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::inventory {
namespace {

using value::Decimal;
using value::Value;

// Fields REPLACE never writes: the year's totals are derived, BKORDER
// belongs to the year-end close.
bool WrittenBack(std::string_view field) {
  return field != "BKORDER" && field != "YTDTOTAL" && field != "YTDGROSS";
}

// Builds the name of a numbered field: Level("PRICE", 2) is "PRICE2".
std::string Level(std::string_view stem, int n) {
  return std::string(stem) + std::to_string(n);
}

Result<Decimal> NumberField(App& app, const std::string& field) {
  Result<Value> v = app.areas().Current().Get(field);
  if (!v.ok()) return v.status();
  return v->number();
}

}  // namespace

void ClearBuffer(App& app) {
  for (const core::BufferSlot& slot : core::ItemBufferSlots(app)) {
    std::visit(
        [](auto* p) {
          using T = std::remove_pointer_t<decltype(p)>;
          // A text's present length is its field width, so it is filled with blanks and not
          // emptied; the other types fall back to their default value.
          if constexpr (std::is_same_v<T, std::string>) {
            *p = std::string(p->size(), ' ');
          } else {
            *p = T{};
          }
        },
        slot.var);
  }
  // The notes have no slot, so the loop above doesn't reach them.
  app.XNOTES.clear();
}

Status RetrieveBuffer(App& app) {
  workarea::Area& area = app.areas().Current();
  for (const core::BufferSlot& slot : core::ItemBufferSlots(app)) {
    Result<Value> v = area.Get(slot.field);
    // Slots before the failing one already hold the new record's values; a repeated call starts
    // again from the first.
    if (!v.ok()) return v.status();
    core::SetVariable(slot.var, *v);
  }
  return Status::Ok();
}

Status ReplaceBuffer(App& app) {
  // This changes the buffer itself, so the caller sees the 1 as well.
  if (app.XPKG.IsZero()) app.XPKG = 1;
  workarea::Area& area = app.areas().Current();
  for (const core::BufferSlot& slot : core::ItemBufferSlots(app)) {
    if (!WrittenBack(slot.field)) continue;
    Value v = core::VariableValue(slot.var);
    // Only the stored value is replaced: with XUNITCOST 1.20 the record gets 1.20 while XADJCOST
    // stays 0.
    if (slot.field == "ADJCOST" && app.XADJCOST.IsZero())
      v = Value::Number(app.XUNITCOST);
    if (Status s = area.Put(slot.field, v); !s.ok()) return s;
  }
  return Status::Ok();
}

Result<bool> ToggleMark(App& app) {
  workarea::Area& area = app.areas().Current();
  Result<Value> mark = area.Get("PRTFLAG");
  if (!mark.ok()) return mark.status();
  // A value that isn't a logical counts as unmarked, so the first toggle sets the mark.
  const bool marked = !(mark->type() == value::Type::kLogical && mark->logical());
  if (Status s = area.Put("PRTFLAG", Value::Logical(marked)); !s.ok()) return s;
  return marked;
}

Status FixYtd(App& app) {
  workarea::Area& area = app.areas().Current();
  // The record is made safe on disk; the indexes, marked dirty on disk
  // since their first change, are written when the table is closed (or
  // rebuilt on the next open after a crash). Writing a 100,000-item name
  // index on every store would cost more than the store itself.
  if (Status s = area.table().Commit(); !s.ok()) return s;
  // Starts at 2 so that the first level keeps its price even when nothing was sold at it.
  for (int n = 2; n <= 7; ++n) {
    Result<Decimal> sold = NumberField(app, Level("YTD", n));
    if (!sold.ok()) return sold.status();
    Result<Decimal> price = NumberField(app, Level("PRICE", n));
    if (!price.ok()) return price.status();
    if (sold->IsZero() && !price->IsZero()) {
      if (Status s = area.Put(Level("PRICE", n), Value::Number(0)); !s.ok()) return s;
    }
  }
  return Status::Ok();
}

Result<YtdTotals> RecordTotals(App& app) {
  YtdTotals t;
  for (int n = 1; n <= 7; ++n) {
    Result<Decimal> sold = NumberField(app, Level("YTD", n));
    if (!sold.ok()) return sold.status();
    Result<Decimal> price = NumberField(app, Level("PRICE", n));
    if (!price.ok()) return price.status();
    t.total += *sold;
    t.gross += *sold * *price;
  }
  // Rounded once, after summing: two levels of 3.125 give 6.25, where rounding each first would
  // give 6.26.
  t.gross = t.gross.Round(2);
  return t;
}

Result<YtdTotals> StoreTotals(App& app) {
  // Both totals are worked out before either field is written, so a failed read leaves the record
  // untouched.
  Result<YtdTotals> t = RecordTotals(app);
  if (!t.ok()) return t.status();
  workarea::Area& area = app.areas().Current();
  if (Status s = area.Put("YTDTOTAL", Value::Number(t->total)); !s.ok()) return s;
  if (Status s = area.Put("YTDGROSS", Value::Number(t->gross)); !s.ok()) return s;
  return t;
}

Result<Decimal> MonthlyActualSum(App& app) {
  static constexpr std::string_view kMonths[] = {
      "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  Decimal sum;
  for (std::string_view m : kMonths) {
    Result<Decimal> v = NumberField(app, std::string(m) + "ACT");
    if (!v.ok()) return v.status();
    sum += *v;
  }
  return sum;
}

// Works from memory alone and so cannot fail, unlike MonthlyActualSum, which reads the record's
// fields.
Decimal BufferMonthlySum(const App& app) {
  Decimal sum;
  for (const Decimal* month : {&app.XJANACT, &app.XFEBACT, &app.XMARACT, &app.XAPRACT,
                               &app.XMAYACT, &app.XJUNACT, &app.XJULACT, &app.XAUGACT,
                               &app.XSEPACT, &app.XOCTACT, &app.XNOVACT, &app.XDECACT}) {
    sum += *month;
  }
  return sum;
}

}  // namespace vantor::inventory
