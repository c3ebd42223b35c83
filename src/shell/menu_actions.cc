/*
 * Carries out the menu entries that need a check, a question or a change of state around the
 * function they call. The entries share state through App, such as XLOC, PRFILE and CM, and the
 * small query functions report parts of it. Location and access entries are passed on to their own
 * modules, together with the shell functions those modules call back. Changes that must outlast
 * the program go to RETAILER.CFG through app.Retrying.
 */
#include "shell/menu_actions.h"

#include <memory>

#include "access/access_menu.h"
#include "access/password_step.h"
#include "locations/locations.h"
#include "platform/device/file_services.h"
#include "platform/table/table.h"
#include "pos/pos.h"
#include "shell/config.h"
#include "shell/install_settings.h"
#include "shell/menu_tables.h"
#include "shell/menus.h"
#include "shell/sort_order.h"
#include "shell/stubs.h"
#include "ui/colours.h"
#include "ui/guard.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"

namespace vantor::shell {
namespace {

// Runs `procedure` when there are at least two locations to move items
// between; otherwise beeps and says why not.
void WithTwoLocations(App& app, Procedure procedure, const char* needed_for) {
  // A table that cannot be opened counts as 0, so the user then gets the same message as with a
  // single location.
  if (LocationCount(app) < 2) {
    ui::BEEP(app);
    ui::MSG(app, "You Only Have One Active Location", needed_for);
    return;
  }
  procedure(app);
}

// The location just made current, written to RETAILER.CFG at once.
void KeepLocation(App& app) {
  app.Retrying(
      "Cannot save the location in RETAILER.CFG",
      [&] { return WriteConfigLocation(app, app.XLOC); }, false);
}

locations::LocationCalls ShellCalls() {
  return {.SKEY = SKEY, .QUIT = QUIT, .KEEP = KeepLocation};
}

}  // namespace

void BrowseInventory(App& app) {
  app.BRWSING = true;
  ui::CHKPROC(app, BRWS);
  app.BRWSING = false;
}

void CopyItems(App& app) {
  // A copy, not a reference: ICOPY may change XLOC, and the comparison below needs the old value.
  const std::string before = app.XLOC;
  WithTwoLocations(app, ICOPY, "At Least Two Are Needed To Copy");
  // A copy ends in the location copied into: kept at once, as every
  // change of location is.
  if (app.XLOC != before) KeepLocation(app);
}

void TransferStock(App& app) {
  WithTwoLocations(app, TRANS, "At Least Two Are Needed For Transfers");
}

void StockLevels(App& app) {
  // The numbers follow the order of the entries; Quit, as 3, and whatever else comes back print
  // nothing.
  switch (ui::MENU_V(app, "\xB4 SELECT \xC3", " Low Stock Report ", " Overstock Report ",
                     " Quit             ")) {
    case 1:
      ui::CHKPROC(app, LOWSTOCK);
      break;
    case 2:
      ui::CHKPROC(app, OVERSTOCK);
      break;
    default:
      break;
  }
}

void Billings(App& app) {
  // The check comes first, as the report needs the invoice table.
  pos::INVOICE(app, "CHKFL");
  pos::INVOICE(app, "REPORT");
}

void AskSortOrder(App& app) {
  app.STARTUP = false;
  SKEY(app);
}

void SwitchPrintTarget(App& app) {
  // Printer output is not going to a file yet: PRTFILE handles the whole change to one, and the
  // rest of this function is the way back.
  if (!app.PRFILE) {
    ui::PRTFILE(app);
    return;
  }
  app.ADDFL = "";
  if (app.printer() != nullptr) (void)app.printer()->SelectPrinter();
  ui::MSG(app, "Output Re-Directed To Printer");
  app.PRFILE = false;
}

void SwitchDisplay(App& app) {
  // Noted before the first attempt, so that a repeated one keeps the same direction even if CM has
  // changed by then.
  const bool to_mono = app.CM;
  app.Retrying(
      "Cannot save the display choice in RETAILER.CFG",
      [&] { return to_mono ? ui::SETMONO(app) : ui::SETCOL(app); }, true);
}

bool PrintingToFile(const App& app) { return app.PRFILE; }
bool PasswordsOn(const App& app) { return app.XACTIVE; }
bool ColourDisplay(const App& app) { return app.CM; }

void LOCSEL(App& app) { locations::LOCSEL(app, ShellCalls()); }
void LOC(App& app) { locations::LOC(app, ShellCalls()); }

void PASSWORD(App& app) { access::PASSWORD(app); }

void AccessChoice(App& app, int choice) {
  // Hands over the function itself and not its answer, so vantor.ini is looked at when the access
  // code asks.
  access::AccessChoice(app, choice, {.initial_password_drawn = InitialPasswordDrawn});
}

bool InitialPasswordDrawn(const App& app) {
  const std::filesystem::path path =
      device::ResolvePath(app.data_dir() / kInstallSettingsFile);
  if (!device::FileExists(path)) return false;
  Result<std::string> text = device::ReadTextFile(path);
  if (!text.ok()) return false;
  Result<InstallSettings> settings = ParseInstallSettings(*text);
  // Writes the parsed values into the standard text again and compares it with the file. An added
  // line such as "# mine" makes the two differ, and so does a file of two bare settings without
  // the comment block.
  return settings.ok() && *text == InstallSettingsText(*settings);
}

int LocationCount(App& app) {
  table::OpenOptions options;
  // Counting changes nothing, so the table is opened for reading alone.
  options.read_only = true;
  options.hooks = app.table_hooks();
  Result<std::unique_ptr<table::Table>> t =
      table::Table::Open((app.data_dir() / "RETLOC.DBF").string(), options);
  if (!t.ok()) return 0;
  const int64_t count = (*t)->RecCount();
  (void)(*t)->Close();
  return static_cast<int>(count);
}

}  // namespace vantor::shell
