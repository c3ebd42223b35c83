/*
 * Brings tables written in an earlier layout to the current one. Each public upgrade gives the
 * shared Upgrade routine a table name, a target layout, a scratch name, a test for being out of
 * date and, for some, per-record fixes. That routine opens the table, returns false when it is
 * current, asks about texts that would be cut, and hands the open table to ReplaceByCopy. There
 * the records are copied to a scratch table, fixed and closed, and the scratch files are swapped
 * over the old ones. The old table stays open until the swap has returned, which keeps it locked
 * throughout.
 */
#include "data/upgrades.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/layouts.h"
#include "platform/table/file_names.h"
#include "platform/table/file_swap.h"
#include "platform/table/table.h"
#include "platform/table/transfer.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::data {
namespace {

using table::Table;
using value::Value;

// A value stored in every record by an upgrade.
struct Default {
  std::string_view field;
  Value value;
};

Value Yes() { return Value::Logical(true); }
Value No() { return Value::Logical(false); }
Value Num(int n) { return Value::Number(value::Decimal(n)); }
Value Text(std::string_view s) { return Value::Char(std::string(s)); }

// True when field `position` (from 1) of `t` exists and is called `name`.
bool FieldNamed(const Table& t, int position, std::string_view name) {
  // The count is tested first, so a table that is too short gives false without reading past its
  // last field: with 36 fields, position 37 is not there.
  return position <= t.FieldCount() &&
         table::EqualsIgnoringCase(t.field(position - 1).name, name);
}

Status Fault(const DataDir& where, std::string_view point) {
  return where.fault_hook ? where.fault_hook(point) : Status::Ok();
}

Result<std::unique_ptr<Table>> OpenOld(const DataDir& where, std::string_view name) {
  return Table::Open(where.Find(name), where.open_options());
}

Status ForEachRecord(Table& t, const RecordFix& fix) {
  for (int64_t r = 1; r <= t.RecCount(); ++r) {
    VANTOR_RETURN_IF_ERROR(t.GoTo(r));
    VANTOR_RETURN_IF_ERROR(fix(t));
  }
  return Status::Ok();
}

// The list is moved into the returned function because the fix runs later, in BuildCopy, when the
// caller's list is gone.
RecordFix SetDefaults(std::vector<Default> defaults) {
  return [defaults = std::move(defaults)](Table& t) {
    for (const Default& d : defaults) VANTOR_RETURN_IF_ERROR(t.Put(d.field, d.value));
    return Status::Ok();
  };
}

// Writes the new version of `old` in `layout` under `scratch`: every record
// of `old` appended, then `fix` applied to each. Closed and synced after.
Status BuildCopy(const DataDir& where, Table& old, const std::string& scratch,
                 const RecordFix& fix, const RecordFix& extend) {
  auto copy = Table::Open(scratch, where.open_options());
  if (!copy.ok()) return copy.status();
  auto appended = table::AppendFromTable(**copy, old);
  Status s = appended.status();
  // The order matters: fix runs over the copied records before extend adds its own, so added
  // records do not pass through fix. After a failure both are skipped.
  if (s.ok() && fix) s = ForEachRecord(**copy, fix);
  if (s.ok() && extend) s = extend(**copy);
  // Closed on the failure path as well, so the scratch file is not held open when it is removed;
  // the first error is the one returned.
  const Status closed = (*copy)->Close();
  return s.ok() ? closed : s;
}

// Scratch files of a copy that never took the original's place.
void RemoveScratch(const DataDir& where, const std::string& scratch, Layout layout) {
  table::Env* env = where.environment();
  if (HasMemo(layout)) (void)env->Remove(table::MemoFileName(env, scratch));
  (void)env->Remove(scratch);
}

}  // namespace

Status ReplaceByCopy(const DataDir& where, Table& old, Layout layout,
                     std::string_view scratch_name, const RecordFix& fix,
                     std::string_view step, const std::vector<table::SwapStep>& with,
                     const RecordFix& extend) {
  table::Env* env = where.environment();
  // Made beside the file the original really is, so a symbolic link stays.
  const std::string scratch_path = BesideTarget(old.path(), scratch_name);
  VANTOR_RETURN_IF_ERROR(
      Table::Create(scratch_path, LayoutFields(layout),
                    where.create_options(table::BaseName(old.path()))));
  const std::string scratch = table::ResolveFileName(env, scratch_path);
  Status built = BuildCopy(where, old, scratch, fix, extend);
  if (built.ok()) built = Fault(where, std::string(step) + ":built");
  if (!built.ok()) {
    RemoveScratch(where, scratch, layout);
    return built;
  }
  const std::string original = old.path();
  // The .DBF goes first and the .DBT second, so "renamed-1" falls between the two. Scratch files
  // are not removed here once Swap has begun: after an interruption the new .DBT may still have to
  // take its place when the table is next opened.
  std::vector<table::SwapStep> steps = {{scratch, original}};
  if (HasMemo(layout)) {
    steps.push_back(
        {table::MemoFileName(env, scratch), table::MemoFileName(env, original)});
  }
  steps.insert(steps.end(), with.begin(), with.end());
  return table::Swap(env, table::SwapMarkerPath(original), steps, where.fault_hook, step);
}

namespace {

// The texts of `old`'s live records that `layout` has a narrower field for.
Result<std::vector<CutValue>> ValuesCutBy(Table& old, Layout layout) {
  const std::vector<table::Field> fields = LayoutFields(layout);
  std::vector<std::pair<int, int>> narrower;  // old field, new width
  for (int i = 0; i < old.FieldCount(); ++i) {
    const table::Field& from = old.field(i);
    for (const table::Field& to : fields) {
      // Fields are matched by name, since their positions differ between layouts. Only character
      // fields count here; a number too large for its new field is refused by the append in
      // BuildCopy instead.
      if (from.type == value::Type::kChar && to.type == value::Type::kChar &&
          table::EqualsIgnoringCase(from.name, to.name) && to.width < from.width) {
        narrower.emplace_back(i, to.width);
      }
    }
  }
  std::vector<CutValue> cuts;
  for (int64_t r = 1; !narrower.empty() && r <= old.RecCount(); ++r) {
    VANTOR_RETURN_IF_ERROR(old.GoTo(r));
    if (old.Deleted()) continue;  // not copied
    for (const auto& [i, width] : narrower) {
      auto v = old.Get(i);
      if (!v.ok()) return v.status();
      // Padding is not text: "ANN" in a field of 16 still fits one of 10, while 15 letters are
      // listed.
      const std::string text = value::TrimRight(v->text());
      if (static_cast<int>(text.size()) > width) {
        cuts.push_back({table::BaseName(old.path()), r, old.field(i).name, width, text});
      }
    }
  }
  return cuts;
}

// Opens table `name`, asks `needed` whether it must be upgraded and, when
// so, replaces it in `layout`. `make_fix` sees the old table first. Texts
// the new layout would cut are asked about first (DataDir::confirm_cut).
Result<bool> Upgrade(const DataDir& where, std::string_view name, Layout layout,
                     std::string_view scratch,
                     const std::function<bool(const Table&)>& needed,
                     const std::function<RecordFix(const Table&)>& make_fix,
                     const UpgradeStarting& starting) {
  auto old = OpenOld(where, name);
  if (!old.ok()) return old.status();
  if (!needed(**old)) {
    VANTOR_RETURN_IF_ERROR((*old)->Close());
    return false;
  }
  auto cuts = ValuesCutBy(**old, layout);
  if (!cuts.ok()) return cuts.status();
  // An unset confirm_cut counts as a no, and nothing has been written at this point.
  if (!cuts->empty() && !(where.confirm_cut && where.confirm_cut(*cuts))) {
    const std::string file = table::BaseName((*old)->path());
    VANTOR_RETURN_IF_ERROR((*old)->Close());
    return Status::InvalidArgument(
        file + " is left in its old layout: the upgrade would cut " +
        std::to_string(cuts->size()) + (cuts->size() == 1 ? " text" : " texts"));
  }
  // Called after the question, so a refused or needless upgrade does not announce itself.
  if (starting) starting();
  // make_fix reads the old field list here, before the swap, since the copy already has every
  // current field and cannot tell which layout it came from.
  Status s = ReplaceByCopy(where, **old, layout, scratch,
                           make_fix ? make_fix(**old) : RecordFix(), "upgrade");
  // Once replaced, the old table's file is gone: closing only lets it go.
  (void)(*old)->Close();
  if (!s.ok()) return s;
  return true;
}

bool PasswordTooNarrow(const Table& t) {
  const int i = t.FieldIndex("P_WORD");
  return i >= 0 && t.field(i).width < kPasswordFieldWidth;
}

// These overwrite copied values too: an old INVOICE of 4321 becomes 1001, and PE false becomes
// true.
std::vector<Default> OldestLocationDefaults() {
  return {{"STORENAME", No()},    {"EXITOT", No()},          {"CDATA", No()},
          {"STARTLINE", Num(1)},  {"LOCLINEPOS", Yes()},     {"PRTYPE", Num(1)},
          {"INVOICE", Num(1001)}, {"ED_ENABLE", No()},       {"PE", Yes()},
          {"OPTIONAL", No()},     {"COPIES", Num(1)},        {"SIG_LINE", No()},
          {"CDTRIGGER", No()},    {"POSPORT", Text("LPT1")}, {"CASHPORT", Text("COM1")},
          {"CDREPEAT", Num(0)}};
}

std::vector<Default> DrawerDefaults() {
  return {{"SIG_LINE", No()},
          {"POSPORT", Text("LPT1")},
          {"CASHPORT", Text("COM1")},
          {"CDTRIGGER", No()},
          {"CDREPEAT", Num(0)}};
}

// The inventory conversion's fixes: the averaged cost starts at the unit
// cost, and the single tax flag of the oldest layouts becomes both flags.
RecordFix InventoryFix(int old_field_count) {
  return [old_field_count](Table& t) -> Status {
    // A blank cost reads as zero, so a newly added ADJCOST is filled as well: blank with UNITCOST
    // 4.25 gives 4.25.
    auto adjcost = t.Get("ADJCOST");
    if (!adjcost.ok()) return adjcost.status();
    if (adjcost->number().IsZero()) {
      auto cost = t.Get("UNITCOST");
      if (!cost.ok()) return cost.status();
      VANTOR_RETURN_IF_ERROR(t.Put("ADJCOST", *cost));
    }
    // The count is that of the old table, captured by value. A table of 65 fields gets its flags
    // from TAXABLE; one of 132 is converted but keeps its own TX1 and TX2, blank or not.
    if (old_field_count < 132) {
      auto taxable = t.Get("TAXABLE");
      if (!taxable.ok()) return taxable.status();
      if (taxable->logical()) {
        VANTOR_RETURN_IF_ERROR(t.Put("TX1", Yes()));
        VANTOR_RETURN_IF_ERROR(t.Put("TX2", Yes()));
      }
    }
    return Status::Ok();
  };
}

}  // namespace

Result<bool> UpgradeConfigTable(const DataDir& where) {
  return Upgrade(where, kConfigTable, Layout::kCfg, kScratchZ99,
                 [](const Table& t) {
                   return !FieldNamed(t, 8, "P_COMPRESS") || PasswordTooNarrow(t);
                 },
                 {}, {});
}

Result<bool> UpgradeSalesLog(const DataDir& where, const UpgradeStarting& starting) {
  // Unlike the other tables this one may be absent, so that is answered before Upgrade would
  // return NotFound.
  if (!where.Exists(kSalesLogTable)) return false;
  auto upgraded = Upgrade(
      where, kSalesLogTable, Layout::kSalesLog, kScratchZ99,
      [](const Table& t) { return !FieldNamed(t, 21, "NOTAXSALE"); }, {}, starting);
  if (!upgraded.ok() || !*upgraded) return upgraded;
  // An NTX index refers to records by number, and the copy leaves deleted records out, so the old
  // index may no longer fit. It is removed only after the table has been replaced; a failed
  // upgrade does not reach this step.
  const std::string index = where.Find(kSalesLogIndex);
  table::Env* env = where.environment();
  if (env->Exists(index)) VANTOR_RETURN_IF_ERROR(env->Remove(index));
  return true;
}

Result<bool> UpgradeLocationTable(const DataDir& where) {
  return Upgrade(
      where, kLocationTable, Layout::kRetLoc, kScratchZ99,
      [](const Table& t) {
        return !FieldNamed(t, 2, "LOCLINE1") || !FieldNamed(t, 37, "CDREPEAT");
      },
      [](const Table& old) {
        // Field 2 alone picks the list: without LOCLINE1 there every default is stored, otherwise
        // only the drawer ones, and INVOICE is kept.
        return SetDefaults(FieldNamed(old, 2, "LOCLINE1") ? DrawerDefaults()
                                                          : OldestLocationDefaults());
      },
      {});
}

Result<bool> ConvertInventory(const DataDir& where, std::string_view loc,
                              const UpgradeStarting& starting) {
  return Upgrade(
      where, InventoryFilesFor(loc).table, Layout::kInv, kScratch999,
      [](const Table& t) { return t.FieldCount() < kInventoryFieldCount; },
      [](const Table& old) { return InventoryFix(old.FieldCount()); }, starting);
}

Result<bool> UpgradeInvoiceTable(const DataDir& where, const UpgradeStarting& starting) {
  return Upgrade(
      where, kInvoiceTable, Layout::kXInvoice, kScratchZ98,
      [](const Table& t) { return !FieldNamed(t, 21, "LASTAMT"); }, {}, starting);
}

}  // namespace vantor::data
