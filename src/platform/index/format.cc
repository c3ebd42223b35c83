/*
 * Turns index headers and whole index files into bytes and back, refusing bytes that fail a check.
 * Writing goes from EncodeIndexFile(), which derives the entry count and checksum, through
 * EncodeTo() to EncodeIdentity(). Reading starts in DecodeIndexFile(), which has DecodeFrom()
 * verify the header before it looks at the entries. There are separate checksums for the fixed
 * fields with the expression text, for the identity block and for the entries. Both decoders fill
 * a local header and hand it over after the last check, so a failure leaves the caller's output as
 * it was.
 */
#include "platform/index/format.h"

#include <array>
#include <cstring>

#include "platform/base/coding.h"
#include "platform/base/crc32.h"

namespace vantor::index {
namespace {

// Offsets of the fixed header fields.
constexpr size_t kVersionOffset = 8;
constexpr size_t kTypeOffset = 10;
constexpr size_t kFlagsOffset = 11;
constexpr size_t kKeyLengthOffset = 14;
constexpr size_t kExprLengthOffset = 16;
constexpr size_t kCountOffset = 20;
constexpr size_t kEntryCrcOffset = 24;
constexpr size_t kHeaderCrcOffset = 28;
constexpr uint8_t kFlagUnique = 0x01;
// The identity block: its flags byte and checksum.
constexpr size_t kIdentityFlagsOffset = 28;
constexpr size_t kIdentityCrcOffset = kIdentitySize - 4;
constexpr uint8_t kIdentityRecorded = 0x01;

// The header checksum covers the fixed fields before it, with the state
// byte read as clean (it alone is rewritten in place), and the text.
uint32_t HeaderCrc(std::string_view fixed, std::string_view expr) {
  // Works on a copy so that the state byte can be overwritten: a file marked dirty in place must
  // give the same sum as when it was clean. The identity block, which lies between the fixed
  // fields and the text, is left out because it carries its own checksum.
  std::string copy(fixed.substr(0, kHeaderCrcOffset));
  copy[kStateOffset] = static_cast<char>(kStateClean);
  return Crc32c(expr, Crc32c(copy));
}

// Reads the identity block at `p` (kIdentitySize bytes).
Status DecodeIdentity(const unsigned char* p, std::optional<TableStamp>* out) {
  const std::string_view block(reinterpret_cast<const char*>(p), kIdentitySize);
  if (DecodeFixed32(p + kIdentityCrcOffset) !=
      Crc32c(block.substr(0, kIdentityCrcOffset))) {
    return Status::Corruption("bad table identity checksum");
  }
  const uint8_t flags = p[kIdentityFlagsOffset];
  // Byte 23 is the top byte of last_update, which may use only 24 bits; bytes 29 to 31 are padding
  // after the flags. Nonzero values there are refused even when the checksum matches.
  if ((flags & ~kIdentityRecorded) != 0 || p[23] != 0 || p[29] != 0 || p[30] != 0 ||
      p[31] != 0) {
    return Status::Corruption("bad index header: unknown identity flags");
  }
  if ((flags & kIdentityRecorded) == 0) {
    out->reset();
    return Status::Ok();
  }
  TableStamp t;
  t.table_size = DecodeFixed64(p);
  t.memo_blocks = DecodeFixed64(p + 8);
  t.record_count = DecodeFixed32(p + 16);
  t.last_update = DecodeFixed32(p + 20);
  t.header_crc = DecodeFixed32(p + 24);
  t.sample_crc = DecodeFixed32(p + 32);
  *out = t;
  return Status::Ok();
}

Status CheckFields(const unsigned char* p, IndexHeader* h) {
  const char type = static_cast<char>(p[kTypeOffset]);
  if (type != 'C' && type != 'N' && type != 'D') {
    return Status::Corruption("bad index header: key type " +
                              std::to_string(p[kTypeOffset]));
  }
  if ((p[kFlagsOffset] & ~kFlagUnique) != 0 || p[13] != 0 || p[18] != 0 || p[19] != 0) {
    return Status::Corruption("bad index header: unknown flags");
  }
  // The header checksum reads this byte as clean whatever it holds, so a damaged state byte is
  // caught here and not by the checksum.
  const uint8_t state = p[kStateOffset];
  if (state != kStateClean && state != kStateDirty) {
    return Status::Corruption("bad index header: state " + std::to_string(state));
  }
  h->key_type = static_cast<KeyType>(type);
  h->key_length = DecodeFixed16(p + kKeyLengthOffset);
  if (!IsValidKeyLength(h->key_type, h->key_length)) {
    return Status::Corruption("bad index header: key length " +
                              std::to_string(h->key_length));
  }
  h->unique = (p[kFlagsOffset] & kFlagUnique) != 0;
  h->dirty = state == kStateDirty;
  h->entry_count = DecodeFixed32(p + kCountOffset);
  h->entry_crc = DecodeFixed32(p + kEntryCrcOffset);
  return Status::Ok();
}

// Needs `entries` to be a whole number of entries, which DecodeIndexFile() establishes first; a
// partial one at the end would be read past its end. Each entry must be strictly greater than the
// one before it, by key alone in a unique index and by key, then record number, in others.
Status CheckOrder(const IndexHeader& h, std::string_view entries) {
  const size_t size = h.entry_size();
  const char* prev = nullptr;
  for (size_t off = 0; off < entries.size(); off += size) {
    const char* e = entries.data() + off;
    uint32_t recno;
    // The stored number is big-endian and is copied without conversion, which is enough for this
    // test: zero is the same in either byte order.
    std::memcpy(&recno, e + h.key_length, kRecnoSize);
    if (recno == 0) return Status::Corruption("record number 0 in index");
    if (prev != nullptr) {
      const int keys = CompareBytes(prev, e, h.key_length);
      if (h.unique && keys >= 0) {
        return Status::Corruption("repeated or misplaced key in a unique index");
      }
      // Under equal keys the record numbers must rise, and comparing their big-endian bytes gives
      // numeric order. Key AB with records 1, 2 passes; 2, 1 or 2, 2 fails.
      if (keys > 0 || (keys == 0 && CompareBytes(prev + h.key_length, e + h.key_length,
                                                 kRecnoSize) >= 0)) {
        return Status::Corruption("index entries out of order");
      }
    }
    prev = e;
  }
  return Status::Ok();
}

}  // namespace

std::string EncodeIdentity(const std::optional<TableStamp>& stamp) {
  // Without a stamp the block is still written at full size, with the recorded flag off, so the
  // text after it keeps its offset.
  const TableStamp t = stamp.value_or(TableStamp{});
  std::string out;
  PutFixed64(&out, t.table_size);
  PutFixed64(&out, t.memo_blocks);
  PutFixed32(&out, t.record_count);
  // Clears the top byte, because DecodeIdentity() refuses a block where it is not zero.
  PutFixed32(&out, t.last_update & 0xFFFFFF);
  PutFixed32(&out, t.header_crc);
  out.push_back(static_cast<char>(stamp ? kIdentityRecorded : 0));
  out.append(3, '\0');
  PutFixed32(&out, t.sample_crc);
  // The sum is computed before its own four bytes are appended, so it covers the 36 bytes written
  // so far.
  PutFixed32(&out, Crc32c(out));
  return out;
}

void IndexHeader::EncodeTo(std::string* out) const {
  std::string fixed(kMagic);
  PutFixed16(&fixed, kFormatVersion);
  fixed.push_back(static_cast<char>(key_type));
  fixed.push_back(static_cast<char>(unique ? kFlagUnique : 0));
  fixed.push_back(static_cast<char>(dirty ? kStateDirty : kStateClean));
  fixed.push_back('\0');
  PutFixed16(&fixed, key_length);
  // The field has 16 bits and DecodeFrom() refuses lengths above kMaxExprLength (4096), so callers
  // must keep expr_text within that limit.
  PutFixed16(&fixed, static_cast<uint16_t>(expr_text.size()));
  PutFixed16(&fixed, 0);
  PutFixed32(&fixed, entry_count);
  PutFixed32(&fixed, entry_crc);
  // At this point `fixed` holds exactly the 28 bytes before kHeaderCrcOffset. Adding or resizing a
  // field above would shift the checksum and break the offsets used for reading.
  PutFixed32(&fixed, HeaderCrc(fixed, expr_text));
  out->append(fixed);
  out->append(EncodeIdentity(table));
  out->append(expr_text);
}

Status IndexHeader::DecodeFrom(std::span<const std::byte> in) {
  const std::string_view bytes(reinterpret_cast<const char*>(in.data()), in.size());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
    return Status::Corruption(kForeignMessage);
  }
  if (bytes.size() < kVersionOffset + 2)
    return Status::Corruption("index header truncated");
  const uint16_t file_version = DecodeFixed16(p + kVersionOffset);
  if (file_version != kFormatVersion && file_version != kOldFormatVersion) {
    return Status::Corruption("index format version " + std::to_string(file_version) +
                              ", this program reads versions " +
                              std::to_string(kOldFormatVersion) + " and " +
                              std::to_string(kFormatVersion));
  }
  // A file with a version below kFormatVersion has no identity block, so its text starts right
  // after the fixed header.
  const size_t identity = file_version >= kFormatVersion ? kIdentitySize : 0;
  if (bytes.size() < kHeaderSize + identity) {
    return Status::Corruption("index header truncated");
  }
  const size_t expr_length = DecodeFixed16(p + kExprLengthOffset);
  // The length has to be used before it can be verified, since the checksum also covers the text
  // it measures. Its range and the input size are therefore checked first.
  if (expr_length > kMaxExprLength) {
    return Status::Corruption("bad index header: key expression length " +
                              std::to_string(expr_length));
  }
  if (bytes.size() < kHeaderSize + identity + expr_length) {
    return Status::Corruption("index header truncated");
  }
  const std::string_view expr = bytes.substr(kHeaderSize + identity, expr_length);
  if (DecodeFixed32(p + kHeaderCrcOffset) !=
      HeaderCrc(bytes.substr(0, kHeaderSize), expr)) {
    return Status::Corruption("bad index header checksum");
  }
  IndexHeader h;
  VANTOR_RETURN_IF_ERROR(CheckFields(p, &h));
  if (identity > 0) VANTOR_RETURN_IF_ERROR(DecodeIdentity(p + kIdentityOffset, &h.table));
  h.version = file_version;
  h.expr_text = std::string(expr);
  *this = std::move(h);
  return Status::Ok();
}

std::string EncodeIndexFile(IndexHeader header, std::string_view entries) {
  header.entry_count = static_cast<uint32_t>(entries.size() / header.entry_size());
  header.entry_crc = Crc32c(entries);
  std::string out;
  out.reserve(header.encoded_size() + entries.size() + kEndMark.size());
  header.EncodeTo(&out);
  out.append(entries);
  out.append(kEndMark);
  return out;
}

Status DecodeIndexFile(std::span<const std::byte> file, IndexHeader* header,
                       std::string_view* entries) {
  IndexHeader h;
  VANTOR_RETURN_IF_ERROR(h.DecodeFrom(file));
  // Tested before the entries, so a file left dirty is reported as dirty even if it is also
  // truncated or its entry checksum is wrong.
  if (h.dirty) return Status::Corruption(kDirtyMessage);
  std::string_view rest(reinterpret_cast<const char*>(file.data()), file.size());
  rest.remove_prefix(h.encoded_size());
  if (rest.size() < kEndMark.size() || !rest.ends_with(kEndMark)) {
    return Status::Corruption("index file truncated");
  }
  rest.remove_suffix(kEndMark.size());
  // The product is taken in 64 bits so that a large count cannot wrap round and match by accident.
  // Equality here also gives CheckOrder() its whole number of entries.
  if (static_cast<uint64_t>(h.entry_count) * h.entry_size() != rest.size()) {
    return Status::Corruption("entry count " + std::to_string(h.entry_count) +
                              " does not match the " + std::to_string(rest.size()) +
                              " bytes of entries");
  }
  if (Crc32c(rest) != h.entry_crc) return Status::Corruption("bad index entry checksum");
  VANTOR_RETURN_IF_ERROR(CheckOrder(h, rest));
  *header = std::move(h);
  *entries = rest;
  return Status::Ok();
}

}  // namespace vantor::index
