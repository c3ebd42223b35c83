// Making tables of the program's layouts and building the index files kept
// on them. None of these closes the program's open tables: the caller
// closes what it has open first (a table still open is Locked here).
#ifndef VANTOR_DATA_MKDBF_H_
#define VANTOR_DATA_MKDBF_H_

#include <string_view>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "platform/base/status.h"

namespace vantor::data {

// Creates table `file` in `where`, empty, with the fields of `layout` in
// order; ".DBF" is added when the name has no extension, so an order file
// keeps its own ("MRK-0315.SL1"). A table of that name (found in any case)
// is replaced under its own spelling, the .DBT with it, and a layout with a
// memo field gets an empty .DBT. The new table is left closed. Errors:
// Locked when the table to replace is open, IOError from the disk.
Status MKDBF(const DataDir& where, Layout layout, std::string_view file);

// Opens table `file` (closed until now) and builds each index of `indexes`
// in turn from all its records, replacing index files of those names; the
// table is closed again. Errors of the table, the key expression or the
// disk stop it there.
Status BuildIndexes(const DataDir& where, std::string_view file,
                    const std::vector<IndexSpec>& indexes);

// The inventory of location `loc` packed (records marked deleted removed)
// and its three index files built: <loc>NAME, <loc>CODE, <loc>ALPHA.
Status PackAndIndexInventory(const DataDir& where, std::string_view loc);

}  // namespace vantor::data

#endif  // VANTOR_DATA_MKDBF_H_
