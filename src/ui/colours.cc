/*
 * Sets the screens' colour schemes and switches between colour and monochrome display. The flag CM
 * links the two halves: Scheme reads it each time a scheme is applied, and SwitchDisplay changes
 * it and then stores it in the configuration table. A switch does not recolour anything by itself;
 * a scheme has to be applied again.
 */
#include "ui/colours.h"

#include <memory>
#include <string>

#include "platform/table/table.h"
#include "platform/value/value.h"

namespace vantor::ui {
namespace {

void Scheme(App& app, std::string_view colour, std::string_view mono) {
  (void)app.SetColour(app.CM ? colour : mono);
}

Status SaveColourChoice(App& app) {
  const std::string path = (app.data_dir() / "RETAILER.CFG").string();
  table::OpenOptions options;
  options.today = app.clock().Today();
  options.hooks = app.table_hooks();
  Result<std::unique_ptr<table::Table>> cfg = table::Table::Open(path, options);
  if (!cfg.ok()) return cfg.status();
  table::Table& t = **cfg;
  // A table without records is left as it is and counts as success, provided it closes without an
  // error.
  if (t.RecCount() > 0) {
    Status s = t.GoTop();
    if (s.ok()) s = t.Put("COLMONITOR", value::Value::Logical(app.CM));
    if (!s.ok()) {
      (void)t.Close();
      return s;
    }
  }
  return t.Close();
}

Status SwitchDisplay(App& app, bool colour) {
  app.CM = colour;
  app.NEWMENU = true;
  return SaveColourChoice(app);
}

}  // namespace

void C1(App& app) { Scheme(app, "W/B,R/W", "W,N/W"); }
void C2(App& app) { Scheme(app, "B/W", "/W"); }
void C3(App& app) { Scheme(app, "W+/B", "W+"); }
void C4(App& app) { Scheme(app, "N/W,W/N", "N/W,W/N"); }
void C7(App& app) {
  if (app.CM) (void)app.SetColour("B/BG,B/W,,,W+/BG");
}
void CGET(App& app) { Scheme(app, "W/B,N/W,,,W+/B", "W/N,N/W,,,W+/N"); }

term::ColourSetting SchemeColours(App& app, void (*scheme)(App&)) {
  // The scheme can only act on the current setting, so that is copied first and put back after the
  // result is taken.
  const term::ColourSetting saved = app.colour();
  scheme(app);
  term::ColourSetting wanted = app.colour();
  app.colour() = saved;
  return wanted;
}

uint8_t SchemeAttr(App& app, void (*scheme)(App&)) {
  return SchemeColours(app, scheme).standard();
}

Status SETCOL(App& app) { return SwitchDisplay(app, true); }
Status SETMONO(App& app) { return SwitchDisplay(app, false); }

}  // namespace vantor::ui
