// Inventory, New Item: items entered one at a time, each into a record of
// its own appended for it, which is stored when the item is saved and
// marked deleted otherwise; at the end the inventory is packed and indexed
// again, so the dropped records are gone.
#include <filesystem>
#include <string>

#include "inventory/buffer.h"
#include "inventory/history.h"
#include "inventory/item.h"
#include "inventory/item_window.h"
#include "inventory/win_internal.h"
#include "platform/term/key.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "platform/workarea/area.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "utilities/indexes.h"
#include "utilities/work.h"

namespace vantor::inventory {
namespace {

namespace key = term::key;
using value::Decimal;
using value::Value;
using workarea::Area;

bool IsBlank(std::string_view s) { return value::TrimRight(s).empty(); }

Area& Inventory(App& app) { return app.areas().Current(); }

// The printer test before an audit trail: true once the printer is ready,
// false when the user stops trying.
bool PrinterReady(App& app) {
  for (;;) {
    const device::PrintChannel* printer = app.printer();
    if (printer != nullptr && printer->Ready()) return true;
    if (!ui::MSG_YN(app, "  Printer Not Ready - Do You Want To Try Again ?"))
      return false;
  }
}

// The number (from 1) of the open index file named `name`, 0 when none is.
int IndexNumber(const Area& area, std::string_view name) {
  for (int n = 1; n <= area.IndexCount(); ++n) {
    const std::string stem = std::filesystem::path(area.IndexPath(n)).stem().string();
    if (value::Upper(stem) == value::Upper(name)) return n;
  }
  return 0;
}

// A new blank record, current, with its status on row 0 (the screen was
// drawn on another record); its number, or 0 when it could not be made.
int64_t AppendItem(App& app) {
  int64_t rec = 0;
  utilities::Retrying(app, "Cannot add a record to " + app.LISTFL, [&] {
    Status s = Inventory(app).AppendBlank();
    if (s.ok()) rec = Inventory(app).RecNo();
    return s;
  });
  if (rec != 0) ShowDeletedStatus(app);
  return rec;
}

// The buffer of the item just entered as the start of the next one: the
// same item without its code and without sales of its own yet.
void KeepForCopy(App& app) {
  app.XPLU = std::string(app.XPLU.size(), ' ');
  for (Decimal* month :
       {&app.XJANACT, &app.XFEBACT, &app.XMARACT, &app.XAPRACT, &app.XMAYACT,
        &app.XJUNACT, &app.XJULACT, &app.XAUGACT, &app.XSEPACT, &app.XOCTACT,
        &app.XNOVACT, &app.XDECACT, &app.XJANLST, &app.XFEBLST, &app.XMARLST,
        &app.XAPRLST, &app.XMAYLST, &app.XJUNLST, &app.XJULLST, &app.XAUGLST,
        &app.XSEPLST, &app.XOCTLST, &app.XNOVLST, &app.XDECLST}) {
    *month = 0;
  }
}

// One new item on its appended record: the form first, then the keys of
// the new-item screen until the item is saved or dropped.
class NewItem {
 public:
  NewItem(App& app, bool audit, int64_t rec) : app_(app), audit_(audit), rec_(rec) {}

  void Run() {
    Edit();
    for (;;) {
      if (app_.quitting()) return Drop();
      KeyLine(app_, "F1Help  F4Edit  F8Hist  F9Text  F10Exit",
              {{1, "F1"}, {9, "F4"}, {17, "F8"}, {25, "F9"}, {33, "F10"}});
      const term::Key k = app_.keyboard().Inkey(0);
      switch (k) {
        case key::kF4:
          Edit();
          break;
        case key::kF8:
          if (Current()) SalesHistory(app_, "  Enter Weekly Or Monthly Sales History ?");
          break;
        case key::kF9:
          if (Current()) TEXTEDIT(app_);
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
  // Makes the item's record current again: the pick lists and look-ups of
  // the form and the code check move about the table.
  bool Current() {
    return utilities::Retrying(app_, "Cannot read the new item in " + app_.LISTFL,
                               [&] { return Inventory(app_).GoTo(rec_); });
  }

  // F4: the form, then the year's totals of its price levels shown and
  // written into the record.
  void Edit() {
    win::RunItemForm(app_);
    const YtdTotals totals = BufferTotals(app_);
    app_.XYTDTOTAL = totals.total;
    app_.XYTDGROSS = totals.gross;
    ui::Say(app_, 15, 55, value::STR(totals.total, 9, 2));
    ui::Say(app_, 15, 65, value::STR(totals.gross, 7, 0));
    if (Current()) {
      utilities::Retrying(app_, "Cannot store the new item's totals", [&] {
        Status s = Inventory(app_).Put("YTDTOTAL", Value::Number(totals.total));
        if (s.ok()) s = Inventory(app_).Put("YTDGROSS", Value::Number(totals.gross));
        return s;
      });
    }
    app_.grid().Fill(24, 0, 24, term::kCols - 1, ' ', app_.colour().standard());
  }

  // F10: saves the item when asked to and when it may be saved, else the
  // record is dropped.
  void Finish() {
    if (!ui::MSG_YN(app_, "  Save This Record ?")) return Drop();
    const bool no_data =
        IsBlank(app_.XPROD) || app_.XUNITPRICE < Decimal::FromScaled(1, 2);
    const bool no_code = !IsBlank(app_.XPLU) && !CodeIsFree();
    if (no_data)
      ui::MSG(app_, "No Data In Item Name Or Price", "So The Item Was Not Saved.");
    if (no_code)
      ui::MSG(app_, "No Valid Item Code Was Entered", "So The Item Was Not Saved.");
    ui::CURSOFF(app_);
    if (no_data || no_code || !Current()) return Drop();
    if (IsBlank(app_.XCLASS)) app_.XCLASS = value::PadRight("NONE", 13);
    BSHOP(app_, "REPLACE");
    if (audit_) {
      utilities::Retrying(app_, "Cannot print the audit trail of the new item",
                          [&] { return win::PrintAuditTrail(app_); });
    }
  }

  void Drop() {
    if (!Current()) return;
    utilities::Retrying(app_, "Cannot drop the new item from " + app_.LISTFL,
                        [&] { return Inventory(app_).Delete(); });
  }

  // Whether XPLU is free, asking for another code while another item has
  // it. False when the user gave up (XPLU is blank then).
  bool CodeIsFree() {
    for (;;) {
      bool taken = false;
      if (!utilities::Retrying(app_, "Cannot look the code up in " + app_.LISTFL, [&] {
            const Result<bool> r = CodeTaken();
            if (r.ok()) taken = *r;
            return r.status();
          })) {
        return true;
      }
      if (!taken) return true;
      AskAnotherCode();
      if (ui::Escaped(app_)) {
        app_.XPLU = std::string(app_.XPLU.size(), ' ');
        return false;
      }
      if (IsBlank(app_.XPLU)) return true;
    }
  }

  void AskAnotherCode() {
    const term::ScopedBinding no_help(app_.keyboard(), key::kF1, nullptr);
    ui::ONE_READ(app_, "ADDREC",
                 {{"This Code Already Exists - Please Enter Another ", &app_.XPLU, "XPLU",
                   "!!!!!!!!!!!!"}});
  }

  // Whether an item other than the new one has the code XPLU exactly. A
  // record marked deleted holds no item (a dropped new item's record among
  // them): the pack at the end removes it.
  Result<bool> CodeTaken() {
    Area& area = Inventory(app_);
    const int alpha = IndexNumber(area, app_.ALPHAINDX);
    const int order = area.order();
    if (alpha == 0)
      return Status::NotFound("the index " + app_.ALPHAINDX + " is not open");
    VANTOR_RETURN_IF_ERROR(area.SetOrder(alpha));
    Result<bool> found = area.Seek(Value::Char(app_.XPLU));
    bool taken = false;
    while (found.ok() && *found && !area.Eof() && area.KeyValue().text() == app_.XPLU) {
      if (area.RecNo() != rec_ && !area.Deleted()) {
        taken = true;
        break;
      }
      const Status s = area.Skip(1);
      if (!s.ok()) found = s;
    }
    const Status back = area.SetOrder(order);
    if (!found.ok()) return found.status();
    VANTOR_RETURN_IF_ERROR(back);
    return taken;
  }

  App& app_;
  const bool audit_;
  const int64_t rec_;
};

}  // namespace

void ADDREC(App& app) {
  const bool audit = ui::MSG_YN(app, " Print Audit Trail Of New Entries ?");
  if (ui::Escaped(app)) return;
  if (audit && !app.PRFILE && !PrinterReady(app)) return;
  if (!utilities::Retrying(app, "Cannot open " + app.LISTFL,
                           [&] { return UseInventoryBy(app, app.NAMEINDX); })) {
    return;
  }
  if (app.XPRV < 2) return;
  app.ADDING = true;
  BSHOP(app, "INITIAL");
  BSHOP(app, "DISPLAY");
  for (int64_t rec = AppendItem(app); rec != 0 && !app.quitting();) {
    NewItem(app, audit, rec).Run();
    if (app.quitting()) break;
    const int choice = ui::MENU_V(app, "\xB4 SELECT \xC3", " Enter A New Item   ",
                                  " Copy The Last Item ", " Quit               ");
    ui::CURSOFF(app);
    if (choice != 1 && choice != 2) break;
    rec = AppendItem(app);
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
