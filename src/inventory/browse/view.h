// The inventory's table view from the inside: its columns, the screen
// around the table and the run of one view with the state it keeps
// between keys. Only browse.cc and the view's own files use it.
#ifndef VANTOR_INVENTORY_BROWSE_VIEW_H_
#define VANTOR_INVENTORY_BROWSE_VIEW_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/browser/area_source.h"
#include "platform/browser/browser.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/decimal.h"
#include "platform/value/value.h"
#include "platform/workarea/area.h"

namespace vantor::inventory::brws {

using core::App;

// Columns of the view, counted from 1.
inline constexpr int kMarkColumn = 1;       // the mark; the highlight never rests there
inline constexpr int kFirstColumn = 2;      // where the highlight starts
inline constexpr int kLastFrozen = 4;       // F6 freezes at columns 2 to 4
inline constexpr int kReceivedColumn = 18;  // QTY RECVD
inline constexpr int kSoldColumn = 19;      // SOLD
inline constexpr int kColumnCount = 21;

// One column of the table: the field it shows, its heading and the picture
// its cells are edited with ("" for a date's own form).
struct ColumnDef {
  std::string_view field;
  std::string_view heading;
  std::string picture;
};

// The 21 columns in screen order. The mark comes first; then the name,
// size and code in the name order (`name_order`), else code, name, size.
std::vector<ColumnDef> ColumnTable(bool name_order);

// The mark column's cell for a marked / unmarked item.
std::string MarkText(bool marked);

// --- The screen around the table (rows 0-2, the frame, row 24).

// The title text for an item: its name, size and code, trimmed, centred
// in 78 columns of "─" (code page 437).
std::string TitleText(std::string_view name, std::string_view size,
                      std::string_view code);
// The two help pages of F1, each in its box, each waiting for a key.
void ShowHelpPages(App& app);

// Lines the item's printout consists of, read from the current record of
// the selected area (PREC prints them).
Result<std::vector<std::string>> ItemPrintout(App& app);

// One run of the table view over the inventory in the selected area.
class TableView {
 public:
  explicit TableView(App& app);
  TableView(const TableView&) = delete;
  TableView& operator=(const TableView&) = delete;

  // Runs the view until it is left; returns key::kF2 (back to the item
  // window) or key::kEscape.
  term::Key Run();

 private:
  using Action = browser::Action;
  using Browser = browser::Browser;

  // The key loop.
  void BeforeKey(Browser& b);
  Action OnKey(Browser& b, const browser::KeyEvent& e);
  Action Dispatch(Browser& b, const browser::KeyEvent& e);
  Action Movement(const browser::KeyEvent& e);
  Action EditCell(Browser& b, term::Key key);
  Action Leave(term::Key key);

  // The commands (browse/commands.cc).
  void Help();
  Action View();
  Action Find(Browser& b);
  void DeleteItem();
  void Freeze(Browser& b, int column);
  Action ToggleMark();
  void History();
  void Text();

  // Cells.
  std::vector<browser::Column> Columns();
  browser::Column MarkColumn();
  // Stores a changed cell of `field` in column `column`: a blank name and
  // another item's code (unless a free one is given) are refused.
  Status StoreCell(int column, std::string_view field, const browser::CellEdit& edit,
                   const value::Value& v);
  // Whether `v` may be stored in `field`; the code in `*v` may be replaced
  // by the one the user gives instead. Says why not when it may not.
  bool CellStorable(std::string_view field, value::Value* v);
  void AddReceived(const value::Decimal& received);
  // Runs `change` on the current record and writes it, retrying through
  // the error box; false when the user gave up (the record then stays as
  // the file holds it).
  bool Update(std::string_view what, const std::function<Status()>& change);

  // The screen.
  void DrawScreen();
  void TOPLINE();
  void DeletedStatus();
  void StatusLine();

  App& app_;
  workarea::Area& area_;
  browser::AreaSource source_;
  // Opened from the item window: F2 and F10 go back to it.
  const bool switched_;
  // The screen and colours at the call.
  term::Grid entry_screen_;
  term::ColourSetting entry_colour_;
  term::ColourSetting table_colour_;
  term::ColourSetting form_colour_;
  uint8_t screen_attr_ = 0;  // C1: frame, title and status line
  uint8_t label_attr_ = 0;   // C2: the deleted status
  term::Key result_ = term::key::kEscape;

  // Run state, one run of the view.
  int frozen_ = 0;               // columns frozen, 0 when none
  bool received_asked_ = false;  // the on-hand question was asked
  bool add_received_ = false;    // and answered yes
  int changed_column_ = 0;       // column of the last edit that changed a value
  bool NOEDIT = true;            // the level-1 refusal not shown yet
  int64_t SAVEREC = 0;           // record the title line shows
  bool DOTOPLINE = true;         // the title line must be painted again
};

}  // namespace vantor::inventory::brws

#endif  // VANTOR_INVENTORY_BROWSE_VIEW_H_
