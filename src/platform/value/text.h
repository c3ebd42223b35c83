// Text helpers for the program's fixed-width, code page 437 texts. Case and
// letter tests know the ASCII letters a-z / A-Z only; every other byte
// (accented letters of code page 437 included) passes through unchanged.
// Positions are 1-based as the program counts them; out-of-range counts
// and positions are clamped, never an error.
#ifndef VANTOR_PLATFORM_VALUE_TEXT_H_
#define VANTOR_PLATFORM_VALUE_TEXT_H_

#include <string>
#include <string_view>

namespace vantor::value {

std::string Upper(std::string_view s);
std::string Lower(std::string_view s);

// Without trailing (TrimRight), leading (TrimLeft) or both kinds of blanks.
std::string TrimRight(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string AllTrim(std::string_view s);

// `s` made exactly `n` characters long (0 when n < 0): blanks added on the
// right (PadRight), on the left (PadLeft) or both, the odd one on the right
// (PadCenter, with `fill` instead of blanks). A longer text is cut to its
// first n characters by all three.
std::string PadRight(std::string_view s, int n);
std::string PadLeft(std::string_view s, int n);
std::string PadCenter(std::string_view s, int n, char fill = ' ');

// `s` repeated n times ("" when n <= 0).
std::string Replicate(std::string_view s, int n);
// The first / last n characters (all of s when n exceeds its length, ""
// when n <= 0).
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
// `len` characters from 1-based position `start` (to the end when `len` is
// left out). A start before 1 counts as 1; a start past the end or a
// len <= 0 gives ""; a len running past the end stops there.
std::string Substr(std::string_view s, int start, int len);
std::string Substr(std::string_view s, int start);

// 1-based position of the first `needle` in `haystack`; 0 when it does not
// occur or `needle` is empty.
int At(std::string_view needle, std::string_view haystack);

// Whether the first character is a letter A-Z / a-z (IsAlpha) or a digit
// 0-9 (IsDigit); false for "".
bool IsAlpha(std::string_view s);
bool IsDigit(std::string_view s);

}  // namespace vantor::value

#endif  // VANTOR_PLATFORM_VALUE_TEXT_H_
