/*
 * Wraps POSIX and std::filesystem calls and turns their failures into Status or Result values, or
 * into plain answers such as false or -1. Operations on a single file first pass its path through
 * ResolvePath, so they act on the spelling found on disk. Copying and whole-file writing share one
 * scheme: a TempFile is created for the target, filled, and put in place by Commit as the last
 * step. Listing and the memory figure each filter raw system data down to what the caller asked
 * for.
 */
#include "platform/device/file_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/device/dos_pattern.h"
#include "platform/device/posix_io.h"
#include "platform/table/env.h"
#include "platform/table/file_names.h"

namespace vantor::device {
namespace {

namespace fs = std::filesystem;

// Folds ASCII letters only and leaves other bytes alone, so the order does not change with the
// locale.
char Fold(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Orders names as a DOS directory listing is shown here: without regard to
// case, ties (names differing only in case) broken byte-wise so the order
// never depends on the order of the disk.
bool NameBefore(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = Fold(a[i]), y = Fold(b[i]);
    // Comparing as unsigned puts bytes above 0x7F after the ASCII ones, whether or not char is
    // signed on the platform.
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  // One name is a prefix of the other here, apart from case, and the shorter goes first.
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// A bare file name has an empty parent path, which cannot be opened as a folder, so "." stands in
// for it.
fs::path DirOf(const fs::path& path) {
  fs::path dir = path.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

std::string TimeText(const struct tm& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

// The date and time keep their empty defaults if the local time cannot be worked out. tm_year
// counts from 1900 and tm_mon from 0, so 95, 11, 31 becomes 31 December 1995.
DirEntry MakeEntry(std::string name, const struct stat& st) {
  DirEntry e;
  e.name = std::move(name);
  e.size = static_cast<uint64_t>(st.st_size);
  struct tm t {};
  time_t mtime = st.st_mtime;
  if (localtime_r(&mtime, &t) != nullptr) {
    e.date = value::Date::FromYmd(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday)
                 .value_or(value::Date());
    e.time = TimeText(t);
  }
  return e;
}

// Copies the bytes of the open file `in` into `out`.
Status CopyBytes(int in, const std::string& from, TempFile& out) {
  std::string buf(1 << 16, '\0');
  for (;;) {
    ssize_t r = ::read(in, buf.data(), buf.size());
    if (r < 0) {
      // A signal arrived before anything was read, so the read is simply repeated.
      if (errno == EINTR) continue;
      return ErrnoStatus("cannot read", from, errno);
    }
    if (r == 0) return Status::Ok();
    VANTOR_RETURN_IF_ERROR(
        out.Write(std::string_view(buf.data(), static_cast<size_t>(r))));
  }
}

}  // namespace

Result<fs::path> SafeJoin(const fs::path& dir, std::string_view name) {
  if (name.empty()) return Status::InvalidArgument("empty file name");
  // Only the exact names are refused; "..PLU" is an ordinary file name and passes.
  if (name == "." || name == "..") {
    return Status::InvalidArgument("not a file name: " + std::string(name));
  }
  // The length 3 is given explicitly because the set contains a NUL, which would otherwise end the
  // literal after two characters.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
    std::string shown(name);
    // A NUL would cut the message short wherever it is handled as a C string.
    std::replace(shown.begin(), shown.end(), '\0', '?');
    return Status::InvalidArgument("not a plain file name: " + shown);
  }
  return dir / fs::path(std::string(name));
}

fs::path ResolvePath(const fs::path& path) {
  return table::ResolveFileName(table::Env::Default(), path.string());
}

bool FileExists(const fs::path& path) {
  struct stat st;
  // stat follows symbolic links, so a link whose target is gone counts as missing.
  return ::stat(ResolvePath(path).c_str(), &st) == 0;
}

Result<uint64_t> FileSize(const fs::path& path) {
  fs::path p = ResolvePath(path);
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return ErrnoStatus("cannot find", p.string(), errno);
  if (S_ISDIR(st.st_mode)) return Status::NotFound(p.string() + " is a folder");
  return static_cast<uint64_t>(st.st_size);
}

int64_t FileSizeOrMinusOne(const fs::path& path) {
  // Only the last component is tested, and before the disk is asked, so even a file really named
  // with a "?" gives -1.
  if (HasWildcard(path.filename().string())) return -1;
  Result<uint64_t> size = FileSize(path);
  return size.ok() ? static_cast<int64_t>(*size) : -1;
}

Status EraseFile(const fs::path& path) {
  fs::path p = ResolvePath(path);
  if (::unlink(p.c_str()) != 0) return ErrnoStatus("cannot erase", p.string(), errno);
  return Status::Ok();
}

Status EraseIfExists(const fs::path& path) {
  Status s = EraseFile(path);
  return s.IsNotFound() ? Status::Ok() : s;
}

Status RenameFile(const fs::path& from, const fs::path& to) {
  fs::path src = ResolvePath(from);
  struct stat src_st;
  // lstat looks at a link itself, matching rename, which moves the link and not its target.
  if (::lstat(src.c_str(), &src_st) != 0)
    return ErrnoStatus("cannot rename", src.string(), errno);
  // For temp.dbf to TEMP.DBF this finds the existing temp.dbf, that is, the source itself. The
  // device and inode comparison below tells that case from a different file holding the name.
  fs::path dst = ResolvePath(to);
  struct stat dst_st;
  if (::lstat(dst.c_str(), &dst_st) == 0) {
    bool same_file = dst_st.st_dev == src_st.st_dev && dst_st.st_ino == src_st.st_ino;
    if (!same_file)
      return Status::InvalidArgument("cannot rename " + src.string() + ": " +
                                     dst.string() + " already exists");
    // Without this the file would be renamed to its present spelling and nothing would change.
    dst = to;  // a change of letter case only: take the spelling asked for
  }
  if (::rename(src.c_str(), dst.c_str()) != 0) {
    return ErrnoStatus("cannot rename " + src.string() + " to", dst.string(), errno);
  }
  // Syncing the folder makes the new name durable. An error from here comes after the rename has
  // already taken place.
  return SyncDirectory(DirOf(dst));
}

Status CopyFile(const fs::path& from, const fs::path& to) {
  fs::path src = ResolvePath(from);
  UniqueFd in(::open(src.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in) return ErrnoStatus("cannot open", src.string(), errno);
  struct stat st;
  if (::fstat(in.get(), &st) != 0) return ErrnoStatus("cannot read", src.string(), errno);
  // Opening a folder for reading succeeds, so it has to be refused here, before a temporary file
  // is made.
  if (S_ISDIR(st.st_mode)) return Status::InvalidArgument(src.string() + " is a folder");
  fs::path dst = ResolvePath(to);
  Result<TempFile> out = TempFile::Create(dst);
  if (!out.ok()) return out.status();
  // A failed read or write returns before Commit, so the target is not replaced by a partial copy.
  VANTOR_RETURN_IF_ERROR(CopyBytes(in.get(), src.string(), *out));
  out->KeepTimes(st.st_atim, st.st_mtim);
  return out->Commit();
}

Result<std::string> ReadTextFile(const fs::path& path) {
  fs::path p = ResolvePath(path);
  UniqueFd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return ErrnoStatus("cannot open", p.string(), errno);
  std::string bytes;
  VANTOR_RETURN_IF_ERROR(ReadAll(fd.get(), p.string(), &bytes));
  return bytes;
}

Status WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  Result<TempFile> out = TempFile::Create(ResolvePath(path));
  if (!out.ok()) return out.status();
  VANTOR_RETURN_IF_ERROR(out->Write(bytes));
  return out->Commit();
}

Result<std::vector<DirEntry>> ListFiles(const fs::path& dir, std::string_view pattern) {
  if (pattern.find('/') != std::string_view::npos) {
    return Status::InvalidArgument("a pattern names no folder: " + std::string(pattern));
  }
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return ErrnoStatus("cannot list", dir.string(), errno);
  std::vector<DirEntry> entries;
  while (struct dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    // The leading dot test also drops the "." and ".." entries.
    if (name.empty() || name[0] == '.' || !MatchesDosPattern(name, pattern)) continue;
    struct stat st;
    // readdir gives bare names, so the folder is joined on again. An entry that vanished in the
    // meantime is skipped, not reported, and a link to a regular file is listed.
    if (::stat((dir / name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    entries.push_back(MakeEntry(std::move(name), st));
  }
  ::closedir(d);
  // readdir promises no order, so the result is sorted here.
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
    return NameBefore(a.name, b.name);
  });
  return entries;
}

Result<std::string> CurrentDirectory() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  if (ec) return Status::IOError("cannot read the current directory: " + ec.message());
  return cwd.string();
}

Result<fs::path> ExecutablePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return Status::IOError("cannot find the program's own file: " + ec.message());
  return exe;
}

Result<uint64_t> FreeDiskBytes(const fs::path& dir) {
  struct statvfs vfs;
  if (::statvfs(dir.c_str(), &vfs) != 0) {
    return ErrnoStatus("cannot read the free space of", dir.string(), errno);
  }
  // f_bavail leaves out blocks reserved for the superuser and is counted in f_frsize units. Both
  // are widened before multiplying so that the product is formed in 64 bits.
  return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}

Result<uint64_t> ParseMemInfoKb(std::string_view meminfo) {
  // Finds the line starting with the key and reads the digits after its spaces: "MemFree: 640 kB"
  // builds 6, 64, 640 and stops at the blank. The colon in the key keeps it from matching a longer
  // field name.
  auto field = [&](std::string_view key) -> std::optional<uint64_t> {
    size_t pos = 0;
    while (pos < meminfo.size()) {
      size_t end = meminfo.find('\n', pos);
      // The last line may lack a newline and then runs to the end of the text.
      if (end == std::string_view::npos) end = meminfo.size();
      std::string_view line = meminfo.substr(pos, end - pos);
      pos = end + 1;
      if (line.substr(0, key.size()) != key) continue;
      line.remove_prefix(key.size());
      size_t digit = line.find_first_not_of(' ');
      // A value that is not a number counts as an absent field, so an unreadable MemAvailable
      // still falls back to MemFree.
      if (digit == std::string_view::npos || line[digit] < '0' || line[digit] > '9')
        break;
      uint64_t kb = 0;
      for (size_t i = digit; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        kb = kb * 10 + static_cast<uint64_t>(line[i] - '0');
      }
      return kb;
    }
    return std::nullopt;
  };
  if (auto kb = field("MemAvailable:")) return *kb;
  if (auto kb = field("MemFree:")) return *kb;
  return Status::Corruption("no MemAvailable or MemFree line in the memory report");
}

Result<uint64_t> FreeMemoryKb() {
  Result<std::string> text = ReadTextFile("/proc/meminfo");
  // Any failure to read becomes an IOError, even a missing file, which ReadTextFile reports as
  // NotFound. Errors from parsing pass through unchanged.
  if (!text.ok()) return Status::IOError(text.status().message());
  return ParseMemInfoKb(*text);
}

}  // namespace vantor::device
