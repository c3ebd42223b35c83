// Journal: a change to records of several tables (a stock transfer writes
// two inventory tables) made as one unit. Before any record is written, an
// intent file in the data directory lists, for each record, its table, its
// number and its bytes before and after (for an appended record the record
// count before). After a crash, Recover finishes the change from the file
// (or, when a table no longer fits it, undoes it). Format:
// docs/formats/journal.md.
#ifndef VANTOR_PLATFORM_TABLE_JOURNAL_H_
#define VANTOR_PLATFORM_TABLE_JOURNAL_H_

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/table/table.h"

namespace vantor::table {

// The intent file's name in the data directory. While an earlier unit
// waits to be finished under that name, a new one takes the first free
// name of VANTOR.J01 … VANTOR.J99.
inline constexpr char kJournalFileName[] = "VANTOR.JNL";

// One record of a unit: what the intent file keeps of it.
struct JournalStep {
  std::string table_path;  // absolute
  int64_t recno = 0;
  int64_t old_count = 0;  // records in the table before the change
  std::string before;     // empty for an appended record
  std::string after;

  void EncodeTo(std::string* dst) const;
  // Consumes one step from the front of *src; Corruption when short.
  Status DecodeFrom(std::span<const std::byte>* src);
};

// What Recover did.
struct Recovery {
  // "" when there was nothing to do; otherwise "An interrupted change was
  // completed: <description>" or "... was undone: <description>".
  std::string message;
  // Tables written by the recovery: their indexes need a rebuild, since
  // the index layer did not see these writes.
  std::vector<std::string> tables;
  // Units that could not be finished now (a table that cannot be written,
  // say): "" or "An interrupted change could not be finished: <description>
  // (<reason>)". Their intent files stay for the next Recover, and until
  // then a unit that changes one of `blocked_tables` is refused; every
  // other table can still be changed.
  std::string blocked_message;
  std::vector<std::string> blocked_tables;
};

class Journal {
 public:
  // Testing: called after step k (from 1) has been written; an error stops
  // Apply there, leaving the intent file as a crash would.
  using StepHook = std::function<Status(int step)>;

  // Writes the changed current record of each of `tables` as one unit:
  // memo texts are written and synced, the intent file is written and
  // synced, each record is written (its before-write hook runs), the
  // tables are synced and the intent file removed. Tables whose record is
  // unchanged are left out. On an error the records already written are
  // put back as they were (the index layer should then rebuild the
  // indexes of these tables) and every table's pending change dropped;
  // if even that fails the intent file stays for Recover.
  // InvalidArgument, naming the table, when an earlier unit in `dir` that
  // awaits Recover names one of the changed tables.
  static Status Apply(const std::string& dir, std::string_view description,
                      const std::vector<Table*>& tables, const StepHook& after_step = {});

  // Finishes what interrupted Applies left in `dir`, with the tables
  // closed (it opens them itself, with `options`). An intent file that was
  // never completely written is simply removed: no record was touched. A
  // unit that cannot be finished stays (see Recovery::blocked_message);
  // an error only when the directory cannot be read.
  static Result<Recovery> Recover(const std::string& dir,
                                  const OpenOptions& options = {});

 private:
  static Status CheckNotHeld(Env* env, const std::string& dir,
                             const std::vector<std::string>& held,
                             const std::vector<Table*>& tables);
  // One intent file: its message ("" for a torn one), *description and
  // *names (the tables it names, then those written) as found.
  static Result<std::string> RecoverOne(Env* env, const std::string& path,
                                        const OpenOptions& options,
                                        std::string* description,
                                        std::vector<std::string>* names);
  static Status Undo(const std::vector<JournalStep>& steps,
                     const std::vector<Table*>& tables, size_t applied);
};

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_JOURNAL_H_
