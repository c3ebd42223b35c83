/*
 * Holds an index in memory as fixed-size entries in byte order and keeps one locked file in step
 * with it. Creating sorts the entries, writes a whole file and then adopts the sorted bytes;
 * opening checks the magic, decodes the file and adopts the entry bytes found in it. A change
 * checks its arguments, finds its place, marks the file dirty on disk and only then touches
 * memory, after which the cursor is found again by value. Flush writes the whole file anew, or
 * just the identity block when nothing but the table stamp differs, and Close adds the last sync
 * and lets the file go.
 */
#include "platform/index/index.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "platform/base/coding.h"
#include "platform/index/format.h"
#include "platform/index/locked_file.h"
#include "platform/index/sorted_entries.h"

namespace vantor::index {
namespace {

// An entry's bytes: the key, then the record number big-endian, so that
// one memcmp orders by key and then by record number.
void AppendEntry(std::string* out, std::string_view key, uint32_t recno) {
  out->reserve(out->size() + key.size() + 4);
  out->append(key);
  // With the low byte first, record 256 (00 01 00 00) would sort before record 1 (01 00 00 00).
  PutBigEndian(out, recno, 4);
}

// Reads from the end, so it needs no key length; the entry must have at least four bytes.
uint32_t RecnoOf(std::string_view entry) {
  return DecodeBigFixed32(entry.data() + entry.size() - 4);
}

// The length is narrowed to 16 bits here, so `def` must have passed CheckDefinition or come from a
// decoded header.
IndexHeader HeaderFor(const IndexDefinition& def,
                      const std::optional<TableStamp>& table) {
  IndexHeader h;
  h.table = table;
  h.key_type = def.type;
  h.key_length = static_cast<uint16_t>(def.length);
  h.unique = def.unique;
  h.expr_text = def.expr_text;
  return h;
}

// Both ways of creating run this before they cast the length to size_t, where a negative one would
// become huge.
Status CheckDefinition(const IndexDefinition& def) {
  if (!IsValidKeyLength(def.type, def.length)) {
    return Status::InvalidArgument("bad key length " + std::to_string(def.length));
  }
  if (def.expr_text.size() > kMaxExprLength) {
    return Status::InvalidArgument("key expression too long");
  }
  return Status::Ok();
}

// Equal key lengths are what let whole entries be compared with one memcmp. Record number 0 is
// kept out because recno() gives 0 at eof.
Status CheckEntry(const IndexDefinition& def, std::string_view key, uint32_t recno) {
  if (key.size() != static_cast<size_t>(def.length)) {
    return Status::InvalidArgument("key of " + std::to_string(key.size()) +
                                   " bytes in an index of " + std::to_string(def.length));
  }
  if (recno == 0) return Status::InvalidArgument("record number 0");
  return Status::Ok();
}

// The entries of a new index (whole entries as bytes, any order), sorted,
// without repeats (unique: the lowest record number of each key).
// Each entry is sorted by the eight bytes after the prefix every entry
// shares, as a number, and only equal ones compare the rest.
Result<std::string> SortedEntryBytes(const IndexDefinition& def,
                                     std::string_view entries) {
  const size_t key = static_cast<size_t>(def.length);
  const size_t size = key + kRecnoSize;
  // No bytes at all pass this test and make an empty index.
  if (entries.size() % size != 0) {
    return Status::InvalidArgument("entry bytes of " + std::to_string(entries.size()) +
                                   " do not make whole entries of " +
                                   std::to_string(size));
  }
  const size_t n = entries.size() / size;
  size_t common = size;  // bytes every entry begins with
  for (size_t i = 0; i < n; ++i) {
    const char* e = entries.data() + i * size;
    // Raw bytes have not been through CheckEntry, so the record number is tested here as well.
    if (std::memcmp(e + key, "\0\0\0\0", kRecnoSize) == 0) {
      return Status::InvalidArgument("record number 0");
    }
    while (common > 0 && std::memcmp(e, entries.data(), common) != 0) --common;
  }
  struct Item {
    uint64_t word;
    // Points into the caller's bytes, which must stay in place until the output is built.
    const char* entry;
  };
  std::vector<Item> items(n);
  const size_t in_word = std::min<size_t>(8, size - common);
  for (size_t i = 0; i < n; ++i) {
    const char* e = entries.data() + i * size;
    char word[8] = {};
    std::memcpy(word, e + common, in_word);
    // Read big-endian, the word compares as its bytes would. When fewer than eight bytes are left,
    // every entry is padded with the same number of zeros, so the order holds.
    items[i] = {DecodeBigFixed64(word), e};
  }
  const size_t rest_at = common + in_word;
  // The sort is not stable, but entries that tie here are the same bytes throughout, so it does
  // not matter which comes first.
  std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    if (a.word != b.word) return a.word < b.word;
    return CompareBytes(a.entry + rest_at, b.entry + rest_at, size - rest_at) < 0;
  });
  std::string out;
  out.reserve(entries.size());
  const char* prev = nullptr;
  for (const Item& item : items) {
    // Among equal keys the lowest record number sorts first and is the one kept: B/3 and B/1 leave
    // B/1 in a unique index. Otherwise whole entries are compared and only exact repeats go.
    if (prev != nullptr && std::memcmp(prev, item.entry, def.unique ? key : size) == 0) {
      continue;
    }
    out.append(item.entry, size);
    prev = item.entry;
  }
  return out;
}

class IndexImpl final : public Index {
 public:
  // `entries` lie in memory `owner` keeps alive.
  IndexImpl(std::string path, IndexDefinition def, LockedFile file,
            std::shared_ptr<const void> owner, std::string_view entries,
            const std::optional<TableStamp>& stamp, bool current_format)
      : path_(std::move(path)),
        definition_(std::move(def)),
        file_(std::move(file)),
        entries_(static_cast<size_t>(definition_.length) + 4),
        stamp_(stamp),
        stamp_on_file_(stamp),
        current_format_(current_format) {
    entries_.Adopt(std::move(owner), entries);
    // A new index starts at eof: Next gives false until the cursor is placed, while Prev goes to
    // the last entry.
    pos_ = entries_.end();
  }
  // The status has nowhere to go from a destructor; a caller who needs it calls Close first, which
  // turns this call into a no-op.
  ~IndexImpl() override { (void)Close(); }

  const std::string& path() const override { return path_; }
  const IndexDefinition& definition() const override { return definition_; }
  size_t size() const override { return entries_.size(); }
  const std::optional<TableStamp>& table_stamp() const override { return stamp_; }
  // Changes memory only; Flush finds the difference by comparing with stamp_on_file_.
  void set_table_stamp(const TableStamp& stamp) override { stamp_ = stamp; }

  Result<bool> Insert(std::string_view key, uint32_t recno) override;
  Result<bool> Erase(std::string_view key, uint32_t recno) override;
  Status Flush() override;
  Status Close() override;

  bool First() override { return Land(entries_.begin()); }
  bool Last() override {
    // LastPos steps back from the end, so it must not be called on an empty index.
    return entries_.empty() ? Land(entries_.end()) : Land(LastPos());
  }
  bool Next() override { return eof() ? false : Land(entries_.Next(pos_)); }
  bool Prev() override;
  void GoEof() override { pos_ = entries_.end(); }
  bool Seek(std::string_view search) override;
  bool SeekLast(std::string_view search) override;
  bool Find(std::string_view key, uint32_t recno) override;

  bool eof() const override { return pos_ == entries_.end(); }
  // The view points into entries_; copy it before changing the index.
  std::string_view key() const override {
    return eof() ? std::string_view() : entries_.At(pos_).substr(0, KeyBytes());
  }
  uint32_t recno() const override { return eof() ? 0 : RecnoOf(entries_.At(pos_)); }

 private:
  size_t KeyBytes() const { return static_cast<size_t>(definition_.length); }
  SortedEntries::Pos LastPos() const { return entries_.Prev(entries_.end()); }
  bool Land(SortedEntries::Pos p) {
    pos_ = p;
    return !eof();
  }
  // A prefix compare that serves for a partial key, a whole key or a whole entry, depending on the
  // length of `search`. An empty search matches any entry, but never the end.
  bool Matches(SortedEntries::Pos p, std::string_view search) const {
    return p != entries_.end() && entries_.At(p).substr(0, search.size()) == search;
  }
  // Puts the cursor back on `saved` (or the entry after it; eof when
  // `saved` is empty) once the blocks have moved under it.
  void Restore(const std::string& saved) {
    pos_ = saved.empty() ? entries_.end() : entries_.LowerBound(saved);
  }
  // A copy, because a change may move the bytes. The empty string can stand for eof since a real
  // entry has at least its four record number bytes.
  std::string SavedCursor() const {
    return eof() ? std::string() : std::string(entries_.At(pos_));
  }
  // Cursor moves go without this check: Close empties entries_, so they find nothing.
  Status CheckOpen() const {
    return file_.is_open() ? Status::Ok()
                           : Status::InvalidArgument(path_ + ": index closed");
  }
  Status MarkDirty();

  std::string path_;
  // Must stay declared before entries_, whose initializer reads definition_.length.
  IndexDefinition definition_;
  LockedFile file_;
  SortedEntries entries_;
  // Refers to a place in the blocks of entries_, so each Insert, Erase or Close has to set it
  // again.
  SortedEntries::Pos pos_;
  bool dirty_ = false;               // the file carries the dirty mark; memory is newer
  std::optional<TableStamp> stamp_;  // to be written
  std::optional<TableStamp> stamp_on_file_;  // as the file holds it
  bool current_format_;  // the file is of the current version (has an identity)
  bool identity_unsynced_ = false;  // written in place since the last sync
};

// Must succeed before memory changes, or a crash could leave a file that looks clean but lacks a
// change already reported as done. On failure dirty_ stays false and the next change tries again;
// after success, further changes cost no sync until a flush.
Status IndexImpl::MarkDirty() {
  if (dirty_) return Status::Ok();
  VANTOR_RETURN_IF_ERROR(
      file_.WriteAndSync(kStateOffset, std::string(1, static_cast<char>(kStateDirty))));
  dirty_ = true;
  return Status::Ok();
}

Result<bool> IndexImpl::Insert(std::string_view key, uint32_t recno) {
  VANTOR_RETURN_IF_ERROR(CheckOpen());
  VANTOR_RETURN_IF_ERROR(CheckEntry(definition_, key, recno));
  std::string entry;
  AppendEntry(&entry, key, recno);
  // A unique index searches by key alone. With A/2 held, a search for the whole entry A/9 would
  // land past A/2 and miss the clash.
  const SortedEntries::Pos at = entries_.LowerBound(definition_.unique ? key : entry);
  if (Matches(at, definition_.unique ? key : std::string_view(entry))) return false;
  // Comes after the duplicate test, so a refused insert leaves the file clean.
  VANTOR_RETURN_IF_ERROR(MarkDirty());
  const std::string saved = SavedCursor();
  entries_.Insert(at, entry);
  Restore(saved);
  return true;
}

Result<bool> IndexImpl::Erase(std::string_view key, uint32_t recno) {
  VANTOR_RETURN_IF_ERROR(CheckOpen());
  VANTOR_RETURN_IF_ERROR(CheckEntry(definition_, key, recno));
  std::string entry;
  AppendEntry(&entry, key, recno);
  // Searches the whole entry even in a unique index, so a key held by another record number is not
  // removed.
  const SortedEntries::Pos at = entries_.LowerBound(entry);
  if (!Matches(at, entry)) return false;
  VANTOR_RETURN_IF_ERROR(MarkDirty());
  const std::string saved = SavedCursor();
  const SortedEntries::Pos after = entries_.Erase(at);
  if (saved == entry) {
    // The cursor's own entry is gone, and `after` is already the one that followed it, or the end.
    pos_ = after;
  } else {
    Restore(saved);
  }
  return true;
}

// There are three outcomes: nothing to do, the identity written in place, or the whole file
// replaced. A file of the old format has no identity block to overwrite, so there a new stamp
// alone also takes the last way.
Status IndexImpl::Flush() {
  VANTOR_RETURN_IF_ERROR(CheckOpen());
  if (!dirty_) {
    if (stamp_ == stamp_on_file_) return Status::Ok();
    if (current_format_) {
      // Not synced before Close: the table was synced before the stamp was
      // taken, so a stamp lost to a crash (or torn: its checksum fails)
      // only has the index rebuilt; a sync here would cost every commit.
      VANTOR_RETURN_IF_ERROR(file_.Write(kIdentityOffset, EncodeIdentity(stamp_)));
      stamp_on_file_ = stamp_;
      identity_unsynced_ = true;
      return Status::Ok();
    }
  }
  std::string entries;
  entries_.AppendTo(&entries);
  const std::string contents = EncodeIndexFile(HeaderFor(definition_, stamp_), entries);
  // Replace also updates file_, so later writes reach the new file under its lock. On failure
  // dirty_ keeps its value and a later Flush tries the whole write again.
  VANTOR_RETURN_IF_ERROR(LockedFile::Replace(path_, contents, &file_));
  // The clean file is in place: the next change must mark it again.
  dirty_ = false;
  stamp_on_file_ = stamp_;
  current_format_ = true;
  identity_unsynced_ = false;
  // Makes the rename itself durable. The flags above are set first because the new file is in
  // place whatever this gives.
  return LockedFile::SyncDirectory(path_);
}

// Releases the file and drops the entries even when the flush fails; the returned status is then
// the only sign of it.
Status IndexImpl::Close() {
  if (!file_.is_open()) return Status::Ok();
  Status s = Flush();
  // Only an identity written in place still needs a sync here.
  if (s.ok() && identity_unsynced_) s = file_.Sync();
  identity_unsynced_ = false;
  file_.Release();
  entries_.Assign({});
  pos_ = entries_.end();
  return s;
}

bool IndexImpl::Prev() {
  // Tested first because LastPos needs an entry to step back to.
  if (entries_.empty()) return false;
  if (eof()) return Land(LastPos());
  if (pos_ == entries_.begin()) return false;
  return Land(entries_.Prev(pos_));
}

bool IndexImpl::Seek(std::string_view search) {
  // Without the cut, a longer search would be compared with record number bytes.
  search = search.substr(0, KeyBytes());
  pos_ = entries_.LowerBound(search);
  return Matches(pos_, search);
}

bool IndexImpl::SeekLast(std::string_view search) {
  search = search.substr(0, KeyBytes());
  // The bound lies past all entries that begin with `search`. Among AB/5 and BA/3, "A" gives BA/3
  // and the step back finds AB/5; "AC" also gives BA/3, but AB/5 does not match, so the cursor
  // stays on BA/3 as with Seek.
  const SortedEntries::Pos after = entries_.UpperBound(search);
  if (after != entries_.begin()) {
    const SortedEntries::Pos last = entries_.Prev(after);
    if (Matches(last, search)) return Land(last);
  }
  pos_ = after;
  return false;
}

bool IndexImpl::Find(std::string_view key, uint32_t recno) {
  // No entry has a key of another length. Seek still places the cursor, but its answer is dropped,
  // since a short key could match as a prefix.
  if (key.size() != KeyBytes()) {
    Seek(key);
    return false;
  }
  std::string entry;
  AppendEntry(&entry, key, recno);
  pos_ = entries_.LowerBound(entry);
  return Matches(pos_, entry);
}

// The decoder sees only bytes, so the file's name is added here.
Status WithPath(const std::string& path, const Status& s) {
  if (!s.IsCorruption()) return s;
  return Status::Corruption(path + ": " + s.message());
}

}  // namespace

Result<std::unique_ptr<Index>> Index::Create(const std::string& path,
                                             const IndexDefinition& def,
                                             std::vector<Entry> entries,
                                             const std::optional<TableStamp>& table) {
  VANTOR_RETURN_IF_ERROR(CheckDefinition(def));
  std::string bytes;
  bytes.reserve(entries.size() * (static_cast<size_t>(def.length) + kRecnoSize));
  for (const Entry& e : entries) {
    VANTOR_RETURN_IF_ERROR(CheckEntry(def, e.key, e.recno));
    AppendEntry(&bytes, e.key, e.recno);
  }
  // Frees the keys before the sort makes a second copy of the bytes.
  entries.clear();
  return CreateFromEntryBytes(path, def, std::move(bytes), table);
}

Result<std::unique_ptr<Index>> Index::CreateFromEntryBytes(
    const std::string& path, const IndexDefinition& def, std::string entries,
    const std::optional<TableStamp>& table) {
  VANTOR_RETURN_IF_ERROR(CheckDefinition(def));
  // Sorting comes before the file is touched, so bad entries leave an old file as it was.
  Result<std::string> sorted = SortedEntryBytes(def, entries);
  if (!sorted.ok()) return sorted.status();
  entries = std::string();
  // Hold the lock on any old file while its replacement is written.
  LockedFile file;
  Result<LockedFile> existing = LockedFile::Open(path);
  if (existing.ok()) {
    // When there was no old file, `file` stays empty and Replace fills it.
    file = std::move(*existing);
  } else if (!existing.status().IsNotFound()) {
    return existing.status();
  }
  VANTOR_RETURN_IF_ERROR(
      LockedFile::Replace(path, EncodeIndexFile(HeaderFor(def, table), *sorted), &file));
  VANTOR_RETURN_IF_ERROR(LockedFile::SyncDirectory(path));
  // The string moves to its final home before a view of it is taken; a view taken earlier could be
  // left pointing at the old object.
  auto owner = std::make_shared<const std::string>(std::move(*sorted));
  return std::unique_ptr<Index>(std::make_unique<IndexImpl>(path, def, std::move(file),
                                                            owner, *owner, table, true));
}

Result<std::unique_ptr<Index>> Index::Open(const std::string& path) {
  Result<LockedFile> file = LockedFile::Open(path);
  if (!file.ok()) return file.status();
  // Another program's file may be of any size: look at its start first.
  Result<std::string> head = file->Read(0, kMagic.size());
  if (!head.ok()) return head.status();
  if (*head != kMagic)
    return Status::Corruption(path + ": " + std::string(kForeignMessage));
  size_t size = 0;
  Result<std::shared_ptr<const char[]>> bytes = file->ReadAll(&size);
  if (!bytes.ok()) return bytes.status();
  std::shared_ptr<const char[]> owner = std::move(*bytes);
  IndexHeader header;
  std::string_view entries;
  VANTOR_RETURN_IF_ERROR(WithPath(
      path,
      DecodeIndexFile(std::as_bytes(std::span(owner.get(), size)), &header, &entries)));
  // `entries` is a view into the bytes `owner` holds, so the two are handed on together below.
  IndexDefinition def{header.expr_text, header.key_type, header.key_length,
                      header.unique};
  return std::unique_ptr<Index>(std::make_unique<IndexImpl>(
      path, std::move(def), std::move(*file), std::move(owner), entries, header.table,
      header.version >= kFormatVersion));
}

void AppendEntryBytes(std::string* out, std::string_view key, uint32_t recno) {
  AppendEntry(out, key, recno);
}

bool NeedsRebuild(const Status& open_status) {
  return open_status.IsNotFound() || open_status.IsCorruption();
}

}  // namespace vantor::index
