// Opening and closing an area, its record operations, and the indexes:
// opening (and rebuilding) them and keeping them up to date.
#include "platform/workarea/area.h"

#include <algorithm>

#include "platform/table/file_names.h"
#include "platform/value/text.h"

namespace vantor::workarea {
namespace {

// The area name a table gets by default: its base name without extension.
std::string DefaultAlias(const std::string& path) {
  std::string base = table::BaseName(path);
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return value::Upper(base);
}

Status FirstError(std::initializer_list<Status> statuses) {
  for (const Status& s : statuses) {
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

// An index whose entry count cannot belong to the table was not kept up to
// date with it (the table was changed while the index was not open).
bool FitsRecordCount(const index::Index& ix, int64_t records) {
  const auto size = static_cast<int64_t>(ix.size());
  return ix.definition().unique ? size <= records : size == records;
}

// Makes sure `ix` carries the dirty mark on disk before the table changes
// under it in one go (pack, zap): a crash before the index is rebuilt then
// leaves an index that is rebuilt on the next open, never a clean stale
// one. An entry taken out and put back changes nothing else.
Status MarkDirtyOnDisk(index::Index& ix) {
  std::string key(static_cast<size_t>(ix.definition().length), ' ');
  uint32_t recno = 0xFFFFFFFFu;
  if (ix.First()) {
    key = ix.key();
    recno = ix.recno();
    auto erased = ix.Erase(key, recno);
    if (!erased.ok()) return erased.status();
    return ix.Insert(key, recno).status();
  }
  auto inserted = ix.Insert(key, recno);
  if (!inserted.ok()) return inserted.status();
  return ix.Erase(key, recno).status();
}

}  // namespace

Area::Area(AreaOptions options) : options_(std::move(options)) {}

Area::~Area() { (void)Close(); }

// ---------------------------------------------------------------- Open / close

Status Area::Use(const std::string& path, const std::vector<IndexFile>& indexes,
                 const std::string& alias) {
  VANTOR_RETURN_IF_ERROR(Close());
  auto opened = table::Table::Open(path, options_.open);
  if (!opened.ok()) return opened.status();
  table_ = std::move(*opened);
  resolver_ = std::make_unique<TableResolver>(*table_, options_.variables);
  row_ = std::make_unique<RecordRow>(*table_, options_.variables);
  row_->set_image(&table_->Current());
  scratch_row_ = std::make_unique<RecordRow>(*table_);
  table_->set_before_write([this](int64_t recno, const table::RecordImage* before,
                                  const table::RecordImage& after) {
    return BeforeWrite(recno, before, after);
  });
  Status s = OpenIndexes(indexes);
  if (s.ok()) s = GoTop();
  if (!s.ok()) {
    (void)Close();
    return s;
  }
  alias_ = alias.empty() ? DefaultAlias(table_->path()) : value::Upper(alias);
  return Status::Ok();
}

Status Area::Close() {
  if (!table_) return Status::Ok();
  const Status flushed = FlushRecord();
  // A change that cannot be written is lost: the indexes, written clean
  // below, must describe the file as it stays.
  if (!flushed.ok()) DiscardChanges();
  const Status indexes = CloseIndexes();
  const Status closed = table_->Close();
  table_.reset();
  resolver_.reset();
  row_.reset();
  scratch_row_.reset();
  alias_.clear();
  filter_ = nullptr;
  locate_ = nullptr;
  found_ = false;
  bof_ = true;
  return FirstError({flushed, indexes, closed});
}

// ---------------------------------------------------------------- Records

Status Area::FlushRecord() {
  if (!table_->Changed()) return Status::Ok();
  // A skip of no records writes the record (the indexes follow through the
  // before-write hook) and keeps the position without reading it again.
  return table_->Skip(0);
}

Status Area::AppendBlank() {
  found_ = false;
  VANTOR_RETURN_IF_ERROR(table_->AppendBlank());
  bof_ = false;
  return Status::Ok();
}

void Area::DiscardChanges() {
  if (!table_ || !table_->Changed()) return;
  // A write that failed after the indexes were told leaves them ahead of
  // the file: put back the key of the record as the file holds it.
  const uint32_t recno = static_cast<uint32_t>(table_->RecNo());
  const table::RecordImage* loaded = table_->Loaded();
  for (OpenIndex& ix : indexes_) {
    KeyOf(ix, table_->Current(), &new_key_);
    if (loaded != nullptr) {
      KeyOf(ix, *loaded, &old_key_);
      if (old_key_ == new_key_) continue;
    }
    (void)ix.index->Erase(new_key_, recno);
    if (loaded != nullptr) (void)ix.index->Insert(old_key_, recno);
  }
  table_->DiscardChanges();
}

Status Area::Commit() {
  VANTOR_RETURN_IF_ERROR(StampIndexes());
  for (OpenIndex& ix : indexes_) VANTOR_RETURN_IF_ERROR(ix.index->Flush());
  return Status::Ok();
}

// Syncs the table and gives every open index the table's state as it now
// stands, to be recorded when the index is written: only once the table
// is safe, since an index written clean must never be ahead of its table.
Status Area::StampIndexes() {
  VANTOR_RETURN_IF_ERROR(table_->Commit());
  if (indexes_.empty()) return Status::Ok();
  auto stamp = TableStampOf(*table_);
  if (!stamp.ok()) return stamp.status();
  for (OpenIndex& ix : indexes_) ix.index->set_table_stamp(*stamp);
  return Status::Ok();
}

Status Area::Pack() {
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  for (OpenIndex& ix : indexes_) VANTOR_RETURN_IF_ERROR(MarkDirtyOnDisk(*ix.index));
  const Status packed = table_->Pack();
  // Whatever became of the pack, the indexes must describe the table now.
  const Status rebuilt = RebuildAll();
  return FirstError({packed, rebuilt, GoTop()});
}

Status Area::Zap() {
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  for (OpenIndex& ix : indexes_) VANTOR_RETURN_IF_ERROR(MarkDirtyOnDisk(*ix.index));
  const Status zapped = table_->Zap();
  const Status rebuilt = RebuildAll();
  return FirstError({zapped, rebuilt, GoTop()});
}

// ---------------------------------------------------------------- Indexes

std::string Area::IndexKeyText(int n) const {
  if (n < 1 || n > IndexCount()) return "";
  return indexes_[static_cast<size_t>(n - 1)].key.text();
}

std::string Area::IndexPath(int n) const {
  if (n < 1 || n > IndexCount()) return "";
  return indexes_[static_cast<size_t>(n - 1)].index->path();
}

Status Area::SetOrder(int n) {
  if (n < 0 || n > IndexCount()) {
    return Status::InvalidArgument("no index " + std::to_string(n) + " open in " +
                                   alias_);
  }
  if (order_ == 0) bof_ = table_->Bof();
  order_ = n;
  return Status::Ok();
}

index::Index* Area::Controlling() const {
  return order_ == 0 ? nullptr : indexes_[static_cast<size_t>(order_ - 1)].index.get();
}

Status Area::SetIndexes(const std::vector<IndexFile>& files) {
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  VANTOR_RETURN_IF_ERROR(CloseIndexes());
  VANTOR_RETURN_IF_ERROR(OpenIndexes(files));
  return GoTop();
}

Status Area::OpenIndexes(const std::vector<IndexFile>& files) {
  if (files.empty()) return Status::Ok();
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  auto stamp = TableStampOf(*table_);
  if (!stamp.ok()) return stamp.status();
  for (const IndexFile& file : files) {
    auto opened = OpenOne(file, *stamp);
    if (!opened.ok()) {
      (void)CloseIndexes();
      return opened.status();
    }
    indexes_.push_back(std::move(*opened));
  }
  order_ = indexes_.empty() ? 0 : 1;
  return Status::Ok();
}

Status Area::CloseIndexes() {
  Status first = indexes_.empty() ? Status::Ok() : StampIndexes();
  for (OpenIndex& ix : indexes_) {
    Status s = ix.index->Close();
    if (first.ok()) first = s;
  }
  indexes_.clear();
  order_ = 0;
  return first;
}

Result<Area::OpenIndex> Area::OpenOne(const IndexFile& file,
                                      const index::TableStamp& stamp) {
  const std::string path = table::ResolveFileName(
      table_->env(), table::WithDefaultExtension(file.path, ".NTX"));
  std::optional<IndexKey> given;
  if (!file.key.empty()) {
    auto key = IndexKey::Compile(file.key, *table_);
    if (!key.ok()) return key.status();
    given = std::move(*key);
  }
  auto opened = index::Index::Open(path);
  if (!opened.ok()) {
    if (!index::NeedsRebuild(opened.status())) return opened.status();
    if (!given) {
      const std::string why =
          opened.status().message() + "; no key is known to rebuild it";
      if (opened.status().IsNotFound()) return Status::NotFound(why);
      return Status::Corruption(why);
    }
    return Rebuild(path, *given, file.unique, opened.status().message());
  }
  std::unique_ptr<index::Index> ix = std::move(*opened);
  const index::IndexDefinition def = ix->definition();
  // Why the file cannot be kept as it is ("" : it can).
  auto unfit = [&](const IndexKey& key) -> std::string {
    if (!key.Matches(def, *table_)) return "built on another key";
    if (!FitsRecordCount(*ix, RecCount()))
      return "its entry count does not fit the table";
    if (!ix->table_stamp()) return "it records no table it belongs to";
    if (*ix->table_stamp() != stamp) {
      return "it was written for another table, or another state of this one";
    }
    return "";
  };
  if (given) {
    const std::string why = unfit(*given);
    if (why.empty()) return OpenIndex{std::move(ix), std::move(*given)};
    const bool unique = given->Matches(def, *table_) ? def.unique : file.unique;
    VANTOR_RETURN_IF_ERROR(ix->Close());
    return Rebuild(path, *given, unique, why);
  }
  auto own = IndexKey::Compile(def.expr_text, *table_);
  if (!own.ok()) {
    return Status::InvalidArgument(table::BaseName(path) + ": its key does not suit " +
                                   table::BaseName(table_->path()) + ": " +
                                   own.status().message());
  }
  const std::string why = unfit(*own);
  if (why.empty()) return OpenIndex{std::move(ix), std::move(*own)};
  VANTOR_RETURN_IF_ERROR(ix->Close());
  return Rebuild(path, *own, def.unique, why);
}

Result<Area::OpenIndex> Area::Rebuild(const std::string& path, const IndexKey& key,
                                      bool unique, const std::string& why) {
  auto built = Build(path, key, unique);
  if (built.ok() && options_.index_rebuilt) options_.index_rebuilt(path, why);
  return built;
}

Result<Area::OpenIndex> Area::Build(const std::string& path, const IndexKey& key,
                                    bool unique) {
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  auto entries = CollectEntryBytes(*table_, key);
  if (!entries.ok()) return entries.status();
  auto stamp = TableStampOf(*table_);
  if (!stamp.ok()) return stamp.status();
  auto created = index::Index::CreateFromEntryBytes(path, key.Definition(unique),
                                                    std::move(*entries), *stamp);
  if (!created.ok()) return created.status();
  return OpenIndex{std::move(*created), key};
}

Status Area::CreateIndex(const std::string& path_in, const std::string& key_text,
                         bool unique) {
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  auto key = IndexKey::Compile(key_text, *table_);
  if (!key.ok()) return key.status();
  VANTOR_RETURN_IF_ERROR(CloseIndexes());
  const std::string path =
      table::ResolveFileName(table_->env(), table::WithDefaultExtension(path_in, ".NTX"));
  auto built = Build(path, *key, unique || options_.settings->unique);
  if (!built.ok()) return built.status();
  indexes_.push_back(std::move(*built));
  order_ = 1;
  return GoTop();
}

Status Area::Reindex() {
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  const int64_t recno = RecNo();
  VANTOR_RETURN_IF_ERROR(RebuildAll());
  return GoTo(recno);
}

// Rebuilds each index through its open handle: emptied, then filled with
// the table's keys. The file stays marked dirty until the next flush, so a
// crash midway leaves an index that is rebuilt when next opened.
Status Area::RebuildAll() {
  VANTOR_RETURN_IF_ERROR(StampIndexes());
  for (OpenIndex& oi : indexes_) {
    index::Index& ix = *oi.index;
    auto entries = CollectEntries(*table_, oi.key);
    if (!entries.ok()) return entries.status();
    SortEntries(&*entries, ix.definition().unique);
    while (ix.Last()) {
      const std::string key(ix.key());
      auto erased = ix.Erase(key, ix.recno());
      if (!erased.ok()) return erased.status();
    }
    for (const index::Entry& e : *entries) {
      auto inserted = ix.Insert(e.key, e.recno);
      if (!inserted.ok()) return inserted.status();
    }
    VANTOR_RETURN_IF_ERROR(ix.Flush());
  }
  return Status::Ok();
}

Status Area::CheckIndex(int n, std::string* report) {
  if (n < 1 || n > IndexCount()) {
    return Status::InvalidArgument("no index " + std::to_string(n) + " open in " +
                                   alias_);
  }
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  const int64_t recno = RecNo();
  const bool eof = Eof();
  OpenIndex& oi = indexes_[static_cast<size_t>(n - 1)];
  auto entries = CollectEntries(*table_, oi.key);
  if (!entries.ok()) return entries.status();
  SortEntries(&*entries, oi.index->definition().unique);
  Status compared = CompareEntries(*oi.index, *entries, report);
  VANTOR_RETURN_IF_ERROR(table_->GoTo(eof ? RecCount() + 1 : recno));
  return compared;
}

// ---------------------------------------------------------------- Keeping indexes

void Area::KeyOf(const OpenIndex& ix, const table::RecordImage& image,
                 std::string* out) const {
  scratch_row_->set_image(&image);
  ix.key.Encode(*scratch_row_, out);
}

// Moves the record's entry in every index whose key it changes. A failure
// puts back what was already moved, so the indexes keep agreeing with the
// file, where the record is not written.
Status Area::BeforeWrite(int64_t recno_in, const table::RecordImage* before,
                         const table::RecordImage& after) {
  struct Moved {
    size_t index;
    std::string old_key, new_key;
    bool erased, inserted;
  };
  std::vector<Moved> moved;
  const auto recno = static_cast<uint32_t>(recno_in);
  Status failure;
  for (size_t i = 0; i < indexes_.size() && failure.ok(); ++i) {
    OpenIndex& oi = indexes_[i];
    KeyOf(oi, after, &new_key_);
    if (before != nullptr) {
      KeyOf(oi, *before, &old_key_);
      if (old_key_ == new_key_) continue;
    }
    Moved m{i, before != nullptr ? old_key_ : std::string(), new_key_, false, false};
    if (before != nullptr) {
      auto erased = oi.index->Erase(old_key_, recno);
      if (!erased.ok()) failure = erased.status();
      m.erased = erased.ok() && *erased;
    }
    if (failure.ok()) {
      auto inserted = oi.index->Insert(new_key_, recno);
      if (!inserted.ok()) failure = inserted.status();
      m.inserted = inserted.ok() && *inserted;
    }
    moved.push_back(std::move(m));
  }
  if (failure.ok()) return failure;
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
    index::Index& ix = *indexes_[it->index].index;
    if (it->inserted) (void)ix.Erase(it->new_key, recno);
    if (it->erased) (void)ix.Insert(it->old_key, recno);
  }
  return failure;
}

}  // namespace vantor::workarea
