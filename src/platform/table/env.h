// The narrow file-system interface the table engine works through: files
// read and written at an offset, locks, renames and directory syncs. The
// default Env is the POSIX one; tests wrap it to inject write failures.
#ifndef VANTOR_PLATFORM_TABLE_ENV_H_
#define VANTOR_PLATFORM_TABLE_ENV_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/file_links.h"
#include "platform/base/status.h"

namespace vantor::table {

// One open file. Every failure is an IOError naming the file.
class File {
 public:
  virtual ~File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Reads up to `n` bytes at `offset` into `*out` (fewer at the end of the
  // file, none past it).
  virtual Status ReadAt(uint64_t offset, size_t n, std::string* out) = 0;
  // Writes all of `data` at `offset`, growing the file when needed.
  virtual Status WriteAt(uint64_t offset, std::string_view data) = 0;
  virtual Result<uint64_t> Size() = 0;
  virtual Status Truncate(uint64_t size) = 0;
  // Flushes the file's data and size to the disk (fdatasync).
  virtual Status Sync() = 0;
  // Takes an advisory whole-file lock without waiting: Locked when another
  // open file (in this or another process) holds a conflicting one.
  virtual Status TryLock(bool exclusive) = 0;

  const std::string& path() const { return path_; }
  // Records that the file was renamed (messages name it by `path`).
  void set_path(std::string path) { path_ = std::move(path); }

 protected:
  explicit File(std::string path) : path_(std::move(path)) {}

 private:
  std::string path_;
};

enum class OpenMode {
  kRead,       // existing file, read only
  kReadWrite,  // existing file
  kCreate,     // created or emptied, read and write
};

class Env {
 public:
  virtual ~Env() = default;

  // The process-wide POSIX environment. Never null, never deleted.
  static Env* Default();

  // NotFound when the file does not exist (kRead, kReadWrite).
  virtual Result<std::unique_ptr<File>> Open(const std::string& path, OpenMode mode) = 0;
  // Atomically replaces `to` with `from` (rename(2)).
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  // NotFound when there is no such file.
  virtual Status Remove(const std::string& path) = 0;
  // Makes the directory's entries (creates, renames, removals) durable.
  virtual Status SyncDir(const std::string& dir) = 0;
  virtual bool Exists(const std::string& path) = 0;
  // Names of the entries of `dir` ("." and ".." left out), unsorted.
  virtual Result<std::vector<std::string>> ListDir(const std::string& dir) = 0;
};

// "dir" part of a path ("." when there is none) and the last component.
std::string DirName(std::string_view path);
std::string BaseName(std::string_view path);

// The whole content of file `path`.
Result<std::string> ReadWholeFile(Env* env, const std::string& path);

// Writes `data` to `path` through a temporary file beside it (beside the
// link's target when `path` is a symbolic link), with the old file's
// permission bits, syncs it, renames it over and syncs the directory:
// afterwards the file holds either its old content or `data`, whatever
// happens.
Status WriteFileAtomically(Env* env, const std::string& path, std::string_view data);

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_ENV_H_
