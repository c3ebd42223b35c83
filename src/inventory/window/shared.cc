// The parts of the item screen that the new-item screen and the item
// window both use: status row, key lines, help boxes and the item form.
#include <string>
#include <vector>

#include "inventory/item/item.h"
#include "inventory/window/window_internal.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/lookup.h"
#include "ui/screen.h"

namespace vantor::inventory::win {
namespace {

namespace key = term::key;

constexpr char kUp[] = "\x18";    // ↑
constexpr char kDown[] = "\x19";  // ↓

// Lines of a help box: the row each goes on, and its text.
struct BoxLine {
  int row;
  const char* text;
};

void HelpBox(App& app, int top, int left, int bottom, int right,
             const std::vector<BoxLine>& lines) {
  const std::string box = ui::MAKEBOX(app, top, left, bottom, right, "n/w");
  for (const BoxLine& l : lines) ui::SayIn(app, l.row, left + 2, l.text, "n/w");
  ui::CURSOFF(app);
  app.keyboard().Inkey(0);
  ui::UNBOX(app, box);
}

}  // namespace

void RunItemForm(App& app) {
  KeyLine(app, "F1Help   F3Dept Lookup   F4Supplier Lookup   F10Exit",
          {{1, "F1"}, {10, "F3"}, {26, "F4"}, {46, "F10"}, {56, kUp}, {57, kDown}});
  ui::CURSON(app);
  BSHOP(app, "GET");
  app.keyboard().Bind(key::kF3, ui::LookupHandler(app));
  app.keyboard().Unbind(key::kF4);
  ui::CURSOFF(app);
}

void NewItemHelp(App& app) {
  // The box is wide enough for its longest line.
  HelpBox(app, 7, 11, 17, 68,
          {{9, "                          NEW ITEM"},
           {11, "> Press F4 to edit the fields above the TEXT line."},
           {12, "> Press F8 to enter the sales history of the new item."},
           {13, "> Press F9 to edit the text field for the new item."},
           {14, "> Press F10 to exit."},
           {16, "Press a key..."}});
}

void ItemWindowHelp(App& app) {
  HelpBox(app, 3, 2, 19, 76,
          {{5, "                            THE EDIT WINDOW"},
           {7, "> Press The UP and DOWN ARROW keys to skip up and down the inventory."},
           {8, "> Press F2 to change to table view."},
           {9, "> Press F3 to find another item."},
           {10, "> Press F4 to edit the fields above the TEXT line."},
           {11, "> Press F5 to delete the current item. Press F5 again to un-delete."},
           {12, "> Press F6 to compare the amount of stock at each location."},
           {13, "> Press F7 to toggel Mark (Y for Yes and N for No)."},
           {14, "> Press F8 to view and edit the sales history of the current item."},
           {15, "> Press F9 to edit the text field for the current item."},
           {16, "> Press F10 to exit."},
           {18, "Press a key..."}});
}

}  // namespace vantor::inventory::win
