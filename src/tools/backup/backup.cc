/*
 * Makes, lists, checks and restores backups of a data directory, each a gzip-compressed tar whose
 * last written member is a manifest of sizes and CRC-32 sums. CreateBackup locks the backup
 * folder, then the tables, writes the archive under a temporary name, frees the tables, reads the
 * archive back and only then renames it and prunes older ones. ReadArchive serves both checking
 * and restoring; a MemberSink decides whether the data also goes to disk. RestoreBackup reads the
 * archive twice, first to check it and then to write it, and measures the written files
 * afterwards.
 */
#include "tools/backup/backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/base/crc32.h"
#include "platform/device/data_dir_lock.h"
#include "platform/device/file_services.h"
#include "platform/table/env.h"
#include "platform/table/file_names.h"
#include "platform/table/journal.h"
#include "tools/backup/archive_io.h"

namespace vantor::backup {
namespace {

namespace fs = std::filesystem;
using table::EqualsIgnoringCase;
using table::File;
using table::OpenMode;

// ParseManifest compares the whole first line with this, so a changed heading makes existing
// archives fail their check.
constexpr std::string_view kManifestHeading = "vantor-backup manifest 1";
// ArchiveName builds names from the prefix and suffix and IsArchiveName recognises them by both; a
// change hides existing archives from ListBackups and Prune.
constexpr std::string_view kArchivePrefix = "vantor-";
constexpr std::string_view kArchiveSuffix = ".tar.gz";
constexpr std::string_view kPartSuffix = ".part";
// Held by the backup that writes to a folder, beside its archives.
constexpr std::string_view kFolderLock = ".vantor-backup.lck";
constexpr size_t kPiece = 1 << 20;
// A manifest is a line per file: this is far more than any shop has.
constexpr uint64_t kManifestLimit = uint64_t{16} << 20;

table::Env* EnvOf() { return table::Env::Default(); }

// Reads errno, so it has to be called before anything else can change it.
Status Errno(std::string_view what, const fs::path& path) {
  return Status::IOError(std::string(what) + " " + path.string() + ": " +
                         std::strerror(errno));
}

// Pads with zeros to eight digits, 0x1a2b giving 00001a2b, because ParseManifest expects the sum
// at a fixed width.
std::string Hex8(uint32_t v) {
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", v);
  return buf;
}

// The names of `dir`, sorted.
Result<std::vector<std::string>> SortedNames(const fs::path& dir) {
  auto names = EnvOf()->ListDir(dir.string());
  if (!names.ok()) return names.status();
  // Prune relies on this order to meet the oldest archive first, and it also fixes the order of
  // the members in an archive.
  std::sort(names->begin(), names->end());
  return std::move(*names);
}

// The plain files of the data directory that go into a backup (a link to a
// plain file counts as one).
Result<std::vector<std::string>> FilesToBackUp(const fs::path& data_dir) {
  auto names = SortedNames(data_dir);
  if (!names.ok()) return names.status();
  std::vector<std::string> out;
  for (const std::string& name : *names) {
    if (!IsBackedUp(name)) continue;
    std::error_code ec;
    if (!fs::is_regular_file(data_dir / name, ec)) continue;
    // The manifest has one line per file, so a line end inside a name would split its entry in
    // two.
    if (name.find_first_of("\r\n") != std::string::npos) {
      std::fprintf(stderr, "vantor-backup: %s: a line end in its name; left out\n",
                   name.c_str());
      continue;
    }
    out.push_back(name);
  }
  return out;
}

// A file of the data directory, open and locked shared while it is copied.
struct HeldFile {
  std::string name;
  // The lock lasts as long as this handle: dropping the HeldFile frees the table.
  std::unique_ptr<File> file;
  uint32_t mode = 0644;
  time_t mtime = 0;
};

// Opens and locks every file of `names` in one go: Locked, naming the
// file, when the program holds one (nothing stays locked then). A file
// gone since the listing is left out.
Result<std::vector<HeldFile>> LockAll(const fs::path& data_dir,
                                      const std::vector<std::string>& names) {
  std::vector<HeldFile> held;
  for (const std::string& name : names) {
    const fs::path path = data_dir / name;
    auto file = EnvOf()->Open(path.string(), OpenMode::kRead);
    // The listing was made before the locks, and a retry uses the same list, so a file may have
    // vanished in between.
    if (!file.ok() && file.status().IsNotFound()) continue;
    if (!file.ok()) return file.status();
    const Status lock = (*file)->TryLock(false);
    if (lock.IsLocked()) {
      // Returning here destroys `held`, which gives up the locks already taken; a retry therefore
      // starts again from the first file.
      return Status::Locked(name + " is in use by another program (is vantor running?)");
    }
    VANTOR_RETURN_IF_ERROR(lock);
    struct stat st {};
    HeldFile h{name, std::move(*file)};
    // When stat fails the defaults stay, mode 0644 and time 0, and the file is still backed up.
    if (::stat(path.c_str(), &st) == 0) {
      h.mode = st.st_mode & 0777;
      h.mtime = st.st_mtime;
    }
    held.push_back(std::move(h));
  }
  return held;
}

Result<std::vector<HeldFile>> LockAllWithRetries(const fs::path& data_dir,
                                                 const std::vector<std::string>& names,
                                                 const CreateOptions& options) {
  for (int attempt = 1;; ++attempt) {
    auto held = LockAll(data_dir, names);
    // Only Locked is worth another try; other errors return at once. With lock_tries at 3 there
    // are three attempts and two waits, and with 1 or less a single attempt.
    if (held.ok() || !held.status().IsLocked() || attempt >= options.lock_tries)
      return held;
    if (options.on_busy) options.on_busy(held.status());
    std::this_thread::sleep_for(options.lock_wait);
  }
}

// Copies one held file into the archive; its entry for the manifest.
Result<ManifestEntry> AddMember(ArchiveWriter* writer, const HeldFile& h) {
  // The size is taken once, because the tar header must state it before the data. Bytes added
  // later are not copied, and a file that shrinks ends in an error, as the member could not be
  // filled.
  auto size = h.file->Size();
  if (!size.ok()) return size.status();
  VANTOR_RETURN_IF_ERROR(writer->BeginMember({h.name, true, *size, h.mode, h.mtime}));
  ManifestEntry entry{h.name, *size, 0};
  std::string piece;
  for (uint64_t at = 0; at < *size;) {
    // The last piece is cut to what is left: 2.5 MiB is copied as 1, 1 and 0.5 MiB.
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kPiece, *size - at));
    VANTOR_RETURN_IF_ERROR(h.file->ReadAt(at, want, &piece));
    if (piece.size() != want) {
      return Status::IOError(h.name + " became shorter while it was copied");
    }
    // Each sum starts from the one before, so the result covers the whole file and does not depend
    // on the piece size. ReadArchive can thus compare it although its pieces are smaller.
    entry.crc = Crc32(piece, entry.crc);
    VANTOR_RETURN_IF_ERROR(writer->WriteData(piece));
    at += want;
  }
  return entry;
}

// The archive being written under its temporary name: removed unless kept.
class PartFile {
 public:
  explicit PartFile(fs::path path) : path_(std::move(path)) {}
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;
  ~PartFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  Status Create() {
    // O_EXCL refuses a file that already exists instead of writing into it.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    return fd_ < 0 ? Errno("cannot create", path_) : Status::Ok();
  }
  int fd() const { return fd_; }
  Status SyncAndClose() {
    // The error of a failed fsync is put back after close, which may set errno itself; the message
    // then names the first cause.
    const bool synced = ::fsync(fd_) == 0;
    const int err = errno;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced) errno = err;
    return synced && closed ? Status::Ok() : Errno("cannot write", path_);
  }
  void Keep() { kept_ = true; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  // Is -1 before Create and after SyncAndClose, so the destructor does not close a descriptor
  // twice.
  int fd_ = -1;
  bool kept_ = false;
};

Status WriteArchive(PartFile* part, const std::vector<HeldFile>& held,
                    const CreateOptions& options, std::vector<ManifestEntry>* entries) {
  auto writer = ArchiveWriter::Open(part->fd(), part->path().string());
  if (!writer.ok()) return writer.status();
  for (const HeldFile& h : held) {
    auto entry = AddMember(&*writer, h);
    if (!entry.ok()) return entry.status();
    entries->push_back(std::move(*entry));
    if (options.after_member) options.after_member(h.name);
  }
  // The manifest comes last because the sums are known only once the data has been copied.
  const std::string manifest = EncodeManifest(*entries);
  VANTOR_RETURN_IF_ERROR(writer->BeginMember(
      {std::string(kManifestName), true, manifest.size(), 0644, std::time(nullptr)}));
  VANTOR_RETURN_IF_ERROR(writer->WriteData(manifest));
  // The order matters: Close pushes the compressor's last bytes and the end of the archive into
  // the descriptor, which SyncAndClose then flushes to disk and closes.
  VANTOR_RETURN_IF_ERROR(writer->Close());
  return part->SyncAndClose();
}

std::tm LocalNow() {
  const time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// Temporary archives a killed backup left behind.
void RemoveStaleParts(const fs::path& folder) {
  auto names = SortedNames(folder);
  if (!names.ok()) return;
  for (const std::string& name : *names) {
    if (name.starts_with("." + std::string(kArchivePrefix)) &&
        name.ends_with(kPartSuffix))
      (void)EnvOf()->Remove((folder / name).string());
  }
}

// Removes the oldest archives of `folder` but `keep` (never `newest`).
Result<std::vector<std::string>> Prune(const fs::path& folder, const std::string& newest,
                                       int keep) {
  auto names = ListBackups(folder);
  if (!names.ok()) return names.status();
  std::vector<std::string> removed;
  size_t left = names->size();
  // Names sort by their time stamp, so the oldest go first: with five archives and keep at 3 the
  // first two are removed. Should the clock have been set back, `newest` may sort early; it is
  // skipped but still counts among those left.
  for (const std::string& name : *names) {
    if (left <= static_cast<size_t>(keep)) break;
    if (name == newest) continue;
    VANTOR_RETURN_IF_ERROR(EnvOf()->Remove((folder / name).string()));
    removed.push_back(name);
    --left;
  }
  if (!removed.empty()) VANTOR_RETURN_IF_ERROR(EnvOf()->SyncDir(folder.string()));
  return removed;
}

// Where the members of an archive go as it is read (nothing, for a check).
class MemberSink {
 public:
  // ReadArchive calls Begin, then Data once per piece (not at all for an empty member), then End.
  // When reading fails in the middle, End is not called.
  virtual ~MemberSink() = default;
  virtual Status Begin(const MemberHeader& header) = 0;
  virtual Status Data(std::string_view bytes) = 0;
  virtual Status End() = 0;
};

// Reads every member of `archive`, each handed to `sink` (may be null; the
// manifest never is), and checks them against the manifest.
Result<std::vector<ManifestEntry>> ReadArchive(const fs::path& archive,
                                               MemberSink* sink) {
  auto reader = ArchiveReader::Open(archive.string());
  if (!reader.ok()) return reader.status();
  std::vector<ManifestEntry> found;
  std::optional<std::string> manifest;
  MemberHeader header;
  std::string piece;
  for (;;) {
    auto more = reader->Next(&header);
    if (!more.ok()) return more.status();
    if (!*more) break;
    // Checked before the sink sees the header, because FolderSink joins the name to its folder.
    if (!device::SafeJoin(".", header.name).ok()) {
      return Status::InvalidArgument(archive.string() + ": the member " + header.name +
                                     " is not a plain file name (a path or \"..\")");
    }
    if (!header.regular) {
      return Status::InvalidArgument(archive.string() + ": the member " + header.name +
                                     " is not a plain file");
    }
    const bool is_manifest = header.name == kManifestName;
    // A second member of the same name would make the comparison with the manifest ambiguous, so
    // it ends the read before Begin.
    if ((is_manifest && manifest) ||
        std::any_of(found.begin(), found.end(),
                    [&](const ManifestEntry& e) { return e.name == header.name; })) {
      return Status::Corruption(header.name + ": twice in " + archive.string());
    }
    // Set even before any data arrives, so an empty manifest counts as present and is then refused
    // for its missing heading.
    if (is_manifest) manifest.emplace();
    MemberSink* to = is_manifest ? nullptr : sink;
    if (to != nullptr) VANTOR_RETURN_IF_ERROR(to->Begin(header));
    // Size and sum are counted from the data that was read; the size in the tar header is not used
    // for the comparison.
    ManifestEntry entry{header.name, 0, 0};
    for (;;) {
      VANTOR_RETURN_IF_ERROR(reader->ReadData(&piece));
      if (piece.empty()) break;
      entry.size += piece.size();
      entry.crc = Crc32(piece, entry.crc);
      if (is_manifest) {
        // Tested before the append, so the text kept in memory stays within the limit however much
        // the archive holds.
        if (entry.size > kManifestLimit)
          return Status::Corruption(archive.string() + ": the MANIFEST is too large");
        manifest->append(piece);
      }
      if (to != nullptr) VANTOR_RETURN_IF_ERROR(to->Data(piece));
    }
    if (to != nullptr) VANTOR_RETURN_IF_ERROR(to->End());
    if (!is_manifest) found.push_back(std::move(entry));
  }
  if (!manifest) return Status::Corruption(archive.string() + ": it has no MANIFEST");
  auto listed = ParseManifest(*manifest);
  if (!listed.ok()) {
    return Status::Corruption(archive.string() + ": " + listed.status().message());
  }
  // The two loops compare both ways: this one finds files that are unlisted or differ, the next
  // finds listed files that are absent. By now the sink has received everything, so a caller that
  // wrote files must remove them on failure.
  for (const ManifestEntry& f : found) {
    auto it = std::find_if(listed->begin(), listed->end(),
                           [&](const ManifestEntry& e) { return e.name == f.name; });
    if (it == listed->end()) return Status::Corruption(f.name + ": not in the MANIFEST");
    if (it->size != f.size) {
      return Status::Corruption(f.name + ": " + std::to_string(f.size) +
                                " bytes, the MANIFEST says " + std::to_string(it->size));
    }
    if (it->crc != f.crc) {
      return Status::Corruption(f.name +
                                ": its content differs from the MANIFEST (CRC-32 " +
                                Hex8(f.crc) + ", listed " + Hex8(it->crc) + ")");
    }
  }
  for (const ManifestEntry& e : *listed) {
    if (std::none_of(found.begin(), found.end(),
                     [&](const ManifestEntry& f) { return f.name == e.name; })) {
      return Status::Corruption(e.name +
                                ": in the MANIFEST but missing from the archive");
    }
  }
  return std::move(*listed);
}

// Writes the members into an empty folder, remembering what it made.
class FolderSink final : public MemberSink {
 public:
  explicit FolderSink(fs::path dir) : dir_(std::move(dir)) {}

  Status Begin(const MemberHeader& header) override {
    // Copied because the caller reuses its header for the next member, while End still needs the
    // name, mode and time.
    header_ = header;
    offset_ = 0;
    const fs::path path = dir_ / header.name;
    auto file = EnvOf()->Open(path.string(), OpenMode::kCreate);
    if (!file.ok()) return file.status();
    // Noted only after the open succeeded, so Undo leaves alone a file this sink could not open.
    made_.push_back(path);
    file_ = std::move(*file);
    return Status::Ok();
  }
  Status Data(std::string_view bytes) override {
    VANTOR_RETURN_IF_ERROR(file_->WriteAt(offset_, bytes));
    offset_ += bytes.size();
    return Status::Ok();
  }
  Status End() override {
    VANTOR_RETURN_IF_ERROR(file_->Sync());
    // The file is closed before its mode and time are set: a later write would change the time
    // again.
    file_.reset();
    const fs::path path = dir_ / header_.name;
    if (::chmod(path.c_str(), header_.mode & 0777) != 0) return Errno("cannot set", path);
    const timespec times[2] = {{header_.mtime, 0}, {header_.mtime, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
      return Errno("cannot set the time of", path);
    return Status::Ok();
  }
  // Removes every file written.
  void Undo() {
    // A member cut off by an error may still be open here; it is closed before its file is
    // removed.
    file_.reset();
    for (const fs::path& path : made_) (void)EnvOf()->Remove(path.string());
    (void)EnvOf()->SyncDir(dir_.string());
  }

 private:
  fs::path dir_;
  std::vector<fs::path> made_;
  MemberHeader header_;
  std::unique_ptr<File> file_;
  uint64_t offset_ = 0;
};

// The size and CRC-32 of the file at `path`.
Result<ManifestEntry> Measure(const fs::path& path) {
  // Reads from the disk until a piece comes back empty. The entry takes the bare file name, so
  // RestoreBackup can compare it whole with the manifest's entry.
  auto file = EnvOf()->Open(path.string(), OpenMode::kRead);
  if (!file.ok()) return file.status();
  ManifestEntry entry{path.filename().string(), 0, 0};
  std::string piece;
  for (;;) {
    VANTOR_RETURN_IF_ERROR((*file)->ReadAt(entry.size, kPiece, &piece));
    if (piece.empty()) break;
    entry.size += piece.size();
    entry.crc = Crc32(piece, entry.crc);
  }
  return entry;
}

}  // namespace

bool IsBackedUp(std::string_view name) {
  // The leading dot also keeps out this program's own lock and part files.
  if (name.empty() || name[0] == '.') return false;
  if (table::IsScratchFile(name) || table::IsSwapMarker(name)) return false;
  for (std::string_view scratch :
       {"SCREEN.REP", "TEXT.$DB", "RCOPY.DBF", "RCOPY.DBT", device::kDataDirLockFile}) {
    if (EqualsIgnoringCase(name, scratch)) return false;
  }
  // The extension is taken from the last dot, the stem below from the first. So A.B.NTX and
  // TEMP.X.DBF are left out, while TEMPLATE.DBF and a plain TEMP without a dot are backed up.
  const size_t last = name.rfind('.');
  if (last != std::string_view::npos && EqualsIgnoringCase(name.substr(last), ".NTX"))
    return false;
  const size_t first = name.find('.');
  return !(first != std::string_view::npos &&
           EqualsIgnoringCase(name.substr(0, first), "TEMP"));
}

std::string ArchiveName(const std::tm& local) {
  char buf[32];
  // Fields of fixed width, largest unit first, make the order of names the order of their stamps,
  // which Prune depends on.
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return std::string(kArchivePrefix) + buf + std::string(kArchiveSuffix);
}

bool IsArchiveName(std::string_view name) {
  if (!name.starts_with(kArchivePrefix) || !name.ends_with(kArchiveSuffix)) return false;
  // The prefix holds no dot and the suffix begins with one, so they cannot overlap and the
  // subtraction cannot wrap below zero.
  const std::string_view stamp = name.substr(
      kArchivePrefix.size(), name.size() - kArchivePrefix.size() - kArchiveSuffix.size());
  // Eight digits, a dash and six digits make 15 characters with the dash at index 8. Only the
  // shape is checked, not whether such a date exists.
  if (stamp.size() != 15 || stamp[8] != '-') return false;
  for (size_t i = 0; i < stamp.size(); ++i) {
    if (i != 8 && (stamp[i] < '0' || stamp[i] > '9')) return false;
  }
  return true;
}

Status CheckNothingPending(const fs::path& data_dir) {
  auto names = SortedNames(data_dir);
  if (!names.ok()) return names.status();
  for (const std::string& name : *names) {
    if (table::IsSwapMarker(name)) {
      return Status::InvalidArgument(
          "an interrupted rewrite waits in " + name +
          ": start vantor once to finish it, then make the backup");
    }
    if (table::IsIntentName(name)) {
      auto size = device::FileSize(data_dir / name);
      // An intent file of zero length holds nothing to finish and is let through. One whose size
      // cannot be read is treated as pending.
      if (!size.ok() || *size > 0) {
        return Status::InvalidArgument(
            "an interrupted change waits in " + name +
            ": start vantor once to finish it, then make the backup");
      }
    }
  }
  return Status::Ok();
}

std::string EncodeManifest(const std::vector<ManifestEntry>& entries) {
  std::string text(kManifestHeading);
  text += '\n';
  for (const ManifestEntry& e : entries) {
    // The name goes last so that it may contain spaces: a sum of 0x1a2b, 512 bytes and A B.DBF
    // give "00001a2b 512 A B.DBF".
    text += Hex8(e.crc) + " " + std::to_string(e.size) + " " + e.name + "\n";
  }
  return text;
}

Result<std::vector<ManifestEntry>> ParseManifest(std::string_view text) {
  auto line_end = text.find('\n');
  if (line_end == std::string_view::npos || text.substr(0, line_end) != kManifestHeading)
    return Status::Corruption("the MANIFEST does not begin with its heading");
  std::vector<ManifestEntry> entries;
  int line = 1;
  // line_end is set anew in the body, so each step drops the line just parsed. A manifest with
  // nothing after its heading gives an empty list, not an error.
  for (text.remove_prefix(line_end + 1); !text.empty();
       text.remove_prefix(line_end + 1)) {
    ++line;
    line_end = text.find('\n');
    if (line_end == std::string_view::npos)
      return Status::Corruption("the MANIFEST's last line is cut off");
    const std::string_view l = text.substr(0, line_end);
    // In "00001a2b 512 A.DBF" the sum fills 0 to 7, the first space is at 8, the size at 9 to 11,
    // the gap at 12, and the name starts at 13. Searching from 9 finds the space after the size,
    // so later spaces belong to the name.
    const size_t gap = l.find(' ', 9);
    ManifestEntry e;
    bool good = l.size() > 10 && l[8] == ' ' && gap != std::string_view::npos &&
                gap > 9 && gap + 1 < l.size();
    for (size_t i = 0; good && i < 8; ++i) {
      const char c = l[i];
      // Capital hex digits are refused, as Hex8 writes small ones.
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                               : -1;
      good = digit >= 0;
      e.crc = (e.crc << 4) | static_cast<uint32_t>(digit);
    }
    for (size_t i = 9; good && i < gap; ++i) {
      // The bound is tested before the digit is added: up to it, ten times the size plus 9 still
      // fits in 64 bits, so a longer number is refused instead of wrapping round.
      good = l[i] >= '0' && l[i] <= '9' && e.size <= (UINT64_MAX - 9) / 10;
      e.size = e.size * 10 + static_cast<uint64_t>(l[i] - '0');
    }
    if (!good)
      return Status::Corruption("the MANIFEST's line " + std::to_string(line) +
                                " is not \"CRC SIZE NAME\"");
    e.name = std::string(l.substr(gap + 1));
    entries.push_back(std::move(e));
  }
  return entries;
}

Result<Created> CreateBackup(const fs::path& data_dir, const fs::path& folder,
                             const CreateOptions& options) {
  // Prune converts keep to an unsigned size, where a negative number would become huge.
  if (options.keep < 1) return Status::InvalidArgument("--keep needs at least 1");
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    return Status::InvalidArgument(folder.string() + " is not a folder");
  }
  // Compares the folders themselves, not their spelling, so a link or a relative path to the data
  // directory is caught too.
  if (fs::equivalent(folder, data_dir, ec)) {
    return Status::InvalidArgument(folder.string() + " is the data directory");
  }
  // Declared before the part file and so released after it: on a failure the temporary archive is
  // removed while other backups are still kept out.
  auto folder_lock = EnvOf()->Open((folder / kFolderLock).string(), OpenMode::kCreate);
  if (!folder_lock.ok()) return folder_lock.status();
  const Status locked = (*folder_lock)->TryLock(true);
  if (locked.IsLocked()) {
    return Status::Locked("another backup is being written to " + folder.string());
  }
  VANTOR_RETURN_IF_ERROR(locked);
  RemoveStaleParts(folder);

  // A first look before any lock, so that a pending change is reported without waiting through the
  // retries.
  VANTOR_RETURN_IF_ERROR(CheckNothingPending(data_dir));
  auto names = FilesToBackUp(data_dir);
  if (!names.ok()) return names.status();
  auto held = LockAllWithRetries(data_dir, *names, options);
  if (!held.ok()) return held.status();
  // Checked again now that the program can no longer change a table.
  VANTOR_RETURN_IF_ERROR(CheckNothingPending(data_dir));

  Created created;
  const std::string name = ArchiveName(options.now ? options.now() : LocalNow());
  created.archive = folder / name;
  // Names go by the second, so two backups within one second collide; without this test the rename
  // could replace the earlier archive.
  if (device::FileExists(created.archive)) {
    return Status::InvalidArgument(created.archive.string() + " is already there");
  }
  PartFile part(folder / ("." + name + std::string(kPartSuffix)));
  VANTOR_RETURN_IF_ERROR(part.Create());
  VANTOR_RETURN_IF_ERROR(WriteArchive(&part, *held, options, &created.files));
  held->clear();  // the tables are free again

  // Reads the temporary file back from its path, after the tables are free, so a long check does
  // not block the program.
  auto verified = VerifyBackup(part.path());
  if (!verified.ok()) return verified.status();
  // Order counts here as well: the manifest was written from created.files, so both lists must
  // agree entry by entry.
  if (*verified != created.files) {
    return Status::Corruption(part.path().string() +
                              ": its MANIFEST does not list the files written");
  }
  // The final name appears only after the check, so ListBackups does not show a half-written
  // archive. Syncing the folder afterwards makes the rename itself durable.
  VANTOR_RETURN_IF_ERROR(EnvOf()->Rename(part.path().string(), created.archive.string()));
  part.Keep();
  VANTOR_RETURN_IF_ERROR(EnvOf()->SyncDir(folder.string()));
  // Pruning waits until the new archive is in place, so a failed backup costs no older one. If
  // pruning fails, the new archive stays.
  auto removed = Prune(folder, name, options.keep);
  if (!removed.ok()) {
    return Status::IOError(created.archive.string() +
                           " was made, but the old generations could not be pruned: " +
                           removed.status().message());
  }
  created.removed = std::move(*removed);
  return created;
}

Result<std::vector<std::string>> ListBackups(const fs::path& folder) {
  auto names = SortedNames(folder);
  if (!names.ok()) return names.status();
  std::vector<std::string> out;
  for (const std::string& name : *names) {
    std::error_code ec;
    // The order of SortedNames is kept, so the oldest stamp comes first.
    if (IsArchiveName(name) && fs::is_regular_file(folder / name, ec))
      out.push_back(name);
  }
  return out;
}

Result<std::vector<ManifestEntry>> VerifyBackup(const fs::path& archive) {
  return ReadArchive(archive, nullptr);
}

Result<std::vector<ManifestEntry>> RestoreBackup(const fs::path& archive,
                                                 const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) {
    // Makes one level only; the parent folder must exist.
    if (!fs::create_directory(dir, ec) || ec) {
      return Status::IOError("cannot create folder " + dir.string() + ": " +
                             ec.message());
    }
  } else if (!fs::is_directory(dir, ec)) {
    return Status::InvalidArgument(dir.string() + " is not a folder");
  }
  auto inside = SortedNames(dir);
  if (!inside.ok()) return inside.status();
  // An empty folder means that no existing file can be overwritten, and that Undo removes only
  // what this restore made.
  if (!inside->empty()) {
    return Status::InvalidArgument(dir.string() +
                                   " is not empty: a backup is restored into an empty "
                                   "folder only");
  }
  // Checked whole before anything is written.
  auto listed = VerifyBackup(archive);
  if (!listed.ok()) return listed.status();
  FolderSink sink(dir);
  // The archive is opened and checked again while it is written, so a change since the first pass
  // is still noticed.
  Status s = ReadArchive(archive, &sink).status();
  if (s.ok()) s = EnvOf()->SyncDir(dir.string());
  // Compares what is now in the folder with the list from the first pass, and stops at the first
  // difference.
  for (size_t i = 0; s.ok() && i < listed->size(); ++i) {
    const ManifestEntry& want = (*listed)[i];
    auto got = Measure(dir / want.name);
    if (!got.ok()) {
      s = got.status();
    } else if (*got != want) {
      s = Status::Corruption(want.name + ": the restored file differs from the MANIFEST");
    }
  }
  if (!s.ok()) {
    // One failure takes back the whole restore, so the folder is not left with only some of the
    // files.
    sink.Undo();
    return s;
  }
  return listed;
}

}  // namespace vantor::backup
