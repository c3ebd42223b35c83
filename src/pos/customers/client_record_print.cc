// The printed client record: a mailing label, or the client's data with
// its sales and payment history and the invoices on file.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/files.h"
#include "platform/device/print_channel.h"
#include "platform/editor/memo_lines.h"
#include "platform/table/file_names.h"
#include "platform/value/date.h"
#include "platform/value/text.h"
#include "pos/customers/customers.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::pos {

namespace {

// A failed read and a value that is not text both give an empty string, so callers cannot tell a
// missing field from a blank one.
std::string Text(const table::Table& t, std::string_view field) {
  auto v = t.Get(field);
  return v.ok() && v->IsText() ? v->text() : "";
}
// Falls back to a default Decimal in the same way, so a missing amount does not stop the list.
value::Decimal Number(const table::Table& t, std::string_view field) {
  auto v = t.Get(field);
  return v.ok() && v->type() == value::Type::kNumeric ? v->number() : value::Decimal();
}

std::string Trim(std::string_view s) { return value::AllTrim(s); }

// One invoice of the list.
struct InvoiceRow {
  std::string number, date_text;
  value::Date date;
  value::Decimal total, balance, penalty, last_amount;
  std::string last_paid;
};

// The invoices (not quotes) of customer number `custno`, in date order.
std::vector<InvoiceRow> InvoicesOf(table::Table& invoices, std::string_view custno) {
  std::vector<InvoiceRow> rows;
  // Walks the table by record number and leaves it on another record; a caller sharing the table
  // must restore the position. A failed GoTo ends the scan but keeps the rows found so far.
  for (int64_t r = 1; r <= invoices.RecCount(); ++r) {
    if (!invoices.GoTo(r).ok()) break;
    // Only the table's side is trimmed, so `custno` has to arrive without blanks around it.
    if (invoices.Deleted() || Trim(Text(invoices, "CUST_NO")) != custno) continue;
    // A record counts as a quote only when the field reads as logical true; an unreadable field
    // leaves it in the list.
    auto quote = invoices.Get("QUOTE_ONLY");
    if (quote.ok() && quote->type() == value::Type::kLogical && quote->logical())
      continue;
    InvoiceRow row;
    row.number = value::STR(Number(invoices, "INV_NO"), 8, 0);
    auto date = invoices.Get("INV_DATE");
    if (date.ok() && date->type() == value::Type::kDate) row.date = date->date();
    row.date_text = value::DTOC(row.date);
    auto paid = invoices.Get("LASTPAID");
    row.last_paid = paid.ok() && paid->type() == value::Type::kDate
                        ? value::DTOC(paid->date())
                        : value::DTOC(value::Date());
    row.total = Number(invoices, "TOTAL");
    row.balance = Number(invoices, "BALANCE");
    row.penalty = Number(invoices, "PENALTY");
    row.last_amount = Number(invoices, "LASTAMT");
    rows.push_back(std::move(row));
  }
  // The stable sort keeps invoices of the same date in record order.
  std::stable_sort(
      rows.begin(), rows.end(),
      [](const InvoiceRow& a, const InvoiceRow& b) { return a.date < b.date; });
  return rows;
}

std::vector<std::string> InvoiceLines(const std::vector<InvoiceRow>& rows) {
  if (rows.empty()) return {"  Nothing in accounts for this client.", ""};
  // With eight-character dates a row is 8+2+8+1+10+2+10+2+10+2+8+2+10 = 75 characters, the width
  // of this rule. A changed column needs the heading, the rule and the totals indent changed too.
  const std::string rule(75, '-');
  std::vector<std::string> lines = {
      rule, "INVOICE#  INV DATE      TOTAL     BALANCE     PENALTY  LAST PAID   AMT PAID",
      rule};
  value::Decimal total, balance, penalty;
  for (const InvoiceRow& r : rows) {
    lines.push_back(r.number + "  " + r.date_text + " " + value::STR(r.total, 10, 2) +
                    "  " + value::STR(r.balance, 10, 2) + "  " +
                    value::STR(r.penalty, 10, 2) + "  " + r.last_paid + "  " +
                    value::STR(r.last_amount, 10, 2));
    total = total + r.total;
    balance = balance + r.balance;
    penalty = penalty + r.penalty;
  }
  // The 19 blanks cover the number (8), a gap (2), the date (8) and a gap (1), which puts the sums
  // under their columns.
  lines.push_back(std::string(19, ' ') + "----------  ----------  ----------");
  lines.push_back(std::string(19, ' ') + value::STR(total, 10, 2) + "  " +
                  value::STR(balance, 10, 2) + "  " + value::STR(penalty, 10, 2));
  return lines;
}

// The invoice list of the client with customer field `udf`; none without a
// customer number.
std::vector<std::string> InvoiceListFor(App& app, std::string_view udf) {
  const auto number = CustomerNumberOf(udf);
  std::vector<InvoiceRow> rows;
  if (number) {
    // The first five characters are the number itself: "10005 /D5" gives "10005", the form
    // compared with CUST_NO.
    const std::string custno = std::string(udf.substr(0, 5));
    workarea::Area& area = app.areas().area(4);
    if (area.InUse() && table::EqualsIgnoringCase(table::BaseName(area.table().path()),
                                                  data::kInvoiceTable)) {
      // When area 4 already holds the invoice table, the scan borrows it and returns to the record
      // it stood on, so the area's user does not find it moved.
      const int64_t at = area.RecNo();
      rows = InvoicesOf(area.table(), custno);
      (void)area.GoTo(at);
    } else {
      const data::DataDir where = ui::WhereOf(app);
      table::OpenOptions options = where.open_options();
      // Otherwise a separate read-only table is opened and closed here. If opening fails, the rows
      // stay empty and the list reads as if the client had no invoices.
      options.read_only = true;
      auto t = table::Table::Open(where.Find(data::kInvoiceTable), options);
      if (t.ok()) {
        rows = InvoicesOf(**t, custno);
        (void)(*t)->Close();
      }
    }
  }
  return InvoiceLines(rows);
}

// The lines sent to the printer, or a message said when printing stops;
// empty when nothing is to be printed.
struct Printout {
  std::vector<std::string> lines;
  bool eject = false;
};

Printout ClientPrintout(App& app, const ClientRecord& c, bool label) {
  Printout out;
  out.lines = AddressLines(c, label);
  // A label leaves before the access check and the questions, and with `eject` still false.
  if (label) return out;
  // Returning an empty Printout drops the address lines already built; PrintClientRecord takes no
  // lines as nothing to print.
  if (app.XPRV < 2) {
    ui::MSG(app, "Sorry - You Must Have Higher ", "Access Priviledges To Do That.");
    return {};
  }
  for (std::string& l : ClientDataLines(c)) out.lines.push_back(std::move(l));
  // The question comes last in the condition, so blank notes skip it altogether. The invoice
  // question below depends on the table's existence in the same way.
  if (!Trim(c.notes).empty() &&
      ui::MSG_YN(app, " Print The Sales And Payment History ?", 14, 10)) {
    ui::PLSWAIT(app, true, " Getting History...", 14, 20, 16, 60);
    out.lines.push_back("SALES & PAYMENT HISTORY:");
    out.lines.push_back(std::string(78, '_'));
    out.lines.push_back("");
    for (std::string& l : HistoryLines(c.notes)) out.lines.push_back(std::move(l));
    out.lines.push_back("");
    ui::PLSWAIT(app, false);
  }
  if (ui::WhereOf(app).Exists(data::kInvoiceTable) &&
      ui::MSG_YN(app, " Print List Of Invoices ?", 14, 10)) {
    out.lines.push_back("");
    out.lines.push_back("INVOICES ON FILE:");
    ui::PLSWAIT(app, true, "Checking Accounts...", 14, 20, 16, 60);
    for (std::string& l : InvoiceListFor(app, c.udf)) out.lines.push_back(std::move(l));
    ui::PLSWAIT(app, false);
  }
  out.eject = true;
  return out;
}

}  // namespace

// The values are matched to ClientRecord's members by position. All are strings, so a swapped pair
// would still compile and print under the wrong heading.
ClientRecord ClientRecordOf(const table::Table& t) {
  return {Text(t, "FNAME"), Text(t, "LNAME"), Text(t, "TITLE"), Text(t, "COMPANY"),
          Text(t, "ADDR"),  Text(t, "CITY"),  Text(t, "PROV"),  Text(t, "PCODE"),
          Text(t, "CO"),    Text(t, "PHONE"), Text(t, "EXT"),   Text(t, "HOME"),
          Text(t, "UDF"),   Text(t, "NOTES")};
}

std::vector<std::string> AddressLines(const ClientRecord& c, bool label) {
  std::vector<std::string> lines;
  int missing = 0;
  const std::string name = Trim(Trim(c.fname) + " " + Trim(c.lname));
  // Each empty line among these three is left out and counted, which later decides on the country
  // and the padding.
  for (const std::string& first : {name, Trim(c.title), Trim(c.company)}) {
    if (first.empty()) {
      ++missing;
    } else {
      lines.push_back(first);
    }
  }
  lines.push_back(value::TrimRight(c.addr));
  lines.push_back(Trim(c.city) + "  " + Trim(c.prov) + "  " + value::TrimRight(c.pcode));
  // The country takes the place of one missing line. With only an address, three are missing: the
  // country fills one and a label gets two blanks, so 2+1+2 lines and the two line ends make
  // seven, as with 3+2 and the two line ends when nothing is missing.
  if (missing > 0) {
    lines.push_back(value::TrimRight(c.co));
    --missing;
  }
  for (int i = 0; label && i < missing; ++i) lines.emplace_back();
  lines.emplace_back();
  lines.emplace_back();
  return lines;
}

std::vector<std::string> ClientDataLines(const ClientRecord& c) {
  // The heading stays even when all three numbers are blank, so this block is three lines high for
  // every client.
  std::string phone = "PHONE: ";
  if (!Trim(c.home).empty()) phone += value::TrimRight(c.home) + "  ";
  if (!Trim(c.phone).empty()) phone += value::TrimRight(c.phone) + "  ";
  if (!Trim(c.ext).empty()) phone += "EXT:" + Trim(c.ext) + "  ";
  return {phone, "CUST#: " + Trim(c.udf), ""};
}

std::vector<std::string> HistoryLines(std::string_view notes) {
  std::vector<std::string> lines;
  for (std::string_view hard : editor::HardLines(notes)) {
    // Each wrap point is the start of a printed line, which runs to the next point or the end of
    // the hard line. For 70 letters, a blank and 10 letters the points are 0 and 71, and trimming
    // removes the blank left at the end of the first piece.
    const std::vector<int> points = editor::WrapPoints(hard, 76);
    for (size_t i = 0; i < points.size(); ++i) {
      const size_t from = static_cast<size_t>(points[i]);
      const size_t to =
          i + 1 < points.size() ? static_cast<size_t>(points[i + 1]) : hard.size();
      lines.push_back(value::TrimRight(hard.substr(from, to - from)));
    }
  }
  return lines;
}

void PrintClientRecord(App& app, Pos& pos) {
  const bool label = ui::MSG_YN(app, " Print Label Only Or Client Data ? ",
                                " Label Only ", " Client Data ", 14, 10);
  // Escape has to be asked for separately, since the yes/no result alone cannot tell it from a
  // choice. Up to here nothing has changed, so there is nothing to restore.
  if (ui::Escaped(app)) return;
  device::PrintChannel* printer = app.printer();
  if (printer == nullptr) return;
  const device::PrintChannel::Target before = printer->target();
  // Its destructor runs on every return below, so the object must exist before the port is
  // switched. It selects the port named in PRT_IN_USE, or the earlier target when that is blank,
  // and then redraws the sale screen.
  struct Back {
    App& app;
    Pos& pos;
    device::PrintChannel& printer;
    const device::PrintChannel::Target& before;
    ~Back() {
      if (!value::AllTrim(pos.PRT_IN_USE).empty()) {
        (void)printer.SelectPort(value::AllTrim(pos.PRT_IN_USE));
      } else {
        (void)printer.Restore(before);
      }
      DrawSaleScreen(app, pos);
      SHOWITEMS(app, pos);
      pos.NEWMENU = true;
    }
  } back{app, pos, *printer, before};
  if (!printer->SelectPort(device::Port::kLpt1).ok()) return;
  while (!printer->Ready()) {
    if (!ui::MSG_YN(app, "  Printer Not Ready - Do You Want To Try Again?", 14, 10))
      return;
  }
  workarea::Area& area = app.areas().area(kClientArea);
  // The tests run left to right: GoTo is tried only with an area in use and a positive CLIENTREC,
  // and it leaves the area on that client for ClientRecordOf.
  if (!area.InUse() || pos.CLIENTREC <= 0 || !area.GoTo(pos.CLIENTREC).ok() ||
      area.Eof()) {
    return;
  }
  const Printout out = ClientPrintout(app, ClientRecordOf(area.table()), label);
  if (out.lines.empty()) return;
  const bool console = printer->console();
  (void)app.RetryOrSkip("Printing the client record", [&]() -> Status {
    // Each run of this lambda starts again from the first line, because `out` is only read; a
    // repeat after a failure can print lines twice.
    printer->set_console(false);
    Status s = printer->SetPrinter(true);
    for (size_t i = 0; s.ok() && i < out.lines.size(); ++i)
      s = printer->PrintLine(out.lines[i]);
    if (s.ok() && out.eject) s = printer->Eject();
    // Switching the printer off and restoring the console setting happen after a failure too. The
    // first failure is the one reported; the result of switching off counts only when the printing
    // succeeded.
    const Status ended = printer->SetPrinter(false);
    printer->set_console(console);
    return s.ok() ? ended : s;
  });
}

}  // namespace vantor::pos
