// Password digests for the user list. A stored password is a one-way
// digest made by the system's libcrypt (yescrypt, or the strongest method it
// offers) with a random salt per password; the typed text is upper-cased
// and its trailing blanks removed first, so passwords are not case
// sensitive.
//
// A value kept in clear by an earlier version (at most ten characters) is
// still accepted once: it matches when it equals the typed text, and the
// caller then replaces it by a digest. A value in digest form is never
// compared with the typed text itself, and no clear value can be taken for
// a digest (digests are longer than ten characters and begin with "$").
#ifndef VANTOR_CORE_PASSWORD_H_
#define VANTOR_CORE_PASSWORD_H_

#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace vantor::core {

// The text a password is digested from: upper case, trailing blanks gone.
std::string NormalisePassword(std::string_view typed);

// A new digest of `typed` with a fresh random salt. IOError when libcrypt
// can offer no method or no randomness.
Result<std::string> MakePasswordDigest(std::string_view typed);

// Whether a stored value (trailing blanks ignored) is in digest form.
bool IsPasswordDigest(std::string_view stored);

enum class PasswordMatch {
  kNo,          // wrong password
  kYes,         // matches a digest
  kYesUpgrade,  // matches a value kept in clear: store a digest now
};

// Compares what was typed with what is stored.
PasswordMatch CheckPassword(std::string_view typed, std::string_view stored);

}  // namespace vantor::core

#endif  // VANTOR_CORE_PASSWORD_H_
