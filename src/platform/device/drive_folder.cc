/*
 * Decides whether a folder may take a backup by asking the file system, not by comparing path
 * text. CheckedDriveFolder finds the drive's configured folder and its built-in one, then hands
 * both to CheckDriveFolder, which returns the reason for a refusal.
 */
#include "platform/device/drive_folder.h"

#include <sys/stat.h>

#include <string>
#include <system_error>

#include "platform/device/file_services.h"

namespace vantor::device {
namespace {

namespace fs = std::filesystem;

// A mounted folder lies on another device than its parent. The root is its own parent, so there
// the inode numbers are equal instead.
bool IsMountPoint(const fs::path& folder) {
  struct stat here {
  }, parent{};
  if (::stat(folder.c_str(), &here) != 0) return false;
  if (::stat((folder / "..").c_str(), &parent) != 0) return false;
  return here.st_dev != parent.st_dev || here.st_ino == parent.st_ino;
}

// An error, such as a missing path, counts as "not the same".
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

Status CheckDriveFolder(const fs::path& folder, const fs::path& data_dir,
                        const fs::path& built_in) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    return Status::InvalidArgument(folder.string() + " is not a folder");
  }
  // This must precede the accepting tests, or a data directory that is a mount point or holds the
  // marker would pass.
  if (SameFolder(folder, data_dir)) {
    return Status::InvalidArgument(folder.string() + " is the data directory");
  }
  if (SameFolder(folder, built_in) || IsMountPoint(folder) ||
      FileExists(folder / kDriveMarker)) {
    return Status::Ok();
  }
  return Status::InvalidArgument(folder.string() +
                                 " is neither a mount point nor holds " +
                                 std::string(kDriveMarker));
}

Result<fs::path> CheckedDriveFolder(const DeviceSettings& settings,
                                    std::string_view drive, const fs::path& data_dir) {
  Result<fs::path> folder = settings.Drive(drive);
  if (!folder.ok()) return folder.status();
  Result<fs::path> own = BuiltInDeviceSettings(data_dir).Drive(drive);
  VANTOR_RETURN_IF_ERROR(
      CheckDriveFolder(*folder, data_dir, own.ok() ? *own : fs::path()));
  return folder;
}

}  // namespace vantor::device
