// The installation's own settings, kept in the plain-text file vantor.ini
// of the data directory: for now the first user of a new configuration
// table. The program has no password of its own: the first start writes
// the file with a freshly drawn password unless the installer wrote one
// beforehand.
//
//   # comment
//   initial_user = MANAGER
//   initial_password = 7QK2M9XA
#ifndef VANTOR_SHELL_INSTALL_SETTINGS_H_
#define VANTOR_SHELL_INSTALL_SETTINGS_H_

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace vantor::shell {

inline constexpr const char* kInstallSettingsFile = "vantor.ini";

struct InstallSettings {
  std::string initial_user;      // upper case, 1 to 10 characters
  std::string initial_password;  // upper case, 3 to 10 characters
};

// Reads the settings of a vantor.ini text. Lines are "key = value",
// comments start with "#" or ";", blank lines are skipped; values are
// trimmed and taken in upper case (passwords are typed in upper case).
// InvalidArgument "vantor.ini:LINE: what" for a line without "=", an
// unknown key, a value out of its bounds, or a key missing altogether.
Result<InstallSettings> ParseInstallSettings(std::string_view text);

// The text vantor.ini is first written with: the documentation of the keys
// and the values given.
std::string InstallSettingsText(const InstallSettings& settings);

// A new password of eight letters and digits (no 0/O or 1/I to mix up).
// `random` gives uniformly distributed numbers; by default the system's
// random device.
std::string NewInitialPassword(const std::function<unsigned()>& random = {});

// Reads vantor.ini of `dir` (found in any case). When there is none it is
// written first, readable by its owner only, with initial_user MANAGER and
// a new password. Errors: those of ParseInstallSettings, IOError when the
// file cannot be read or written.
Result<InstallSettings> LoadInstallSettings(const std::filesystem::path& dir);

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_INSTALL_SETTINGS_H_
