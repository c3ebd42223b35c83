// The year file as a scrolling table: columns, keys, help, freezing,
// editing and printing single items.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inventory/item/item.h"
#include "inventory/item/print.h"
#include "inventory/yearend/review.h"
#include "platform/base/cp437.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/table_look.h"

namespace vantor::inventory::yrev {
namespace {

namespace key = term::key;

// F6 freezes at columns 1 to 4.
constexpr int kLastFrozen = 4;
// CODE and ITEM: a change may move the row in the order.
constexpr int kCodeColumn = 1, kItemColumn = 2;

struct ColumnDef {
  std::string_view field;
  std::string_view heading;
};

// The position in this table is the column number the browser reports, counted from 1: kCodeColumn
// and kItemColumn stand for the first two entries, and kLastFrozen counts from the same end.
// Moving an entry means changing those constants too.
constexpr ColumnDef kColumns[] = {
    {"PLU", "CODE"},        {"PROD", "ITEM"},       {"SIZE", "SIZE"},
    {"YTDTOTAL", " SALES"}, {"YTDGROSS", " GROSS"}, {"AVPRICE", "AVG PRICE"},
    {"JANACT", " JAN"},     {"FEBACT", " FEB"},     {"MARACT", " MAR"},
    {"APRACT", " APR"},     {"MAYACT", " MAY"},     {"JUNACT", " JUN"},
    {"JULACT", " JUL"},     {"AUGACT", " AUG"},     {"SEPACT", " SEP"},
    {"OCTACT", " OCT"},     {"NOVACT", " NOV"},     {"DECACT", " DEC"},
};

constexpr ui::BoxLine kHelp[] = {
    {3, "                     REVIEW SALES FROM PREVIOUS YEARS"},
    {5, "> You can use this window to scan sales records from previous years."},
    {6, "> Use these keys to move around:"},
    {8, "     RIGHT ARROW, LEFT ARROW, UP ARROW, DOWN ARROW, CTRL-RIGHT ARROW,"},
    {9, "     CTRL-LEFT ARROW, PAGEUP, PAGEDOWN, CTRL-PAGEUP, CTRL-PAGEDOWN,"},
    {10, "     HOME, END, CTRL-HOME, CTRL-END"},
    {12, "> Press F4 to print the current item."},
    {13, "> Press F6 to lock the current column in place as you scroll the rest."},
    {14, "This applies only to columns 1,2,3 & 4. Press F6 again to unlock."},
    {15, "> Press F10 to exit."},
    {17, "Press a key..."},
};

constexpr char kNotReady[] = "  Printer Not On Line - Do You Want To Try Again ?";

}  // namespace

// Works on the area that is current at construction, so the year file must be open and selected by
// then. The colour in force at this moment is kept in entry_colour_ for Leave to put back.
ReviewView::ReviewView(App& app, std::string file)
    : app_(app),
      area_(app.areas().Current()),
      source_(area_),
      file_(std::move(file)),
      entry_colour_(app.colour()),
      table_colour_(ui::SchemeColours(app, ui::C7)),
      form_colour_(ui::SchemeColours(app, ui::CGET)),
      screen_attr_(ui::SchemeAttr(app, ui::C1)) {}

// Stops at the first field the source cannot make a column for and hands back that status. The
// edit functions capture `this`, so the columns must not outlive the view; Run keeps them in a
// local browser.
Result<std::vector<browser::Column>> ReviewView::Columns() {
  std::vector<browser::Column> columns;
  for (const ColumnDef& def : kColumns) {
    Result<browser::Column> made =
        source_.FieldColumn(def.field, std::string(def.heading));
    if (!made.ok()) return made.status();
    browser::Column c = std::move(*made);
    // Every store is retried through the error box on failure.
    c.edit = [this, edit = std::move(c.edit)]() -> std::optional<browser::CellEdit> {
      std::optional<browser::CellEdit> e = edit();
      if (!e) return e;
      // The inner function takes its own copy of the old store before e->store is overwritten;
      // calling through e->store instead would make it call itself.
      e->store = [this, store = e->store](const value::Value& v) {
        // Keeps the outcome of the latest try, so that when the user gives up the browser gets the
        // real error and not a success.
        Status last;
        const bool stored = app_.RetryOrSkip("Cannot store the cell", [&] {
          last = store(v);
          return last;
        });
        return stored ? Status::Ok() : last;
      };
      return e;
    };
    columns.push_back(std::move(c));
  }
  return columns;
}

// False means the columns could not be made, and the screen is then still untouched. Once the
// table has been shown the result is true, however the user left it.
bool ReviewView::Run() {
  Result<std::vector<browser::Column>> columns = Columns();
  if (!columns.ok()) return false;
  Browser b(source_, std::move(*columns), ui::TableLook("YREV"));
  ui::CLS(app_);
  DrawScreen();
  const term::Key k = b.Run(
      app_.ui(), [this](Browser& br, const browser::KeyEvent& e) { return OnKey(br, e); },
      // A box shown from here may have left its own colours.
      [this](Browser&) { app_.colour() = table_colour_; });
  // The end of input leaves as Escape does.
  if (k == key::kEof) (void)Leave();
  return true;
}

// The view's own keys come first, then a pending quit, then movement, which kContinue leaves to
// the browser. What remains either starts an edit of the cell or is swallowed with kSkip.
browser::Action ReviewView::OnKey(Browser& b, const browser::KeyEvent& e) {
  switch (e.key) {
    case key::kF1:
      Help();
      return Action::kSkip;
    case key::kF4:
      Print();
      return Action::kSkip;
    case key::kF6:
      Freeze(b, e.column);
      return Action::kSkip;
    case key::kIns:
      ui::TOG_INSERT(app_);
      StatusLine();
      return Action::kSkip;
    case key::kEscape:
    case key::kF10:
      return Leave();
    default:
      break;
  }
  // Tested before movement and editing, so that no cell edit starts while the program is quitting.
  if (app_.quitting()) return Leave();
  if (Browser::IsMovementKey(e.key)) return Action::kContinue;
  return ui::StartsCellEdit(app_, e.key, NOEDIT) ? EditCell(b, e.key) : Action::kSkip;
}

browser::Action ReviewView::EditCell(Browser& b, term::Key k) {
  // Read before the edit runs, so that the test below is about the cell the edit began in.
  const int column = b.column();
  const browser::EditResult r = ui::EditCellWithInsert(app_, b, k, &form_colour_);
  StatusLine();  // insert mode may have changed
  // A changed SIZE (column 3) returns kSkip, but a changed CODE or ITEM can put the row elsewhere
  // among its neighbours, and the rows on screen must then be drawn afresh.
  if (r.changed && (column == kCodeColumn || column == kItemColumn))
    return Action::kRepaint;
  return Action::kSkip;
}

void ReviewView::Help() {
  term::Keyboard& kb = app_.keyboard();
  // F1 is unbound while the box is up, so that pressing it there cannot start the bound help
  // handler. Afterwards a new HelpHandler is bound; the earlier binding is not saved.
  kb.Unbind(key::kF1);
  ui::HelpBox(app_, 1, 19, kHelp);
  kb.Bind(key::kF1, ui::HelpHandler(app_));
}

void ReviewView::Freeze(Browser& b, int column) {
  if (!ui::ToggleFreeze(app_, b, column, 1, kLastFrozen)) return;
  // Taken from the browser after the toggle, so the status line shows what is really frozen; 0
  // stands for no frozen columns.
  frozen_ = b.freeze();
  StatusLine();
}

void ReviewView::Print() {
  if (area_.Eof()) return;  // an empty year file has no item to print
  if (!ui::PrinterReady(app_, kNotReady)) return;
  device::PrintChannel* printer = app_.printer();
  if (printer == nullptr) return;
  std::vector<std::string> lines;
  // The item is read into `lines` in full before printing starts, so a retry of the printing sends
  // the same lines without reading the record again.
  const bool read = app_.RetryOrSkip(
      "Cannot read the item",
      App::Keeping(lines, [&] { return ItemPrintout(area_, file_, !heading_printed_); }));
  if (!read) return;
  ui::PLSWAIT(app_, true, " Printing...");
  const bool printed = app_.RetryOrSkip("Cannot print the item", [&] {
    return PrintLines(*printer, lines, /*eject=*/false);
  });
  ui::PLSWAIT(app_, false);
  // Set after a successful print and not before: if the first item fails or is skipped, the next
  // one still brings the heading.
  if (printed) heading_printed_ = true;
}

void ReviewView::DrawScreen() {
  StatusLine();
  ui::DrawBrowseFrame(app_, screen_attr_);
  app_.grid().Write(1, 1, value::PadCenter(app_.RCLIENT, term::kCols - 2, '\xC4'),
                    screen_attr_);
  const std::string arrows = Utf8ToCp437("←↑↓→");
  // The numbers are one-based positions in the text: "F1Help" and three blanks fill 1 to 9, so F4
  // stands at 10. The arrows follow the 38 padded characters at 39. They are converted to CP437
  // first, where an arrow is one byte instead of the three of UTF-8.
  KeyLine(app_, value::PadRight("F1Help   F4Print   F6Lock   F10Exit", 38) + arrows,
          {{1, "F1"}, {10, "F4"}, {20, "F6"}, {29, "F10"}, {39, arrows}});
}

void ReviewView::StatusLine() {
  term::Grid& g = app_.grid();
  // Row 0 is blanked first, since a shorter text would leave the end of the former one standing.
  // "Ins" is written last, over whatever text reaches column 60.
  g.Fill(0, 0, 0, term::kCols - 1, ' ', screen_attr_);
  if (frozen_ > 0) {
    g.Write(0, 0, "Columns Frozen At " + std::to_string(frozen_), screen_attr_);
  } else {
    g.Write(0, 0, value::PadCenter("Review File " + file_, term::kCols), screen_attr_);
  }
  if (app_.ui().insert) g.Write(0, 60, "Ins", screen_attr_);
}

// Undoes the table colour that Run's callback keeps setting. Run also calls this at the end of
// input, for its effect alone.
browser::Action ReviewView::Leave() {
  app_.colour() = entry_colour_;
  ui::CLS(app_);
  return Action::kLeave;
}

}  // namespace vantor::inventory::yrev
