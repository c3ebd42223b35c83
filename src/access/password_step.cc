#include "access/password_step.h"

#include <memory>
#include <optional>
#include <string>

#include "access/errors.h"
#include "access/users.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::access {
namespace {

namespace key = term::key;
using table::Table;

constexpr int kAttempts = 3;

// Whether passwords are required: ACTIVE of the first record (none: no).
bool Required(Table& list) {
  if (list.RecCount() == 0 || !list.GoTo(1).ok()) return false;
  Result<value::Value> v = list.Get("ACTIVE");
  return v.ok() && v->type() == value::Type::kLogical && v->logical();
}

// The program ends as after the last failed attempt, with exit status 1:
// access was refused.
void EndRun(App& app) {
  app.set_exit_status(1);
  (void)app.SetColour("w");
  ui::CLS(app);
  ui::CURSON(app);
  app.set_quitting();
}

// One attempt's box and masked field; the text typed without trailing
// blanks, "" when the entry was left with Escape.
std::string AskPassword(App& app) {
  (void)ui::MAKEBOX(app, 3, 17, 7, 62, "n/w");
  ui::C4(app);
  ui::CENTER(app, 5, "ACCESS TO VANTOR+");
  ui::CENTER(app, 6, "Please Type Your Password Now");
  std::string password(10, ' ');
  app.INFIELD = true;
  ui::ONE_READ(app, "PASSWORD",
               {{.prompt = "Enter Up To 10 Characters ",
                 .var = &password,
                 .name = "PASSWORD",
                 .picture = "!!!!!!!!!!",
                 .password = true}});
  app.INFIELD = false;
  if (ui::Escaped(app)) return "";
  return value::TrimRight(password);
}

// The user whose password was typed, or nullopt (also when the list cannot
// be read and the user gave up retrying).
std::optional<Match> Find(App& app, Table& list, const std::string& typed) {
  std::optional<Match> found;
  app.Retrying("Cannot read the user list RETAILER.CFG",
               App::Keeping(found, [&] { return FindByPassword(list, typed); }), false);
  return found;
}

// The attempts at typing a password; whether one matched (XPRV is then the
// user's level).
bool LogIn(App& app, Table& list) {
  for (int attempt = 1; attempt <= kAttempts && !app.quitting(); ++attempt) {
    const std::string typed = AskPassword(app);
    const std::optional<Match> match = Find(app, list, typed);
    if (match.has_value()) {
      if (match->kept_in_clear) {
        (void)app.RetryOrSkip("Cannot store the password digest in RETAILER.CFG", [&] {
          return SetPassword(list, match->user.recno, typed);
        });
      }
      app.XPRV = HeldLevel(match->user.level);
      app.user_record = match->user.recno;
      return true;
    }
    if (attempt < kAttempts && !app.quitting())
      ui::MSG(app, "INVALID PASSWORD", "TRY AGAIN!");
  }
  return false;
}

}  // namespace

void PASSWORD(App& app) {
  std::unique_ptr<Table> list = OpenUserListAsking(app, false);
  if (list == nullptr) {
    EndRun(app);
    return;
  }
  app.XACTIVE = Required(*list);
  if (!app.XACTIVE) {
    app.XPRV = kFullLevel;
    app.user_record = 0;
  } else {
    app.ui().status_line = false;
    const bool in = LogIn(app, *list);
    app.ui().status_line = true;
    if (!in) {
      (void)list->Close();
      EndRun(app);
      return;
    }
  }
  (void)list->Close();
  ui::C1(app);
  ui::CLS(app);
}

}  // namespace vantor::access
