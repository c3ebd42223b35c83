// The drive folders and the copies to them.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/device/device_settings.h"
#include "platform/device/drive_folder.h"
#include "platform/device/file_services.h"
#include "platform/device/print_channel.h"
#include "platform/value/text.h"
#include "utilities/backup/backup.h"

namespace vantor::utilities {
namespace {

namespace fs = std::filesystem;

Status Errno(std::string_view what, const fs::path& path) {
  return Status::IOError(std::string(what) + " " + path.string() + ": " +
                         std::strerror(errno));
}

// Copies `from` to `to` (created or truncated), synced and closed; the
// size written compared with the size read.
Status CopyAndSync(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0)
    return errno == ENOENT ? Status::NotFound(from.string() + " is missing")
                           : Errno("cannot read", from);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    // The message is built before close(in), which could replace the errno left by the failed
    // open.
    Status s = Errno("cannot create", to);
    ::close(in);
    return s;
  }
  Status s = Status::Ok();
  std::string buf(1 << 20, '\0');
  uint64_t copied = 0;
  while (s.ok()) {
    const ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      s = Errno("cannot read", from);
      break;
    }
    if (n == 0) break;
    // write may take fewer bytes than offered, so `done` moves on by what was taken: of 1,048,576
    // bytes read with 4,096 written, the next call offers the 1,044,480 from offset 4,096. An
    // interrupted call is repeated with nothing counted.
    for (ssize_t done = 0; done < n && s.ok();) {
      const ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) s = Errno("cannot write", to);
      if (w > 0) done += w;
    }
    copied += static_cast<uint64_t>(n);
  }
  // fsync comes before close so that a disk error surfaces while the descriptor is still open;
  // close runs whatever happened, and its own error is kept only when nothing failed earlier.
  if (s.ok() && ::fsync(out) != 0) s = Errno("cannot sync", to);
  if (::close(out) != 0 && s.ok()) s = Errno("cannot write", to);
  ::close(in);
  if (!s.ok()) return s;
  // Both sizes are read again from the file system, so a source that grew after the last read
  // makes the copy fail instead of passing as complete.
  Result<uint64_t> source = device::FileSize(from);
  Result<uint64_t> written = device::FileSize(to);
  if (!source.ok()) return source.status();
  if (!written.ok()) return written.status();
  if (*written != copied || *written != *source) {
    return Status::IOError("the copy " + to.string() + " holds " +
                           std::to_string(*written) + " bytes, its source " +
                           std::to_string(*source));
  }
  return Status::Ok();
}

Status SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Errno("cannot open", folder);
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced ? Status::Ok() : Errno("cannot sync", folder);
}

Status Fault(const FaultHook& fault, const std::string& point) {
  return fault ? fault(point) : Status::Ok();
}

}  // namespace

Result<fs::path> DriveFolder(App& app, std::string_view drive) {
  const device::DeviceSettings settings =
      app.printer() ? app.printer()->settings()
                    : device::BuiltInDeviceSettings(app.data_dir());
  return device::CheckedDriveFolder(settings, drive, app.data_dir());
}

fs::path OnDrive(const fs::path& folder, std::string_view name) {
  const fs::path upper = folder / value::Upper(name);
  return device::ResolvePath(upper);
}

// Works in two passes: the first rename waits until the last copy is synced, so a failed copy
// leaves the earlier files on the drive as they were. With `in_place` the targets themselves are
// truncated and written, and that protection is gone.
Status CopyToDrive(const std::vector<fs::path>& sources, const fs::path& folder,
                   bool in_place, const FaultHook& fault) {
  std::vector<fs::path> targets, temps;
  for (const fs::path& from : sources) {
    targets.push_back(OnDrive(folder, from.filename().string()));
    // `sl1inv.dbf` is first written as `.SL1INV.DBF.vantor-part`, in the same folder because a
    // rename cannot cross file systems.
    temps.push_back(in_place ? targets.back()
                             : folder / ("." + value::Upper(from.filename().string()) +
                                         ".vantor-part"));
  }
  Status s = Status::Ok();
  for (size_t i = 0; i < sources.size() && s.ok(); ++i) {
    s = CopyAndSync(sources[i], temps[i]);
    if (s.ok()) s = Fault(fault, "backup:copied-" + std::to_string(i + 1));
  }
  if (s.ok() && !in_place) {
    for (size_t i = 0; i < sources.size() && s.ok(); ++i) {
      std::error_code ec;
      fs::rename(temps[i], targets[i], ec);
      if (ec)
        s = Status::IOError("cannot rename " + temps[i].string() + ": " + ec.message());
    }
  }
  // Temps already renamed or not yet created are simply absent here. In place, the temps are the
  // targets, so erasing them would delete the backup.
  if (!s.ok() && !in_place) {
    for (const fs::path& temp : temps) (void)device::EraseIfExists(temp);
  }
  // The folder is synced to make the new names last through a power loss. It is done after a
  // failure too, but the first error is the one returned.
  const Status synced = SyncFolder(folder);
  return s.ok() ? synced : s;
}

}  // namespace vantor::utilities
