#include "shell/startup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/password.h"
#include "core/version.h"
#include "data/files.h"
#include "data/layouts.h"
#include "data/startup_tables.h"
#include "data/upgrades.h"
#include "platform/device/file_services.h"
#include "platform/table/table.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "shell/config.h"
#include "shell/install_settings.h"
#include "shell/menu_actions.h"
#include "shell/menus.h"
#include "shell/recovery.h"
#include "shell/session.h"
#include "shell/sort_order.h"
#include "shell/stubs.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/keys.h"
#include "ui/lookup.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::shell {
namespace {

namespace key = term::key;

// 80 columns with the two end blocks. The prompts stop at column 58, which leaves room for the 16
// characters of RTITLE that DrawFrame writes from column 62.
constexpr const char* kMenuRow2 =
    "\xDB     Inventory   Sales   Reports   Utility   Access   Exit                    "
    "\xDB";

using Outcome = App::Outcome;

// Dates, bell, confirm, menu wrap and the two keys bound for the whole run.
void FixRunSettings(App& app) {
  widgets::WidgetContext& ui = app.ui();
  ui.century = false;
  ui.bell = false;
  ui.confirm = false;
  ui.menu_wrap = true;
  // Bound before the table steps, since an error there may already stop and wait for a key.
  app.keyboard().Bind(key::kF3, ui::LookupHandler(app));
  app.keyboard().Bind(key::kF1, ui::HelpHandler(app));
}

// Every program-wide variable back at its default, then the colour of
// pop-up boxes and whether colour is used.
void InitVariables(App& app) {
  static_cast<core::ProgramVariables&>(app) = {};
  INITSUP(app);
  app.CM = ColourDisplayPresent(app);
}

// The first user of a new configuration table, from vantor.ini.
Status CreateConfigTable(App& app, const data::DataDir& where) {
  // The settings and the digest are both obtained before the table is touched, so a bad settings
  // file or a failed digest leaves no configuration table behind. The table receives the digest,
  // not the password.
  Result<InstallSettings> settings = LoadInstallSettings(app.data_dir());
  if (!settings.ok()) return settings.status();
  Result<std::string> digest = core::MakePasswordDigest(settings->initial_password);
  if (!digest.ok()) return digest.status();
  return data::EnsureConfigTable(where, {settings->initial_user, *digest},
                                 ColourDisplayPresent(app))
      .status();
}

// Creates RETLOC.DBF and RETAILER.CFG when missing. False when the user
// quit over an error.
bool EnsureTables(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  if (app.Retrying(
          "Cannot create the location table RETLOC.DBF",
          [&] { return data::EnsureLocationTable(where).status(); },
          false) == Outcome::kQuit) {
    return false;
  }
  if (where.Exists(data::kConfigTable)) return true;
  return app.Retrying(
             "Cannot create the configuration table RETAILER.CFG",
             [&] { return CreateConfigTable(app, where); }, false) != Outcome::kQuit;
}

// An empty code list gives an empty string without a call to MAKEPSTRIN. A list such as "27,15"
// becomes the two bytes 1B 0F.
std::string PrinterString(App& app, const std::string& codes) {
  return codes.empty() ? "" : ui::MAKEPSTRIN(app, codes);
}

// Brings RETAILER.CFG up to date and takes the settings of its first
// record. False when the user quit over an error.
bool ReadConfig(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  if (app.Retrying(
          "Cannot bring RETAILER.CFG up to date",
          [&] { return data::UpgradeConfigTable(where).status(); },
          true) == Outcome::kQuit) {
    return false;
  }
  ConfigSettings c;
  const Outcome read = app.Retrying(
      "Cannot read the settings in RETAILER.CFG",
      [&] {
        Result<ConfigSettings> r = ReadConfigSettings(app);
        if (r.ok()) c = *r;
        return r.status();
      },
      true);
  if (read == Outcome::kQuit) return false;
  if (read == Outcome::kDefault) c.sortby = "CODE";  // and the rest as a new table has it
  app.CM = ColourDisplayPresent(app) && c.colmonitor;
  app.INDXFL = c.sortby;
  app.XLOC = c.loc;
  app.XP_COMPRES = PrinterString(app, c.p_compress);
  app.XP_RESET = PrinterString(app, c.p_reset);
  return true;
}

// The title screen, until a key or for three seconds; returns the box's
// handle.
std::string TitleScreen(App& app) {
  ui::CURSOFF(app);
  ui::FUZZSCREEN(app, '\xFA', "R/N+");
  std::string box = ui::MAKEBOX(app, 8, 15, 16, 65, "N/W");
  ui::SayIn(app, 11, 24, value::PadCenter("VANTOR", 32), "B/W");
  ui::SayIn(app, 12, 24,
            value::PadCenter("VERSION " + std::string(core::kProgramVersion), 32), "R/W");
  ui::SayIn(app, 13, 24, value::PadCenter(kMakerNotice, 32), "B/W");
  app.keyboard().Inkey(3000);
  return box;
}

// Only warns; the start goes on either way. When the free space cannot be found out there is no
// message, and exactly kLowDiskSpace bytes is still enough.
void CheckDiskSpace(App& app) {
  Result<uint64_t> free = device::FreeDiskBytes(app.data_dir());
  if (!free.ok() || *free >= kLowDiskSpace) return;
  ui::MSG(app, "You Have " + std::to_string(*free) + " Bytes Of Free Disk Space Left.",
          "To Avoid The Possibility Of A Disk Full Error",
          "When Using VANTOR+ You Should Delete Some", "Of Your Old Or Uneeded Files.");
}

void DrawFrame(App& app) {
  const std::string block(1, '\xDB');
  ui::Say(app, 1, 0, block + app.BOXLINE1 + block);
  ui::Say(app, 2, 0, kMenuRow2);
  ui::Say(app, 3, 0, block + app.BOXLINE2 + block);
  // The title is written apart from the row so that it can have its own colours; without colour it
  // takes those in force.
  if (app.CM) {
    ui::SayIn(app, 2, 62, app.RTITLE, "w/r");
  } else {
    ui::Say(app, 2, 62, app.RTITLE);
  }
}

// The sales log and location table upgrades, with the wait box while a
// table is rebuilt. False when the user quit over an error.
bool UpgradeTables(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  bool waiting = false;
  const auto starting = [&] {
    ui::PLSWAIT(app, true);
    waiting = true;
  };
  const Outcome log = app.Retrying(
      "Cannot bring SALESLOG.DBF up to date",
      [&] { return data::UpgradeSalesLog(where, starting).status(); }, true);
  if (waiting) ui::PLSWAIT(app, false);
  if (log == Outcome::kQuit) return false;
  return app.Retrying(
             "Cannot bring RETLOC.DBF up to date",
             [&] { return data::UpgradeLocationTable(where).status(); },
             true) != Outcome::kQuit;
}

// The inventory table of XLOC, when it exists and RETLOC.DBF lists XLOC.
bool LocationListed(App& app) {
  Result<std::filesystem::path> inventory =
      device::SafeJoin(app.data_dir(), app.XLOC + "INV.DBF");
  if (app.XLOC.empty() || !inventory.ok() || !device::FileExists(*inventory))
    return false;
  table::OpenOptions options;
  options.read_only = true;
  options.hooks = app.table_hooks();
  Result<std::unique_ptr<table::Table>> opened =
      table::Table::Open((app.data_dir() / data::kLocationTable).string(), options);
  if (!opened.ok()) return false;
  table::Table& t = **opened;
  bool found = false;
  for (int64_t n = 1; n <= t.RecCount() && !found; ++n) {
    if (!t.GoTo(n).ok()) break;
    Result<value::Value> loc = t.Get("LOC");
    found = loc.ok() && loc->IsText() &&
            value::Upper(value::AllTrim(loc->text())) == app.XLOC;
  }
  (void)t.Close();
  return found;
}

// Number of fields of the inventory table LISTFL; 0 when the user gave up
// opening it.
int InventoryFieldCount(App& app) {
  int fields = 0;
  app.Retrying(
      "Cannot open " + app.LISTFL,
      [&] {
        table::OpenOptions options;
        options.read_only = true;
        options.hooks = app.table_hooks();
        Result<std::unique_ptr<table::Table>> t =
            table::Table::Open((app.data_dir() / app.LISTFL).string(), options);
        if (!t.ok()) return t.status();
        fields = (*t)->FieldCount();
        return (*t)->Close();
      },
      true);
  return fields;
}

// Makes sure a location is current. False when the program is to end.
bool CheckLocation(App& app) {
  if (LocationListed(app)) {
    app.LISTFL = app.XLOC + "INV";
    const int fields = InventoryFieldCount(app);
    if (app.quitting()) return false;
    if (fields != data::kInventoryFieldCount) {
      app.STARTUP = false;
      LOCSEL(app);
    } else {
      SKEY(app);
    }
    return !app.quitting();
  }
  LOCSEL(app);
  if (app.quitting()) return false;
  if (value::AllTrim(app.XLOC).size() < 3 &&
      ui::MSG_YN(app, "  Invalid Selection - Do you Want To Quit ?")) {
    EndWithoutSaving(app);
    return false;
  }
  return true;
}

}  // namespace

void VANTOR41(App& app) {
  FixRunSettings(app);
  InitVariables(app);
  RecoverAfterCrash(app);
  if (!EnsureTables(app) || !ReadConfig(app)) {
    EndWithoutSaving(app);
    return;
  }
  const std::string title_box = TitleScreen(app);
  ui::C1(app);
  app.ui().message_row = 23;
  app.ui().message_centre = false;
  ui::UNBOX(app, title_box);
  PASSWORD(app);
  if (app.quitting()) return;
  ui::C1(app);
  CheckDiskSpace(app);
  DrawFrame(app);
  if (!UpgradeTables(app) || !CheckLocation(app)) {
    EndWithoutSaving(app);
    return;
  }
  app.keyboard().Clear();
  MainLoop(app);
}

}  // namespace vantor::shell
