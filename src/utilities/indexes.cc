#include "utilities/indexes.h"

#include <memory>
#include <string>

#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/device/file_services.h"
#include "platform/table/file_names.h"
#include "platform/table/file_swap.h"
#include "platform/table/table.h"
#include "platform/table/transfer.h"
#include "platform/workarea/area.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "utilities/work.h"

namespace vantor::utilities {
namespace {

using table::Table;

// Room left over for the index files and whatever else the disk holds.
constexpr int64_t kRebuildMargin = 200000;

Status Fault(const data::DataDir& where, std::string_view point) {
  return where.fault_hook ? where.fault_hook(point) : Status::Ok();
}

// The copy of `old` under `scratch`, every record appended; closed (and so
// synced) afterwards.
Status FillCopy(const data::DataDir& where, Table& old, const std::string& scratch) {
  auto copy = Table::Open(scratch, where.open_options());
  if (!copy.ok()) return copy.status();
  auto appended = table::AppendFromTable(**copy, old);
  if (!appended.ok()) {
    (void)(*copy)->Close();
    return appended.status();
  }
  return (*copy)->Close();
}

void RemoveScratch(table::Env* env, const std::string& scratch) {
  (void)env->Remove(table::MemoFileName(env, scratch));
  (void)env->Remove(scratch);
}

// LISTFL as RE_INDEX and the rebuild set it, with its .DBF name.
std::string InventoryFile(App& app) {
  app.LISTFL = app.XLOC + "INV";
  return app.LISTFL + ".DBF";
}

int64_t SizeOf(const App& app, const std::string& name) {
  Result<std::filesystem::path> path = device::SafeJoin(app.data_dir(), name);
  return path.ok() ? device::FileSizeOrMinusOne(*path) : -1;
}

}  // namespace

Status PackAndIndex(const data::DataDir& where, std::string_view file,
                    const std::vector<data::IndexSpec>& indexes) {
  workarea::Settings settings;
  workarea::Area area({.settings = &settings, .open = where.open_options()});
  VANTOR_RETURN_IF_ERROR(area.Use(where.Find(file)));
  Status s = area.Pack();
  for (const data::IndexSpec& ix : indexes) {
    if (!s.ok()) break;
    s = area.CreateIndex(where.Path(ix.file), ix.key, ix.unique);
  }
  const Status closed = area.Close();
  return s.ok() ? closed : s;
}

Status RebuildInventoryTable(const data::DataDir& where, std::string_view file) {
  table::Env* env = where.environment();
  auto old = Table::Open(where.Find(file), where.open_options());
  if (!old.ok()) return old.status();
  // Made beside the file the table really is, so a symbolic link stays.
  const std::string scratch_path = BesideTarget((*old)->path(), data::kScratch999);
  Status s = Table::Create(scratch_path, data::LayoutFields(data::Layout::kInv),
                           where.open_options());
  const std::string scratch = table::ResolveFileName(env, scratch_path);
  if (s.ok()) s = FillCopy(where, **old, scratch);
  if (s.ok()) s = Fault(where, "rebuild:built");
  if (!s.ok()) {
    RemoveScratch(env, scratch);
    (void)(*old)->Close();
    return s;
  }
  // The old table stays open (and locked) until its files are replaced.
  const std::string original = (*old)->path();
  const std::vector<table::SwapStep> steps = {
      {scratch, original},
      {table::MemoFileName(env, scratch), table::MemoFileName(env, original)}};
  s = table::Swap(env, table::SwapMarkerPath(original), steps, where.fault_hook,
                  "rebuild");
  // Once replaced, the old table's files are gone: closing only lets go.
  (void)(*old)->Close();
  return s;
}

int64_t RebuildSpaceNeeded(const App& app, std::string_view listfl) {
  const std::string name(listfl);
  return SizeOf(app, name + ".DBF") + SizeOf(app, name + ".DBT") + kRebuildMargin;
}

void RE_INDEX(App& app) {
  ui::PLSWAIT(app, true, " Setting Up Indexes");
  ui::CURSOFF(app);
  const std::string file = InventoryFile(app);
  CloseIfOpen(app, app.LISTFL);
  const data::DataDir where = WhereOf(app);
  const std::vector<data::IndexSpec> indexes = CurrentIndexes(app);
  Retrying(app, "Cannot rebuild the indexes of " + app.LISTFL,
           [&] { return PackAndIndex(where, file, indexes); });
  ui::PLSWAIT(app, false);
  ui::CURSOFF(app);
}

void RebuildInventory(App& app) {
  Result<uint64_t> free = device::FreeDiskBytes(app.data_dir());
  // When the free space cannot be told the rebuild goes ahead; the copy
  // reports a full disk itself and leaves the table as it was.
  if (free.ok() && static_cast<int64_t>(*free) < RebuildSpaceNeeded(app, app.LISTFL)) {
    ui::MSG(app,
            "You Have Only " + std::to_string(*free) + " Bytes Of Free Disk Space Left.",
            "To Avoid The Possibility Of A Disk Error You",
            "Should Delete Some Old Or Uneeded Files First.");
    return;
  }
  ui::PLSWAIT(app, true, " Rebuilding Files... ");
  ui::CURSOFF(app);
  const std::string file = InventoryFile(app);
  CloseIfOpen(app, app.LISTFL);
  const data::DataDir where = WhereOf(app);
  const std::string what = "Cannot rebuild " + app.LISTFL;
  const bool rebuilt =
      Retrying(app, what, [&] { return PackAndIndex(where, file, {}); }) &&
      Retrying(app, what, [&] { return RebuildInventoryTable(where, file); });
  if (rebuilt) {
    const std::vector<data::IndexSpec> indexes = CurrentIndexes(app);
    Retrying(app, "Cannot rebuild the indexes of " + app.LISTFL,
             [&] { return data::BuildIndexes(where, file, indexes); });
  }
  ui::PLSWAIT(app, false);
  ui::CURSOFF(app);
}

}  // namespace vantor::utilities
