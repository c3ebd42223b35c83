// The record work behind marking items in bulk: which items a criterion
// selects, setting their PRTFLAG, and the totals shown afterwards. No
// screen here; the marking screens (marks.h) read the criteria and call
// these on the inventory they opened.
#ifndef VANTOR_INVENTORY_MARKS_PASS_H_
#define VANTOR_INVENTORY_MARKS_PASS_H_

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/status.h"
#include "platform/value/decimal.h"
#include "platform/workarea/area.h"

namespace vantor::inventory {

// What selects the items to mark or unmark. Texts are compared in capitals
// whatever case they are given in, except the start of a code, which is
// compared as stored (codes are kept in capitals).
struct MarkCriterion {
  enum class By {
    kAll,         // every item
    kDepartment,  // CLASS equals `text` (trailing blanks aside)
    kSupplier,    // SUPPLIER contains `text` (trimmed) anywhere
    kCodeStart,   // PLU begins with `text` (trimmed)
    kCodeRange,   // the value of the code lies in [low, high]
    kName,        // PROD contains `text` (trimmed) anywhere
    kNotes,       // NOTES contains `text` (trimmed) anywhere
  };
  By by = By::kAll;
  // A text that is empty once trimmed selects nothing, except for the
  // department, where it selects the items without one.
  std::string text = {};
  value::Decimal low = {}, high = {};
};

// The numeric value of an item code: the number its trimmed text begins
// with, 0 for a code that does not begin with one ("12AB" is 12, "X12" 0).
value::Decimal CodeValue(std::string_view plu);

// Sets PRTFLAG to `mark` on every record of the table open in `area` that
// `criterion` selects, in record order, records marked deleted included;
// the other records keep their mark. `progress`, when given, is called
// with each record number once that record is dealt with. Commits the
// table at the end. Stops at the first failure (records already done stay
// done; running it again finishes the work). Afterwards the area is at
// the end of the table.
Status SetMarks(workarea::Area& area, const MarkCriterion& criterion, bool mark,
                const std::function<void(int64_t)>& progress = {});

struct MarkTotals {
  int64_t items = 0;   // records in the table, deleted ones included
  int64_t marked = 0;  // of those, the ones whose PRTFLAG is true
};
// The totals of the table open in `area`; the area is then at the end of
// the table.
Result<MarkTotals> CountMarks(workarea::Area& area);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_MARKS_PASS_H_
