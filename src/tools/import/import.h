// Items and customers from a comma-separated file (see csv.h): line 1
// names fields of the inventory or client layout, in any order and case;
// each line after it is one new item or customer, checked as the new-item
// screen and the customer screen check what is typed there and given their
// defaults. All lines or none: every line is checked first, and when one
// is bad nothing changes and each problem is reported as
// "line N: FIELD: reason". Otherwise a copy of the table with every new
// record appended replaces it (as the format upgrades do: the old or the
// new table survives a crash) and its index files are built again.
//
// The tables must not be open elsewhere: the caller holds the data
// directory's lock, and a table open in another program is refused.
#ifndef VANTOR_TOOLS_IMPORT_IMPORT_H_
#define VANTOR_TOOLS_IMPORT_IMPORT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/files.h"
#include "platform/base/status.h"

namespace vantor::import {

struct Outcome {
  // "line N: FIELD: reason" in file order; when there are any, nothing was
  // imported.
  std::vector<std::string> problems;
  int64_t imported = 0;  // records appended
  std::string table;     // the table's file name
  // What went wrong after the import was done (it stands).
  std::vector<std::string> warnings;
};

// The location whose inventory new items go to: `requested` (any case)
// when RETLOC.DBF lists it and its inventory is there; when blank, the
// current location of RETAILER.CFG if that holds, else the first listed
// location with an inventory. NotFound or InvalidArgument saying why none
// is.
Result<std::string> ImportLocation(const data::DataDir& where,
                                   std::string_view requested);

// New items for the inventory of location `loc` from the file's bytes.
Result<Outcome> ImportItems(const data::DataDir& where, std::string_view loc,
                            std::string_view csv);

// New customers for CLIENT.DBF (made when missing) from the file's bytes.
// A customer field (UDF) not beginning with a digit gets the next customer
// number, as the customer screen gives them; custno.mem then holds the
// last one given.
Result<Outcome> ImportCustomers(const data::DataDir& where, std::string_view csv);

}  // namespace vantor::import

#endif  // VANTOR_TOOLS_IMPORT_IMPORT_H_
