// Finding an item (the FIND BY menu) and the item window: one item of the
// inventory at a time, moved through in the user's order, with a key for
// each thing that can be done to it.
#include "inventory/window/window.h"

#include <string>

#include "inventory/browse/browse.h"
#include "inventory/history/history.h"
#include "inventory/item/buffer.h"
#include "inventory/item/checks.h"
#include "inventory/item/item.h"
#include "inventory/item/screen.h"
#include "inventory/window/window_internal.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "platform/workarea/area.h"
#include "ui/colours.h"
#include "ui/keys.h"
#include "ui/lookup.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::inventory {
namespace {

namespace key = term::key;
using workarea::Area;

class ItemWindow {
 public:
  // `table_view` is the screen to put back when the window returns to the
  // table view (`switched`).
  ItemWindow(App& app, bool switched, const term::Grid& table_view)
      : app_(app), switched_(switched), table_view_(table_view) {}

  void Run() {
    for (;;) {
      if (!area().InUse() || app_.quitting()) return;
      if (app_.NEWAD) Paint();
      DrawKeyLine();
      const term::Key k = app_.keyboard().Inkey(0);
      switch (k) {
        case key::kDown:
          Step(1);
          break;
        case key::kUp:
          Step(-1);
          break;
        case key::kF1:
          win::ItemWindowHelp(app_);
          break;
        case key::kF2:
          if (View()) return;
          break;
        case key::kF3:
          Find();
          break;
        case key::kF4:
          Edit();
          break;
        case key::kF5:
          Delete();
          break;
        case key::kF6:
          win::CompareStock(app_);
          break;
        case key::kF7:
          Mark();
          break;
        case key::kF8:
          History();
          break;
        case key::kF9:
          TEXTEDIT(app_);
          ShowDeletedStatus(app_);  // the editor leaves row 0 blank
          break;
        case key::kF10:
        case key::kEscape:
        case key::kEof:
          return Leave();
        default:
          break;
      }
    }
  }

 private:
  Area& area() { return app_.areas().Current(); }

  bool GoTo(int64_t rec) {
    return app_.RetryOrSkip("Cannot read the item in " + app_.LISTFL,
                            [&] { return area().GoTo(rec); });
  }

  // The buffer from the current record, to be painted.
  void Read() {
    BSHOP(app_, "RETRIEVE");
    app_.NEWAD = true;
  }

  void Paint() {
    PaintBuffer(app_);
    app_.keyboard().Bind(key::kF3, ui::LookupHandler(app_));
    app_.keyboard().Unbind(key::kF4);
    ShowDeletedStatus(app_);
    app_.NEWAD = false;
  }

  void DrawKeyLine() {
    KeyLine(app_,
            "F1Help F2View F3Find F4Edit F5Dele F6Comp F7Mark F8Hist F9Text F10Exit",
            {{1, "F1"},
             {8, "F2"},
             {15, "F3"},
             {22, "F4"},
             {29, "F5"},
             {36, "F6"},
             {43, "F7"},
             {50, "F8"},
             {57, "F9"},
             {64, "F10"},
             {73, "\x18"},
             {76, "\x19"}});
  }

  // Down (n = 1) and Up (n = -1): the next or previous item in the order.
  void Step(int n) {
    const int64_t here = area().RecNo();
    if (!app_.RetryOrSkip("Cannot move in " + app_.LISTFL,
                          [&] { return area().Skip(n); })) {
      GoTo(here);
      return;
    }
    if (n > 0 ? area().Eof() : area().Bof()) {
      GoTo(here);
      ui::MSG(app_, n > 0 ? "This Is The Last Record" : "This Is The First Record");
      ui::CURSOFF(app_);
      return;
    }
    Read();
  }

  // F2: over to the table view and back. True when the window ends.
  bool View() {
    if (switched_) {
      app_.grid() = table_view_;
      return true;
    }
    const term::Grid screen = app_.grid();
    app_.SWITCHED = true;
    const term::Key how = T_BRWS(app_);
    app_.SWITCHED = false;
    if (how == key::kEscape || !area().InUse()) {
      Close();
      return true;
    }
    app_.grid() = screen;
    if (area().Eof()) {
      app_.RetryOrSkip("Cannot read " + app_.LISTFL, [&] { return area().GoTop(); });
    }
    Read();
    return false;
  }

  // F3: another item by code or name; the buffer is read again whatever
  // the find gave, since the entry was typed into it.
  void Find() {
    const std::optional<int64_t> rec = FindByCodeOrName(app_);
    if (!rec || !area().InUse() || !GoTo(*rec)) return;
    Read();
  }

  // F4: the form, stored into the record unless the name was emptied or
  // the code is another item's and no free one was given; the buffer then
  // shows what the record holds (the totals, and the price levels that
  // were cleared).
  void Edit() {
    if (app_.XPRV < 2) return;
    const int64_t here = area().RecNo();
    const std::string code = app_.XPLU;
    win::RunItemForm(app_);
    if (!GoTo(here)) return;
    if (Storable(code, here)) {
      BSHOP(app_, "REPLACE");
      RECALC(app_);
    }
    Read();
  }

  // Whether the edited item may be stored over record `here`, whose code
  // was `code`; says why not when it may not.
  bool Storable(const std::string& code, int64_t here) {
    bool ok = true;
    if (value::TrimRight(app_.XPROD).empty()) {
      SayNoNameOrPrice(app_);
      ok = false;
    } else if (app_.XPLU != code && !CodeIsFree(app_, &app_.XPLU, here, "EDREC")) {
      SayNoValidCode(app_);
      ok = false;
    }
    ui::CURSOFF(app_);
    return ok && GoTo(here);
  }

  void Delete() {
    if (app_.XPRV < 3) {
      ui::MSG(app_, "Sorry - You Do Not Have The Access", "Level Required To Do That.");
      ui::CURSOFF(app_);
      return;
    }
    RECDELETE(app_);
    ShowDeletedStatus(app_);
  }

  // F7: the item's mark switched over, in the record and on screen.
  void Mark() {
    bool marked = false;
    const std::string what = "Cannot change the mark in " + app_.LISTFL;
    // Two steps, so that retrying a failed commit does not switch it back.
    if (!app_.RetryOrSkip(what,
                          [&] {
                            Result<bool> now = ToggleMark(app_);
                            if (now.ok()) marked = *now;
                            return now.status();
                          }) ||
        !app_.RetryOrSkip(what, [&] { return area().Commit(); })) {
      return;
    }
    app_.XPRTFLAG = marked;
    app_.grid().Write(12, 15, marked ? "Y" : "N", SchemeAttr(app_, ui::C3));
  }

  void History() {
    if (app_.XPRV < 2) {
      ui::MSG(app_, "Access To Sales History Requires", "Higher Access Priviledges");
      ui::CURSOFF(app_);
      return;
    }
    const int64_t here = area().RecNo();
    SalesHistory(app_, "  Get Weekly Or Monthly Sales History ?");
    if (area().InUse() && GoTo(here)) Read();
  }

  // F10 and Escape. From the table view the Escape pushed ends it too.
  void Leave() {
    if (!switched_) return Close();
    app_.grid() = table_view_;
    app_.keyboard().Push(key::kEscape);
  }

  void Close() {
    ui::CLS(app_);
    (void)app_.areas().Close();
  }

  App& app_;
  const bool switched_;
  const term::Grid table_view_;
};

}  // namespace

void EDREC(App& app, int64_t record) {
  const bool switched = app.SWITCHED;
  term::Grid table_view = app.grid();
  if (!switched && !app.RetryOrSkip("Cannot open " + app.LISTFL,
                                    [&] { return UseInventoryInOrder(app); })) {
    return;
  }
  Area& area = app.areas().Current();
  if (!area.InUse()) return;
  app.RetryOrSkip("Cannot read the item in " + app.LISTFL, [&] {
    Status s = area.GoTo(record);
    return s.ok() && area.Eof() ? area.GoTop() : s;
  });
  BSHOP(app, "INITIAL");
  BSHOP(app, "RETRIEVE");
  BSHOP(app, "DISPLAY");
  app.NEWAD = true;
  ItemWindow(app, switched, table_view).Run();
}

void FINDREC(App& app) {
  if (!app.RetryOrSkip("Cannot open " + app.LISTFL,
                       [&] { return ui::UseInventory(app, {app.INDXFL}); })) {
    return;
  }
  Area& area = app.areas().Current();
  for (;;) {
    if (!area.InUse() || app.quitting()) return;
    const int choice =
        ui::MENU_V(app, "\xB4 FIND BY \xC3", " Code        ", " Name        ",
                   " First Item  ", " Last Item   ", " Quit        ");
    ui::CURSOFF(app);
    int64_t rec = 0;
    if (choice == 1 || choice == 2) {
      app.FND = false;
      rec = GETRECORD(app, choice == 1 ? "CODE" : "NAME");
      if (!app.FND) continue;
    } else if (choice == 3 || choice == 4) {
      if (!app.RetryOrSkip("Cannot read " + app.LISTFL, [&] {
            return choice == 3 ? area.GoTop() : area.GoBottom();
          })) {
        continue;
      }
      rec = area.RecNo();
    } else {
      return;
    }
    EDREC(app, rec);
    return;
  }
}

}  // namespace vantor::inventory
