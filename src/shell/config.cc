/*
 * Reads and updates the shell's settings in the table RETAILER.CFG. Each read or write opens the
 * table, does its work and closes it again, so no open table is kept between calls. Reading takes
 * record 1 and puts defaults in place of unusable fields; writing puts the same values into all
 * records and commits once at the end.
 */
#include "shell/config.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::shell {
namespace {

using table::Table;

Result<std::unique_ptr<Table>> OpenConfig(const App& app) {
  table::OpenOptions options;
  options.today = app.clock().Today();
  options.hooks = app.table_hooks();
  return Table::Open(ConfigPath(app), options);
}

// The text of field `name`, trimmed; "" when the table has no such field
// (an older layout not brought up to date).
std::string Text(const Table& t, std::string_view name) {
  // Reads from the record the table stands on, so the caller must have gone to one first.
  Result<value::Value> v = t.Get(name);
  if (!v.ok() || !v->IsText()) return "";
  return value::AllTrim(v->text());
}

// Gives `otherwise` for a missing field or one of another type: without COLMONITOR the display
// counts as colour.
bool Logical(const Table& t, std::string_view name, bool otherwise) {
  Result<value::Value> v = t.Get(name);
  if (!v.ok() || v->type() != value::Type::kLogical) return otherwise;
  return v->logical();
}

// Closes `t` and returns the first failure of `s` and the close.
Status CloseAfter(Table& t, const Status& s) {
  // Closing comes before the look at `s`, so the table is closed after a failure too.
  Status closed = t.Close();
  return s.ok() ? closed : s;
}

// Writes each field's value into every record, then commits.
Status WriteEveryRecord(
    const App& app,
    const std::vector<std::pair<std::string_view, value::Value>>& fields) {
  Result<std::unique_ptr<Table>> opened = OpenConfig(app);
  if (!opened.ok()) return opened.status();
  Table& t = **opened;
  for (int64_t n = 1; n <= t.RecCount(); ++n) {
    Status s = t.GoTo(n);
    for (const auto& [name, v] : fields) {
      // After a failed GoTo or Put the remaining fields are skipped, and `s` keeps that first
      // failure.
      if (s.ok()) s = t.Put(name, v);
    }
    if (!s.ok()) return CloseAfter(t, s);
  }
  // Commit runs first, being an argument; CloseAfter then closes the table whether it succeeded or
  // not.
  return CloseAfter(t, t.Commit());
}

}  // namespace

std::string ConfigPath(const App& app) {
  return (app.data_dir() / "RETAILER.CFG").string();
}

Result<ConfigSettings> ReadConfigSettings(const App& app) {
  Result<std::unique_ptr<Table>> opened = OpenConfig(app);
  if (!opened.ok()) return opened.status();
  Table& t = **opened;
  if (t.RecCount() == 0) {
    (void)t.Close();
    return Status::NotFound("RETAILER.CFG holds no settings record");
  }
  Status s = t.GoTo(1);
  if (!s.ok()) return CloseAfter(t, s);
  ConfigSettings c;
  c.sortby = value::Upper(Text(t, "SORTBY"));
  c.loc = value::Upper(Text(t, "LOC"));
  c.active = Logical(t, "ACTIVE", false);
  c.colmonitor = Logical(t, "COLMONITOR", true);
  c.p_compress = Text(t, "P_COMPRESS");
  c.p_reset = Text(t, "P_RESET");
  // A failed close discards the values already read: the caller gets the error instead.
  s = t.Close();
  if (!s.ok()) return s;
  return c;
}

Status WriteConfigSettings(const App& app, std::string_view sortby, std::string_view loc,
                           bool active) {
  return WriteEveryRecord(app, {{"SORTBY", value::Value::Char(std::string(sortby))},
                                {"LOC", value::Value::Char(std::string(loc))},
                                {"ACTIVE", value::Value::Logical(active)}});
}

Status WriteConfigLocation(const App& app, std::string_view loc) {
  return WriteEveryRecord(app, {{"LOC", value::Value::Char(std::string(loc))}});
}

}  // namespace vantor::shell
