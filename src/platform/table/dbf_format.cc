/*
 * Translates dBASE tables between bytes and structures: the file header, the field descriptors and
 * the cells of a record. NormaliseFields checks and completes the field list for a table, and
 * TableHeader::EncodeTo works out the lengths from such a list. On reading,
 * TableHeader::DecodeFrom takes the fixed header, then descriptors up to the terminator, and
 * ExamineLayout compares the outcome with the file's size to find where records start and how many
 * are whole. Cells are coded one at a time from their Field, while a memo cell holds only a block
 * number with functions of its own.
 */
#include "platform/table/dbf_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "platform/base/coding.h"

namespace vantor::table {
namespace {

using value::Date;
using value::Decimal;
using value::Type;
using value::Value;

// Changes ASCII letters only and ignores the locale, so bytes from 0x80 up stay as they are.
char ToUpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

std::string Hex(uint8_t b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", b);
  return buf;
}

// Version bytes of related formats we know but do not read.
const char* ForeignFormatName(uint8_t version) {
  switch (version) {
    case 0x02:
      return "FoxBASE";
    case 0x04:
    case 0x05:
      return "dBASE IV/V";
    case 0x30:
    case 0x31:
    case 0x32:
      return "Visual FoxPro";
    case 0x43:
    case 0x63:
    case 0x7B:
    case 0xCB:
      return "dBASE IV SQL";
    case 0x8C:
      return "dBASE 7";
    case 0xE5:
      return "HiPer-Six";
    case 0xF5:
    case 0xFB:
      return "FoxPro";
    // Null makes DbfHeader::DecodeFrom report corruption instead of an unsupported format.
    default:
      return nullptr;
  }
}

bool ValidNameChar(char c, bool first) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return !first && ((c >= '0' && c <= '9') || c == '_');
}

// Changes the field as well as checking it: the name becomes upper case and a width of 0 is filled
// in for types whose width is fixed.
Status CheckField(Field* f, std::set<std::string>* seen) {
  const std::string shown = f->name.empty() ? "(no name)" : f->name;
  if (f->name.empty() || f->name.size() > kMaxFieldNameLength) {
    return Status::InvalidArgument("field name " + shown +
                                   " must have 1 to 10 characters");
  }
  for (size_t i = 0; i < f->name.size(); ++i) {
    if (!ValidNameChar(f->name[i], i == 0)) {
      return Status::InvalidArgument("field name " + shown +
                                     " may hold only letters, digits and _ "
                                     "and must begin with a letter");
    }
    f->name[i] = ToUpperAscii(f->name[i]);
  }
  // The name is already in upper case here, so "Name" and "NAME" count as the same field.
  if (!seen->insert(f->name).second) {
    return Status::InvalidArgument("field " + f->name + " appears twice");
  }
  auto fixed = [&](int width) -> Status {
    // Width 0 means that the caller left it open; any other width must be the right one.
    if (f->width == 0) f->width = width;
    if (f->width != width || f->decimals != 0) {
      return Status::InvalidArgument("field " + f->name + " of type " +
                                     std::string(1, static_cast<char>(f->type)) +
                                     " must be " + std::to_string(width) + " wide");
    }
    return Status::Ok();
  };
  switch (f->type) {
    case Type::kChar:
      if (f->width < 1 || f->width > kMaxCharWidth || f->decimals != 0) {
        return Status::InvalidArgument("field " + f->name +
                                       ": a C field is 1 to 254 wide, without decimals");
      }
      return Status::Ok();
    case Type::kNumeric:
      // The point and one digit before it need two places, so 2 decimals take a width of at least
      // 4, as in "0.00". A width of 3 allows 1 decimal.
      if (f->width < 1 || f->width > kMaxNumericWidth || f->decimals < 0 ||
          f->decimals > kMaxDecimals || (f->decimals > 0 && f->decimals > f->width - 2)) {
        return Status::InvalidArgument(
            "field " + f->name +
            ": an N field is 1 to 20 wide with at most 15 decimals, "
            "leaving room for the point and a digit");
      }
      return Status::Ok();
    case Type::kDate:
      return fixed(kDateWidth);
    case Type::kLogical:
      return fixed(kLogicalWidth);
    case Type::kMemo:
      return fixed(kMemoPointerWidth);
  }
  return Status::InvalidArgument("field " + f->name + " has an unknown type");
}

// One 32-byte field descriptor at `p`; `index` is 1-based, for messages.
Status DecodeDescriptor(const std::byte* p, int index, Field* f) {
  // The name ends at the first zero byte or after 11 bytes. Reading is more lenient than
  // CheckField: neither the characters nor repeated names are checked.
  std::string name;
  for (int i = 0; i < 11 && p[i] != std::byte{0}; ++i) {
    name.push_back(ToUpperAscii(static_cast<char>(p[i])));
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const std::string where = "field " + std::to_string(index);
  if (name.empty()) return Status::Corruption(where + " has no name");
  f->name = name;
  // The type is at byte 11, the width at 16 and the decimals at 17, the same places
  // EncodeDescriptor writes them.
  const char type = static_cast<char>(p[11]);
  f->width = static_cast<uint8_t>(p[16]);
  f->decimals = static_cast<uint8_t>(p[17]);
  const std::string named = where + " (" + name + ")";
  switch (type) {
    case 'C':
      f->type = Type::kChar;
      // Some writers keep C widths above 255 with the high byte in the
      // decimals byte; dBASE itself always writes 0 there.
      f->width += 256 * f->decimals;
      // The byte has become part of the width and must not count as decimals too. A width byte of
      // 44 with 1 here means 44 + 256 = 300.
      f->decimals = 0;
      break;
    case 'N':
    // F fields are treated as N from here on, so EncodeDescriptor writes them back with the
    // numeric type's letter.
    case 'F':
      f->type = Type::kNumeric;
      break;
    case 'D':
      f->type = Type::kDate;
      break;
    case 'L':
      f->type = Type::kLogical;
      break;
    case 'M':
      f->type = Type::kMemo;
      break;
    default:
      return Status::Corruption(named + " has an unknown type " +
                                Hex(static_cast<uint8_t>(type)));
  }
  if (f->width == 0) return Status::Corruption(named + " has width 0");
  // A value of 0 means that the type has no fixed width, so the check below lets any width pass.
  const int want = f->type == Type::kDate      ? kDateWidth
                   : f->type == Type::kLogical ? kLogicalWidth
                   : f->type == Type::kMemo    ? kMemoPointerWidth
                                               : 0;
  if (want != 0 && f->width != want) {
    return Status::Corruption(named + " of type " + std::string(1, type) + " is " +
                              std::to_string(f->width) + " wide instead of " +
                              std::to_string(want));
  }
  // Other types have no decimals, so a stray value in that byte is dropped and not reported.
  if (f->type != Type::kNumeric) f->decimals = 0;
  return Status::Ok();
}

// The parts must add up to 32 bytes: 11 for the name, 1 for the type, 4 unused, 1 each for width
// and decimals, and 14 of filling.
void EncodeDescriptor(const Field& f, std::string* dst) {
  std::string name = f.name.substr(0, kMaxFieldNameLength);
  name.resize(11, '\0');
  dst->append(name);
  dst->push_back(static_cast<char>(f.type));
  dst->append(4, '\0');  // field address in memory: unused on disk
  dst->push_back(static_cast<char>(f.width));
  dst->push_back(static_cast<char>(f.decimals));
  dst->append(14, '\0');
}

// Zero bytes count as blanks, and so does an empty cell.
bool AllBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\0'; });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

Status TypeMismatch(const Field& f, const Value& v) {
  return Status::InvalidArgument("field " + DescribeField(f) + " cannot hold a " +
                                 std::string(1, static_cast<char>(v.type())) + " value");
}

}  // namespace

// Gives text such as "PRICE (N 8.2)" for messages; only numeric fields show decimals.
std::string DescribeField(const Field& f) {
  std::string s = f.name + " (" + std::string(1, static_cast<char>(f.type)) + " " +
                  std::to_string(f.width);
  if (f.type == Type::kNumeric) s += "." + std::to_string(f.decimals);
  return s + ")";
}

// Works on its own copy of the list, so a failure leaves the caller's fields as they were.
Result<std::vector<Field>> NormaliseFields(std::vector<Field> fields) {
  if (fields.empty()) return Status::InvalidArgument("a table needs at least one field");
  if (fields.size() > 1024)
    return Status::InvalidArgument("a table holds at most 1024 fields");
  std::set<std::string> seen;
  // Starts at 1 for the deletion mark that comes before the fields in each record.
  size_t record_length = 1;
  for (Field& f : fields) {
    VANTOR_RETURN_IF_ERROR(CheckField(&f, &seen));
    record_length += static_cast<size_t>(f.width);
  }
  // The header stores the record length in 16 bits, so a longer record could not be stated.
  if (record_length > 65535) {
    return Status::InvalidArgument("the fields make a record longer than 65535 bytes");
  }
  return fields;
}

// The year byte counts from 1900, so 124 means 2024. Bytes that make no date give a default Date.
Date DbfHeader::LastUpdate() const {
  auto d = Date::FromYmd(1900 + update_yy, update_mm, update_dd);
  return d ? *d : Date();
}

void DbfHeader::SetLastUpdate(const Date& d) {
  if (d.IsBlank()) return;
  // One byte covers the years 1900 to 2155; years outside are moved to the nearer end so that they
  // cannot wrap around.
  update_yy = static_cast<uint8_t>(std::clamp(d.Year() - 1900, 0, 255));
  update_mm = static_cast<uint8_t>(d.Month());
  update_dd = static_cast<uint8_t>(d.Day());
}

void DbfHeader::EncodeTo(std::string* dst) const {
  dst->push_back(static_cast<char>(version));
  dst->push_back(static_cast<char>(update_yy));
  dst->push_back(static_cast<char>(update_mm));
  dst->push_back(static_cast<char>(update_dd));
  PutFixed32(dst, record_count);
  PutFixed16(dst, header_length);
  PutFixed16(dst, record_length);
  // The 12 bytes so far and these 20 make the 32-byte header. The language byte is then set by
  // counting back from the end, because `dst` may have held other data before the call.
  dst->append(20, '\0');
  (*dst)[dst->size() - kDbfHeaderSize + kDbfLanguageOffset] = static_cast<char>(language);
}

Status DbfHeader::DecodeFrom(std::span<const std::byte> src) {
  if (src.size() < kDbfHeaderSize) {
    return Status::Corruption("the file is too short for a table header (" +
                              std::to_string(src.size()) + " bytes)");
  }
  version = ByteAt(src, 0);
  // The version is checked before the other bytes are read, since they mean something only in a
  // known format.
  if (version != kDbfVersion && version != kDbfVersionMemo &&
      version != kDbfVersionDb4Memo) {
    // A recognised format gives NotSupported and any other byte Corruption, so callers can tell a
    // foreign table from a file that is no table.
    if (const char* name = ForeignFormatName(version)) {
      return Status::NotSupported(std::string("the table is in ") + name + " format (" +
                                  Hex(version) + "), which is not supported");
    }
    return Status::Corruption("not a dBASE table (version byte " + Hex(version) + ")");
  }
  update_yy = ByteAt(src, 1);
  update_mm = ByteAt(src, 2);
  update_dd = ByteAt(src, 3);
  record_count = DecodeFixed32(src.data() + 4);
  header_length = DecodeFixed16(src.data() + 8);
  record_length = DecodeFixed16(src.data() + 10);
  language = ByteAt(src, kDbfLanguageOffset);
  return Status::Ok();
}

void TableHeader::EncodeTo(std::string* dst) {
  // Both lengths are worked out afresh and stored in `header`, whatever it held. Three fields give
  // 32 + 3 * 32 + 1 = 129 bytes. The 16-bit casts lose nothing for a list that NormaliseFields has
  // accepted.
  header.header_length =
      static_cast<uint16_t>(kDbfHeaderSize + kDbfDescriptorSize * fields.size() + 1);
  // Widths of 10, 8 and 1 make a record of 20 bytes with the deletion mark.
  int length = 1;
  for (const Field& f : fields) length += f.width;
  header.record_length = static_cast<uint16_t>(length);
  header.EncodeTo(dst);
  for (const Field& f : fields) EncodeDescriptor(f, dst);
  dst->push_back(kDbfHeaderTerminator);
}

Status TableHeader::DecodeFrom(std::span<const std::byte> src) {
  VANTOR_RETURN_IF_ERROR(header.DecodeFrom(src));
  const size_t header_length = header.header_length;
  // Room for the fixed part and the terminator is the least a header can state.
  if (header_length < kDbfHeaderSize + 1) {
    return Status::Corruption("header length " + std::to_string(header_length) +
                              " is too short");
  }
  // A stated length beyond the bytes given is the likelier cause of a missing terminator, so it is
  // named first.
  auto no_terminator = [&] {
    if (header_length > src.size()) {
      return Status::Corruption("header length " + std::to_string(header_length) +
                                " is past the end of the file (" +
                                std::to_string(src.size()) + " bytes)");
    }
    return Status::Corruption("no 0x0D terminator after the field descriptors");
  };
  fields.clear();
  size_t pos = kDbfHeaderSize;
  // Descriptors are read up to the terminator and not up to the stated length, so a header whose
  // length is wrong can still be read; ExamineLayout deals with the difference.
  while (true) {
    if (pos >= src.size()) return no_terminator();
    // This comes before the test for a whole descriptor because the terminator is a single byte
    // and may be the last one in `src`.
    if (static_cast<char>(src[pos]) == kDbfHeaderTerminator) break;
    if (pos + kDbfDescriptorSize > src.size()) return no_terminator();
    Field f;
    VANTOR_RETURN_IF_ERROR(
        DecodeDescriptor(src.data() + pos, static_cast<int>(fields.size()) + 1, &f));
    fields.push_back(std::move(f));
    pos += kDbfDescriptorSize;
  }
  if (fields.empty()) return Status::Corruption("the table has no fields");
  size_t length = 1;
  for (const Field& f : fields) length += static_cast<size_t>(f.width);
  // Unlike the header length, a wrong record length is refused. After success it is therefore not
  // 0, and ExamineLayout can divide by it.
  if (length != header.record_length) {
    return Status::Corruption("record length " + std::to_string(header.record_length) +
                              " does not match the fields (" + std::to_string(length) +
                              ")");
  }
  return Status::Ok();
}

uint64_t TableHeader::ExpectedHeaderLength() const {
  return kDbfHeaderSize + kDbfDescriptorSize * fields.size() + 1;
}

namespace {

std::string Records(uint64_t n) {
  return std::to_string(n) + (n == 1 ? " record" : " records");
}

}  // namespace

RecordLayout ExamineLayout(const TableHeader& header, uint64_t file_size,
                           char last_byte) {
  // The header must come from a successful DecodeFrom, and `last_byte` must be the last byte of
  // the file. Findings go into `damage` or `stale`: a bad header length or missing records are
  // damage, while traces of an interrupted append are stale.
  const uint64_t stated = header.header.header_length;
  const uint64_t expected = header.ExpectedHeaderLength();
  const uint64_t length = header.header.record_length;
  const uint64_t count = header.header.record_count;
  // Some writers put one more byte (0x00) after the terminator.
  const bool length_ok = stated == expected || stated == expected + 1;
  RecordLayout at;
  // Counts the whole records from `start` and the bytes left over; a start past the end of the
  // file gives none of either.
  auto measure = [&](uint64_t start) {
    RecordLayout m;
    m.start = start;
    const uint64_t data = file_size > start ? file_size - start : 0;
    // The limit keeps the count within its 32 bits for very large files.
    m.whole = static_cast<uint32_t>(std::min<uint64_t>(data / length, 0xFFFFFFFFu));
    m.part = data - m.whole * length;
    // A closing end-of-file mark is not part of a record. With 20-byte records, 201 bytes make 10
    // whole ones and 1 byte over, which this takes back to 0.
    if (m.part > 0 && last_byte == kDbfEndOfFile) --m.part;
    return m;
  };
  // True when the header's count matches exactly, with nothing left over.
  auto fits = [&](uint64_t start) {
    const RecordLayout m = measure(start);
    return m.whole == count && m.part == 0;
  };
  uint64_t start = stated;
  // The stated start stays unless it is past the end or only the expected one fits. With 129
  // expected, 385 stated and 330 bytes in the file, records are read from 129.
  if (!length_ok) {
    // Records begin where the figures agree: at the stated length (a
    // writer that pads the header) or right after the descriptors (a
    // length byte gone wrong).
    if (stated > file_size || (!fits(stated) && fits(expected))) start = expected;
  }
  at = measure(start);
  if (!length_ok) {
    // The wrong length is reported even when the records were found, and it keeps the milder
    // `stale` cases below from applying.
    at.damage.push_back(
        "the header says it is " + std::to_string(stated) + " bytes long" +
        (stated > file_size
             ? ", past the end of the file (" + std::to_string(file_size) + " bytes)"
             : ", its " + std::to_string(header.fields.size()) + " fields take " +
                   std::to_string(expected)));
  }
  const std::string holds = "the file holds " + std::to_string(at.whole) +
                            (at.part > 0 ? " and part of one" : "");
  if (count == at.whole && at.part == 0) {
    // sound
  } else if (count == at.whole && at.damage.empty()) {
    // The count agrees with the whole records, so the leftover bytes, say 7 of 20, belong to an
    // append that did not finish.
    at.stale.push_back("a record added after the last one was cut short (" +
                       std::to_string(at.part) + " of " + std::to_string(length) +
                       " bytes) and is left out");
  } else if (count < at.whole && at.damage.empty()) {
    // Appends in a row reach the file before the count that covers them:
    // a crash in between leaves a count short of the whole records, and
    // perhaps part of one that was being written.
    at.stale.push_back(
        "the header counted " + Records(count) + ", " + holds +
        (at.part > 0 ? "; the whole ones are read" : " whole ones; all are read"));
  } else {
    // Reached when the header counts more records than the file holds, or when the length was
    // wrong and the figures still disagree.
    at.damage.push_back("the header says " + Records(count) + ", " + holds);
  }
  if (!at.damage.empty()) at.stale.clear();
  return at;
}

namespace {

// Puts the number's text, which ends at `end` with room for a field's
// width before it, right-aligned into the field's `out`; InvalidArgument
// when it does not fit.
Status PlaceNumber(const Field& f, char* begin, char* end, char* out) {
  const size_t width = static_cast<size_t>(f.width);
  if (static_cast<size_t>(end - begin) > width) {
    const std::string_view text(begin, static_cast<size_t>(end - begin));
    // "0.50" still fits three places as ".50", as dBASE writes it.
    const bool leading_zero = text.starts_with("0.") || text.starts_with("-0.");
    // Dropping the zero before the point saves one place, so "0.50" fits a width of 3 and "-0.50"
    // a width of 4. It is done only when the full text is too long.
    if (text.size() - (leading_zero ? 1 : 0) > width) {
      return Status::InvalidArgument("value " + std::string(text) +
                                     " does not fit field " + DescribeField(f));
    }
    // For a negative number the sign moves onto the zero's place; otherwise the text just starts
    // one character later.
    if (text[0] == '-')
      *++begin = '-';  // over the zero
    else
      ++begin;
  }
  while (static_cast<size_t>(end - begin) < width) *--begin = ' ';
  // The blanks were written in front of the text, so `begin` is now exactly one field width before
  // `end`.
  std::memcpy(out, begin, width);
  return Status::Ok();
}

Status FormatNumberInto(const Field& f, const Decimal& v, char* out) {
  // The text is placed at the end of the buffer, which leaves PlaceNumber the room in front for
  // its blanks.
  char buf[Decimal::kMaxFixedChars + 256];  // a field is at most 255 wide
  char* const end = buf + sizeof buf;
  if (f.decimals > Decimal::kMaxScale) {
    // More decimals than a Decimal has: the text may not fit the buffer.
    const std::string text = v.ToFixed(f.decimals);
    // Longer text would make `begin` fall before the start of the buffer.
    if (text.size() > sizeof buf) {  // 39 digits and 255 decimals at the most
      return Status::InvalidArgument("value " + text + " does not fit field " +
                                     DescribeField(f));
    }
    char* begin = end - text.size();
    std::copy(text.begin(), text.end(), begin);
    return PlaceNumber(f, begin, end, out);
  }
  // The usual case writes the digits straight into the buffer and needs no string.
  return PlaceNumber(f, v.ToFixedBefore(f.decimals, end), end, out);
}

}  // namespace

// The result is exactly as wide as the field; a number that does not fit gives an error and is
// never cut.
Result<std::string> FormatNumber(const Field& f, const Decimal& v) {
  std::string cell(static_cast<size_t>(f.width), ' ');
  VANTOR_RETURN_IF_ERROR(FormatNumberInto(f, v, cell.data()));
  return cell;
}

// `out` must have room for the field's width. Dates and logical values write only their own bytes
// and add no blanks, so a caller that needs the rest blank fills it first, as EncodeCell does.
Status EncodeCellInto(const Field& f, const Value& v, char* out) {
  const size_t width = static_cast<size_t>(f.width);
  switch (f.type) {
    case Type::kChar: {
      if (!v.IsText()) return TypeMismatch(f, v);
      // Text that is too long is cut without an error, while short text is filled up: "ABC" in a
      // width of 5 gets two blanks.
      const size_t n = std::min(width, v.text().size());
      std::memcpy(out, v.text().data(), n);
      std::memset(out + n, ' ', width - n);
      return Status::Ok();
    }
    case Type::kNumeric:
      if (v.type() != Type::kNumeric) return TypeMismatch(f, v);
      return FormatNumberInto(f, v.number(), out);
    case Type::kDate: {
      if (v.type() != Type::kDate) return TypeMismatch(f, v);
      const std::string text = v.date().DTOS();
      std::copy_n(text.data(), std::min(width, text.size()), out);
      return Status::Ok();
    }
    case Type::kLogical:
      if (v.type() != Type::kLogical) return TypeMismatch(f, v);
      out[0] = v.logical() ? 'T' : 'F';
      return Status::Ok();
    // A memo cell holds a block number and not the value, so it is refused here and written with
    // EncodeMemoPointer.
    case Type::kMemo:
      break;
  }
  return TypeMismatch(f, v);
}

Status EncodeCell(const Field& f, const Value& v, std::string* cell) {
  // The cell is built aside, so `*cell` keeps its old contents when the value is refused.
  std::string bytes(static_cast<size_t>(f.width), ' ');
  VANTOR_RETURN_IF_ERROR(EncodeCellInto(f, v, bytes.data()));
  *cell = std::move(bytes);
  return Status::Ok();
}

// Has no way to report an error: cells it cannot read give a default value, and IsBlankCell tells
// a blank cell from a real zero or false.
Value DecodeCell(const Field& f, std::string_view cell) {
  switch (f.type) {
    case Type::kChar:
      // The blanks that fill up the field stay in the value.
      return Value::Char(std::string(cell));
    case Type::kNumeric: {
      auto d = Decimal::Parse(Trim(cell));
      // A blank or unreadable number becomes a default Decimal.
      return Value::Number(d.ok() ? *d : Decimal());
    }
    case Type::kDate:
      return Value::FromDate(Date::FromDtos(cell));
    case Type::kLogical: {
      const char c = cell.empty() ? ' ' : cell[0];
      // Anything but these four letters is false, including a blank and "?".
      return Value::Logical(c == 'T' || c == 't' || c == 'Y' || c == 'y');
    }
    case Type::kMemo:
      break;
  }
  // The text lies outside the record, so the value is empty here; the block to read comes from
  // DecodeMemoPointer.
  return Value::Memo("");
}

bool IsBlankCell(const Field& f, std::string_view cell) {
  // In a logical field "?" stands for a value not yet set.
  if (f.type == Type::kLogical && !cell.empty() && cell[0] == '?') return true;
  if (f.type == Type::kMemo) {
    auto block = DecodeMemoPointer(cell);
    // Both blanks and a written 0 mean that there is no memo. An unreadable number does not count
    // as blank, so damage is not taken for an empty memo.
    return block.ok() && *block == 0;
  }
  return AllBlank(cell);
}

// The number is right-aligned, and block 0 is written as blanks, which DecodeMemoPointer reads as
// 0 again. The field must be at least 10 wide, the most digits a 32-bit number has, or the
// subtraction below would wrap around.
std::string EncodeMemoPointer(uint32_t block) {
  if (block == 0) return std::string(kMemoPointerWidth, ' ');
  std::string digits = std::to_string(block);
  return std::string(kMemoPointerWidth - digits.size(), ' ') + digits;
}

Result<uint32_t> DecodeMemoPointer(std::string_view cell) {
  std::string_view digits = Trim(cell);
  uint64_t block = 0;
  for (char c : digits) {
    // The size is tested before the multiplication, so a long row of digits stops here and cannot
    // overflow the 64-bit number.
    if (c < '0' || c > '9' || block > 0xFFFFFFFFu / 10) {
      return Status::Corruption("unreadable memo block number \"" + std::string(cell) +
                                "\"");
    }
    block = block * 10 + static_cast<uint64_t>(c - '0');
  }
  // The test in the loop lets 429496729 take one more digit, which can give up to 4294967299, so
  // the last few values above 4294967295 are caught here.
  if (block > 0xFFFFFFFFu) {
    return Status::Corruption("unreadable memo block number \"" + std::string(cell) +
                              "\"");
  }
  return static_cast<uint32_t>(block);
}

}  // namespace vantor::table
