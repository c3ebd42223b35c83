// Inventory, New Item: items entered one at a time. An item reaches the
// table only when it is saved: until then it lives in the item buffer (its
// notes in XNOTES, its weekly sales here), so an item dropped, refused or
// cut short by the end of the program leaves nothing behind. At the end
// the inventory is packed and indexed again.
#include <string>

#include "core/item_buffer.h"
#include "inventory/history/history.h"
#include "inventory/item/buffer.h"
#include "inventory/item/checks.h"
#include "inventory/item/item.h"
#include "inventory/window/window.h"
#include "inventory/window/window_internal.h"
#include "platform/term/key.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "platform/workarea/area.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "utilities/indexes.h"

namespace vantor::inventory {
namespace {

namespace key = term::key;
using value::Decimal;
using value::Value;
using workarea::Area;

Area& Inventory(App& app) { return app.areas().Current(); }

// No record is current while an item is entered (it has none yet), so the
// screen shows no other item's deletion mark or notes.
void StandOnNoItem(App& app) {
  app.RetryOrSkip("Cannot write " + app.LISTFL, [&] { return Inventory(app).GoTo(0); });
}

// The buffer of the item just entered as the start of the next one: the
// same item without its code, notes and sales of its own yet.
void KeepForCopy(App& app) {
  app.XPLU = std::string(app.XPLU.size(), ' ');
  app.XNOTES.clear();
  for (Decimal* month :
       {&app.XJANACT, &app.XFEBACT, &app.XMARACT, &app.XAPRACT, &app.XMAYACT,
        &app.XJUNACT, &app.XJULACT, &app.XAUGACT, &app.XSEPACT, &app.XOCTACT,
        &app.XNOVACT, &app.XDECACT, &app.XJANLST, &app.XFEBLST, &app.XMARLST,
        &app.XAPRLST, &app.XMAYLST, &app.XJUNLST, &app.XJULLST, &app.XAUGLST,
        &app.XSEPLST, &app.XOCTLST, &app.XNOVLST, &app.XDECLST}) {
    *month = 0;
  }
}

// One new item in the buffer: the form first, then the keys of the
// new-item screen until the item is saved or dropped.
class NewItem {
 public:
  NewItem(App& app, bool audit) : app_(app), audit_(audit) {}

  void Run() {
    Edit();
    for (;;) {
      if (app_.quitting()) return;
      KeyLine(app_, "F1Help  F4Edit  F8Hist  F9Text  F10Exit",
              {{1, "F1"}, {9, "F4"}, {17, "F8"}, {25, "F9"}, {33, "F10"}});
      const term::Key k = app_.keyboard().Inkey(0);
      switch (k) {
        case key::kF4:
          Edit();
          break;
        case key::kF8:
          SalesHistory(app_, "  Enter Weekly Or Monthly Sales History ?", &weeks_);
          break;
        case key::kF9:
          TEXTEDIT(app_);
          break;
        case key::kF1:
          win::NewItemHelp(app_);
          break;
        case key::kF10:
        case key::kEscape:
        case key::kEof:
          return Finish();
        default:
          break;
      }
    }
  }

 private:
  // F4: the form, then the year's totals of its price levels worked out
  // and shown.
  void Edit() {
    win::RunItemForm(app_);
    const YtdTotals totals = BufferTotals(app_);
    app_.XYTDTOTAL = totals.total;
    app_.XYTDGROSS = totals.gross;
    ui::Say(app_, 15, 55, value::STR(totals.total, 9, 2));
    ui::Say(app_, 15, 65, value::STR(totals.gross, 7, 0));
    app_.grid().Fill(24, 0, 24, term::kCols - 1, ' ', app_.colour().standard());
  }

  // F10: stores the item when asked to and when it may be stored; the
  // screen then shows it as stored.
  void Finish() {
    if (!ui::MSG_YN(app_, "  Save This Record ?")) return;
    const bool no_data = !core::NewItemHasNameAndPrice(app_);
    const bool no_code = !CodeIsFree(app_, &app_.XPLU, 0, "ADDREC");
    if (no_data) SayNoNameOrPrice(app_);
    if (no_code) SayNoValidCode(app_);
    ui::CURSOFF(app_);
    if (no_data || no_code) return;
    core::FillNewItemDefaults(app_);
    if (!app_.RetryOrSkip("Cannot store the new item in " + app_.LISTFL,
                          [&] { return Append(); })) {
      return;
    }
    FIXYTD(app_);
    if (audit_) {
      app_.RetryOrSkip("Cannot print the audit trail of the new item",
                       [&] { return win::PrintAuditTrail(app_); });
    }
    // What was stored: pack 1, the adjusted cost, price levels cleared.
    BSHOP(app_, "RETRIEVE");
    PaintBuffer(app_);
    ShowBufferTotals(app_);
  }

  // The item's record, appended with everything the item holds ("REPLACE"
  // without FIXYTD, the totals, notes and weekly sales); on a failure the
  // record goes away again.
  Status Append() {
    Area& area = Inventory(app_);
    Status s = area.AppendBlank();
    if (s.ok()) s = ReplaceBuffer(app_);
    if (s.ok()) s = area.Put("YTDTOTAL", Value::Number(app_.XYTDTOTAL));
    if (s.ok()) s = area.Put("YTDGROSS", Value::Number(app_.XYTDGROSS));
    if (s.ok() && !app_.XNOTES.empty()) s = area.Put("NOTES", Value::Memo(app_.XNOTES));
    for (size_t w = 0; s.ok() && w < weeks_.size(); ++w) {
      if (!weeks_[w].IsZero())
        s = area.Put("WK" + std::to_string(w + 1), Value::Number(weeks_[w]));
    }
    if (!s.ok()) area.DiscardChanges();
    return s;
  }

  App& app_;
  const bool audit_;
  WeeklySales weeks_{};
};

}  // namespace

void ADDREC(App& app) {
  const bool audit = ui::MSG_YN(app, " Print Audit Trail Of New Entries ?");
  if (ui::Escaped(app)) return;
  if (audit && !ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again ?"))
    return;
  if (!app.RetryOrSkip("Cannot open " + app.LISTFL,
                       [&] { return UseInventoryBy(app, app.NAMEINDX); })) {
    return;
  }
  if (app.XPRV < 2) return;
  app.ADDING = true;
  StandOnNoItem(app);
  BSHOP(app, "INITIAL");
  BSHOP(app, "DISPLAY");
  while (!app.quitting()) {
    NewItem(app, audit).Run();
    if (app.quitting()) break;
    const int choice = ui::MENU_V(app, "\xB4 SELECT \xC3", " Enter A New Item   ",
                                  " Copy The Last Item ", " Quit               ");
    ui::CURSOFF(app);
    if (choice != 1 && choice != 2) break;
    StandOnNoItem(app);
    ShowDeletedStatus(app);
    if (choice == 1) {
      BSHOP(app, "INITIAL");
      ui::Say(app, 15, 55, std::string(19, ' '));  // the last item's totals
    } else {
      KeepForCopy(app);
    }
  }
  if (!app.quitting()) utilities::RE_INDEX(app);
  app.ADDING = false;
}

}  // namespace vantor::inventory
