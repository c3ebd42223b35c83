/*
 * Turns typed values into byte strings whose byte order is the order of an index. EncodeKey and
 * EncodeSearchKey first pass their arguments through CheckArguments; then numbers and dates go to
 * fixed-width big-endian encoders, while text is cut in place. Stored and search keys differ for
 * text alone, where only the stored key is padded. No state is kept between calls.
 */
#include "platform/index/key.h"

#include <cstdint>

#include "platform/base/coding.h"

namespace vantor::index {
namespace {

using value::Type;

// Whole part as 16 bytes, then the fraction scaled to 18 digits as 8
// bytes, both big-endian, after a sign byte: 0x01 for zero and positive
// numbers, 0x00 for negative ones, whose 24 bytes are complemented so a
// larger magnitude sorts lower.
std::string EncodeNumber(const value::Decimal& d) {
  static_assert(value::Decimal::kMaxScale == 18, "the fraction takes 18 digits");
  const __int128 m = d.mantissa();
  const bool negative = m < 0;
  // Negating after the cast to unsigned also works for the lowest __int128 value, whose positive
  // counterpart would overflow the signed type.
  const unsigned __int128 magnitude =
      negative ? -static_cast<unsigned __int128>(m) : static_cast<unsigned __int128>(m);
  uint64_t scale_pow = 1;
  for (int i = 0; i < d.scale(); ++i) scale_pow *= 10;
  uint64_t fill_pow = 1;
  for (int i = d.scale(); i < value::Decimal::kMaxScale; ++i) fill_pow *= 10;
  const unsigned __int128 whole = magnitude / scale_pow;
  // For -12.5, held as mantissa -125 with scale 1, whole is 12 and fraction is 5 * 10^17. Filling
  // up to 18 digits gives 1.5 and 1.50 the same key. The product stays below 10^18, so it fits the
  // 8 bytes.
  const uint64_t fraction = static_cast<uint64_t>(magnitude % scale_pow) * fill_pow;

  std::string out;
  out.reserve(kNumericKeyLength);
  out.push_back(negative ? '\x00' : '\x01');
  PutBigEndian(&out, whole, 16);
  PutBigEndian(&out, fraction, 8);
  if (negative) {
    // Starting at 1 leaves the sign byte at 0x00. The last byte of whole 12 turns from 0C into F3
    // and that of 1 from 01 into FE, so -12 sorts before -1.
    for (size_t i = 1; i < out.size(); ++i) out[i] = static_cast<char>(~out[i]);
  }
  return out;
}

// Blank is day 0, every real day its serial number plus one.
std::string EncodeDate(const value::Date& d) {
  const uint32_t day = d.IsBlank() ? 0 : static_cast<uint32_t>(d.Serial() + 1);
  std::string out;
  PutBigEndian(&out, day, kDateKeyLength);
  return out;
}

const char* TypeName(Type t) {
  switch (t) {
    case Type::kChar:
      return "C";
    case Type::kNumeric:
      return "N";
    case Type::kDate:
      return "D";
    case Type::kLogical:
      return "L";
    case Type::kMemo:
      return "M";
  }
  return "?";
}

bool Accepts(KeyType type, Type v) {
  switch (type) {
    case KeyType::kChar:
      return v == Type::kChar || v == Type::kMemo;
    case KeyType::kNumeric:
      return v == Type::kNumeric;
    case KeyType::kDate:
      return v == Type::kDate;
  }
  return false;
}

// The length is tested before the type, so a call with both wrong reports the length.
Status CheckArguments(const value::Value& v, KeyType type, int length) {
  if (!IsValidKeyLength(type, length)) {
    return Status::InvalidArgument("bad key length " + std::to_string(length) +
                                   " for a " + std::string(1, static_cast<char>(type)) +
                                   " key");
  }
  if (!Accepts(type, v.type())) {
    return Status::InvalidArgument(std::string("a value of type ") + TypeName(v.type()) +
                                   " cannot be a " +
                                   std::string(1, static_cast<char>(type)) + " key");
  }
  return Status::Ok();
}

}  // namespace

int KeyLength(KeyType type, int char_length) {
  switch (type) {
    case KeyType::kChar:
      return char_length;
    case KeyType::kNumeric:
      return kNumericKeyLength;
    case KeyType::kDate:
      return kDateKeyLength;
  }
  return 0;
}

bool IsValidKeyLength(KeyType type, int length) {
  switch (type) {
    case KeyType::kChar:
      return length >= 1 && length <= kMaxCharKeyLength;
    case KeyType::kNumeric:
      return length == kNumericKeyLength;
    case KeyType::kDate:
      return length == kDateKeyLength;
  }
  return false;
}

Result<std::string> EncodeKey(const value::Value& v, KeyType type, int length) {
  VANTOR_RETURN_IF_ERROR(CheckArguments(v, type, length));
  switch (type) {
    case KeyType::kChar: {
      // CheckArguments has limited length to 1 through 255, so the cast never sees a negative
      // number.
      std::string key = v.text().substr(0, static_cast<size_t>(length));
      key.resize(static_cast<size_t>(length), ' ');
      return key;
    }
    case KeyType::kNumeric:
      return EncodeNumber(v.number());
    case KeyType::kDate:
      return EncodeDate(v.date());
  }
  return Status::InvalidArgument("unknown key type");
}

Result<std::string> EncodeSearchKey(const value::Value& v, KeyType type, int length) {
  if (type != KeyType::kChar) return EncodeKey(v, type, length);
  VANTOR_RETURN_IF_ERROR(CheckArguments(v, type, length));
  // Blanks already in the text are kept, so "12" and "12 " give different search keys.
  return v.text().substr(0, static_cast<size_t>(length));
}

}  // namespace vantor::index
