/*
 * Moves records between tables and between a table and text. Appends add a blank record to the
 * destination and then put values into it field by field; copies walk the source through
 * ForEachChosen, which joins a cursor, a condition and a visitor. All of these work on the table's
 * current record, so whoever moves the source decides what the next Get, IsBlank or condition
 * sees. Text imports split every line into one cell per destination field, while text exports
 * build the whole output in memory before writing it. The append functions commit once, after the
 * last record has gone in.
 */
#include "platform/table/transfer.h"

#include <utility>

#include "platform/table/file_names.h"
#include "platform/value/text.h"

namespace vantor::table {
namespace {

using value::Date;
using value::Decimal;
using value::Type;
using value::Value;

// Character and memo fields may feed each other in both directions. Any other pair must match
// exactly, so a logical is not copied into a character field of the same name.
bool SameKind(Type a, Type b) {
  auto text = [](Type t) { return t == Type::kChar || t == Type::kMemo; };
  return a == b || (text(a) && text(b));
}

// Puts the place in front of the message, as in "record 1: value 13 does not fit field QTY (N
// 1.0)". The status is rebuilt under its own code so callers can still test for it; codes not
// listed here pass through without the prefix.
Status AtRecord(const Status& s, const char* what, int64_t n) {
  if (s.ok()) return s;
  const std::string msg =
      std::string(what) + " " + std::to_string(n) + ": " + s.message();
  switch (s.code()) {
    case Status::Code::kInvalidArgument:
      return Status::InvalidArgument(msg);
    case Status::Code::kCorruption:
      return Status::Corruption(msg);
    case Status::Code::kIOError:
      return Status::IOError(msg);
    default:
      return s;
  }
}

// An empty condition accepts the record. A condition that fails is an error for the caller, not a
// "no".
Result<bool> Meets(const Predicate& condition) {
  if (!condition) return true;
  return condition();
}

// Field positions of `names` in `t` (every field when empty).
Result<std::vector<int>> ChosenFields(const Table& t,
                                      const std::vector<std::string>& names) {
  std::vector<int> chosen;
  if (names.empty()) {
    for (int i = 0; i < t.FieldCount(); ++i) chosen.push_back(i);
    return chosen;
  }
  // Positions follow the order of `names`, and a name given twice yields its position twice.
  for (const std::string& name : names) {
    const int i = t.FieldIndex(name);
    // Both copy functions choose their fields before creating or writing anything, so an unknown
    // name leaves no output behind.
    if (i < 0) return Status::NotFound("no field " + name + " in " + BaseName(t.path()));
    chosen.push_back(i);
  }
  return chosen;
}

// Visits the records `def` chooses, calling `visit` on each.
Status ForEachChosen(Table& source, const CopySpec& def,
                     const std::function<Status()>& visit) {
  RecordCursor order = def.order ? def.order : ShownRecords(source);
  // The cursor moves the source first, then the condition and `visit` read the record it stopped
  // on. `visit` must leave the source where it is: the default cursor steps on from the current
  // record, so a move would skip or repeat records.
  for (bool first = true;; first = false) {
    auto more = order(first);
    if (!more.ok()) return more.status();
    if (!*more) return Status::Ok();
    auto keep = Meets(def.condition);
    if (!keep.ok()) return keep.status();
    if (*keep) VANTOR_RETURN_IF_ERROR(visit());
  }
}

// ---------------------------------------------------------------- Text input

// Reads a text file line by line (LF or CR LF), stopping at a 0x1A byte.
class LineReader {
 public:
  explicit LineReader(std::unique_ptr<File> file) : file_(std::move(file)) {}

  // Sets *line to the next line; false at the end of the text.
  Result<bool> Next(std::string* line) {
    // Cleared first, so true with an empty line means a blank line in the text, not its end.
    line->clear();
    while (true) {
      if (pos_ == buf_.size()) {
        // A last line without a line end is handed out once; the next call starts with a cleared
        // line and returns false.
        if (done_) return !line->empty();
        VANTOR_RETURN_IF_ERROR(file_->ReadAt(offset_, 64 * 1024, &buf_));
        // Advances by what was really read, so a short read simply leads to another one. Only an
        // empty read counts as the end.
        offset_ += buf_.size();
        pos_ = 0;
        if (buf_.empty()) {
          done_ = true;
          continue;
        }
      }
      const size_t end = buf_.find_first_of(std::string_view("\n\x1A", 2), pos_);
      // No line end in this buffer: keep the part and read on, so a line may span several buffers.
      if (end == std::string::npos) {
        line->append(buf_, pos_);
        pos_ = buf_.size();
        continue;
      }
      line->append(buf_, pos_, end - pos_);
      const bool eof_byte = buf_[end] == '\x1A';
      pos_ = end + 1;
      if (eof_byte) {
        // Emptying the buffer together with `done_` sends the next call straight to the end test
        // above. Bytes after the 0x1A are never looked at, even those already read.
        done_ = true;
        buf_.clear();
        pos_ = 0;
        return !line->empty();
      }
      // The CR is taken off the gathered line rather than looked for in the buffer, so a CR LF
      // pair split between two reads is still recognized.
      if (!line->empty() && line->back() == '\r') line->pop_back();
      return true;
    }
  }

 private:
  std::unique_ptr<File> file_;
  std::string buf_;
  // `pos_` is the next unused byte of `buf_`, while `offset_` is where in the file the next read
  // starts.
  size_t pos_ = 0;
  uint64_t offset_ = 0;
  bool done_ = false;
};

// Stores the text `raw` read for field `i` of the current record.
Status PutText(Table& t, int i, std::string_view raw) {
  const Field& f = t.field(i);
  const std::string trimmed = value::AllTrim(raw);
  switch (f.type) {
    case Type::kChar:
      // Character text goes in untrimmed, so leading blanks survive; the other types use the
      // trimmed text.
      return t.Put(i, Value::Char(std::string(raw)));
    case Type::kMemo:
      return Status::Ok();
    case Type::kNumeric: {
      // Returning without a Put leaves the field as AppendBlank made it, which keeps a missing
      // number apart from a zero.
      if (trimmed.empty()) return Status::Ok();
      auto d = Decimal::Parse(trimmed);
      // Text that is not a clean number falls back to VAL instead of stopping the import: "xx" is
      // stored as 0.
      return t.Put(i, Value::Number(d.ok() ? *d : value::VAL(trimmed)));
    }
    case Type::kDate: {
      const Date d = Date::FromDtos(trimmed);
      // Text that yields no date leaves the field blank and is not an error.
      return d.IsBlank() ? Status::Ok() : t.Put(i, Value::FromDate(d));
    }
    case Type::kLogical: {
      // The first character that is not a blank decides; anything outside these letters, such as
      // "?", leaves the field blank.
      const char c = trimmed.empty() ? ' ' : trimmed[0];
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
        return t.Put(i, Value::Logical(true));
      if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
        return t.Put(i, Value::Logical(false));
      return Status::Ok();
    }
  }
  return Status::Ok();
}

// Cuts by position, always giving one cell per field. With widths 4, 5, 8 and 1, the line "B2"
// gives "B2" and three empty cells, and text past column 18 is ignored.
void SplitSdf(const Table& t, std::string_view line, std::vector<std::string>* cells) {
  size_t pos = 0;
  for (int i = 0; i < t.FieldCount(); ++i) {
    const Field& f = t.field(i);
    if (f.type == Type::kMemo) {
      // A memo takes no columns but still needs its empty cell, because the caller pairs cells
      // with fields by index.
      cells->emplace_back();
      continue;
    }
    const size_t w = static_cast<size_t>(f.width);
    // The test is needed because substr throws when `pos` is past the end. A field the line covers
    // in part gets the part that is there.
    cells->emplace_back(pos < line.size() ? line.substr(pos, w) : std::string_view());
    pos += w;
  }
}

// Gives one cell per field as well, and a memo uses up no comma. Once `pos` has passed the end of
// the line, the remaining cells are empty.
void SplitDelimited(const Table& t, std::string_view line,
                    std::vector<std::string>* cells) {
  size_t pos = 0;
  auto next_comma = [&](size_t from) {
    const size_t comma = line.find(',', std::min(from, line.size()));
    return comma == std::string_view::npos ? line.size() : comma;
  };
  for (int i = 0; i < t.FieldCount(); ++i) {
    std::string cell;
    if (t.field(i).type != Type::kMemo && pos < line.size()) {
      size_t end;
      if (line[pos] == '"') {
        // Without a closing quote the cell runs to the end of the line. A comma between the quotes
        // belongs to the text, since the comma search starts after the closing quote.
        const size_t close = std::min(line.find('"', pos + 1), line.size());
        cell = line.substr(pos + 1, close - pos - 1);
        // Whatever stands between the closing quote and the comma is dropped. For `"C3"  ,  7` the
        // quote closes at 3, the comma is found at 6 and the next cell starts at 7.
        end = next_comma(close + 1);
      } else {
        end = next_comma(pos);
        cell = line.substr(pos, end - pos);
      }
      pos = end + 1;
    }
    cells->push_back(std::move(cell));
  }
}

Result<int64_t> AppendFromText(Table& dest, const std::string& path_in, bool delimited) {
  const std::string path = ResolveFileName(dest.env(), path_in);
  auto file = dest.env()->Open(path, OpenMode::kRead);
  if (!file.ok()) return file.status();
  LineReader reader(std::move(*file));
  std::string line;
  std::vector<std::string> cells;
  int64_t n = 0;
  while (true) {
    auto more = reader.Next(&line);
    if (!more.ok()) return more.status();
    if (!*more) return n;
    // Blank lines count too, so this is both the number of records appended and the line number
    // used in messages.
    ++n;
    // The split functions add to `cells`, so the previous line's cells must go first.
    cells.clear();
    if (delimited) {
      SplitDelimited(dest, line, &cells);
    } else {
      SplitSdf(dest, line, &cells);
    }
    VANTOR_RETURN_IF_ERROR(dest.AppendBlank());
    for (int i = 0; i < dest.FieldCount(); ++i) {
      VANTOR_RETURN_IF_ERROR(
          AtRecord(PutText(dest, i, cells[static_cast<size_t>(i)]), "line", n));
    }
  }
}

// ---------------------------------------------------------------- Text output

// The number of field `i` at the field's width and decimals.
Result<std::string> NumberText(const Table& t, int i) {
  auto v = t.Get(i);
  if (!v.ok()) return v.status();
  return FormatNumber(t.field(i), v->number());
}

Status AppendSdfCell(const Table& t, int i, std::string* out) {
  const Field& f = t.field(i);
  auto v = t.Get(i);
  if (!v.ok()) return v.status();
  switch (f.type) {
    case Type::kChar:
      out->append(v->text());
      break;
    case Type::kNumeric: {
      auto text = NumberText(t, i);
      if (!text.ok()) return text.status();
      out->append(*text);
      break;
    }
    case Type::kDate:
      // A blank date comes out as eight blanks, which keeps the later columns in place; the
      // delimited form writes nothing for it.
      out->append(v->date().DTOS());
      break;
    case Type::kLogical:
      out->push_back(v->logical() ? 'T' : 'F');
      break;
    case Type::kMemo:
      break;
  }
  return Status::Ok();
}

// `text` in double quotes, a quote inside written twice when `double_quotes`.
void AppendQuoted(std::string_view text, bool double_quotes, std::string* out) {
  out->push_back('"');
  for (const char c : text) {
    out->push_back(c);
    if (c == '"' && double_quotes) out->push_back(c);
  }
  out->push_back('"');
}

Status AppendDelimitedCell(const Table& t, int i, bool double_quotes, std::string* out) {
  const Field& f = t.field(i);
  auto v = t.Get(i);
  if (!v.ok()) return v.status();
  switch (f.type) {
    case Type::kChar:
      AppendQuoted(value::TrimRight(v->text()), double_quotes, out);
      break;
    case Type::kNumeric: {
      auto text = NumberText(t, i);
      if (!text.ok()) return text.status();
      // FormatNumber pads to the field's width, and those blanks have no use between commas.
      out->append(value::TrimLeft(*text));
      break;
    }
    case Type::kDate:
      if (!v->date().IsBlank()) out->append(v->date().DTOS());
      break;
    case Type::kLogical:
      out->push_back(v->logical() ? 'T' : 'F');
      break;
    case Type::kMemo:
      break;
  }
  return Status::Ok();
}

Status CopyToText(Table& source, const std::string& path, const CopySpec& def,
                  bool delimited) {
  auto chosen = ChosenFields(source, def.fields);
  if (!chosen.ok()) return chosen.status();
  std::vector<int> fields;
  for (int i : *chosen) {
    // Memos are dropped before the loop so that `k > 0` places commas correctly even when a memo
    // comes first in the list.
    if (source.field(i).type != Type::kMemo) fields.push_back(i);
  }
  std::string out = def.first_line;
  VANTOR_RETURN_IF_ERROR(ForEachChosen(source, def, [&]() -> Status {
    for (size_t k = 0; k < fields.size(); ++k) {
      if (delimited && k > 0) out.push_back(',');
      VANTOR_RETURN_IF_ERROR(
          delimited ? AppendDelimitedCell(source, fields[k], def.double_quotes, &out)
                    : AppendSdfCell(source, fields[k], &out));
    }
    out.append("\r\n");
    return Status::Ok();
  }));
  // The file is touched only here, after every chosen record has been formatted. An error during
  // the walk therefore leaves an existing file as it was.
  return WriteFileAtomically(source.env(), ResolveFileName(source.env(), path), out);
}

}  // namespace

// The cursor holds a reference, so `t` must outlive it. It keeps no position of its own: each
// later call steps from wherever the table stands.
RecordCursor ShownRecords(Table& t) {
  return [&t](bool first) -> Result<bool> {
    VANTOR_RETURN_IF_ERROR(first ? t.GoTop() : t.Skip(1));
    return !t.Eof();
  };
}

Result<int64_t> AppendFromTable(Table& dest, Table& source, const Predicate& condition) {
  std::vector<std::pair<int, int>> pairs;  // source field, dest field
  for (int i = 0; i < source.FieldCount(); ++i) {
    // Fields are matched once, before the loop. Those without a partner of the same kind get no
    // pair, so nothing is ever put into them.
    const int j = dest.FieldIndex(source.field(i).name);
    if (j >= 0 && SameKind(source.field(i).type, dest.field(j).type))
      pairs.emplace_back(i, j);
  }
  int64_t appended = 0;
  const int64_t count = source.RecCount();
  // Goes by record number, from 1, and tests the deletion mark itself, so deleted records are left
  // out even when the source shows them.
  for (int64_t r = 1; r <= count; ++r) {
    VANTOR_RETURN_IF_ERROR(source.GoTo(r));
    if (source.Deleted()) continue;
    auto keep = Meets(condition);
    if (!keep.ok()) return keep.status();
    if (!*keep) continue;
    VANTOR_RETURN_IF_ERROR(dest.AppendBlank());
    for (const auto& [i, j] : pairs) {
      // Skipped so that a blank number stays blank in the destination instead of turning into 0.
      if (source.IsBlank(i)) continue;
      auto v = source.Get(i);
      if (!v.ok()) return v.status();
      // `r` is the source's record number, which differs from the destination's once a record was
      // skipped or the destination had records before.
      VANTOR_RETURN_IF_ERROR(AtRecord(dest.Put(j, *v), "record", r));
    }
    ++appended;
  }
  VANTOR_RETURN_IF_ERROR(dest.Commit());
  return appended;
}

Result<int64_t> AppendFromSdf(Table& dest, const std::string& path) {
  auto n = AppendFromText(dest, path, false);
  // Commits only when the whole file went in; a failed import returns its error without a commit.
  if (n.ok()) VANTOR_RETURN_IF_ERROR(dest.Commit());
  return n;
}

Result<int64_t> AppendFromDelimited(Table& dest, const std::string& path) {
  auto n = AppendFromText(dest, path, true);
  if (n.ok()) VANTOR_RETURN_IF_ERROR(dest.Commit());
  return n;
}

Status CopyToSdf(Table& source, const std::string& path, const CopySpec& def) {
  return CopyToText(source, path, def, false);
}

Status CopyToDelimited(Table& source, const std::string& path, const CopySpec& def) {
  return CopyToText(source, path, def, true);
}

Status CopyToTable(Table& source, const std::string& path, const CopySpec& def) {
  auto chosen = ChosenFields(source, def.fields);
  if (!chosen.ok()) return chosen.status();
  std::vector<Field> fields;
  for (int i : *chosen) fields.push_back(source.field(i));
  OpenOptions options;
  // Using the source's Env means the new table meets the same file behaviour, injected write
  // failures included.
  options.env = source.env();
  VANTOR_RETURN_IF_ERROR(Table::Create(path, fields, options));
  auto dest = Table::Open(path, options);
  if (!dest.ok()) return dest.status();
  VANTOR_RETURN_IF_ERROR(ForEachChosen(source, def, [&]() -> Status {
    VANTOR_RETURN_IF_ERROR((*dest)->AppendBlank());
    for (size_t k = 0; k < chosen->size(); ++k) {
      // `k` is the place in the new table and `i` the place in the source. Copying NOTES and PLU
      // from a table where they are fields 6 and 0 puts source field 6 into 0, and 0 into 1.
      const int i = (*chosen)[k];
      if (source.IsBlank(i)) continue;
      auto v = source.Get(i);
      if (!v.ok()) return v.status();
      VANTOR_RETURN_IF_ERROR((*dest)->Put(static_cast<int>(k), *v));
    }
    return source.Deleted() ? (*dest)->Delete() : Status::Ok();
  }));
  // Close's status is the result, so a failure while closing is reported too.
  return (*dest)->Close();
}

}  // namespace vantor::table
