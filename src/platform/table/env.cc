/*
 * Carries out the table engine's file work with POSIX calls and turns each failed call that it
 * reports into a Status naming the path. PosixEnv opens files and hands each out as a PosixFile
 * that owns its descriptor; reads and writes pass their own offset, so no shared file position
 * links one call to the next. The helpers at the end use only the Env and File interfaces, so an
 * Env wrapped for a test sees their calls too. WriteFileAtomically depends on its order: write,
 * sync, rename, then sync the directory.
 */
#include "platform/table/env.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantor::table {
namespace {

// Takes the error number as an argument so that a caller can save it before a cleanup call
// overwrites errno. Only ENOENT becomes NotFound; callers can tell a missing file from other
// failures by that.
Status ErrnoStatus(std::string_view what, const std::string& path, int err) {
  std::string msg = std::string(what) + " " + path + ": " + std::strerror(err);
  if (err == ENOENT) return Status::NotFound(msg);
  return Status::IOError(msg);
}

// Owns fd_: closing it in the destructor also gives up a lock taken through TryLock, so a lock
// lasts no longer than its File.
class PosixFile final : public File {
 public:
  PosixFile(std::string path, int fd) : File(std::move(path)), fd_(fd) {}
  ~PosixFile() override { ::close(fd_); }

  Status ReadAt(uint64_t offset, size_t n, std::string* out) override {
    // Sized for the full request first and cut to what arrived at the end. Reading 32 bytes at
    // offset 90 of a 100-byte file leaves 10 bytes and returns Ok, so callers must check the
    // length themselves.
    out->resize(n);
    size_t done = 0;
    while (done < n) {
      ssize_t r =
          ::pread(fd_, out->data() + done, n - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        // A signal interrupted the call before it read anything; the same range is asked for
        // again.
        if (errno == EINTR) continue;
        return ErrnoStatus("cannot read", path(), errno);
      }
      if (r == 0) break;
      done += static_cast<size_t>(r);
    }
    out->resize(done);
    return Status::Ok();
  }

  Status WriteAt(uint64_t offset, std::string_view data) override {
    // pwrite may take only part of the data, so the loop goes on from where it stopped. If a later
    // round fails, the earlier part is already in the file.
    size_t done = 0;
    while (done < data.size()) {
      ssize_t r = ::pwrite(fd_, data.data() + done, data.size() - done,
                           static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        return ErrnoStatus("cannot write", path(), errno);
      }
      done += static_cast<size_t>(r);
    }
    return Status::Ok();
  }

  Result<uint64_t> Size() override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return ErrnoStatus("cannot stat", path(), errno);
    return static_cast<uint64_t>(st.st_size);
  }

  Status Truncate(uint64_t size) override {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
      return ErrnoStatus("cannot truncate", path(), errno);
    }
    return Status::Ok();
  }

  Status Sync() override {
    // The data and what reading it back needs (the size); the times of
    // the file are not worth a journal commit of their own.
    if (::fdatasync(fd_) != 0) return ErrnoStatus("cannot sync", path(), errno);
    return Status::Ok();
  }

  Status TryLock(bool exclusive) override {
    // flock ties the lock to the open file, not to the process, so two Files opened on one path
    // conflict even within this program. Calling again on the same File converts its lock, and
    // flock does not promise to do that in one step.
    while (::flock(fd_, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno == EWOULDBLOCK) return Status::Locked(path());
      return ErrnoStatus("cannot lock", path(), errno);
    }
    return Status::Ok();
  }

 private:
  int fd_;
};

class PosixEnv final : public Env {
 public:
  Result<std::unique_ptr<File>> Open(const std::string& path, OpenMode mode) override {
    // Keeps the descriptor, and any lock held through it, from passing to a program started with
    // exec.
    int flags = O_CLOEXEC;
    switch (mode) {
      case OpenMode::kRead:
        flags |= O_RDONLY;
        break;
      case OpenMode::kReadWrite:
        flags |= O_RDWR;
        break;
      case OpenMode::kCreate:
        // O_TRUNC empties an existing file during the open itself, before TryLock can be called on
        // it.
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    }
    int fd;
    do {
      fd = ::open(path.c_str(), flags, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return ErrnoStatus("cannot open", path, errno);
    // open(2) accepts a directory for reading, and the failure would otherwise surface only at the
    // first read.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      return Status::IOError("cannot open " + path + ": it is a directory");
    }
    return std::unique_ptr<File>(new PosixFile(path, fd));
  }

  Status Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) {
      return ErrnoStatus("cannot rename to " + to + ":", from, errno);
    }
    return Status::Ok();
  }

  Status Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return ErrnoStatus("cannot remove", path, errno);
    return Status::Ok();
  }

  Status SyncDir(const std::string& dir) override {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrnoStatus("cannot open directory", dir, errno);
    int rc = ::fsync(fd);
    // Saved before close, which may set errno itself.
    int err = errno;
    ::close(fd);
    // EINVAL means the file system can't sync a directory; that counts as success, so writes still
    // work there.
    if (rc != 0 && err != EINVAL) return ErrnoStatus("cannot sync directory", dir, err);
    return Status::Ok();
  }

  bool Exists(const std::string& path) override {
    struct stat st;
    // Follows symbolic links, so a link to nothing does not exist. Any failure of stat also gives
    // false.
    return ::stat(path.c_str(), &st) == 0;
  }

  Result<std::vector<std::string>> ListDir(const std::string& dir) override {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return ErrnoStatus("cannot list directory", dir, errno);
    std::vector<std::string> names;
    while (struct dirent* e = ::readdir(d)) {
      std::string_view name = e->d_name;
      // The name is copied because readdir may reuse its entry on the next call.
      if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(d);
    return names;
  }
};

}  // namespace

Env* Env::Default() {
  // Created once, on first use, and not destroyed at exit, so destructors of static objects can
  // still use it.
  static PosixEnv* env = new PosixEnv;
  return env;
}

std::string DirName(std::string_view path) {
  // "data/stock.dbf" gives "data", "stock.dbf" gives "." and "/stock.dbf" gives "/"; the result
  // can be passed to SyncDir or ListDir as it is.
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string BaseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Result<std::string> ReadWholeFile(Env* env, const std::string& path) {
  std::string bytes;
  auto file = env->Open(path, OpenMode::kRead);
  if (!file.ok()) return file.status();
  // The size is taken once: bytes appended after this are not read, and a file that shrinks
  // meanwhile gives a shorter result.
  auto size = (*file)->Size();
  if (!size.ok()) return size.status();
  VANTOR_RETURN_IF_ERROR((*file)->ReadAt(0, static_cast<size_t>(*size), &bytes));
  return bytes;
}

Status WriteFileAtomically(Env* env, const std::string& path_in, std::string_view data) {
  // Renaming over a symbolic link would replace the link itself, so the target is worked out
  // first. The temporary file then lies in the target's directory, as rename can't cross file
  // systems.
  const std::string path = LinkTarget(path_in);
  const std::string temp = path + ".new";
  {
    auto file = env->Open(temp, OpenMode::kCreate);
    if (!file.ok()) return file.status();
    VANTOR_RETURN_IF_ERROR(KeepPermissions(path, temp));
    VANTOR_RETURN_IF_ERROR((*file)->WriteAt(0, data));
    // Must come before the rename: otherwise a crash could leave the final name on a file whose
    // data never reached the disk.
    VANTOR_RETURN_IF_ERROR((*file)->Sync());
  }
  VANTOR_RETURN_IF_ERROR(env->Rename(temp, path));
  // Makes the rename itself durable. If this fails, `path` already shows the new content, though a
  // crash might still bring back the old.
  return env->SyncDir(DirName(path));
}

}  // namespace vantor::table
