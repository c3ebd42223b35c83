/*
 * Resolves a command word to a file by testing candidates with stat and access; nothing is run, so
 * the answer holds only for the moment of the call.
 */
#include "platform/device/programs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vantor::device {
namespace {

bool IsRegularFile(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file passes. Folders must be refused here,
  // because X_OK also succeeds on a folder that may be searched.
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MayExecute(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace

Result<std::filesystem::path> FindProgram(std::string_view word) {
  if (word.empty()) return Status::InvalidArgument("empty program name");
  std::string name(word);
  if (name.find('/') != std::string::npos) {
    if (!IsRegularFile(name)) return Status::NotFound("no program " + std::string(word));
    if (!MayExecute(name)) return Status::IOError("program " + name + " may not be run");
    return std::filesystem::path(name);
  }
  const char* env = std::getenv("PATH");
  std::string_view search = env != nullptr ? env : "/usr/bin:/bin";
  std::string refused;  // a match we may not execute, reported if nothing better
  size_t start = 0;
  // With `<=` an empty entry at the very end is still visited: "/bin:" gives "/bin" and then "",
  // which becomes the current folder. A PATH that is set but empty searches the current folder
  // too.
  while (start <= search.size()) {
    size_t colon = search.find(':', start);
    if (colon == std::string_view::npos) colon = search.size();
    std::string dir(search.substr(start, colon - start));
    start = colon + 1;
    if (dir.empty()) dir = ".";
    std::string candidate = std::move(dir);
    candidate.append("/").append(name);
    if (!IsRegularFile(candidate)) continue;
    if (MayExecute(candidate)) return std::filesystem::path(candidate);
    if (refused.empty()) refused = candidate;
  }
  if (!refused.empty()) return Status::IOError("program " + refused + " may not be run");
  return Status::NotFound("no program " + name + " on PATH");
}

}  // namespace vantor::device
