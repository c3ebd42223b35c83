/*
 * Runs the Access entries with scripted keys against a small user table, then checks the texts
 * shown, the stored user records and the state left in the app. A test writes its users first,
 * directly or through OpenShop, sets the access state by hand and then calls Choose, which queues
 * the keys before the entry starts. Tests that loop over a table of cases make a new app for each
 * row, so one case does not build on the last. Records are numbered from 1 while the vectors of
 * users count from 0, so record 4 is element 3.
 */
#include "access/access_menu.h"

#include <crypt.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "access/access_testing.h"

namespace vantor::access {
namespace {

// Name, password and level. Several tests depend on this order and on BOSS being the only user of
// level 3. The passwords are stored in capitals although the tests type them in small letters.
const std::vector<AccessTest::UserRow> kShop = {
    {"BOSS", "SECRET", 3},
    {"CLERK", "TILL1", 1},
    {"TWIN", "TILL2", 2},
};

class AccessMenuTest : public AccessTest {
 protected:
  // The shop's users with passwords on, the user in force at `level`.
  void OpenShop(int level) {
    // The flag sets ACTIVE in the stored records; XACTIVE below is the running program's own
    // state, and a test of an entry in force needs both. user_record is not set here, so tests
    // about the user logged in set it themselves.
    MakeUsers(kShop, true);
    app().XACTIVE = true;
    app().XPRV = level;
  }
  // The keys must be queued first: the entry asks its questions inside AccessChoice, so nothing
  // can be typed once the call has begun.
  void Choose(int choice, std::string_view keys, const AccessOptions& options = {}) {
    Type(keys);
    AccessChoice(app(), choice, options);
  }
  // Returns the stored form, in record order. Every digest has its own salt, so an unchanged
  // string shows that the password was not written again, not even with the same value.
  std::vector<std::string> StoredPasswords() {
    std::vector<std::string> out;
    for (const User& u : Users()) out.push_back(u.stored);
    return out;
  }
};

TEST_F(AccessMenuTest, WithPasswordsOffOnlyShowLevelAndProtectAct) {
  struct Case {
    int choice;
    const char* shown;
    bool protects;
  };
  const Case kCases[] = {
      {kLogin, "That Command Is Not Available", false},
      {kAddUser, "That Command Is Not Available", false},
      {kDelUser, "That Command Is Not Available", false},
      {kChange, "That Command Is Not Available", false},
      {kShowLevel, "Your Access Level Is 3", false},
      {kProtect, "The Password Requirement Will Be Active", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.choice);
    MakeUsers(kShop, false);
    MakeApp();
    // Level 3 with passwords off: the refusals below can then come only from passwords being off,
    // not from the level.
    app().XACTIVE = false;
    app().XPRV = 3;
    const std::vector<std::string> before = StoredPasswords();
    Choose(c.choice, "Space");
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(FieldOf(1, "ACTIVE"), c.protects ? "T" : "F");
    // Protect changes the stored flag and the running state together; no other entry may touch
    // either.
    EXPECT_EQ(app().XACTIVE, c.protects);
    EXPECT_EQ(StoredPasswords(), before);
    // Confirm mode is on only while an entry acts, and must be off again after a refusal too.
    EXPECT_FALSE(app().ui().confirm);
  }
}

TEST_F(AccessMenuTest, BelowLevelThreeOnlyLoginAndChangeAct) {
  struct Case {
    int level;
    int choice;
    const char* shown;
  };
  // The last row is the counterpart: the entry refused at levels 1 and 2 answers at level 3. The
  // Change and Login rows only have to reach their opening text, since no password is typed.
  const Case kCases[] = {
      {2, kAddUser, "Sorry - You Do Not Have The Access"},
      {2, kDelUser, "Sorry - You Do Not Have The Access"},
      {2, kShowLevel, "Sorry - You Do Not Have The Access"},
      {1, kShowLevel, "Sorry - You Do Not Have The Access"},
      {2, kProtect, "Sorry - You Do Not Have The Access"},
      {2, kChange, "You will be asked to type your current password"},
      {1, kChange, "You will be asked to type your current password"},
      {1, kLogin, "ACCESS TO VANTOR+"},
      {3, kShowLevel, "Your Access Level Is 3"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " entry " << c.choice);
    MakeApp();
    OpenShop(c.level);
    Choose(c.choice, "Space");
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(FieldOf(1, "ACTIVE"), "T");  // Unprotect was not done
    EXPECT_EQ(Users().size(), kShop.size());
  }
}

TEST_F(AccessMenuTest, ShowLevelTellsTheRange) {
  OpenShop(3);
  Choose(kShowLevel, "Space");
  // Each line is looked for separately, so a failure names the line that is absent.
  for (const char* line :
       {"Your Access Level Is 3", "The Range Is 1 To 3, Where 1 Has The Most",
        "Restrictions And 3 Has No Restrictions."}) {
    SCOPED_TRACE(line);
    EXPECT_TRUE(Shown(line));
  }
}

TEST_F(AccessMenuTest, LoginOverTheShadedScreenPutsTheScreenBack) {
  OpenShop(3);
  // Without some text on the screen, a restored screen could not be told from a blank one.
  app().grid().Write(10, 5, "THE MENU WAS HERE", 0x1F);
  const std::string before = app().grid().ToString();
  // TILL1 is CLERK's password, so the login takes the level from 3 down to 1.
  Choose(kLogin, "'till1' Enter");
  EXPECT_EQ(app().XPRV, 1);
  EXPECT_FALSE(app().quitting());
  ASSERT_FALSE(screen().waits.empty());
  // The grid as it stood at the first wait for a key, while the password was being asked. One cell
  // away from the question is enough to show the shading.
  const term::Grid& asking = screen().waits.front();
  EXPECT_EQ(asking.at(24, 79).ch, 0xB1);
  EXPECT_EQ(asking.at(24, 79).attr, 1);
  EXPECT_EQ(app().grid().ToString(), before);
}

TEST_F(AccessMenuTest, ThreeFailedLoginsEndTheProgram) {
  OpenShop(3);
  // Space closes the message after the first and the second failure. The third ends the program
  // without that message, hence two showings and not three, and leaves an empty screen.
  Choose(kLogin, "'a' Enter Space 'b' Enter Space 'c' Enter");
  EXPECT_TRUE(app().quitting());
  EXPECT_EQ(TimesShown("INVALID PASSWORD"), 2);
  EXPECT_EQ(app().grid().ToString(), term::Grid().ToString());
}

TEST_F(AccessMenuTest, ChangeReplacesThePasswordTypedFirst) {
  struct Case {
    int level;
    const char* keys;
    // The record number, counted from 1, of the user whose password is replaced.
    int64_t changed;  // 0: nothing changes
    const char* password;
    const char* message;  // shown after the entries ("" for none)
  };
  // The first Space leaves the opening text; then come the current password, the new one and its
  // repetition. The current password alone picks the record: TILL1 changes record 2. Two
  // characters ('ab', 'no') and entries with a blank are refused as invalid before any search,
  // while ten characters are accepted. A well-formed password that nobody has gives "Password Not
  // Found".
  const Case kCases[] = {
      {3, "Space 'secret' Enter 'newpw' Enter 'newpw' Enter", 1, "NEWPW", ""},
      {1, "Space 'till1' Enter 'mine' Enter 'mine' Enter", 2, "MINE", ""},  // every level
      {3, "Space 'secret' Enter 'abcdefghij' Enter 'abcdefghij' Enter", 1, "ABCDEFGHIJ",
       ""},
      // The own password again is no clash.
      {3, "Space 'secret' Enter 'secret' Enter 'secret' Enter", 1, "SECRET", ""},
      {3, "Space 'ab' Enter", 0, "", "Invalid Password"},
      {3, "Space ' secret' Enter", 0, "", "Invalid Password"},
      {3, "Space 's e' Enter", 0, "", "Invalid Password"},
      {3, "Space Escape", 0, "", "Invalid Password"},
      {3, "Space 'secret' Enter 'no' Enter", 0, "", "Invalid Password"},
      {3, "Space 'secret' Enter Escape", 0, "", "Invalid Password"},
      {3, "Space 'secret' Enter 'newpw' Enter Escape", 0, "", "Invalid Password"},
      {3, "Space 'secret' Enter 'newpw' Enter 'newpx' Enter Space", 0, "",
       "The Two Passwords Typed Differ -"},
      {3, "Space 'secret' Enter 'till2' Enter 'till2' Enter Space", 0, "",
       "That Password Is Already In Use -"},
      {3, "Space 'nothere' Enter", 0, "", "Password Not Found"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    MakeApp();
    OpenShop(c.level);
    const std::vector<std::string> before = StoredPasswords();
    Choose(kChange, c.keys);
    EXPECT_TRUE(Shown("Type Your CURRENT Password"));
    if (*c.message != '\0') {
      EXPECT_TRUE(Shown(c.message));
    }
    // Applies to the successful rows only: with an expected message the second half is false, so
    // the check passes whatever was shown.
    EXPECT_FALSE(Shown("Invalid Password") && *c.message == '\0');
    EXPECT_FALSE(Shown("NOTHERE"));  // a password is never repeated
    EXPECT_FALSE(Shown("SECRET"));
    EXPECT_FALSE(Shown("TILL2"));
    const std::vector<std::string> after = StoredPasswords();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
      SCOPED_TRACE(i + 1);
      // Element i is record i + 1. When `changed` is 0 no record matches, and so every password is
      // compared with its old form.
      if (static_cast<int64_t>(i + 1) == c.changed) {
        // The new salt cannot be foreseen, so the digest is checked against the password instead
        // of being compared with a fixed string.
        EXPECT_TRUE(DigestOf(c.changed, c.password));
      } else {
        EXPECT_EQ(after[i], before[i]);
      }
    }
  }
}

// Confirm mode is on while an entry acts: a full field waits for Enter.
TEST_F(AccessMenuTest, AFullFieldWaitsForEnter) {
  OpenShop(3);
  // Ten characters fill the field. Without confirm mode the tenth would end the entry, the search
  // would run and "Password Not Found" would appear.
  Choose(kChange, "Space 'abcdefghij'");
  EXPECT_TRUE(Shown("**********"));  // still in the field after the tenth character
  EXPECT_FALSE(Shown("Password Not Found"));
  EXPECT_FALSE(app().ui().confirm);  // and off again afterwards
}

TEST_F(AccessMenuTest, AddUserStoresTheLevelHeldInRange) {
  struct Case {
    const char* level_keys;
    const char* level;
  };
  // A level outside 1 to 3 is moved to the nearest end: 7 is stored as 3 and 0 as 1. Enter alone
  // keeps the 3 offered.
  const Case kCases[] = {
      {"'7' Enter", "3"}, {"'0' Enter", "1"}, {"'2' Enter", "2"}, {"Enter", "3"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level_keys);
    MakeApp();
    OpenShop(3);
    // An unusual value, so that finding it in the new record's LOC shows it was taken from the
    // app.
    app().XLOC = "XY1";
    app().CM = false;
    Choose(kAddUser, std::string("'clerk2' Enter ") + c.level_keys +
                         " 'pw1' Enter 'pw1' Enter Space");
    // The field checks below read record 4, so they make sense only if the user was added.
    ASSERT_EQ(Users().size(), 4u);
    const struct {
      const char* field;
      const char* want;
    } kFields[] = {{"USERNAM", "CLERK2"}, {"PRV", c.level},   {"LOC", "XY1"},
                   {"COLMONITOR", "F"},   {"SORTBY", "CODE"}, {"ACTIVE", "T"}};
    for (const auto& f : kFields) {
      SCOPED_TRACE(f.field);
      EXPECT_EQ(FieldOf(4, f.field), f.want);
    }
    EXPECT_TRUE(DigestOf(4, "PW1"));
    EXPECT_TRUE(Shown("New User Added"));
    EXPECT_TRUE(Shown("Name - CLERK2"));
    EXPECT_TRUE(Shown(std::string("Access Level - ") + c.level));
    EXPECT_FALSE(Shown("PW1"));
  }
}

TEST_F(AccessMenuTest, AddUserAbandonedAddsNobody) {
  // Each row gives up at a different step. The last one types four characters, but the blanks
  // around 'pw' do not make it long enough.
  const char* const kKeys[] = {
      "Escape",
      "Enter Enter 'pw1' Enter",          // no name
      "'clerk2' Enter Enter 'pw' Enter",  // password too short
      "'clerk2' Enter Enter ' pw ' Enter",
  };
  for (const char* keys : kKeys) {
    SCOPED_TRACE(keys);
    MakeApp();
    OpenShop(3);
    Choose(kAddUser, keys);
    EXPECT_EQ(Users().size(), kShop.size());
    EXPECT_FALSE(Shown("New User Added"));
  }
}

// Digests made by libcrypt itself: each stored password has a salt of its
// own and verifies through crypt_r.
TEST_F(AccessMenuTest, EachStoredPasswordHasItsOwnSalt) {
  OpenShop(3);
  Choose(kAddUser, "'ann' Enter Enter 'same1' Enter 'same1' Enter Space");
  Choose(kAddUser, "'bob' Enter Enter 'same2' Enter 'same2' Enter Space");
  const std::vector<std::string> stored = StoredPasswords();
  ASSERT_EQ(stored.size(), 5u);
  // Cuts the digest at its last '$', so "$y$P$S$H" becomes "$y$P$S". The hash has to go because it
  // would differ between two passwords even with equal salts.
  const auto salt = [](const std::string& d) { return d.substr(0, d.rfind('$')); };
  EXPECT_NE(salt(stored[3]), salt(stored[4]));
  // Elements 3 and 4 are the two users added after the three of the shop.
  for (size_t i : {3u, 4u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored[i].rfind("$y$", 0), 0u);  // yescrypt
    // crypt_r wants its work area zeroed before the first call. The structure is large, so it is
    // kept off the stack.
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    // Given a stored digest as its setting, crypt_r reuses the salt and parameters in it, so the
    // same string comes back only for the right password.
    const char* out = crypt_r(i == 3 ? "SAME1" : "SAME2", stored[i].c_str(), data.get());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(out), stored[i]);
  }
}

TEST_F(AccessMenuTest, DelUserRemovesTheUserChosen) {
  OpenShop(3);
  // Down moves from BOSS to CLERK, the first Enter chooses, the second answers yes and Space
  // closes the message.
  Choose(kDelUser, "Down Enter Enter Space");
  EXPECT_TRUE(Shown(" REMOVE A USER"));
  EXPECT_TRUE(Shown("Remove The User CLERK ?"));
  EXPECT_TRUE(Shown(" ESCAPE To Quit"));
  EXPECT_TRUE(Shown("CLERK Was Removed"));
  const std::vector<User> users = Users();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].name, "BOSS");
  EXPECT_EQ(users[1].name, "TWIN");
  EXPECT_EQ(users[1].recno, 2);  // packed
  EXPECT_EQ(app().XPRV, 3);
  // The user table must not stay open once the entry has ended.
  EXPECT_FALSE(app().areas().InUse());
}

// Del User never locks the shop out: the user logged in stays, and so does
// the last user of level 3 who has a password; every removal is asked
// first.
TEST_F(AccessMenuTest, DelUserRefusesALockOutAndAsksFirst) {
  struct Case {
    const char* what;
    std::vector<UserRow> users;
    int64_t logged_in;
    const char* keys;  // after the list opens on the first user
    size_t left;
    const char* shown;
  };
  // The refused rows have one Enter, because the refusal comes before the question. In the first
  // two the user logged in is record 2, so BOSS is refused for the level and not for being logged
  // in. NOPW has level 3 but no password and so does not count as a replacement, whereas DEPUTY
  // does. In the last two rows the question is reached and Right or Escape turns it down.
  const Case kCases[] = {
      {"the last level-3 user", kShop, 2, "Enter Space", 3,
       "Nobody Else With Access Level 3"},
      {"the last level-3 user with a password",
       {{"BOSS", "SECRET", 3}, {"NOPW", "", 3, true}, {"CLERK", "TILL1", 1}},
       2,
       "Enter Space",
       3,
       "Nobody Else With Access Level 3"},
      {"the user logged in", kShop, 2, "Down Enter Space", 3,
       "That Is The User Logged In Now."},
      {"a level-3 user while another is left",
       {{"BOSS", "SECRET", 3}, {"DEPUTY", "SECOND", 3}},
       2,
       "Enter Enter Space",
       1,
       "BOSS Was Removed"},
      {"the answer no", kShop, 1, "Down Enter Right Enter", 3, "Remove The User CLERK ?"},
      {"Escape at the question", kShop, 1, "Down Enter Escape", 3,
       "Remove The User CLERK ?"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    MakeUsers(c.users, true);
    app().XACTIVE = true;
    app().XPRV = 3;
    app().user_record = c.logged_in;
    Choose(kDelUser, c.keys);
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(Users().size(), c.left);
    // Nobody was to go in these rows, so the closing message must not appear either.
    if (c.left == c.users.size()) {
      EXPECT_FALSE(Shown("Was Removed"));
    }
  }
}

// The user logged in is still known by their record once the list is
// packed, and a blank-named record is kept when it is that user.
TEST_F(AccessMenuTest, TheUserLoggedInIsFollowedThroughRemovals) {
  MakeUsers({{"BOSS", "SECRET", 3},
             {"", "NONAME", 3},
             {"CLERK", "TILL1", 1},
             {"TWIN", "TILL2", 3}},
            true);
  app().XACTIVE = true;
  app().XPRV = 3;
  // TWIN's number falls twice: dropping the blank-named record 2 makes it 3, and removing BOSS
  // makes it 2. user_record has to follow both steps.
  app().user_record = 4;                  // TWIN
  Choose(kDelUser, "Enter Enter Space");  // BOSS
  ASSERT_EQ(Users().size(), 2u);
  EXPECT_EQ(Users()[1].name, "TWIN");
  EXPECT_EQ(app().user_record, 2);
  Choose(kDelUser, "Down Enter Space");  // TWIN, now record 2: refused
  EXPECT_TRUE(Shown("That Is The User Logged In Now."));
  EXPECT_EQ(Users().size(), 2u);

  // The second half starts again with new users. The blank-named record, normally dropped before
  // the list opens, is this time the user logged in, so all three must remain.
  MakeUsers({{"BOSS", "SECRET", 3}, {"", "NONAME", 3}, {"CLERK", "TILL1", 1}}, true);
  MakeApp();
  app().XACTIVE = true;
  app().XPRV = 3;
  app().user_record = 2;  // logged in with the blank-named record
  Choose(kDelUser, "Escape");
  EXPECT_EQ(Users().size(), 3u);
}

TEST_F(AccessMenuTest, AddUserNeedsTheSamePasswordTwiceAndOneNobodyHas) {
  struct Case {
    const char* keys;
    const char* shown;
  };
  // A repetition left empty counts as different. The clash is looked for among all users, so the
  // passwords of CLERK and BOSS are both refused, and the message must not repeat the password.
  const Case kCases[] = {
      {"'clerk2' Enter Enter 'pw1' Enter 'pw2' Enter Space",
       "The Two Passwords Typed Differ -"},
      {"'clerk2' Enter Enter 'pw1' Enter Enter Space",
       "The Two Passwords Typed Differ -"},
      {"'clerk2' Enter Enter 'till1' Enter 'till1' Enter Space",
       "That Password Is Already In Use -"},
      {"'clerk2' Enter Enter 'secret' Enter 'secret' Enter Space",
       "That Password Is Already In Use -"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    MakeApp();
    OpenShop(3);
    Choose(kAddUser, c.keys);
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(Users().size(), kShop.size());
    EXPECT_FALSE(Shown("New User Added"));
    EXPECT_FALSE(Shown("TILL1"));
  }
}

// A password kept in clear by an earlier version counts as taken too.
TEST_F(AccessMenuTest, APasswordKeptInClearIsTakenToo) {
  // The fourth member marks a password stored as it is instead of as a digest. It is typed in
  // small letters and must still be recognised.
  MakeUsers({{"BOSS", "SECRET", 3}, {"OLD", "OLDPW", 1, true}}, true);
  app().XACTIVE = true;
  app().XPRV = 3;
  Choose(kAddUser, "'new' Enter Enter 'oldpw' Enter 'oldpw' Enter Space");
  EXPECT_TRUE(Shown("That Password Is Already In Use -"));
  EXPECT_EQ(Users().size(), 2u);
}

TEST_F(AccessMenuTest, DelUserEscapeRemovesNobody) {
  OpenShop(3);
  Choose(kDelUser, "Down Escape");
  EXPECT_EQ(Users().size(), kShop.size());
  EXPECT_FALSE(Shown("Was Removed"));
  EXPECT_EQ(app().areas().Find("RETAILER"), 0);  // the list's table is closed
}

TEST_F(AccessMenuTest, RemovingTheFirstUserKeepsTheSettings) {
  // CLERK has level 3 and a password and is the user logged in, so neither rule that protects a
  // user stands in the way of removing BOSS.
  MakeUsers({{"BOSS", "SECRET", 3}, {"CLERK", "TILL1", 3}, {"TWIN", "TILL2", 2}}, true);
  app().XACTIVE = true;
  app().XPRV = 3;
  app().user_record = 2;
  Choose(kDelUser, "Enter Enter Space");
  ASSERT_EQ(Users().size(), 2u);
  EXPECT_EQ(FieldOf(1, "USERNAM"), "CLERK");
  // Record 1 now belongs to CLERK, who was record 2. The settings expected in the first record
  // must be found there after the removal.
  EXPECT_EQ(FieldOf(1, "P_COMPRESS"), "27,15");
  EXPECT_EQ(FieldOf(1, "ACTIVE"), "T");
}

TEST_F(AccessMenuTest, TheLastUserIsKeptWithTheLevelInForce) {
  // The only user has level 1 while level 3 is in force, so the raise to 3 can be seen in PRV.
  MakeUsers({{"ONLY", "ONLY1", 1}}, true);
  app().XACTIVE = true;
  app().XPRV = 3;
  // One Space for the warning and one for the refusal; the list itself is never opened.
  Choose(kDelUser, "Space Space");
  EXPECT_TRUE(Shown("with an access level of 3."));  // the warning first: nobody has 3
  EXPECT_TRUE(Shown("Cannot Remove A User At This Time"));
  EXPECT_TRUE(Shown("has been assigned to ONLY who"));
  EXPECT_FALSE(Shown(" REMOVE A USER"));
  ASSERT_EQ(Users().size(), 1u);
  EXPECT_EQ(FieldOf(1, "PRV"), "3");
}

TEST_F(AccessMenuTest, UsersWithoutANameGoBeforeTheList) {
  MakeUsers({{"BOSS", "SECRET", 3}, {"", "NONAME", 1}, {"CLERK", "TILL1", 1}}, true);
  app().XACTIVE = true;
  app().XPRV = 3;
  // Nobody is chosen, yet the nameless record 2 is gone and CLERK moves up from 3 to 2, so the
  // clearing does not depend on a removal.
  Choose(kDelUser, "Escape");
  EXPECT_FALSE(Shown("WARNING"));
  const std::vector<User> users = Users();
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[1].name, "CLERK");
  EXPECT_EQ(users[1].recno, 2);
}

TEST_F(AccessMenuTest, ProtectNeedsALevelThreePasswordSomeoneChose) {
  struct Case {
    const char* what;
    std::vector<UserRow> users;
    // What the initial_password_drawn callback answers in this case.
    bool drawn;
    bool switched;
    const char* shown;
  };
  // A password kept in clear is good enough, but one drawn by the program is not, even with the
  // same users as in the first row. In the last row BOSS has the level without a password and
  // CLERK a password without the level, so neither counts.
  const Case kCases[] = {
      {"chosen", kShop, false, true, "The Password Requirement Will Be Active"},
      {"kept in clear",
       {{"OLD", "OLDPW", 3, true}},
       false,
       true,
       "When The System Is Re-Started"},
      {"drawn", kShop, true, false, "The First User's Password Was Drawn By The"},
      {"no level 3 password",
       {{"BOSS", "", 3, true}, {"CLERK", "TILL1", 1}},
       false,
       false,
       "No User With Access Level 3 Has A Password,"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeUsers(c.users, false);
    MakeApp();
    app().XACTIVE = false;
    app().XPRV = 3;
    Choose(kProtect, "Space",
           {.initial_password_drawn = [&](const App&) { return c.drawn; }});
    EXPECT_TRUE(Shown(c.shown));
    EXPECT_EQ(app().XACTIVE, c.switched);
    // The flag is kept in every user record, so all of them must agree and not just the first.
    for (int64_t n = 1; n <= static_cast<int64_t>(c.users.size()); ++n) {
      EXPECT_EQ(FieldOf(n, "ACTIVE"), c.switched ? "T" : "F");
    }
  }
}

TEST_F(AccessMenuTest, UnprotectSwitchesPasswordsOffForTheNextStart) {
  OpenShop(3);
  // The same entry as for switching on; XACTIVE being true turns it into Unprotect.
  Choose(kProtect, "Space");
  EXPECT_TRUE(Shown("Passwords Will Not Be Needed"));
  EXPECT_FALSE(app().XACTIVE);
  for (int64_t n = 1; n <= 3; ++n) EXPECT_EQ(FieldOf(n, "ACTIVE"), "F");
}

TEST_F(AccessMenuTest, TheActionsWorkBelowTheMenuFrame) {
  OpenShop(3);
  // Old text in the area below the frame, which the action must clear before it asks anything.
  app().grid().Write(4, 0, "LEFT OVER", 0x1F);
  Choose(kChange, "Escape Escape");
  ASSERT_FALSE(screen().waits.empty());
  // The first wait shows the screen as the action prepared it, before any key was handled.
  const term::Grid& g = screen().waits.front();
  // Row 3, columns 1 to 78, must still hold the frame's line. The nine cells checked in row 4 are
  // those "LEFT OVER" had filled.
  EXPECT_EQ(Cells(g, 3, 1, 78), std::string(78, '\xDC'));
  EXPECT_EQ(Cells(g, 4, 0, 9), std::string(9, ' '));
}

}  // namespace
}  // namespace vantor::access
