/*
 * Lets a menu procedure run only once the current inventory table has been opened and found to
 * hold records.
 */
#include "ui/guard.h"

#include <memory>

#include "platform/table/table.h"
#include "ui/message.h"

namespace vantor::ui {
namespace {

// The inventory's record count, or nullopt when the table could not be
// opened and the user gave up.
std::optional<int64_t> CountItems(App& app) {
  const std::string path = (app.data_dir() / app.LISTFL).string();
  table::OpenOptions options;
  options.read_only = true;
  options.hooks = app.table_hooks();
  std::optional<int64_t> count;
  // The lambda can run once per retry, so `count` is set only after a successful open and stays
  // nullopt when the user gives up.
  app.Retrying(
      "Cannot open " + app.LISTFL,
      [&] {
        Result<std::unique_ptr<table::Table>> t = table::Table::Open(path, options);
        if (!t.ok()) return t.status();
        count = (*t)->RecCount();
        (void)(*t)->Close();
        return Status::Ok();
      },
      false);
  return count;
}

}  // namespace

std::string CHKPROC(App& app, const std::function<void(App&)>& procedure) {
  const std::optional<int64_t> count = CountItems(app);
  if (!count) return "";
  if (*count == 0) {
    MSG(app, app.XLOC + " Inventory File Is Empty", " ",
        "Please Add At Least One New Item", "Or Select Another Location");
  } else if (procedure) {
    // An empty std::function is passed over, since calling one throws std::bad_function_call.
    procedure(app);
  }
  return "";
}

}  // namespace vantor::ui
