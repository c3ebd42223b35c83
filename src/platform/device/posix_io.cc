/*
 * Wraps POSIX descriptors, reads, writes and file replacement so that failures come back as a
 * Status naming the path. UniqueFd owns a descriptor and marks an empty one with -1. TempFile
 * builds on it: Create, any number of Write calls, then Commit, which puts the new content under
 * the target's name; until the rename, the destructor removes the temporary file.
 */
#include "platform/device/posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/file_links.h"

namespace vantor::device {

Status ErrnoStatus(std::string_view what, const std::string& path, int err) {
  std::string msg = std::string(what) + " " + path + ": " + std::strerror(err);
  if (err == ENOENT) return Status::NotFound(msg);
  return Status::IOError(msg);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& o) noexcept {
  if (this != &o) Reset(o.Release());
  return *this;
}

int UniqueFd::Release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

Status UniqueFd::Close(const std::string& path) {
  if (fd_ < 0) return Status::Ok();
  // Release comes first, so the descriptor is forgotten even if close fails; closing the number
  // again could hit a file opened since. An interrupted close counts as done for the same reason.
  int rc = ::close(Release());
  if (rc != 0 && errno != EINTR) return ErrnoStatus("cannot close", path, errno);
  return Status::Ok();
}

// Appends to what `*out` already holds. On a failure the bytes read so far stay in it.
Status ReadAll(int fd, const std::string& path, std::string* out) {
  char buf[1 << 16];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus("cannot read", path, errno);
    }
    if (r == 0) return Status::Ok();
    out->append(buf, static_cast<size_t>(r));
  }
}

Status WriteAll(int fd, const std::string& path, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t r = ::write(fd, bytes.data(), bytes.size());
    if (r < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus("cannot write", path, errno);
    }
    // write may take less than it was given: after 10 of 25 bytes the loop goes on with the other
    // 15.
    bytes.remove_prefix(static_cast<size_t>(r));
  }
  return Status::Ok();
}

Status SyncDirectory(const std::filesystem::path& dir) {
  UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return ErrnoStatus("cannot open folder", dir.string(), errno);
  // Some file systems cannot sync a folder (EINVAL); their renames are as
  // durable as they get.
  if (::fsync(fd.get()) != 0 && errno != EINVAL) {
    return ErrnoStatus("cannot sync folder", dir.string(), errno);
  }
  return Status::Ok();
}

Result<TempFile> TempFile::Create(const std::filesystem::path& link) {
  // A symbolically linked file has its target replaced, not the link.
  const std::filesystem::path target = LinkTarget(link.string());
  // The temporary file goes into the target's own folder because rename cannot cross file systems.
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
  // Replaces the six X in `pattern` with the characters chosen, so afterwards `pattern` is the
  // real name.
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return ErrnoStatus("cannot create a file in", dir.string(), errno);
  struct stat st;
  // mkostemp creates the file with mode 0600. A new target gets 0644 instead, and an existing one
  // keeps its permission bits.
  mode_t mode = 0644;
  if (::stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;
  ::fchmod(fd, mode);
  return TempFile(target, pattern, fd);
}

TempFile::TempFile(TempFile&& o) noexcept
    : target_(std::move(o.target_)),
      temp_(std::move(o.temp_)),
      fd_(std::move(o.fd_)),
      keep_times_(o.keep_times_) {
  // An empty `temp_` tells the destructor there is nothing to remove; a moved-from path is not
  // guaranteed to be empty.
  o.temp_.clear();
  times_[0] = o.times_[0];
  times_[1] = o.times_[1];
}

TempFile::~TempFile() {
  if (temp_.empty()) return;
  fd_.Reset();
  ::unlink(temp_.c_str());
}

Status TempFile::Write(std::string_view bytes) {
  return WriteAll(fd_.get(), temp_.string(), bytes);
}

void TempFile::KeepTimes(timespec atime, timespec mtime) {
  keep_times_ = true;
  times_[0] = atime;
  times_[1] = mtime;
}

Status TempFile::Commit() {
  // Done after the last write, which would change the modification time again, and while the
  // descriptor is still open.
  if (keep_times_ && ::futimens(fd_.get(), times_) != 0) {
    return ErrnoStatus("cannot set the time of", temp_.string(), errno);
  }
  // The content must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (::fsync(fd_.get()) != 0) return ErrnoStatus("cannot sync", temp_.string(), errno);
  VANTOR_RETURN_IF_ERROR(fd_.Close(temp_.string()));
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    return ErrnoStatus("cannot replace", target_.string(), errno);
  }
  // The temporary name is gone, so the destructor must not unlink it. If the folder sync below
  // fails, the error is returned although the target has already been replaced.
  temp_.clear();
  std::filesystem::path dir = target_.parent_path();
  return SyncDirectory(dir.empty() ? std::filesystem::path(".") : dir);
}

}  // namespace vantor::device
