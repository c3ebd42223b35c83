// The screen around the table view: frame, title line, status line and the
// help pages.
#include <algorithm>
#include <string>
#include <string_view>

#include "inventory/browse/browse.h"
#include "inventory/browse/view.h"
#include "inventory/item/item.h"
#include "platform/base/cp437.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/draw.h"

namespace vantor::inventory {

// The labels, the padding and the column list below depend on one another, so a changed label
// means recounting the columns after it: F4Print is one letter longer than F3Find, which puts F5
// at 30 rather than 29.
void FLINE(App& app) {
  // The text starts at column 1: the arrows stand at column 74.
  const std::string arrows = Utf8ToCp437("←↓↑→");
  // Padding to 73 from column 1 puts the arrows at 1 + 73 = 74.
  const std::string text =
      value::PadRight(
          "F1Help F2View F3Find F4Print F5Dele F6Lock F7Mark F8Hist F9Text F10Exit", 73) +
      arrows;
  KeyLine(app, text,
          {{1, "F1"},
           {8, "F2"},
           {15, "F3"},
           {22, "F4"},
           {30, "F5"},
           {37, "F6"},
           {44, "F7"},
           {51, "F8"},
           {58, "F9"},
           {65, "F10"},
           {74, arrows}});
}

namespace brws {
namespace {

// Columns 1 to 78 of the title row; 0 and 79 hold the frame's corners.
constexpr int kTitleWidth = 78;
constexpr char kDeleted[] = "-TO BE DELETED-";
// sizeof counts the closing NUL, hence the - 1: 15 characters on 80 columns start at (80 - 15) / 2
// = 32.
constexpr int kDeletedCol = (term::kCols - static_cast<int>(sizeof(kDeleted) - 1)) / 2;

constexpr ui::BoxLine kPage1[] = {
    {3, "                              THE BROWSE WINDOW"},
    {5, "> You can use this window to scan and edit the data in your records."},
    {7, "> Use these keys to move around:"},
    {9, "     RIGHT ARROW, LEFT ARROW, UP ARROW, DOWN ARROW, CTRL-RIGHT ARROW,"},
    {10, "     CTRL-LEFT ARROW, PAGEUP, PAGEDOWN, CTRL-PAGEUP, CTRL-PAGEDOWN,"},
    {11, "     HOME, END, CTRL-HOME, CTRL-END"},
    {13, "> To edit your data, move the highlight to any field and start typing."},
    {15, "> Press ENTER to accept your entry or press ESCAPE to revert."},
    {17, "> If you press DOWN ARROW or UP ARROW instead of ENTER to accept your"},
    {18, "entry the highlight will automatically move to the next row."},
    {20, "Press a key for more information..."},
};

constexpr ui::BoxLine kPage2[] = {
    {3, "                        THE BROWSE WINDOW (continued)"},
    {5, "> Press F2 to change to single record view."},
    {6, "> Press F3 to find an item by name or code."},
    {7, "> Press F4 to print the current item record."},
    {8, "> Press F5 to delete the current item. It will not be removed from the"},
    {9, "inventory records until the next time the records are indexed. Pressing"},
    {10, "F5 again will un-delete the item."},
    {11, "> Press F6 to lock the current column in place as you scroll the rest."},
    {12, "This applies only to columns 2,3 & 4. Press F6 again to unlock."},
    {13, "> Press F7 to toggel the Mark for an item to Y for Yes and N for No."},
    {14, "Use the Mark to select items for printing reports and labels or for"},
    {15, "copying items to other locations. See the Set Marks option under the"},
    {16, "Sales menu for more about marking items."},
    {17, "> Press F8 to view and edit the sales history of the current item."},
    {18, "> Press F9 to edit the text field for the current item."},
    {19, "> Press F10 to exit."},
    {21, "Press a key..."},
};

// A failed read or a value that isn't text counts as blank, so the title is still drawn.
std::string FieldTextOf(const workarea::Area& area, std::string_view field) {
  Result<value::Value> v = area.Get(field);
  return v.ok() && v->IsText() ? v->text() : "";
}

}  // namespace

std::string TitleText(std::string_view name, std::string_view size,
                      std::string_view code) {
  // Blank size and code drop out with their spacing. HAMMER, EACH and 100 give 8 + 6 + 11 = 25
  // characters, leaving 53 for the line: 26 before and 27 after.
  std::string title = " " + value::AllTrim(name) + " ";
  if (!value::AllTrim(size).empty()) title += " " + value::AllTrim(size) + " ";
  if (!value::AllTrim(code).empty()) title += "  Code:" + value::AllTrim(code) + " ";
  return value::PadCenter(title, kTitleWidth, '\xC4');
}

void ShowHelpPages(App& app) {
  // The last lines of the pages, 20 and 21, stay one short of the 21 and 22 passed here; a longer
  // page needs a larger number.
  ui::HelpBox(app, 2, 21, kPage1);
  ui::HelpBox(app, 2, 22, kPage2);
}

void TableView::DrawScreen() {
  StatusLine();
  ui::DrawBrowseFrame(app_, screen_attr_);
  FLINE(app_);
  // The title shares its row with the frame just drawn, so TOPLINE must paint it again before the
  // next key even if the record is the same.
  DOTOPLINE = true;
}

void TableView::TOPLINE() {
  // 0 stands for no record, as in an empty table, and leaves a plain line as the title.
  const int64_t rec = area_.Eof() ? 0 : area_.RecNo();
  // Sideways moves keep the record and skip the repaint. An edit keeps it too, which is why
  // EditCell sets DOTOPLINE.
  if (rec == SAVEREC && !DOTOPLINE) return;
  SAVEREC = rec;
  DOTOPLINE = false;
  std::string title(kTitleWidth, '\xC4');
  if (rec != 0) {
    title = TitleText(FieldTextOf(area_, "PROD"), FieldTextOf(area_, "SIZE"),
                      FieldTextOf(area_, "PLU"));
  }
  // Writing cells leaves the cursor where it is.
  app_.grid().Write(1, 1, title, screen_attr_);
  DeletedStatus();
}

void TableView::DeletedStatus() {
  const bool deleted = !area_.Eof() && area_.Deleted();
  // The blanks are as wide as the label, so they erase it and touch nothing else on the row.
  app_.grid().Write(
      0, kDeletedCol,
      deleted ? std::string(kDeleted) : std::string(sizeof(kDeleted) - 1, ' '),
      deleted ? label_attr_ : screen_attr_);
}

void TableView::StatusLine() {
  term::Grid& g = app_.grid();
  // Clearing the whole row removes an outdated frozen or Ins note, but also the deleted status, so
  // that has to be written again afterwards.
  g.Fill(0, 0, 0, term::kCols - 1, ' ', screen_attr_);
  if (frozen_ > 0)
    g.Write(0, 0, "Columns Frozen At " + std::to_string(frozen_), screen_attr_);
  if (app_.ui().insert) g.Write(0, 60, "Ins", screen_attr_);
  DeletedStatus();
}

}  // namespace brws
}  // namespace vantor::inventory
