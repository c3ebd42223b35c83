#include "access/users.h"

#include <algorithm>
#include <utility>

#include "core/password.h"
#include "data/files.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::access {
namespace {

using table::Table;
using value::Value;

// The settings the first record carries for the whole installation.
constexpr std::string_view kSettingFields[] = {"ACTIVE",     "SORTBY",     "LOC",
                                               "COLMONITOR", "P_COMPRESS", "P_RESET"};

std::string TextOf(const Table& t, std::string_view field) {
  Result<Value> v = t.Get(field);
  if (!v.ok() || !v->IsText()) return "";
  return value::TrimRight(v->text());
}

// A level that cannot be read or is no number counts as 0, which HeldLevel raises to 1, so such a
// record gets the lowest level.
int LevelOf(const Table& t) {
  Result<Value> v = t.Get("PRV");
  if (!v.ok() || v->type() != value::Type::kNumeric) return 0;
  return static_cast<int>(v->number().ToInt64());
}

// Writes the record changed at `recno` by `change`.
template <typename Change>
Status ChangeRecord(Table& list, int64_t recno, Change change) {
  VANTOR_RETURN_IF_ERROR(list.GoTo(recno));
  if (list.Eof()) return Status::NotFound("no user record " + std::to_string(recno));
  VANTOR_RETURN_IF_ERROR(change());
  return list.Commit();
}

// The values of the setting fields in record `recno`.
Result<std::vector<Value>> SettingsOf(Table& list, int64_t recno) {
  VANTOR_RETURN_IF_ERROR(list.GoTo(recno));
  std::vector<Value> values;
  for (std::string_view field : kSettingFields) {
    Result<Value> v = list.Get(field);
    if (!v.ok()) return v.status();
    values.push_back(*v);
  }
  return values;
}

// Pairs values with kSettingFields by position, so it relies on SettingsOf having read them in
// that order. The commit is left to ChangeRecord.
Status PutSettings(Table& list, const std::vector<Value>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    VANTOR_RETURN_IF_ERROR(list.Put(kSettingFields[i], values[i]));
  }
  return Status::Ok();
}

// A digest cut to fit a narrow P_WORD (a table of an older layout that was
// not brought up to date) would match no password ever again: refuse it.
Status CheckRoomFor(const Table& list, const std::string& digest) {
  const int i = list.FieldIndex("P_WORD");
  if (i < 0) return Status::InvalidArgument("RETAILER.CFG has no field P_WORD");
  if (list.field(i).width < static_cast<int>(digest.size())) {
    return Status::InvalidArgument(
        "RETAILER.CFG is of an older layout: P_WORD cannot hold a password digest");
  }
  return Status::Ok();
}

// How `typed` matches the stored password of `u` (never when that cannot
// be matched at all).
core::PasswordMatch MatchOf(std::string_view typed, const User& u) {
  if (!UsablePassword(u.stored)) return core::PasswordMatch::kNo;
  return core::CheckPassword(typed, u.stored);
}

}  // namespace

int HeldLevel(int64_t level) {
  return static_cast<int>(std::clamp<int64_t>(level, kLowestLevel, kFullLevel));
}

Result<std::unique_ptr<Table>> OpenUserList(const App& app) {
  table::OpenOptions options;
  options.today = app.clock().Today();
  options.hooks = app.table_hooks();
  return Table::Open((app.data_dir() / std::string(data::kConfigTable)).string(),
                     options);
}

Result<std::vector<User>> ReadUsers(Table& list) {
  std::vector<User> users;
  for (int64_t n = 1; n <= list.RecCount(); ++n) {
    VANTOR_RETURN_IF_ERROR(list.GoTo(n));
    // Deleted records are skipped but still counted: with record 2 of 3 deleted, the users carry
    // numbers 1 and 3.
    if (list.Deleted()) continue;
    users.push_back({n, TextOf(list, "USERNAM"), TextOf(list, "P_WORD"), LevelOf(list)});
  }
  return users;
}

bool UsablePassword(std::string_view stored) {
  const std::string s = value::TrimRight(stored);
  // Password entry fields hold ten characters, so a longer text that is no digest could not be
  // typed and is not tried.
  return core::IsPasswordDigest(s) || (!s.empty() && s.size() <= 10);
}

Result<std::optional<Match>> FindByPassword(Table& list, std::string_view typed) {
  if (value::AllTrim(typed).empty()) return std::optional<Match>();
  Result<std::vector<User>> users = ReadUsers(list);
  if (!users.ok()) return users.status();
  for (User& u : *users) {
    const core::PasswordMatch m = MatchOf(typed, u);
    if (m == core::PasswordMatch::kNo) continue;
    const bool clear = m == core::PasswordMatch::kYesUpgrade;
    return std::optional<Match>(Match{std::move(u), clear});
  }
  return std::optional<Match>();
}

Result<bool> PasswordInUse(Table& list, std::string_view typed, int64_t except) {
  if (value::AllTrim(typed).empty()) return false;
  Result<std::vector<User>> users = ReadUsers(list);
  if (!users.ok()) return users.status();
  return std::any_of(users->begin(), users->end(), [&](const User& u) {
    return u.recno != except && MatchOf(typed, u) != core::PasswordMatch::kNo;
  });
}

bool FullAccessLeft(const std::vector<User>& users, const std::vector<int64_t>& removed) {
  return std::any_of(users.begin(), users.end(), [&](const User& u) {
    return std::find(removed.begin(), removed.end(), u.recno) == removed.end() &&
           HeldLevel(u.level) == kFullLevel && UsablePassword(u.stored);
  });
}

Status SetPassword(Table& list, int64_t recno, std::string_view typed) {
  Result<std::string> digest = core::MakePasswordDigest(typed);
  if (!digest.ok()) return digest.status();
  // Checked before the record is touched, so a refusal leaves the old password in place.
  VANTOR_RETURN_IF_ERROR(CheckRoomFor(list, *digest));
  return ChangeRecord(list, recno,
                      [&] { return list.Put("P_WORD", Value::Char(*digest)); });
}

Status SetLevel(Table& list, int64_t recno, int level) {
  return ChangeRecord(list, recno,
                      [&] { return list.Put("PRV", Value::Number(HeldLevel(level))); });
}

Status AddUser(Table& list, const NewUser& user) {
  Result<std::string> digest = core::MakePasswordDigest(user.password);
  if (!digest.ok()) return digest.status();
  VANTOR_RETURN_IF_ERROR(CheckRoomFor(list, *digest));
  // A new record repeats SORTBY and ACTIVE from record 1; the first user of an empty table gets an
  // empty text and false.
  Value sortby = Value::Char(""), active = Value::Logical(false);
  if (list.RecCount() > 0) {
    VANTOR_RETURN_IF_ERROR(list.GoTo(1));
    Result<Value> s = list.Get("SORTBY");
    Result<Value> a = list.Get("ACTIVE");
    if (!s.ok()) return s.status();
    if (!a.ok()) return a.status();
    sortby = *s;
    active = *a;
  }
  VANTOR_RETURN_IF_ERROR(list.AppendBlank());
  // The status is carried along rather than returned at once, because a failure after the append
  // must reach DiscardChanges below.
  Status s = list.Put("USERNAM", Value::Char(user.name));
  if (s.ok()) s = list.Put("PRV", Value::Number(HeldLevel(user.level)));
  if (s.ok()) s = list.Put("P_WORD", Value::Char(*digest));
  if (s.ok()) s = list.Put("LOC", Value::Char(user.loc));
  if (s.ok()) s = list.Put("COLMONITOR", Value::Logical(user.colmonitor));
  if (s.ok()) s = list.Put("SORTBY", sortby);
  if (s.ok()) s = list.Put("ACTIVE", active);
  if (s.ok()) s = list.Commit();
  // A user half written is not left behind for a retry to add again.
  if (!s.ok()) list.DiscardChanges();
  return s;
}

Status SetActiveEverywhere(Table& list, bool active) {
  // Deleted records are changed too, and one commit follows the last.
  for (int64_t n = 1; n <= list.RecCount(); ++n) {
    VANTOR_RETURN_IF_ERROR(list.GoTo(n));
    VANTOR_RETURN_IF_ERROR(list.Put("ACTIVE", Value::Logical(active)));
  }
  return list.Commit();
}

Status RemoveUsers(Table& list, const std::vector<int64_t>& recnos) {
  if (recnos.empty()) return Status::Ok();
  const bool first_goes = std::find(recnos.begin(), recnos.end(), 1) != recnos.end();
  std::vector<Value> settings;
  if (first_goes) {
    Result<std::vector<Value>> s = SettingsOf(list, 1);
    if (!s.ok()) return s.status();
    settings = std::move(*s);
  }
  // Delete only marks a record, so the numbers in `recnos` stay true through the loop; Pack then
  // closes the gaps.
  for (int64_t n : recnos) {
    VANTOR_RETURN_IF_ERROR(list.GoTo(n));
    VANTOR_RETURN_IF_ERROR(list.Delete());
  }
  VANTOR_RETURN_IF_ERROR(list.Commit());
  VANTOR_RETURN_IF_ERROR(list.Pack());
  // With record 1 removed out of three, old record 2 is now record 1 and takes over the settings.
  // If nobody is left, there is no record to hold them.
  if (!first_goes || list.RecCount() == 0) return Status::Ok();
  return ChangeRecord(list, 1, [&] { return PutSettings(list, settings); });
}

}  // namespace vantor::access
