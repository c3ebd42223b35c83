// The dBASE III+ table file: the 32-byte header, the 32-byte field
// descriptors, and the text form of each field type inside a record.
// Byte layouts and what we tolerate from other tools: docs/formats/dbf.md.
#ifndef VANTOR_PLATFORM_TABLE_DBF_FORMAT_H_
#define VANTOR_PLATFORM_TABLE_DBF_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/value/value.h"

namespace vantor::table {

inline constexpr uint8_t kDbfVersion = 0x03;         // dBASE III, no memo
inline constexpr uint8_t kDbfVersionMemo = 0x83;     // dBASE III with .DBT
inline constexpr uint8_t kDbfVersionDb4Memo = 0x8B;  // dBASE IV with .DBT (read)
inline constexpr size_t kDbfHeaderSize = 32;
// Header byte 29, the language driver: which code page the text is in.
inline constexpr size_t kDbfLanguageOffset = 29;
inline constexpr uint8_t kDbfLanguageCp437 = 0x01;  // what this program writes
inline constexpr size_t kDbfDescriptorSize = 32;
inline constexpr char kDbfHeaderTerminator = 0x0D;
inline constexpr char kDbfEndOfFile = 0x1A;
inline constexpr char kRecordLive = ' ';
inline constexpr char kRecordDeleted = '*';
inline constexpr int kMaxFieldNameLength = 10;
inline constexpr int kMaxCharWidth = 254;
inline constexpr int kMaxNumericWidth = 20;
inline constexpr int kMaxDecimals = 15;
inline constexpr int kDateWidth = 8;
inline constexpr int kLogicalWidth = 1;
inline constexpr int kMemoPointerWidth = 10;

// One field of a table: stored name (upper case, at most 10 characters),
// type, width in the record and decimals (N only).
struct Field {
  std::string name;
  value::Type type = value::Type::kChar;
  int width = 0;
  int decimals = 0;

  friend bool operator==(const Field&, const Field&) = default;
};

// "QTY (N 5.0)", "PROD (C 30)": a field as messages name it.
std::string DescribeField(const Field& f);

// Checks a field list for a new table and returns it normalised: names
// upper-cased, D/L/M widths filled in when given as 0. InvalidArgument
// names the first bad field (empty or long name, bad characters, duplicate,
// width or decimals out of range, unknown type, no fields at all).
Result<std::vector<Field>> NormaliseFields(std::vector<Field> fields);

// The fixed 32-byte file header.
struct DbfHeader {
  uint8_t version = kDbfVersion;
  // Last update as stored: year - 1900, month, day.
  uint8_t update_yy = 0, update_mm = 0, update_dd = 0;
  uint32_t record_count = 0;
  uint16_t header_length = 0;
  uint16_t record_length = 0;
  // The language driver byte (kDbfLanguageOffset); a new table's says
  // code page 437.
  uint8_t language = kDbfLanguageCp437;

  // The last update as a date; blank when the stored bytes are no real day.
  value::Date LastUpdate() const;
  void SetLastUpdate(const value::Date& d);

  // Appends the 32 header bytes (reserved bytes zero but the language).
  void EncodeTo(std::string* dst) const;
  // Corruption when fewer than 32 bytes; NotSupported for the version bytes
  // of other members of the family (FoxPro, dBASE IV SQL, ...); Corruption
  // for a version byte no table file carries.
  Status DecodeFrom(std::span<const std::byte> src);
};

// Everything before the first record: header, descriptors, terminator.
struct TableHeader {
  DbfHeader header;
  std::vector<Field> fields;

  // Appends header, descriptors and 0x0D; fills in header_length and
  // record_length from the fields first. REQUIRES: fields normalised.
  void EncodeTo(std::string* dst);
  // Decodes from the start of a file: `src` holds the descriptors up to
  // their 0x0D terminator, or the whole file. The header length is not
  // judged here (see ExamineLayout): a wrong one is damage the user may
  // have mended, not an unreadable header. Corruption with the reason:
  // short header, no 0x0D terminator, bad field type or width, record
  // length that disagrees with the fields.
  Status DecodeFrom(std::span<const std::byte> src);

  // The header length the descriptors call for: 32 + 32 per field + 1.
  uint64_t ExpectedHeaderLength() const;
};

// Where the records of a table lie in its file, and what of the header
// disagrees with the file. Docs: "Damage" in docs/formats/dbf.md.
struct RecordLayout {
  uint64_t start = 0;  // offset of record 1
  uint32_t whole = 0;  // records wholly in the file from there
  uint64_t part = 0;   // bytes of a record cut short after them (end byte not counted)
  // What disagrees so that mending it would cut or move data: going on
  // needs the user's word. "the header says 500 records, the file holds
  // 250 and part of one".
  std::vector<std::string> damage;
  // What a crash between two writes leaves and may be mended without
  // asking: a count short of the whole records, or an appended record cut
  // short past the counted ones. Empty when there is damage.
  std::vector<std::string> stale;

  bool sound() const { return damage.empty() && stale.empty(); }
};

// Judges a decoded header against the size of its file and the file's last
// byte (`last_byte`, any value when the file is empty).
RecordLayout ExamineLayout(const TableHeader& header, uint64_t file_size, char last_byte);

// The width-byte text of `v` for numeric field `f`: rounded half away from
// zero to the field's decimals, right-aligned. A value that does not fit
// is InvalidArgument ("value 123456 does not fit field QTY (N 5.0)"),
// never cut or turned into asterisks.
Result<std::string> FormatNumber(const Field& f, const value::Decimal& v);

// The `f.width` bytes of a C, N, D or L field holding `v`: C padded or cut
// to width, N as FormatNumber, D as YYYYMMDD (blank date: blanks), L as T
// or F. InvalidArgument when the value's type does not suit the field.
// REQUIRES: f.type != kMemo.
Status EncodeCell(const Field& f, const value::Value& v, std::string* cell);
// The same, written over the `f.width` bytes at `out`, which an error
// leaves as they were.
Status EncodeCellInto(const Field& f, const value::Value& v, char* out);

// The value of a C, N, D or L field's bytes. C keeps trailing blanks; a
// blank or unreadable N is 0; a blank or unreadable D is the blank date;
// L is true for T, t, Y, y. REQUIRES: f.type != kMemo.
value::Value DecodeCell(const Field& f, std::string_view cell);

// True when the field's bytes hold no value: all blanks (L also for '?',
// M also for a zero block number).
bool IsBlankCell(const Field& f, std::string_view cell);

// The 10-byte memo pointer: the block number right-aligned, or blanks for
// "no memo" (block 0).
std::string EncodeMemoPointer(uint32_t block);
// 0 for blanks or zero; Corruption for anything but blanks and digits.
Result<uint32_t> DecodeMemoPointer(std::string_view cell);

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_DBF_FORMAT_H_
