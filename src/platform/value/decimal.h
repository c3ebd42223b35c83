// Decimal: the one exact number type of the program. Money, quantities and
// every numeric table field are Decimals; no binary floating point is used
// for them anywhere.
//
// A Decimal is a signed integer mantissa of at most 38 digits with a
// power-of-ten scale (the number of digits after the point, 0..kMaxScale).
// It holds every value a numeric table field can hold (up to 20
// characters, up to 15 decimals) exactly; +, - and * are exact; / is
// rounded half away from zero to kMaxScale decimals; a division by zero
// gives 0. A result needing more than kMaxScale decimals or 38 digits is
// rounded half away from zero to what fits (decimals give way first); one
// past ±(10^38 - 1) saturates there. Nothing overflows.
#ifndef VANTOR_PLATFORM_VALUE_DECIMAL_H_
#define VANTOR_PLATFORM_VALUE_DECIMAL_H_

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace vantor::value {

class Decimal {
 public:
  static constexpr int kMaxScale = 18;

  Decimal() = default;     // zero
  Decimal(int64_t whole);  // NOLINT: implicit, so `x + 1` reads naturally
  Decimal(int v) : Decimal(static_cast<int64_t>(v)) {}  // NOLINT
  Decimal(double) = delete;  // inexact: use FromDouble or Parse

  // mantissa × 10^-scale, e.g. FromScaled(1005, 3) is 1.005. Any scale is
  // accepted and rounded as for a result (negative: 10^-scale times).
  static Decimal FromScaled(__int128 mantissa, int scale);

  // Strict reading of number text as a table's numeric field holds it:
  // optional blanks around, optional sign, digits, optional point and
  // digits ("  -12.50", "3.", ".5"). An all-blank text is zero; decimals
  // past kMaxScale are rounded. Anything else is InvalidArgument whose
  // message names the 1-based position of the first bad character ("12x":
  // position 3); more than 38 whole digits are InvalidArgument too.
  static Result<Decimal> Parse(std::string_view text);
  // Whether Parse(text) succeeds, without building the number.
  static bool Parses(std::string_view text);

  // Nearest Decimal to a double (rounded to 15 significant digits); for
  // square roots and the like only.
  static Decimal FromDouble(double v);

  Decimal operator-() const;
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);  // x/0 == 0
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
  Decimal& operator/=(const Decimal& o) { return *this = *this / o; }
  // Remainder with the sign of the dividend; x % 0 == 0.
  friend Decimal operator%(const Decimal& a, const Decimal& b);

  // Compares values, not representations: 1.50 == 1.5.
  friend bool operator==(const Decimal& a, const Decimal& b);
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

  // Rounded to `decimals` places, halves away from zero (decimals may be
  // negative: Round(-1) rounds to tens). The result's scale is at most
  // max(decimals, 0); a value already that short comes back unchanged.
  Decimal Round(int decimals) const;
  Decimal Trunc(int decimals = 0) const;  // toward zero
  Decimal Floor() const;                  // toward minus infinity
  Decimal Ceil() const;                   // toward plus infinity
  Decimal Abs() const;
  int Sign() const;  // -1, 0, 1
  bool IsZero() const { return mantissa_ == 0; }

  // Whole part, truncated toward zero and clamped to the int64 range.
  int64_t ToInt64() const;
  double ToDouble() const;

  // Shortest exact text: no leading blanks, no trailing zeros after the
  // point, no point for whole numbers ("-12.5", "3", "0.001").
  std::string ToString() const;
  // Rounded to exactly `decimals` places, no padding ("12.50", "-3").
  std::string ToFixed(int decimals) const;
  // ToFixed(min(decimals, kMaxScale)) without allocating: written just
  // before `end`, in a buffer of at least kMaxFixedChars; returns where it
  // begins.
  static constexpr size_t kMaxFixedChars = 64;
  char* ToFixedBefore(int decimals, char* end) const;

  __int128 mantissa() const { return mantissa_; }
  int scale() const { return scale_; }

 private:
  __int128 mantissa_ = 0;
  int scale_ = 0;
};

// The value rounded to `decimals` places, halves away from zero.
Decimal ROUND(const Decimal& v, int decimals);

// `v` rounded to `decimals` places and right-aligned in `width`
// characters; `width` asterisks when the text does not fit. A value that
// rounds to zero has no sign ("0", never "-0"). "" when width <= 0;
// decimals are clamped to 0..kMaxScale.
std::string STR(const Decimal& v, int width = 10, int decimals = 0);

// Number at the start of a text: leading blanks, optional sign, digits,
// optional point and digits; stops at the first other character.
// "12AB" -> 12, "AB" -> 0, "  -3.5x" -> -3.5, "" -> 0, "." -> 0. More
// whole digits than a Decimal holds give ±(10^38 - 1).
Decimal VAL(std::string_view text);

}  // namespace vantor::value

#endif  // VANTOR_PLATFORM_VALUE_DECIMAL_H_
