// Small POSIX helpers shared by the files of this folder: owned file
// descriptors, whole reads and writes, and replacing a file through a
// synced temporary file. Not meant for callers outside platform/device.
#ifndef VANTOR_PLATFORM_DEVICE_POSIX_IO_H_
#define VANTOR_PLATFORM_DEVICE_POSIX_IO_H_

#include <time.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace vantor::device {

// "<what> <path>: <strerror>" as NotFound for ENOENT, IOError otherwise.
Status ErrnoStatus(std::string_view what, const std::string& path, int err);

// A file descriptor closed when it goes out of scope.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& o) noexcept : fd_(o.Release()) {}
  UniqueFd& operator=(UniqueFd&& o) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int Release();
  // Closes the descriptor held (if any); the close's own error is lost, so
  // use Close() where it matters.
  void Reset(int fd = -1);
  // Closes and reports a failing close (data not written, e.g. NFS).
  Status Close(const std::string& path);

 private:
  int fd_ = -1;
};

// Reads `fd` to its end into `*out`.
Status ReadAll(int fd, const std::string& path, std::string* out);
// Writes all of `bytes`, retrying short writes and EINTR.
Status WriteAll(int fd, const std::string& path, std::string_view bytes);
// Makes the creations, renames and removals in `dir` durable.
Status SyncDirectory(const std::filesystem::path& dir);

// A new content for `target`, written to a hidden temporary file beside it
// and renamed over it by Commit(). Dropped without Commit(), the temporary
// file is removed and `target` is untouched.
class TempFile {
 public:
  static Result<TempFile> Create(const std::filesystem::path& target);
  TempFile(TempFile&& o) noexcept;
  TempFile& operator=(TempFile&&) = delete;
  TempFile(const TempFile&) = delete;
  ~TempFile();

  Status Write(std::string_view bytes);
  // Gives the new file these access and modification times on Commit.
  void KeepTimes(timespec atime, timespec mtime);
  // fsync, close, rename over the target, fsync the folder.
  Status Commit();

 private:
  TempFile(std::filesystem::path target, std::filesystem::path temp, int fd)
      : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}
  std::filesystem::path target_;
  std::filesystem::path temp_;  // empty once committed or moved from
  UniqueFd fd_;
  bool keep_times_ = false;
  timespec times_[2] = {};
};

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_POSIX_IO_H_
