// Card numbers: the issuer by the number's prefix, the check digit, and the
// only form a card number is kept, shown and printed in once it has been
// checked (its last four digits).
#ifndef VANTOR_POS_CARD_CHECK_H_
#define VANTOR_POS_CARD_CHECK_H_

#include <string>
#include <string_view>

namespace vantor::pos {

// Card types returned by CARDTYPE and CCHECK.
enum CardType : int {
  kCardUnknown = 0,
  kCardAmex = 1,
  kCardVisa = 2,
  kCardMastercard = 3,
  kCardDiscover = 4,
  // 5, 6 and 7: other issuers.
};

// The issuer of the trimmed number by its prefix: the first entry of the
// prefix list that begins the number; 0 when none does.
int CARDTYPE(std::string_view number);

// The check digit of the trimmed number (the Luhn check, a character that
// is not a digit counting as 0 in its position): -1 when it fails, else
// CARDTYPE(number).
int CCHECK(std::string_view number);

// The card type a method of payment takes ("Visa       " 2 ...); 0 for a
// method that is not one of the four cards.
int CardTypeOfMethod(std::string_view mop);

// A card number as it is kept after entry: every character of the trimmed
// number but the last four shown as "*" ("************1111").
std::string MaskedCardNumber(std::string_view number);

// Overwrites the text before it is dropped, so a full card number does not
// stay behind in freed memory.
void Wipe(std::string& text);

}  // namespace vantor::pos

#endif  // VANTOR_POS_CARD_CHECK_H_
