// WorkAreas: the numbered work areas of the program, each holding at most
// one open table (see area.h), one of them selected. Areas are numbered
// from 1; the settings (soft seek, exact, deleted records shown, unique)
// are shared by all of them.
#ifndef VANTOR_PLATFORM_WORKAREA_WORKAREA_H_
#define VANTOR_PLATFORM_WORKAREA_WORKAREA_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/table/env.h"
#include "platform/value/date.h"
#include "platform/workarea/area.h"

namespace vantor::workarea {

struct WorkAreasOptions {
  int areas = 25;               // how many areas there are (at least 10)
  table::Env* env = nullptr;    // nullptr: the POSIX environment
  value::Date today = {};       // stamped on changed tables; blank: the clock
  Variables variables = {};     // memory variables seen by expressions
  table::OpenHooks hooks = {};  // what opening a table answers (table.h)
};

class WorkAreas {
 public:
  explicit WorkAreas(WorkAreasOptions options = {});
  ~WorkAreas();  // CloseAll(), errors lost
  WorkAreas(const WorkAreas&) = delete;
  WorkAreas& operator=(const WorkAreas&) = delete;

  Settings& settings() { return settings_; }
  int size() const { return static_cast<int>(areas_.size()); }

  // Selects area n (1..size()); InvalidArgument otherwise.
  Status Select(int n);
  // Selects the lowest area with no table open and returns its number;
  // 0 (selection unchanged) when every area is in use.
  int SelectFree();
  // Number of the selected area, and the area itself.
  int current() const { return current_; }
  Area& Current() { return *areas_[static_cast<size_t>(current_ - 1)]; }
  // REQUIRES: 1 <= n <= size()
  Area& area(int n) { return *areas_[static_cast<size_t>(n - 1)]; }
  // Whether a table is open in the selected area.
  bool InUse() const { return areas_[static_cast<size_t>(current_ - 1)]->InUse(); }
  // Number of the area whose alias is `alias` (any case), or 0.
  int Find(std::string_view alias) const;

  // Opens `path` in the selected area (see Area::Use); the alias defaults
  // to the table's name without extension. InvalidArgument when another
  // area already answers to that alias.
  Status Use(const std::string& path, const std::vector<IndexFile>& indexes = {},
             const std::string& alias = "");
  // Closes the table of the selected area.
  Status Close();
  // Closes every table; area 1 is selected afterwards.
  Status CloseAll();

 private:
  WorkAreasOptions options_;
  Settings settings_;
  std::vector<std::unique_ptr<Area>> areas_;
  int current_ = 1;
};

}  // namespace vantor::workarea

#endif  // VANTOR_PLATFORM_WORKAREA_WORKAREA_H_
