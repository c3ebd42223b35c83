// File names as the program uses them: written in the spelling given, found
// in any case ("sales.mem" and "SALES.MEM" are one file), with the table's
// default extension and the memo file's name derived from the table's.
#ifndef VANTOR_PLATFORM_TABLE_FILE_NAMES_H_
#define VANTOR_PLATFORM_TABLE_FILE_NAMES_H_

#include <string>
#include <string_view>

#include "platform/table/env.h"

namespace vantor::table {

// The existing file `path` means: `path` itself when it exists as spelled;
// otherwise the entry of its directory whose name equals the last component
// without regard to (ASCII) case, the first in byte order when several do;
// otherwise `path` unchanged, so that a new file gets the spelling given.
// Only the last component is matched loosely.
std::string ResolveFileName(Env* env, const std::string& path);

// `path` with `extension` (".DBF") added when its last component has none,
// in lower case when the name has lower-case letters and no upper-case
// ones ("rcopy" gives "rcopy.dbf", "SALESLOG" "SALESLOG.DBF").
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

// The memo file of a table: its name with the extension replaced by ".DBT"
// (".dbt" when the table's name has lower-case letters and no upper-case
// ones: "temp-z98.dbf" goes with "temp-z98.dbt"), resolved as above.
std::string MemoFileName(Env* env, const std::string& table_path);

// ASCII comparison without regard to case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether `name` is a scratch file of the program's own rewrites: <file>.new
// and <file>.tmp (<file> with an extension), <file>.tmp-<pid>, the hidden
// .<file>.XXXXXX of an atomic write, TEMP999.* of the inventory rebuild,
// temp-z98/temp-z99 of the upgrades, TEMP.NTX of the look-up lists. What
// the start after a crash removes.
bool IsScratchFile(std::string_view name);

// Whether `name` is the marker of a swap (file_swap.h): <file>.swap, <file>
// with an extension.
bool IsSwapMarker(std::string_view name);

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_FILE_NAMES_H_
