// The main bar and the six pull-down menus as data: where each prompt
// stands, what it says on the message row, which access level it needs and
// what it calls. The menu procedures (menus.h) draw and run them.
#ifndef VANTOR_SHELL_MENU_TABLES_H_
#define VANTOR_SHELL_MENU_TABLES_H_

#include <span>
#include <string>
#include <string_view>

#include "core/app.h"

namespace vantor::shell {

using core::App;

// A procedure a menu entry calls.
using Procedure = void (*)(App&);

// One prompt of a pull-down menu.
struct MenuEntry {
  int row;
  int col;
  std::string_view prompt;
  // Shown on the message row while the prompt is highlighted; "&xloc" and
  // "&aprv" stand for the current location and access level.
  std::string_view message;
  // The least access level for which the entry does anything.
  int level;
  Procedure action;
  // The action goes through the empty-inventory guard.
  bool empty_check = false;
  // Entries that read differently in some states: while `alternate` says
  // so the prompt and message below are shown instead.
  bool (*alternate)(const App&) = nullptr;
  std::string_view alt_prompt = {};
  std::string_view alt_message = {};
};

// A line of characters 196 between two groups of entries.
struct Separator {
  int row;
  int col;
  int length;
};

// A pull-down menu: its frame goes from row 3 to `bottom` and from column
// `left` to `right`.
struct PullDownMenu {
  std::string_view name;  // the menu procedure, handed to key handlers
  int bottom;
  int left;
  int right;
  std::span<const Separator> separators;
  std::span<const MenuEntry> entries;
};

// One entry of the main bar on row 2.
struct BarEntry {
  int col;
  std::string_view prompt;
  std::string_view message;
  int level;
  Procedure menu;  // the pull-down menu procedure
};

// The six entries of the main bar, Inventory to Exit.
std::span<const BarEntry> MainBar();

// The pull-down menus behind the bar entries.
const PullDownMenu& LisMenu();
const PullDownMenu& InvmodMenu();
const PullDownMenu& CompMenu();
const PullDownMenu& UtilsMenu();
const PullDownMenu& SysaccMenu();
const PullDownMenu& QuitMenu();

// The prompt and message of `entry` as they read in the program's present
// state ("&xloc" and "&aprv" filled in).
std::string EntryPrompt(const App& app, const MenuEntry& entry);
std::string EntryMessage(const App& app, const MenuEntry& entry);
// A message text with "&xloc" and "&aprv" (any case) filled in.
std::string ExpandMessage(const App& app, std::string_view message);

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_MENU_TABLES_H_
