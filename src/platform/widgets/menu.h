// LightBarMenu: prompts placed anywhere on the screen, one of them
// highlighted; the user moves the highlight and chooses one.
//
//   LightBarMenu menu;
//   menu.Add(2, 3, " Inventory ", "   Maintain inventory, order stock")
//       .Add(2, 16, " Sales ", "   Enter sales information ...");
//   int choice = menu.Run(ctx, "VANTOR41", "X_MENU", x_menu);  // 0: Escape
//
// Keys:
//   Up, Left      previous prompt     Down, Right   next prompt
//                 (both wrap round when ctx.menu_wrap is on, else stop)
//   Home, End     first, last prompt
//   Enter         chooses the highlighted prompt
//   a character   chooses at once the first prompt (from the top) whose
//                 first non-blank character it is, in either case; other
//                 characters do nothing
//   Escape        returns 0
// A key bound on the keyboard runs its handler instead (with the procedure
// name, line 0 and the menu's variable name), then the menu is drawn again;
// keys the handler pushes act as typed.
//
// Prompts show in the standard pair, the highlighted one in the enhanced
// pair. When any prompt has a message, the highlighted prompt's message is
// shown on ctx.message_row (the row is blanked first, in the standard pair;
// centred when ctx.message_centre).
#ifndef VANTOR_PLATFORM_WIDGETS_MENU_H_
#define VANTOR_PLATFORM_WIDGETS_MENU_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/context.h"

namespace vantor::widgets {

class LightBarMenu {
 public:
  // Adds prompt number size() + 1.
  LightBarMenu& Add(int row, int col, std::string prompt, std::string message = "");

  // Runs the menu starting on prompt `start` (1-based; outside 1..size()
  // starts on 1). Returns the number of the prompt chosen, or 0 on Escape,
  // at the end of input, or at once when there are no prompts.
  int Run(WidgetContext& ctx, std::string_view procedure, std::string_view variable,
          int start) const;

  int size() const { return static_cast<int>(items_.size()); }

 private:
  struct Item {
    int row;
    int col;
    std::string prompt;
    std::string message;
  };
  void Draw(WidgetContext& ctx, int current) const;
  void ShowMessage(WidgetContext& ctx, int current) const;
  // 1-based prompt whose first non-blank character is `c`, or 0.
  int MatchFirst(unsigned char c) const;

  std::vector<Item> items_;
};

}  // namespace vantor::widgets

#endif  // VANTOR_PLATFORM_WIDGETS_MENU_H_
