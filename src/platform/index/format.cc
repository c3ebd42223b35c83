#include "platform/index/format.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace vantor::index {
namespace {

// Little-endian helpers for the header fields.
void PutU16(std::string* out, uint16_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
uint16_t GetU16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t GetU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void PutU64(std::string* out, uint64_t v) {
  PutU32(out, static_cast<uint32_t>(v));
  PutU32(out, static_cast<uint32_t>(v >> 32));
}
uint64_t GetU64(const unsigned char* p) {
  return GetU32(p) | (static_cast<uint64_t>(GetU32(p + 4)) << 32);
}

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
  std::string copy(fixed.substr(0, kHeaderCrcOffset));
  copy[kStateOffset] = static_cast<char>(kStateClean);
  return Crc32c(expr, Crc32c(copy));
}

using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables MakeCrcTables() {
  CrcTables t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0x82F63B78u : c >> 1;
    t[0][i] = c;
  }
  for (uint32_t i = 0; i < 256; ++i) {
    for (size_t s = 1; s < 8; ++s)
      t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
  }
  return t;
}

constexpr CrcTables kCrcTables = MakeCrcTables();

// Reads the identity block at `p` (kIdentitySize bytes).
Status DecodeIdentity(const unsigned char* p, std::optional<TableStamp>* out) {
  const std::string_view block(reinterpret_cast<const char*>(p), kIdentitySize);
  if (GetU32(p + kIdentityCrcOffset) != Crc32c(block.substr(0, kIdentityCrcOffset))) {
    return Status::Corruption("bad table identity checksum");
  }
  const uint8_t flags = p[kIdentityFlagsOffset];
  if ((flags & ~kIdentityRecorded) != 0 || p[23] != 0 || p[29] != 0 || p[30] != 0 ||
      p[31] != 0) {
    return Status::Corruption("bad index header: unknown identity flags");
  }
  if ((flags & kIdentityRecorded) == 0) {
    out->reset();
    return Status::Ok();
  }
  TableStamp t;
  t.table_size = GetU64(p);
  t.memo_blocks = GetU64(p + 8);
  t.record_count = GetU32(p + 16);
  t.last_update = GetU32(p + 20);
  t.header_crc = GetU32(p + 24);
  t.sample_crc = GetU32(p + 32);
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
  const uint8_t state = p[kStateOffset];
  if (state != kStateClean && state != kStateDirty) {
    return Status::Corruption("bad index header: state " + std::to_string(state));
  }
  h->key_type = static_cast<KeyType>(type);
  h->key_length = GetU16(p + kKeyLengthOffset);
  if (!IsValidKeyLength(h->key_type, h->key_length)) {
    return Status::Corruption("bad index header: key length " +
                              std::to_string(h->key_length));
  }
  h->unique = (p[kFlagsOffset] & kFlagUnique) != 0;
  h->dirty = state == kStateDirty;
  h->entry_count = GetU32(p + kCountOffset);
  h->entry_crc = GetU32(p + kEntryCrcOffset);
  return Status::Ok();
}

Status CheckOrder(const IndexHeader& h, std::string_view entries) {
  const size_t size = h.entry_size();
  const char* prev = nullptr;
  for (size_t off = 0; off < entries.size(); off += size) {
    const char* e = entries.data() + off;
    uint32_t recno;
    std::memcpy(&recno, e + h.key_length, kRecnoSize);
    if (recno == 0) return Status::Corruption("record number 0 in index");
    if (prev != nullptr) {
      const int keys = CompareBytes(prev, e, h.key_length);
      if (h.unique && keys >= 0) {
        return Status::Corruption("repeated or misplaced key in a unique index");
      }
      if (keys > 0 || (keys == 0 && CompareBytes(prev + h.key_length, e + h.key_length,
                                                 kRecnoSize) >= 0)) {
        return Status::Corruption("index entries out of order");
      }
    }
    prev = e;
  }
  return Status::Ok();
}

#if defined(__x86_64__)
// The processor's CRC-32C instruction (SSE 4.2). One instruction waits for
// the one before it, so long inputs are taken as three streams at once
// whose results are then joined: a register run over `kStride` zero bytes
// is a linear map of the register, kept as four byte tables.
constexpr size_t kStride = 4096;

using ShiftTables = std::array<std::array<uint32_t, 256>, 4>;

__attribute__((target("sse4.2"))) uint64_t CrcRun(uint64_t c, const unsigned char* p,
                                                  size_t n) {
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    c = _mm_crc32_u64(c, v);
  }
  for (; n > 0; --n) c = _mm_crc32_u8(static_cast<uint32_t>(c), *p++);
  return c;
}

__attribute__((target("sse4.2"))) ShiftTables MakeShiftTables() {
  std::array<uint32_t, 32> bit{};
  for (int i = 0; i < 32; ++i) {
    uint64_t c = uint64_t{1} << i;
    for (size_t k = 0; k < kStride / 8; ++k) c = _mm_crc32_u64(c, 0);
    bit[static_cast<size_t>(i)] = static_cast<uint32_t>(c);
  }
  ShiftTables t{};
  for (size_t k = 0; k < 4; ++k) {
    for (uint32_t b = 0; b < 256; ++b) {
      uint32_t v = 0;
      for (size_t j = 0; j < 8; ++j) {
        if (b & (1u << j)) v ^= bit[8 * k + j];
      }
      t[k][b] = v;
    }
  }
  return t;
}

uint32_t Shift(const ShiftTables& t, uint32_t c) {
  return t[0][c & 0xFF] ^ t[1][(c >> 8) & 0xFF] ^ t[2][(c >> 16) & 0xFF] ^ t[3][c >> 24];
}

__attribute__((target("sse4.2"))) uint32_t Crc32cHardware(const unsigned char* p,
                                                          size_t n, uint32_t crc) {
  static const ShiftTables shift = MakeShiftTables();
  uint64_t a = crc;
  while (n >= 3 * kStride) {
    uint64_t b = 0, c = 0;
    const unsigned char* q = p + kStride;
    const unsigned char* r = p + 2 * kStride;
    for (size_t i = 0; i < kStride; i += 8) {
      uint64_t va, vb, vc;
      std::memcpy(&va, p + i, 8);
      std::memcpy(&vb, q + i, 8);
      std::memcpy(&vc, r + i, 8);
      a = _mm_crc32_u64(a, va);
      b = _mm_crc32_u64(b, vb);
      c = _mm_crc32_u64(c, vc);
    }
    a = Shift(shift, Shift(shift, static_cast<uint32_t>(a)) ^ static_cast<uint32_t>(b)) ^
        static_cast<uint32_t>(c);
    p += 3 * kStride;
    n -= 3 * kStride;
  }
  return static_cast<uint32_t>(CrcRun(a, p, n));
}

bool HasCrcInstruction() {
  static const bool has = __builtin_cpu_supports("sse4.2");
  return has;
}
#endif

}  // namespace

uint32_t Crc32c(std::string_view data, uint32_t crc) {
  const auto& t = kCrcTables;
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  size_t n = data.size();
  crc = ~crc;
#if defined(__x86_64__)
  if (HasCrcInstruction()) return ~Crc32cHardware(p, n, crc);
#endif
  while (n >= 8) {
    const uint32_t lo = crc ^ GetU32(p);
    const uint32_t hi = GetU32(p + 4);
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^
          t[4][lo >> 24] ^ t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^
          t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) crc = (crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF];
  return ~crc;
}

std::string EncodeIdentity(const std::optional<TableStamp>& stamp) {
  const TableStamp t = stamp.value_or(TableStamp{});
  std::string out;
  PutU64(&out, t.table_size);
  PutU64(&out, t.memo_blocks);
  PutU32(&out, t.record_count);
  PutU32(&out, t.last_update & 0xFFFFFF);
  PutU32(&out, t.header_crc);
  out.push_back(static_cast<char>(stamp ? kIdentityRecorded : 0));
  out.append(3, '\0');
  PutU32(&out, t.sample_crc);
  PutU32(&out, Crc32c(out));
  return out;
}

void IndexHeader::EncodeTo(std::string* out) const {
  std::string fixed(kMagic);
  PutU16(&fixed, kFormatVersion);
  fixed.push_back(static_cast<char>(key_type));
  fixed.push_back(static_cast<char>(unique ? kFlagUnique : 0));
  fixed.push_back(static_cast<char>(dirty ? kStateDirty : kStateClean));
  fixed.push_back('\0');
  PutU16(&fixed, key_length);
  PutU16(&fixed, static_cast<uint16_t>(expr_text.size()));
  PutU16(&fixed, 0);
  PutU32(&fixed, entry_count);
  PutU32(&fixed, entry_crc);
  PutU32(&fixed, HeaderCrc(fixed, expr_text));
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
  const uint16_t file_version = GetU16(p + kVersionOffset);
  if (file_version != kFormatVersion && file_version != kOldFormatVersion) {
    return Status::Corruption("index format version " + std::to_string(file_version) +
                              ", this program reads versions " +
                              std::to_string(kOldFormatVersion) + " and " +
                              std::to_string(kFormatVersion));
  }
  const size_t identity = file_version >= kFormatVersion ? kIdentitySize : 0;
  if (bytes.size() < kHeaderSize + identity) {
    return Status::Corruption("index header truncated");
  }
  const size_t expr_length = GetU16(p + kExprLengthOffset);
  if (expr_length > kMaxExprLength) {
    return Status::Corruption("bad index header: key expression length " +
                              std::to_string(expr_length));
  }
  if (bytes.size() < kHeaderSize + identity + expr_length) {
    return Status::Corruption("index header truncated");
  }
  const std::string_view expr = bytes.substr(kHeaderSize + identity, expr_length);
  if (GetU32(p + kHeaderCrcOffset) != HeaderCrc(bytes.substr(0, kHeaderSize), expr)) {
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
  if (h.dirty) return Status::Corruption(kDirtyMessage);
  std::string_view rest(reinterpret_cast<const char*>(file.data()), file.size());
  rest.remove_prefix(h.encoded_size());
  if (rest.size() < kEndMark.size() || !rest.ends_with(kEndMark)) {
    return Status::Corruption("index file truncated");
  }
  rest.remove_suffix(kEndMark.size());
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
