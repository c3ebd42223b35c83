/*
 * Keeps a fixed set of areas, created up front, and passes work on to the selected one. The areas
 * share one settings object and the same environment, date, hooks and variables. Numbers given to
 * callers start at 1 while the vector starts at 0, and 0 stands for "none found".
 */
#include "platform/workarea/workarea.h"

#include <algorithm>
#include <utility>

#include "platform/table/file_names.h"

namespace vantor::workarea {

WorkAreas::WorkAreas(WorkAreasOptions options) : options_(std::move(options)) {
  const int n = std::max(options_.areas, 10);
  AreaOptions area_options;
  // Each area keeps a pointer to this member, which is declared before the areas and so outlives
  // them.
  area_options.settings = &settings_;
  area_options.open.env = options_.env;
  area_options.open.today = options_.today;
  area_options.open.hooks = options_.hooks;
  area_options.variables = options_.variables;
  for (int i = 0; i < n; ++i) areas_.push_back(std::make_unique<Area>(area_options));
}

WorkAreas::~WorkAreas() { (void)CloseAll(); }

Status WorkAreas::Select(int n) {
  if (n < 1 || n > size()) {
    return Status::InvalidArgument("no work area " + std::to_string(n));
  }
  current_ = n;
  return Status::Ok();
}

int WorkAreas::SelectFree() {
  for (int n = 1; n <= size(); ++n) {
    if (!area(n).InUse()) {
      current_ = n;
      return n;
    }
  }
  return 0;
}

int WorkAreas::Find(std::string_view alias) const {
  for (size_t i = 0; i < areas_.size(); ++i) {
    if (areas_[i]->InUse() && table::EqualsIgnoringCase(areas_[i]->alias(), alias)) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

Status WorkAreas::Use(const std::string& path, const std::vector<IndexFile>& indexes,
                      const std::string& alias) {
  // The old table is closed first, so a failed open leaves the area without it.
  VANTOR_RETURN_IF_ERROR(Current().Close());
  VANTOR_RETURN_IF_ERROR(Current().Use(path, indexes, alias));
  // The alias is compared after opening, because a default alias is known just then. On a clash
  // the new table is closed again.
  for (int n = 1; n <= size(); ++n) {
    if (n != current_ && area(n).InUse() &&
        table::EqualsIgnoringCase(area(n).alias(), Current().alias())) {
      const std::string name = Current().alias();
      (void)Current().Close();
      return Status::InvalidArgument("alias " + name + " is already in use in area " +
                                     std::to_string(n));
    }
  }
  return Status::Ok();
}

Status WorkAreas::Close() { return Current().Close(); }

Status WorkAreas::CloseAll() {
  Status first;
  for (auto& a : areas_) {
    Status s = a->Close();
    // A failure does not stop the loop; the remaining areas are still closed and the first error
    // is returned.
    if (first.ok()) first = s;
  }
  current_ = 1;
  return first;
}

}  // namespace vantor::workarea
