// LockedFile: an index file held open with an exclusive lock (flock), and
// the crash-safe way of replacing it (write a temporary file, sync, rename
// over the original, sync the directory). Internal to the index library.
#ifndef VANTOR_PLATFORM_INDEX_LOCKED_FILE_H_
#define VANTOR_PLATFORM_INDEX_LOCKED_FILE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/status.h"

namespace vantor::index {

class LockedFile {
 public:
  LockedFile() = default;  // holds nothing
  ~LockedFile() { Release(); }
  LockedFile(LockedFile&& other) noexcept
      : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
  }
  LockedFile& operator=(LockedFile&& other) noexcept;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // Opens `path` for reading and writing and locks it. NotFound when it
  // does not exist, Locked ("in use") when another handle holds the lock,
  // IOError otherwise.
  static Result<LockedFile> Open(const std::string& path);

  // Writes `contents` to "<path>.tmp", syncs it and renames it over
  // `path`. `*file` holds the locked old file (or nothing) on entry and
  // the new one, locked, on success; a failure leaves both untouched.
  // The rename is durable only after SyncDirectory(path).
  static Status Replace(const std::string& path, std::string_view contents,
                        LockedFile* file);
  // Syncs the directory holding `path`, so a rename in it survives a crash.
  static Status SyncDirectory(const std::string& path);

  bool is_open() const { return fd_ >= 0; }
  // Up to `n` bytes from `offset` (fewer at the end of the file).
  Result<std::string> Read(uint64_t offset, size_t n) const;
  // The whole file, in memory of its own (not cleared first) of *size bytes;
  // a large file in huge pages where the system has them.
  Result<std::shared_ptr<const char[]>> ReadAll(size_t* size) const;
  // Overwrites the bytes at `offset` (and syncs the file).
  Status Write(uint64_t offset, std::string_view bytes) const;
  Status WriteAndSync(uint64_t offset, std::string_view bytes) const;
  Status Sync() const;
  // Closes the file, which drops the lock.
  void Release();

 private:
  LockedFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

}  // namespace vantor::index

#endif  // VANTOR_PLATFORM_INDEX_LOCKED_FILE_H_
