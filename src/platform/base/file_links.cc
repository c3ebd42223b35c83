/*
 * Finds the file behind a chain of symbolic links, names files beside it and sets permission bits.
 * BesideTarget builds on LinkTarget, and KeepPermissions on SetPermissions.
 */
#include "platform/base/file_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantor {
namespace {

std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

std::string LinkTarget(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {  // a loop of links ends here
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    // One byte more than the link's reported length, or 256 when that is 0, so that a completely
    // filled buffer reveals a target that may be cut off.
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), target.data(), target.size());
    // On failure the result is the path reached so far.
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) break;
    target.resize(static_cast<size_t>(n));
    // A link named without a directory keeps its relative target as it is, with no "./" in front.
    const bool relative_here = target.front() != '/' && p.find('/') == std::string::npos;
    p = target.front() == '/' || relative_here ? target : DirOf(p) + "/" + target;
  }
  return p;
}

std::string BesideTarget(const std::string& path, std::string_view name) {
  const std::string target = LinkTarget(path);
  if (target.find('/') == std::string::npos) return std::string(name);
  return DirOf(target) + "/" + std::string(name);
}

Status SetPermissions(const std::string& path, unsigned mode) {
  if (::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) {
    return Status::IOError("cannot set the permissions of " + path + ": " +
                           std::strerror(errno));
  }
  return Status::Ok();
}

Status KeepPermissions(const std::string& model, const std::string& path) {
  struct stat st;
  if (::stat(model.c_str(), &st) != 0) return Status::Ok();
  // The mask drops the file type but keeps the set-ID and sticky bits.
  return SetPermissions(path, st.st_mode & 07777);
}

}  // namespace vantor
