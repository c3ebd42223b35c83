// Decimal <-> text and double: Parse, VAL, ToString, ToFixed, STR.
#include <algorithm>
#include <charconv>
#include <cmath>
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

NumberScan ScanNumber(std::string_view text, size_t pos) {
  NumberScan scan;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    scan.negative = text[pos] == '-';
    ++pos;
  }
  size_t start = pos;
  while (pos < text.size() && IsDigitChar(text[pos])) ++pos;
  scan.whole = text.substr(start, pos - start);
  if (pos < text.size() && text[pos] == '.') {
    start = ++pos;
    while (pos < text.size() && IsDigitChar(text[pos])) ++pos;
    scan.fraction = text.substr(start, pos - start);
  }
  scan.end = pos;
  return scan;
}

size_t SkipBlanks(std::string_view text, size_t pos) {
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

std::string Digits(U128 v) {
  if (v == 0) return "0";
  std::string s;
  for (; v != 0; v /= 10) s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
  std::reverse(s.begin(), s.end());
  return s;
}

// Text of `d` with exactly `decimals` (> 0) or no decimals (<= 0).
// REQUIRES: d.scale() <= max(decimals, 0)
std::string FixedText(const Decimal& d, int decimals) {
  const __int128 m = d.mantissa();
  const U128 mag = m < 0 ? U128{0} - static_cast<U128>(m) : static_cast<U128>(m);
  std::string digits = Digits(mag);
  const int scale = d.scale();
  if (static_cast<int>(digits.size()) <= scale) {
    digits.insert(0, static_cast<size_t>(scale - static_cast<int>(digits.size()) + 1),
                  '0');
  }
  std::string text = m < 0 ? "-" : "";
  const size_t whole_len = digits.size() - static_cast<size_t>(scale);
  text.append(digits, 0, whole_len);
  if (decimals > 0) {
    text.push_back('.');
    text.append(digits, whole_len, std::string::npos);
    text.append(static_cast<size_t>(decimals - scale), '0');
  }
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

std::string STR(const Decimal& v, int width, int decimals) {
  if (width <= 0) return "";
  decimals = std::clamp(decimals, 0, Decimal::kMaxScale);
  const std::string text = v.ToFixed(decimals);
  if (static_cast<int>(text.size()) > width)
    return std::string(static_cast<size_t>(width), '*');
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

}  // namespace vantor::value
