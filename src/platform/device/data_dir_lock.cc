/*
 * Takes an exclusive flock on a file in the data directory and moves the open descriptor into the
 * returned object, which keeps the lock held.
 */
#include "platform/device/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace vantor::device {

Result<DataDirLock> DataDirLock::Acquire(const std::filesystem::path& dir) {
  const std::filesystem::path path = dir / kDataDirLockFile;
  // O_CLOEXEC keeps programs started later from inheriting the descriptor, which would hold the
  // lock after this one ends.
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  // A lock file left on media now read-only still takes the lock.
  if (!fd) fd.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return ErrnoStatus("cannot open the lock file", path.string(), errno);
  while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) {
      return Status::Locked("another VANTOR is already running on the data directory " +
                            dir.string());
    }
    return ErrnoStatus("cannot lock", path.string(), errno);
  }
  return DataDirLock(std::move(fd));
}

}  // namespace vantor::device
