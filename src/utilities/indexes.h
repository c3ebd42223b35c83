// Rebuilding the current location's inventory: its three index files
// (RE_INDEX), or the whole table in the current layout and then its
// indexes (the Indexes entry of the Utility menu).
#ifndef VANTOR_UTILITIES_INDEXES_H_
#define VANTOR_UTILITIES_INDEXES_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "data/files.h"
#include "platform/base/status.h"

namespace vantor::utilities {

using core::App;

// LISTFL becomes XLOC + "INV"; under the wait box " Setting Up Indexes"
// the table is packed (records marked deleted are gone for good) and
// NAMEINDX, CODEINDX and ALPHAINDX are built on it. The callers make sure
// the three names belong to XLOC. A failure shows the error box (Retry
// tries again). The cursor is off afterwards.
void RE_INDEX(App& app);

// Utility, Indexes. When the data directory has less free space than the
// inventory's .DBF and .DBT (each -1 when missing) plus 200000 bytes it
// says so and does nothing. Otherwise, under the wait box " Rebuilding
// Files... ", LISTFL becomes XLOC + "INV", the table is packed, written
// anew in the current layout (RebuildInventoryTable) and its three index
// files are built. A failure shows the error box (Retry tries again).
void RebuildInventory(App& app);

// Bytes the rebuild of table `listfl` (no extension) needs free.
int64_t RebuildSpaceNeeded(const App& app, std::string_view listfl);

// --- The work beneath, without screens. The table must not be open.

// Packs table `file` of `where` and builds `indexes` on it in turn.
Status PackAndIndex(const data::DataDir& where, std::string_view file,
                    const std::vector<data::IndexSpec>& indexes);

// Writes inventory table `file` anew in the current 133-field layout:
// TEMP999.DBF (and .DBT) is made, every record not marked deleted appended
// to it (fields matched by name, fields the old table lacks blank), synced,
// and renamed over the original's .DBF and .DBT together. An interruption
// at any moment leaves the old table or the new one; one left half-way
// through the renames is finished when the table is next opened. On a
// failure before the renames the scratch files are removed and the table
// is untouched. `where.fault_hook` is called at "rebuild:built" (the copy
// complete) and "rebuild:renamed-N".
Status RebuildInventoryTable(const data::DataDir& where, std::string_view file);

}  // namespace vantor::utilities

#endif  // VANTOR_UTILITIES_INDEXES_H_
