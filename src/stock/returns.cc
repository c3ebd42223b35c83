// Inventory, Returns: one item taken back from a customer. The sale is
// taken out of the item's sales figures at the price it was sold at and,
// when asked, the goods go back into stock.
#include <string>
#include <vector>

#include "inventory/item/buffer.h"
#include "platform/term/grid.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "platform/widgets/picker.h"
#include "stock/stock.h"
#include "stock/stock_common.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::stock {
namespace {

using value::Value;

constexpr char kNoReturn[] = "No Return Was Recorded.";
constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Builds a numbered field name: Level("PRICE", 3) is PRICE3.
std::string Level(std::string_view field, int n) {
  return std::string(field) + std::to_string(n);
}

// The price level a return is booked at and its price as it was when
// chosen; level 0 when the return was abandoned.
struct Booking {
  int level = 0;
  Decimal price;
};

// A unit price for an item that has none on record; 0 when none was given.
Decimal AskUnitPrice(App& app) {
  ui::MSG(app, "Cannot Return Item Because There", "Is No Price For It On Record", " ",
          "Please Enter A Unit Price For This", "Item Now");
  Decimal price;
  ui::ONE_READ(app, "STOCKRETUR",
               {{"Unit Price Of Returned Item", &price, "XUNITPRICE", "9999.99"}});
  // Less than 0.01, negative prices included, counts as no price; the caller takes the 0 as giving
  // up.
  if (ui::Escaped(app) || price < Decimal::FromScaled(1, 2)) return Decimal();
  return price;
}

// The level picked from the list of the item's prices; 0 on Escape.
Booking PickLevel(App& app, const Decimal (&prices)[8], const std::vector<int>& priced) {
  // Entry i of the list belongs to priced[i], so the two must keep the same order; the picker
  // counts from 1.
  std::vector<std::string> items;
  for (int n : priced) items.push_back(value::STR(prices[n], 7, 2));
  ui::CENTER(app, 20, "Select The Selling Price Of The Returned Item (ESCAPE to quit)");
  const term::ColourSetting colour = app.colour();
  const std::string box = ui::MAKEBOX(app, 5, 33, 15, 47, app.C_POPCOL);
  (void)app.SetColour(app.C_POPCOL);
  widgets::ListPicker picker(7, 35, 13, 45, items);
  const int picked = picker.Run(app.ui(), "STOCKRETUR", "XPRICE", 1);
  ui::UNBOX(app, box);
  // The colour is put back before the prompt line is cleared, since the fill takes its attribute
  // from the current colour.
  app.colour() = colour;
  app.grid().Fill(20, 0, 20, term::kCols - 1, ' ', app.colour().standard());
  if (picked == 0) return {};
  const Decimal price = prices[priced[static_cast<size_t>(picked - 1)]];
  // Equal prices are booked at the lowest level that has them: with 5, 6, 5 at levels 1 to 3,
  // picking the last entry gives level 1. Level 7 is what remains when none of the first six
  // matches.
  for (int n = 1; n <= 6; ++n) {
    if (prices[n] == price) return {n, price};
  }
  return {7, price};
}

// Chooses the level the return is booked at (step by step as the item's
// prices allow).
Booking ChooseLevel(App& app, workarea::Area& area) {
  Fields f(area);
  // Indexed by level, 1 to 7; slot 0 is not used.
  Decimal prices[8];
  std::vector<int> priced;
  for (int n = 1; n <= 7; ++n) {
    prices[n] = f.Number(Level("PRICE", n));
    if (prices[n] > 0) priced.push_back(n);
  }
  const Decimal unit = f.Number("UNITPRICE");
  if (priced.empty() && unit.IsZero()) {
    const Decimal price = AskUnitPrice(app);
    if (price.IsZero()) {
      ui::MSG(app, kNoReturn);
      return {};
    }
    // The price goes in as level 1 too, the level returned below. This is a write of its own, so
    // the price stays on the item even when the return is not booked afterwards.
    const bool stored = app.RetryOrSkip("Cannot write " + app.LISTFL, [&] {
      Status s = area.Put("UNITPRICE", Value::Number(price));
      if (s.ok()) s = area.Put("PRICE1", Value::Number(price));
      if (s.ok()) s = StoreFigures(area);
      if (!s.ok()) area.DiscardChanges();
      return s;
    });
    if (!stored) return {};
    return {1, price};
  }
  // Only a unit price is on record, so there is no level to choose from and level 1 is taken.
  if (priced.empty()) return {1, prices[1]};
  if (priced.size() == 1) return {priced[0], prices[priced[0]]};
  return PickLevel(app, prices, priced);
}

// The first of `fields` above 0 lowered by `quantity`; none when none is.
void LowerLatest(Fields& f, const std::vector<std::string>& fields,
                 const Decimal& quantity, NumberChanges& changes) {
  // The caller lists the latest period first. The whole quantity comes off one field: with WK12 at
  // 5 and the later weeks at 0, a return of 2 leaves WK12 at 3.
  for (const std::string& field : fields) {
    const Decimal v = f.Number(field);
    if (v > 0) {
      changes.push_back({field, v - quantity});
      return;
    }
  }
}

// Takes the return out of the sales figures; false when nothing was stored.
bool AdjustSales(App& app, workarea::Area& area, const Booking& booking,
                 const Decimal& quantity) {
  Fields f(area);
  const Decimal sold = f.Number(Level("YTD", booking.level));
  // The year's count stops at 0: 3 sold and 5 returned gives 0, not -2.
  NumberChanges changes = {
      {Level("YTD", booking.level), sold > quantity ? sold - quantity : Decimal()}};
  std::vector<std::string> weeks, months;
  // Weeks run from 53 down and months from December down, so the first one above 0 is the latest
  // with sales.
  for (int w = 53; w >= 1; --w) weeks.push_back(Level("WK", w));
  for (int m = 11; m >= 0; --m) months.push_back(std::string(kMonths[m]) + "ACT");
  LowerLatest(f, weeks, quantity, changes);
  LowerLatest(f, months, quantity, changes);
  // One check covers the reads made so far, and it comes before anything is written.
  if (!f.status().ok()) {
    app.RetryOrSkip("Cannot read " + app.LISTFL, [&] { return f.status(); });
    return false;
  }
  if (!FitsFields(app, area, changes)) return false;
  // The new figures are worked out before this block, so a retry writes the same values and does
  // not subtract twice. They go into the record before FixYtd and StoreTotals run, and a failed
  // step discards the changes so that no half-adjusted record stays pending.
  return app.RetryOrSkip("Cannot write " + app.LISTFL, [&] {
    Status s = area.Put("LASTUPD", Value::FromDate(app.clock().Today()));
    if (s.ok()) s = PutNumbers(area, changes);
    if (s.ok()) s = inventory::FixYtd(app);
    if (s.ok()) s = inventory::StoreTotals(app).status();
    if (s.ok()) s = StoreFigures(area);
    if (!s.ok()) area.DiscardChanges();
    return s;
  });
}

// A separate write after the sales figures are stored: when it is refused or skipped, the sales
// adjustment stands.
void PutBackInStock(App& app, workarea::Area& area, const Decimal& quantity) {
  Fields f(area);
  const NumberChanges changes = {{"ONHAND", f.Number("ONHAND") + quantity}};
  if (!FitsFields(app, area, changes)) return;
  app.RetryOrSkip("Cannot write " + app.LISTFL, [&] {
    Status s = PutNumbers(area, changes);
    if (s.ok()) s = StoreFigures(area);
    if (!s.ok()) area.DiscardChanges();
    return s;
  });
}

// Takes one return through code, quantity, price level, sales figures and, if wanted, stock. Each
// step can end it, and once AdjustSales has succeeded the answer about stock no longer undoes
// anything.
void Return(App& app) {
  const CodeEntry e = ReadAndFind(
      app, "STOCKRETUR", "Enter Code Of Returned Item (F3 For List)", "", " Not Found");
  if (e.outcome != CodeEntry::Outcome::kFound) return;
  const std::string& code = e.code;
  workarea::Area& area = app.areas().Current();
  Fields f(area);
  const std::string name = value::AllTrim(f.Text("PROD"));
  const std::string size = value::AllTrim(f.Text("SIZE"));
  ui::CENTER(app, 18, value::TrimRight(" " + name + " " + size));
  Decimal quantity = 1;
  ui::ONE_READ(app, "STOCKRETUR", {{"Quantity Returned", &quantity, "XQTY", "99999.99"}});
  // A quantity below 1 is refused, so 0.50 cannot be returned although the field takes decimals.
  if (ui::Escaped(app) || quantity < 1) {
    ui::MSG(app, kNoReturn);
    return;
  }
  const Booking booking = ChooseLevel(app, area);
  if (booking.level == 0) return;
  app.grid().Fill(18, 0, 18, term::kCols - 1, ' ', app.colour().standard());
  if (!AdjustSales(app, area, booking, quantity)) return;
  if (ui::MSG_YN(app, "Sales Figures Were Adjusted - Return Item(s) To Stock?")) {
    PutBackInStock(app, area, quantity);
  }
  app.grid().Fill(0, 0, 0, term::kCols - 1, ' ', app.colour().standard());
  ui::MSG(app, "              ITEM RETURNED              ", " ",
          "Inventory And Sales Figures Adjusted For:", " ", value::AllTrim(code),
          value::AllTrim(name + "  " + size),
          "Qty Returned: " + Money(quantity) + " @ " + Money(booking.price));
}

}  // namespace

// Handles a single return per call. The inventory is closed however Return ends, so Return can
// simply leave at any step.
void STOCKRETUR(App& app) {
  StartScreen(app);
  if (!InventoryByCode(app)) return;
  Return(app);
  app.RetryOrSkip("Cannot close " + app.LISTFL, [&] { return app.areas().Close(); });
}

}  // namespace vantor::stock
