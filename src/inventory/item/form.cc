// The item form on the buffer: reading it (the action "GET") and painting
// the buffer's values without editing.
#include <string>
#include <vector>

#include "core/item_buffer.h"
#include "inventory/item/item.h"
#include "inventory/item/screen.h"
#include "platform/term/key.h"
#include "platform/value/decimal.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/lookup.h"
#include "ui/pick_list.h"

namespace vantor::inventory {
namespace {

namespace key = term::key;
using value::Decimal;
using widgets::Field;

// The picture and range the item form gives the field of buffer variable
// `name` ("XUNITPRICE").
core::ItemFieldRule Rule(std::string_view name) {
  return core::ItemFormRule(name.substr(1)).value_or(core::ItemFieldRule{});
}

Field Text(int row, int col, std::string* var, std::string name) {
  const std::string picture(Rule(name).picture);
  return {
      .row = row, .col = col, .var = var, .name = std::move(name), .picture = picture};
}

Field Number(int row, int col, Decimal* var, std::string name) {
  const core::ItemFieldRule rule = Rule(name);
  return {.row = row,
          .col = col,
          .var = var,
          .name = std::move(name),
          .picture = std::string(rule.picture),
          .range = rule.range};
}

Field Flag(int row, int col, bool* var, std::string name) {
  return {.row = row, .col = col, .var = var, .name = std::move(name), .picture = "Y"};
}

Field Day(int row, int col, value::Date* var, std::string name) {
  return {.row = row, .col = col, .var = var, .name = std::move(name)};
}

void AddPriceLevels(App& app, widgets::Form& form) {
  Decimal* sold[] = {&app.XYTD1, &app.XYTD2, &app.XYTD3, &app.XYTD4,
                     &app.XYTD5, &app.XYTD6, &app.XYTD7};
  Decimal* price[] = {&app.XPRICE1, &app.XPRICE2, &app.XPRICE3, &app.XPRICE4,
                      &app.XPRICE5, &app.XPRICE6, &app.XPRICE7};
  for (int n = 0; n < 7; ++n) {
    const std::string level = std::to_string(n + 1);
    form.Add(Number(7 + n, 56, sold[n], "XYTD" + level));
    form.Add(Number(7 + n, 68, price[n], "XPRICE" + level));
  }
}

// The controlling index file of the selected area ("" in record order).
std::string ControllingIndex(App& app) {
  workarea::Area& area = app.areas().Current();
  return area.InUse() ? area.IndexPath(area.order()) : "";
}

// Makes `path` controlling again when it is open (the lists reopen the
// inventory's indexes in name order).
void KeepOrder(App& app, const std::string& path) {
  workarea::Area& area = app.areas().Current();
  if (path.empty() || !area.InUse()) return;
  for (int n = 1; n <= area.IndexCount(); ++n) {
    if (area.IndexPath(n) == path) {
      if (n != area.order()) (void)area.SetOrder(n);  // the record stays either way
      return;
    }
  }
}

// A department or supplier list bound to a key of the form. The form keeps
// its colours and the caller's order stays in force.
term::Keyboard::Handler ListKey(App& app, std::string (*list)(App&)) {
  return [&app, list](std::string_view, int, std::string_view) {
    const term::ColourSetting colour = app.colour();
    const std::string order = ControllingIndex(app);
    list(app);
    KeepOrder(app, order);
    app.colour() = colour;
  };
}

}  // namespace

std::string_view ItemFormColour(const App& app) {
  return app.CM ? "W/B,N/W,,,W+/B" : "W/N,N/W,,,W+/N";
}

uint8_t ItemFieldAttr(App& app) {
  Result<term::ColourSetting> form =
      term::ColourSetting::Parse(ItemFormColour(app), app.colour());
  return widgets::IdleFieldAttr(form.ok() ? *form : app.colour());
}

widgets::Form ItemForm(App& app) {
  widgets::Form form;
  form.Add(Text(4, 8, &app.XPROD, "XPROD"))
      .Add(Text(4, 44, &app.XPLU, "XPLU"))
      .Add(Text(4, 63, &app.XCLASS, "XCLASS"))
      .Add(Text(6, 15, &app.XSIZE, "XSIZE"))
      .Add(Number(7, 17, &app.XPKG, "XPKG"))
      .Add(Number(8, 14, &app.XUNITCOST, "XUNITCOST"))
      .Add(Number(9, 14, &app.XADJCOST, "XADJCOST"))
      .Add(Number(10, 14, &app.XUNITPRICE, "XUNITPRICE"))
      .Add(Flag(11, 18, &app.XTX1, "XTX1"))
      .Add(Flag(11, 24, &app.XTX2, "XTX2"))
      .Add(Flag(12, 15, &app.XPRTFLAG, "XPRTFLAG"))
      .Add(Text(13, 15, &app.XVENDCODE, "XVENDCODE"))
      .Add(Text(15, 3, &app.XSUPPLIER, "XSUPPLIER"))
      .Add(Number(6, 44, &app.XONHAND, "XONHAND"))
      .Add(Day(7, 44, &app.XLASTUPD, "XLASTUPD"))
      .Add(Number(8, 47, &app.XBASTOCK, "XBASTOCK"))
      .Add(Number(9, 47, &app.XROP, "XROP"))
      .Add(Number(10, 47, &app.XROQ, "XROQ"))
      .Add(Number(11, 44, &app.XONORDER, "XONORDER"))
      .Add(Day(12, 44, &app.XORDATE, "XORDATE"))
      .Add(Day(13, 44, &app.XLASTSHIP, "XLASTSHIP"))
      .Add(Number(14, 44, &app.XRECVD, "XRECVD"));
  AddPriceLevels(app, form);
  // A new item has no totals yet: they are worked out when it is stored.
  if (!app.ADDING) {
    form.Add(Number(15, 55, &app.XYTDTOTAL, "XYTDTOTAL"))
        .Add(Number(15, 65, &app.XYTDGROSS, "XYTDGROSS"));
  }
  return form;
}

void RestoreLookupKeys(App& app) {
  app.keyboard().Bind(key::kF3, ui::LookupHandler(app));
  app.keyboard().Unbind(key::kF4);
}

void ReadItemForm(App& app) {
  ShowNotes(app, ScreenNotes(app));
  term::Keyboard& kb = app.keyboard();
  kb.Bind(key::kF3, ListKey(app, ui::POPLIST1));
  kb.Bind(key::kF4, ListKey(app, ui::POPLIST2));
  const Decimal total = app.XYTDTOTAL;
  const Decimal gross = app.XYTDGROSS;
  {
    const term::ScopedBinding f10(kb, key::kF10, ui::KeyHandler(app, ui::RDEXIT2));
    ui::ScopedColour colour(app, ItemFormColour(app));
    (void)ItemForm(app).Read(app.ui(), app.ADDING ? "ADDREC" : "EDREC");
  }
  app.XYTDTOTAL = total;
  app.XYTDGROSS = gross;
  RestoreLookupKeys(app);
}

void PaintBuffer(App& app) {
  ShowNotes(app, ScreenNotes(app));
  {
    ui::ScopedColour colour(app, ItemFormColour(app));
    ItemForm(app).Paint(app.ui());
  }
  RestoreLookupKeys(app);
}

}  // namespace vantor::inventory
