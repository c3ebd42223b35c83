// U256: a small unsigned 256-bit integer, only as wide as Decimal needs to
// hold exact intermediate results (a product of two mantissas, a dividend
// scaled by 10^36) before they are rounded back into 128 bits. Internal to
// the value layer.
#ifndef VANTOR_PLATFORM_VALUE_WIDE_INT_H_
#define VANTOR_PLATFORM_VALUE_WIDE_INT_H_

#include <cstdint>

#include "platform/value/decimal.h"

namespace vantor::value::internal {

using U128 = unsigned __int128;

struct U256 {
  uint64_t w[4] = {0, 0, 0, 0};  // least significant limb first

  static U256 From128(U128 v);
  bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
  bool Fits128() const { return (w[2] | w[3]) == 0; }
  // REQUIRES: Fits128()
  U128 To128() const { return (static_cast<U128>(w[1]) << 64) | w[0]; }
};

// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const U256& a, const U256& b);
// Sums and products wrap silently past 2^256; every caller stays far below.
U256 Add(const U256& a, const U256& b);
// REQUIRES: a >= b
U256 Sub(const U256& a, const U256& b);
U256 Mul(U128 a, U128 b);
U256 MulSmall(const U256& a, uint64_t m);
// a × 10^k, k >= 0.
U256 MulPow10(const U256& a, int k);
// Divides *a by d in place and returns the remainder. REQUIRES: d != 0
uint64_t DivSmall(U256* a, uint64_t d);
// *a / 10^k in place, truncated, k >= 0.
void DivPow10(U256* a, int k);
// Quotient and remainder of n / d. REQUIRES: d != 0
void DivMod(const U256& n, const U256& d, U256* q, U256* r);
// Number of decimal digits (0 for zero).
int DigitCount(const U256& a);
// 10^k for 0 <= k <= 38.
U128 Pow10(int k);

// The Decimal nearest to ±mag × 10^-scale (any scale >= 0): at most
// kMaxScale decimals and 38 digits, halves away from zero, saturating at
// ±(10^38 - 1) when even the whole part does not fit. Defined in decimal.cc.
Decimal MakeDecimal(bool negative, const U256& mag, int scale);

}  // namespace vantor::value::internal

#endif  // VANTOR_PLATFORM_VALUE_WIDE_INT_H_
