/*
 * Exercises the password functions against the system's real libcrypt. A digest comes out
 * different on each run, so the tests check its form and the match result and compare with no
 * fixed digest text. Two tables drive CheckPassword: one against a digest just made, one against
 * literal stored values, where a clear match has to report an upgrade.
 */
#include "core/password.h"

#include <gtest/gtest.h>

namespace vantor::core {
namespace {

TEST(PasswordTest, DigestMatchesOnlyItsPassword) {
  Result<std::string> d = MakePasswordDigest("secret");
  ASSERT_TRUE(d.ok()) << d.status().ToString();
  EXPECT_TRUE(IsPasswordDigest(*d));
  EXPECT_EQ(d->find("SECRET"), std::string::npos);  // never the text itself

  struct Case {
    const char* typed;
    PasswordMatch want;
  };
  const Case kCases[] = {
      {"secret", PasswordMatch::kYes},
      {"SECRET  ", PasswordMatch::kYes},  // upper case, trailing blanks dropped
      {"secre", PasswordMatch::kNo},      // no prefix matching
      {"secret1", PasswordMatch::kNo},
      {"", PasswordMatch::kNo},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CheckPassword(c.typed, *d), c.want);
  }
  // Typing the stored digest itself is just a wrong password.
  EXPECT_EQ(CheckPassword(*d, *d), PasswordMatch::kNo);
}

TEST(PasswordTest, EachDigestHasItsOwnSalt) {
  Result<std::string> a = MakePasswordDigest("same");
  Result<std::string> b = MakePasswordDigest("same");
  ASSERT_TRUE(a.ok() && b.ok());
  // Equal input leaves only the salt to make the two differ.
  EXPECT_NE(*a, *b);
  EXPECT_EQ(CheckPassword("same", *b), PasswordMatch::kYes);
}

TEST(PasswordTest, ClearValuesOfEarlierVersionsMatchOnceForUpgrade) {
  struct Case {
    const char* typed;
    const char* stored;
    PasswordMatch want;
  };
  // The last row has digest form, so it serves as its own setting and yields kNo whether libcrypt
  // refuses it or returns other bytes.
  const Case kCases[] = {
      {"boss", "BOSS      ", PasswordMatch::kYesUpgrade},
      {"BOSS", "boss", PasswordMatch::kYesUpgrade},
      {"bos", "BOSS", PasswordMatch::kNo},
      {"$ABCDEFGH", "$ABCDEFGH",
       PasswordMatch::kYesUpgrade},  // short: clear, not a digest
      {"x", "$1$saltsalt$notarealdigest", PasswordMatch::kNo},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(CheckPassword(c.typed, c.stored), c.want);
  }
  EXPECT_FALSE(IsPasswordDigest("$234567890"));  // ten characters stay clear
  EXPECT_TRUE(IsPasswordDigest("$2345678901"));
}

}  // namespace
}  // namespace vantor::core
