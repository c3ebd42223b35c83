#include "platform/browser/area_source.h"

#include <optional>
#include <utility>

#include "platform/value/text.h"

namespace vantor::browser {
namespace {

using value::Type;
using value::Value;

// Memo cells show a fixed word, never the text (reading it would cost a
// memo-file read per painted cell).
constexpr int kMemoWidth = 4;

std::string MemoText() { return FieldText(Value::Memo(""), kMemoWidth, 0); }

// A key value as text that changes whenever the key does.
std::string KeyText(const Value& v) {
  switch (v.type()) {
    case Type::kNumeric:
      return v.number().ToString();
    case Type::kDate:
      return v.date().DTOS();
    case Type::kLogical:
      return v.logical() ? "T" : "F";
    case Type::kChar:
    case Type::kMemo:
      break;
  }
  return v.text();
}

// The width a column of expression `e` shows its values in; 0 when only a
// value can tell (a text of unknown length).
int ExpressionWidth(const expr::Expression& e) {
  switch (e.type()) {
    case Type::kNumeric:
      return e.width() > 0 ? e.width() : 10;
    case Type::kDate:
      return 8;
    case Type::kLogical:
      return 1;
    case Type::kMemo:
      return kMemoWidth;
    case Type::kChar:
      break;
  }
  return e.width();
}

}  // namespace

bool AreaSource::Note(const Status& s) const {
  if (!s.ok() && status_.ok()) status_ = s;
  return s.ok();
}

void AreaSource::Return(int64_t recno) {
  if (area_.RecNo() == recno && !area_.table().Changed()) return;
  // Lost even the record it came from: the view ends here.
  if (!Note(area_.GoTo(recno))) (void)area_.GoTo(0);
}

// ---------------------------------------------------------------- moves

void AreaSource::GoTop() {
  if (!Note(area_.GoTop())) (void)area_.GoTo(0);
  bof_ = Eof();
}

void AreaSource::GoBottom() {
  if (!Note(area_.GoBottom())) (void)area_.GoTo(0);
  bof_ = Eof();
}

int64_t AreaSource::Skip(int64_t n) {
  if (n == 0) {
    bof_ = false;
    return 0;
  }
  const int64_t step = n > 0 ? 1 : -1;
  int64_t moved = 0;
  if (Eof()) {
    if (step > 0) return 0;
    // Back from the end of the table: the last record in view.
    if (!Note(area_.Skip(-1))) (void)area_.GoTo(0);
    if (Eof()) {
      bof_ = true;
      return 0;
    }
    moved = -1;
  }
  while (moved != n) {
    const int64_t from = area_.RecNo();
    if (!Note(area_.Skip(step))) {
      Return(from);
      break;
    }
    // The area runs past the last record to the end of the table, and back
    // over the first onto the first record in view: either way the record
    // moved from is where the view ends.
    if (step > 0 ? area_.Eof() : area_.Bof()) {
      Return(from);
      break;
    }
    moved += step;
  }
  bof_ = n < 0 && moved != n;
  return moved;
}

bool AreaSource::GoTo(int64_t recno) {
  if (recno < 1 || recno > area_.RecCount()) return false;
  if (!Note(area_.GoTo(recno))) return false;
  bof_ = false;
  return true;
}

bool AreaSource::InView() const {
  if (Eof()) return false;
  Result<bool> visible = area_.table().Visible();
  if (!Note(visible.status())) return false;
  return *visible;
}

std::string AreaSource::OrderKey() const {
  if (Eof() || area_.order() == 0) return "";
  return KeyText(area_.KeyValue());
}

// ---------------------------------------------------------------- columns

Result<Column> AreaSource::FieldColumn(std::string_view name, std::string heading,
                                       std::string picture) {
  const int index = area_.table().FieldIndex(name);
  if (index < 0) {
    return Status::NotFound("no field " + value::Upper(name) + " in " + area_.alias());
  }
  const table::Field field = area_.table().field(index);
  Column c;
  c.heading = std::move(heading);
  c.width = field.type == Type::kMemo ? kMemoWidth : field.width;
  c.text = [this, index, field]() -> std::string {
    if (Eof()) return "";
    if (field.type == Type::kMemo) return MemoText();
    Result<Value> v = area_.Get(index);
    if (!Note(v.status())) return std::string(static_cast<size_t>(field.width), ' ');
    return FieldText(*v, field.width, field.decimals);
  };
  if (field.type == Type::kMemo) return c;
  c.edit = [this, index, field,
            picture = std::move(picture)]() -> std::optional<CellEdit> {
    if (Eof()) return std::nullopt;
    Result<Value> v = area_.Get(index);
    if (!Note(v.status())) return std::nullopt;
    CellEdit e;
    e.value = std::move(*v);
    e.name = value::Upper(field.name);
    e.picture = picture;
    e.width = field.width;
    e.decimals = field.decimals;
    e.store = [this, index](const Value& typed) { return Store(index, typed); };
    return e;
  };
  return c;
}

Result<Column> AreaSource::ExpressionColumn(std::string_view text, std::string heading) {
  Result<expr::Expression> compiled = area_.Compile(text);
  if (!compiled.ok()) return compiled.status();
  const expr::Expression e = std::move(*compiled);
  const int width = ExpressionWidth(e);
  Column c;
  c.heading = std::move(heading);
  c.width = width;
  c.text = [this, e, width]() -> std::string {
    if (Eof()) return "";
    switch (e.type()) {
      case Type::kMemo:
        return MemoText();
      case Type::kChar: {
        std::string out;
        e.EvalText(area_.row(), &out, area_.eval_options());
        return width > 0 ? value::PadRight(out, width) : out;
      }
      default:
        return FieldText(area_.Eval(e), width, e.decimals());
    }
  };
  return c;
}

Status AreaSource::Store(int field, const Value& v) {
  if (Eof()) return Status::NotFound("no current record in " + area_.alias());
  VANTOR_RETURN_IF_ERROR(area_.Put(field, v));
  // Written at once: a write the file or an index refuses is told now, and
  // the record goes back to what the file holds.
  Status written = area_.Skip(0);
  if (!written.ok()) area_.DiscardChanges();
  return written;
}

}  // namespace vantor::browser
