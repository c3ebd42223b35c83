// F6 of the item window: how much of the item each location holds, from
// each location's own inventory looked up by the item's code.
#include <memory>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/location_table.h"
#include "inventory/item/item.h"
#include "inventory/window/window_internal.h"
#include "platform/table/table.h"
#include "platform/term/grid.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "ui/draw.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::inventory::win {
namespace {

using value::Value;

// The rows the locations are listed on; more locations go on further pages.
constexpr int kFirstRow = 6;
constexpr int kLastRow = 22;

// The codes of RETLOC.DBF in record order.
Result<std::vector<std::string>> LocationCodes(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  table::OpenOptions options = where.open_options();
  options.read_only = true;
  auto t = table::Table::Open(where.Find(data::kLocationTable), options);
  if (!t.ok()) return t.status();
  std::vector<std::string> codes;
  Status s;
  for (int64_t r = 1; s.ok() && r <= (*t)->RecCount(); ++r) {
    s = (*t)->GoTo(r);
    Result<Value> loc = s.ok() ? (*t)->Get("LOC") : Result<Value>(s);
    if (loc.ok()) codes.push_back(value::TrimRight(loc->text()));
    s = loc.status();
  }
  const Status closed = (*t)->Close();
  if (!s.ok()) return s;
  if (!closed.ok()) return closed;
  return codes;
}

// What a location's inventory holds of the item; `found` false when it has
// no item with that code.
struct Stock {
  bool found = false;
  value::Decimal onhand, bastock, onorder;
  value::Date lastship;
};

// Looks `code` up exactly in `table` by its code index `index`, in the
// selected work area (closed again afterwards).
Result<Stock> LookUp(App& app, const std::string& table, const std::string& index,
                     const std::string& code) {
  VANTOR_RETURN_IF_ERROR(app.areas().Use(table, {ui::IndexFileFor(app, index)}));
  workarea::Area& area = app.areas().Current();
  Stock stock;
  Result<bool> found = area.Seek(Value::Char(code));
  Status s = found.status();
  const auto number = [&](std::string_view field, value::Decimal* out) {
    Result<Value> v = area.Get(field);
    if (v.ok()) *out = v->number();
    return v.status();
  };
  if (s.ok() && *found) {
    stock.found = true;
    s = number("ONHAND", &stock.onhand);
    if (s.ok()) s = number("BASTOCK", &stock.bastock);
    if (s.ok()) s = number("ONORDER", &stock.onorder);
    Result<Value> shipped = s.ok() ? area.Get("LASTSHIP") : Result<Value>(s);
    if (shipped.ok()) stock.lastship = shipped->date();
    s = shipped.status();
  }
  const Status closed = app.areas().Close();
  if (!s.ok()) return s;
  if (!closed.ok()) return closed;
  return stock;
}

// The row of location `loc`.
std::string LocationRow(App& app, const std::string& loc) {
  const std::string lead = std::string(7, ' ') + loc;
  const data::DataDir where = ui::WhereOf(app);
  const std::string table = loc + "INV.DBF";
  const std::string index = loc + "ALPHA.NTX";
  // A code that cannot name a file in the data directory has no files here.
  if (!data::LocationFile(app.data_dir(), loc, "INV.DBF").ok() || !where.Exists(table)) {
    return lead + "       Missing File " + loc + "INV .DBF - Cannot Report On " + loc +
           "INV";
  }
  if (!where.Exists(index)) {
    return lead + "       Missing File " + loc + "ALPHA .NTX - Re-index " + loc + "INV";
  }
  const Result<Stock> stock = LookUp(app, where.Find(table), loc + "ALPHA", app.XPLU);
  if (!stock.ok()) {
    return lead + "       Cannot Report On " + loc + "INV: " + stock.status().message();
  }
  if (!stock->found) return lead + "       Item Not Found In " + loc + "INV Inventory";
  return lead + std::string(4, ' ') + value::STR(stock->onhand, 8) + std::string(8, ' ') +
         value::STR(stock->bastock, 5) + std::string(5, ' ') +
         value::STR(stock->onorder, 8) + std::string(9, ' ') +
         value::DTOC(stock->lastship, app.ui().century);
}

void Heading(App& app) {
  std::string title = "PRODUCT: " + value::Upper(value::AllTrim(app.XPROD));
  if (!value::AllTrim(app.XSIZE).empty()) title += " " + value::AllTrim(app.XSIZE);
  title += "   CODE: " + value::AllTrim(app.XPLU);
  ui::CENTER(app, 2, title);
  const std::string line(71, '\xC4');  // ─
  ui::Say(app, 3, 4, line);
  ui::Say(app, 4, 8, "Store     On Hand     Base Stock    On Order     Last Shipment");
  ui::Say(app, 5, 4, line);
}

void WaitForKey(App& app) {
  ui::CENTER(app, 23, " Press Any Key To Continue ");
  app.keyboard().Inkey(0);
}

void ListLocations(App& app, const std::vector<std::string>& codes) {
  Heading(app);
  int row = kFirstRow;
  for (const std::string& loc : codes) {
    if (row > kLastRow) {
      WaitForKey(app);
      app.grid().Fill(kFirstRow, 0, kLastRow, term::kCols - 1, ' ',
                      app.colour().standard());
      row = kFirstRow;
    }
    ui::Say(app, row++, 2, LocationRow(app, loc));
  }
  WaitForKey(app);
}

}  // namespace

void CompareStock(App& app) {
  const term::Grid screen = app.grid();
  const int64_t record = app.areas().Current().RecNo();
  ui::CLS(app);
  std::vector<std::string> codes;
  if (!app.RetryOrSkip("Cannot read the locations in RETLOC.DBF",
                       App::Keeping(codes, [&] { return LocationCodes(app); }))) {
    app.grid() = screen;
    return;
  }
  if (codes.size() < 2) {
    ui::BEEP(app, 2);
    ui::MSG(app, "You Need More Than One Store Location To Compare");
    ui::CURSOFF(app);
    app.grid() = screen;
    return;
  }
  // The inventory is held exclusively: let go of it while every location's
  // own is read, this one's included.
  (void)app.areas().Close();
  ListLocations(app, codes);
  if (app.RetryOrSkip("Cannot open " + app.LISTFL,
                      [&] { return UseInventoryInOrder(app); })) {
    app.RetryOrSkip("Cannot read the item in " + app.LISTFL,
                    [&] { return app.areas().Current().GoTo(record); });
  }
  app.grid() = screen;
}

}  // namespace vantor::inventory::win
