// The location table RETLOC.DBF and the file names its codes stand for.
//
// A location code is three characters. Codes are part of file names
// (<loc>INV.DBF and the rest), and the data directory may be copied to any
// system, so a new code is a letter A-Z followed by two letters, digits,
// "-" or "_": nothing that names another folder, matches other files, or
// cannot be written in a file name everywhere. Codes already in the table
// from elsewhere are used as long as their files stay inside the data
// directory.
#ifndef VANTOR_DATA_LOCATION_TABLE_H_
#define VANTOR_DATA_LOCATION_TABLE_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/files.h"
#include "platform/base/status.h"
#include "platform/value/value.h"

namespace vantor::data {

// Whether `code` may name a new location (see above). REQUIRES: upper case
// already applied by the caller when wanted.
bool ValidNewCode(std::string_view code);

// The file `code` + `suffix` ("INV.DBF", "CODE.NTX", ...) in `dir`;
// InvalidArgument when the name would leave the directory (a code holding
// a path separator or a NUL byte).
Result<std::filesystem::path> LocationFile(const std::filesystem::path& dir,
                                           std::string_view code,
                                           std::string_view suffix);

// Whether the inventory <code>INV.DBF is there (found in any case).
bool InventoryExists(const std::filesystem::path& dir, std::string_view code);

// Records of RETLOC.DBF, marked-deleted ones included.
Result<int64_t> LocationCount(const data::DataDir& where);

// Whether a record of RETLOC.DBF holds `code` (compared trimmed, in upper
// case).
Result<bool> LocationListed(const data::DataDir& where, std::string_view code);

// Appends a record holding LOC = `code` and the values `more` (every other
// field blank, false or 0); returns the table's record count afterwards.
Result<int64_t> AppendLocation(
    const data::DataDir& where, std::string_view code,
    const std::vector<std::pair<std::string, value::Value>>& more = {});

// Deletes record `recno` of RETLOC.DBF and packs the table (through a copy
// renamed into place).
Status RemoveLocation(const data::DataDir& where, int64_t recno);

}  // namespace vantor::data

#endif  // VANTOR_DATA_LOCATION_TABLE_H_
