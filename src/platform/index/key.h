// Index keys: values turned into byte strings whose plain byte comparison
// (memcmp) gives the order of the index.
//
//   C  the text's bytes, padded with blanks (cut) to the key length, so
//      texts compare byte by byte;
//   N  a fixed-width form of the exact Decimal in numeric order, negatives
//      first (see docs/formats/index.md);
//   D  the day number, blank date first, then chronological.
//
// Descending orders need nothing here: the key expression hands over an
// already reversed value (a negated number, complemented text).
#ifndef VANTOR_PLATFORM_INDEX_KEY_H_
#define VANTOR_PLATFORM_INDEX_KEY_H_

#include <string>

#include "platform/base/status.h"
#include "platform/value/value.h"

namespace vantor::index {

enum class KeyType : char {
  kChar = 'C',
  kNumeric = 'N',
  kDate = 'D',
};

// Fixed key lengths of numeric and date keys, in bytes.
inline constexpr int kNumericKeyLength = 25;
inline constexpr int kDateKeyLength = 4;
// Character keys are 1 to this many bytes long.
inline constexpr int kMaxCharKeyLength = 255;

// The length every key of `type` has: `char_length` (the width of the key
// expression) for C keys, the fixed length for N and D keys.
int KeyLength(KeyType type, int char_length);

// True when `length` is a valid key length for `type`.
bool IsValidKeyLength(KeyType type, int length);

// The stored key of `v` in an index of `type` whose keys are `length`
// bytes. C keys take C or M values (padded with blanks or cut to
// `length`), N keys N values, D keys D values. A value of another type, or
// a length that does not suit the type, gives InvalidArgument.
Result<std::string> EncodeKey(const value::Value& v, KeyType type, int length);
// The same for a number and a date, appended to `out` (for building an
// index, one key per record, without a value or a new text each time).
void AppendNumberKey(const value::Decimal& d, std::string* out);
void AppendDateKey(const value::Date& d, std::string* out);

// The key to seek with. For C keys it is the text's bytes, not padded (cut
// to `length` when longer), so a shorter text finds keys that begin with
// it and a text padded to the full length finds only that key. N and D
// search keys are the stored keys. Errors as for EncodeKey.
Result<std::string> EncodeSearchKey(const value::Value& v, KeyType type, int length);

}  // namespace vantor::index

#endif  // VANTOR_PLATFORM_INDEX_KEY_H_
