/*
 * Keeps one .DBF table open as a file plus a buffer for the current record. GoTo, GoTop, GoBottom
 * and Skip first flush that buffer, then LoadRecord fills loaded_ (as stored) and current_ (as
 * edited); the Put methods change current_ and set dirty_. A flush writes memo texts first, then
 * the record, and appended records gather in appended_ until FlushAppends. During a hold, changed
 * records go to held_ instead, and reads look there first. count_ includes records not yet in the
 * file, while header_.header.record_count counts those that are.
 */
#include "platform/table/table.h"

#include <algorithm>
#include <ctime>

#include "platform/base/coding.h"
#include "platform/table/file_names.h"
#include "platform/table/file_swap.h"

namespace vantor::table {
namespace {

using value::Date;
using value::Type;
using value::Value;

constexpr size_t kCacheBytes = 64 * 1024;
// What ScanRecords reads at a time.
constexpr size_t kScanChunkBytes = 1 << 20;
// Appended records wait in memory up to about this many bytes.
constexpr size_t kAppendBufferBytes = 1 << 20;

// Changes a to z alone, so other bytes, such as the letters of a code page, pass through whatever
// the locale is.
std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

Date SystemToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  auto d = Date::FromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return d ? *d : Date();
}

Status LockedStatus(const std::string& path) {
  return Status::Locked("File is in use by another program: " + BaseName(path));
}

bool HasMemoField(const std::vector<Field>& fields) {
  return std::any_of(fields.begin(), fields.end(),
                     [](const Field& f) { return f.type == Type::kMemo; });
}

// The longest header a table can have: 1024 fields and a pad byte.
constexpr size_t kMaxHeaderLength = kDbfHeaderSize + 1024 * kDbfDescriptorSize + 2;

std::string JoinFindings(const std::vector<std::string>& findings) {
  std::string out;
  for (const std::string& f : findings) out += (out.empty() ? "" : "; ") + f;
  return out;
}

// Puts the file name in front of corruption and not-supported messages; a status of another kind
// passes through unchanged.
Status WithName(const Status& s, const std::string& path) {
  if (s.ok()) return s;
  const std::string msg = BaseName(path) + ": " + s.message();
  switch (s.code()) {
    case Status::Code::kCorruption:
      return Status::Corruption(msg);
    case Status::Code::kNotSupported:
      return Status::NotSupported(msg);
    default:
      return s;
  }
}

}  // namespace

// ---------------------------------------------------------------- RecordImage

Result<Value> RecordImage::Get(int field) const {
  return table_->ReadField(*this, field);
}

// A field number out of range counts as blank. For a memo field a pending text decides before the
// cell does, because the cell still holds the old block pointer until the text is written. The
// memo file itself is not read.
bool RecordImage::IsBlank(int field) const {
  const Table& t = *table_;
  if (field < 0 || field >= t.FieldCount()) return true;
  const Field& f = t.field(field);
  if (f.type == Type::kMemo) {
    auto it = memos_.find(field);
    if (it != memos_.end()) return it->second.empty();
  }
  return IsBlankCell(
      f, std::string_view(bytes_).substr(t.offsets_[static_cast<size_t>(field)],
                                         static_cast<size_t>(f.width)));
}

// A memo text set but not yet written is found in the image's memos_; everything else is decoded
// from the record bytes by GetFrom.
Result<Value> Table::ReadField(const RecordImage& image, int field) const {
  if (field >= 0 && field < FieldCount() && this->field(field).type == Type::kMemo) {
    auto pending = image.memos_.find(field);
    if (pending != image.memos_.end()) return Value::Memo(pending->second);
  }
  return GetFrom(image.bytes_, image.recno_, field);
}

Status Table::NoSuchField(int field) const {
  // Fields are numbered from 0 in the code and from 1 in the message, so field 2 is reported as
  // number 3.
  return Status::InvalidArgument("no field number " + std::to_string(field + 1) + " in " +
                                 Name());
}

Status Table::NoCurrentRecord() const {
  return Status::InvalidArgument(Name() + ": no current record (end of file)");
}

Result<Value> Table::GetFrom(std::string_view bytes, int64_t recno, int field) const {
  if (field < 0 || field >= FieldCount()) {
    return NoSuchField(field);
  }
  const Field& f = this->field(field);
  const std::string_view cell =
      bytes.substr(offsets_[static_cast<size_t>(field)], static_cast<size_t>(f.width));
  if (f.type != Type::kMemo) return DecodeCell(f, cell);
  const std::string where =
      Name() + ": record " + std::to_string(recno) + ", field " + f.name + ": ";
  auto block = DecodeMemoPointer(cell);
  if (!block.ok()) return Status::Corruption(where + block.status().message());
  // Block 0 means no memo. This test comes before the one for a missing memo file, so empty memo
  // fields can be read without one.
  if (*block == 0) return Value::Memo("");
  if (!memo_) return Status::NotFound(where + "the table has no memo file");
  auto text = memo_->Read(*block);
  if (!text.ok()) {
    // Corruption gets the record and field added to its message; other failures, which are not
    // about this one cell, are returned as they came.
    if (text.status().IsCorruption())
      return Status::Corruption(where + text.status().message());
    return text.status();
  }
  return Value::Memo(std::move(*text));
}

// ---------------------------------------------------------------- Create / Open

Status Table::Create(const std::string& path_in, const std::vector<Field>& fields_in,
                     const OpenOptions& options) {
  Env* env = options.env ? options.env : Env::Default();
  auto fields = NormaliseFields(fields_in);
  if (!fields.ok()) return fields.status();
  const std::string path = ResolveFileName(env, WithDefaultExtension(path_in, ".DBF"));
  std::unique_ptr<File> old;  // held locked while the file is replaced
  if (env->Exists(path)) {
    // An existing table is replaced only if nobody else has it open: this asks for the same lock
    // that a writable Load takes.
    auto f = env->Open(path, OpenMode::kRead);
    if (!f.ok()) return f.status();
    Status lock = (*f)->TryLock(true);
    if (lock.IsLocked()) return LockedStatus(path);
    VANTOR_RETURN_IF_ERROR(lock);
    old = std::move(*f);
  }
  TableHeader header;
  header.fields = std::move(*fields);
  const bool memo = HasMemoField(header.fields);
  header.header.version = memo ? kDbfVersionMemo : kDbfVersion;
  header.header.SetLastUpdate(options.today.IsBlank() ? SystemToday() : options.today);
  std::string bytes;
  header.EncodeTo(&bytes);
  // The header followed directly by the end byte is a complete table of no records.
  bytes.push_back(kDbfEndOfFile);
  // The table goes first: a crash before the memo file follows leaves an
  // empty table beside the old memo file, which nothing points into.
  VANTOR_RETURN_IF_ERROR(WriteFileAtomically(env, path, bytes));
  if (memo) {
    const std::string memo_path = MemoFileName(env, path);
    const std::string temp = NewVersionPath(memo_path);
    {
      // The new memo file is built under a temporary name and synced. The enclosing block ends its
      // life, and so closes it, before Swap moves it to its real name.
      auto m = MemoFile::Create(env, temp);
      if (!m.ok()) return m.status();
      VANTOR_RETURN_IF_ERROR((*m)->Sync());
    }
    VANTOR_RETURN_IF_ERROR(Swap(env, SwapMarkerPath(path), {{temp, memo_path}}));
    if (options.owner_only)
      VANTOR_RETURN_IF_ERROR(SetPermissions(memo_path, kOwnerOnlyMode));
  }
  if (options.owner_only) return SetPermissions(path, kOwnerOnlyMode);
  return Status::Ok();
}

Result<std::unique_ptr<Table>> Table::Open(const std::string& path_in,
                                           const OpenOptions& options) {
  Env* env = options.env ? options.env : Env::Default();
  const std::string path = ResolveFileName(env, WithDefaultExtension(path_in, ".DBF"));
  // Each attempt starts from a new Table, so nothing of a failed one carries over. A failed Table
  // is destroyed on return, which closes its file before RepairTable opens the same path.
  auto load = [&](const OpenOptions& o,
                  bool read_around) -> Result<std::unique_ptr<Table>> {
    std::unique_ptr<Table> table(new Table(env, o));
    table->read_around_ = read_around;
    Status s = table->Load(path);
    if (!s.ok()) return s;
    return table;
  };
  const auto& ask = options.hooks.damaged;
  // A reader without anyone to ask reads around the damage.
  Result<std::unique_ptr<Table>> opened = load(options, options.read_only && !ask);
  std::string told;  // the damage the user answered
  std::string repaired;
  if (!opened.ok() && opened.status().IsDamaged() && ask) {
    told = opened.status().message();
    // The answer decides what opened holds afterwards. A refusal leaves the damage status in it,
    // which is returned below; a read-only answer loads again with read_around set, even if the
    // caller asked to write.
    switch (ask(path, opened.status())) {
      case DamageAnswer::kRefuse:
        break;
      case DamageAnswer::kReadOnly: {
        OpenOptions read_only = options;
        read_only.read_only = true;
        opened = load(read_only, true);
        break;
      }
      case DamageAnswer::kRepair: {
        Result<std::string> copy = RepairTable(path, options);
        // An empty name means that RepairTable found no damage; the table is then opened with no
        // word about a repair.
        if (!copy.ok()) return copy.status();
        repaired = *copy;
        // read_around stays false here, so a table that is still damaged after the repair refuses
        // to open.
        opened = load(options, options.read_only);
        break;
      }
    }
  }
  if (!opened.ok()) return opened.status();
  std::vector<std::string>& warnings = (*opened)->warnings_;
  if (!repaired.empty()) {
    warnings.insert(warnings.begin(), BaseName(path) +
                                          " was repaired; the damaged file is kept as " +
                                          BaseName(repaired));
  }
  if (options.hooks.warned) {
    std::vector<std::string> news;
    for (const std::string& w : warnings) {
      // The user has already seen the damage message in the question. CheckRecordCount repeats it
      // as the start of its warning, so after "T.DBF: x" the warning "T.DBF: x; read as 12
      // records" is left out. The line about a repair starts differently and gets through.
      if (told.empty() || !w.starts_with(told)) news.push_back(w);
    }
    if (!news.empty()) options.hooks.warned(path, news);
  }
  return opened;
}

// Returns the path of the copy that keeps the damaged bytes, or an empty string when the layout
// shows no damage and nothing was written. The file stays open, and so locked, until the method
// returns.
Result<std::string> RepairTable(const std::string& path_in, const OpenOptions& options) {
  Env* env = options.env ? options.env : Env::Default();
  const std::string path = ResolveFileName(env, WithDefaultExtension(path_in, ".DBF"));
  auto file = env->Open(path, OpenMode::kReadWrite);
  if (!file.ok()) return file.status();
  Status lock = (*file)->TryLock(true);
  if (lock.IsLocked()) return LockedStatus(path);
  VANTOR_RETURN_IF_ERROR(lock);
  auto size = (*file)->Size();
  if (!size.ok()) return size.status();
  std::string bytes;
  VANTOR_RETURN_IF_ERROR((*file)->ReadAt(0, *size, &bytes));
  // Both the copy and the mended table are made from these bytes, so a short read must stop the
  // repair before anything is written.
  if (bytes.size() != *size) {
    return Status::IOError(BaseName(path) + ": the file changed while it was read");
  }
  TableHeader header;
  VANTOR_RETURN_IF_ERROR(WithName(header.DecodeFrom(AsBytes(bytes)), path));
  const RecordLayout layout =
      ExamineLayout(header, bytes.size(), bytes.empty() ? '\0' : bytes.back());
  if (layout.damage.empty()) return std::string();

  const Date today = options.today.IsBlank() ? SystemToday() : options.today;
  const std::string stem = path + ".damaged-" + today.DTOS();
  std::string copy = stem;
  // The first copy of a day has no number and the next ones end in -2, -3 and so on, so an earlier
  // copy is not overwritten.
  for (int n = 2; env->Exists(copy); ++n) copy = stem + "-" + std::to_string(n);
  // The copy is complete before the table is touched; a failure here leaves the table as it was.
  VANTOR_RETURN_IF_ERROR(WriteFileAtomically(env, copy, bytes));

  const uint64_t expected = header.ExpectedHeaderLength();
  const uint64_t stated = header.header.header_length;
  // A stated length one above the expected one is a header with a pad byte and is kept. With 129
  // expected, a stated 130 stays 130, while 97 or 161 becomes 129.
  const uint64_t keep_head = stated == expected + 1 ? stated : expected;
  header.header.header_length = static_cast<uint16_t>(keep_head);
  header.header.record_count = layout.whole;
  std::string figures;
  header.header.EncodeTo(&figures);
  std::string mended = bytes.substr(0, keep_head);
  // Takes over these six bytes alone, so the date, the record length and the reserved bytes stay
  // as they were in the damaged file.
  mended.replace(4, 6, figures, 4, 6);  // record count and header length
  // Records are taken from where they really begin, which need not be keep_head, and just the
  // whole ones are copied; a partial record at the end is dropped.
  mended.append(bytes, layout.start,
                uint64_t{layout.whole} * header.header.record_length);
  mended.push_back(kDbfEndOfFile);
  VANTOR_RETURN_IF_ERROR(WriteFileAtomically(env, path, mended));
  return copy;
}

// Opens and locks the file, reads the header in two steps, settles the record count, opens the
// memo file and goes to the first shown record. The order matters: the record count and offsets
// must be in place before GoTop can read anything.
Status Table::Load(const std::string& path) {
  path_ = path;
  VANTOR_RETURN_IF_ERROR(FinishInterruptedRebuild());
  auto file =
      env_->Open(path_, options_.read_only ? OpenMode::kRead : OpenMode::kReadWrite);
  if (!file.ok()) return file.status();
  Status lock = (*file)->TryLock(!options_.read_only);
  if (lock.IsLocked()) return LockedStatus(path_);
  VANTOR_RETURN_IF_ERROR(lock);
  file_ = std::move(*file);
  auto size = file_->Size();
  if (!size.ok()) return size.status();
  std::string head;
  // The fixed part comes first because it says how long the whole header is.
  VANTOR_RETURN_IF_ERROR(file_->ReadAt(0, kDbfHeaderSize, &head));
  VANTOR_RETURN_IF_ERROR(WithName(header_.header.DecodeFrom(AsBytes(head)), path_));
  VANTOR_RETURN_IF_ERROR(file_->ReadAt(0, header_.header.header_length, &header_bytes_));
  Status decoded = header_.DecodeFrom(AsBytes(header_bytes_));
  if (!decoded.ok() && header_bytes_.size() < *size) {
    // A header length shorter than the descriptors: look for their end.
    std::string more;
    // The retry reads at most the longest possible header. If it fails too, the first error is the
    // one reported.
    VANTOR_RETURN_IF_ERROR(file_->ReadAt(0, kMaxHeaderLength, &more));
    if (header_.DecodeFrom(AsBytes(more)).ok()) decoded = Status::Ok();
  }
  VANTOR_RETURN_IF_ERROR(WithName(decoded, path_));
  // Byte 0 of a record is its deletion flag, so fields start at 1: widths 10, 5 and 8 give offsets
  // 1, 11 and 16.
  size_t offset = 1;
  for (size_t i = 0; i < header_.fields.size(); ++i) {
    offsets_.push_back(offset);
    offset += static_cast<size_t>(header_.fields[i].width);
    names_.emplace(header_.fields[i].name, static_cast<int>(i));
  }
  VANTOR_RETURN_IF_ERROR(CheckRecordCount(*size));
  if (HasMemoField(header_.fields)) {
    memo_path_ = MemoFileName(env_, path_);
    auto memo = MemoFile::Open(env_, memo_path_, options_.read_only,
                               header_.header.version == kDbfVersionDb4Memo);
    if (!memo.ok()) {
      // A table with memo fields does not open without its memo file, not even for reading.
      if (memo.status().IsNotFound()) {
        return Status::NotFound(Name() + ": memo file " + BaseName(memo_path_) +
                                " not found");
      }
      return memo.status();
    }
    memo_ = std::move(*memo);
  }
  // The images read their fields through this pointer, so it must be set before GoTop hands the
  // record to anyone. It also ties them to this Table's address.
  loaded_.table_ = current_.table_ = this;
  return GoTop();
}

// Damage refuses the open unless it may be read around (read-only); what a
// crash between two writes leaves is mended (unless read-only). Either way
// warnings() says what was found.
Status Table::CheckRecordCount(uint64_t file_size) {
  std::string last;
  // ExamineLayout is given the last byte of the file, or NUL for an empty one, along with the
  // header and the size.
  if (file_size > 0) VANTOR_RETURN_IF_ERROR(file_->ReadAt(file_size - 1, 1, &last));
  const RecordLayout layout =
      ExamineLayout(header_, file_size, last.empty() ? '\0' : last[0]);
  if (!layout.damage.empty()) {
    const std::string what = Name() + ": " + JoinFindings(layout.damage);
    if (!read_around_) return Status::Damaged(what);
    warnings_.push_back(what + "; read as " + std::to_string(layout.whole) + " records");
    // Every record offset is computed from header_length, so it has to be the place where the
    // records were found. Open sets read_around_ only together with read_only, so the corrected
    // value stays in memory.
    header_.header.header_length = static_cast<uint16_t>(layout.start);
  }
  for (const std::string& s : layout.stale) {
    warnings_.push_back(Name() + ": " + s);
  }
  header_.header.record_count = layout.whole;
  count_ = layout.whole;
  header_bytes_.resize(std::min<size_t>(header_bytes_.size(), layout.start));
  if (!layout.stale.empty() && !options_.read_only) {
    // Cuts off whatever follows the last whole record and puts the end byte there. With records
    // from offset 97, 50 bytes each and 3 of them whole, end is 247 and the file becomes 248 bytes
    // long.
    const uint64_t end =
        layout.start + uint64_t{layout.whole} * header_.header.record_length;
    VANTOR_RETURN_IF_ERROR(file_->Truncate(end));
    VANTOR_RETURN_IF_ERROR(file_->WriteAt(end, std::string(1, kDbfEndOfFile)));
    VANTOR_RETURN_IF_ERROR(WriteHeaderFigures());
    VANTOR_RETURN_IF_ERROR(file_->Sync());
  }
  return Status::Ok();
}

// An error from Close is lost here; a caller who needs to know that the changes arrived must call
// Close or Commit first.
Table::~Table() { (void)Close(); }

// Writes the current record and the waiting appends, then syncs if anything was written since the
// last Commit. The files are closed even when a step fails, and the first error is returned. A
// second call does nothing.
Status Table::Close() {
  if (!file_) return Status::Ok();
  // Held changes are dropped, not written: closing during a hold gives them up.
  if (holding_) DropHeld();
  Status s = FlushRecord();
  if (s.ok() && written_ && unsynced_) {
    s = WriteHeaderFigures();
    if (s.ok()) s = file_->Sync();
    if (s.ok() && memo_) s = memo_->Sync();
  }
  file_.reset();
  memo_.reset();
  return s;
}

// ---------------------------------------------------------------- Structure

int Table::FieldIndex(std::string_view name) const {
  // Trailing blanks and the case of ASCII letters do not matter, so "name  " finds NAME. The
  // result is -1 when there is no such field.
  std::string_view n = name;
  while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
  auto it = names_.find(UpperAscii(n));
  return it == names_.end() ? -1 : it->second;
}

std::string Table::Name() const { return BaseName(path_); }

Date Table::StampDate() const {
  return options_.today.IsBlank() ? SystemToday() : options_.today;
}

Status Table::CheckWritable() const {
  if (!file_) return Status::InvalidArgument("the table is closed");
  if (options_.read_only) {
    return Status::InvalidArgument(Name() + " is open for reading only");
  }
  return Status::Ok();
}

Status Table::Fault(std::string_view point) const {
  return options_.fault_hook ? options_.fault_hook(point) : Status::Ok();
}

// ---------------------------------------------------------------- Reading records

Status Table::ReadRecord(int64_t recno, std::string* out) {
  // During a hold the file still has the old bytes, so a held record must be taken from held_.
  if (holding_) {
    if (auto it = held_.find(recno); it != held_.end()) {
      *out = it->second.after;
      last_read_ = recno;
      return Status::Ok();
    }
  }
  // Waiting appends go to the file first, so the read below can cover each record up to count_
  // that is not held.
  VANTOR_RETURN_IF_ERROR(FlushAppends());
  const size_t length = header_.header.record_length;
  const int64_t in_file = header_.header.record_count;
  if (recno < cache_first_ || recno >= cache_first_ + cache_count_) {
    // Read ahead only when the records are walked in order; a look-up by
    // an index jumps about, and reading a whole chunk for one record would
    // cost more than the record itself.
    const bool sequential = recno == last_read_ + 1 || recno == last_read_ - 1;
    // At least one record is read, even if it is longer than the cache size. With 100-byte records
    // a sequential read takes 65536 / 100 = 655 of them.
    const int64_t per_chunk =
        sequential ? std::max<int64_t>(1, static_cast<int64_t>(kCacheBytes / length)) : 1;
    // Chunks start at fixed places, which makes read-ahead work in both directions. With 655
    // records to a chunk, record 700 loads the chunk starting at (699 / 655) * 655 + 1 = 656, and
    // walking down to 655 loads the one starting at 1. A chunk of one record starts at recno
    // itself.
    cache_first_ = (recno - 1) / per_chunk * per_chunk + 1;
    cache_count_ = std::min(per_chunk, in_file - cache_first_ + 1);
    VANTOR_RETURN_IF_ERROR(file_->ReadAt(
        header_.header.header_length + static_cast<uint64_t>(cache_first_ - 1) * length,
        static_cast<size_t>(cache_count_) * length, &cache_));
    if (cache_.size() < static_cast<size_t>(cache_count_) * length) {
      // Marks the cache as empty, so the short chunk does not answer a later read.
      cache_count_ = 0;
      return Status::IOError(Name() + ": record " + std::to_string(recno) +
                             " could not be read: the file became shorter");
    }
  }
  out->assign(cache_, static_cast<size_t>(recno - cache_first_) * length, length);
  last_read_ = recno;
  return Status::Ok();
}

// Makes recno the current record. Unsaved changes in current_ are overwritten, so callers flush or
// give them up first. If the read fails, the method returns before the position or the buffer
// changes.
Status Table::LoadRecord(int64_t recno) {
  VANTOR_RETURN_IF_ERROR(ReadRecord(recno, &loaded_.bytes_));
  loaded_.recno_ = recno;
  loaded_.memos_.clear();
  current_ = loaded_;
  has_loaded_ = true;
  dirty_ = is_new_ = false;
  recno_ = recno;
  eof_ = bof_ = false;
  return Status::Ok();
}

// Drops the buffer and reads the current record again from the file.
Status Table::Reload() {
  VANTOR_RETURN_IF_ERROR(FlushAppends());
  cache_count_ = 0;
  // A blank record not yet written was counted in count_ alone. Going back to the file's count
  // removes it, and the position then falls to the phantom record.
  count_ = header_.header.record_count;
  dirty_ = is_new_ = false;
  if (recno_ >= 1 && recno_ <= count_) return LoadRecord(recno_);
  LoadPhantom(false);
  return Status::Ok();
}

// Puts the position one past the last record, with a record of blanks to read from. eof_ makes the
// Put methods refuse to change it. bof_ is set on request and for an empty table, where both ends
// meet.
void Table::LoadPhantom(bool bof) {
  recno_ = count_ + 1;
  current_.bytes_.assign(header_.header.record_length, ' ');
  current_.recno_ = recno_;
  current_.memos_.clear();
  loaded_ = current_;
  has_loaded_ = dirty_ = is_new_ = false;
  eof_ = true;
  bof_ = bof || count_ == 0;
}

// Visits records first to last in order, deleted and filtered ones included, without moving the
// current record. The bytes passed to visit belong to a buffer that is reused, so a visitor that
// needs them later must copy them. An error from visit ends the scan.
Status Table::ScanRecords(
    int64_t first, int64_t last,
    const std::function<Status(int64_t recno, std::string_view bytes)>& visit) {
  if (!file_) return Status::InvalidArgument("the table is closed");
  // Unsaved changes of the current record would otherwise be missing from the scan.
  if (!options_.read_only) VANTOR_RETURN_IF_ERROR(FlushRecord());
  const size_t length = header_.header.record_length;
  const int64_t in_file = std::min<int64_t>(last, header_.header.record_count);
  const int64_t per_chunk =
      std::max<int64_t>(1, static_cast<int64_t>(kScanChunkBytes / length));
  std::string chunk;
  for (int64_t r = std::max<int64_t>(first, 1); r <= in_file;) {
    const int64_t n = std::min(per_chunk, in_file - r + 1);
    VANTOR_RETURN_IF_ERROR(file_->ReadAt(
        header_.header.header_length + static_cast<uint64_t>(r - 1) * length,
        static_cast<size_t>(n) * length, &chunk));
    if (chunk.size() < static_cast<size_t>(n) * length) {
      // Names the first record that is not whole: a chunk from record 1 with 250 bytes of 100-byte
      // records holds 1 and 2, so record 3 is reported.
      return Status::IOError(
          Name() + ": record " +
          std::to_string(r + static_cast<int64_t>(chunk.size() / length)) +
          " could not be read: the file became shorter");
    }
    for (int64_t k = 0; k < n; ++k, ++r) {
      auto it = holding_ ? held_.find(r) : held_.end();
      VANTOR_RETURN_IF_ERROR(
          visit(r, it != held_.end() ? std::string_view(it->second.after)
                                     : std::string_view(chunk).substr(
                                           static_cast<size_t>(k) * length, length)));
    }
  }
  // Records appended while changes are held are only in memory.
  for (auto it = held_.upper_bound(std::max<int64_t>(in_file, first - 1));
       holding_ && it != held_.end() && it->first <= last; ++it) {
    // The search starts above both the file's last record and first - 1: with 10 records in the
    // file and a scan from 12 to 15, it begins at the first held record above 11.
    VANTOR_RETURN_IF_ERROR(visit(it->first, it->second.after));
  }
  return Status::Ok();
}

// ---------------------------------------------------------------- Navigation

Result<bool> Table::Visible() {
  // Judges the record now in the buffer, so it must be loaded first. The filter is not called for
  // a deleted record that is hidden anyway.
  if (eof_) return false;
  if (!show_deleted_ && Deleted()) return false;
  if (filter_) return filter_();
  return true;
}

// Looks for a shown record from `from` on in direction `step` and stays on
// it (*found), or reports none (position then undefined).
Status Table::SeekVisible(int64_t from, int step, bool* found) {
  *found = false;
  // A start outside 1..count_ finds nothing, which lets callers pass recno_ + 1 or recno_ - 1
  // unchecked.
  for (int64_t r = from; r >= 1 && r <= count_; r += step) {
    VANTOR_RETURN_IF_ERROR(LoadRecord(r));
    auto visible = Visible();
    if (!visible.ok()) return visible.status();
    if (*visible) {
      *found = true;
      return Status::Ok();
    }
  }
  return Status::Ok();
}

// Goes to the record even if it is deleted or filtered out. A number out of range is no error but
// leads to the phantom record. As in the other moves, a failed flush stops the move.
Status Table::GoTo(int64_t recno) {
  if (!file_) return Status::InvalidArgument("the table is closed");
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  if (recno < 1 || recno > count_) {
    LoadPhantom(false);
    return Status::Ok();
  }
  return LoadRecord(recno);
}

Status Table::GoTop() {
  if (!file_) return Status::InvalidArgument("the table is closed");
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  bool found;
  VANTOR_RETURN_IF_ERROR(SeekVisible(1, 1, &found));
  // With nothing to show, both bof_ and eof_ are set.
  if (!found) LoadPhantom(true);
  return Status::Ok();
}

Status Table::GoBottom() {
  if (!file_) return Status::InvalidArgument("the table is closed");
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  bool found;
  VANTOR_RETURN_IF_ERROR(SeekVisible(count_, -1, &found));
  if (!found) LoadPhantom(true);
  return Status::Ok();
}

// Counts shown records only. Going past the last one ends on the phantom record; going back past
// the first one stays on the first and sets bof_. Skip(0) flushes but does not move.
Status Table::Skip(int64_t n) {
  if (!file_) return Status::InvalidArgument("the table is closed");
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  if (n > 0) {
    if (eof_) return Status::Ok();
    for (int64_t i = 0; i < n; ++i) {
      bool found;
      VANTOR_RETURN_IF_ERROR(SeekVisible(recno_ + 1, 1, &found));
      if (!found) {
        LoadPhantom(false);
        return Status::Ok();
      }
    }
  } else if (n < 0) {
    for (int64_t i = 0; i < -n; ++i) {
      // From the end of the file the search begins at the last record; from record 5 it begins at
      // 4.
      const int64_t from = (eof_ ? count_ + 1 : recno_) - 1;
      bool found;
      VANTOR_RETURN_IF_ERROR(SeekVisible(from, -1, &found));
      if (!found) {
        VANTOR_RETURN_IF_ERROR(GoTop());
        // Must follow GoTop, because loading a record clears bof_.
        bof_ = true;
        return Status::Ok();
      }
    }
  }
  return Status::Ok();
}

// ---------------------------------------------------------------- Fields

Result<Value> Table::Get(int field) const { return ReadField(current_, field); }

Result<Value> Table::Get(std::string_view name) const {
  const int i = FieldIndex(name);
  if (i < 0) return Status::NotFound("no field " + std::string(name) + " in " + Name());
  return Get(i);
}

bool Table::IsBlank(int field) const { return current_.IsBlank(field); }

// Changes the buffer alone; the file follows at the next flush. A value that is refused leaves
// dirty_ as it was.
Status Table::Put(int field, const Value& v) {
  if (!file_ || options_.read_only) return CheckWritable();
  if (eof_) return NoCurrentRecord();
  if (field < 0 || field >= FieldCount()) {
    return NoSuchField(field);
  }
  const Field& f = this->field(field);
  if (f.type == Type::kMemo) {
    if (!v.IsText()) {
      return Status::InvalidArgument("field " + DescribeField(f) + " cannot hold a " +
                                     std::string(1, static_cast<char>(v.type())) +
                                     " value");
    }
    // These are the bytes MemoFile::Append refuses. Catching them here reports the error at the
    // Put, not at some later move. The length 2 is given because the set itself contains a NUL.
    if (v.text().find_first_of(std::string_view("\x1A\0", 2)) != std::string::npos) {
      return Status::InvalidArgument("field " + f.name +
                                     ": a memo text cannot hold the bytes 0x00 and 0x1A");
    }
    // The text waits here until WritePendingMemos; a second Put to the same field replaces it, so
    // just the last text takes up blocks.
    current_.memos_[field] = v.text();
  } else {
    VANTOR_RETURN_IF_ERROR(EncodeCellInto(
        f, v, current_.bytes_.data() + offsets_[static_cast<size_t>(field)]));
  }
  dirty_ = true;
  return Status::Ok();
}

// Encodes into the caller's record bytes, not the current record. Memo fields are refused because
// their cell needs a block number that comes from Append. The exact size check keeps the offset
// inside the string.
Status Table::PutIn(std::string* record, int field, const Value& v) const {
  if (field < 0 || field >= FieldCount()) {
    return NoSuchField(field);
  }
  const Field& f = this->field(field);
  if (f.type == Type::kMemo ||
      record->size() != static_cast<size_t>(header_.header.record_length)) {
    return Status::InvalidArgument("field " + DescribeField(f) + " of " + Name() +
                                   " cannot be stored in these bytes");
  }
  return EncodeCellInto(f, v, record->data() + offsets_[static_cast<size_t>(field)]);
}

Status Table::Put(std::string_view name, const Value& v) {
  const int i = FieldIndex(name);
  if (i < 0) return Status::NotFound("no field " + std::string(name) + " in " + Name());
  return Put(i, v);
}

// Stores the cell's bytes as they are, without checking that they suit the field type. The width
// must match exactly, or the fields behind it would shift.
Status Table::PutCell(int field, std::string_view cell) {
  VANTOR_RETURN_IF_ERROR(CheckWritable());
  if (eof_) return NoCurrentRecord();
  if (field < 0 || field >= FieldCount()) {
    return NoSuchField(field);
  }
  const Field& f = this->field(field);
  if (f.type == Type::kMemo || cell.size() != static_cast<size_t>(f.width)) {
    return Status::InvalidArgument("field " + DescribeField(f) +
                                   " cannot take a cell of " +
                                   std::to_string(cell.size()) + " bytes");
  }
  current_.bytes_.replace(offsets_[static_cast<size_t>(field)], cell.size(), cell);
  dirty_ = true;
  return Status::Ok();
}

Status Table::PutBlank(int field) {
  VANTOR_RETURN_IF_ERROR(CheckWritable());
  if (eof_) return NoCurrentRecord();
  if (field < 0 || field >= FieldCount()) {
    return NoSuchField(field);
  }
  const Field& f = this->field(field);
  // A pending text has to go too: ReadField looks at memos_ first and would still return it over
  // the blanked cell.
  current_.memos_.erase(field);
  current_.bytes_.replace(offsets_[static_cast<size_t>(field)],
                          static_cast<size_t>(f.width), static_cast<size_t>(f.width),
                          ' ');
  dirty_ = true;
  return Status::Ok();
}

Status Table::AppendBlank() {
  VANTOR_RETURN_IF_ERROR(CheckWritable());
  // Earlier appends may stay in memory, so a run of new records reaches the file in large writes.
  VANTOR_RETURN_IF_ERROR(FlushRecord(/*keep_appends=*/true));
  // The header keeps the record count in 32 bits.
  if (count_ >= 0xFFFFFFFFLL) return Status::InvalidArgument(Name() + " is full");
  ++count_;
  recno_ = count_;
  current_.bytes_.assign(header_.header.record_length, ' ');
  current_.recno_ = recno_;
  current_.memos_.clear();
  loaded_ = current_;
  // There is no earlier version of this record, so before_write_ is given a null pointer for it.
  has_loaded_ = false;
  // A new record counts as changed from the start, so it is written even if no field is ever set.
  is_new_ = dirty_ = true;
  eof_ = bof_ = false;
  return Status::Ok();
}

Status Table::SetDeletionFlag(char flag) {
  VANTOR_RETURN_IF_ERROR(CheckWritable());
  if (eof_) return NoCurrentRecord();
  // Setting the flag the record already has causes no write.
  if (current_.bytes_[0] != flag) {
    current_.bytes_[0] = flag;
    dirty_ = true;
  }
  return Status::Ok();
}

Status Table::Delete() { return SetDeletionFlag(kRecordDeleted); }

Status Table::Recall() { return SetDeletionFlag(kRecordLive); }

void Table::DiscardChanges() {
  if (!dirty_) return;
  if (is_new_) {
    // Lowered before LoadPhantom, which takes its position from count_.
    --count_;
    LoadPhantom(false);
    return;
  }
  current_ = loaded_;
  dirty_ = false;
}

// ---------------------------------------------------------------- Writing

Status Table::WritePendingMemos() {
  for (auto it = current_.memos_.begin(); it != current_.memos_.end();) {
    const Field& f = field(it->first);
    if (!memo_) return Status::NotFound(Name() + ": the table has no memo file");
    auto block = memo_->Append(it->second);
    if (!block.ok()) return block.status();
    unsynced_ = memo_unsynced_ = true;
    const std::string pointer = EncodeMemoPointer(*block);
    current_.bytes_.replace(offsets_[static_cast<size_t>(it->first)],
                            static_cast<size_t>(f.width), pointer);
    // Each text is taken off the list once its pointer is in the cell, so a retry after a failure
    // goes on with the rest and does not append this one again.
    it = current_.memos_.erase(it);
  }
  return Status::Ok();
}

Status Table::HoldChanges() {
  VANTOR_RETURN_IF_ERROR(CheckWritable());
  if (holding_) return Status::Ok();
  // Changes made before the hold go to the file now, so that DropHeld can return to the file's
  // records without losing them.
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  holding_ = true;
  return Status::Ok();
}

// Gives up the changes made during the hold and returns to what the file holds, staying on the
// same record if it exists there. Memo texts written meanwhile remain in the memo file, with no
// record in the table pointing to them.
void Table::DropHeld() {
  if (!holding_) return;
  DiscardChanges();
  held_.clear();
  holding_ = false;
  cache_count_ = 0;
  count_ = header_.header.record_count;
  if (recno_ >= 1 && recno_ <= count_ && LoadRecord(recno_).ok()) return;
  LoadPhantom(false);
}

// Takes the place of the file write during a hold: the record's bytes go to held_, though its memo
// texts do go to the memo file.
Status Table::HoldRecord() {
  VANTOR_RETURN_IF_ERROR(WritePendingMemos());
  if (before_write_) {
    VANTOR_RETURN_IF_ERROR(
        before_write_(recno_, has_loaded_ ? &loaded_ : nullptr, current_));
  }
  auto [it, added] = held_.try_emplace(recno_);
  // The earlier bytes are kept at the first change only. A record changed from A to B and then to
  // C ends with before A and after C, and a new record has an empty before.
  if (added && has_loaded_ && !is_new_) it->second.before = loaded_.bytes_;
  it->second.after = current_.bytes_;
  loaded_ = current_;
  has_loaded_ = true;
  dirty_ = is_new_ = false;
  return Status::Ok();
}

// Calls the hook with images built from plain record bytes, not from loaded_ and current_. They
// have no pending memo texts, so a memo field is read through the block pointer in the bytes.
Status Table::RunBeforeWrite(int64_t recno, std::string_view before,
                             std::string_view after) {
  if (!before_write_) return Status::Ok();
  RecordImage was, will;
  was.table_ = will.table_ = this;
  was.recno_ = will.recno_ = recno;
  was.bytes_ = before;
  will.bytes_ = after;
  return before_write_(recno, &was, will);
}

Status Table::FlushRecord(bool keep_appends) {
  if (holding_) return dirty_ ? HoldRecord() : Status::Ok();
  // Without a changed record there may still be appends waiting in memory; these are sent unless
  // the caller wants to keep gathering them.
  if (!dirty_) return keep_appends ? Status::Ok() : FlushAppends();
  // Memo texts go first because the record needs their block numbers, and the hook then sees the
  // bytes that will be written. If the hook refuses, the record stays changed and is not written.
  VANTOR_RETURN_IF_ERROR(WritePendingMemos());
  if (before_write_) {
    VANTOR_RETURN_IF_ERROR(
        before_write_(recno_, has_loaded_ ? &loaded_ : nullptr, current_));
  }
  VANTOR_RETURN_IF_ERROR(WriteRecordBytes(recno_, current_.bytes_));
  if (!keep_appends) {
    if (Status s = FlushAppends(); !s.ok()) {
      // The record stays current and changed, as if its own write failed.
      if (is_new_) appended_.resize(appended_.size() - current_.bytes_.size());
      return s;
    }
  }
  loaded_ = current_;
  has_loaded_ = true;
  dirty_ = is_new_ = false;
  return Status::Ok();
}

// Writes a whole record. One past the last record appends it: appended
// records gather in memory and go to the file together (with the end
// byte), and only then is the header's count raised. Any other write
// sends them first.
Status Table::WriteRecordBytes(int64_t recno, std::string_view bytes) {
  const uint64_t length = header_.header.record_length;
  const int64_t in_file = header_.header.record_count;
  const int64_t buffered = static_cast<int64_t>(appended_.size() / length);
  // With 10 records in the file and 3 waiting, 1 to 10 are written in place, 11 to 13 are replaced
  // in memory, 14 is appended, and 15 is refused because it would leave a gap.
  if (recno < 1 || recno > in_file + buffered + 1 || bytes.size() != length) {
    return Status::InvalidArgument(Name() + ": record " + std::to_string(recno) +
                                   " cannot be written");
  }
  // The date is set once for as long as the table is open, at the first write.
  if (!stamped_) {
    header_.header.SetLastUpdate(StampDate());
    stamped_ = true;
  }
  written_ = unsynced_ = true;
  if (recno == in_file + buffered + 1) {
    if (appended_.size() + length > kAppendBufferBytes) {
      VANTOR_RETURN_IF_ERROR(FlushAppends());
    }
    // Room for a full buffer, one more record and the end byte that FlushAppends adds for a
    // moment, so the string does not grow step by step.
    if (appended_.capacity() < kAppendBufferBytes + length + 1) {
      appended_.reserve(kAppendBufferBytes + length + 1);
    }
    appended_.append(bytes);
    return Status::Ok();
  }
  if (recno > in_file) {
    // With 10 records in the file, record 12 is the second one waiting and starts at 1 * length.
    appended_.replace(static_cast<size_t>(recno - in_file - 1) * length, length, bytes);
    return Status::Ok();
  }
  VANTOR_RETURN_IF_ERROR(FlushAppends());
  const uint64_t offset =
      header_.header.header_length + static_cast<uint64_t>(recno - 1) * length;
  // A walk that changes records as it goes keeps its read-ahead chunk: a
  // record written inside it is changed there too. Dropping the chunk
  // instead would read it again for the very next record.
  Status written = file_->WriteAt(offset, bytes);
  if (!written.ok()) {
    cache_count_ = 0;  // the file may hold part of the record
  } else if (recno >= cache_first_ && recno < cache_first_ + cache_count_) {
    cache_.replace(static_cast<size_t>(recno - cache_first_) * length, length, bytes);
  }
  return written;
}

// Writes a run of neighbouring records that are already in the file. It neither appends nor
// reaches records still waiting in memory, since the range is checked against the header's count
// before they are flushed.
Status Table::WriteRecordRun(int64_t recno, std::string_view bytes) {
  const uint64_t length = header_.header.record_length;
  const int64_t n = static_cast<int64_t>(bytes.size() / length);
  if (recno < 1 || bytes.size() % length != 0 ||
      recno + n - 1 > header_.header.record_count) {
    return Status::InvalidArgument(Name() + ": records from " + std::to_string(recno) +
                                   " cannot be written");
  }
  // A single record takes the path that keeps the read-ahead chunk up to date; a longer run drops
  // the chunk.
  if (n == 1) return WriteRecordBytes(recno, bytes);
  VANTOR_RETURN_IF_ERROR(FlushAppends());
  if (!stamped_) {
    header_.header.SetLastUpdate(StampDate());
    stamped_ = true;
  }
  written_ = unsynced_ = true;
  cache_count_ = 0;
  return file_->WriteAt(
      header_.header.header_length + static_cast<uint64_t>(recno - 1) * length, bytes);
}

// Writes the appended records still in memory after the last one in the
// file, then raises the header's count. On an error they stay in memory.
Status Table::FlushAppends() {
  if (appended_.empty()) return Status::Ok();
  const uint64_t length = header_.header.record_length;
  // This is where the old end byte stands, so the first new record overwrites it. With a 97-byte
  // header and three 50-byte records the offset is 247.
  const uint64_t offset =
      header_.header.header_length + header_.header.record_count * length;
  // The end byte goes out in the same write as the records and is taken off again, so that
  // appended_ holds whole records whether the write succeeds or not.
  appended_.push_back(kDbfEndOfFile);
  Status written = file_->WriteAt(offset, appended_);
  appended_.pop_back();
  cache_count_ = 0;
  if (!written.ok()) return written;
  // Raised only after the records are written. A crash before the header follows leaves a count
  // that is too low, not one that promises records the file lacks.
  header_.header.record_count += static_cast<uint32_t>(appended_.size() / length);
  appended_.clear();
  return WriteHeaderFigures();
}

// Shortens the table to its first count records. The current position is not moved and may then
// lie past the end, so the caller has to go to a record afterwards.
Status Table::TruncateRecords(int64_t count) {
  VANTOR_RETURN_IF_ERROR(FlushAppends());
  if (count < 0 || count > header_.header.record_count) {
    return Status::InvalidArgument(Name() + ": cannot shorten to " +
                                   std::to_string(count) + " records");
  }
  const uint64_t end = header_.header.header_length +
                       static_cast<uint64_t>(count) * header_.header.record_length;
  // The lower count is written before the file is cut. If the cut never happens, the file has
  // records beyond the count, not a count beyond the records.
  header_.header.record_count = static_cast<uint32_t>(count);
  VANTOR_RETURN_IF_ERROR(WriteHeaderFigures());
  VANTOR_RETURN_IF_ERROR(file_->Truncate(end));
  VANTOR_RETURN_IF_ERROR(file_->WriteAt(end, std::string(1, kDbfEndOfFile)));
  count_ = count;
  cache_count_ = 0;
  written_ = unsynced_ = true;
  return Status::Ok();
}

// Bytes 1..7 of the header: last update and record count. The rest of the
// header stays as it was read, reserved bytes of other tools included.
Status Table::WriteHeaderFigures() {
  std::string figures;
  header_.header.EncodeTo(&figures);
  // The copy in memory gets the same seven bytes, so it keeps matching the file. Byte 0, the
  // version, is left alone in both.
  header_bytes_.replace(1, 7, figures, 1, 7);
  return file_->WriteAt(1, std::string_view(figures).substr(1, 7));
}

// Flushes the current record and the waiting appends, then syncs the table and its memo file. It
// is refused during a hold, because held changes must not reach the file one by one.
Status Table::Commit() {
  if (!file_) return Status::InvalidArgument("the table is closed");
  if (holding_) {
    return Status::InvalidArgument(Name() +
                                   ": its changes are held to be written as one unit");
  }
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  if (!written_) return Status::Ok();
  // A record changed in place sets the new date in memory only, so the header is written here even
  // when nothing was appended.
  VANTOR_RETURN_IF_ERROR(WriteHeaderFigures());
  VANTOR_RETURN_IF_ERROR(file_->Sync());
  if (memo_) VANTOR_RETURN_IF_ERROR(memo_->Sync());
  unsynced_ = memo_unsynced_ = false;
  return Status::Ok();
}

// ---------------------------------------------------------------- As stored

Status Table::ReadStored(uint64_t offset, size_t n, std::string* out) const {
  if (!file_) return Status::InvalidArgument("the table is closed");
  return file_->ReadAt(offset, n, out);
}

// The size of the file as it is now; appended records still in memory are not included.
Result<uint64_t> Table::StoredSize() const {
  if (!file_) return Status::InvalidArgument("the table is closed");
  return file_->Size();
}

}  // namespace vantor::table
