// Decimal arithmetic. Every operation works on the exact result in 256 bits
// (sign and magnitude) and rounds it back once, in MakeDecimal, so no result
// is ever rounded twice.
#include "platform/value/decimal.h"

#include <algorithm>

#include "platform/value/wide_int.h"

namespace vantor::value {

using internal::U128;
using internal::U256;

namespace {

constexpr int kMaxDigits = 38;

// The largest mantissa a Decimal keeps: 38 nines. Results beyond it give up
// decimals first and saturate at this value (scale 0) when none are left.
U128 MaxMantissa() { return internal::Pow10(kMaxDigits) - 1; }

U128 Magnitude(__int128 m) {
  return m < 0 ? U128{0} - static_cast<U128>(m) : static_cast<U128>(m);
}

__int128 Signed(bool negative, U128 magnitude) {
  const __int128 m = static_cast<__int128>(magnitude);
  return negative ? -m : m;
}

// Drops `drop` digits of `mag` (drop >= 1), rounding half away from zero:
// only the first dropped digit decides.
U256 DropDigitsRounded(const U256& mag, int drop) {
  U256 q = mag;
  internal::DivPow10(&q, drop - 1);
  const uint64_t first_dropped = internal::DivSmall(&q, 10);
  if (first_dropped >= 5) q = internal::Add(q, U256::From128(1));
  return q;
}

Decimal Saturated(bool negative) {
  return Decimal::FromScaled(Signed(negative, MaxMantissa()), 0);
}

}  // namespace

Decimal internal::MakeDecimal(bool negative, const U256& mag, int scale) {
  if (mag.IsZero()) return Decimal();
  if (scale <= Decimal::kMaxScale && mag.Fits128() && mag.To128() <= MaxMantissa()) {
    return Decimal::FromScaled(Signed(negative, mag.To128()), scale);  // fits as it is
  }
  const U256 limit = U256::From128(MaxMantissa());
  int drop =
      std::max({0, scale - Decimal::kMaxScale, internal::DigitCount(mag) - kMaxDigits});
  if (drop > scale) return Saturated(negative);
  U256 m = drop > 0 ? DropDigitsRounded(mag, drop) : mag;
  if (internal::Compare(m, limit) > 0) {
    // Rounding carried into a 39th digit (99..9.5 -> 100..0); the extra
    // digit dropped now is a zero, so this loses nothing more.
    ++drop;
    if (drop > scale) return Saturated(negative);
    internal::DivSmall(&m, 10);
  }
  return Decimal::FromScaled(Signed(negative, m.To128()), scale - drop);
}

namespace {

using internal::MakeDecimal;

U256 WideMagnitude(const Decimal& d) { return U256::From128(Magnitude(d.mantissa())); }

// |d| as a mantissa at `scale` (>= d.scale()).
U256 Aligned(const Decimal& d, int scale) {
  return internal::MulPow10(WideMagnitude(d), scale - d.scale());
}

// a + b, with `b_negative` overriding b's sign (so that a - b is a + (-b)
// without negating a saturated value).
Decimal AddSigned(const Decimal& a, const Decimal& b, bool b_negative) {
  const int scale = std::max(a.scale(), b.scale());
  const U256 x = Aligned(a, scale);
  const U256 y = Aligned(b, scale);
  const bool a_negative = a.Sign() < 0;
  if (a_negative == b_negative)
    return MakeDecimal(a_negative, internal::Add(x, y), scale);
  const int cmp = internal::Compare(x, y);
  if (cmp == 0) return Decimal();
  return cmp > 0 ? MakeDecimal(a_negative, internal::Sub(x, y), scale)
                 : MakeDecimal(b_negative, internal::Sub(y, x), scale);
}

// Removes trailing zero decimals: 2.500000 -> 2.5.
Decimal StripZeros(const Decimal& d) {
  __int128 m = d.mantissa();
  int scale = d.scale();
  while (scale > 0 && m % 10 == 0) {
    m /= 10;
    --scale;
  }
  return Decimal::FromScaled(m, scale);
}

enum class RoundMode { kHalfAway, kTowardZero };

// The value rounded or cut to `decimals` places (negative: to tens,
// hundreds, ...).
Decimal RoundTo(const Decimal& d, int decimals, RoundMode mode) {
  decimals = std::max(decimals, -kMaxDigits);
  if (decimals >= d.scale() || d.IsZero()) return d;
  const int drop = d.scale() - decimals;
  if (drop > kMaxDigits + 1) return Decimal();  // every digit is far below the unit
  U256 q;
  if (mode == RoundMode::kHalfAway) {
    q = DropDigitsRounded(WideMagnitude(d), drop);
  } else {
    q = WideMagnitude(d);
    internal::DivPow10(&q, drop);
  }
  const bool negative = d.Sign() < 0;
  if (decimals >= 0) return MakeDecimal(negative, q, decimals);
  return MakeDecimal(negative, internal::MulPow10(q, -decimals), 0);
}

}  // namespace

Decimal::Decimal(int64_t whole) : mantissa_(whole), scale_(0) {}

Decimal Decimal::FromScaled(__int128 mantissa, int scale) {
  if (scale >= 0 && scale <= kMaxScale && Magnitude(mantissa) <= MaxMantissa()) {
    Decimal d;
    d.mantissa_ = mantissa;
    d.scale_ = mantissa == 0 ? 0 : scale;
    return d;
  }
  if (scale < 0) {
    if (-scale > kMaxDigits) return mantissa == 0 ? Decimal() : Saturated(mantissa < 0);
    return MakeDecimal(mantissa < 0,
                       internal::MulPow10(U256::From128(Magnitude(mantissa)), -scale), 0);
  }
  return MakeDecimal(mantissa < 0, U256::From128(Magnitude(mantissa)), scale);
}

Decimal Decimal::operator-() const { return FromScaled(-mantissa_, scale_); }

Decimal operator+(const Decimal& a, const Decimal& b) {
  return AddSigned(a, b, b.Sign() < 0);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
  return AddSigned(a, b, b.Sign() > 0);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  const bool negative = (a.Sign() < 0) != (b.Sign() < 0);
  return MakeDecimal(negative,
                     internal::Mul(Magnitude(a.mantissa()), Magnitude(b.mantissa())),
                     a.scale() + b.scale());
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.IsZero() || a.IsZero()) return Decimal();
  // a/b = (ma / mb) × 10^(sb - sa); scaling the dividend by
  // 10^(kMaxScale - sa + sb) leaves the quotient at kMaxScale decimals.
  const int shift = Decimal::kMaxScale - a.scale() + b.scale();
  const U256 dividend = internal::MulPow10(WideMagnitude(a), shift);
  const U256 divisor = WideMagnitude(b);
  U256 q, r;
  internal::DivMod(dividend, divisor, &q, &r);
  const bool negative = (a.Sign() < 0) != (b.Sign() < 0);
  if (internal::Compare(q, U256::From128(MaxMantissa())) <= 0) {
    // Fits at full scale: round on the remainder (2r >= divisor).
    if (internal::Compare(internal::Add(r, r), divisor) >= 0) {
      q = internal::Add(q, U256::From128(1));
    }
  }
  // Otherwise q holds exact truncated digits and MakeDecimal rounds on the
  // first one it drops.
  return StripZeros(MakeDecimal(negative, q, Decimal::kMaxScale));
}

Decimal operator%(const Decimal& a, const Decimal& b) {
  if (b.IsZero()) return Decimal();
  const int scale = std::max(a.scale(), b.scale());
  U256 q, r;
  internal::DivMod(Aligned(a, scale), Aligned(b, scale), &q, &r);
  return MakeDecimal(a.Sign() < 0, r, scale);
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
  if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
  const int scale = std::max(a.scale(), b.scale());
  const int cmp = internal::Compare(Aligned(a, scale), Aligned(b, scale));
  const int signed_cmp = a.Sign() < 0 ? -cmp : cmp;
  return signed_cmp <=> 0;
}

Decimal Decimal::Round(int decimals) const {
  if (decimals >= scale_) return *this;  // the common case, kept cheap
  return RoundTo(*this, decimals, RoundMode::kHalfAway);
}

Decimal Decimal::Trunc(int decimals) const {
  return RoundTo(*this, decimals, RoundMode::kTowardZero);
}

Decimal Decimal::Floor() const {
  const Decimal whole = Trunc(0);
  return (Sign() < 0 && whole != *this) ? whole - 1 : whole;
}

Decimal Decimal::Ceil() const {
  const Decimal whole = Trunc(0);
  return (Sign() > 0 && whole != *this) ? whole + 1 : whole;
}

Decimal Decimal::Abs() const { return Sign() < 0 ? -*this : *this; }

int Decimal::Sign() const { return mantissa_ < 0 ? -1 : (mantissa_ > 0 ? 1 : 0); }

int64_t Decimal::ToInt64() const {
  const __int128 whole = mantissa_ / static_cast<__int128>(internal::Pow10(scale_));
  constexpr __int128 kMin = INT64_MIN, kMax = INT64_MAX;
  return static_cast<int64_t>(std::clamp(whole, kMin, kMax));
}

Decimal ROUND(const Decimal& v, int decimals) { return v.Round(decimals); }

}  // namespace vantor::value
