// Byte layout of an index file. See docs/formats/index.md.
//
// A file is the fixed header, the key expression text, the entries
// (key bytes followed by the record number, big-endian, so a whole entry
// sorts as one byte string) and a 4-byte end mark. Header integers are
// little-endian. All encoding and decoding of the layout lives here.
#ifndef VANTOR_PLATFORM_INDEX_FORMAT_H_
#define VANTOR_PLATFORM_INDEX_FORMAT_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/coding.h"
#include "platform/base/crc32.h"
#include "platform/base/status.h"
#include "platform/index/key.h"

namespace vantor::index {

inline constexpr std::string_view kMagic{"VNTRIDX\x1A", 8};
// Version 2 added the table identity; files of version 1 are still read
// (they hold no identity).
inline constexpr uint16_t kFormatVersion = 2;
inline constexpr uint16_t kOldFormatVersion = 1;
inline constexpr size_t kHeaderSize = 32;  // fixed fields
// The table identity follows the fixed fields (version 2 on); it has a
// checksum of its own, so it can be rewritten in place.
inline constexpr size_t kIdentityOffset = kHeaderSize;
inline constexpr size_t kIdentitySize = 40;
inline constexpr size_t kStateOffset = 12;  // clean/dirty byte
inline constexpr uint8_t kStateClean = 0;
inline constexpr uint8_t kStateDirty = 1;
inline constexpr size_t kMaxExprLength = 4096;  // key expression text, bytes
inline constexpr std::string_view kEndMark{"IEND", 4};
inline constexpr size_t kRecnoSize = 4;

// The state of the table an index was written for, taken from the table's
// files when the index is written: compared at open, a difference means the
// index belongs to another table, or to an older state of this one.
struct TableStamp {
  uint64_t table_size = 0;    // bytes of the .DBF
  uint64_t memo_blocks = 0;   // next free block of the .DBT (0: no memo file)
  uint32_t record_count = 0;  // as the table's header gives it
  uint32_t last_update = 0;   // the header's bytes 1-3 (YY MM DD), little-endian
  uint32_t header_crc = 0;    // CRC-32C of the table's header
  uint32_t sample_crc = 0;    // CRC-32C of the sampled records
  friend bool operator==(const TableStamp&, const TableStamp&) = default;
};

// The identity block for `stamp` (none: written without its table), with
// its checksum: kIdentitySize bytes, written at kIdentityOffset.
std::string EncodeIdentity(const std::optional<TableStamp>& stamp);

// The header of an index file: everything before the entries.
struct IndexHeader {
  uint16_t version = kFormatVersion;
  KeyType key_type = KeyType::kChar;
  bool unique = false;
  bool dirty = false;
  uint16_t key_length = 1;
  std::string expr_text;
  uint32_t entry_count = 0;
  uint32_t entry_crc = 0;  // CRC-32C of the entry bytes
  // The table the index was written for; none in a version 1 file, or one
  // written without its table.
  std::optional<TableStamp> table;

  // Bytes of one entry: the key and the record number.
  size_t entry_size() const { return key_length + kRecnoSize; }
  // Bytes the header takes in the file, identity and text included.
  size_t encoded_size() const {
    return kHeaderSize + (version >= kFormatVersion ? kIdentitySize : 0) +
           expr_text.size();
  }

  // Appends the header (with its own checksum) to `out`, always in the
  // current version.
  void EncodeTo(std::string* out) const;
  // Reads a header from the start of `in` (the rest is ignored) and checks
  // it: magic, version (current or old), field values, header checksum and
  // identity checksum. The dirty byte is read but not judged here.
  // Failures are Corruption, worded to say which check failed.
  Status DecodeFrom(std::span<const std::byte> in);

  friend bool operator==(const IndexHeader&, const IndexHeader&) = default;
};

// The whole file for `header` (its entry_count and entry_crc are taken
// from `entries`, which must be whole sorted entries).
std::string EncodeIndexFile(IndexHeader header, std::string_view entries);

// Checks a whole file and, on success, fills `header` and points `entries`
// into `file` at the entry bytes. On top of the header checks: a file left
// dirty, truncation, an entry count that disagrees with the size, a bad
// entry checksum, entries out of order (or a repeated key in a unique
// index) and record number 0 are each a Corruption with its own message.
Status DecodeIndexFile(std::span<const std::byte> file, IndexHeader* header,
                       std::string_view* entries);

// As memcmp(a, b, n), eight bytes at a time: entries are compared by the
// hundred thousand (checking the order at open, sorting a new index), and
// a call to memcmp for each costs more than the comparing.
inline int CompareBytes(const char* a, const char* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    const uint64_t x = DecodeBigFixed64(a), y = DecodeBigFixed64(b);
    if (x != y) return x < y ? -1 : 1;
  }
  for (; n > 0; ++a, ++b, --n) {
    if (*a != *b) {
      return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
    }
  }
  return 0;
}

// Message of the Corruption given for a file that is not an index of ours
// (it does not begin with kMagic).
inline constexpr std::string_view kForeignMessage = "not a VANTOR index file";
// Message of the Corruption given for a file left dirty.
inline constexpr std::string_view kDirtyMessage =
    "index file was left dirty (not closed cleanly)";

}  // namespace vantor::index

#endif  // VANTOR_PLATFORM_INDEX_FORMAT_H_
