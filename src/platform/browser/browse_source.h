// What the table browser shows: a source of records it moves through, and
// the columns it reads from the record the source stands on.
//
// A BrowseSource is a cursor over the records in view, in their order. The
// view is whatever the owner makes it: a table in its controlling order with
// a filter and with deleted records hidden or not; the browser only moves.
// A Column reads the source's current record (its text, and for an
// editable column a copy of the value and a way to store a new one).
//
//   MemorySource items({{"PLU", value::Type::kChar, 12}, ...});
//   std::vector<Column> columns = {items.FieldColumn("PLU", "CODE", "!!!!!!!!!!!!")};
//   Browser browser(items, std::move(columns), {...});
//
// See docs/formats/browser.md for the keys and the handler contract.
#ifndef VANTOR_PLATFORM_BROWSER_BROWSE_SOURCE_H_
#define VANTOR_PLATFORM_BROWSER_BROWSE_SOURCE_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/status.h"
#include "platform/value/value.h"

namespace vantor::browser {

// A cursor over the records in view. Moves never fail: a source that cannot
// read behaves as if the view ended there and keeps the failure for its
// owner to report.
class BrowseSource {
 public:
  virtual ~BrowseSource() = default;

  // To the first / last record in view; Eof() afterwards when there is none.
  virtual void GoTop() = 0;
  virtual void GoBottom() = 0;
  // Moves |n| records in view forward (n > 0) or back (n < 0), stopping on
  // the last / first one; returns the number of records actually moved,
  // with the sign of n (0 at an end, and on an empty view). From a record
  // that is not in view (InView() false) each step counts from where that
  // record stands in the order, so Skip(1) lands on the next record in view.
  virtual int64_t Skip(int64_t n) = 0;
  // Record number of the current record (from 1); 0 when Eof().
  virtual int64_t RecNo() const = 0;
  // Stands on record `recno`, in view or not (as a table's GO does). False,
  // and nothing moved, when there is no such record.
  virtual bool GoTo(int64_t recno) = 0;
  // No current record: the view is empty.
  virtual bool Eof() const = 0;
  // The last backward move was stopped by the first record in view before
  // it went the whole way (also true on an empty view).
  virtual bool Bof() const = 0;
  // The current record belongs to the view: it passes the filter and is not
  // a deleted record while those are hidden. False when Eof().
  virtual bool InView() const = 0;
  // The current record's value of the controlling order's key, as text; ""
  // when the view has no order (records in record-number order). The browser
  // compares it before and after a cell edit to see whether the row moved.
  virtual std::string OrderKey() const { return ""; }
};

// An edit of one cell of the current record: a copy of the value, which the
// field-entry form edits, and how to store it.
struct CellEdit {
  // The value as it is now; its type chooses the kind of field (C, N, D, L;
  // a memo is not editable).
  value::Value value{};
  // Upper-case variable name handed to key handlers during the edit ("PLU").
  std::string name{};
  // The form's picture for the cell ("!!!!!!", "9999.99"; "" for the type's
  // own form).
  std::string picture{};
  // Numbers whose picture has no template: width and decimals shown.
  int width = 10;
  int decimals = 0;
  // Stores a changed value into the current record. An error leaves the
  // record as it was; the browser hands the Status back to its caller.
  std::function<Status(const value::Value&)> store{};
};

// One column of the browser.
struct Column {
  // Heading text, code page 437, written from the column's left edge
  // (leading blanks kept: " BASE").
  std::string heading{};
  // Width of the cells; the column takes max(width, heading length). 0: the
  // length of the text of the record the browser starts on (the heading's
  // length on an empty view).
  int width = 0;
  // The current record's cell as shown, code page 437 (cut or padded to the
  // column's width by the browser).
  std::function<std::string()> text{};
  // The current record's cell for an in-place edit; empty, or nullopt from
  // it, for a column that cannot be edited.
  std::function<std::optional<CellEdit>()> edit{};
};

// A field value as a table shows it: text as stored (padded or cut to
// `width`), a number right-aligned in `width` characters with `decimals`
// (asterisks when it does not fit), a date in the short form ("24.01.15";
// "2024.01.15" with `century`), a logical as "T" or "F", a memo as "Memo"
// (each padded or cut to `width` too).
std::string FieldText(const value::Value& v, int width, int decimals,
                      bool century = false);

}  // namespace vantor::browser

#endif  // VANTOR_PLATFORM_BROWSER_BROWSE_SOURCE_H_
