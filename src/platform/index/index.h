// Index: one single-key index file, open and locked, held whole in memory.
// It maps encoded keys (see key.h) to record numbers and knows nothing of
// tables or expressions; the key expression is kept only as text so a
// caller can reopen the file by name and compile the key itself.
//
// Entries are ordered by key, and equal keys by record number. The file
// format is described in docs/formats/index.md.
//
// Durability: the first change after opening (or after a flush) marks the
// file dirty on disk and syncs before it returns; Flush() and Close()
// write the whole index to a temporary file, sync it and rename it over
// the original, so a crash leaves the old or the new file, and one left
// dirty is refused on the next Open and rebuilt by the caller.
#ifndef VANTOR_PLATFORM_INDEX_INDEX_H_
#define VANTOR_PLATFORM_INDEX_INDEX_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/index/format.h"
#include "platform/index/key.h"

namespace vantor::index {

// What an index is built on.
struct IndexDefinition {
  std::string expr_text;  // the key expression's source text, as typed
  KeyType type = KeyType::kChar;
  int length = 1;       // key length in bytes (see KeyLength in key.h)
  bool unique = false;  // one entry per key: the lowest record number
  friend bool operator==(const IndexDefinition&, const IndexDefinition&) = default;
};

// One key and its record (record numbers start at 1).
struct Entry {
  std::string key;
  uint32_t recno = 0;
};

class Index {
 public:
  // Builds `path` from `entries` (any order; usually record order) and
  // opens it. A unique index keeps the lowest record number of each key.
  // The file is written to a temporary file and renamed into place, so
  // an old file of that name stays whole until the new one is complete.
  // `table` is the state of the table the entries were taken from (none:
  // the file records no table).
  // Fails with InvalidArgument for a bad definition, a key of the wrong length
  // or record number 0; Locked when the old file is open elsewhere;
  // IOError when the disk refuses.
  static Result<std::unique_ptr<Index>> Create(
      const std::string& path, const IndexDefinition& def, std::vector<Entry> entries,
      const std::optional<TableStamp>& table = std::nullopt);

  // As Create, with the entries as bytes: each the key (def.length bytes)
  // and the record number as 4 bytes big-endian (AppendEntryBytes), in any
  // order. The quicker way for many entries.
  static Result<std::unique_ptr<Index>> CreateFromEntryBytes(
      const std::string& path, const IndexDefinition& def, std::string entries,
      const std::optional<TableStamp>& table = std::nullopt);

  // Opens, locks and loads `path`. Fails with NotFound when there is no
  // such file; Corruption when it is not an index file of ours, is of
  // another format version, is damaged or was left dirty (the message
  // says which); Locked ("in use") when another handle has it open;
  // IOError otherwise. NeedsRebuild() tells which of these the caller
  // mends by building the index again from its table.
  static Result<std::unique_ptr<Index>> Open(const std::string& path);

  // Writes pending changes (as Close) and releases the file; a failure
  // here is dropped and leaves the file dirty, so it is rebuilt.
  virtual ~Index() = default;
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;

  virtual const std::string& path() const = 0;
  virtual const IndexDefinition& definition() const = 0;
  virtual size_t size() const = 0;  // number of entries

  // The state of the table the file was written for, as the file holds it
  // (none: a file of the old format, or written without its table); after
  // set_table_stamp, the state given there.
  virtual const std::optional<TableStamp>& table_stamp() const = 0;
  // The table's state to record at the next write. When it differs from
  // the file's and the entries have not changed, Flush writes it in place
  // and Close syncs it (the identity has a checksum of its own; one torn
  // or lost in a crash only has the index rebuilt), otherwise it goes with
  // the whole file.
  virtual void set_table_stamp(const TableStamp& stamp) = 0;

  // Adds (key, recno). Gives false without a change when a unique index
  // already has the key, or the entry is already there. The cursor stays
  // on the entry it was on. InvalidArgument for a key of the wrong length
  // or recno 0; IOError when the dirty mark cannot be written (nothing
  // changes then).
  virtual Result<bool> Insert(std::string_view key, uint32_t recno) = 0;
  // Removes (key, recno); false when it is not there. A cursor on it
  // moves to the entry after it.
  virtual Result<bool> Erase(std::string_view key, uint32_t recno) = 0;

  // Writes the index to disk (clean) if it or its table stamp changed
  // since the last write.
  virtual Status Flush() = 0;
  // Flush, then release the file; every later call but the accessors
  // above fails or finds nothing. Closing twice is harmless.
  virtual Status Close() = 0;

  // The cursor: on one entry, or at end (eof). Moves give true when they
  // land on an entry.
  virtual bool First() = 0;  // first entry; eof when empty
  virtual bool Last() = 0;   // last entry; eof when empty
  virtual bool Next() = 0;   // next entry, or eof past the last
  // Previous entry. At the first entry it stays there and gives false;
  // from eof it goes to the last entry.
  virtual bool Prev() = 0;
  virtual void GoEof() = 0;
  // Positions on the first entry whose key is >= `search` and gives true
  // when that key begins with `search` (a full-length search key then
  // means an exact match). Not found leaves the cursor on the next higher
  // key, or eof when there is none; a caller not using soft seek then
  // goes to eof itself. A search longer than the key is cut to its length.
  virtual bool Seek(std::string_view search) = 0;
  // As Seek, but on the last entry whose key begins with `search`; not
  // found positions exactly as Seek does.
  virtual bool SeekLast(std::string_view search) = 0;
  // Positions on the entry (key, recno) and gives true; false leaves the
  // cursor where Seek of that pair would put it.
  virtual bool Find(std::string_view key, uint32_t recno) = 0;

  virtual bool eof() const = 0;
  // The current entry's key and record number; "" and 0 at eof.
  virtual std::string_view key() const = 0;
  virtual uint32_t recno() const = 0;

 protected:
  Index() = default;
};

// Appends the bytes of the entry (key, recno) as an index file holds it.
void AppendEntryBytes(std::string* out, std::string_view key, uint32_t recno);

// True when `open_status` (from Index::Open) means the file should be
// built again from its table: missing, foreign, of another version,
// damaged or left dirty. False for OK, Locked and I/O errors.
bool NeedsRebuild(const Status& open_status);

}  // namespace vantor::index

#endif  // VANTOR_PLATFORM_INDEX_INDEX_H_
