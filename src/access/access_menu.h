// What the entries of the Access pull-down do (the pull-down itself is the
// shell's), and the user maintenance behind them.
#ifndef VANTOR_ACCESS_ACCESS_MENU_H_
#define VANTOR_ACCESS_ACCESS_MENU_H_

#include <functional>

#include "core/app.h"

namespace vantor::access {

using core::App;

// The entries of the Access pull-down, in its order.
enum AccessEntry {
  kLogin = 1,
  kAddUser = 2,
  kDelUser = 3,
  kChange = 4,
  kShowLevel = 5,
  kProtect = 6,  // reads Unprotect while passwords are on
};

// What SYSACCES is to do.
enum class AccessAction {
  kChange,    // the user changes the password they type first
  kAdd,       // a new user
  kRemove,    // a user chosen from the list is removed
  kActivate,  // passwords required from the next start
  kDisable,   // passwords not required from the next start
};

struct AccessOptions {
  // Whether the installation's first password is still the one the
  // program drew for it, which nobody chose and nobody may know; while it
  // is, passwords are not switched on. Unset: it is not.
  std::function<bool(const App&)> initial_password_drawn;
};

// Acts on the Access entry `choice` (an AccessEntry) with confirm mode on:
// Login, Add User, Del User and Change need passwords on; Login runs the
// password step over a shaded screen and puts the screen back; every entry
// but Login and Change needs level 3; Show Level tells the level in force;
// the rest go to SYSACCES. Refusals are told in a message box.
void AccessChoice(App& app, int choice, const AccessOptions& options = {});

// Performs `action` below the menu frame. Change, Add and Remove change
// nothing on an invalid or abandoned entry. Change and Add ask for the new
// password twice and refuse one that differs or that another user already
// has (the login tells users apart by their password alone). Remove keeps
// the last user (giving them the level in force instead), refuses to
// remove the user logged in and, while passwords are on, the last user of
// level 3 with a password, and asks before it removes. Activate is
// refused while no user of level 3 has a password someone chose; Activate
// and Disable take effect at the next start (XACTIVE follows at once).
void SYSACCES(App& app, AccessAction action, const AccessOptions& options = {});

}  // namespace vantor::access

#endif  // VANTOR_ACCESS_ACCESS_MENU_H_
