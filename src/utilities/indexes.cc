/*
 * Packs the current location's inventory and rebuilds its indexes, or copies the table into a
 * fresh layout as well. Both screen functions set the inventory name and close the file before the
 * work below opens it again by path; they share the pack step, which the rebuild runs without
 * indexes. The pack and copy functions open and close the table for themselves, so a retry starts
 * from the beginning.
 */
#include "utilities/indexes.h"

#include <memory>
#include <string>

#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/upgrades.h"
#include "platform/device/file_services.h"
#include "platform/table/table.h"
#include "platform/workarea/area.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::utilities {
namespace {

using table::Table;

// Room left over for the index files and whatever else the disk holds.
constexpr int64_t kRebuildMargin = 200000;

// LISTFL as RE_INDEX and the rebuild set it, with its .DBF name.
std::string InventoryFile(App& app) {
  // Sets app.LISTFL as a side effect, and the calls to CloseIfOpen rely on that: XLOC `SL1` gives
  // LISTFL `SL1INV` and returns `SL1INV.DBF`.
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
  // The area is given a pointer to `settings`, which therefore is declared first and destroyed
  // last.
  workarea::Settings settings;
  workarea::Area area({.settings = &settings, .open = where.open_options()});
  VANTOR_RETURN_IF_ERROR(area.Use(where.Find(file)));
  // Packing comes first because it renumbers the records that the indexes point to. The first
  // failure ends the loop, yet the area is still closed, and the earlier error is the one
  // returned.
  Status s = area.Pack();
  for (const data::IndexSpec& ix : indexes) {
    if (!s.ok()) break;
    s = area.CreateIndex(where.Path(ix.file), ix.key, ix.unique);
  }
  const Status closed = area.Close();
  return s.ok() ? closed : s;
}

Status RebuildInventoryTable(const data::DataDir& where, std::string_view file) {
  auto old = Table::Open(where.Find(file), where.open_options());
  if (!old.ok()) return old.status();
  Status s = data::ReplaceByCopy(where, **old, data::Layout::kInv, data::kScratch999, {},
                                 "rebuild");
  // Once replaced, the old table's files are gone: closing only lets go.
  (void)(*old)->Close();
  return s;
}

// A file that is missing counts as -1, which the margin swallows: a 1,000,000-byte table without a
// memo needs 1,000,000 - 1 + 200,000 = 1,199,999.
int64_t RebuildSpaceNeeded(const App& app, std::string_view listfl) {
  const std::string name(listfl);
  return SizeOf(app, name + ".DBF") + SizeOf(app, name + ".DBT") + kRebuildMargin;
}

void RE_INDEX(App& app) {
  ui::PLSWAIT(app, true, " Setting Up Indexes");
  ui::CURSOFF(app);
  const std::string file = InventoryFile(app);
  ui::CloseIfOpen(app, app.LISTFL);
  const data::DataDir where = ui::WhereOf(app);
  const std::vector<data::IndexSpec> indexes = ui::CurrentIndexes(app);
  app.RetryOrSkip("Cannot rebuild the indexes of " + app.LISTFL,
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
  ui::CloseIfOpen(app, app.LISTFL);
  const data::DataDir where = ui::WhereOf(app);
  const std::string what = "Cannot rebuild " + app.LISTFL;
  // Packing first drops the deleted records, so the copy does not carry them. Skipping the pack
  // also skips the copy, and the indexes are built only after both have succeeded, since they must
  // point into the new table.
  const bool rebuilt = app.RetryOrSkip(what, [&] {
    return PackAndIndex(where, file, {});
  }) && app.RetryOrSkip(what, [&] { return RebuildInventoryTable(where, file); });
  if (rebuilt) {
    const std::vector<data::IndexSpec> indexes = ui::CurrentIndexes(app);
    app.RetryOrSkip("Cannot rebuild the indexes of " + app.LISTFL,
                    [&] { return data::BuildIndexes(where, file, indexes); });
  }
  ui::PLSWAIT(app, false);
  ui::CURSOFF(app);
}

}  // namespace vantor::utilities
