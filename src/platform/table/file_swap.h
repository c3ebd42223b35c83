// Replacing a set of files by new versions so that a crash at any moment
// leaves either all old or all new files: the new files are written and
// synced under temporary names, a marker file naming the renames is synced,
// the renames are done and the marker removed. A marker found later (the
// process died between renames) is finished by FinishSwap.
#ifndef VANTOR_PLATFORM_TABLE_FILE_SWAP_H_
#define VANTOR_PLATFORM_TABLE_FILE_SWAP_H_

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/status.h"
#include "platform/table/env.h"

namespace vantor::table {

// One rename: the synced new file and the file it replaces, both in the
// directory of the marker.
struct SwapStep {
  std::string from, to;
};

// The marker of a table: its path (the link's target when it is a
// symbolic link) + ".swap".
std::string SwapMarkerPath(const std::string& table_path);
// The temporary name a new version of `path` is written under, beside the
// file itself (the link's target when `path` is a symbolic link).
std::string NewVersionPath(const std::string& path);

// Does the renames of `steps` in order under the protection of `marker`.
// A `to` that is a symbolic link has its target replaced, not the link;
// each new file first gets the permission bits of the file it replaces.
// `fault` (may be empty) is called as "<prefix>:renamed-<i>" after the
// i-th rename (from 1) and may stop the swap with an error, for tests.
Status Swap(Env* env, const std::string& marker, const std::vector<SwapStep>& steps,
            const std::function<Status(std::string_view)>& fault = {},
            std::string_view prefix = "swap");

// Finishes the swap recorded in `marker`, if any: the renames whose new
// file still exists are done, then the marker is removed. Sets *finished
// when there was one.
Status FinishSwap(Env* env, const std::string& marker, bool* finished);

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_FILE_SWAP_H_
