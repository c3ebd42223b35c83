/*
 * Computes two checksums, CRC-32 one byte at a time and CRC-32C by the fastest way the processor
 * offers. Crc32c uses the SSE 4.2 instruction where it is present, running three streams side by
 * side on long input, and otherwise takes eight bytes per step through tables computed at compile
 * time. Both ways give the same value. Both checksums invert the register on entry and on return,
 * so a result can be passed back in as `crc` to continue.
 */
#include "platform/base/crc32.h"

#include <array>
#include <cstddef>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

#include "platform/base/coding.h"

namespace vantor {

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      // Bits are taken lowest first, so the polynomial is in its reflected form and the register
      // shifts right.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc ^= 0xFFFFFFFFu;
  for (char ch : bytes) crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

namespace {

// Slicing-by-8 tables of CRC-32C.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

// Entry t[s][i] is the register that byte `i` leaves after `s` further zero bytes; each table
// comes from the one before by feeding one more zero byte.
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
    // memcpy allows `p` to have any alignment.
    std::memcpy(&v, p, 8);
    c = _mm_crc32_u64(c, v);
  }
  for (; n > 0; --n) c = _mm_crc32_u8(static_cast<uint32_t>(c), *p++);
  return c;
}

// Runs each of the 32 single-bit registers over `kStride` zero bytes. As the map is linear, the
// result for any byte value is the XOR of the results for its set bits.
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

// REQUIRES: HasCrcInstruction(). Only the first stream starts from `crc`; the other two start from
// 0 and are joined to it by XOR.
__attribute__((target("sse4.2"))) uint32_t Crc32cHardware(const unsigned char* p,
                                                          size_t n, uint32_t crc) {
  static const ShiftTables shift = MakeShiftTables();
  uint64_t a = crc;
  while (n >= 3 * kStride) {
    uint64_t b = 0, c = 0;
    const unsigned char* q = p + kStride;
    const unsigned char* r = p + 2 * kStride;
    // `kStride` must stay a multiple of 8, or this loop would read past the end of each stream.
    for (size_t i = 0; i < kStride; i += 8) {
      uint64_t va, vb, vc;
      std::memcpy(&va, p + i, 8);
      std::memcpy(&vb, q + i, 8);
      std::memcpy(&vc, r + i, 8);
      a = _mm_crc32_u64(a, va);
      b = _mm_crc32_u64(b, vb);
      c = _mm_crc32_u64(c, vc);
    }
    // The first register has two strides after it and so is shifted twice, the second has one and
    // is shifted once, and the third ends the block and needs no shift.
    a = Shift(shift, Shift(shift, static_cast<uint32_t>(a)) ^ static_cast<uint32_t>(b)) ^
        static_cast<uint32_t>(c);
    p += 3 * kStride;
    n -= 3 * kStride;
  }
  // Fewer than 12288 bytes are left here, and they continue from the joined register.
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
  // The first of the eight bytes uses t[7] because seven more follow it, and the last uses t[0].
  // The old register covers only the first four bytes, hence the XOR into `lo` alone.
  while (n >= 8) {
    const uint32_t lo = crc ^ DecodeFixed32(p);
    const uint32_t hi = DecodeFixed32(p + 4);
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^
          t[4][lo >> 24] ^ t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^
          t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    p += 8;
    n -= 8;
  }
  while (n-- > 0) crc = (crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF];
  return ~crc;
}

}  // namespace vantor
