// vantor-backup: whole-data backups of the data directory (the current
// directory, or $VANTOR_DATA when set).
//   vantor-backup create [DIR] [--keep N]  a new archive in DIR (default
//                                          drive A: of devices.cfg)
//   vantor-backup list [DIR]               the archives in DIR, oldest first
//   vantor-backup verify ARCHIVE           checks each file against the manifest
//   vantor-backup restore ARCHIVE DIR      unpacks into an empty folder, checked
//   vantor-backup --help | --version
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/device/device_settings.h"
#include "platform/device/drive_folder.h"
#include "platform/device/file_services.h"
#include "tools/backup/backup.h"
#include "tools/cli/command_line.h"

namespace {

namespace fs = std::filesystem;
namespace backup = vantor::backup;
namespace device = vantor::device;
using vantor::Result;
using vantor::Status;

// The exit status of work that failed, as returned by Fail. Wrong arguments end with the usage
// status instead, so a script can tell the two apart.
constexpr int kFailed = 1;
// Testing: a pause after each file copied, so that a test can stop a
// backup half-way.
constexpr const char* kPauseSetting = "VANTOR_BACKUP_TEST_PAUSE_MS";

// Two values in this text are set elsewhere and have to be kept in step by hand: the default of 7
// archives is that of CreateOptions, which Create overrides only when --keep is given, and exit
// status 1 is kFailed.
constexpr vantor::tools::ToolTexts kTexts = {
    .name = "vantor-backup",
    .usage =
        "usage: vantor-backup create [DIR] [--keep N]\n"
        "       vantor-backup list [DIR]\n"
        "       vantor-backup verify ARCHIVE\n"
        "       vantor-backup restore ARCHIVE DIR\n"
        "       vantor-backup --help | --version\n",
    .details =
        "The data directory is the current directory, or $VANTOR_DATA when set.\n"
        "  create   writes vantor-YYYYMMDD-HHMMSS.tar.gz into DIR (default: the\n"
        "           folder of drive A: in devices.cfg): every file but the index\n"
        "           and scratch files, with a MANIFEST of sizes and CRC-32s; the\n"
        "           archive is checked before it gets its name, then the oldest\n"
        "           beyond N (default 7) are removed\n"
        "  list     the archives in DIR (default as for create), oldest first\n"
        "  verify   checks each file of ARCHIVE against its MANIFEST; exit\n"
        "           status 1 naming the first that differs\n"
        "  restore  unpacks ARCHIVE into the empty (or new) folder DIR and\n"
        "           checks every file written\n",
};

int Usage() { return vantor::tools::Usage(kTexts); }

// "1 file", "4 files".
std::string Files(size_t n) { return std::to_string(n) + (n == 1 ? " file" : " files"); }

// Prints only the message of the status, on standard error, and returns the exit status so that
// callers can write "return Fail(...)".
int Fail(const Status& s) {
  std::fprintf(stderr, "vantor-backup: %s\n", s.message().c_str());
  return kFailed;
}

// An empty VANTOR_DATA counts as not set. A relative one is made absolute against the current
// directory.
fs::path DataDir() {
  const char* setting = std::getenv("VANTOR_DATA");
  if (setting != nullptr && *setting != '\0') return fs::absolute(setting);
  std::error_code ec;
  return fs::current_path(ec);
}

// Drive A: as the program would use it: devices.cfg read (the built-in
// settings when there is none; nothing is written), with the drive checks.
Result<fs::path> DriveA(const fs::path& data_dir) {
  // The built-in settings stay in force only when there is no devices.cfg. One that cannot be read
  // or parsed is an error: falling back then could put the backup in another folder than the one
  // the shop has set.
  device::DeviceSettings settings = device::BuiltInDeviceSettings(data_dir);
  auto text = device::ReadTextFile(data_dir / device::kDeviceSettingsFileName);
  if (text.ok()) {
    auto parsed = device::ParseDeviceSettings(*text, data_dir);
    if (!parsed.ok()) return parsed.status();
    settings = std::move(*parsed);
  } else if (!text.status().IsNotFound()) {
    return text.status();
  }
  return device::CheckedDriveFolder(settings, "A:", data_dir);
}

// Drive A: is looked up only when no folder was given, so a faulty devices.cfg does not stop a
// command that names its folder. A given folder is taken as typed, without the drive checks.
Result<fs::path> FolderOr(const std::optional<std::string>& given,
                          const fs::path& data_dir) {
  if (given) return fs::path(*given);
  return DriveA(data_dir);
}

// The whole text has to be a number from 1 that fits an int. "7" gives 7; "", "7x", "+7", "0" and
// "-3" give nullopt, as does a number too large.
std::optional<int> Count(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
  return n;
}

int Create(const std::vector<std::string>& args) {
  std::optional<std::string> dir;
  backup::CreateOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    // A --keep with nothing after it fails this test and, beginning with "-", also the next one,
    // so it ends in the usage text. The ++i below steps over the number, which would otherwise be
    // taken for DIR. "create /b --keep 3" gives the folder /b and keep 3; a second folder is a
    // usage error, while a second --keep replaces the first.
    if (args[i] == "--keep" && i + 1 < args.size()) {
      const std::optional<int> keep = Count(args[++i]);
      if (!keep) {
        std::fprintf(stderr, "vantor-backup: --keep needs a whole number from 1\n");
        return vantor::tools::kExitUsage;
      }
      options.keep = *keep;
    } else if (!dir && !args[i].starts_with("-")) {
      dir = args[i];
    } else {
      return Usage();
    }
  }
  const fs::path data_dir = DataDir();
  auto folder = FolderOr(dir, data_dir);
  if (!folder.ok()) return Fail(folder.status());
  // Tells the user why the command seems to stand still while CreateBackup waits to try again.
  options.on_busy = [](const Status& busy) {
    std::fprintf(stderr, "vantor-backup: %s; trying again\n", busy.message().c_str());
  };
  if (const char* pause = std::getenv(kPauseSetting)) {
    // A setting that is not a whole number from 1 is ignored, and the backup then runs without
    // pauses.
    const std::optional<int> ms = Count(pause);
    if (ms) {
      // The lambda holds its own copy of ms, because the variable is gone by the time CreateBackup
      // calls it.
      options.after_member = [ms](std::string_view) {
        std::this_thread::sleep_for(std::chrono::milliseconds(*ms));
      };
    }
  }
  auto created = backup::CreateBackup(data_dir, *folder, options);
  if (!created.ok()) return Fail(created.status());
  std::printf("%s: %s\n", created->archive.string().c_str(),
              Files(created->files.size()).c_str());
  for (const std::string& old : created->removed)
    std::printf("removed %s\n", old.c_str());
  return 0;
}

int List(const std::optional<std::string>& dir) {
  auto folder = FolderOr(dir, DataDir());
  if (!folder.ok()) return Fail(folder.status());
  auto names = backup::ListBackups(*folder);
  if (!names.ok()) return Fail(names.status());
  for (const std::string& name : *names) {
    // ListBackups gives bare file names, so each is joined to the folder before its size is asked
    // for. The lines keep the order of the list.
    auto size = device::FileSize(*folder / name);
    std::printf("%s  %llu\n", name.c_str(),
                static_cast<unsigned long long>(size.ok() ? *size : 0));
  }
  return 0;
}

// The archive name is used as typed, relative to the current directory: neither VANTOR_DATA nor
// devices.cfg plays a part here or in Restore.
int Verify(const std::string& archive) {
  auto files = backup::VerifyBackup(archive);
  if (!files.ok()) return Fail(files.status());
  // The verb follows the count: "1 file matches the MANIFEST", "4 files match the MANIFEST".
  std::printf("%s: %s %s the MANIFEST\n", archive.c_str(), Files(files->size()).c_str(),
              files->size() == 1 ? "matches" : "match");
  return 0;
}

int Restore(const std::string& archive, const std::string& dir) {
  auto files = backup::RestoreBackup(archive, dir);
  if (!files.ok()) return Fail(files.status());
  std::printf("%s: %s restored and checked\n", dir.c_str(), Files(files->size()).c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto answered = vantor::tools::AnswerHelpOrVersion(kTexts, args))
    return *answered;
  // Create gets whatever follows the command word and checks it itself, since its options may come
  // in any order. The other commands take fixed places and are checked here by the number of
  // arguments.
  if (!args.empty() && args[0] == "create")
    return Create(std::vector<std::string>(args.begin() + 1, args.end()));
  // A word beginning with "-" is not taken for a folder, so "list --keep" gets the usage text.
  // "list" alone passes nullopt on, which means drive A:.
  if (args.size() <= 2 && !args.empty() && args[0] == "list" &&
      (args.size() == 1 || !args[1].starts_with("-"))) {
    return List(args.size() == 2 ? std::optional<std::string>(args[1]) : std::nullopt);
  }
  if (args.size() == 2 && args[0] == "verify") return Verify(args[1]);
  if (args.size() == 3 && args[0] == "restore") return Restore(args[1], args[2]);
  // Reached with no arguments, an unknown command or a wrong number of arguments.
  return Usage();
}
