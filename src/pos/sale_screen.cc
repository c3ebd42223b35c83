// The sale-entry screen: its frame in the two layouts, the key bar, the
// lines of the sale, the amount due, and the screen's help.
#include <string>
#include <vector>

#include "platform/value/text.h"
#include "pos/customers/customers.h"
#include "pos/sale.h"
#include "pos/sale_memo.h"
#include "ui/draw.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::pos {

namespace {

// Printed from column 1, while the sale lines start at column 2. That puts ITEM over the start of
// the description, and QTY, PRICE and TOTAL end above the last digit of their figures. Move a memo
// column and this text has to follow.
constexpr std::string_view kHeading =
    " CODE         ITEM                                     QTY   PRICE      TOTAL ";
constexpr std::string_view kKeysWithClients =
    " F1Help  F2Client  F4Add  F5Dele  F6Menu  F7Total  F9Save  ESCCancel  F10Exit ";
constexpr std::string_view kKeysWithoutClients =
    "  F1Help   F4Add   F5Dele   F6Menu   F7Total   F9Save   ESCCancel   F10Exit   ";
// One byte for each screen cell, so the length of a string is also its width on the screen.
constexpr char kDouble = '\xCD';   // ═
constexpr char kSingle = '\xC4';   // ─
constexpr char kSide = '\xB3';     // │
constexpr char kLowHalf = '\xDC';  // ▄

std::string BarColour(const App& app) { return app.CM ? "R/W" : "N/W"; }

// Both `from` and `to` are included, hence the + 1.
void ClearRow(App& app, int row, int from, int to) {
  ui::Say(app, row, from, std::string(static_cast<size_t>(to - from + 1), ' '));
}

}  // namespace

// The client block pushes the sale part down by five rows, but the last row stays 22 in both
// layouts, so fewer lines of the sale are visible with clients on. Drawing code takes its rows
// from here to stay in step.
SaleRows RowsOf(const Pos& pos) {
  if (pos.XCDATA) return {8, 9, 10, 11, 22};
  return {3, 4, 5, 6, 22};
}

void DrawKeyBar(App& app, const Pos& pos) {
  const std::string_view bar = pos.XCDATA ? kKeysWithClients : kKeysWithoutClients;
  const std::string colour = BarColour(app);
  // The 78 characters of the bar and a blank at each end cover the full row.
  ui::SayIn(app, 24, 0, " " + std::string(bar) + " ", colour);
  // The key names stand out in bright white.
  for (size_t i = 0; i < bar.size();) {
    size_t n = 0;
    // A key name is ESC, or F with one or two digits: F4 in "F4Add" gives 2 characters, F10 in
    // "F10Exit" gives 3. Asking for a digit keeps other words with an F from being lit up.
    if (bar.substr(i, 3) == "ESC") {
      n = 3;
    } else if (bar[i] == 'F' && i + 1 < bar.size() &&
               value::IsDigit(bar.substr(i + 1, 1))) {
      n = 2;
      if (i + 2 < bar.size() && value::IsDigit(bar.substr(i + 2, 1))) n = 3;
    }
    if (n == 0) {
      ++i;
      continue;
    }
    // One column further right than the index, because of the blank printed in front of the bar.
    ui::SayIn(app, 24, static_cast<int>(i) + 1, bar.substr(i, n), "W+/W");
    i += n;
  }
}

void DrawSaleScreen(App& app, const Pos& pos) {
  const SaleRows rows = RowsOf(pos);
  // The two layouts use different rows, so text of the previous one would remain after a switch.
  // Row 24 is left to DrawKeyBar.
  for (int r = 1; r <= 23; ++r) ClearRow(app, r, 0, 79);
  std::string top = "\xD5" + std::string(78, kDouble) + "\xB8";
  // The 11 characters replace 11 border characters, which keeps the top edge 80 wide.
  if (pos.XCDATA) top.replace(3, 11, "  SOLD TO  ");
  ui::Say(app, 1, 0, top);
  const std::string title = app.RTITLE;
  ui::Say(app, 1, (80 - static_cast<int>(title.size())) / 2, title);
  for (int r = 2; r <= 22; ++r) {
    ui::Say(app, r, 0, std::string(1, kSide));
    ui::Say(app, r, 79, std::string(1, kSide));
  }
  if (pos.XCDATA) {
    ui::Say(app, 3, 1, " First.:          Last:                 Company:");
    ui::Say(app, 4, 1, " Street:                                City...:");
    ui::Say(app, 5, 1, " State.:          Zip.:                 Country:");
    ui::Say(app, 6, 1, " Phone.:                                Cust No:");
    ShowClient(app, pos);
    ui::Say(app, 7, 1, std::string(78, kSingle));
  }
  // The labels contain runs of blanks that would wipe the values, so they go first. Each value
  // starts right behind its label, at columns 10, 28 and 54; a label of another length moves
  // these.
  ui::Say(app, rows.soldby, 1, " Sold By:              MOP:                 Acct. No:");
  ui::Say(app, rows.soldby, 10, pos.SOLDBY);
  ui::Say(app, rows.soldby, 28, pos.MOP);
  ui::Say(app, rows.soldby, 54, pos.ACTNO);
  ui::Say(app, rows.number, 1, pos.XPRTYPE == 1 ? " Invoice:" : " Sale # :");
  ui::Say(app, rows.number, 10, std::to_string(pos.XINVOICE));
  ui::Say(app, rows.heading, 1, kHeading);
  ui::Say(app, 23, 0, std::string(80, kLowHalf));
}

void SHOWITEMS(App& app, const Pos& pos) {
  const SaleRows rows = RowsOf(pos);
  const std::vector<std::string> lines = SaleLines(pos.SALEMEMO);
  const int shown = rows.shown();
  // Shows the end of a long sale: with room for 17 lines and 20 in the memo, the first one drawn
  // is index 3. The sizes are compared before subtracting because an unsigned difference would
  // wrap for a short sale.
  const size_t first = lines.size() <= static_cast<size_t>(shown)
                           ? 0
                           : lines.size() - static_cast<size_t>(shown);
  for (int i = 0; i < shown; ++i) {
    const size_t k = first + static_cast<size_t>(i);
    const std::string text = k < lines.size() ? value::Left(lines[k], 76) : "";
    // Padded to column 78, just short of the frame at 79. Rows without a line are written as
    // blanks, which removes lines deleted since the last drawing.
    ui::Say(app, rows.first_line + i, 2, value::PadRight(text, 77));
  }
}

// Works from the memo text and leaves `pos` alone; SHOWSUBTOT is what stores the result in
// pos.total.
RunningTotal ScreenTotal(const Pos& pos) {
  return ComputeTotal(TotalLines(pos.SALEMEMO), pos.rates, pos.inc, pos.discount,
                      TaxWhen::kTaxesOn);
}

void SHOWSUBTOT(App& app, Pos& pos) {
  pos.total = ScreenTotal(pos);
  std::string due =
      "  AMOUNT DUE: " + value::AllTrim(value::STR(pos.total.payable, 10, 2)) + "  ";
  // Filling up to 23 characters with border also covers a longer amount shown before. The right
  // end stays at column 76 and longer amounts grow to the left.
  if (due.size() < 23) due = std::string(23 - due.size(), kDouble) + due;
  ui::Say(app, 1, 77 - static_cast<int>(due.size()), due);
  const int row = RowsOf(pos).heading;
  // Without a discount, 21 blanks clear columns 29 to 49, enough for a banner such as 10.00%,
  // which takes columns 30 to 48.
  const std::string banner =
      pos.discount.active()
          ? "  " + value::AllTrim(value::STR(pos.discount.percent, 5, 2)) + "% Discount  "
          : std::string(21, ' ');
  const int col = (80 - static_cast<int>(banner.size())) / 2;
  if (pos.discount.active()) {
    ui::SayIn(app, row, col, banner, BarColour(app));
  } else {
    ui::Say(app, row, col, banner);
  }
}

// Builds two message boxes from the current settings: the lines on client keys appear only when
// the client database is on, and the F7 line depends on the output type, with a neutral text for
// an unknown one.
void POSHLP(App& app, const Pos& pos) {
  std::vector<std::string> first = {"> Press ESCAPE to cancel the sale."};
  if (pos.XCDATA) first.push_back("> Press F2 to access the client functions.");
  first.push_back("> Press F4 to add an item to the sale.");
  first.push_back("> Press F5 to delete an item from the sale.");
  first.push_back("> Press F6 to access a menu of options.");
  switch (pos.XPRTYPE) {
    case 1:
      first.push_back("> Press F7 to total the sale and print the invoice.");
      break;
    case 2:
      first.push_back("> Press F7 to total the sale and print the sales slip.");
      break;
    case 3:
      first.push_back("> Press F7 to total the sale and print the sales data.");
      break;
    default:
      first.push_back("> Press F7 to total the sale.");
  }
  first.push_back("> Press F9 to save the sale and clear for the next.");
  first.push_back("> Press F10 to return to the main menu.");
  ui::MSG(app, first);
  std::vector<std::string> second = {
      "> Press Down/Up Arrows to change MOP (method of payment).",
      "  This always reverts to CASH after every non-cash sale."};
  if (pos.XCDATA)
    second.push_back("> Press PAGEUP or PAGEDOWN to scroll the client names.");
  second.push_back("> Press A to enter an account or credit card number.");
  second.push_back("> Press C to open the cash drawer (if set up).");
  second.push_back("> Press S to enter a name in Sold By.");
  ui::MSG(app, second);
}

}  // namespace vantor::pos
