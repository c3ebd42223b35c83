#include "shell/stubs.h"

#include <memory>

#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "shell/config.h"
#include "shell/session.h"
#include "ui/colours.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::shell {
namespace {

// The first code of three non-blank characters in RETLOC.DBF, or "".
std::string FirstListedLocation(App& app) {
  table::OpenOptions options;
  options.read_only = true;
  Result<std::unique_ptr<table::Table>> opened =
      table::Table::Open((app.data_dir() / "RETLOC.DBF").string(), options);
  if (!opened.ok()) return "";
  table::Table& t = **opened;
  std::string found;
  for (int64_t n = 1; n <= t.RecCount() && found.empty(); ++n) {
    if (!t.GoTo(n).ok()) break;
    Result<value::Value> loc = t.Get("LOC");
    if (!loc.ok() || !loc->IsText()) continue;
    const std::string code = value::Upper(value::AllTrim(loc->text()));
    if (code.size() == 3) found = code;
  }
  (void)t.Close();
  return found;
}

// Until locations can be chosen and made, the location in use gets an
// empty inventory with its three indexes when it has none, so the menus
// that open the inventory find one.
void EnsureInventory(App& app) {
  data::DataDir where;
  where.dir = app.data_dir().string();
  where.today = app.clock().Today();
  if (where.Exists(app.LISTFL + ".DBF")) return;
  for (;;) {
    Status s = data::MKDBF(where, data::Layout::kInv, app.LISTFL);
    if (s.ok()) s = data::PackAndIndexInventory(where, app.XLOC);
    if (s.ok()) return;
    if (app.ShowError("Cannot create the inventory " + app.LISTFL, s, {.retry = true}) !=
        widgets::ErrorChoice::kRetry) {
      return;
    }
  }
}

}  // namespace

// Until passwords can be switched on everybody works at level 3. The
// requirement flag is still read, so that leaving the program writes back
// what the configuration held.
void PASSWORD(App& app) {
  Result<ConfigSettings> settings = ReadConfigSettings(app);
  app.XACTIVE = settings.ok() && settings->active;
  app.XPRV = 3;
  ui::C1(app);
  ui::CLS(app);
}

// Until locations can be chosen, a current location that is not usable is
// replaced by the first one the location table lists (with none there the
// user is asked whether to leave, so that the main loop never spins), and
// its inventory becomes the current one.
void LOCSEL(App& app) {
  if (value::AllTrim(app.XLOC).size() < 3) app.XLOC = FirstListedLocation(app);
  if (!app.XLOC.empty()) {
    app.LISTFL = app.XLOC + "INV";
    EnsureInventory(app);
    return;
  }
  if (ui::MSG_YN(app, "  Invalid Selection - Do you Want To Quit ?"))
    EndWithoutSaving(app);
}

void RE_INDEX(App& /*app*/) {}
void LOOKUP(App& /*app*/) {}
void HELP(App& /*app*/) {}

void FINDREC(App& /*app*/) {}
void ADDREC(App& /*app*/) {}
void BRWS(App& /*app*/) {}
void ORMENU(App& /*app*/) {}
void ICOPY(App& /*app*/) {}
void TRANS(App& /*app*/) {}
void SHIPMENT(App& /*app*/) {}
void INVREAD(App& /*app*/) {}
void STOCKRETUR(App& /*app*/) {}

void KBDREAD(App& /*app*/) {}
void PLUREAD(App& /*app*/) {}
void POS(App& /*app*/) {}
void FLAGOFF(App& /*app*/) {}
void LAB(App& /*app*/) {}
void PLIST(App& /*app*/) {}
void CATALOG(App& /*app*/) {}
void YRCLOSE(App& /*app*/) {}
void YREV(App& /*app*/) {}

void SALES(App& /*app*/) {}
void ONHAND(App& /*app*/) {}
void TOP10(App& /*app*/) {}
void ANALYSIS(App& /*app*/) {}
void AUDIT(App& /*app*/) {}
void LOWSTOCK(App& /*app*/) {}
void OVERSTOCK(App& /*app*/) {}
std::string INVOICE(App& /*app*/, std::string_view /*action*/) { return ""; }
void ORDSOPEN(App& /*app*/) {}
void ORDSRECVD(App& /*app*/) {}
void SUPPLIERS(App& /*app*/) {}
void KFREAD(App& /*app*/, std::string_view /*file*/) {}

void RebuildInventory(App& /*app*/) {}
void EXPORT(App& /*app*/) {}
void FLBROWSE(App& /*app*/) {}
void LOC(App& /*app*/) {}
void STATUS(App& /*app*/) {}
void BU(App& /*app*/) {}
void RESTORE(App& /*app*/) {}

void AccessChoice(App& /*app*/, int /*choice*/) {}

}  // namespace vantor::shell
