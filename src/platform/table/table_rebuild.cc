// Pack and Zap: the table and memo file are written anew under temporary
// names and swapped in (file_swap.h), so a crash leaves the old or the new
// pair, never a mix.
#include "platform/base/coding.h"
#include "platform/table/file_swap.h"
#include "platform/table/table.h"

namespace vantor::table {
namespace {

// Pack gathers kept records until at least 1 MiB is waiting and then writes them in one call; a
// batch can pass the mark by less than one record.
constexpr size_t kWriteBatch = 1 << 20;

}  // namespace

// The swap marker is the sign that a rebuild may have stopped between its renames. Without it
// nothing is opened or locked, and a warning is added only when FinishSwap reports that it
// completed the swap.
Status Table::FinishInterruptedRebuild() {
  const std::string marker = SwapMarkerPath(path_);
  if (!env_->Exists(marker)) return Status::Ok();
  // Only a process holding the table's lock may finish: a live one in the
  // middle of its own pack holds it.
  auto file = env_->Open(path_, OpenMode::kReadWrite);
  if (!file.ok()) return Status::Ok();  // read-only media: nothing to finish
  Status lock = (*file)->TryLock(true);
  if (lock.IsLocked()) {
    return Status::Locked("File is in use by another program: " + BaseName(path_));
  }
  VANTOR_RETURN_IF_ERROR(lock);
  bool finished = false;
  Status s = FinishSwap(env_, marker, &finished);
  if (s.ok() && finished) {
    warnings_.push_back(BaseName(path_) + ": an interrupted pack or zap was completed");
  }
  return s;
}

Status Table::Pack() { return Rebuild(true); }

Status Table::Zap() { return Rebuild(false); }

Status Table::Rebuild(bool keep_records) {
  VANTOR_RETURN_IF_ERROR(CheckWritable());
  if (holding_) {
    return Status::InvalidArgument(Name() +
                                   ": its changes are held to be written as one unit");
  }
  // The copy loop runs up to the record count in header_, so waiting appends and a changed current
  // record have to be written first.
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  const std::string prefix = keep_records ? "pack" : "zap";
  const std::string dbf_temp = NewVersionPath(path_);
  auto new_file = env_->Open(dbf_temp, OpenMode::kCreate);
  if (!new_file.ok()) return new_file.status();
  // This handle becomes file_ after the swap, so the new file is locked before it can appear under
  // the table's name.
  VANTOR_RETURN_IF_ERROR((*new_file)->TryLock(true));
  VANTOR_RETURN_IF_ERROR(KeepPermissions(path_, dbf_temp));  // before any record
  std::unique_ptr<MemoFile> new_memo;
  std::string memo_temp;
  if (memo_) {
    memo_temp = NewVersionPath(memo_path_);
    auto m = MemoFile::Create(env_, memo_temp, memo_->dbase4(), memo_->block_size());
    if (!m.ok()) return m.status();
    new_memo = std::move(*m);
    VANTOR_RETURN_IF_ERROR(KeepPermissions(memo_path_, memo_temp));
  }
  // Handles are dropped before their files are removed, and the caller gets the error that stopped
  // the rebuild, not the result of the removals.
  auto cleanup = [&](Status s) {
    new_file->reset();
    new_memo.reset();
    (void)env_->Remove(dbf_temp);
    if (!memo_temp.empty()) (void)env_->Remove(memo_temp);
    return s;
  };

  TableHeader header = header_;
  header.header.SetLastUpdate(StampDate());
  uint64_t offset = header.header.header_length;
  uint32_t kept = 0;
  std::string batch, record;
  // For a zap the loop does not run at all, which leaves only the end byte to write right after
  // the header.
  for (int64_t r = 1; keep_records && r <= header_.header.record_count; ++r) {
    Status s = ReadRecord(r, &record);
    if (!s.ok()) return cleanup(s);
    if (record[0] == kRecordDeleted) continue;
    for (int i = 0; i < FieldCount(); ++i) {
      if (field(i).type != value::Type::kMemo) continue;
      RecordImage image;
      image.table_ = this;
      image.recno_ = r;
      image.bytes_ = record;
      auto text = ReadField(image, i);
      if (!text.ok()) return cleanup(text.status());
      auto block = new_memo->Append(text->text());
      if (!block.ok()) return cleanup(block.status());
      // The new block number has the same fixed width as the old one, so it is replaced in place
      // and the record keeps its length. Texts of dropped records are not copied, which is what
      // shrinks the memo file.
      record.replace(offsets_[static_cast<size_t>(i)], kMemoPointerWidth,
                     EncodeMemoPointer(*block));
    }
    batch += record;
    ++kept;
    if (batch.size() >= kWriteBatch) {
      if (Status written = (*new_file)->WriteAt(offset, batch); !written.ok()) {
        return cleanup(written);
      }
      offset += batch.size();
      batch.clear();
    }
  }
  batch.push_back(kDbfEndOfFile);
  header.header.record_count = kept;
  std::string figures, head = header_bytes_;
  header.header.EncodeTo(&figures);
  // Bytes 1 to 3 hold the date and 4 to 7 the record count; the field descriptors are carried over
  // from the old header unchanged.
  head.replace(1, 7, figures, 1, 7);
  // A table written anew says the code page its text is in.
  head[kDbfLanguageOffset] = static_cast<char>(kDbfLanguageCp437);
  header.header.language = kDbfLanguageCp437;
  Status s = (*new_file)->WriteAt(offset, batch);
  if (s.ok()) s = (*new_file)->WriteAt(0, head);
  // Both files are synced before any rename, or a crash could leave the real names on contents
  // that never reached the disk.
  if (s.ok()) s = (*new_file)->Sync();
  if (s.ok() && new_memo) s = new_memo->Sync();
  if (s.ok()) s = Fault(prefix + ":written");
  if (!s.ok()) return cleanup(s);

  std::vector<SwapStep> steps;
  if (new_memo) steps.push_back({memo_temp, memo_path_});
  steps.push_back({dbf_temp, path_});
  // There is no cleanup once the swap has begun: a marker may already name the temporary files,
  // and the next open needs them to finish.
  VANTOR_RETURN_IF_ERROR(
      Swap(env_, SwapMarkerPath(path_), steps, options_.fault_hook, prefix));

  (*new_file)->set_path(path_);
  file_ = std::move(*new_file);
  if (new_memo) {
    new_memo->set_path(memo_path_);
    memo_ = std::move(new_memo);
  }
  header_ = header;
  header_bytes_ = head;
  count_ = kept;
  // Records have new numbers now, so what was cached under the old ones is dropped.
  cache_count_ = 0;
  stamped_ = true;
  return GoTop();
}

}  // namespace vantor::table
