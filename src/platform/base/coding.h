// Integers in byte strings. Little-endian as the table, memo and journal
// files and the index header store them; big-endian where bytes must sort
// as the number does (index keys and the record numbers of index entries).
#ifndef VANTOR_PLATFORM_BASE_CODING_H_
#define VANTOR_PLATFORM_BASE_CODING_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantor {

inline void PutFixed16(std::string* dst, uint16_t v) {
  dst->push_back(static_cast<char>(v & 0xff));
  dst->push_back(static_cast<char>(v >> 8));
}

inline void PutFixed32(std::string* dst, uint32_t v) {
  for (int i = 0; i < 4; ++i) dst->push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

inline void PutFixed64(std::string* dst, uint64_t v) {
  for (int i = 0; i < 8; ++i) dst->push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// REQUIRES: at least 2 (4, 8) bytes at `bytes`.
inline uint16_t DecodeFixed16(const void* bytes) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t DecodeFixed32(const void* bytes) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

inline uint64_t DecodeFixed64(const void* bytes) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Appends the `n` low bytes of `v`, most significant first.
inline void PutBigEndian(std::string* dst, unsigned __int128 v, int n) {
  for (int i = n - 1; i >= 0; --i) {
    dst->push_back(static_cast<char>(static_cast<uint8_t>(v >> (8 * i))));
  }
}

// REQUIRES: at least 4 bytes at `bytes`.
inline uint32_t DecodeBigFixed32(const void* bytes) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | p[i];
  return v;
}

// The bytes of a string, for the DecodeFrom functions.
inline std::span<const std::byte> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

inline uint8_t ByteAt(std::span<const std::byte> s, size_t i) {
  return static_cast<uint8_t>(s[i]);
}

}  // namespace vantor

#endif  // VANTOR_PLATFORM_BASE_CODING_H_
