// Little-endian integers in byte strings, as the table, memo and journal
// files store them.
#ifndef VANTOR_PLATFORM_BASE_CODING_H_
#define VANTOR_PLATFORM_BASE_CODING_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vantor::table {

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

// REQUIRES: at least 2 (4, 8) bytes at p.
inline uint16_t DecodeFixed16(const std::byte* p) {
  return static_cast<uint16_t>(static_cast<uint16_t>(p[0]) |
                               (static_cast<uint16_t>(p[1]) << 8));
}

inline uint32_t DecodeFixed32(const std::byte* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint32_t>(p[i]);
  return v;
}

inline uint64_t DecodeFixed64(const std::byte* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint64_t>(p[i]);
  return v;
}

// The bytes of a string, for the DecodeFrom functions.
inline std::span<const std::byte> AsBytes(std::string_view s) {
  return {reinterpret_cast<const std::byte*>(s.data()), s.size()};
}

inline uint8_t ByteAt(std::span<const std::byte> s, size_t i) {
  return static_cast<uint8_t>(s[i]);
}

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_BASE_CODING_H_
