// Area: one work area — an open table, its open index files (all kept up to
// date, one of them controlling the order) and the expressions evaluated
// over its current record. Navigation, seeks, filters, locates and passes
// follow the controlling order; record operations go through the area so
// that every open index follows each change of a record.
//
// Index files are our own format (platform/index). One that is missing,
// left dirty, damaged, written by another program, that disagrees with the
// table's record count, or whose recorded table identity (TableStampOf) is
// not the table's as it is now (an index of another table, a stale copy, a
// file of the old format) is rebuilt from the table when it is opened,
// under its own name and without asking. Whenever the indexes are written
// (commit, close, rebuild) the table is synced first and its identity
// recorded in them.
#ifndef VANTOR_PLATFORM_WORKAREA_AREA_H_
#define VANTOR_PLATFORM_WORKAREA_AREA_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/expr/expr.h"
#include "platform/index/index.h"
#include "platform/table/table.h"
#include "platform/table/transfer.h"
#include "platform/workarea/index_key.h"
#include "platform/workarea/record_row.h"

namespace vantor::workarea {

// Switches shared by every area of the program.
struct Settings {
  bool soft_seek = false;    // a failed seek stops on the next higher key
  bool exact = false;        // text = and seeks match the whole text
  bool show_deleted = true;  // records marked deleted are visited
  bool unique = false;       // every index built is unique
};

// An index file to open: its name (found in any case, ".NTX" added when it
// has no extension) and the key to build it with when it must be rebuilt
// ("" : the file's own). A key given that differs from the file's wins and
// the file is rebuilt. `unique` is used when the file has no flag of its
// own to keep (missing, not ours) or its key is replaced.
struct IndexFile {
  std::string path;
  std::string key;
  bool unique = false;

  IndexFile(const char* p) : path(p) {}             // NOLINT: a bare name is enough
  IndexFile(std::string p) : path(std::move(p)) {}  // NOLINT
  IndexFile(std::string p, std::string k, bool u = false)
      : path(std::move(p)), key(std::move(k)), unique(u) {}
};

// Which records a pass visits, in the controlling order, among those shown
// (filter, deleted setting). `for_cond` picks the records acted on;
// `while_cond` ends the pass at the first record failing it.
struct Scope {
  enum class Range {
    kAll,   // from the first record
    kRest,  // from the current record
    kNext,  // `count` records from the current one
  };
  Range range = Range::kAll;
  int64_t count = 0;
  table::Predicate for_cond = {};
  table::Predicate while_cond = {};
};

// What a copy takes: fields (empty: all) and a condition (empty: all).
struct CopyOptions {
  std::vector<std::string> fields = {};
  table::Predicate condition = {};
  bool double_quotes = false;  // as table::CopySpec
  std::string first_line = {};
};

struct AreaOptions {
  const Settings* settings = nullptr;  // REQUIRED, outlives the area
  table::OpenOptions open = {};        // env, today for the table
  Variables variables = {};            // memory variables for expressions
  // Told of each index file built again when it is opened, and why.
  std::function<void(const std::string& path, const std::string& why)> index_rebuilt = {};
};

class Area {
 public:
  explicit Area(AreaOptions options);
  ~Area();  // Close(), errors lost
  Area(const Area&) = delete;
  Area& operator=(const Area&) = delete;

  // Every call but Use, Close and InUse REQUIRES InUse().

  // --- Opening and closing
  // Opens `path` exclusively (closing what the area had) with `indexes`,
  // the first controlling, and goes to the first record. Any failure
  // leaves the area closed.
  Status Use(const std::string& path, const std::vector<IndexFile>& indexes = {},
             const std::string& alias = "");
  // Writes what is pending and closes the indexes and the table (a record
  // change that cannot be written is dropped, and the indexes with it).
  Status Close();
  bool InUse() const { return table_ != nullptr; }
  // Upper-case name the area answers to ("" when closed).
  const std::string& alias() const { return alias_; }
  // REQUIRES: InUse(). Structure and field reads; move and change records
  // through the area, never through the table itself.
  table::Table& table() { return *table_; }
  const table::Table& table() const { return *table_; }

  // --- Indexes
  int IndexCount() const { return static_cast<int>(indexes_.size()); }
  // The controlling index, 1..IndexCount(), or 0 for record order.
  int order() const { return order_; }
  // Makes index n controlling (0: record order); the record stays.
  Status SetOrder(int n);
  // Key expression text and file of index n (1-based; "" when none).
  std::string IndexKeyText(int n) const;
  std::string IndexPath(int n) const;
  // Closes the open indexes and opens `indexes` instead (rebuilt where
  // needed), the first controlling; goes to the first record.
  Status SetIndexes(const std::vector<IndexFile>& indexes);
  // Builds `path` on `key` from every record, marked ones included (unique,
  // or Settings::unique: the first record of each key only), replacing a
  // file of that name, and makes it the area's only, controlling index;
  // goes to the first record. A unique index is then kept as it was
  // built: a changed record enters it only under a key not there yet, and
  // a key whose record leaves it stays away until the next build.
  Status CreateIndex(const std::string& path, const std::string& key,
                     bool unique = false);
  // Builds every open index again from the table.
  Status Reindex();
  // Compares index n with a fresh build from the table; OK when they
  // agree, otherwise Corruption, with the differences in *report.
  Status CheckIndex(int n, std::string* report);

  // --- Position, in the controlling order
  Status GoTop();
  Status GoBottom();
  // n shown records on (back for n < 0); past the last: end of file; before
  // the first: stays on it with Bof().
  Status Skip(int64_t n = 1);
  // Record n whether shown or not; outside 1..RecCount(): end of file.
  Status GoTo(int64_t recno);
  bool Eof() const;
  bool Bof() const;
  int64_t RecNo() const { return table_->RecNo(); }
  int64_t RecCount() const { return table_->RecCount(); }
  // Set by Seek, Locate and Continue; cleared by every other move.
  bool Found() const { return found_; }

  // --- Seek in the controlling index
  // Looks `v` up: C keys match keys that begin with it (Settings::exact:
  // the whole key, trailing blanks aside); N and D keys the value. Lands on
  // the first shown record so keyed. Not found: end of file, or with
  // Settings::soft_seek the first shown record with a higher key (end of
  // file when none). Returns Found(). InvalidArgument in record order or
  // for a value of the wrong type.
  Result<bool> Seek(const value::Value& v);
  // As Seek, landing on the last shown record with a matching key.
  Result<bool> SeekLast(const value::Value& v);
  // The controlling key expression's value for the current record (an
  // empty text in record order).
  value::Value KeyValue() const;

  // --- Expressions over the current record
  // Compile over the table's fields, then the memory variables.
  Result<expr::Expression> Compile(std::string_view text) const;
  Result<table::Predicate> Condition(std::string_view text) const;
  value::Value Eval(const expr::Expression& e) const;
  // REQUIRES: InUse(). The current record as the expressions see it.
  const expr::Row& row() const { return *row_; }
  expr::EvalOptions eval_options() const;

  // --- Filter, locate, passes
  // Only records meeting the condition are shown; "" or empty clears.
  Status SetFilter(std::string_view condition);
  void SetFilter(table::Predicate filter);
  // First shown record (in order) meeting `condition`; Found() tells, end
  // of file when none. Continue() goes on from the record after.
  Result<bool> Locate(table::Predicate condition);
  Result<bool> Locate(std::string_view condition);
  Result<bool> Continue();
  // Runs `action` on each record of `scope`, each once even when the
  // action moves it in the order. Stops at the first error.
  Status ForEach(const Scope& scope, const std::function<Status()>& action);
  Result<int64_t> Count(const Scope& scope = {});
  Result<value::Decimal> Sum(std::string_view expression, const Scope& scope = {});
  Status DeleteAll(const Scope& scope);

  // --- The current record (see table::Table for the rules)
  Result<value::Value> Get(std::string_view field) const { return table_->Get(field); }
  Result<value::Value> Get(int field) const { return table_->Get(field); }
  Status Put(std::string_view field, const value::Value& v) {
    return table_->Put(field, v);
  }
  Status Put(int field, const value::Value& v) { return table_->Put(field, v); }
  Status AppendBlank();
  Status Delete() { return table_->Delete(); }
  Status Recall() { return table_->Recall(); }
  bool Deleted() const { return table_->Deleted(); }
  // Drops the current record's changes; indexes already told of them are
  // put back.
  void DiscardChanges();
  // Writes the record and syncs the table, then writes the indexes.
  Status Commit();
  // Pack / Zap the table, then rebuild every open index; first record.
  Status Pack();
  Status Zap();

  // --- Transfers in the controlling order
  // Appends the records of table `path` not marked deleted that meet
  // `condition` (compiled over that table; "" : all), fields by name.
  Result<int64_t> AppendFrom(const std::string& path, std::string_view condition = "");
  Result<int64_t> AppendFromSdf(const std::string& path);
  Result<int64_t> AppendFromDelimited(const std::string& path);
  // Copies the shown records meeting the condition, in order.
  Status CopyToTable(const std::string& path, const CopyOptions& options = {});
  Status CopyToSdf(const std::string& path, const CopyOptions& options = {});
  Status CopyToDelimited(const std::string& path, const CopyOptions& options = {});

 private:
  struct OpenIndex {
    std::unique_ptr<index::Index> index;
    IndexKey key;
  };

  Status OpenIndexes(const std::vector<IndexFile>& files);
  Result<OpenIndex> OpenOne(const IndexFile& file, const index::TableStamp& stamp);
  Result<OpenIndex> Rebuild(const std::string& path, const IndexKey& key, bool unique,
                            const std::string& why);
  Result<OpenIndex> Build(const std::string& path, const IndexKey& key, bool unique);
  Status StampIndexes();
  Status CloseIndexes();
  Status RebuildAll();
  Status BeforeWrite(int64_t recno, const table::RecordImage* before,
                     const table::RecordImage& after);
  void KeyOf(const OpenIndex& ix, const table::RecordImage& image,
             std::string* out) const;

  void Sync();
  Status FlushRecord();
  index::Index* Controlling() const;
  Status GoPhantom(bool bof);
  Result<bool> LandForward(index::Index* ix, const std::vector<bool>* skip = nullptr);
  Result<bool> LandBackward(index::Index* ix);
  bool PositionOnCurrent(index::Index* ix);
  Status SkipIndexed(int64_t n);
  Result<bool> SeekIndexed(const value::Value& v, bool last);
  Status PassStep(std::string* entry_key, uint32_t entry_recno,
                  std::vector<bool>* visited);
  Result<bool> LocateFrom(bool from_top);
  table::RecordCursor Cursor();
  // The copy of the shown records in order that `options` asks for.
  table::CopySpec CopyFor(const CopyOptions& options);

  AreaOptions options_;
  std::unique_ptr<table::Table> table_;
  std::unique_ptr<TableResolver> resolver_;
  std::unique_ptr<RecordRow> row_;          // over the current record
  std::unique_ptr<RecordRow> scratch_row_;  // over before-write images
  std::string alias_;
  std::vector<OpenIndex> indexes_;
  int order_ = 0;
  bool bof_ = true;  // in index order; record order asks the table
  bool found_ = false;
  table::Predicate filter_;
  table::Predicate locate_;
  // Before-write scratch: keys of the record before and after.
  std::string old_key_, new_key_;
};

}  // namespace vantor::workarea

#endif  // VANTOR_PLATFORM_WORKAREA_AREA_H_
