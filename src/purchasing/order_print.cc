// The printed purchase order (ORPRINT): a trial order (every line) or a
// final one (the lines ordered), by department or not, with the supplier's
// own stock codes where chosen and the location's shipping instructions on
// top of each supplier's section.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/location_table.h"
#include "platform/base/cp437.h"
#include "platform/device/file_services.h"
#include "platform/editor/memo_lines.h"
#include "platform/term/grid.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "purchasing/order_review.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/text_editing.h"

namespace vantor::purchasing {
namespace {

using value::Value;

constexpr int kCodeWidth = 12;
constexpr int kNameWidth = 30;
constexpr int kSizeWidth = 6;
constexpr int kHeaderWidth = 78;
constexpr char kHeaderFile[] = "PO.HDR";

std::string Rule() { return std::string(80, '-'); }

// What the printout reads of an order line.
struct PrintLine {
  std::string supplier, department, plu, vendcode, name, size;  // as stored
  Decimal qty, pack, unit_cost, cost;
};

// The lines not marked deleted, in the order of their keys (equal keys in
// record order).
Result<std::vector<PrintLine>> ReadLines(table::Table& order,
                                         const OrderPrintChoice& choice,
                                         bool name_order) {
  const char* const names[] = {"SUPPLIER", "CLASS",  "PLU", "VENDCODE", "PROD",
                               "SIZE",     "ORDQTY", "PKG", "UNITCOST", "ORDERCOST"};
  int field[std::size(names)];
  for (size_t i = 0; i < std::size(names); ++i) {
    field[i] = order.FieldIndex(names[i]);
    if (field[i] < 0)
      return Status::Corruption(std::string("the order has no field ") + names[i]);
  }
  std::vector<PrintLine> out;
  out.reserve(static_cast<size_t>(order.RecCount()));
  VANTOR_RETURN_IF_ERROR(order.ScanRecords(
      1, order.RecCount(), [&](int64_t recno, std::string_view bytes) -> Status {
        if (!bytes.empty() && bytes[0] == '*') return Status::Ok();
        Value v[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i) {
          Result<Value> got = order.GetFrom(bytes, recno, field[i]);
          if (!got.ok()) return got.status();
          v[i] = std::move(*got);
        }
        PrintLine& l = out.emplace_back();
        l.supplier = std::move(v[0].text());
        l.department = std::move(v[1].text());
        l.plu = std::move(v[2].text());
        l.vendcode = std::move(v[3].text());
        l.name = std::move(v[4].text());
        l.size = std::move(v[5].text());
        l.qty = v[6].number();
        l.pack = v[7].number();
        l.unit_cost = v[8].number();
        l.cost = v[9].number();
        return Status::Ok();
      }));
  // The key: supplier, department when grouping, then name, supplier's
  // code or code. The fields are compared one by one; as stored they are
  // padded to their widths, so this is the order of the joined fields.
  std::string PrintLine::*const last = name_order              ? &PrintLine::name
                                       : choice.supplier_codes ? &PrintLine::vendcode
                                                               : &PrintLine::plu;
  const auto before = [&](const PrintLine& a, const PrintLine& b) {
    if (int c = a.supplier.compare(b.supplier); c != 0) return c < 0;
    if (choice.by_department) {
      if (int c = a.department.compare(b.department); c != 0) return c < 0;
    }
    return a.*last < b.*last;
  };
  // Sorted by position: moving whole lines about costs more than the sort.
  std::vector<uint32_t> order_of(out.size());
  for (size_t i = 0; i < out.size(); ++i) order_of[i] = static_cast<uint32_t>(i);
  std::stable_sort(order_of.begin(), order_of.end(),
                   [&](uint32_t a, uint32_t b) { return before(out[a], out[b]); });
  std::vector<PrintLine> sorted;
  sorted.reserve(out.size());
  for (uint32_t i : order_of) sorted.push_back(std::move(out[i]));
  return sorted;
}

// Prints the lines of one supplier, [begin, end) of `lines`.
class SupplierSection {
 public:
  SupplierSection(ui::Report& report, const OrderPrintChoice& choice,
                  const Decimal& grand)
      : r_(report), choice_(choice), grand_(grand) {}

  void Print(std::vector<PrintLine>::const_iterator begin,
             std::vector<PrintLine>::const_iterator end) {
    for (auto group = begin; group != end;) {
      auto next = group;
      while (next != end &&
             (!choice_.by_department || next->department == group->department)) {
        ++next;
      }
      Group(group, next);
      group = next;
    }
    r_.Line("");
    r_.Line("TOTAL ORDER COST    : " + total_.ToFixed(2));
    if (weight_.Sign() > 0) r_.Line("PROD WEIGHT # : " + weight_.ToFixed(2));
    r_.Line(Rule());
    r_.Eject();
  }

 private:
  // A department's lines when grouping, else all the supplier's.
  void Group(std::vector<PrintLine>::const_iterator begin,
             std::vector<PrintLine>::const_iterator end) {
    bool headed = false;
    Decimal total;
    for (auto l = begin; l != end; ++l) {
      if (!choice_.trial && l->qty.Sign() <= 0) continue;
      r_.StartItem();
      if (!headed) {
        r_.Line("");
        r_.Line((choice_.by_department ? "DEPT: " + l->department + std::string(47, ' ')
                                       : std::string(66, ' ')) +
                "UNIT    ORDER");
        r_.Line(
            "CODE             QTY  PACK PRODUCT                                COST     "
            "COST");
        r_.Line(Rule());
        headed = true;
      }
      Item(*l);
      total += l->cost;
      total_ += l->cost;
    }
    if (!choice_.by_department) return;
    if (total.Sign() > 0) {
      r_.Line(std::string(70, ' ') + "  --------");
      r_.Line(std::string(70, ' ') + value::STR(total, 10, 2));
      if (choice_.trial) {
        const Decimal share =
            total_.IsZero() || grand_.IsZero() ? Decimal() : total * 100 / grand_;
        r_.Line("DEPT. " + value::AllTrim(begin->department) + " ITEMS ARE " +
                value::AllTrim(value::STR(share, 20, 2)) + "% OF ALL ORDERS");
      }
    }
    r_.Line("");
  }

  void Item(const PrintLine& l) {
    const std::string& code =
        choice_.supplier_codes && !value::AllTrim(l.vendcode).empty() ? l.vendcode
                                                                      : l.plu;
    // One buffer for every line: a long order makes many.
    line_.clear();
    Padded(code, kCodeWidth);
    line_.append(" ").append(value::STR(l.qty, 8, 2));
    line_.append(" ").append(value::STR(l.pack, 4, 0)).append(" ");
    Padded(l.name, kNameWidth);
    Padded(l.size, kSizeWidth);
    line_.append(" ").append(value::STR(l.unit_cost, 7, 2));
    line_.append(" ").append(value::STR(l.cost, 8, 2));
    r_.Line(line_);
    // A size holding "#" is a weight in pounds; an item sold singly (no
    // pack) weighs one piece per unit ordered.
    if (l.size.find('#') != std::string::npos) {
      const Decimal pack = l.pack.IsZero() ? Decimal(1) : l.pack;
      weight_ += value::VAL(l.size) * pack * l.qty;
    }
  }

  // `text` cut or padded with blanks to `width`, onto the line.
  void Padded(std::string_view text, int width) {
    const size_t n = static_cast<size_t>(width);
    line_.append(text.substr(0, n));
    if (text.size() < n) line_.append(n - text.size(), ' ');
  }

  ui::Report& r_;
  std::string line_;
  const OrderPrintChoice& choice_;
  const Decimal& grand_;
  Decimal total_, weight_;
};

// The file holding the location's shipping instructions.
Result<std::filesystem::path> HeaderFile(const App& app) {
  return data::LocationFile(app.data_dir(), value::AllTrim(app.XLOC), kHeaderFile);
}

// The header editor's screen: its title, key line and box.
void DrawHeaderScreen(App& app) {
  ui::CLS(app);
  ui::CENTER(app, 5, "HEADER TEXT FOR THE PRINTED ORDER");
  ui::Say(app, 19, 0, "F1Help    F4Delete Line    F10Accept    ESCAbandon");
  ui::DrawBox(app, 6, 0, 18, 79, Utf8ToCp437("┌─╖║╝═╘│"), app.colour().standard());
}

// The header as the editor takes it: the file's lines (LF or CR LF line
// ends, a closing 0x1A dropped) joined by CR LF.
std::string HeaderText(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == '\x1A') bytes.remove_suffix(1);
  std::string out;
  bool first = true;
  for (std::string_view line : editor::HardLines(bytes)) {
    if (!first) out.append("\r\n");
    out.append(line);
    first = false;
  }
  return out;
}

// The file's bytes: every line ended with CR LF.
std::string HeaderFileBytes(std::string_view text) {
  std::string out;
  for (std::string_view line : editor::HardLines(text)) out.append(line).append("\r\n");
  return out;
}

bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> EditOrderHeader(App& app) {
  Result<std::filesystem::path> path = HeaderFile(app);
  if (!path.ok()) {
    (void)app.ShowError("Cannot edit the order header", path.status(), {});
    return std::nullopt;
  }
  std::string text;
  Result<std::string> bytes = device::ReadTextFile(*path);
  if (bytes.ok()) {
    text = HeaderText(*bytes);
  } else if (!bytes.status().IsNotFound()) {
    // An unreadable file is not replaced by what would be typed over it.
    (void)app.ShowError("Cannot read " + path->filename().string(), bytes.status(), {});
    return std::nullopt;
  }
  const term::Grid screen = app.grid();
  DrawHeaderScreen(app);
  const editor::EditorResult r = ui::EditText(
      app, {.top = 7, .left = 1, .bottom = 17, .right = 78}, &text, "ORPRINT", "XHEADER");
  app.grid() = screen;
  ui::CURSOFF(app);
  if (r.end != editor::EditorEnd::kSaved) return std::nullopt;
  if (Blank(text)) return text;
  (void)app.RetryOrSkip("Cannot write " + path->filename().string(), [&] {
    return device::WriteFileAtomically(*path, HeaderFileBytes(text));
  });
  return text;
}

Result<ui::Report> OrderPrintout(App& app, workarea::Area& order,
                                 const OrderPrintChoice& choice,
                                 std::string_view header) {
  Result<std::vector<PrintLine>> lines =
      ReadLines(order.table(), choice, app.INDXFL == app.NAMEINDX);
  if (!lines.ok()) return lines.status();
  Decimal grand;
  for (const PrintLine& l : *lines) grand += l.cost;
  std::vector<std::string> top;
  for (std::string& l : editor::MemoLines(header, kHeaderWidth))
    if (!value::AllTrim(l).empty()) top.push_back(std::move(l));
  const std::string location = value::AllTrim(app.XLOC);
  const std::string date = value::Upper(ui::FORMDATE(app, app.clock().Today()));
  ui::Report report;
  report.Line("");
  for (auto begin = lines->cbegin(); begin != lines->cend();) {
    auto end = begin;
    while (end != lines->cend() && end->supplier == begin->supplier) ++end;
    if (!top.empty()) {
      for (const std::string& l : top) report.Line(l);
      report.Line("");
      report.Line("");
    }
    // The name as stored is padded: one blank after its last letter.
    const std::string supplier = value::TrimRight(begin->supplier);
    report.Line((value::AllTrim(supplier).empty() ? "" : value::Upper(supplier) + " ") +
                "ORDER FOR LOCATION " + location);
    report.Line("ORDER FILE " + app.ORDERFL + "    " + date);
    report.Line(Rule());
    SupplierSection(report, choice, grand).Print(begin, end);
    begin = end;
  }
  return report;
}

void ORPRINT(App& app) {
  OrderPrintChoice choice;
  const std::string box = ui::MAKEBOX(app, 7, 1, 16, 25, "N/W");
  ui::C4(app);
  const char* const explained[] = {"TRIAL ORDER - Shows", "items with an order",
                                   "quantity of zero.",   "FINAL ORDER - Omits",
                                   "items with an order", "quantity of zero."};
  for (int i = 0; i < 6; ++i) ui::Say(app, 9 + i + (i >= 3 ? 1 : 0), 3, explained[i]);
  choice.trial = ui::AskYesNoWithHelp(app, "   Select Which Type Of Order To Print",
                                      "ORTYPE", " Trial Order ", " Final Order ", 10, 31);
  const bool escaped = ui::Escaped(app);
  ui::UNBOX(app, box);
  if (escaped) return;
  choice.by_department = ui::AskYesNoWithHelp(
      app, "  Do You Want The Order Printed By Department ? ", "ORDEPT");
  if (ui::Escaped(app)) return;
  if (app.INDXFL != app.NAMEINDX) {
    choice.supplier_codes = ui::AskYesNoWithHelp(
        app, "  Use The Suppliers Stock Code Where Available ? ", "ORVENDCODE");
    if (ui::Escaped(app)) return;
  }
  const bool with_header = ui::AskYesNoWithHelp(
      app, "  Enter Shipping Instructions (or any first page header) ? ", "ORHEADER");
  if (ui::Escaped(app)) return;
  std::string header;
  if (with_header) {
    std::optional<std::string> edited = EditOrderHeader(app);
    if (!edited) return;
    header = std::move(*edited);
  }
  if (!ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again?")) return;
  // The printout sends no compressed-print string of its own.
  if (!ui::CompressedOk(app)) return;
  PrintOrder(app, app.areas().Current(), choice, header);
}

bool PrintOrder(App& app, workarea::Area& order, const OrderPrintChoice& choice,
                std::string_view header) {
  const std::string wait = " Printing - Press ESCAPE To Cancel";
  ui::PLSWAIT(app, true, wait);
  ui::Report report;
  const bool made = app.RetryOrSkip("Cannot read " + app.ORDERFL, [&] {
    Result<ui::Report> r = OrderPrintout(app, order, choice, header);
    if (r.ok()) report = std::move(*r);
    return r.status();
  });
  if (!made) {
    ui::PLSWAIT(app, false);
    return false;
  }
  return ui::PrintReport(app, report,
                         {.reset = true,
                          .eject_at_end = false,
                          .wait = wait,
                          .cancelled = "\r\n\r\n\r\nPRINTING CANCELLED BY THE USER"});
}

}  // namespace vantor::purchasing
