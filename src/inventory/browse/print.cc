// The printout of one item (F4 of the table view).
#include "inventory/item/print.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/browse/browse.h"
#include "inventory/browse/view.h"
#include "platform/device/print_channel.h"
#include "platform/editor/memo_lines.h"
#include "platform/value/date.h"
#include "platform/value/text.h"
#include "ui/message.h"

namespace vantor::inventory {
namespace brws {
namespace {

// Six months of one kind of monthly figure: the label, then each value
// 8 wide with 2 decimals, two blanks between.
std::string MonthRow(PrintedFields& r, std::string_view label,
                     const char* const (&months)[6], std::string_view suffix) {
  // With the 11-character label and 10 for JANPRO the row begins "PROJECTED     10.00". Each
  // further month starts 10 characters on, which keeps the figures under the headings in
  // ItemPrintout.
  std::string line(label);
  for (int m = 0; m < 6; ++m) {
    // September's projection is SEPRO, like its field.
    std::string field = std::string(months[m]) + std::string(suffix);
    if (field == "SEPPRO") field = "SEPRO";
    if (m > 0) line += "  ";
    line += value::STR(r.NumberOf(field), 8, 2);
  }
  return line;
}

// The heading is fixed text, so its months must stand in the same order as the array that supplies
// the field names.
void AddMonths(PrintedFields& r, std::vector<std::string>& out, std::string_view heading,
               const char* const (&months)[6]) {
  out.emplace_back(heading);
  out.push_back(MonthRow(r, "PROJECTED  ", months, "PRO"));
  out.push_back(MonthRow(r, "ACTUAL     ", months, "ACT"));
  out.push_back(MonthRow(r, "LAST YEAR  ", months, "LST"));
}

// Notes holding only blanks, tabs and line ends add nothing, not even the "Text:" heading.
void AddNotes(PrintedFields& r, std::vector<std::string>& out) {
  const std::string notes = r.Text("NOTES");
  if (notes.find_first_not_of(" \t\r\n") == std::string::npos) return;
  out.emplace_back("Text:");
  out.emplace_back("");
  for (const std::string& line : editor::MemoLines(notes, kPrintedNotesWidth)) {
    // A blank line inside the notes is kept, but as an empty string; other lines keep any trailing
    // blanks they came with.
    out.push_back(value::TrimRight(line).empty() ? std::string() : line);
  }
}

// The stock lines of the printout, after the item lines both printouts share.
void AddStockLines(PrintedFields& r, std::vector<std::string>& out) {
  out.push_back("Base Stock...: " + r.Number("BASTOCK"));
  out.push_back("Onhand.......: " + r.Number("ONHAND"));
  out.push_back("Last Updated.: " + r.Date("LASTUPD"));
  out.push_back("Re-Order Pt..: " + r.Number("ROP"));
  out.push_back("Re-Order Qty.: " + r.Number("ROQ"));
  out.push_back("On Order.....: " + r.Number("ONORDER"));
  // An order date left in the record is not printed once nothing is on order.
  if (r.NumberOf("ONORDER").Sign() > 0)
    out.push_back("Date Ordered.: " + r.Date("ORDATE"));
  out.push_back("Last Received: " + r.Date("LASTSHIP"));
  out.push_back("Qty. Received: " + r.Number("RECVD"));
}

void AddYearToDate(PrintedFields& r, std::vector<std::string>& out) {
  out.insert(out.end(), {"", "", "Year-To-Date Sales:", ""});
  for (int n = 1; n <= 7; ++n) {
    const std::string sold = "YTD" + std::to_string(n);
    // The first price is printed even with no sales, the other six only when something was sold at
    // them. With YTD3 at 2 and PRICE3 at 8.5 the line is "2.00 Sold @ 8.50"; a PRICE4 with no YTD4
    // gives none.
    if (n > 1 && r.NumberOf(sold).Sign() <= 0) continue;
    out.push_back(r.Number(sold) + " Sold @ " + r.Number("PRICE" + std::to_string(n)));
  }
  out.push_back("Total Sold: " + r.Number("YTDTOTAL"));
  out.push_back("Gross.....: " + r.Number("YTDGROSS"));
}

}  // namespace

// Builds the whole page from the current record of the selected area without touching the printer,
// so PREC can retry the reading on its own. The order of the calls is the order on paper.
Result<std::vector<std::string>> ItemPrintout(App& app) {
  // These are the first parts of field names, completed by MonthRow, and not just labels.
  static constexpr const char* kFirstHalf[6] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN"};
  static constexpr const char* kSecondHalf[6] = {"JUL", "AUG", "SEP",
                                                 "OCT", "NOV", "DEC"};
  PrintedFields r(app.areas().Current());
  std::vector<std::string> out;
  out.push_back("Location: " + app.XLOC +
                "       Date Printed: " + value::DTOC(app.clock().Today()));
  out.emplace_back("");
  AddItemLines(r, out);
  AddStockLines(r, out);
  AddYearToDate(r, out);
  out.insert(out.end(), {"", "", "Monthly Sales History:", ""});
  AddMonths(r, out,
            "MONTH          JAN       FEB       MAR       APR       MAY       JUN",
            kFirstHalf);
  out.emplace_back("");
  AddMonths(r, out,
            "MONTH          JUL       AUG       SEP       OCT       NOV       DEC",
            kSecondHalf);
  out.insert(out.end(), {"", ""});
  AddNotes(r, out);
  // The reads above are not checked one by one; the status is asked for once here, and a failure
  // gives up all the lines.
  if (!r.status().ok()) return r.status();
  return out;
}

}  // namespace brws

void PREC(App& app) {
  device::PrintChannel* printer = app.printer();
  // Output to a file skips the question about the printer being on line.
  if (!app.PRFILE) {
    while (printer == nullptr || !printer->Ready()) {
      // Yes tests the printer again, No leaves with nothing printed.
      if (!ui::MSG_YN(app, "  Printer Not On Line - Do You Want To Try Again ?")) return;
    }
  }
  // The loop above is skipped for file output, so a missing printer has to be caught here too.
  if (printer == nullptr || !app.areas().Current().InUse()) return;
  std::vector<std::string> lines;
  // All lines are gathered before the first is printed, so an item that cannot be read leaves no
  // partial page.
  const bool read =
      app.RetryOrSkip("Cannot read the item",
                      App::Keeping(lines, [&] { return brws::ItemPrintout(app); }));
  if (!read) return;
  ui::PLSWAIT(app, true, " Printing...");
  (void)app.RetryOrSkip("Cannot print the item",
                        [&] { return PrintLines(*printer, lines); });
  // The result of printing is dropped above, so the wait box is taken down whether the user's last
  // try worked or was skipped.
  ui::PLSWAIT(app, false);
}

}  // namespace vantor::inventory
