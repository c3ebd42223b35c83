/*
 * Turns a table into a JSON document, builds a table from such a document, and checks a table for
 * damaged records. Dump and check share one idea of a readable cell: the dump gives an unreadable
 * cell as its raw text, the check reports it. Building goes from the field list to a table that is
 * created, opened again and filled one record at a time, stopping at the first error. The check
 * scans a read-only table in several threads and joins their findings in record order.
 */
#include "tools/dbf/dbf_tool.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>

#include "platform/base/cp437.h"
#include "platform/value/text.h"

namespace vantor::table {
namespace {

using value::Date;
using value::Decimal;
using value::Type;
using value::Value;

// The check reads a table in parts side by side: at most this many, of at
// least this many records each.
constexpr int64_t kMaxCheckThreads = 8;
// A table of fewer than 8192 records is therefore read as one part.
constexpr int64_t kMinRecordsPerPart = 4096;

// Where each field starts within a record. Byte 0 is the deletion flag, so widths of 10 and 8 give
// offsets 1 and 11.
std::vector<size_t> Offsets(const Table& t) {
  std::vector<size_t> offsets;
  size_t at = 1;
  for (const Field& f : t.fields()) {
    offsets.push_back(at);
    at += static_cast<size_t>(f.width);
  }
  return offsets;
}

// Callers deal with blank dates first; they become null rather than text.
std::string IsoDate(const Date& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
  return buf;
}

// Takes exactly the form IsoDate writes. Only the form is checked here: 2027-02-30 reaches FromYmd
// as 2027, 2 and 30.
std::optional<Date> ParseIsoDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int k = 0; k < 3; ++k) {
    for (size_t i = starts[k]; i < starts[k] + lengths[k]; ++i) {
      if (s[i] < '0' || s[i] > '9') return std::nullopt;
      parts[k] = parts[k] * 10 + (s[i] - '0');
    }
  }
  return Date::FromYmd(parts[0], parts[1], parts[2]);
}

// The cell's value when it reads as its type; nullopt otherwise.
std::optional<Json> ReadableCell(const Field& f, std::string_view raw) {
  const std::string trimmed = value::AllTrim(raw);
  switch (f.type) {
    case Type::kChar:
      // Text is readable whatever its bytes, and its padding blanks are kept.
      return Json::String(Cp437TextToUtf8(raw));
    case Type::kNumeric: {
      // A blank cell is readable and becomes null, which is different from nullopt, the answer for
      // an unreadable one.
      if (trimmed.empty()) return Json();
      auto d = Decimal::Parse(trimmed);
      if (!d.ok()) return std::nullopt;
      // A value with fewer decimals than the field is filled up, 12.5 in a field of two giving
      // 12.50; one with more is written in full, so the dump loses no digits.
      return Json::Number(d->scale() <= f.decimals ? d->ToFixed(f.decimals)
                                                   : d->ToString());
    }
    case Type::kDate: {
      if (trimmed.empty()) return Json();
      const Date d = Date::FromDtos(raw);
      // The date must write back as the very characters of the cell, so nothing that FromDtos
      // would read differently passes for a date.
      if (d.IsBlank() || d.DTOS() != raw) return std::nullopt;
      return Json::String(IsoDate(d));
    }
    case Type::kLogical: {
      const char c = raw.empty() ? ' ' : raw[0];
      if (c == ' ' || c == '?') return Json();
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return Json::Bool(true);
      if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return Json::Bool(false);
      return std::nullopt;
    }
    case Type::kMemo:
      // A memo's text is not in the record itself, so callers fetch it through the table before
      // they come here.
      break;
  }
  return std::nullopt;
}

// Whether ReadableCell finds a value in the cell, without making it.
bool CellReadable(const Field& f, std::string_view raw) {
  // Has to agree with ReadableCell, or the check and the dump would judge the same cell
  // differently.
  switch (f.type) {
    case Type::kChar:
      return true;
    case Type::kNumeric:
      // ReadableCell trims the cell and accepts a blank one, so Parses must take padding and blank
      // cells too.
      return Decimal::Parses(raw);
    case Type::kDate:
      // FromDtos reads eight digits only, which DTOS gives back as they were.
      return raw.find_first_not_of(' ') == std::string_view::npos ||
             !Date::FromDtos(raw).IsBlank();
    // Logical cells go through ReadableCell below. A memo would come out as unreadable there, but
    // CheckRecord handles memos before calling this.
    case Type::kLogical:
    case Type::kMemo:
      break;
  }
  return ReadableCell(f, raw).has_value();
}

// Adds to *problems what is wrong with record `r`: a deletion flag other
// than blank and '*', a cell that cannot be read as its type, a memo text
// that cannot be read.
void CheckRecord(const Table& t, const std::vector<size_t>& offsets,
                 const std::string& name, int64_t r, std::string_view bytes,
                 std::vector<std::string>* problems) {
  // A lambda, so the text is built only for a record that has a problem.
  const auto where = [&] { return name + ": record " + std::to_string(r); };
  if (bytes[0] != kRecordLive && bytes[0] != kRecordDeleted) {
    char flag[8];
    // The cast through uint8_t keeps a byte above 0x7F from being sign-extended: 0xE9 prints as
    // 0xE9, not as 0xFFFFFFE9.
    std::snprintf(flag, sizeof flag, "0x%02X",
                  static_cast<unsigned>(static_cast<uint8_t>(bytes[0])));
    problems->push_back(where() + ": deletion flag " + flag +
                        " is neither blank nor '*'");
  }
  for (int i = 0; i < t.FieldCount(); ++i) {
    const Field& f = t.field(i);
    if (f.type == Type::kMemo) {
      auto memo = t.GetFrom(bytes, r, i);
      if (!memo.ok()) problems->push_back(memo.status().message());
      continue;
    }
    const std::string_view raw =
        bytes.substr(offsets[static_cast<size_t>(i)], static_cast<size_t>(f.width));
    if (!CellReadable(f, raw)) {
      problems->push_back(where() + ", field " + f.name + ": \"" + Cp437TextToUtf8(raw) +
                          "\" cannot be read as type " +
                          std::string(1, static_cast<char>(f.type)));
    }
  }
}

// Converts the other way from ReadableCell. Date, number and logical cells that a dump could give
// only as raw text are refused here. FillRecord skips nulls, so they do not arrive.
Result<Value> ValueFor(const Field& f, const Json& j) {
  const auto mismatch = [&] {
    return Status::InvalidArgument("field " + DescribeField(f) +
                                   " cannot hold this value");
  };
  switch (f.type) {
    case Type::kChar:
    case Type::kMemo: {
      if (j.kind() != Json::Kind::kString) return mismatch();
      auto bytes = Utf8ToCp437Text(j.text());
      if (!bytes.ok()) return bytes.status();
      return f.type == Type::kChar ? Value::Char(std::move(*bytes))
                                   : Value::Memo(std::move(*bytes));
    }
    case Type::kNumeric: {
      // A number may also come as a string; both are parsed from their text, so no digits are lost
      // in a double.
      if (j.kind() != Json::Kind::kNumber && j.kind() != Json::Kind::kString)
        return mismatch();
      auto d = Decimal::Parse(j.text());
      if (!d.ok()) return d.status();
      return Value::Number(*d);
    }
    case Type::kDate: {
      if (j.kind() != Json::Kind::kString) return mismatch();
      auto d = ParseIsoDate(j.text());
      if (!d)
        return Status::InvalidArgument("\"" + j.text() + "\" is not a YYYY-MM-DD date");
      return Value::FromDate(*d);
    }
    case Type::kLogical:
      if (j.kind() != Json::Kind::kBool) return mismatch();
      return Value::Logical(j.boolean());
  }
  return mismatch();
}

// Puts the place in front of a failure's message. Whatever the failure's code was, it becomes
// InvalidArgument.
Status Where(const Status& s, const std::string& where) {
  return s.ok() ? s : Status::InvalidArgument(where + ": " + s.message());
}

Result<int> IntMember(const Json& obj, std::string_view key, int fallback) {
  const Json* j = obj.Find(key);
  if (j == nullptr || j->is_null()) return fallback;
  // At most six characters, digits only: stoi cannot overflow on 999999, and "-3" and "12.0" are
  // refused.
  if (j->kind() != Json::Kind::kNumber || j->text().size() > 6 ||
      j->text().find_first_not_of("0123456789") != std::string::npos) {
    return Status::InvalidArgument(std::string(key) + " must be a whole number");
  }
  return std::stoi(j->text());
}

Result<std::vector<Field>> FieldsOf(const Json& doc) {
  const Json* fields = doc.Find("fields");
  if (fields == nullptr || fields->kind() != Json::Kind::kArray) {
    return Status::InvalidArgument("the document has no \"fields\" list");
  }
  std::vector<Field> out;
  for (const Json& fj : fields->items()) {
    // Each item is either added or ends the function, so the size plus one is the item's position
    // in the list.
    const std::string where = "field " + std::to_string(out.size() + 1);
    const Json* name = fj.Find("name");
    const Json* type = fj.Find("type");
    if (name == nullptr || name->kind() != Json::Kind::kString || type == nullptr ||
        type->kind() != Json::Kind::kString || type->text().size() != 1 ||
        std::string_view("CNDLM").find(type->text()[0]) == std::string_view::npos) {
      return Status::InvalidArgument(where + " needs a name and a type C, N, D, L or M");
    }
    // A missing width counts as 0 and is passed on; this function does not judge ranges.
    auto width = IntMember(fj, "width", 0);
    if (!width.ok()) return Where(width.status(), where);
    auto decimals = IntMember(fj, "decimals", 0);
    if (!decimals.ok()) return Where(decimals.status(), where);
    // The values of Type are the type letters themselves, so the cast holds once the letter was
    // found in "CNDLM".
    out.push_back({name->text(), static_cast<Type>(type->text()[0]), *width, *decimals});
  }
  return out;
}

Status FillRecord(Table& t, const Json& rec, const std::string& where) {
  // The appended record becomes the current one, which Put and Delete below act on; fields the
  // document does not mention stay blank.
  VANTOR_RETURN_IF_ERROR(t.AppendBlank());
  const Json* values = rec.Find("values");
  if (values != nullptr && values->kind() == Json::Kind::kObject) {
    for (const auto& [name, j] : values->members()) {
      const int i = t.FieldIndex(name);
      if (i < 0) return Status::InvalidArgument(where + ": no field " + name);
      // Null stands for a blank cell, as in a dump, and the appended record is blank already.
      if (j.is_null()) continue;
      auto v = ValueFor(t.field(i), j);
      if (!v.ok()) return Where(v.status(), where + ", field " + t.field(i).name);
      VANTOR_RETURN_IF_ERROR(Where(t.Put(i, *v), where + ", field " + t.field(i).name));
    }
  } else if (values != nullptr && !values->is_null()) {
    // A missing or null "values" is accepted and leaves a blank record.
    return Status::InvalidArgument(where + ": \"values\" must be an object");
  }
  const Json* deleted = rec.Find("deleted");
  // Anything but true, even a value of another kind, leaves the record undeleted.
  if (deleted != nullptr && deleted->kind() == Json::Kind::kBool && deleted->boolean()) {
    VANTOR_RETURN_IF_ERROR(t.Delete());
  }
  return Status::Ok();
}

}  // namespace

// Moves the table's current record as it goes, and adds to *problems the records and memos that
// cannot be read.
Json DumpTable(Table& t, std::vector<std::string>* problems) {
  Json doc = Json::Object();
  doc.Set("version", Json::Number(std::to_string(t.version())));
  const Date last = t.LastUpdate();
  doc.Set("last_update", last.IsBlank() ? Json() : Json::String(IsoDate(last)));
  // The counts and lengths are for the reader only: CreateTableFromDump takes just last_update,
  // fields and records from the document.
  doc.Set("record_count", Json::Number(std::to_string(t.RecCount())));
  doc.Set("header_length", Json::Number(std::to_string(t.header_length())));
  doc.Set("record_length", Json::Number(std::to_string(t.record_length())));
  Json fields = Json::Array();
  for (const Field& f : t.fields()) {
    Json fj = Json::Object();
    fj.Set("name", Json::String(f.name));
    fj.Set("type", Json::String(std::string(1, static_cast<char>(f.type))));
    fj.Set("width", Json::Number(std::to_string(f.width)));
    fj.Set("decimals", Json::Number(std::to_string(f.decimals)));
    fields.Push(std::move(fj));
  }
  doc.Set("fields", std::move(fields));
  const std::vector<size_t> offsets = Offsets(t);
  Json records = Json::Array();
  for (int64_t r = 1; r <= t.RecCount(); ++r) {
    Json rec = Json::Object();
    Json values = Json::Object();
    Status s = t.GoTo(r);
    // The dump ends at the first record that cannot be reached, so "records" may hold fewer than
    // record_count says.
    if (!s.ok()) {
      problems->push_back(s.ToString());
      break;
    }
    rec.Set("deleted", Json::Bool(t.Deleted()));
    for (int i = 0; i < t.FieldCount(); ++i) {
      const Field& f = t.field(i);
      Json cell;
      if (f.type == Type::kMemo) {
        auto memo = t.Get(i);
        if (memo.ok()) {
          cell = Json::String(Cp437TextToUtf8(memo->text()));
        } else {
          // The cell stays null, and the dump goes on with the next field.
          problems->push_back(memo.status().message());
        }
      } else {
        const std::string_view raw = t.Current().bytes().substr(
            offsets[static_cast<size_t>(i)], static_cast<size_t>(f.width));
        auto readable = ReadableCell(f, raw);
        // Raw text in place of a value is not added to *problems; finding such cells is left to
        // CheckTable.
        cell = readable ? *readable : Json::String(Cp437TextToUtf8(raw));
      }
      values.Set(f.name, std::move(cell));
    }
    rec.Set("values", std::move(values));
    records.Push(std::move(rec));
  }
  doc.Set("records", std::move(records));
  return doc;
}

// The field list and last_update are read before Table::Create, so a mistake in them touches no
// file. The records are looked at only once the table exists.
Status CreateTableFromDump(const std::string& path, const Json& doc) {
  if (doc.kind() != Json::Kind::kObject) {
    return Status::InvalidArgument("the document must be an object");
  }
  auto fields = FieldsOf(doc);
  if (!fields.ok()) return fields.status();
  OpenOptions options;
  if (const Json* last = doc.Find("last_update"); last != nullptr && !last->is_null()) {
    auto d =
        last->kind() == Json::Kind::kString ? ParseIsoDate(last->text()) : std::nullopt;
    if (!d) return Status::InvalidArgument("last_update must be a YYYY-MM-DD date");
    // Both Create and Open get the document's date as today's, so the table can carry that date
    // instead of the day it is built.
    options.today = *d;
  }
  VANTOR_RETURN_IF_ERROR(Table::Create(path, *fields, options));
  auto t = Table::Open(path, options);
  if (!t.ok()) return t.status();
  if (const Json* records = doc.Find("records");
      records != nullptr && !records->is_null()) {
    if (records->kind() != Json::Kind::kArray) {
      return Status::InvalidArgument("\"records\" must be a list");
    }
    int64_t n = 0;
    for (const Json& rec : records->items()) {
      // Numbers count from 1, as the table's own records do.
      VANTOR_RETURN_IF_ERROR(FillRecord(**t, rec, "record " + std::to_string(++n)));
    }
  }
  // The result of closing is passed on, so a failure there is not lost.
  return (*t)->Close();
}

std::vector<std::string> CheckTable(Table& t) {
  // What the table already warned about comes before the findings on its records.
  std::vector<std::string> problems = t.warnings();
  const std::vector<size_t> offsets = Offsets(t);
  const std::string name = BaseName(t.path());
  // The records are checked in parts, side by side when the table cannot
  // change meanwhile; the problems are given in record order all the same.
  struct Part {
    int64_t first = 1, last = 0;
    std::vector<std::string> problems;
    Status status;
  };
  const int64_t count = t.RecCount();
  int64_t parts_wanted = 1;
  // A table that may be written to stays one part, read on the calling thread.
  if (t.read_only()) {
    // 10000 records make 10000 / 4096 = 2 parts if the machine runs at least two threads.
    // hardware_concurrency may give 0 when it does not know, hence its lower bound of 1.
    parts_wanted = std::clamp<int64_t>(
        count / kMinRecordsPerPart, 1,
        std::clamp<int64_t>(std::thread::hardware_concurrency(), 1, kMaxCheckThreads));
  }
  std::vector<Part> parts(static_cast<size_t>(parts_wanted));
  for (size_t k = 0; k < parts.size(); ++k) {
    // Each part starts right after the one before it ends: 10000 records in 2 parts give 1 to 5000
    // and 5001 to 10000. An empty table gives 1 to 0, an empty range.
    parts[k].first = count * static_cast<int64_t>(k) / parts_wanted + 1;
    parts[k].last = count * static_cast<int64_t>(k + 1) / parts_wanted;
  }
  // Each thread writes only to its own Part; the table, offsets and name are shared and only read.
  // The callback returns Ok even for a bad record, so the scan goes on and part.status tells only
  // of the scan itself.
  const auto check = [&](Part& part) {
    part.status =
        t.ScanRecords(part.first, part.last, [&](int64_t r, std::string_view bytes) {
          CheckRecord(t, offsets, name, r, bytes, &part.problems);
          return Status::Ok();
        });
  };
  // `parts` must not grow from here on, since the threads hold references into it. A thread copies
  // its arguments, hence the std::ref.
  std::vector<std::thread> workers;
  for (size_t k = 1; k < parts.size(); ++k)
    workers.emplace_back(check, std::ref(parts[k]));
  // The calling thread takes the first part, so a single part starts no thread.
  check(parts[0]);
  // Every thread must have ended before its part is read, and before the locals it refers to go
  // away.
  for (std::thread& w : workers) w.join();
  for (Part& part : parts) {
    problems.insert(problems.end(), std::make_move_iterator(part.problems.begin()),
                    std::make_move_iterator(part.problems.end()));
    // The findings up to the failure are kept and the later parts dropped, as if one scan had
    // stopped there.
    if (!part.status.ok()) {
      problems.push_back(part.status.ToString());
      break;
    }
  }
  return problems;
}

}  // namespace vantor::table
