// The folders that stand in for the backup drives A: and B:, and the check
// that keeps backups off a folder that is not really a drive: the folder of
// a USB stick that is not plugged in (an empty mount folder) is never
// written to, nor the data directory itself.
#ifndef VANTOR_PLATFORM_DEVICE_DRIVE_FOLDER_H_
#define VANTOR_PLATFORM_DEVICE_DRIVE_FOLDER_H_

#include <filesystem>
#include <string_view>

#include "platform/base/status.h"
#include "platform/device/device_settings.h"

namespace vantor::device {

// The marker file that makes a folder usable as a backup drive.
inline constexpr std::string_view kDriveMarker = "VANTOR.DRV";

// Whether `folder` may serve as a backup drive: an existing folder that is
// not `data_dir`, and either `built_in` (the drive's folder of the built-in
// settings) or a mount point or a folder holding kDriveMarker (found in any
// case). The reason as InvalidArgument otherwise.
Status CheckDriveFolder(const std::filesystem::path& folder,
                        const std::filesystem::path& data_dir,
                        const std::filesystem::path& built_in);

// The folder of `drive` ("A:" or "B:") in `settings`, checked by
// CheckDriveFolder against `data_dir` and the built-in settings of
// `data_dir`.
Result<std::filesystem::path> CheckedDriveFolder(const DeviceSettings& settings,
                                                 std::string_view drive,
                                                 const std::filesystem::path& data_dir);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_DRIVE_FOLDER_H_
