// Comma-separated files as spreadsheets write them: fields separated by
// commas, rows by line ends (CR LF, LF or CR); a field in double quotes may
// hold commas, line ends and quotes (written twice). The bytes are UTF-8
// (a byte-order mark at the front is allowed) or, when they are not valid
// UTF-8, code page 437 as the program's export writes.
#ifndef VANTOR_TOOLS_IMPORT_CSV_H_
#define VANTOR_TOOLS_IMPORT_CSV_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace vantor::import {

struct CsvRow {
  int line = 0;  // the file line the row begins on, from 1
  std::vector<std::string> cells;
};

struct CsvFile {
  bool utf8 = false;         // the cells are UTF-8 (else code page 437)
  std::vector<CsvRow> rows;  // empty lines left out
};

// Splits `bytes` into rows of cells, quotes taken off; the cells keep the
// file's encoding. InvalidArgument naming the line for a quoted field that
// is never closed or is followed by anything but a comma or a line end.
Result<CsvFile> ParseCsv(std::string_view bytes);

// Whether `bytes` is UTF-8 throughout.
bool IsUtf8(std::string_view bytes);

}  // namespace vantor::import

#endif  // VANTOR_TOOLS_IMPORT_CSV_H_
