// Decimal <-> text and double: Parse, VAL, ToString, ToFixed, STR.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/value/decimal.h"
#include "platform/value/wide_int.h"

namespace vantor::value {

using internal::U128;
using internal::U256;

namespace {

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The shape of a number at the start of a text: sign, whole digits, point,
// decimal digits. `end` is the first character after it.
struct NumberScan {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  size_t end = 0;
  bool HasDigits() const { return !whole.empty() || !fraction.empty(); }
};

[[gnu::always_inline]] inline NumberScan ScanNumber(std::string_view text, size_t pos) {
  NumberScan scan;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* p = begin + pos;
  if (p < end && (*p == '-' || *p == '+')) {
    scan.negative = *p == '-';
    ++p;
  }
  const char* start = p;
  while (p < end && IsDigitChar(*p)) ++p;
  scan.whole = std::string_view(start, static_cast<size_t>(p - start));
  if (p < end && *p == '.') {
    start = ++p;
    while (p < end && IsDigitChar(*p)) ++p;
    scan.fraction = std::string_view(start, static_cast<size_t>(p - start));
  }
  scan.end = static_cast<size_t>(p - begin);
  return scan;
}

[[gnu::always_inline]] inline size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// Digits beyond these are either a saturation (whole part) or below the
// rounding digit of kMaxScale (fraction) and cannot change the result.
constexpr size_t kMaxWholeDigits = 38;
constexpr size_t kMaxFractionDigits = Decimal::kMaxScale + 1;

// The Decimal a scan spells; false when the whole part has more digits
// than a Decimal holds.
bool ScanToDecimal(const NumberScan& scan, Decimal* out) {
  std::string_view whole = scan.whole;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  if (whole.size() > kMaxWholeDigits) return false;
  const std::string_view fraction =
      scan.fraction.substr(0, std::min(scan.fraction.size(), kMaxFractionDigits));
  U256 mag;
  if (whole.size() + fraction.size() <= 18) {
    // Up to 18 digits add up in one machine word.
    uint64_t small = 0;
    for (char c : whole) small = small * 10 + static_cast<uint64_t>(c - '0');
    for (char c : fraction) small = small * 10 + static_cast<uint64_t>(c - '0');
    *out = internal::MakeDecimal(scan.negative, U256::From128(U128(small)),
                                 static_cast<int>(fraction.size()));
    return true;
  }
  auto append = [&mag](std::string_view digits) {
    for (char c : digits) {
      mag = internal::Add(internal::MulSmall(mag, 10), U256::From128(U128(c - '0')));
    }
  };
  append(whole);
  append(fraction);
  // At most 57 digits: U256 holds them exactly and MakeDecimal rounds the
  // 19th decimal away.
  *out = internal::MakeDecimal(scan.negative, mag, static_cast<int>(fraction.size()));
  return true;
}

// Writes the digits of `mag` as a number of `scale` decimals, padded with
// zeros to `decimals` (> 0) or without a point (<= 0), ending just before
// `end`; returns where they begin. U is uint64_t when `mag` fits it, for
// the cheap division.
template <typename U>
char* FixedDigitsBefore(U mag, int scale, int decimals, char* end) {
  // Digits go two at a time where they can.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* p = end;
  for (int k = scale; k < decimals; ++k) *--p = '0';
  int k = 0;
  for (; k + 2 <= scale; k += 2, mag /= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * static_cast<int>(mag % 100), 2);
  }
  if (k < scale) {
    *--p = static_cast<char>('0' + static_cast<int>(mag % 10));
    mag /= 10;
  }
  if (decimals > 0) *--p = '.';
  for (; mag >= 100; mag /= 100) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * static_cast<int>(mag % 100), 2);
  }
  if (mag >= 10) {
    p -= 2;
    std::memcpy(p, kPairs + 2 * static_cast<int>(mag), 2);
  } else {
    *--p = static_cast<char>('0' + static_cast<int>(mag));
  }
  return p;
}

// Text of `d` with exactly `decimals` (> 0) or no decimals (<= 0), ending
// just before `end`. REQUIRES: d.scale() <= max(decimals, 0) and decimals
// <= kMaxScale; kMaxFixedChars of room.
char* FixedBefore(const Decimal& d, int decimals, char* end) {
  const __int128 m = d.mantissa();
  const U128 mag = m < 0 ? U128{0} - static_cast<U128>(m) : static_cast<U128>(m);
  char* p = mag <= UINT64_MAX
                ? FixedDigitsBefore(static_cast<uint64_t>(mag), d.scale(), decimals, end)
                : FixedDigitsBefore(mag, d.scale(), decimals, end);
  if (m < 0) *--p = '-';
  return p;
}

// The same as a string, for any number of decimals.
std::string FixedText(const Decimal& d, int decimals) {
  char buf[Decimal::kMaxFixedChars];
  char* const end = buf + sizeof buf;
  const int places = std::min(decimals, Decimal::kMaxScale);
  std::string text(FixedBefore(d, places, end), end);
  if (decimals > places) text.append(static_cast<size_t>(decimals - places), '0');
  return text;
}

std::string ErrorText(std::string_view text, size_t pos, std::string_view what) {
  return "invalid number \"" + std::string(text) + "\": " + std::string(what) +
         " at position " + std::to_string(pos + 1);
}

}  // namespace

Result<Decimal> Decimal::Parse(std::string_view text) {
  const size_t start = SkipBlanks(text, 0);
  if (start == text.size()) return Decimal();
  const NumberScan scan = ScanNumber(text, start);
  if (!scan.HasDigits()) {
    // Point at the sign-less first character when there was no digit at all.
    size_t bad = start;
    if (bad < text.size() && (text[bad] == '-' || text[bad] == '+')) ++bad;
    if (bad < text.size() && text[bad] == '.') ++bad;
    return Status::InvalidArgument(ErrorText(text, bad, "digit expected"));
  }
  const size_t end = SkipBlanks(text, scan.end);
  if (end != text.size()) {
    return Status::InvalidArgument(ErrorText(text, end, "unexpected character"));
  }
  Decimal d;
  if (!ScanToDecimal(scan, &d)) {
    return Status::InvalidArgument(ErrorText(text, start, "too many digits"));
  }
  return d;
}

bool Decimal::Parses(std::string_view text) {
  const size_t start = SkipBlanks(text, 0);
  if (start == text.size()) return true;
  const NumberScan scan = ScanNumber(text, start);
  if (!scan.HasDigits() || SkipBlanks(text, scan.end) != text.size()) return false;
  std::string_view whole = scan.whole;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  return whole.size() <= kMaxWholeDigits;
}

Decimal VAL(std::string_view text) {
  const NumberScan scan = ScanNumber(text, SkipBlanks(text, 0));
  Decimal d;
  if (!scan.HasDigits()) return d;
  if (!ScanToDecimal(scan, &d)) {
    // Larger than any Decimal: the largest one of that sign.
    const Decimal nines =
        Decimal::FromScaled(static_cast<__int128>(internal::Pow10(38) - 1), 0);
    return scan.negative ? -nines : nines;
  }
  return d;
}

Decimal Decimal::FromDouble(double v) {
  if (!std::isfinite(v) || v == 0) return Decimal();
  // Scientific text with 15 significant digits: "d.dddddddddddddde±x".
  char buf[64];
  const auto res =
      std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  const std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  const size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (IsDigitChar(c)) digits.push_back(c);
  }
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.end(),
                  exponent);
  // value = digits × 10^(exponent - 14)
  __int128 mantissa = 0;
  for (char c : digits) mantissa = mantissa * 10 + (c - '0');
  if (v < 0) mantissa = -mantissa;
  const int scale = 14 - exponent;
  Decimal d = FromScaled(mantissa, scale);
  // Strip the zeros the fixed 15 digits leave: 0.1 is 0.1, not 0.100000000000000.
  while (d.scale_ > 0 && d.mantissa_ % 10 == 0) {
    d.mantissa_ /= 10;
    --d.scale_;
  }
  return d;
}

double Decimal::ToDouble() const {
  const std::string text = ToString();
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

std::string Decimal::ToString() const {
  int decimals = scale_;
  __int128 m = mantissa_;
  while (decimals > 0 && m % 10 == 0) {
    m /= 10;
    --decimals;
  }
  return FixedText(FromScaled(m, decimals), decimals);
}

std::string Decimal::ToFixed(int decimals) const {
  const Decimal r = Round(decimals);
  return FixedText(r, std::max(decimals, 0));
}

char* Decimal::ToFixedBefore(int decimals, char* end) const {
  decimals = std::min(decimals, kMaxScale);
  if (decimals >= scale_) return FixedBefore(*this, decimals, end);  // nothing to round
  return FixedBefore(Round(decimals), std::max(decimals, 0), end);
}

std::string STR(const Decimal& v, int width, int decimals) {
  if (width <= 0) return "";
  decimals = std::clamp(decimals, 0, Decimal::kMaxScale);
  const std::string text = v.ToFixed(decimals);
  if (static_cast<int>(text.size()) > width)
    return std::string(static_cast<size_t>(width), '*');
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

}  // namespace vantor::value
