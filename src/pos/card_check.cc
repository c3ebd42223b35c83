/*
 * Classifies a card number by its leading characters and verifies its check digit, working on text
 * alone. CCHECK does the digit sum first and passes a good number on to CARDTYPE, whose codes are
 * those CardTypeOfMethod gives for a payment name, so the two can be compared. Masking works on a
 * copy while wiping empties the caller's string, so mask before you wipe.
 */
#include "pos/card_check.h"

#include <algorithm>
#include <array>

#include "platform/value/text.h"

namespace vantor::pos {

namespace {

struct Prefix {
  std::string_view prefix;
  int type;
};

// In the order they are tried: "51" comes before "519" and "389" before
// the range "380" to "388".
constexpr Prefix kPrefixes[] = {
    {"37", 1},  {"037", 1}, {"07", 1},  {"007", 1}, {"4", 2},     {"51", 3},  {"52", 3},
    {"53", 3},  {"54", 3},  {"55", 3},  {"519", 3}, {"60110", 4}, {"389", 5}, {"95", 5},
    {"30", 6},  {"36", 6},  {"380", 6}, {"381", 6}, {"382", 6},   {"383", 6}, {"384", 6},
    {"385", 6}, {"386", 6}, {"387", 6}, {"388", 6}, {"5081", 7},  {"81", 7},
};

int DigitOf(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace

int CARDTYPE(std::string_view number) {
  const std::string n = value::AllTrim(number);
  for (const Prefix& p : kPrefixes) {
    if (n.starts_with(p.prefix)) return p.type;
  }
  return kCardUnknown;
}

int CCHECK(std::string_view number) {
  const std::string n = value::AllTrim(number);
  // The digit-sum of twice each digit.
  constexpr std::array<int, 10> kDoubled = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
  int sum = 0;
  // Positions count from the right with the check digit as 1, so the sum starts at 2 and doubles
  // the even ones. In "4 6" the blank adds 0 and the 4, in position 3, adds 4; the check digit is
  // then 6.
  for (size_t pos = 2; pos <= n.size(); ++pos) {
    const int digit = DigitOf(n[n.size() - pos]);
    sum += pos % 2 == 0 ? kDoubled[static_cast<size_t>(digit)] : digit;
  }
  // The outer remainder turns 10 into 0 when the sum is a multiple of ten. An empty number gives 0
  // on both sides and so passes as an unknown type.
  const int check = (10 - sum % 10) % 10;
  const int last = n.empty() ? 0 : DigitOf(n.back());
  return check == last ? CARDTYPE(n) : -1;
}

int CardTypeOfMethod(std::string_view mop) {
  const std::string m = value::Upper(value::AllTrim(mop));
  if (m == "AMEX") return kCardAmex;
  if (m == "VISA") return kCardVisa;
  if (m == "MASTERCARD") return kCardMastercard;
  if (m == "DISCOVER") return kCardDiscover;
  return kCardUnknown;
}

std::string MaskedCardNumber(std::string_view number) {
  std::string n = value::AllTrim(number);
  const size_t keep = std::min<size_t>(4, n.size());
  std::fill(n.begin(), n.end() - static_cast<std::ptrdiff_t>(keep), '*');
  return n;
}

void Wipe(std::string& text) {
  // Writing through a volatile pointer keeps the compiler from dropping the blanks as stores
  // nobody reads.
  volatile char* p = text.data();
  for (size_t i = 0; i < text.size(); ++i) p[i] = ' ';
  text.clear();
}

}  // namespace vantor::pos
