#include "access/password_step.h"

#include <gtest/gtest.h>

#include "access/access_testing.h"
#include "data/upgrades.h"
#include "platform/term/colour.h"

namespace vantor::access {
namespace {

using PasswordStepTest = AccessTest;

const std::vector<AccessTest::UserRow> kShop = {
    {"BOSS", "SECRET", 3},   {"CLERK", "TILL1", 1}, {"TWIN", "TILL1", 2},
    {"NOLEVEL", "ZERO0", 0}, {"HIGH", "SEVEN7", 7},
};

TEST_F(PasswordStepTest, PasswordsOffEverybodyWorksAtLevelThree) {
  MakeUsers(kShop, false);
  app().XPRV = 1;
  app().XACTIVE = true;
  PASSWORD(app());
  EXPECT_EQ(app().XPRV, 3);
  EXPECT_FALSE(app().XACTIVE);
  EXPECT_FALSE(app().quitting());
  EXPECT_EQ(app().user_record, 0);      // nobody is logged in
  EXPECT_TRUE(screen().waits.empty());  // nobody is asked
}

TEST_F(PasswordStepTest, TheFirstMatchingUserGivesTheLevel) {
  struct Case {
    const char* keys;
    int level;
    int failures;    // "INVALID PASSWORD" shown before the match
    int64_t record;  // of the user logged in
  };
  const Case kCases[] = {
      {"'SECRET' Enter", 3, 0, 1},
      {"'secret' Enter", 3, 0, 1},  // typed in lower case, entered in upper case
      {"'till1' Enter", 1, 0, 2},   // CLERK, listed before TWIN with the same password
      {"'zero0' Enter", 1, 0, 4},   // a stored level 0 is held at 1
      {"'seven7' Enter", 3, 0, 5},  // and 7 at 3
      {"'secre' Enter Space 'secret' Enter", 3, 1, 1},  // no prefix matching
      {"Escape Space 'till1' Enter", 1, 1, 2},
      {"Enter Space 'x' Enter Space 'secret' Enter", 3, 2, 1},
  };
  MakeUsers(kShop, true);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    MakeApp();
    Type(c.keys);
    PASSWORD(app());
    EXPECT_FALSE(app().quitting());
    EXPECT_TRUE(app().XACTIVE);
    EXPECT_EQ(app().XPRV, c.level);
    EXPECT_EQ(app().user_record, c.record);
    EXPECT_EQ(app().exit_status(), 0);
    EXPECT_EQ(TimesShown("INVALID PASSWORD"), c.failures);
    EXPECT_EQ(Shown("TRY AGAIN!"), c.failures > 0);
    EXPECT_EQ(app().grid().ToString(), term::Grid().ToString());  // cleared
    EXPECT_TRUE(app().ui().status_line);
  }
}

TEST_F(PasswordStepTest, TheBoxAsksAndTheFieldShowsOnlyAMask) {
  MakeUsers(kShop, true);
  Type("'sec' 'ret' Enter");
  PASSWORD(app());
  ASSERT_EQ(app().XPRV, 3);
  ASSERT_GE(screen().waits.size(), 4u);
  const term::Grid& first = screen().waits.front();
  EXPECT_EQ(Cells(first, 5, 31, 17), "ACCESS TO VANTOR+");
  EXPECT_EQ(Cells(first, 6, 25, 29), "Please Type Your Password Now");
  EXPECT_TRUE(Shown("Enter Up To 10 Characters"));
  // The outer frame of MAKEBOX(3, 17, 7, 62) runs from (3, 16) to (8, 63).
  EXPECT_EQ(first.at(3, 16).ch, 0xDA);
  EXPECT_EQ(first.at(8, 63).ch, 0xD9);
  EXPECT_TRUE(Shown("***       "));  // three characters typed
  EXPECT_FALSE(Shown("SEC"));
  EXPECT_FALSE(Shown("sec"));
}

TEST_F(PasswordStepTest, ThreeFailuresEndTheProgram) {
  const char* const kKeys[] = {
      "'wrong' Enter Space 'bad' Enter Space 'worse' Enter",
      "Enter Space Enter Space Enter",  // blank entries count as failures
      "Escape Space Escape Space Escape",
      "",  // the terminal gone: every wait ends the entry
  };
  MakeUsers(kShop, true);
  for (const char* keys : kKeys) {
    SCOPED_TRACE(keys);
    MakeApp();
    app().XPRV = 3;
    Type(keys);
    PASSWORD(app());
    EXPECT_TRUE(app().quitting());
    EXPECT_EQ(app().exit_status(), 1);  // a failure, for scripts and supervisors
    EXPECT_EQ(TimesShown("INVALID PASSWORD"), 2);  // the third failure ends at once
    EXPECT_EQ(app().grid().ToString(), term::Grid().ToString());
    EXPECT_TRUE(app().CUR_ON);
    EXPECT_EQ(app().colour().standard(), term::Attr(7, 0));  // "w"
  }
}

TEST_F(PasswordStepTest, APasswordKeptInClearHoldsADigestAfterItsFirstUse) {
  struct Case {
    const char* stored;  // in clear, as an earlier version kept it
    const char* keys;
    const char* password;
  };
  const Case kCases[] = {
      {"OLDPW", "'oldpw' Enter", "OLDPW"},
      {"oldpw", "'OLDPW' Enter", "OLDPW"},
      // Ten characters looking like a digest are still a clear password.
      {"$Y$J9T$ABC", "'$y$j9t$abc'", "$Y$J9T$ABC"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    MakeUsers({{"BOSS", "SECRET", 3}, {"OLD", c.stored, 2, true}}, true);
    MakeApp();
    Type(c.keys);
    PASSWORD(app());
    EXPECT_EQ(app().XPRV, 2);
    EXPECT_TRUE(DigestOf(2, c.password));
    EXPECT_EQ(FieldOf(2, "P_WORD").find(c.password), std::string::npos);
    EXPECT_TRUE(DigestOf(1, "SECRET"));  // the others untouched

    MakeApp();  // the next start: the digest matches the same password
    Type(c.keys);
    PASSWORD(app());
    EXPECT_EQ(app().XPRV, 2);
    EXPECT_FALSE(app().quitting());
  }
}

// A table of the earliest layout is widened at start-up; its clear
// password then becomes a digest like any other.
TEST_F(PasswordStepTest, AnOldTableIsWidenedThenHoldsTheDigest) {
  MakeUsers({{"OLD", "OLDPW", 2, true}}, true, /*old_layout=*/true);
  data::DataDir where;
  where.dir = dir().path();
  ASSERT_OK(data::UpgradeConfigTable(where).status());
  Type("'oldpw' Enter");
  PASSWORD(app());
  EXPECT_EQ(app().XPRV, 2);
  EXPECT_TRUE(DigestOf(1, "OLDPW"));
  EXPECT_EQ(FieldOf(1, "USERNAM"), "OLD");
}

// Left narrow (its upgrade failed and the user went on), the table keeps
// the clear password rather than a cut digest that nothing would match.
TEST_F(PasswordStepTest, ANarrowPasswordFieldKeepsTheClearPassword) {
  MakeUsers({{"OLD", "OLDPW", 2, true}}, true, /*old_layout=*/true);
  Type("'oldpw' Enter 'd'");  // Default in the error box: go on without it
  PASSWORD(app());
  EXPECT_TRUE(Shown("RETAILER.CFG is of an older layout"));
  EXPECT_FALSE(app().quitting());
  EXPECT_EQ(app().XPRV, 2);
  EXPECT_EQ(FieldOf(1, "P_WORD"), "OLDPW");
}

TEST_F(PasswordStepTest, AMissingUserListEndsTheProgram) {
  Type("'q'");  // Quit in the error box
  PASSWORD(app());
  EXPECT_TRUE(Shown("RETAILER.CFG"));
  EXPECT_TRUE(app().quitting());
  EXPECT_EQ(app().exit_status(), 1);
}

}  // namespace
}  // namespace vantor::access
