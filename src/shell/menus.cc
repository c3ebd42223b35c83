#include "shell/menus.h"

#include <string>

#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/widgets/menu.h"
#include "shell/config.h"
#include "shell/menu_actions.h"
#include "shell/reports_target.h"
#include "shell/session.h"
#include "shell/stubs.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/guard.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/screen.h"

namespace vantor::shell {
namespace {

namespace key = term::key;

constexpr int kExitEntry = 6;

// One pass's housekeeping before the menu is drawn.
void StartPass(App& app) {
  app.ANS1 = 1;
  app.ADDING = false;
  app.INFIELD = false;
  app.PASTENAME = false;
  app.PASTECODE = false;
  CloseAllTables(app);
  (void)app.SetColour("");
  ui::C1(app);
  ui::CURSOFF(app);
  app.grid().Fill(0, 0, 0, term::kCols - 1, ' ', app.colour().standard());
}

// A fresh screen: the whole frame is drawn again and the bar starts on
// Inventory.
void NewMenu(App& app) {
  app.NEWMENU = false;
  ui::CLS(app);
  app.X_MENU = 1;
  app.TOOK = true;
  const core::ProgramVariables defaults;
  app.ENDLINE = defaults.ENDLINE;
  app.BOXLINE1 = defaults.BOXLINE1;
  app.BOXLINE2 = defaults.BOXLINE2;
}

// The frame, the two lines at the foot with the location code, and the
// print-to-file notice.
void DrawMenuScreen(App& app) {
  ui::MENU_BOX(app);
  const std::string line_colour = app.CM ? "G/B" : "W";
  ui::SayIn(app, 22, 0, app.ENDLINE, line_colour);
  ui::SayIn(app, 24, 0, app.ENDLINE, line_colour);
  if (app.CM) {
    ui::SayIn(app, 22, 73, " " + app.XLOC + " ", "W/R");
  } else {
    ui::C2(app);
    ui::Say(app, 22, 73, " " + app.XLOC + " ");
    ui::C1(app);
  }
  if (app.PRFILE) {
    const std::string notice = " Print To File " + app.ADDFL + " ";
    ui::SayIn(app, 24, 78 - static_cast<int>(notice.size()), notice,
              app.CM ? "W/R" : "/W");
  }
}

// Writes RTITLE at row 2, column 62.
void DrawTitle(App& app) {
  if (app.CM) {
    ui::SayIn(app, 2, 62, app.RTITLE, "w/r");
  } else {
    ui::C2(app);
    ui::Say(app, 2, 62, app.RTITLE);
    ui::C1(app);
  }
}

// Runs the bar from X_MENU; Escape (and the end of input) choose Exit.
int RunBar(App& app) {
  A_KEYS(app);
  ui::CURSOFF(app);
  widgets::LightBarMenu bar;
  for (const BarEntry& e : MainBar()) {
    bar.Add(2, e.col, std::string(e.prompt), ExpandMessage(app, e.message));
  }
  DrawTitle(app);
  const int choice = bar.Run(app.ui(), "VANTOR41", "X_MENU", app.X_MENU);
  return choice == 0 ? kExitEntry : choice;
}

bool InputEnded(App& app) { return app.keyboard().LastKey() == key::kEof; }

// The pull-down's choice when one was taken (after which the arrow keys
// are freed and the bar row is blanked on the next pass), or 0.
int Choose(App& app, const PullDownMenu& menu) {
  const int choice = RunPullDown(app, menu);
  if (choice == 0) return 0;
  A_KEYS(app);
  app.TOOK = true;
  return choice;
}

const MenuEntry& EntryOf(const PullDownMenu& menu, int choice) {
  return menu.entries[static_cast<size_t>(choice - 1)];
}

}  // namespace

void INITSUP(App& app) { app.C_POPCOL = core::ProgramVariables{}.C_POPCOL; }

void A_KEYS(App& app) {
  app.keyboard().Unbind(key::kLeft);
  app.keyboard().Unbind(key::kRight);
}

void LEFT_ARROW(App& app) {
  app.keyboard().Push(key::kEscape);
  app.keyboard().Push(key::kUp);
  app.keyboard().Push(key::kEnter);
}

void RIGHT_ARRO(App& app) {
  app.keyboard().Push(key::kEscape);
  app.keyboard().Push(key::kRight);
  app.keyboard().Push(key::kEnter);
}

void MainLoop(App& app) {
  while (!app.quitting()) {
    if (InputEnded(app)) {
      // The terminal has gone: nobody is left to answer the menu.
      EndWithoutSaving(app);
      return;
    }
    StartPass(app);
    if (value::AllTrim(app.XLOC).size() < 3) {
      LOCSEL(app);
      app.keyboard().Clear();
      continue;
    }
    if (app.NEWMENU) NewMenu(app);
    DrawMenuScreen(app);
    const int choice = RunBar(app);
    app.X_MENU = choice;
    app.keyboard().Bind(key::kLeft, ui::KeyHandler(app, LEFT_ARROW));
    app.keyboard().Bind(key::kRight, ui::KeyHandler(app, RIGHT_ARRO));
    app.grid().Fill(23, 0, 23, term::kCols - 1, ' ', app.colour().standard());
    INITSUP(app);
    const BarEntry& entry = MainBar()[static_cast<size_t>(choice - 1)];
    if (app.XPRV >= entry.level) entry.menu(app);
  }
  // Also after a Quit in an error box: the screen as the program found it.
  EndWithoutSaving(app);
}

int RunPullDown(App& app, const PullDownMenu& menu) {
  ui::PULL_DOWN(app, menu.bottom - 4, menu.right - menu.left - 1, menu.left);
  for (const Separator& s : menu.separators) {
    ui::Say(app, s.row, s.col, std::string(static_cast<size_t>(s.length), '\xC4'));
  }
  widgets::LightBarMenu lightbar;
  for (const MenuEntry& e : menu.entries) {
    lightbar.Add(e.row, e.col, EntryPrompt(app, e), EntryMessage(app, e));
  }
  app.ANS1 = lightbar.Run(app.ui(), menu.name, "ANS1", app.ANS1);
  return app.ANS1;
}

void Act(App& app, const MenuEntry& entry) {
  if (app.XPRV < entry.level || entry.action == nullptr) return;
  if (entry.empty_check) {
    ui::CHKPROC(app, entry.action);
  } else {
    entry.action(app);
  }
}

void LIS(App& app) {
  const int choice = Choose(app, LisMenu());
  if (choice == 0) return;
  app.LISTFL = app.XLOC + "INV";
  if (!OpenInventory(app)) return;
  Act(app, EntryOf(LisMenu(), choice));
}

void INVMOD(App& app) {
  const int choice = Choose(app, InvmodMenu());
  if (choice != 0) Act(app, EntryOf(InvmodMenu(), choice));
}

void COMP(App& app) {
  const int choice = Choose(app, CompMenu());
  if (choice == 0) return;
  ReportTarget target;
  if (!ChooseReportTarget(app, &target)) return;
  Act(app, EntryOf(CompMenu(), choice));
  FinishReport(app, target);
}

void UTILS(App& app) {
  const int choice = Choose(app, UtilsMenu());
  if (choice != 0) Act(app, EntryOf(UtilsMenu(), choice));
}

void SYSACC(App& app) {
  const int choice = Choose(app, SysaccMenu());
  if (choice != 0) AccessChoice(app, choice);
}

void QUIT(App& app) {
  const int choice = Choose(app, QuitMenu());
  if (choice != 0) Act(app, EntryOf(QuitMenu(), choice));
}

}  // namespace vantor::shell
