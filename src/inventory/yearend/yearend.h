// The year-end close of the current location (YRCLOSE): the items' yearly
// sales archived in a year file <loc>-<yyyy>.DBF, and the inventory rolled
// into the new year (last year's months kept, projections raised by each
// department's increase, year-to-date and weekly figures cleared). The
// year file and the rolled inventory are put in place together. And the
// review of a year file (YREV).
#ifndef VANTOR_INVENTORY_YEAREND_YEAREND_H_
#define VANTOR_INVENTORY_YEAREND_YEAREND_H_

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app.h"
#include "data/files.h"
#include "platform/base/status.h"
#include "platform/value/decimal.h"

namespace vantor::inventory {

using core::App;

// Asks its questions (backup, year, confirmation, overwrite, the
// departments' increases, proceed), then closes the year. Escape at any
// question is No and writes nothing.
void YRCLOSE(App& app);

// Sales, Review: lets the user choose a year file of the data directory
// and shows it as a table, in the user's order, to scan, correct and print
// single items from.
void YREV(App& app);

// The close itself: year file `year_file` written from inventory table
// `inventory` (both names in `where`), the inventory rolled over with the
// increases `increases` (INC by department, padded to 13), both put in
// place by one swap, then the inventory's indexes of location `loc` built.
// The codes of the items a computed figure did not fit for (stored as 0)
// are returned.
// `rolling` (may be empty) is told the number of records when the year
// file is written and the roll-over starts, `rolled` after each item.
struct CloseProgress {
  std::function<void(int64_t records)> rolling;
  std::function<void()> rolled;
};
Result<std::vector<std::string>> CloseYear(
    const data::DataDir& where, const std::string& inventory, const std::string& loc,
    const std::string& year_file, const std::map<std::string, value::Decimal>& increases,
    const CloseProgress& progress = {});

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_YEAREND_YEAREND_H_
