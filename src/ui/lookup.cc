#include "ui/lookup.h"

#include <array>

#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::ui {
namespace {

namespace key = term::key;

// The work area the sale entry keeps its inventory in.
constexpr int kSaleEntryArea = 2;

// Where F3 was pressed.
struct Context {
  bool asks = false;        // the name-or-code question comes first
  bool sale_entry = false;  // the sale entry's item field
};

Context ContextOf(std::string_view procedure) {
  static constexpr std::array<std::string_view, 5> kAsking = {
      "KBDREAD", "SHIPMENT", "INVREAD", "STOCKRETUR", "TRANS"};
  const std::string proc = value::Upper(value::AllTrim(procedure));
  if (proc == "ADDITEM") return {true, true};
  for (std::string_view p : kAsking) {
    if (proc == p) return {true, false};
  }
  return {};
}

struct Caller {
  int row, col;
  bool cursor_visible;
  bool cur_on;
  term::ColourSetting colour;
};

void PutBack(App& app, const Caller& caller) {
  app.grid().SetCursor(caller.row, caller.col);
  app.colour() = caller.colour;
}

void PutBackCursorState(App& app, const Caller& caller) {
  app.grid().SetCursorVisible(caller.cursor_visible);
  app.CUR_ON = caller.cur_on;
}

// Opens the inventory in the selected area with one index; the error box
// tells when it cannot be opened.
bool Reopen(App& app, const std::string& index) {
  const Status s = UseInventory(app, {index});
  if (s.ok()) return true;
  (void)app.ShowError("Cannot open " + app.LISTFL, s, {.use_default = true});
  return false;
}

// The name-or-code question: sets the paste flags.
void AskNameOrCode(App& app) {
  const bool by_name = MSG_YN(app, " List By Name Or Code?", " NAME ", " CODE ");
  app.PASTENAME = app.PASTECODE = false;
  if (by_name) {
    app.PASTENAME = Reopen(app, app.NAMEINDX);
  } else if (!Escaped(app)) {
    app.PASTECODE = Reopen(app, app.ALPHAINDX);
  }
}

bool IsInventory(workarea::Area& area) {
  const table::Table& t = area.table();
  return t.FieldCount() >= 10 && value::Upper(t.field(9).name) == "LASTUPD";
}

std::string FieldText(workarea::Area& area, std::string_view field) {
  Result<value::Value> v = area.Get(field);
  return v.ok() && v->IsText() ? v->text() : "";
}

// After a question: the inventory back in code order where its caller
// keeps it.
void ReopenForCaller(App& app, const Context& context) {
  if (!context.asks) return;
  if (context.sale_entry) {
    workarea::WorkAreas& areas = app.areas();
    if (areas.current() != kSaleEntryArea) (void)areas.Close();
    (void)areas.Select(kSaleEntryArea);
    if (Reopen(app, app.ALPHAINDX)) (void)areas.Current().GoTop();
    return;
  }
  (void)Reopen(app, app.ALPHAINDX);
}

}  // namespace

std::string LOOKUP(App& app, std::string_view procedure, int /*line*/,
                   std::string_view /*variable*/) {
  const term::Grid& g = app.grid();
  const Caller caller{g.cursor_row(), g.cursor_col(), g.cursor_visible(), app.CUR_ON,
                      app.colour()};
  // The two buffers are emptied for the value to come; where none can
  // come they get their values back (they may hold the item on screen,
  // which a later store would otherwise write with a blank name and code).
  const std::string plu = app.XPLU, prod = app.XPROD;
  const auto nothing_to_paste = [&] {
    app.XPLU = plu;
    app.XPROD = prod;
  };
  const core::ItemBuffer blank;
  app.XPLU = blank.XPLU;
  app.XPROD = blank.XPROD;
  workarea::WorkAreas& areas = app.areas();
  if (!areas.InUse() || areas.Current().RecCount() == 0) {
    MSG(app, "F3 Was Pressed", " ", "No Items To Look Up", "At This Time");
    (void)areas.Close();
    nothing_to_paste();
    PutBackCursorState(app, caller);
    PutBack(app, caller);
    return "";
  }
  const Context context = ContextOf(procedure);
  if (context.asks) AskNameOrCode(app);
  if (!app.PASTENAME && !app.PASTECODE) {
    nothing_to_paste();
    PutBackCursorState(app, caller);
    PutBack(app, caller);
    return "";
  }
  workarea::Area& area = areas.Current();
  if (!IsInventory(area)) {
    MSG(app, "Not A Valid Inventory File", "No Lookup Available");
    nothing_to_paste();
    PutBack(app, caller);
    return "";
  }
  CURSOFF(app);
  const bool by_name = app.PASTENAME;
  const ListEnd end =
      by_name ? PickFromList(app, "prod+' '+size+'   '+plu", "", {.keys = "plu"})
              : PickFromList(app, "plu+' '+prod+' '+size", "", {.keys = "plu"});
  if (end == ListEnd::kChosen && !area.Eof()) {
    const std::string value = FieldText(area, by_name && !context.asks ? "PROD" : "PLU");
    app.keyboard().Push(key::kHome);
    app.keyboard().PushText(value);
  }
  ReopenForCaller(app, context);
  if (app.INFIELD || caller.cur_on) CURSON(app);
  PutBack(app, caller);
  return "";
}

term::Keyboard::Handler LookupHandler(App& app) {
  return [&app](std::string_view procedure, int line, std::string_view variable) {
    LOOKUP(app, procedure, line, variable);
  };
}

}  // namespace vantor::ui
