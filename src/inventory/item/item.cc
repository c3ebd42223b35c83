/*
 * Carries out the item action named in ACTIONFL, keeps the year-to-date totals and toggles the
 * deletion mark. RECALC and RecalcBuffer follow the same path, one on the current record and the
 * other on the buffer: work out the totals, show them, then compare the monthly sales with the
 * total and warn if they differ. Table work goes through RetryOrSkip, and where later steps depend
 * on it, a false result ends the procedure before them.
 */
#include "inventory/item/item.h"

#include <string>
#include <vector>

#include "inventory/history/history.h"
#include "inventory/item/buffer.h"
#include "inventory/item/screen.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "platform/widgets/menu.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::inventory {
namespace {

using value::Decimal;

// Where RECALC shows the year's totals, and how wide.
constexpr int kTotalsRow = 15;
// Both columns match the total fields in ItemForm, so figures written here land on the form's own
// fields. They cover columns 55 to 63 and 65 to 74, leaving 64 free.
constexpr int kTotalCol = 55, kTotalWidth = 9;
constexpr int kGrossCol = 65, kGrossWidth = 10;

// A failed read or a field that is not text gives "", so the warning still appears with that part
// left blank.
std::string TrimmedField(workarea::Area& area, std::string_view field) {
  Result<value::Value> v = area.Get(field);
  return v.ok() && v->IsText() ? value::AllTrim(v->text()) : "";
}

// The warning lines for monthly sales that disagree with the year's total,
// for the item of that name, size and code (each trimmed).
std::vector<std::string> MismatchLines(std::string_view name, std::string_view size,
                                       std::string_view code, const Decimal& sum,
                                       const Decimal& ytd) {
  const std::string item = "ITEM: " + std::string(name) + "   " + std::string(size) +
                           "   " + std::string(code);
  return {value::Upper(item),
          "WARNING - Sum of monthly sales does not agree with the YTD total:",
          " ",
          "Sum of monthly sales...: " + sum.ToFixed(2),
          "YTD Total:.............: " + ytd.ToFixed(2),
          " ",
          "VANTOR will save your data as entered but you should correct",
          "the monthly sales figures or one of the three YTD Sales figures."};
}

// The bell and the warning when `sum` and `ytd` differ; the colour setting
// is kept and the cursor left off.
void WarnOnMismatch(App& app, const std::vector<std::string>& lines, const Decimal& sum,
                    const Decimal& ytd) {
  const term::ColourSetting colour = app.colour();
  if (sum != ytd) {
    ui::BEEP(app, 1);
    ui::MSG(app, lines);
  }
  // Runs on both paths, so the cursor goes off even when the figures agree.
  app.colour() = colour;
  ui::CURSOFF(app);
}

// While BRWSING only the painting is left out; the callers still go on to their check. The
// attribute is that of an idle form field, so the totals look as the form paints them.
void ShowTotals(App& app, const Decimal& total, const Decimal& gross) {
  if (app.BRWSING) return;
  const uint8_t attr = ItemFieldAttr(app);
  app.grid().Write(kTotalsRow, kTotalCol, value::STR(total, kTotalWidth, 2), attr);
  app.grid().Write(kTotalsRow, kGrossCol, value::STR(gross, kGrossWidth, 2), attr);
}

// An area in use can still stand past its last record, as with an empty table, and then there is
// no record to work on.
bool OnRecord(App& app) {
  workarea::Area& area = app.areas().Current();
  return area.InUse() && !area.Eof();
}

}  // namespace

void BSHOP(App& app) {
  // A reference, not a copy: a procedure called below may change ACTIONFL, so do not read it after
  // such a call. An action that matches no branch does nothing.
  const std::string& action = app.ACTIONFL;
  if (action == "INITIAL") {
    ClearBuffer(app);
  } else if (action == "RETRIEVE") {
    app.RetryOrSkip("Cannot read the item", [&] { return RetrieveBuffer(app); });
  } else if (action == "DISPLAY") {
    DrawItemScreen(app);
  } else if (action == "GET") {
    ReadItemForm(app);
  } else if (action == "REPLACE") {
    // FIXYTD looks at the record's own figures, so it runs only once the buffer has been stored
    // there.
    if (app.RetryOrSkip("Cannot store the item", [&] { return ReplaceBuffer(app); })) {
      FIXYTD(app);
    }
  } else if (action == "DISPSTATS") {
    DISPSTATS(app);
  } else if (action == "GETSTATS") {
    (void)GETSTATS(app);
  }
}

void BSHOP(App& app, std::string_view action) {
  app.ACTIONFL = std::string(action);
  BSHOP(app);
}

void RECALC(App& app) {
  YtdTotals totals;
  const bool stored =
      app.RetryOrSkip("Cannot store the item's year-to-date totals",
                      App::Keeping(totals, [&] { return StoreTotals(app); }));
  // When the store was skipped, nothing is shown or checked.
  if (!stored) return;
  ShowTotals(app, totals.total, totals.gross);
  CHECKTOTAL(app);
}

void RecalcBuffer(App& app) {
  const YtdTotals totals = BufferTotals(app);
  // The totals must be in the buffer first, since both the display and the comparison below read
  // them from there.
  app.XYTDTOTAL = totals.total;
  app.XYTDGROSS = totals.gross;
  ShowBufferTotals(app);
  const Decimal sum = BufferMonthlySum(app);
  WarnOnMismatch(app,
                 MismatchLines(value::AllTrim(app.XPROD), value::AllTrim(app.XSIZE),
                               value::AllTrim(app.XPLU), sum, app.XYTDTOTAL),
                 sum, app.XYTDTOTAL);
}

void ShowBufferTotals(App& app) { ShowTotals(app, app.XYTDTOTAL, app.XYTDGROSS); }

void CHECKTOTAL(App& app) {
  if (!OnRecord(app)) return;
  workarea::Area& area = app.areas().Current();
  // Set only after both reads succeed, so an attempt that fails halfway leaves neither changed.
  Decimal sum, ytd;
  if (!app.RetryOrSkip("Cannot read the item's sales", [&] {
        Result<Decimal> s = MonthlyActualSum(app);
        if (!s.ok()) return s.status();
        Result<value::Value> y = area.Get("YTDTOTAL");
        if (!y.ok()) return y.status();
        sum = *s;
        ytd = y->number();
        return Status::Ok();
      })) {
    return;
  }
  WarnOnMismatch(app,
                 MismatchLines(TrimmedField(area, "PROD"), TrimmedField(area, "SIZE"),
                               TrimmedField(area, "PLU"), sum, ytd),
                 sum, ytd);
}

void FIXYTD(App& app) {
  app.RetryOrSkip("Cannot store the item's price levels", [&] { return FixYtd(app); });
}

void RECDELETE(App& app) {
  if (!OnRecord(app)) return;
  workarea::Area& area = app.areas().Current();
  // Read once, before the menu: the label, the error text and the operation all follow from this
  // value.
  const bool deleted = area.Deleted();
  const term::ColourSetting colour = app.colour();
  const std::string box = ui::MAKEBOX(app, 11, 28, 14, 52, "N/W,W/N");
  ui::C4(app);
  widgets::LightBarMenu menu;
  menu.Add(13, 30, deleted ? " UN-DELETE " : " DELETE ").Add(13, 42, " CANCEL ");
  const int choice = menu.Run(app.ui(), "RECDELETE", "", 1);
  ui::UNBOX(app, box);
  app.colour() = colour;
  // Only the first entry goes on. The box is already gone and the colours are back, so this return
  // leaves the screen restored.
  if (choice != 1) return;
  app.RetryOrSkip(deleted ? "Cannot un-delete the item" : "Cannot delete the item", [&] {
    // The choice rests on the mark as it was before the menu, so a retry after a failed commit
    // repeats the same operation and does not toggle the mark back.
    Status s = deleted ? area.Recall() : area.Delete();
    return s.ok() ? area.Commit() : s;
  });
}

}  // namespace vantor::inventory
