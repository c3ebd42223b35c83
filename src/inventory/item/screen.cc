// The item screen's frame, labels, status line and notes panel.
#include "inventory/item/screen.h"

#include <string>
#include <vector>

#include "inventory/item/item.h"
#include "platform/editor/memo_lines.h"
#include "platform/term/grid.h"
#include "platform/value/date.h"
#include "platform/value/text.h"
#include "ui/colours.h"
#include "ui/screen.h"

namespace vantor::inventory {
namespace {

// Each glyph is one byte and fills one grid cell, so a string's size is its width in columns. As
// UTF-8 literals they would take three bytes each and break the column arithmetic below.
constexpr char kVertical = '\xB3';    // │
constexpr char kHorizontal = '\xC4';  // ─
constexpr char kTeeDown = '\xC2';     // ┬
constexpr char kTeeUp = '\xC1';       // ┴
constexpr char kDoubleTop = '\xCD';   // ═
constexpr char kTopLeft = '\xD5';     // ╒
constexpr char kTopRight = '\xB8';    // ╕
constexpr char kLowerHalf = '\xDC';   // ▄

// The panels' dividers and the lines above and below them.
constexpr int kDividers[] = {27, 54};
constexpr int kLineLeft = 3, kLineRight = 76;
constexpr int kPanelTop = 6, kPanelBottom = 15;

// Both rows are inclusive, which gives six lines. A full line from column 2 ends in column 77, one
// short of the last column inside the frame.
constexpr int kNotesTop = 17, kNotesBottom = 22, kNotesLeft = 2, kNotesWidth = 76;
constexpr std::string_view kDeleted = "-TO BE DELETED-";

struct Label {
  int row, col;
  std::string_view text;
};

// The dividers are drawn after the labels on rows 5 to 16, so a label there must not reach column
// 27 or 54. The row 4 label may cross column 54 because the dividers start below it.
constexpr Label kLabels[] = {
    {4, 3, "Item:"},
    {4, 38, " Code:             Dept.:"},
    {6, 3, "Size......:"},
    {7, 3, "Pack Qty..:"},
    {8, 3, "Whols Cost:"},
    {9, 3, "Adjus Cost:"},
    {10, 3, "Unit Price:"},
    {11, 3, "Taxable...: T1-   T2-"},
    {12, 3, "Marked....:"},
    {13, 3, "Suppl Code:"},
    {14, 3, "Suppl Name:"},
    {6, 30, "On Hand.....:"},
    {7, 30, "Last Updated:"},
    {8, 30, "Base Stock..:"},
    {9, 30, "Re-Order Pt.:"},
    {10, 30, "Re-Order Qty:"},
    {11, 30, "On Order....:"},
    {12, 30, "Order Date..:"},
    {13, 30, "Last Recvd..:"},
    {14, 30, "Qty. Recvd..:"},
    {6, 57, " # Sold      Price"},
    {14, 58, " Total  YTD Gross"},
};

// An odd remainder rounds to the left: the 15 characters of kDeleted give (80 - 15) / 2 = 32. A
// text wider than the screen would give a negative column.
int Centred(std::string_view text) {
  return (term::kCols - static_cast<int>(text.size())) / 2;
}

// A single line across the panels' width with `tee` where a divider meets it.
void PanelLine(term::Grid& g, int row, char tee, uint8_t attr) {
  g.Write(row, kLineLeft, std::string(kLineRight - kLineLeft + 1, kHorizontal), attr);
  // The tees replace characters of the line just written, so the line has to come first.
  for (int col : kDividers) g.Write(row, col, std::string(1, tee), attr);
}

void DrawFrame(App& app, uint8_t attr) {
  term::Grid& g = app.grid();
  const int last = term::kCols - 1;
  g.Write(1, 0, kTopLeft + std::string(last - 1, kDoubleTop) + kTopRight, attr);
  // The location, client name and date go over the finished top line; written before it they would
  // be lost.
  g.Write(1, 6, app.XLOC, attr);
  g.Write(1, Centred(app.RCLIENT), app.RCLIENT, attr);
  g.Write(1, 68, value::DTOC(app.clock().Today(), app.ui().century), attr);
  for (int row = 2; row <= 22; ++row) {
    g.Write(row, 0, std::string(1, kVertical), attr);
    g.Write(row, last, std::string(1, kVertical), attr);
  }
  PanelLine(g, 5, kTeeDown, attr);
  for (int row = kPanelTop; row <= kPanelBottom; ++row) {
    for (int col : kDividers) g.Write(row, col, std::string(1, kVertical), attr);
  }
  PanelLine(g, 16, kTeeUp, attr);
  g.Write(16, Centred(" TEXT "), " TEXT ", attr);
  g.Write(23, 1, std::string(last - 1, kLowerHalf), attr);
}

}  // namespace

void DrawItemScreen(App& app) {
  ui::C1(app);
  ui::CLS(app);
  const uint8_t label = app.colour().standard();
  for (const Label& l : kLabels) app.grid().Write(l.row, l.col, l.text, label);
  // One "@" between the units sold and the price of each level.
  for (int row = 7; row <= 13; ++row) app.grid().Write(row, 67, "@", label);
  DrawFrame(app, SchemeAttr(app, ui::C2));
  if (app.areas().Current().InUse()) ShowDeletedStatus(app);
}

void ShowDeletedStatus(App& app) {
  workarea::Area& area = app.areas().Current();
  const bool deleted = area.InUse() && !area.Eof() && area.Deleted();
  const int col = Centred(kDeleted);
  if (deleted) {
    app.grid().Write(0, col, kDeleted, SchemeAttr(app, ui::C2));
  } else {
    // Blanks of the mark's length in C1 remove both its letters and its C2 colours, so a move to a
    // kept record needs no full redraw.
    app.grid().Write(0, col, std::string(kDeleted.size(), ' '), SchemeAttr(app, ui::C1));
  }
}

Result<std::string> ReadRecordNotes(App& app) {
  workarea::Area& area = app.areas().Current();
  // No table or no record is a normal empty result, not an error; a value that is not text also
  // reads as empty.
  if (!area.InUse() || area.Eof()) return std::string();
  Result<value::Value> notes = area.Get("NOTES");
  if (!notes.ok()) return notes.status();
  return notes->IsText() ? notes->text() : std::string();
}

// The error becomes ordinary text here, so a caller cannot tell it from real notes; code that must
// know whether the read failed needs ReadRecordNotes.
std::string RecordNotes(App& app) {
  Result<std::string> notes = ReadRecordNotes(app);
  if (notes.ok()) return *notes;
  return "*** The Notes Of " + CurrentItemName(app) +
         " Cannot Be Read: " + notes.status().message() + " ***";
}

std::string CurrentItemName(App& app) {
  const workarea::Area& area = app.areas().Current();
  // A field that cannot be read or is not text gives an empty part, so RecordNotes can still build
  // its message when reads fail.
  const auto text = [&](std::string_view field) {
    Result<value::Value> v = area.Get(field);
    return v.ok() && v->IsText() ? value::AllTrim(v->text()) : std::string();
  };
  return text("PROD") + " (Code " + text("PLU") + ")";
}

std::string ScreenNotes(App& app) { return app.ADDING ? app.XNOTES : RecordNotes(app); }

void ShowNotes(App& app, std::string_view notes) {
  const uint8_t attr = SchemeAttr(app, ui::C1);
  // Clearing columns 1 to 78 keeps the side borders and stops shorter notes from leaving the end
  // of longer ones on the panel.
  app.grid().Fill(kNotesTop, 1, kNotesBottom, term::kCols - 2, ' ', attr);
  const std::vector<std::string> lines = editor::MemoLines(notes, kNotesWidth);
  for (int k = 0; k < static_cast<int>(lines.size()) && kNotesTop + k <= kNotesBottom;
       ++k) {
    app.grid().Write(kNotesTop + k, kNotesLeft, lines[static_cast<size_t>(k)], attr);
  }
}

}  // namespace vantor::inventory
