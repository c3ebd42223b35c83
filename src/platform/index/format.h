// Byte layout of an index file. See docs/formats/index.md.
//
// A file is the fixed header, the key expression text, the entries
// (key bytes followed by the record number, big-endian, so a whole entry
// sorts as one byte string) and a 4-byte end mark. Header integers are
// little-endian. All encoding and decoding of the layout lives here.
#ifndef VANTOR_PLATFORM_INDEX_FORMAT_H_
#define VANTOR_PLATFORM_INDEX_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/crc32.h"
#include "platform/base/status.h"
#include "platform/index/key.h"

namespace vantor::index {

inline constexpr std::string_view kMagic{"VNTRIDX\x1A", 8};
inline constexpr uint16_t kFormatVersion = 1;
inline constexpr size_t kHeaderSize = 32;   // fixed part, before the text
inline constexpr size_t kStateOffset = 12;  // clean/dirty byte
inline constexpr uint8_t kStateClean = 0;
inline constexpr uint8_t kStateDirty = 1;
inline constexpr size_t kMaxExprLength = 4096;  // key expression text, bytes
inline constexpr std::string_view kEndMark{"IEND", 4};
inline constexpr size_t kRecnoSize = 4;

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

  // Bytes of one entry: the key and the record number.
  size_t entry_size() const { return key_length + kRecnoSize; }
  // Bytes the header takes in the file, text included.
  size_t encoded_size() const { return kHeaderSize + expr_text.size(); }

  // Appends the header (with its own checksum) to `out`.
  void EncodeTo(std::string* out) const;
  // Reads a header from the start of `in` (the rest is ignored) and checks
  // it: magic, version, field values and header checksum. The dirty byte
  // is read but not judged here. Failures are Corruption, worded to say
  // which check failed.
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

// Message of the Corruption given for a file that is not an index of ours
// (it does not begin with kMagic).
inline constexpr std::string_view kForeignMessage = "not a VANTOR index file";
// Message of the Corruption given for a file left dirty.
inline constexpr std::string_view kDirtyMessage =
    "index file was left dirty (not closed cleanly)";

}  // namespace vantor::index

#endif  // VANTOR_PLATFORM_INDEX_FORMAT_H_
