// SYSACCES: the user maintenance behind the Access entries.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "access/access_menu.h"
#include "access/errors.h"
#include "access/users.h"
#include "platform/term/key.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/pick_list.h"
#include "ui/screen.h"

namespace vantor::access {
namespace {

namespace key = term::key;
using table::Table;

constexpr int kMinPassword = 3;
constexpr const char* kTenUpperCase = "!!!!!!!!!!";  // names and passwords

// Reads one password into `text` (ten blanks to start with), masked.
void ReadPassword(App& app, const char* prompt, std::string* text, const char* name) {
  *text = std::string(10, ' ');
  ui::ONE_READ(app, "SYSACCES",
               {{.prompt = prompt,
                 .var = text,
                 .name = name,
                 .picture = kTenUpperCase,
                 .password = true}});
  ui::CURSOFF(app);
}

// A password Change takes: no leading blank and at least three characters
// that are not blanks.
bool AcceptablePassword(std::string_view text) {
  // The empty test comes first because front() needs a character. Blanks count for nothing: "AB"
  // padded to ten has two characters and is refused, "A BC" has three and passes.
  if (text.empty() || text.front() == ' ') return false;
  return std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; }) >=
         kMinPassword;
}

// The users of `list`; nullopt (after the error box) when it cannot be read.
std::optional<std::vector<User>> UsersOf(App& app, Table& list) {
  std::optional<std::vector<User>> read;
  app.Retrying("Cannot read the user list RETAILER.CFG",
               App::Keeping(read, [&] { return ReadUsers(list); }), true);
  return read;
}

// Judged on the held level, as at log-in, so a stored 7 counts as 3.
bool HasFullLevel(const User& u) { return HeldLevel(u.level) == kFullLevel; }

// Whether the password typed is refused because another user (not record
// `except`) has it already; says so when it is. A list that cannot be read
// refuses it too (after the error box), so that nothing is stored on a
// guess.
bool RefusedAsInUse(App& app, Table& list, const std::string& typed, int64_t except) {
  bool in_use = false;
  const App::Outcome read = app.Retrying(
      "Cannot read the user list RETAILER.CFG",
      [&] {
        Result<bool> found = PasswordInUse(list, typed, except);
        if (!found.ok()) return found.status();
        in_use = *found;
        return Status::Ok();
      },
      false);
  if (read != App::Outcome::kDone) return true;
  if (in_use) {
    ui::MSG(app, "That Password Is Already In Use -", "Please Choose Another One");
  }
  return in_use;
}

// The message when the password typed again differs from the first.
void SayPasswordsDiffer(App& app) {
  ui::MSG(app, "The Two Passwords Typed Differ -", "Nothing Was Changed");
}

// --- CHANGE

void ChangePassword(App& app) {
  ui::MSG(app, "You will be asked to type your current password",
          "followed by your new one. Press ESCAPE at any", "time to quit.");
  std::string current;
  ReadPassword(app, "Type Your CURRENT Password ", &current, "YP_WORD");
  if (ui::Escaped(app) || !AcceptablePassword(current)) {
    ui::MSG(app, "Invalid Password");
    return;
  }
  std::unique_ptr<Table> list = OpenUserListAsking(app, true);
  if (list == nullptr) return;
  Result<std::optional<Match>> found = FindByPassword(*list, current);
  if (!found.ok()) {
    (void)app.ShowError("Cannot read the user list RETAILER.CFG", found.status(),
                        {.use_default = true});
    return;
  }
  if (!found->has_value()) {
    (void)list->Close();
    ui::MSG(app, "Password Not Found");
    return;
  }
  std::string next;
  ReadPassword(app, "Type Your NEW Password (At Least 3 Characters) ", &next, "XP_WORD");
  if (ui::Escaped(app) || !AcceptablePassword(next)) {
    (void)list->Close();
    ui::MSG(app, "Invalid Password");
    return;
  }
  std::string again;
  ReadPassword(app, "Type Your NEW Password Again ", &again, "ZP_WORD");
  if (ui::Escaped(app)) {
    (void)list->Close();
    ui::MSG(app, "Invalid Password");
    return;
  }
  if (value::TrimRight(again) != value::TrimRight(next)) {
    (void)list->Close();
    SayPasswordsDiffer(app);
    return;
  }
  const int64_t recno = (*found)->user.recno;
  if (RefusedAsInUse(app, *list, next, recno)) {
    (void)list->Close();
    return;
  }
  (void)app.RetryOrSkip("Cannot store the new password in RETAILER.CFG",
                        [&] { return SetPassword(*list, recno, next); });
  (void)list->Close();
}

// --- ADD

void AddNewUser(App& app) {
  std::string name(10, ' ');
  value::Decimal level = kFullLevel;
  std::string password(10, ' ');
  std::string again(10, ' ');
  ui::ONE_READ(app, "SYSACCES",
               {{.prompt = "User Name",
                 .var = &name,
                 .name = "XUSERNAM",
                 .picture = kTenUpperCase},
                {.prompt = "Access Level (1 to 3) ",
                 .var = &level,
                 .name = "YPRV",
                 .picture = "9"},
                {.prompt = "Password (At Least 3 Characters) ",
                 .var = &password,
                 .name = "XP_WORD",
                 .picture = kTenUpperCase,
                 .password = true},
                {.prompt = "The Password Again ",
                 .var = &again,
                 .name = "ZP_WORD",
                 .picture = kTenUpperCase,
                 .password = true}});
  ui::CURSOFF(app);
  ui::C1(app);
  if (ui::Escaped(app) || value::AllTrim(name).empty() ||
      value::AllTrim(password).size() < kMinPassword) {
    return;
  }
  if (value::TrimRight(again) != value::TrimRight(password)) {
    SayPasswordsDiffer(app);
    return;
  }
  const NewUser user{.name = value::TrimRight(name),
                     .level = HeldLevel(level.Trunc().ToInt64()),
                     .password = password,
                     .loc = app.XLOC,
                     .colmonitor = app.CM};
  std::unique_ptr<Table> list = OpenUserListAsking(app, true);
  if (list == nullptr) return;
  if (RefusedAsInUse(app, *list, user.password, 0)) {
    (void)list->Close();
    return;
  }
  const bool added = app.RetryOrSkip("Cannot add the user to RETAILER.CFG",
                                     [&] { return AddUser(*list, user); });
  (void)list->Close();
  if (!added) return;
  app.grid().Fill(0, 0, 0, term::kCols - 1, ' ', app.colour().standard());
  ui::MSG(app, "New User Added", " ", "Name - " + user.name,
          "Access Level - " + std::to_string(user.level));
}

// --- REMOVE

// Shows the help box and the list of users; the record chosen and its name
// (trailing blanks cut), or nullopt.
std::optional<int64_t> PickUser(App& app, std::string* name) {
  const std::string box = ui::MAKEBOX(app, 7, 4, 18, 26, app.C_POPCOL);
  const struct {
    int row;
    const char* text;
  } kLines[] = {{9, " REMOVE A USER"},      {11, " To Select A User  "},
                {12, " Move The Bar With"}, {13, " The Arrow Keys."},
                {15, " Press ENTER or"},    {16, " ESCAPE To Quit"}};
  for (const auto& line : kLines) ui::SayIn(app, line.row, 6, line.text, app.C_POPCOL);
  // The picker leaves its table open in the current work area unless it reports kNoTable. That
  // area is closed below and the earlier selection restored; after kNoTable there is nothing to
  // close.
  const int selected = app.areas().current();
  const ui::ListEnd end = ui::PickFromList(app, "usernam", "%retailer.cfg");
  std::optional<int64_t> chosen;
  if (end != ui::ListEnd::kNoTable) {
    workarea::Area& area = app.areas().Current();
    if (end == ui::ListEnd::kChosen && !area.Eof()) {
      // An unreadable name becomes empty, which RemoveUser treats as nothing chosen.
      Result<value::Value> v = area.Get("USERNAM");
      *name = v.ok() && v->IsText() ? value::TrimRight(v->text()) : "";
      // Read before the area is closed, while it still stands on the chosen record.
      chosen = area.RecNo();
    }
    (void)app.areas().Close();
    (void)app.areas().Select(selected);
  }
  ui::UNBOX(app, box);
  ui::C1(app);
  ui::CURSOFF(app);
  return chosen;
}

// The records with a blank user name, unless no named user would be left.
// The user logged in is not among them, nor are any when removing them
// would leave nobody to log in with full access.
std::vector<int64_t> BlankNamed(const App& app, const std::vector<User>& users) {
  std::vector<int64_t> blank;
  for (const User& u : users) {
    if (value::AllTrim(u.name).empty() && u.recno != app.user_record) {
      blank.push_back(u.recno);
    }
  }
  if (blank.size() == users.size()) blank.clear();
  if (app.XACTIVE && !FullAccessLeft(users, blank)) blank.clear();
  return blank;
}

// The record numbers of the table packed after `removed` went: the user
// logged in keeps being known by their record.
void FollowPack(App& app, const std::vector<int64_t>& removed) {
  const int64_t before = app.user_record;
  app.user_record -= std::count_if(removed.begin(), removed.end(),
                                   [&](int64_t n) { return n < before; });
}

// Removes `recnos` from the list; whether it was done.
bool Remove(App& app, Table& list, const std::vector<int64_t>& recnos) {
  if (!app.RetryOrSkip("Cannot remove the user from RETAILER.CFG",
                       [&] { return RemoveUsers(list, recnos); })) {
    return false;
  }
  FollowPack(app, recnos);
  return true;
}

// The checks before a user is chosen; false when the action ends there.
bool PrepareRemoval(App& app, Table& list) {
  const std::optional<std::vector<User>> users = UsersOf(app, list);
  if (!users.has_value()) return false;
  if (std::none_of(users->begin(), users->end(), HasFullLevel)) {
    ui::MSG(app, "WARNING", " ", "You must have at least one user",
            "with an access level of 3.");
  }
  if (users->size() == 1) {
    const User& last = users->front();
    if (!app.RetryOrSkip("Cannot change the user list RETAILER.CFG",
                         [&] { return SetLevel(list, last.recno, app.XPRV); })) {
      return false;
    }
    ui::MSG(app, "Cannot Remove A User At This Time", " ",
            "You must leave at least one user ", "with an access level of 3. This has",
            "has been assigned to " + value::AllTrim(last.name) + " who",
            "is the last remaining user in the", "password list.");
    return false;
  }
  const std::vector<int64_t> blank = BlankNamed(app, *users);
  return blank.empty() || Remove(app, list, blank);
}

// Whether user `recno` (named `name`) may go: not the user logged in, and
// not while passwords are required the last user of level 3 with a
// password. Says why not when not.
bool MayRemove(App& app, const std::vector<User>& users, int64_t recno,
               const std::string& name) {
  if (recno == app.user_record) {
    ui::MSG(app, "Cannot Remove " + name, " ", "That Is The User Logged In Now.");
    return false;
  }
  if (app.XACTIVE && !FullAccessLeft(users, {recno})) {
    ui::MSG(app, "Cannot Remove " + name, " ", "Nobody Else With Access Level 3",
            "Has A Password: Nobody Could Log In", "With Full Access Any More.");
    return false;
  }
  return true;
}

void RemoveUser(App& app) {
  {
    std::unique_ptr<Table> list = OpenUserListAsking(app, true);
    if (list == nullptr) return;
    const bool go_on = PrepareRemoval(app, *list);
    (void)list->Close();
    if (!go_on) return;
  }
  std::string picked;
  const std::optional<int64_t> chosen = PickUser(app, &picked);
  const std::string name = value::AllTrim(picked);
  if (!chosen.has_value() || name.empty()) return;
  std::unique_ptr<Table> list = OpenUserListAsking(app, true);
  if (list == nullptr) return;
  const std::optional<std::vector<User>> users = UsersOf(app, *list);
  if (!users.has_value() || !MayRemove(app, *users, *chosen, name) ||
      !ui::MSG_YN(app, "  Remove The User " + name + " ?")) {
    (void)list->Close();
    return;
  }
  const bool removed = Remove(app, *list, {*chosen});
  (void)list->Close();
  if (removed) ui::MSG(app, name + " Was Removed");
}

// --- ACTIVATE, DISABLE

// Whether some user of level 3 has a password that someone chose, so that
// switching passwords on cannot lock the shop out. Says why not when not.
bool SomeoneCanLogInFully(App& app, const std::vector<User>& users,
                          const AccessOptions& options) {
  // Both conditions must hold for the same user: a level 3 user without a password next to a level
  // 1 user with one is not enough.
  const bool usable = std::any_of(users.begin(), users.end(), [](const User& u) {
    return HasFullLevel(u) && UsablePassword(u.stored);
  });
  if (!usable) {
    ui::MSG(app, "Passwords Cannot Be Made Mandatory:", " ",
            "No User With Access Level 3 Has A Password,",
            "So Nobody Could Log In With Full Access.");
    return false;
  }
  // The callback may be unset, so it is tested before the call; when unset, this check is passed
  // over.
  if (options.initial_password_drawn && options.initial_password_drawn(app)) {
    ui::MSG(app, "Passwords Cannot Be Made Mandatory Yet:", " ",
            "The First User's Password Was Drawn By The",
            "Program At Installation (See vantor.ini).",
            "Note It Down, Delete vantor.ini, Then Choose", "Protect Again.");
    return false;
  }
  return true;
}

void SwitchPasswords(App& app, bool on, const AccessOptions& options) {
  std::unique_ptr<Table> list = OpenUserListAsking(app, true);
  if (list == nullptr) return;
  if (on) {
    const std::optional<std::vector<User>> users = UsersOf(app, *list);
    if (!users.has_value() || !SomeoneCanLogInFully(app, *users, options)) {
      (void)list->Close();
      return;
    }
  }
  const bool written = app.RetryOrSkip("Cannot change the password requirement",
                                       [&] { return SetActiveEverywhere(*list, on); });
  (void)list->Close();
  if (!written) return;
  app.XACTIVE = on;
  if (on) {
    ui::MSG(app, "The Password Requirement Will Be Active",
            "When The System Is Re-Started");
  } else {
    ui::MSG(app, "Passwords Will Not Be Needed", "When The System Is Re-Started");
  }
}

}  // namespace

// Redraws the line in row 3 and blanks everything from row 4 down before the one action runs, so
// it starts on an empty work area. `options` matters only for kActivate, since SwitchPasswords
// reads it just when switching on.
void SYSACCES(App& app, AccessAction action, const AccessOptions& options) {
  ui::Say(app, 3, 1, app.BOXLINE2);
  app.grid().Fill(4, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
  switch (action) {
    case AccessAction::kChange:
      ChangePassword(app);
      break;
    case AccessAction::kAdd:
      AddNewUser(app);
      break;
    case AccessAction::kRemove:
      RemoveUser(app);
      break;
    case AccessAction::kActivate:
      SwitchPasswords(app, true, options);
      break;
    case AccessAction::kDisable:
      SwitchPasswords(app, false, options);
      break;
  }
}

}  // namespace vantor::access
