// The department summary of an order (ORSTATS): shown, and printed on
// request.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/print_channel.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "purchasing/order_review.h"
#include "purchasing/orders_internal.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"

namespace vantor::purchasing {
namespace {

using value::Value;

// Equals the width of "Dept." and its blanks in the heading that OrderSummary writes; change both
// together.
constexpr int kDepartmentWidth = 13;

struct Counted {
  std::string key;  // CLASS + PROD, as the lines are ordered
  // Kept untrimmed because grouping compares it exactly; it is trimmed only for display.
  std::string department;
  Decimal cost;
};

// The lines ordered (ORDQTY above 0) by department and name, equal keys in
// record order.
Result<std::vector<Counted>> OrderedLines(workarea::Area& order) {
  std::vector<Counted> out;
  VANTOR_RETURN_IF_ERROR(order.GoTop());
  while (!order.Eof()) {
    Result<Value> qty = order.Get("ORDQTY"), cls = order.Get("CLASS"),
                  prod = order.Get("PROD"), cost = order.Get("ORDERCOST");
    for (const Result<Value>* v : {&qty, &cls, &prod, &cost})
      if (!v->ok()) return v->status();
    // ORSTATS packs the file first, but an area that was not packed still has its deleted records
    // left out here.
    if (!order.Deleted() && qty->number().Sign() > 0)
      out.push_back({cls->text() + prod->text(), cls->text(), cost->number()});
    VANTOR_RETURN_IF_ERROR(order.Skip(1));
  }
  // OrderSummary closes a group when the department changes, so the lines of a department must lie
  // next to each other or it would get several rows.
  std::stable_sort(out.begin(), out.end(),
                   [](const Counted& a, const Counted& b) { return a.key < b.key; });
  return out;
}

// The lines on a cleared screen from row 1 on; when they do not fit the
// first ones scroll off, as on a console.
void ShowLines(App& app, const std::vector<std::string>& lines) {
  const int rows = term::kRows - 1;  // row 0 holds the empty first line
  const int skip = std::max(0, static_cast<int>(lines.size()) - rows);
  // When lines scroll off, output starts on row 0 and ends on row kRows - 2; otherwise row 0 stays
  // empty.
  int row = skip > 0 ? 0 : 1;
  for (size_t i = static_cast<size_t>(skip); i < lines.size(); ++i)
    ui::Say(app, row++, 0, lines[i]);
}

}  // namespace

// The caller must check that app.printer() is not null. Nothing returns early once the console
// setting is changed, so it is put back after a failure too.
Status PrintLines(App& app, const std::vector<std::string>& lines) {
  device::PrintChannel& printer = *app.printer();
  const bool console = printer.console();
  printer.set_console(false);
  std::string bytes;
  for (const std::string& line : lines) bytes.append("\r\n").append(line);
  Status s = printer.SetPrinter(true);
  if (s.ok()) s = printer.Print(bytes);
  if (s.ok()) s = printer.Eject();
  // Runs even when printing failed, so that the printer is not left switched on; the first error
  // is the one returned.
  const Status off = printer.SetPrinter(false);
  if (s.ok()) s = off;
  printer.set_console(console);
  return s;
}

Result<std::vector<std::string>> OrderSummary(App& app, workarea::Area& order) {
  Result<std::vector<Counted>> lines = OrderedLines(order);
  if (!lines.ok()) return lines.status();
  Decimal total;
  for (const Counted& c : *lines) total += c.cost;
  const std::string margin(9, ' ');
  std::vector<std::string> out = {
      margin + "Order Summary For Location " + value::AllTrim(app.XLOC) +
          " / Order File " + app.ORDERFL,
      margin + "Total Order Cost - " + total.ToFixed(2),
      "",
      margin + "Dept.        Products    Order Cost      Percent Of Total",
      margin + std::string(57, '-'),
  };
  // The inner loop moves i on, by at least one line since the first matches its own department. n
  // counts order lines, not units ordered.
  for (size_t i = 0; i < lines->size();) {
    const std::string& dept = (*lines)[i].department;
    Decimal cost;
    int n = 0;
    for (; i < lines->size() && (*lines)[i].department == dept; ++i, ++n)
      cost += (*lines)[i].cost;
    const std::string name =
        value::AllTrim(dept).empty() ? std::string("NONE") : value::TrimRight(dept);
    // An order whose costs add up to 0 shows 0 percent instead of dividing by zero; a cost of 25
    // in 200 shows 12.50.
    const Decimal share = total.IsZero() ? Decimal() : cost * 100 / total;
    out.push_back(margin + value::PadRight(name, kDepartmentWidth) + " " +
                  value::STR(n, 6, 0) + std::string(5, ' ') + value::STR(cost, 10, 2) +
                  std::string(9, ' ') + value::STR(share, 6, 2));
  }
  return out;
}

void ORSTATS(App& app) {
  const bool print = ui::MSG_YN(app, "  Do You Want To Print A Hard Copy ? ");
  // Leaving here or at the printer question comes before Pack, so the order file is still
  // unchanged.
  if (ui::Escaped(app)) return;
  if (print && !ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again?"))
    return;
  workarea::Area& order = app.areas().Current();
  const term::Grid screen = app.grid();
  ui::PLSWAIT(app, true, " Getting Data");
  std::vector<std::string> lines;
  // The body rebuilds the summary from the start and sets lines only on success, so it can run
  // again after an error.
  const bool made = app.RetryOrSkip("Cannot sum up " + app.ORDERFL, [&] {
    // Lines marked deleted go for good.
    VANTOR_RETURN_IF_ERROR(order.Pack());
    Result<std::vector<std::string>> summary = OrderSummary(app, order);
    if (!summary.ok()) return summary.status();
    lines = std::move(*summary);
    return Status::Ok();
  });
  ui::PLSWAIT(app, false);
  if (!made) return;
  ui::CLS(app);
  if (print && app.printer() != nullptr) {
    // A print error is reported, and the summary still goes to the screen.
    const Status s = PrintLines(app, lines);
    if (!s.ok()) (void)app.ShowError("Cannot print the order summary", s, {});
  }
  // Added after printing so that the prompt stays off the paper, and last so that it remains
  // visible when earlier lines scroll off.
  lines.emplace_back("");
  lines.push_back(std::string(9, ' ') + "Press Any Key To Continue...");
  ShowLines(app, lines);
  (void)app.keyboard().Inkey(0);
  app.grid() = screen;
}

}  // namespace vantor::purchasing
