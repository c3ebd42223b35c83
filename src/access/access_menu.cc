/*
 * Turns a choice from the Access pull-down into its action. AccessChoice switches confirm mode on
 * around Act, which tests in a fixed order: first whether the entry needs passwords on, then
 * Login, which passes without a level test, then the level. What remains shows the level or goes
 * to SYSACCES.
 */
#include "access/access_menu.h"

#include <string>

#include "access/password_step.h"
#include "access/users.h"
#include "platform/term/grid.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::access {
namespace {

constexpr char kShade = '\xB1';  // ▒

bool NeedsPasswordsOn(int choice) {
  return choice == kLogin || choice == kAddUser || choice == kDelUser ||
         choice == kChange;
}

// Login: another user may log in over the shaded screen, which is put back
// afterwards (unless the attempts ended the program).
void Login(App& app) {
  // A copy, taken before CLS overwrites the live grid.
  const term::Grid saved = app.grid();
  ui::CLS(app, 1, kShade);
  PASSWORD(app);
  if (!app.quitting()) app.grid() = saved;
}

void ShowLevel(App& app) {
  ui::MSG(app, "Your Access Level Is " + std::to_string(app.XPRV), " ",
          "The Range Is 1 To 3, Where 1 Has The Most",
          "Restrictions And 3 Has No Restrictions.");
}

void Act(App& app, int choice, const AccessOptions& options) {
  // Comes before the level test, so with passwords off a level 1 user who picks Add User reads
  // this message and not the one about levels.
  if (NeedsPasswordsOn(choice) && !app.XACTIVE) {
    ui::MSG(app, "That Command Is Not Available", "When The Password Requirement",
            "Is Not Active");
    return;
  }
  if (choice == kLogin) {
    Login(app);
    return;
  }
  if (choice != kChange && app.XPRV < kFullLevel) {
    ui::MSG(app, "Sorry - You Do Not Have The Access", "Level Required To Do That.");
    return;
  }
  switch (choice) {
    case kChange:
      SYSACCES(app, AccessAction::kChange, options);
      break;
    case kAddUser:
      SYSACCES(app, AccessAction::kAdd, options);
      break;
    case kDelUser:
      SYSACCES(app, AccessAction::kRemove, options);
      break;
    case kShowLevel:
      ShowLevel(app);
      break;
    case kProtect:
      // One entry does both: XACTIVE as it stands now decides the direction.
      SYSACCES(app, app.XACTIVE ? AccessAction::kDisable : AccessAction::kActivate,
               options);
      break;
    default:
      break;
  }
}

}  // namespace

void AccessChoice(App& app, int choice, const AccessOptions& options) {
  // Confirm mode ends up off after refusals too, whatever it was before the call.
  app.ui().confirm = true;
  Act(app, choice, options);
  app.ui().confirm = false;
}

}  // namespace vantor::access
