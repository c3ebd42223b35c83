// Journal: a change to records of several tables (a stock transfer writes
// two inventory tables, a saved sale many records of about six) and to a
// few small files, made as one unit. Before anything is written, an intent
// file in the data directory lists, for each record, its table, its number
// and its bytes before and after (for an appended record the record count
// before), and for each file the bytes appended to it (with its size
// before) or its whole new content (with the old). After a crash, Recover
// finishes the change from the file (or, when a table no longer fits it,
// undoes it); an append is made from the size it had before, so it is
// never made twice. Format: docs/formats/journal.md.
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

// Whether `name` is one of the names intent files take: VANTOR.JNL, or
// VANTOR.J01 … VANTOR.J99.
bool IsIntentName(std::string_view name);

// A file a unit writes besides its tables: `bytes` appended to it (it is
// created when missing) or replacing its whole content.
struct FileChange {
  enum class Kind : uint8_t { kAppend = 1, kReplace = 2 };
  std::string path;
  Kind kind = Kind::kAppend;
  std::string bytes;
};

// One record (or file) of a unit: what the intent file keeps of it.
struct JournalStep {
  enum class Kind : uint8_t { kRecord = 0, kAppend = 1, kReplace = 2 };
  Kind kind = Kind::kRecord;
  std::string table_path;  // absolute; the file's path for a file step
  // Record: its number. Replace: 1 when the file existed before, else 0.
  int64_t recno = 0;
  // Record: records in the table before the unit. File: its size before.
  int64_t old_count = 0;
  std::string before;  // empty for an appended record or an append
  std::string after;

  bool is_file() const { return kind != Kind::kRecord; }
  // `version` 1 knows records only (no kind byte).
  void EncodeTo(std::string* dst, uint32_t version = 2) const;
  // Consumes one step from the front of *src; Corruption when short.
  Status DecodeFrom(std::span<const std::byte>* src, uint32_t version = 2);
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

  // Writes, as one unit, the records held by each of `tables` (see
  // Table::HoldChanges) and its changed current record, then `files`:
  // memo texts are written and synced, the intent file is written and
  // synced, each record is written (its before-write hook has run when it
  // was held, or runs now), the files are written, the tables and files
  // synced and the intent file emptied (an empty intent file is reused by
  // the next unit: no directory sync per unit). Tables without a change
  // are left out; afterwards no table holds changes. On an error the
  // records and files already written are put back as they were (the
  // index layer should then rebuild the indexes of these tables) and every
  // table's pending and held changes dropped; if even that fails the
  // intent file stays for Recover. InvalidArgument, naming the table,
  // when an earlier unit in `dir` that awaits Recover names one of the
  // changed tables. Hook steps count the records, then the files.
  static Status Apply(const std::string& dir, std::string_view description,
                      const std::vector<Table*>& tables,
                      const std::vector<FileChange>& files,
                      const StepHook& after_step = {});
  static Status Apply(const std::string& dir, std::string_view description,
                      const std::vector<Table*>& tables,
                      const StepHook& after_step = {}) {
    return Apply(dir, description, tables, {}, after_step);
  }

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
  static Status Undo(Env* env, const std::vector<JournalStep>& steps,
                     const std::vector<Table*>& tables, size_t applied);
};

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_JOURNAL_H_
