// File and directory services for the program: exists, erase, rename, copy,
// whole-file read and write, DOS-style directory listings, free disk space
// and free memory.
//
// Every function that takes a path finds its last component in any letter
// case (the program writes "sales.mem" in one place and "SALES.MEM" in
// another; both are one file): an existing file is used under the spelling
// it has on disk, a new one is created under the spelling given. Folders
// are taken as given.
#ifndef VANTOR_PLATFORM_DEVICE_FILE_SERVICES_H_
#define VANTOR_PLATFORM_DEVICE_FILE_SERVICES_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/value/date.h"

namespace vantor::device {

// `dir` / `name` for a name that comes from outside the program (typed by
// the user, read from a register's file listing). The name must be one
// plain file name: InvalidArgument for an empty name, ".", "..", or a name
// holding "/", "\" or a NUL byte, so it can never leave `dir`.
Result<std::filesystem::path> SafeJoin(const std::filesystem::path& dir,
                                       std::string_view name);

// The path as it is to be used: the path itself when it exists as spelled,
// else its last component replaced by the spelling of an existing entry
// that differs only in letter case (the first in byte order when several
// do), else unchanged. The program's one name resolver
// (table/file_names.h) does the work.
std::filesystem::path ResolvePath(const std::filesystem::path& path);

// Whether a file (or folder) of that name exists.
bool FileExists(const std::filesystem::path& path);
// Size in bytes: NotFound when there is no such file.
Result<uint64_t> FileSize(const std::filesystem::path& path);
// Size in bytes, or -1 when the file does not exist or its name holds a
// "*" or "?".
int64_t FileSizeOrMinusOne(const std::filesystem::path& path);

// Removes a file. NotFound when there is none; EraseIfExists is content
// with that.
Status EraseFile(const std::filesystem::path& path);
Status EraseIfExists(const std::filesystem::path& path);

// Renames a file. NotFound when `from` is missing; InvalidArgument when
// another file already has the name `to` (nothing is replaced). Renaming
// to a different letter case of the same name changes the spelling.
Status RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Copies `from` to `to`, replacing `to` when it exists. The copy is written
// beside `to` under a temporary name and renamed into place, so `to` is
// never half written; it keeps the modification time of `from`.
Status CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The whole file, bytes unchanged. NotFound when missing.
Result<std::string> ReadTextFile(const std::filesystem::path& path);
// Replaces the file's content with `bytes` (created when missing) through a
// synced temporary file and a rename: afterwards the file holds either the
// old content or the new, whatever happens.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// One file of a directory listing.
struct DirEntry {
  std::string name;   // as on disk
  uint64_t size = 0;  // bytes
  value::Date date;   // day of the last change, local time
  std::string time;   // "hh:mm:ss" of the last change, local time
};

// The plain files of `dir` whose names match the DOS-style `pattern` (see
// dos_pattern.h), sorted by name without regard to case. Folders and
// hidden files (names beginning with ".") are left out. NotFound when the
// folder does not exist; InvalidArgument for a pattern holding "/".
Result<std::vector<DirEntry>> ListFiles(const std::filesystem::path& dir,
                                        std::string_view pattern);

// The process's current directory, as an absolute path.
Result<std::string> CurrentDirectory();

// The running program's executable file, symbolic links resolved.
Result<std::filesystem::path> ExecutablePath();

// Bytes free to this user on the file system holding `dir` (statvfs).
Result<uint64_t> FreeDiskBytes(const std::filesystem::path& dir);

// Memory available to start new work, in KB (MemAvailable of
// /proc/meminfo). IOError when it cannot be read.
Result<uint64_t> FreeMemoryKb();
// The MemAvailable figure of a /proc/meminfo text (MemFree when the kernel
// is too old to report MemAvailable); Corruption when neither is there.
Result<uint64_t> ParseMemInfoKb(std::string_view meminfo);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_FILE_SERVICES_H_
