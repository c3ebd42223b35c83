// One program per data directory: the lock file VANTOR.LCK in the
// directory, held with an advisory lock (flock) for the whole run. The
// lock goes with the process, so a file left by a killed program is no
// obstacle to the next one.
#ifndef VANTOR_PLATFORM_DEVICE_DATA_DIR_LOCK_H_
#define VANTOR_PLATFORM_DEVICE_DATA_DIR_LOCK_H_

#include <filesystem>

#include "platform/base/status.h"
#include "platform/device/posix_io.h"

namespace vantor::device {

// The lock file's name in the data directory.
inline constexpr char kDataDirLockFile[] = "VANTOR.LCK";

class DataDirLock {
 public:
  // Creates (when missing) and locks `dir`/VANTOR.LCK without waiting.
  // Locked, naming the directory, when another program holds it; IOError
  // when the file cannot be made (e.g. no such directory).
  static Result<DataDirLock> Acquire(const std::filesystem::path& dir);

  DataDirLock(DataDirLock&&) = default;
  DataDirLock& operator=(DataDirLock&&) = default;

 private:
  explicit DataDirLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;  // the lock lasts as long as the descriptor is open
};

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_DATA_DIR_LOCK_H_
