// What vantor-dbf does, as functions the tests can call: a table as a JSON
// document and back, and a check of a table's contents.
//
// The document: {"version", "last_update" ("YYYY-MM-DD" or null),
// "record_count", "header_length", "record_length", "fields": [{"name",
// "type", "width", "decimals"}], "records": [{"deleted", "values": {NAME:
// value}}]} with C and M values as text (decoded from code page 437, C
// with its trailing blanks), N as the exact number or null when blank, D as
// "YYYY-MM-DD" or null, L as true, false or null. A cell that cannot be
// read as its type is given as its raw text.
#ifndef VANTOR_TOOLS_DBF_DBF_TOOL_H_
#define VANTOR_TOOLS_DBF_DBF_TOOL_H_

#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/table/table.h"
#include "tools/dbf/json.h"

namespace vantor::table {

// The whole table as a document. Memo texts that cannot be read are null
// and their errors added to *problems.
Json DumpTable(Table& t, std::vector<std::string>* problems);

// Creates the table `path` (and its memo file) from a document of the
// form DumpTable writes, stamping the document's last update. The version
// and lengths in the document are not read: they follow from the fields.
// InvalidArgument naming the first thing wrong with the document.
Status CreateTableFromDump(const std::string& path, const Json& doc);

// Every problem found in the table: what Open worked around, deletion
// flags other than blank and '*', numbers, dates and logicals that cannot
// be read, and memo texts that cannot be read.
std::vector<std::string> CheckTable(Table& t);

}  // namespace vantor::table

#endif  // VANTOR_TOOLS_DBF_DBF_TOOL_H_
