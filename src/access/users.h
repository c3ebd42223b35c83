// The user list: the records of RETAILER.CFG, each a user name (USERNAM),
// a password in stored form (P_WORD, see core/password.h) and an access
// level (PRV). The same records carry the installation's settings, which
// are read from the first record; removing users keeps them there.
//
// Every function works on the table opened by OpenUserList and leaves the
// changed record written and synced. Errors of the table come back as
// they are; nothing is changed by a call that fails before its first write.
#ifndef VANTOR_ACCESS_USERS_H_
#define VANTOR_ACCESS_USERS_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/table/table.h"

namespace vantor::access {

using core::App;

// The access levels: 1 is the most restricted, 3 has no restrictions.
inline constexpr int kLowestLevel = 1;
inline constexpr int kFullLevel = 3;

// `level` held within 1 to 3 (0 and below give 1, 4 and above give 3).
int HeldLevel(int64_t level);

struct User {
  int64_t recno = 0;
  std::string name;    // USERNAM, trailing blanks cut
  std::string stored;  // P_WORD, trailing blanks cut
  int level = 0;       // PRV as stored
};

// Opens RETAILER.CFG of the data directory (found in any case) for
// changes. NotFound when it is missing, Locked while open elsewhere.
Result<std::unique_ptr<table::Table>> OpenUserList(const App& app);

// Every user (records not marked deleted), in record order.
Result<std::vector<User>> ReadUsers(table::Table& list);

// Whether a stored password can be matched at all: a digest, or a
// non-blank value of at most ten characters kept in clear by an earlier
// version. A blank password never matches anything.
bool UsablePassword(std::string_view stored);

// A user found by the password typed.
struct Match {
  User user;
  bool kept_in_clear = false;  // stored by an earlier version: store a digest now
};

// The first user, in record order, whose stored password matches `typed`
// (compared exactly, upper case, trailing blanks aside); nullopt when none
// does or `typed` is blank.
Result<std::optional<Match>> FindByPassword(table::Table& list, std::string_view typed);

// Whether a user other than record `except` already has the password
// `typed` (compared as FindByPassword does). The login tells users apart
// by their password alone, so no two may share one.
Result<bool> PasswordInUse(table::Table& list, std::string_view typed,
                           int64_t except = 0);

// Whether, once the records `removed` are gone, some user of level 3 is
// left whose password can be matched: without one nobody could log in
// with full access while passwords are required.
bool FullAccessLeft(const std::vector<User>& users, const std::vector<int64_t>& removed);

// Replaces the password of record `recno` by a fresh digest of `typed`.
Status SetPassword(table::Table& list, int64_t recno, std::string_view typed);

// Sets the access level of record `recno`.
Status SetLevel(table::Table& list, int64_t recno, int level);

// A user to append, with the settings the new record gets.
struct NewUser {
  std::string name;  // stored as typed (upper case)
  int level = kFullLevel;
  std::string password;  // typed text; only its digest is stored
  std::string loc;       // LOC of the new record
  bool colmonitor = true;
};

// Appends `user`, its password as a digest; SORTBY and ACTIVE are copied
// from the first record so that they stay equal in every record.
Status AddUser(table::Table& list, const NewUser& user);

// Writes ACTIVE (passwords required) to every record.
Status SetActiveEverywhere(table::Table& list, bool active);

// Removes the records `recnos` for good (marked, then the table packed).
// When the first record goes, the record that becomes first takes over
// its installation settings (ACTIVE, COLMONITOR, SORTBY, LOC and the
// printer commands). Nothing happens for an empty list.
Status RemoveUsers(table::Table& list, const std::vector<int64_t>& recnos);

}  // namespace vantor::access

#endif  // VANTOR_ACCESS_USERS_H_
