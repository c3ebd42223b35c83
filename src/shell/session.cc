/*
 * Closes tables between functions, tests the inventory before use and ends the run. Both endings
 * go through LeaveScreen and then set the quitting flag; EndProgram also saves the settings in
 * between.
 */
#include "shell/session.h"

#include <memory>

#include "platform/table/table.h"
#include "shell/config.h"
#include "shell/menus.h"
#include "shell/sort_order.h"
#include "ui/screen.h"

namespace vantor::shell {
namespace {

// Printer file off, colour "W", a clear screen with the cursor on: the
// terminal as the program found it.
void LeaveScreen(App& app) {
  if (app.printer() != nullptr) (void)app.printer()->SelectPrinter();
  CloseAllTables(app);
  (void)app.SetColour("W");
  ui::CLS(app);
  ui::CURSON(app);
}

}  // namespace

void CloseAllTables(App& app) { (void)app.areas().CloseAll(); }

bool OpenInventory(App& app) {
  const std::string path = (app.data_dir() / app.LISTFL).string();
  table::OpenOptions options;
  // The table is opened only as a test and closed at once, so read-only access is enough.
  options.read_only = true;
  options.hooks = app.table_hooks();
  bool closed = false;
  const App::Outcome outcome = app.Retrying(
      "Cannot open " + app.LISTFL,
      [&] {
        Result<std::unique_ptr<table::Table>> t = table::Table::Open(path, options);
        if (!t.ok()) return t.status();
        // A failed close is not retried: the step still counts as done, and `closed` makes the
        // function return false.
        closed = (*t)->Close().ok();
        return Status::Ok();
      },
      true);
  return outcome == App::Outcome::kDone && closed;
}

void EndWithoutSaving(App& app) {
  LeaveScreen(app);
  app.set_quitting();
}

void EndProgram(App& app) {
  LeaveScreen(app);
  // The outcome is ignored, so the program ends even when the settings could not be saved.
  app.Retrying(
      "Cannot save the settings in RETAILER.CFG",
      [&] { return WriteConfigSettings(app, SortOrderName(app), app.XLOC, app.XACTIVE); },
      false);
  app.set_quitting();
}

bool ColourDisplayPresent(const App& /*app*/) { return true; }

}  // namespace vantor::shell
