// Sales, Manual: sales typed in item by item for one week.
#include <optional>
#include <string>

#include "core/sale_booking.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "stock/posting/sales_posting.h"
#include "stock/stock_common.h"
#include "ui/box.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"

namespace vantor::stock {
namespace {

using value::Date;
using value::PadRight;
using value::Value;

// The border occupies these rows and columns, so text inside belongs in columns 20 to 60.
constexpr int kTop = 5, kLeft = 19, kBottom = 17, kRight = 61;

// The date of sales and its week; nullopt on Escape.
std::optional<SalesWeek> AskSalesDate(App& app) {
  Date day = app.clock().Today();
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  ui::ONE_READ(app, "KBDREAD", {{"Confirm Or Change Date Of Sales ", &day, "XDATE", ""}});
  app.ui().confirm = confirm;
  if (ui::Escaped(app) || day.IsBlank()) return std::nullopt;
  // The earliest date allowed is worked out from today, not from the date typed.
  const Date first = core::FirstWeekStart(app.clock().Today());
  if (day < first) {
    ui::MSG(app, "Cannot Post Sales Before", " ", ui::FORMDATE(app, first), " ",
            "Your Entries Will Be Made", "Under That Date.");
    if (ui::Escaped(app)) return std::nullopt;
    // An earlier date is not refused: after the message the sales are booked under the first day
    // allowed, as week 0.
    return SalesWeek{first, 0};
  }
  ui::MSG(app, "Your Sales Entries Will Be Posted Under", "The Week Of " + WeekOf(day));
  if (ui::Escaped(app)) return std::nullopt;
  return SalesWeek{day, core::WeekIndex(first, day)};
}

// Leaves out the border columns on both sides, so the frame need not be redrawn.
void ClearBox(App& app, int from, int to) {
  app.grid().Fill(from, kLeft + 1, to, kRight - 1, ' ', app.colour().standard());
}

// Price and quantity of a sale of the current item; false on Escape.
bool AskSale(App& app, Decimal& price, Decimal& quantity) {
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  while (true) {
    // Accepts the price in advance, so the user starts at the quantity. It is pushed on every
    // round, because each read uses one up.
    app.keyboard().Push(term::key::kEnter);
    ui::ONE_READ(app, "KBDREAD",
                 {{"Retail Price :", &price, "XUNITPRICE", "9999.99"},
                  {"Quantity Sold:", &quantity, "XQTY", "@Z 99999.99"}});
    if (ui::Escaped(app)) break;
    // A quantity of 0.5 or a negative one is refused with a beep and set back to 1, while a price
    // the user has changed is kept for the next try.
    if (quantity >= 1 && quantity <= *Decimal::Parse("99999.99")) {
      app.ui().confirm = confirm;
      return true;
    }
    ui::BEEP(app);
    quantity = 1;
  }
  app.ui().confirm = confirm;
  ClearBox(app, 11, 15);
  return false;
}

// Books a sale into the current record; false when nothing was stored.
bool Post(App& app, const SalesWeek& week, const Decimal& price, const Decimal& quantity,
          bool* negative) {
  workarea::Area& area = app.areas().Current();
  Fields f(area);
  core::PriceLevels levels;
  // The levels are copied out, changed in memory by BookSale and written back as a whole, so the
  // record is untouched until every new figure is known.
  for (int i = 0; i < core::PriceLevels::kLevels; ++i) {
    levels.price[i] = f.Number(core::PriceField(i));
    levels.units[i] = f.Number(core::UnitsField(i));
  }
  const std::string weekly = core::WeekField(week.week);
  const std::string monthly = core::MonthField(week.week, week.date);
  const Decimal onhand = f.Number("ONHAND") - quantity;
  Decimal total = f.Number("YTDTOTAL");
  const Decimal week_units = f.Number(weekly), month_units = f.Number(monthly);
  // One check after the last read covers all the fields above, before any sum based on them is
  // used.
  if (!f.status().ok()) {
    app.RetryOrSkip("Cannot read " + app.LISTFL, [&] { return f.status(); });
    return false;
  }
  // A negative result leaves YTDTOTAL alone; on-hand, the week and the month take the quantity in
  // either case.
  if (core::BookSale(levels, price, quantity, core::FullLevels::kKeepPrices) >= 0)
    total = total + quantity;
  NumberChanges changes;
  for (int i = 0; i < core::PriceLevels::kLevels; ++i) {
    changes.emplace_back(core::PriceField(i), levels.price[i]);
    changes.emplace_back(core::UnitsField(i), levels.units[i]);
  }
  changes.emplace_back("YTDTOTAL", total);
  changes.emplace_back("YTDGROSS", levels.Gross());
  changes.emplace_back("ONHAND", onhand);
  changes.emplace_back(weekly, week_units + quantity);
  changes.emplace_back(monthly, month_units + quantity);
  // Every new figure is tested before the first one is put, so a sale is stored whole or not at
  // all.
  if (!FitsFields(app, area, changes)) return false;
  // A failed put or commit drops the pending values, so a retry does not build on half a sale.
  const bool stored = app.RetryOrSkip("Cannot write " + app.LISTFL, [&] {
    Status s = PutNumbers(area, changes);
    if (s.ok()) s = area.Put("LASTUPD", Value::FromDate(week.date));
    if (s.ok()) s = area.Commit();
    if (!s.ok()) area.DiscardChanges();
    return s;
  });
  *negative = stored && onhand < 0;
  // When the write was skipped both results are false, and the caller adds nothing to the gross or
  // the audit trail.
  return stored;
}

void ShowLastEntry(App& app, const std::string& plu, const std::string& prod,
                   const Decimal& quantity, const Decimal& price) {
  ClearBox(app, 11, 15);
  const std::string colour(app.C_POPCOL);
  ui::DRAWLINES(app, 11, 22, 15, 58, colour, colour);
  // The frame is 37 columns wide and the title has 12 characters, so it starts 12 columns in, at
  // column 34.
  ui::Say(app, 11, 22 + (37 - 12) / 2, " LAST ENTRY ");
  ui::Say(app, 12, 24, plu);
  ui::Say(app, 13, 24, prod);
  ui::Say(
      app, 14, 24,
      "Qty Sold: " + value::AllTrim(value::STR(quantity, 8, 2)) + " @ " + Money(price));
}

}  // namespace

// Days of the same week give the same text, since only the start of the week is named.
std::string WeekOf(const Date& day) {
  const Date monday = core::WeekStart(day);
  return value::MonthName(monday.Month()) + " " + std::to_string(monday.Day());
}

void KBDREAD(App& app) {
  StartScreen(app);
  const std::optional<bool> print = Ask(app, "  Print An Audit Trail Of Sales Entries ?");
  if (!print) return;
  // The printer matters only if an audit trail was asked for.
  if (*print && !ui::PrinterReady(app, kPrinterNotReady)) return;
  const std::optional<SalesWeek> week = AskSalesDate(app);
  if (!week) return;
  if (!InventoryByCode(app)) return;
  AuditTrail audit(
      app, *print,
      AuditHeading("SALES ENTERED FOR LOCATION " + app.XLOC + " FOR WEEK OF " +
                       LongDate(app, core::WeekStart(week->date)),
                   {"CODE          PRODUCT                                    QTY     "
                    "PRICE       EXT"},
                   80));
  // Saved before the box changes the colours, and restored as the last step, after the box is
  // removed.
  const term::ColourSetting colour = app.colour();
  const std::string box = ui::MAKEBOX(app, kTop, kLeft, kBottom, kRight, app.C_POPCOL);
  (void)app.SetColour(app.C_POPCOL);
  Decimal gross;
  // Declared outside the loop so that it lasts from one product to the next.
  std::string entry;
  while (!app.quitting()) {
    ClearBox(app, 7, 10);
    ui::Say(app, 8, 22, "Enter The Product Code :");
    ui::CENTER(app, 16, "     ESCAPE To Quit - F3 To Find      ");
    const std::string code = ReadCode(app, "KBDREAD", "Enter The Product Code :", entry);
    if (code.empty() || !InventoryByCode(app)) break;
    // Fetched after InventoryByCode, which runs anew on each round, so the reference belongs to
    // the table now current.
    workarea::Area& area = app.areas().Current();
    bool found = false;
    if (!app.RetryOrSkip("Cannot search " + app.LISTFL,
                         App::Keeping(found, [&] { return SeekCode(area, code); }))) {
      continue;
    }
    if (!found) {
      ui::MSG(app, " Not Found");
      continue;
    }
    Fields f(area);
    const std::string plu = f.Text("PLU"), prod = f.Text("PROD"), size = f.Text("SIZE");
    // The item's own price and a quantity of 1 are offered, so accepting both books one unit at
    // the usual price.
    Decimal price = f.Number("UNITPRICE"), quantity = 1;
    ClearBox(app, 7, 16);
    ui::Say(app, 7, 22, value::AllTrim(code));
    ui::Say(app, 8, 22, prod);
    ui::Say(app, 9, 22, size);
    ui::Say(app, 10, 22,
            "On-Hand: " + value::AllTrim(value::STR(f.Number("ONHAND"), 10, 2)));
    ui::CENTER(app, 16, "Press ENTER To Accept - ESC To Cancel");
    // Escape here cancels this item only; the loop goes back to the code prompt.
    if (!AskSale(app, price, quantity)) continue;
    bool negative = false;
    if (!Post(app, *week, price, quantity, &negative)) continue;
    const Decimal line = quantity * price;
    // Reached only after Post has stored the sale. Three at 4.50 add 13.50.
    gross = gross + line;
    ShowLastEntry(app, plu, prod, quantity, price);
    // The columns and gaps add up to 80, the width given to the heading. The quantity is printed
    // without decimals, though the sale was booked with them.
    audit.Print(PadRight(plu, 12) + "  " + PadRight(prod, 30) + " " + PadRight(size, 6) +
                "   " + value::STR(quantity, 6, 0) + "   " + value::STR(price, 7, 2) +
                " " + value::STR(line, 9, 2));
    // The sale is already stored at this point; the warning follows its line in the audit trail
    // and does not undo it.
    if (negative) {
      audit.Print("CODE NUMBER " + value::AllTrim(code) +
                  " NOW HAS AN ON HAND QUANTITY LESS THAN ZERO.");
      audit.Print("");
      ui::MSG(app, "WARNING!", "THIS ITEM NOW HAS AN ON HAND", "QUANTITY LESS THAN ZERO",
              " ");
    }
  }
  // The total is printed even when no sale was made, and is then zero.
  if (audit.on()) {
    audit.Print("");
    audit.Print("GROSS SALES - " + Money(gross));
  }
  audit.Finish();
  app.RetryOrSkip("Cannot close " + app.LISTFL, [&] { return app.areas().Close(); });
  ui::UNBOX(app, box);
  app.colour() = colour;
}

}  // namespace vantor::stock
