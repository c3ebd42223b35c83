/*
 * Checks the card functions against fixed numbers, case by case. The tables cover the order of the
 * prefix list, the check digit with blanks in and around the number, and the match between a
 * number's type and the payment name. The last test covers what is left of a number after masking
 * and after wiping.
 */
#include "pos/card_check.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::pos {
namespace {

TEST(CardCheck, TypeByPrefixFirstEntryWins) {
  struct Case {
    const char* number;
    int type;
  };
  // The short entries probe single prefixes: "6011" lacks the fifth digit of "60110" and stays
  // unknown, while "3891" and "3841" land on types 5 and 6.
  const Case cases[] = {
      {"378282246310005", kCardAmex},
      {"0371", kCardAmex},
      {"0071", kCardAmex},
      {"4111111111111111", kCardVisa},
      {"5105105105105100", kCardMastercard},
      {"5191", kCardMastercard},
      {"6011000990139424", kCardDiscover},
      {"6011", kCardUnknown},
      {"3891", 5},
      {"9512", 5},
      {"30569309025904", 6},
      {"3841", 6},
      {"5081", 7},
      {"8100", 7},
      {"  4111", kCardVisa},
      {"", kCardUnknown},
      {"1234", kCardUnknown},
  };
  for (const Case& c : cases) EXPECT_EQ(CARDTYPE(c.number), c.type) << c.number;
}

TEST(CardCheck, CheckDigitGivesTypeOrFails) {
  struct Case {
    const char* number;
    int result;
  };
  // For the first number the doubled places add 8 and seven times 2, the others seven times 1.
  // That makes 29, so the check digit must be 1, and a final 2 fails.
  const Case cases[] = {
      {"4111111111111111", kCardVisa},
      {"4111111111111112", -1},  // last digit changed
      {"5555555555554444", kCardMastercard},
      {"378282246310005", kCardAmex},
      {"6011000990139424", kCardDiscover},
      {"6011111111111117", kCardUnknown},  // "60111" is no Discover prefix
      {"79927398713", kCardUnknown},       // passes, no known issuer
      {" 4111111111111111 ", kCardVisa},
      // Blanks count as zeros in their positions: "4 6" passes, "46" not.
      {"4 6", kCardVisa},
      {"46", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CCHECK(c.number), c.result) << c.number;
}

TEST(CardCheck, VisaNumberAcceptedAsVisaOnly) {
  const std::string visa = "4111111111111111";
  EXPECT_EQ(CCHECK(visa), CardTypeOfMethod("Visa       "));
  // A valid number must still be refused for a different card's payment name.
  EXPECT_NE(CCHECK(visa), CardTypeOfMethod("Mastercard "));
  EXPECT_EQ(CardTypeOfMethod("Amex       "), kCardAmex);
  EXPECT_EQ(CardTypeOfMethod("Discover   "), kCardDiscover);
  EXPECT_EQ(CardTypeOfMethod("Debit Card "), kCardUnknown);
  EXPECT_EQ(CardTypeOfMethod("Cheque     "), kCardUnknown);
}

TEST(CardCheck, OnlyTheLastFourDigitsAreKept) {
  EXPECT_EQ(MaskedCardNumber("4111111111111111  "), "************1111");
  EXPECT_EQ(MaskedCardNumber("378282246310005"), "***********0005");
  // A number shorter than four characters has nothing to mask.
  EXPECT_EQ(MaskedCardNumber("123"), "123");
  std::string full = "4111111111111111";
  Wipe(full);
  EXPECT_TRUE(full.empty());
}

}  // namespace
}  // namespace vantor::pos
