// The printout of one item (F4 of the table view).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/browse.h"
#include "inventory/brws_view.h"
#include "platform/device/print_channel.h"
#include "platform/editor/memo_lines.h"
#include "platform/value/date.h"
#include "platform/value/text.h"
#include "ui/message.h"
#include "utilities/work.h"

namespace vantor::inventory {
namespace brws {
namespace {

using value::Value;

constexpr int kNotesWidth = 76;

// Reads fields of the current record as the printout writes them; the
// first failure is kept and the texts read after it are empty.
class Reader {
 public:
  // Only a reference is kept, so the area must outlive the Reader and stay on the same record
  // while the lines are built.
  explicit Reader(const workarea::Area& area) : area_(area) {}

  // As stored.
  std::string Text(std::string_view field) {
    const std::optional<Value> v = Read(field);
    // A field of another type gives an empty text without touching status_; only a failed Get
    // counts as an error.
    return v && v->IsText() ? v->text() : "";
  }
  // Without leading blanks, with the field's decimals.
  std::string Number(std::string_view field) {
    // A field that is not numeric prints as zero with the field's own decimals, such as 0.00 for
    // two.
    return NumberOf(field).ToFixed(Decimals(field));
  }
  value::Decimal NumberOf(std::string_view field) {
    const std::optional<Value> v = Read(field);
    return v && v->type() == value::Type::kNumeric ? v->number() : value::Decimal();
  }
  // In the short form, in capitals.
  std::string Date(std::string_view field) {
    const std::optional<Value> v = Read(field);
    const value::Date d =
        v && v->type() == value::Type::kDate ? v->date() : value::Date();
    return value::Upper(value::DTOC(d));
  }
  std::string YesNo(std::string_view field) {
    const std::optional<Value> v = Read(field);
    return v && v->type() == value::Type::kLogical && v->logical() ? "Yes" : "No";
  }
  // The getters never report a failure themselves, so a caller must check this after its last read
  // and before using the texts.
  const Status& status() const { return status_; }

 private:
  std::optional<Value> Read(std::string_view field) {
    // Once a read has failed the area is not asked again, which keeps the first error from being
    // replaced by a later one.
    if (!status_.ok()) return std::nullopt;
    Result<Value> v = area_.Get(field);
    if (!v.ok()) {
      status_ = v.status();
      return std::nullopt;
    }
    return std::move(*v);
  }
  int Decimals(std::string_view field) const {
    const int i = area_.table().FieldIndex(field);
    // A negative index means the table has no such field; it must not reach field(), so no
    // decimals are assumed.
    return i < 0 ? 0 : area_.table().field(i).decimals;
  }

  const workarea::Area& area_;
  Status status_;
};

// Six months of one kind of monthly figure: the label, then each value
// 8 wide with 2 decimals, two blanks between.
std::string MonthRow(Reader& r, std::string_view label, const char* const (&months)[6],
                     std::string_view suffix) {
  // An 11-character label, six values of 8 and five gaps of 2 make a row of 11 + 48 + 10 = 69
  // characters. Each month therefore starts 10 after the one before, the same step as in the
  // headings ItemPrintout passes.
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

void AddMonths(Reader& r, std::vector<std::string>& out, std::string_view heading,
               const char* const (&months)[6]) {
  out.emplace_back(heading);
  // The three labels are padded to the same 11 characters; a longer or shorter one would push its
  // row out from under the month names.
  out.push_back(MonthRow(r, "PROJECTED  ", months, "PRO"));
  out.push_back(MonthRow(r, "ACTUAL     ", months, "ACT"));
  out.push_back(MonthRow(r, "LAST YEAR  ", months, "LST"));
}

void AddNotes(Reader& r, std::vector<std::string>& out) {
  const std::string notes = r.Text("NOTES");
  // Notes holding nothing but blanks and line breaks add no lines at all, not even the "Text:"
  // heading.
  if (notes.find_first_not_of(" \t\r\n") == std::string::npos) return;
  out.emplace_back("Text:");
  out.emplace_back("");
  for (const std::string& line : editor::MemoLines(notes, kNotesWidth)) {
    // A line of blanks goes out as an empty string, so the spacing between paragraphs stays; other
    // lines keep their trailing blanks.
    out.push_back(value::TrimRight(line).empty() ? std::string() : line);
  }
}

void AddItemLines(Reader& r, std::vector<std::string>& out) {
  out.push_back("Item Name....: " + r.Text("PROD") + "  " + r.Text("SIZE"));
  out.push_back("Item Code....: " + r.Text("PLU"));
  out.push_back("Department...: " + r.Text("CLASS"));
  out.push_back("Pack Qty.....: " + r.Number("PKG"));
  out.push_back("Wholsale Cost: " + r.Number("UNITCOST"));
  out.push_back("Adjusted Cost: " + r.Number("ADJCOST"));
  out.push_back("Unit Price...: " + r.Number("UNITPRICE"));
  out.push_back("Supplier.....: " + r.Text("SUPPLIER"));
  out.push_back("Suppl's Code.: " + r.Text("VENDCODE"));
  out.push_back("Taxable......: T1-" + r.YesNo("TX1") + "  T2-" + r.YesNo("TX2"));
  out.push_back("Base Stock...: " + r.Number("BASTOCK"));
  out.push_back("Onhand.......: " + r.Number("ONHAND"));
  out.push_back("Last Updated.: " + r.Date("LASTUPD"));
  out.push_back("Re-Order Pt..: " + r.Number("ROP"));
  out.push_back("Re-Order Qty.: " + r.Number("ROQ"));
  out.push_back("On Order.....: " + r.Number("ONORDER"));
  // The order date is left out when the quantity on order is zero or negative.
  if (r.NumberOf("ONORDER").Sign() > 0)
    out.push_back("Date Ordered.: " + r.Date("ORDATE"));
  out.push_back("Last Received: " + r.Date("LASTSHIP"));
  out.push_back("Qty. Received: " + r.Number("RECVD"));
}

void AddYearToDate(Reader& r, std::vector<std::string>& out) {
  out.insert(out.end(), {"", "", "Year-To-Date Sales:", ""});
  for (int n = 1; n <= 7; ++n) {
    const std::string sold = "YTD" + std::to_string(n);
    // The first price is listed even with no sales; the others need a quantity above zero. With
    // YTD1 = 0, YTD2 = 5 and YTD3 to YTD7 = 0, two lines come out: PRICE1 and PRICE2.
    if (n > 1 && r.NumberOf(sold).Sign() <= 0) continue;
    out.push_back(r.Number(sold) + " Sold @ " + r.Number("PRICE" + std::to_string(n)));
  }
  out.push_back("Total Sold: " + r.Number("YTDTOTAL"));
  out.push_back("Gross.....: " + r.Number("YTDGROSS"));
}

// Sends the whole list as one job and returns the first failure. A failed line stops the loop and
// skips the page eject, but the printer is still switched off. A second call starts again from the
// first line.
Status PrintAll(device::PrintChannel& printer, const std::vector<std::string>& lines) {
  Status first = printer.SetPrinter(true);
  for (const std::string& line : lines) {
    if (!first.ok()) break;
    first = printer.PrintLine(line);
  }
  if (first.ok()) first = printer.Eject();
  // Printer output goes off whatever happened, ending the job.
  const Status off = printer.SetPrinter(false);
  // An error in switching off is reported only when nothing failed earlier, so it cannot hide the
  // cause.
  return first.ok() ? off : first;
}

}  // namespace

Result<std::vector<std::string>> ItemPrintout(App& app) {
  static constexpr const char* kFirstHalf[6] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN"};
  static constexpr const char* kSecondHalf[6] = {"JUL", "AUG", "SEP",
                                                 "OCT", "NOV", "DEC"};
  // One Reader serves all the sections, so a failure in any of them is still there at the end.
  Reader r(app.areas().Current());
  std::vector<std::string> out;
  out.push_back("Location: " + app.XLOC +
                "       Date Printed: " + value::DTOC(app.clock().Today()));
  out.emplace_back("");
  AddItemLines(r, out);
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
  // This single check covers every read above. After a failure the lines hold empty texts and
  // zeros, so they are dropped and only the status is returned.
  if (!r.status().ok()) return r.status();
  return out;
}

}  // namespace brws

void PREC(App& app) {
  device::PrintChannel* printer = app.printer();
  // With PRFILE set, the readiness of the printer is not asked about. Otherwise answering no
  // leaves before anything is read or printed.
  if (!app.PRFILE) {
    while (printer == nullptr || !printer->Ready()) {
      if (!ui::MSG_YN(app, "  Printer Not On Line - Do You Want To Try Again ?")) return;
    }
  }
  // The null test is needed again because the PRFILE path skips the loop that made it.
  if (printer == nullptr || !app.areas().Current().InUse()) return;
  std::vector<std::string> lines;
  const bool read = utilities::Retrying(app, "Cannot read the item", [&] {
    Result<std::vector<std::string>> made = brws::ItemPrintout(app);
    // `lines` is filled only by a complete printout. Reading is finished before printing starts,
    // so repeating the print job does not read the record again.
    if (made.ok()) lines = std::move(*made);
    return made.status();
  });
  if (!read) return;
  // The wait message is taken down after the print step whether or not it succeeded, which is why
  // that result is not tested.
  ui::PLSWAIT(app, true, " Printing...");
  (void)utilities::Retrying(app, "Cannot print the item",
                            [&] { return brws::PrintAll(*printer, lines); });
  ui::PLSWAIT(app, false);
}

}  // namespace vantor::inventory
