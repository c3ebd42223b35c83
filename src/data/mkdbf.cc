/*
 * Creates tables from the layouts and builds their index files. Index work runs in a LoneArea made
 * for the one call, so the program's own work areas and their settings are left alone.
 */
#include "data/mkdbf.h"

#include <string>

#include "platform/table/table.h"
#include "platform/workarea/area.h"

namespace vantor::data {
namespace {

// An area of its own, outside the program's numbered ones, with the
// default settings (no unique builds forced).
struct LoneArea {
  explicit LoneArea(const DataDir& where)
      : area({.settings = &settings, .open = where.open_options()}) {}
  // Must stay declared before `area`, which is given its address: members are destroyed in reverse
  // order, so the settings outlive the area.
  workarea::Settings settings;
  workarea::Area area;
};

Status BuildOpen(workarea::Area& area, const DataDir& where,
                 const std::vector<IndexSpec>& indexes) {
  for (const IndexSpec& ix : indexes) {
    // The first failure ends the loop; indexes built before it remain.
    VANTOR_RETURN_IF_ERROR(area.CreateIndex(where.Path(ix.file), ix.key, ix.unique));
  }
  return Status::Ok();
}

}  // namespace

Status MKDBF(const DataDir& where, Layout layout, std::string_view file) {
  return table::Table::Create(where.Path(file), LayoutFields(layout),
                              where.create_options(file));
}

Status BuildIndexes(const DataDir& where, std::string_view file,
                    const std::vector<IndexSpec>& indexes) {
  LoneArea lone(where);
  VANTOR_RETURN_IF_ERROR(lone.area.Use(where.Path(file)));
  Status s = BuildOpen(lone.area, where, indexes);
  Status closed = lone.area.Close();
  return s.ok() ? closed : s;
}

Status PackAndIndexInventory(const DataDir& where, std::string_view loc) {
  LoneArea lone(where);
  VANTOR_RETURN_IF_ERROR(lone.area.Use(where.Path(InventoryFilesFor(loc).table)));
  Status s = lone.area.Pack();
  // Packing comes first because it renumbers the records that index entries point to.
  if (s.ok()) s = BuildOpen(lone.area, where, InventoryIndexes(loc));
  Status closed = lone.area.Close();
  return s.ok() ? closed : s;
}

}  // namespace vantor::data
