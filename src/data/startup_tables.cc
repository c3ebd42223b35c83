/*
 * Creates the location and configuration tables with their first record when they are missing.
 * Both Ensure functions return false at once if the table exists; otherwise they hand a list of
 * field values to CreateWithRecord, which builds the table under a scratch name, fills and closes
 * it, and only then swaps it into place. Until that swap, a failure leaves nothing under the final
 * name, so the next start tries again.
 */
#include "data/startup_tables.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/layouts.h"
#include "platform/table/file_swap.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::data {
namespace {

using table::Table;
using value::Value;

struct Setting {
  // A view, not a copy: the name must outlive the Setting, as the literals used below do.
  std::string_view field;
  Value value;
};

Value Yes() { return Value::Logical(true); }
Value No() { return Value::Logical(false); }
Value Num(int n) { return Value::Number(value::Decimal(n)); }
Value Text(std::string s) { return Value::Char(std::move(s)); }

Status WriteRecord(Table& t, const std::vector<Setting>& settings) {
  VANTOR_RETURN_IF_ERROR(t.AppendBlank());
  // Fields not listed keep the blank values of the appended record.
  for (const Setting& s : settings) VANTOR_RETURN_IF_ERROR(t.Put(s.field, s.value));
  return t.Close();
}

// Writes table `name` of `layout` with one record under a scratch name,
// then renames it into place.
Status CreateWithRecord(const DataDir& where, std::string_view name, Layout layout,
                        const std::vector<Setting>& settings) {
  table::Env* env = where.environment();
  const std::string path = where.Path(name);
  const std::string scratch = table::NewVersionPath(path);
  // The options are asked for under the final name, not the scratch one, because file permissions
  // depend on the name: RETAILER.CFG is for its owner only.
  VANTOR_RETURN_IF_ERROR(
      Table::Create(scratch, LayoutFields(layout), where.create_options(name)));
  Status s;
  {
    // The inner block destroys the table object before the scratch file is removed or renamed.
    auto t = Table::Open(scratch, where.open_options());
    s = t.ok() ? WriteRecord(**t, settings) : t.status();
  }
  // Lets a failure be forced between the finished scratch table and the swap; it then takes the
  // same way out as a real one.
  if (s.ok() && where.fault_hook) s = where.fault_hook("create:built");
  if (!s.ok()) {
    (void)env->Remove(scratch);
    return s;
  }
  return table::Swap(env, table::SwapMarkerPath(path), {{scratch, path}});
}

Status CheckInitialUser(const InitialUser& user) {
  // Trailing blanks do not count towards the limit, so a name of 10 characters padded to 15 passes
  // and a name of blanks is refused as empty.
  const std::string name = value::TrimRight(user.name);
  if (name.empty()) return Status::InvalidArgument("the first user needs a name");
  if (name.size() > 10) {
    return Status::InvalidArgument("user name longer than 10 characters: " + name);
  }
  if (user.password_digest.empty()) {
    return Status::InvalidArgument("the first user needs a password");
  }
  // The digest is measured untrimmed: 128 characters fit, 129 are refused before any file is made.
  if (user.password_digest.size() > static_cast<size_t>(kPasswordFieldWidth)) {
    return Status::InvalidArgument("password digest longer than its field");
  }
  return Status::Ok();
}

}  // namespace

Result<bool> EnsureLocationTable(const DataDir& where) {
  if (where.Exists(kLocationTable)) return false;
  VANTOR_RETURN_IF_ERROR(CreateWithRecord(where, kLocationTable, Layout::kRetLoc,
                                          {{"LOC", Text("SL1")},
                                           {"STORENAME", No()},
                                           {"EXITOT", No()},
                                           {"CDATA", No()},
                                           {"STARTLINE", Num(1)},
                                           {"LOCLINEPOS", Yes()},
                                           {"PRTYPE", Num(1)},
                                           {"INVOICE", Num(1001)},
                                           {"ED_ENABLE", No()},
                                           {"PE", Yes()},
                                           {"OPTIONAL", No()},
                                           {"COPIES", Num(1)},
                                           {"SIG_LINE", No()},
                                           {"CDTRIGGER", Yes()},
                                           {"POSPORT", Text("LPT1")}}));
  return true;
}

Result<bool> EnsureConfigTable(const DataDir& where, const InitialUser& user,
                               bool colour_display) {
  // Comes before the check of `user`, so an installation that already has its table starts even
  // with no valid first user given.
  if (where.Exists(kConfigTable)) return false;
  VANTOR_RETURN_IF_ERROR(CheckInitialUser(user));
  // The name is trimmed just as in CheckInitialUser, so what was measured is what is stored. LOC
  // names the location that EnsureLocationTable creates; the two must change together.
  VANTOR_RETURN_IF_ERROR(
      CreateWithRecord(where, kConfigTable, Layout::kCfg,
                       {{"USERNAM", Text(value::Upper(value::TrimRight(user.name)))},
                        {"P_WORD", Text(user.password_digest)},
                        {"PRV", Num(3)},
                        {"ACTIVE", No()},
                        {"COLMONITOR", Value::Logical(colour_display)},
                        {"SORTBY", Text("CODE")},
                        {"LOC", Text("SL1")}}));
  return true;
}

}  // namespace vantor::data
