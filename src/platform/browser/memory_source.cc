/*
 * Keeps a table's records in memory and moves a cursor over them for the browser. Records stay
 * where they were appended, while `order_` lists their numbers in sorted order and `position_of_`
 * maps a number back to its place there. The cursor `pos_` is therefore an index into `order_`,
 * not a record number. Hidden records remain in `order_` and are passed over as the cursor moves.
 * Columns made here read and write whichever record the cursor is on when they are called.
 */
#include "platform/browser/memory_source.h"

#include <algorithm>
#include <utility>

#include "platform/value/text.h"

namespace vantor::browser {
namespace {

value::Value BlankOf(const FieldDef& f) {
  switch (f.type) {
    case value::Type::kNumeric:
      return value::Value::Number(value::Decimal());
    case value::Type::kDate:
      return value::Value::FromDate(value::Date());
    case value::Type::kLogical:
      return value::Value::Logical(false);
    case value::Type::kMemo:
      return value::Value::Memo("");
    case value::Type::kChar:
      break;
  }
  // A negative width is clamped to 0, as the cast to size_t would turn it into a huge count.
  return value::Value::Char(std::string(static_cast<size_t>(std::max(f.width, 0)), ' '));
}

// Orders two values of one field; values of different types by type.
bool Less(const value::Value& a, const value::Value& b) {
  if (a.type() != b.type()) return a.type() < b.type();
  switch (a.type()) {
    case value::Type::kNumeric:
      return a.number() < b.number();
    case value::Type::kDate:
      return a.date() < b.date();
    case value::Type::kLogical:
      return a.logical() < b.logical();
    case value::Type::kChar:
    case value::Type::kMemo:
      break;
  }
  return a.text() < b.text();
}

}  // namespace

MemorySource::MemorySource(std::vector<FieldDef> fields) : fields_(std::move(fields)) {}

// Surplus values are dropped, and a value whose type differs from its field's becomes a blank. A
// current record stays current even if sorting puts the new one ahead of it.
int64_t MemorySource::Append(std::vector<value::Value> values) {
  const int64_t recno = RecCount() + 1;
  const int64_t current = RecNo();
  values.resize(fields_.size());
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (values[i].type() != fields_[i].type) {
      values[i] = BlankOf(fields_[i]);
    } else if (fields_[i].type == value::Type::kChar) {
      values[i] = value::Value::Char(value::PadRight(values[i].text(), fields_[i].width));
    }
  }
  records_.push_back({std::move(values), false});
  order_.push_back(recno);
  position_of_.push_back(order_.size() - 1);
  if (order_field_ >= 0) Sort();
  if (current > 0) pos_ = position_of_[static_cast<size_t>(current - 1)];
  return recno;
}

// `recno` counts from 1 and `field` from 0, both unchecked. Writing to the order field through
// this reference does not sort; call Reorder() afterwards.
value::Value& MemorySource::at(int64_t recno, int field) {
  return records_[static_cast<size_t>(recno - 1)].values[static_cast<size_t>(field)];
}

const value::Value& MemorySource::at(int64_t recno, int field) const {
  return records_[static_cast<size_t>(recno - 1)].values[static_cast<size_t>(field)];
}

int MemorySource::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// An unknown name acts like an empty one: FieldIndex() gives -1 and the records return to record
// number order.
void MemorySource::SetOrder(std::string_view name) {
  order_field_ = name.empty() ? -1 : FieldIndex(name);
  Sort();
}

void MemorySource::SetDeleted(int64_t recno, bool deleted) {
  records_[static_cast<size_t>(recno - 1)].deleted = deleted;
}

bool MemorySource::Deleted(int64_t recno) const {
  return records_[static_cast<size_t>(recno - 1)].deleted;
}

void MemorySource::Reorder() { Sort(); }

void MemorySource::Sort() {
  const int64_t current = RecNo();
  // Starting from record number order makes the stable sort break ties by record number, whatever
  // the order was before. Keys B, A, A for records 1 to 3 give `order_` 2, 3, 1 and `position_of_`
  // 2, 0, 1.
  std::sort(order_.begin(), order_.end());
  if (order_field_ >= 0) {
    std::stable_sort(order_.begin(), order_.end(), [this](int64_t a, int64_t b) {
      return Less(at(a, order_field_), at(b, order_field_));
    });
  }
  for (size_t p = 0; p < order_.size(); ++p)
    position_of_[static_cast<size_t>(order_[p] - 1)] = p;
  if (current > 0) pos_ = position_of_[static_cast<size_t>(current - 1)];
}

// `name` must be one of the fields. The callbacks hold `this`, so the source must outlive the
// column.
Column MemorySource::FieldColumn(std::string_view name, std::string heading,
                                 std::string picture) {
  const int field = FieldIndex(name);
  const FieldDef def = fields_[static_cast<size_t>(field)];
  Column c;
  c.heading = std::move(heading);
  c.width = def.width;
  c.text = [this, field, def] {
    if (Eof()) return std::string();
    return FieldText(at(RecNo(), field), def.width, def.decimals);
  };
  c.edit = [this, field, def, picture = std::move(picture)]() -> std::optional<CellEdit> {
    if (Eof() || def.type == value::Type::kMemo) return std::nullopt;
    CellEdit e;
    e.value = at(RecNo(), field);
    e.name = def.name;
    e.picture = picture;
    e.width = def.width;
    e.decimals = def.decimals;
    e.store = [this, field, def](const value::Value& v) {
      if (Eof()) return Status::NotFound("no current record");
      if (v.type() != def.type) return Status::InvalidArgument("value of another type");
      value::Value stored = v;
      if (def.type == value::Type::kChar)
        stored = value::Value::Char(value::PadRight(v.text(), def.width));
      at(RecNo(), field) = std::move(stored);
      // Sorting moves the edited record to its new place and keeps the cursor on it.
      if (field == order_field_) Sort();
      return Status::Ok();
    };
    return e;
  };
  return c;
}

bool MemorySource::Visible(size_t pos) const {
  const int64_t recno = order_[pos];
  if (hide_deleted_ && Deleted(recno)) return false;
  return !filter_ || filter_(recno);
}

void MemorySource::GoTop() {
  pos_ = 0;
  while (pos_ < order_.size() && !Visible(pos_)) ++pos_;
  bof_ = Eof();
}

void MemorySource::GoBottom() {
  pos_ = order_.size();
  // `p` is one past the position tested, so the unsigned counter can stop at 0 without wrapping.
  for (size_t p = order_.size(); p > 0; --p) {
    if (Visible(p - 1)) {
      pos_ = p - 1;
      break;
    }
  }
  bof_ = Eof();
}

// Returns the signed number of visible records moved, stopping on the last one found. With record
// 3 of 5 hidden, Skip(5) from record 2 ends on 5 and returns 2; Skip(-5) from 4 ends on 1, returns
// -2 and sets `bof_`.
int64_t MemorySource::Skip(int64_t n) {
  if (Eof()) {
    bof_ = true;
    return 0;
  }
  const int64_t step = n > 0 ? 1 : -1;
  int64_t moved = 0;
  size_t p = pos_;
  while (moved != n) {
    // The next position in view in the direction of the move.
    size_t q = p;
    bool found = false;
    while (step > 0 ? q + 1 < order_.size() : q > 0) {
      q = step > 0 ? q + 1 : q - 1;
      if (Visible(q)) {
        found = true;
        break;
      }
    }
    if (!found) break;
    p = q;
    moved += step;
  }
  pos_ = p;
  bof_ = n < 0 && moved != n;
  return moved;
}

int64_t MemorySource::RecNo() const { return Eof() ? 0 : order_[pos_]; }

// Hidden records are accepted too, so callers that care must ask InView(). A number out of range
// leaves the cursor alone.
bool MemorySource::GoTo(int64_t recno) {
  if (recno < 1 || recno > RecCount()) return false;
  pos_ = position_of_[static_cast<size_t>(recno - 1)];
  bof_ = false;
  return true;
}

bool MemorySource::InView() const { return !Eof() && Visible(pos_); }

std::string MemorySource::OrderKey() const {
  if (order_field_ < 0 || Eof()) return "";
  const FieldDef& f = fields_[static_cast<size_t>(order_field_)];
  return FieldText(at(RecNo(), order_field_), f.width, f.decimals);
}

}  // namespace vantor::browser
