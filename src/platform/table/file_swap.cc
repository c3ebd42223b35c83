/*
 * Renames a group of files as one unit, with a marker file that lists the renames as lines of base
 * names, new name then old name. Swap writes the marker, renames, and removes the marker;
 * FinishSwap reads one left behind and does what remains. Both sync the directory before removing
 * the marker.
 */
#include "platform/table/file_swap.h"

namespace vantor::table {
namespace {

std::string Join(const std::string& dir, const std::string& name) {
  // DirName gives "." for a bare name; leaving it out restores the original spelling.
  return dir == "." ? name : dir + "/" + name;
}

}  // namespace

std::string SwapMarkerPath(const std::string& table_path) { return table_path + ".swap"; }

std::string NewVersionPath(const std::string& path) { return path + ".new"; }

Status Swap(Env* env, const std::string& marker, const std::vector<SwapStep>& steps,
            const std::function<Status(std::string_view)>& fault,
            std::string_view prefix) {
  const std::string dir = DirName(marker);
  // A single rename is atomic by itself and needs no marker. For more, all steps are checked
  // before anything is written, because the marker holds names without directories.
  if (steps.size() > 1) {
    std::string text;
    for (const SwapStep& s : steps) {
      if (DirName(s.from) != dir || DirName(s.to) != dir) {
        return Status::InvalidArgument("swapped files must share one directory");
      }
      text += BaseName(s.from) + "\n" + BaseName(s.to) + "\n";
    }
    VANTOR_RETURN_IF_ERROR(WriteFileAtomically(env, marker, text));
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    // An error from here on leaves the marker in place, so FinishSwap can complete the renames.
    VANTOR_RETURN_IF_ERROR(env->Rename(steps[i].from, steps[i].to));
    if (fault) {
      VANTOR_RETURN_IF_ERROR(
          fault(std::string(prefix) + ":renamed-" + std::to_string(i + 1)));
    }
  }
  // The renames must be durable before the marker goes; otherwise a crash could keep some of them
  // and lose the record of the rest.
  VANTOR_RETURN_IF_ERROR(env->SyncDir(dir));
  if (steps.size() > 1) {
    VANTOR_RETURN_IF_ERROR(env->Remove(marker));
    VANTOR_RETURN_IF_ERROR(env->SyncDir(dir));
  }
  return Status::Ok();
}

Status FinishSwap(Env* env, const std::string& marker, bool* finished) {
  *finished = false;
  if (!env->Exists(marker)) return Status::Ok();
  std::string text;
  {
    auto file = env->Open(marker, OpenMode::kRead);
    if (!file.ok()) return file.status();
    auto size = (*file)->Size();
    if (!size.ok()) return size.status();
    VANTOR_RETURN_IF_ERROR((*file)->ReadAt(0, static_cast<size_t>(*size), &text));
  }
  const std::string dir = DirName(marker);
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    // A last line without its newline is ignored.
    if (nl == std::string::npos) break;
    names.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  for (size_t i = 0; i + 1 < names.size(); i += 2) {
    // Names must be plain entries of the marker's directory; a pair with an empty name or a slash
    // is skipped.
    if (names[i].empty() || names[i + 1].empty() ||
        names[i].find('/') != std::string::npos ||
        names[i + 1].find('/') != std::string::npos) {
      continue;
    }
    const std::string from = Join(dir, names[i]);
    // A missing new file means this rename was already done, so FinishSwap can itself be
    // interrupted and run again.
    if (env->Exists(from))
      VANTOR_RETURN_IF_ERROR(env->Rename(from, Join(dir, names[i + 1])));
  }
  VANTOR_RETURN_IF_ERROR(env->SyncDir(dir));
  VANTOR_RETURN_IF_ERROR(env->Remove(marker));
  VANTOR_RETURN_IF_ERROR(env->SyncDir(dir));
  *finished = true;
  return Status::Ok();
}

}  // namespace vantor::table
