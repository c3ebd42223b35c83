// The index commands of the vantor-dbf tool: build an index file of a
// table, and check index files against their table.
#ifndef VANTOR_PLATFORM_WORKAREA_INDEX_TOOL_H_
#define VANTOR_PLATFORM_WORKAREA_INDEX_TOOL_H_

#include <string>

#include "platform/base/status.h"

namespace vantor::workarea {

// Builds `out_path` (replacing a file of that name) on key expression
// `expr_text` from every record of the table `table_path`, marked ones
// included; `unique` keeps the first record of each key. The table is
// only read. Errors: those of opening the table, InvalidArgument for a bad
// key, those of writing the index.
Status BuildIndexFile(const std::string& table_path, const std::string& out_path,
                      const std::string& expr_text, bool unique);

// Compares the index file `index_path` with a fresh build from the table
// on the key the file holds. OK when they agree; Corruption when they do
// not (an index built on another key of the table is said to be so), when
// the table identity it records is not the table's, or when the file is
// missing, damaged, left dirty or not ours (all of which the program
// rebuilds on open). *report gets a few lines saying what was found, each
// begun by `index_path`, in every case but a table that cannot be opened.
Status CheckIndexFile(const std::string& table_path, const std::string& index_path,
                      std::string* report);

}  // namespace vantor::workarea

#endif  // VANTOR_PLATFORM_WORKAREA_INDEX_TOOL_H_
