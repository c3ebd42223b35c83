/*
 * Opens index files under an exclusive flock lock and replaces them whole through a temporary file
 * that is renamed into place. Open takes the lock and then checks that the name still leads to the
 * locked file, trying again when a rename came in between. Replace hands back the new file already
 * locked; its caller then runs SyncDirectory so that the rename lasts through a crash. Reads and
 * writes name their offset, so they share no file position.
 */
#include "platform/index/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/file_links.h"

namespace vantor::index {
namespace {

Status ErrnoStatus(std::string_view what, const std::string& path, int err) {
  return Status::IOError(std::string(what) + " " + path + ": " + std::strerror(err));
}

// Gives "a" for "a/b", "/" for "/b" and "." for a bare "b", so the result is never empty.
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Takes the exclusive lock without waiting.
Status Lock(int fd, const std::string& path) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Locked is kept apart from IOError because Replace must not delete a temporary file that
    // another holder is using.
    if (errno == EWOULDBLOCK) return Status::Locked(path + ": index file in use");
    return ErrnoStatus("cannot lock", path, errno);
  }
  return Status::Ok();
}

Status WriteAll(int fd, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus("cannot write", path, errno);
    }
    // write may take fewer bytes than asked, so the loop goes on with the rest.
    data.remove_prefix(static_cast<size_t>(n));
  }
  return Status::Ok();
}

}  // namespace

Status LockedFile::SyncDirectory(const std::string& path) {
  // The link is followed as in Replace, because the rename takes place in the target's directory,
  // not in the link's.
  const std::string dir = DirectoryOf(LinkTarget(path));
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ErrnoStatus("cannot open directory", dir, errno);
  const int rc = fsync(fd);
  // close may change errno, so the value left by fsync is kept first.
  const int err = errno;
  close(fd);
  if (rc != 0) return ErrnoStatus("cannot sync directory", dir, err);
  return Status::Ok();
}

namespace {

// True when `fd` is still the file `path` names (it was not replaced
// between our open and our lock).
bool SameFile(int fd, const std::string& path) {
  struct stat by_fd {};
  struct stat by_name {};
  return fstat(fd, &by_fd) == 0 && stat(path.c_str(), &by_name) == 0 &&
         by_fd.st_dev == by_name.st_dev && by_fd.st_ino == by_name.st_ino;
}

}  // namespace

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept {
  if (this != &other) {
    // Closing the old descriptor drops its lock. Without the self-check above, an object assigned
    // to itself would lose its file here.
    Release();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
  }
  return *this;
}

void LockedFile::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

Result<LockedFile> LockedFile::Open(const std::string& path) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return Status::NotFound(path + ": no such index file");
      return ErrnoStatus("cannot open", path, errno);
    }
    // From here `file` owns the descriptor, so every early return closes it.
    LockedFile file(fd, path);
    struct stat st {};
    if (fstat(fd, &st) != 0) return ErrnoStatus("cannot stat", path, errno);
    if (!S_ISREG(st.st_mode)) return Status::IOError(path + ": not a regular file");
    VANTOR_RETURN_IF_ERROR(Lock(fd, path));
    // The lock belongs to the opened file and not to its name, so holding it on a file that was
    // renamed away would not keep others off the new one.
    if (SameFile(fd, path)) return file;
    // Replaced by a rename while we were locking: try the new file.
  }
  return Status::Locked(path + ": index file in use");
}

Status LockedFile::Replace(const std::string& path_in, std::string_view contents,
                           LockedFile* file) {
  // A symbolically linked index has its target replaced, with its modes.
  const std::string path = LinkTarget(path_in);
  const std::string temp = path + ".tmp";
  // There is no O_TRUNC because another process may be writing this file; its bytes are cut only
  // once the lock is won.
  const int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return ErrnoStatus("cannot create", temp, errno);
  // It carries the caller's path and not the temporary one, so later error messages name the
  // index.
  LockedFile replacement(fd, path_in);
  Status s = Lock(fd, temp);
  if (s.ok() && ftruncate(fd, 0) != 0) s = ErrnoStatus("cannot truncate", temp, errno);
  if (s.ok()) s = KeepPermissions(path, temp);
  if (s.ok()) s = WriteAll(fd, contents, temp);
  // The contents must reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  if (s.ok() && fsync(fd) != 0) s = ErrnoStatus("cannot sync", temp, errno);
  if (s.ok() && rename(temp.c_str(), path.c_str()) != 0) {
    s = ErrnoStatus("cannot rename over", path, errno);
  }
  if (!s.ok()) {
    if (!s.IsLocked()) unlink(temp.c_str());
    return s;
  }
  *file = std::move(replacement);  // releases the old file and its lock
  return Status::Ok();
}

Result<std::string> LockedFile::ReadAll() const {
  struct stat st {};
  if (fstat(fd_, &st) != 0) return ErrnoStatus("cannot stat", path_, errno);
  return Read(0, static_cast<size_t>(st.st_size));
}

// Loops because pread may give less than asked. Reading 20 bytes at offset 90 of a 100-byte file
// gets 10, then 0, and the string is cut to 10.
Result<std::string> LockedFile::Read(uint64_t offset, size_t size) const {
  std::string out(size, '\0');
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = pread(fd_, out.data() + done, out.size() - done,
                            static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus("cannot read", path_, errno);
    }
    if (n == 0) break;  // the end of the file
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return out;
}

Status LockedFile::WriteByteAndSync(uint64_t offset, uint8_t byte) const {
  const char c = static_cast<char>(byte);
  ssize_t n;
  do {
    n = pwrite(fd_, &c, 1, static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  if (n != 1) {
    return ErrnoStatus("cannot write", path_, errno);
  }
  if (fsync(fd_) != 0) {
    return ErrnoStatus("cannot sync", path_, errno);
  }
  return Status::Ok();
}

}  // namespace vantor::index
