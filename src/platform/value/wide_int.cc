/*
 * Does unsigned 256-bit arithmetic on four 64-bit limbs, using 128-bit intermediates to catch
 * carries and remainders. Multiplication and addition run from the lowest limb up, while division
 * and comparison run from the highest down. Scaling by powers of ten is split into steps of at
 * most 10^19, because the small multiplier and divisor are 64 bits wide.
 */
#include "platform/value/wide_int.h"

#include <array>
#include <cstddef>

namespace vantor::value::internal {

namespace {

constexpr uint64_t kTen19 = 10000000000000000000ULL;  // largest 10^k in 64 bits

U256 ShiftLeft1(const U256& a) {
  U256 r;
  r.w[3] = (a.w[3] << 1) | (a.w[2] >> 63);
  r.w[2] = (a.w[2] << 1) | (a.w[1] >> 63);
  r.w[1] = (a.w[1] << 1) | (a.w[0] >> 63);
  r.w[0] = a.w[0] << 1;
  return r;
}

int TopBit(const U256& a) {  // index of the highest set bit, -1 for zero
  for (int i = 3; i >= 0; --i) {
    if (a.w[i] != 0) return i * 64 + 63 - __builtin_clzll(a.w[i]);
  }
  return -1;
}

}  // namespace

U256 U256::From128(U128 v) {
  U256 r;
  r.w[0] = static_cast<uint64_t>(v);
  r.w[1] = static_cast<uint64_t>(v >> 64);
  return r;
}

int Compare(const U256& a, const U256& b) {
  for (int i = 3; i >= 0; --i) {
    if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
  }
  return 0;
}

U256 Add(const U256& a, const U256& b) {
  U256 r;
  U128 carry = 0;
  for (int i = 0; i < 4; ++i) {
    U128 s = static_cast<U128>(a.w[i]) + b.w[i] + carry;
    r.w[i] = static_cast<uint64_t>(s);
    carry = s >> 64;
  }
  return r;
}

U256 Sub(const U256& a, const U256& b) {
  U256 r;
  uint64_t borrow = 0;
  for (int i = 0; i < 4; ++i) {
    uint64_t d = a.w[i] - b.w[i];
    // A limb borrows when b's limb is larger, or when the limbs are equal and an incoming borrow
    // takes 1 from d = 0.
    uint64_t next_borrow = (a.w[i] < b.w[i]) || (d < borrow) ? 1 : 0;
    r.w[i] = d - borrow;
    borrow = next_borrow;
  }
  return r;
}

U256 MulSmall(const U256& a, uint64_t m) {
  U256 r;
  U128 carry = 0;
  for (int i = 0; i < 4; ++i) {
    U128 p = static_cast<U128>(a.w[i]) * m + carry;
    r.w[i] = static_cast<uint64_t>(p);
    carry = p >> 64;
  }
  return r;
}

U256 Mul(U128 a, U128 b) {
  const uint64_t al = static_cast<uint64_t>(a), ah = static_cast<uint64_t>(a >> 64);
  U256 low = MulSmall(U256::From128(b), al);
  U256 high = MulSmall(U256::From128(b), ah);
  // high is shifted one limb up before adding.
  U256 shifted;
  // high is a 64-bit times a 128-bit number, so it is below 2^192 and its w[3] is zero; leaving
  // that limb out loses nothing.
  shifted.w[1] = high.w[0];
  shifted.w[2] = high.w[1];
  shifted.w[3] = high.w[2];
  return Add(low, shifted);
}

U256 MulPow10(const U256& a, int k) {
  U256 r = a;
  // For k = 36 this multiplies by 10^19 once and leaves 10^17 for the last step.
  for (; k >= 19; k -= 19) r = MulSmall(r, kTen19);
  if (k > 0) r = MulSmall(r, static_cast<uint64_t>(Pow10(k)));
  return r;
}

uint64_t DivSmall(U256* a, uint64_t d) {
  U128 rem = 0;
  for (int i = 3; i >= 0; --i) {
    // rem is below d, so cur / d fits in one limb.
    U128 cur = (rem << 64) | a->w[i];
    a->w[i] = static_cast<uint64_t>(cur / d);
    rem = cur % d;
  }
  return static_cast<uint64_t>(rem);
}

void DivPow10(U256* a, int k) {
  // Truncating in several steps gives the same quotient as one truncated division by the full
  // 10^k.
  for (; k >= 19; k -= 19) DivSmall(a, kTen19);
  if (k > 0) DivSmall(a, static_cast<uint64_t>(Pow10(k)));
}

void DivMod(const U256& n, const U256& d, U256* q, U256* r) {
  if (n.Fits128() && d.Fits128()) {
    *q = U256::From128(n.To128() / d.To128());
    *r = U256::From128(n.To128() % d.To128());
    return;
  }
  U256 quot, rem;
  // Binary long division: each round brings down one bit of n, and a quotient bit is set where d
  // fits into the remainder. For n = 0, TopBit gives -1 and both results stay zero.
  for (int bit = TopBit(n); bit >= 0; --bit) {
    rem = ShiftLeft1(rem);
    rem.w[0] |= (n.w[bit / 64] >> (bit % 64)) & 1;
    if (Compare(rem, d) >= 0) {
      rem = Sub(rem, d);
      quot.w[bit / 64] |= uint64_t{1} << (bit % 64);
    }
  }
  *q = quot;
  *r = rem;
}

int DigitCount(const U256& a) {
  U256 v = a;
  int count = 0;
  while (!v.Fits128()) {
    // Each division drops exactly 19 digits. The value is at least 2^128 here, so it cannot reach
    // zero and lose count.
    DivSmall(&v, kTen19);
    count += 19;
  }
  const U128 x = v.To128();
  int digits = 0;
  while (digits <= 38 && Pow10(digits) <= x) ++digits;  // 10^k <= x for k < digits
  return count + digits;
}

U128 Pow10(int k) {
  // Built at compile time. 39 entries suffice because 10^38 is the largest power of ten below
  // 2^128.
  static constexpr auto kTable = [] {
    std::array<U128, 39> t{};
    t[0] = 1;
    for (size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
    return t;
  }();
  return kTable[k];
}

}  // namespace vantor::value::internal
