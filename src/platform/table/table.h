// Table: one dBASE III+ table (.DBF and, when it has memo fields, its .DBT),
// opened exclusively, with a record buffer, record-order navigation, pack
// and zap. File layouts: docs/formats/dbf.md and docs/formats/dbt.md.
//
// Durability: a changed record reaches the file when the record is left
// (GoTo, Skip, GoTop, GoBottom, AppendBlank, Commit, Close), with one
// exception: an appended record left by the next AppendBlank waits in
// memory with those appended before it (about a megabyte at most) until
// the record is left in any other way, or a record is read or written.
// Appended records are written before the header's record count, and Open
// mends what a process killed between the two leaves, so such a table opens
// with every committed record. A header that disagrees with its file
// otherwise is damage, never cut unasked (see Open and RepairTable). Commit
// syncs both files. Pack and Zap build new files and rename them over the
// old ones. A memo text is never rewritten in
// place: a changed text goes to new blocks at the end of the .DBT.
#ifndef VANTOR_PLATFORM_TABLE_TABLE_H_
#define VANTOR_PLATFORM_TABLE_TABLE_H_

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/status.h"
#include "platform/table/dbf_format.h"
#include "platform/table/env.h"
#include "platform/table/memo.h"
#include "platform/value/value.h"

namespace vantor::table {

class Table;

// The bytes of one record (deletion flag, then the fields) and the means to
// read its fields: the record as it was loaded from the file, or as the
// buffer holds it now. Valid while the table is open and positioned there.
class RecordImage {
 public:
  // The table the record belongs to (fields, FieldIndex).
  const Table& table() const { return *table_; }
  std::string_view bytes() const { return bytes_; }
  int64_t recno() const { return recno_; }
  bool deleted() const { return !bytes_.empty() && bytes_[0] == kRecordDeleted; }
  // The field's value, as Table::Get describes.
  Result<value::Value> Get(int field) const;
  // True when the field holds no value (see IsBlankCell).
  bool IsBlank(int field) const;

 private:
  friend class Table;
  const Table* table_ = nullptr;
  int64_t recno_ = 0;
  std::string bytes_;
  std::map<int, std::string> memos_;  // memo texts put but not yet written
};

// A check run on the current record: true keeps it.
using Predicate = std::function<Result<bool>()>;

// Called just before a changed record reaches the file, with the record
// as loaded (null for a record appended since) and as it will be written.
// An error stops the write: the record stays current and changed.
using BeforeWrite = std::function<Status(int64_t recno, const RecordImage* before,
                                         const RecordImage& after)>;

// How Open goes on with a damaged table (Status::Damaged) when it may ask.
enum class DamageAnswer {
  kRefuse,    // Open fails with the Damaged status; nothing was changed
  kReadOnly,  // opened for reading only: the whole records, nothing written
  kRepair,    // RepairTable, then opened as asked
};

// What the program answers to what Open finds, so that every screen that
// opens a table treats it alike. Both may be unset.
struct OpenHooks {
  // Asked once per open that finds damage (a read-only open too, which
  // without it reads around the damage): `path` is the table, `damage`
  // names the file and what would be lost.
  std::function<DamageAnswer(const std::string& path, const Status& damage)> damaged;
  // Told what an open that succeeded found and worked around (warnings()).
  std::function<void(const std::string& path, const std::vector<std::string>& warnings)>
      warned;
};

struct OpenOptions {
  bool read_only = false;  // shared lock; every change is refused
  // The date stamped as last update when the table is changed; blank means
  // the system's local date.
  value::Date today;
  Env* env = nullptr;  // nullptr: Env::Default()
  // Create: the new .DBF and .DBT may be read and written by their owner
  // only (otherwise a replaced table's files keep their permission bits).
  bool owner_only = false;
  // Testing: called at named points of Pack and Zap ("pack:written" once
  // the new files are synced, "pack:renamed-1" after the first of the two
  // renames; "zap:..." alike); an error stops the operation there.
  std::function<Status(std::string_view point)> fault_hook;
  OpenHooks hooks;
};

// Mends a damaged table (see Table::Open): first a byte-exact copy of the
// file is kept beside it as "<name>.damaged-YYYYMMDD" (options.today; a
// "-2", "-3" ... added when that name is taken), then the table is written
// anew with the header's record count set to the whole records, the header
// length to what the fields take, and the end byte. Returns the copy's
// path, or "" when the table was not damaged and nothing was done.
Result<std::string> RepairTable(const std::string& path, const OpenOptions& options = {});

class Table {
 public:
  // Creates an empty table with `fields` at `path` (".DBF" added when it has
  // no extension; an existing file of that name in any case is replaced
  // under its own spelling), with an empty .DBT when a field is M. The new
  // table is left closed. InvalidArgument for a bad field list, Locked when
  // the file to replace is open elsewhere.
  static Status Create(const std::string& path, const std::vector<Field>& fields,
                       const OpenOptions& options = {});

  // Opens `path` (".DBF" added when it has no extension, found in any case)
  // and goes to the first record. Errors: NotFound (table or memo file
  // missing), Locked ("File is in use by another program: NAME"), Corruption
  // (header unreadable), NotSupported (another dBASE-family format), and
  // Damaged when the header disagrees with the file (header length, record
  // count, a record cut short: "SL1INV.DBF: the header says 500 records,
  // the file holds 250 and part of one"); the file is then left as it was
  // unless options.hooks.damaged chose a repair. A read-only open of a
  // damaged table (when no hook is there to ask, or the hook chose it)
  // reads the whole records and says so in warnings(). What
  // a crash between two writes leaves (the count short of the whole
  // records, an appended record cut short) is mended unless read-only, and
  // also reported in warnings().
  static Result<std::unique_ptr<Table>> Open(const std::string& path,
                                             const OpenOptions& options = {});

  ~Table();  // Close(), errors lost
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Writes a changed record, stamps the header, syncs and releases the
  // files. Afterwards every other call fails.
  Status Close();

  // --- Structure
  const std::string& path() const { return path_; }
  const std::string& memo_path() const { return memo_path_; }  // "" without memo
  bool read_only() const { return options_.read_only; }
  Env* env() const { return env_; }
  int FieldCount() const { return static_cast<int>(header_.fields.size()); }
  // REQUIRES: 0 <= i < FieldCount()
  const Field& field(int i) const { return header_.fields[static_cast<size_t>(i)]; }
  const std::vector<Field>& fields() const { return header_.fields; }
  // Position of the field named `name` in any case, or -1.
  int FieldIndex(std::string_view name) const;
  uint8_t version() const { return header_.header.version; }
  int header_length() const { return header_.header.header_length; }
  int record_length() const { return header_.header.record_length; }
  // Date of the last change as the header holds it (blank when unreadable).
  value::Date LastUpdate() const { return header_.header.LastUpdate(); }
  // What Open found and worked around, for the caller to show.
  const std::vector<std::string>& warnings() const { return warnings_; }

  // --- Position (record order)
  // Records in the table, those marked deleted included.
  int64_t RecCount() const { return count_; }
  // Current record number; RecCount() + 1 at end of file.
  int64_t RecNo() const { return recno_; }
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  // Goes to record n, shown or not. Outside 1..RecCount() it goes to the end
  // of file, where every field reads as a blank of its type.
  Status GoTo(int64_t recno);
  // First / last shown record; end of file (Eof and Bof) when none is.
  Status GoTop();
  Status GoBottom();
  // Moves n shown records forward (back for n < 0). Past the last one: end
  // of file. Before the first one: stays on it with Bof() true.
  Status Skip(int64_t n = 1);
  // Records marked deleted are shown (the default) or passed over.
  void set_show_deleted(bool show) { show_deleted_ = show; }
  bool show_deleted() const { return show_deleted_; }
  // Only records for which `filter` is true are shown; an empty one clears.
  void set_filter(Predicate filter) { filter_ = std::move(filter); }
  // Whether the current record is shown under the two settings above.
  Result<bool> Visible();

  // --- The current record
  // C keeps its trailing blanks, N blank reads 0 (IsBlank tells), D blank is
  // the blank date, L is T/Y true, M is the memo text (Corruption when its
  // block lies past the end of the memo file).
  Result<value::Value> Get(int field) const;
  Result<value::Value> Get(std::string_view name) const;  // NotFound: no field
  bool IsBlank(int field) const;
  // Stores a value: C padded or cut, N rounded to the decimals (refused
  // with InvalidArgument when it does not fit, never cut), D, L, M texts.
  // InvalidArgument also for a value of another type and at end of file.
  Status Put(int field, const value::Value& v);
  Status Put(std::string_view name, const value::Value& v);
  Status PutBlank(int field);
  // Stores the bytes of a cell as a field of the same type, width and
  // decimals holds them in another table's record (GetFrom's bytes), without
  // decoding them: for copying fields in bulk. InvalidArgument for a memo
  // field and for a cell of another width.
  Status PutCell(int field, std::string_view cell);
  // Stores a value in field `field` of the record bytes *record of this
  // table (Current() or ScanRecords' bytes), as Put stores it, leaving the
  // current record alone: for a change given to Journal::Apply directly.
  // InvalidArgument for a memo field and for bytes of another length.
  Status PutIn(std::string* record, int field, const value::Value& v) const;
  // Adds a blank record at the end and makes it current.
  Status AppendBlank();
  Status Delete();  // marks the record deleted
  Status Recall();  // removes the mark
  bool Deleted() const { return current_.deleted(); }
  // Drops the changes of the current record; an appended record that was
  // never written goes away again (end of file).
  void DiscardChanges();

  // Calls `visit` with the number and bytes (deletion flag first) of
  // records first..last (those past the end left out), in record order,
  // reading the file in large chunks: for a walk that needs no record
  // buffer. A changed current record is written first; the position stays.
  // Stops at the first error of a read or of `visit`. Several threads may
  // scan a table opened read-only at once.
  Status ScanRecords(
      int64_t first, int64_t last,
      const std::function<Status(int64_t recno, std::string_view bytes)>& visit);
  // The value of field `field` in the bytes of record `recno` as
  // ScanRecords gives them, as Get describes.
  Result<value::Value> GetFrom(std::string_view bytes, int64_t recno, int field) const;

  // --- Record images for the index layer
  const RecordImage& Current() const { return current_; }
  // The record as loaded from the file; null for a new record and at end of
  // file.
  const RecordImage* Loaded() const { return has_loaded_ ? &loaded_ : nullptr; }
  bool Changed() const { return dirty_; }
  void set_before_write(BeforeWrite hook) { before_write_ = std::move(hook); }

  // --- Changes held for one journal unit (see Journal::Apply)
  // Writes a changed record, then holds every later change: a changed
  // record that is left is kept in memory (its before-write hook runs as
  // it is left) and read back from there by every look at it (ScanRecords
  // too), and appended records count. Nothing reaches the file until
  // Journal::Apply writes them all as one unit. Commit is refused
  // meanwhile; Close drops the held changes.
  Status HoldChanges();
  bool holding() const { return holding_; }
  // Records held (the current one only once it is left).
  size_t HeldCount() const { return held_.size(); }
  // Drops the held records and the current record's changes and writes
  // directly again.
  void DropHeld();

  // --- The files as stored, for the identity an index records of its table
  // Up to `n` bytes of the .DBF from `offset` as the file holds them now,
  // whatever the record buffer holds.
  Status ReadStored(uint64_t offset, size_t n, std::string* out) const;
  // The .DBF's size in bytes.
  Result<uint64_t> StoredSize() const;
  // The memo file's next free block; 0 without a memo file.
  uint64_t MemoNextFree() const { return memo_ ? memo_->next_free() : 0; }

  // --- Whole-table operations
  // Writes a changed record and the header, then syncs .DBF and .DBT.
  Status Commit();
  // Removes the records marked deleted and copies the memo texts still in
  // use to a new memo file; goes to the first record. Record numbers
  // change and the before-write hook is not called: indexes are rebuilt
  // afterwards by their owner.
  Status Pack();
  // Removes every record and memo text (the same holds for indexes).
  Status Zap();

 private:
  friend class RecordImage;
  friend class Journal;
  Table(Env* env, const OpenOptions& options) : env_(env), options_(options) {}

  Status Load(const std::string& path);
  Status FinishInterruptedRebuild();
  Status CheckRecordCount(uint64_t file_size);
  Status CheckWritable() const;
  // The errors of a field number out of range, and of no current record.
  Status NoSuchField(int field) const;
  Status NoCurrentRecord() const;
  Status SetDeletionFlag(char flag);
  Status Fault(std::string_view point) const;
  Status ReadRecord(int64_t recno, std::string* out);
  Status LoadRecord(int64_t recno);
  Status Reload();
  void LoadPhantom(bool bof);
  Status SeekVisible(int64_t from, int step, bool* found);
  Status WritePendingMemos();
  // Writes a changed record; with keep_appends an appended one may wait
  // in memory with those appended before it.
  Status FlushRecord(bool keep_appends = false);
  Status WriteRecordBytes(int64_t recno, std::string_view bytes);
  // Moves the changed current record into held_.
  Status HoldRecord();
  // Runs the before-write hook, if any, on record `recno` going from
  // `before` to `after` (whole records of this table).
  Status RunBeforeWrite(int64_t recno, std::string_view before, std::string_view after);
  // Writes `bytes`, the whole records from `recno` on, in one write: each
  // one the table has in its file.
  Status WriteRecordRun(int64_t recno, std::string_view bytes);
  Status FlushAppends();
  Status TruncateRecords(int64_t count);
  Status WriteHeaderFigures();
  Status Rebuild(bool keep_records);
  Result<value::Value> ReadField(const RecordImage& image, int field) const;
  std::string Name() const;
  value::Date StampDate() const;

  Env* env_;
  OpenOptions options_;
  std::string path_, memo_path_;
  std::unique_ptr<File> file_;
  std::unique_ptr<MemoFile> memo_;
  TableHeader header_;           // record_count: records in the file
  std::string header_bytes_;     // everything before record 1, as read
  std::vector<size_t> offsets_;  // of each field in a record
  std::unordered_map<std::string, int> names_;
  std::vector<std::string> warnings_;
  int64_t count_ = 0;  // records, the pending appended one included
  int64_t recno_ = 1;
  bool eof_ = true, bof_ = true;
  RecordImage loaded_, current_;
  bool has_loaded_ = false, dirty_ = false, is_new_ = false;
  bool stamped_ = false, written_ = false;
  bool unsynced_ = false;       // written since the files were last synced
  bool memo_unsynced_ = false;  // memo texts written since the .DBT's last sync
  bool read_around_ = false;    // damage is read around instead of refused
  bool show_deleted_ = true;
  Predicate filter_;
  BeforeWrite before_write_;
  std::string cache_;  // records cache_first_ .. cache_first_ + cache_count_ - 1
  int64_t cache_first_ = 0, cache_count_ = 0;
  int64_t last_read_ = -2;  // record read last, to tell a walk from a jump
  // Records appended after the last one in the file, not yet written.
  std::string appended_;
  // Held records by number: as in the file (empty for an appended one)
  // and as they will be written.
  struct HeldRecord {
    std::string before, after;
  };
  bool holding_ = false;
  std::map<int64_t, HeldRecord> held_;
};

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_TABLE_H_
