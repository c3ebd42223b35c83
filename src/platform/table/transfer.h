// Bulk transfers: appending records from another table or from text files,
// and copying records to text files or to a new table.
//
// Text files are one record per line. SDF ("system data format") puts each
// field at its full width with no separators: texts padded on the right,
// numbers right-aligned with the field's decimals, dates YYYYMMDD, logicals
// T or F. Delimited text puts character fields, trimmed on the right, in
// double quotes (a quote inside is not doubled unless asked), numbers without leading
// blanks with the field's decimals, dates YYYYMMDD (nothing when blank) and
// logicals T or F, with "," between fields. Both end lines with CR LF and
// leave memo fields out.
#ifndef VANTOR_PLATFORM_TABLE_TRANSFER_H_
#define VANTOR_PLATFORM_TABLE_TRANSFER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/table/table.h"

namespace vantor::table {

// Moves a table to the next record to visit (the first one when `first`)
// and says whether there is one.
using RecordCursor = std::function<Result<bool>(bool first)>;

// The records `t` shows (its deleted-records and filter settings), in
// record order.
RecordCursor ShownRecords(Table& t);

// What a copy takes from its source.
struct CopySpec {
  std::vector<std::string> fields;  // field names, in this order; empty: all
  Predicate condition;              // on the source's current record; empty: all
  RecordCursor order;               // empty: ShownRecords(source)
  // Delimited text: a double quote inside a text is written twice, as
  // spreadsheets read it ("6"" NAIL"); off, it is written once.
  bool double_quotes = false;
  // Text files: written before the first record as it stands (a line of
  // column names with its CR LF, say).
  std::string first_line;
};

// Appends to `dest` each record of `source` in record order that is not
// marked deleted and meets `condition`. Fields are matched by name; a
// field of the other table's type (C and M count as one) is copied, memo
// texts included; every other field stays blank. Returns how many records
// were appended. A value that does not fit stops the append with the
// record's number in the message (the records before it stay appended).
// REQUIRES: `dest` and `source` are different tables.
Result<int64_t> AppendFromTable(Table& dest, Table& source,
                                const Predicate& condition = {});

// Appends one record per line of a text file (found in any case; a 0x1A
// byte ends it). SDF: fields cut from the line at their widths in order, a
// longer line cut, an empty line giving a blank record. Delimited: fields
// in order, separated by commas, texts optionally in double quotes; fields
// missing at the end stay blank. NotFound when there is no such file.
Result<int64_t> AppendFromSdf(Table& dest, const std::string& path);
Result<int64_t> AppendFromDelimited(Table& dest, const std::string& path);

// Writes the records chosen by `def` as a text file (replacing one of that
// name, written through a temporary file). NotFound for a field name the
// source does not have.
Status CopyToSdf(Table& source, const std::string& path, const CopySpec& def = {});
Status CopyToDelimited(Table& source, const std::string& path, const CopySpec& def = {});

// Creates the table `path` with the fields of `def` (all by default, with
// their definitions) and copies the chosen records into it, memo texts and
// deletion marks included. The new table is left closed.
Status CopyToTable(Table& source, const std::string& path, const CopySpec& def = {});

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_TRANSFER_H_
