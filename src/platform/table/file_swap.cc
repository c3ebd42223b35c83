/*
 * Replaces one or more files by their new versions through renames, recording the renames first in
 * a marker file when there are several. Swap writes the marker, renames in order and removes the
 * marker; FinishSwap reads a marker left behind and does the renames still outstanding. The marker
 * holds bare names, which FinishSwap looks up in the marker's own directory.
 */
#include "platform/table/file_swap.h"

namespace vantor::table {
namespace {

std::string Join(const std::string& dir, const std::string& name) {
  return dir == "." ? name : dir + "/" + name;
}

}  // namespace

std::string SwapMarkerPath(const std::string& table_path) {
  return LinkTarget(table_path) + ".swap";
}

std::string NewVersionPath(const std::string& path) { return LinkTarget(path) + ".new"; }

Status Swap(Env* env, const std::string& marker, const std::vector<SwapStep>& steps,
            const std::function<Status(std::string_view)>& fault,
            std::string_view prefix) {
  const std::string dir = DirName(marker);
  // A symbolically linked file is replaced where it really lives.
  std::vector<std::string> targets;
  for (const SwapStep& s : steps) targets.push_back(LinkTarget(s.to));
  // A single rename is either done or not done, so only a set of two or more needs a marker.
  if (steps.size() > 1) {
    std::string text;
    for (size_t i = 0; i < steps.size(); ++i) {
      // Only base names go into the marker, so a file elsewhere could not be found again; this is
      // checked before anything is renamed.
      if (DirName(steps[i].from) != dir || DirName(targets[i]) != dir) {
        return Status::InvalidArgument(
            "cannot replace " + steps[i].to + ": the files replaced together (" +
            BaseName(steps[i].to) + " and the others, or the files they link to) " +
            "must lie in one directory");
      }
      text += BaseName(steps[i].from) + "\n" + BaseName(targets[i]) + "\n";
    }
    VANTOR_RETURN_IF_ERROR(WriteFileAtomically(env, marker, text));
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    VANTOR_RETURN_IF_ERROR(KeepPermissions(targets[i], steps[i].from));
    VANTOR_RETURN_IF_ERROR(env->Rename(steps[i].from, targets[i]));
    if (fault) {
      VANTOR_RETURN_IF_ERROR(
          fault(std::string(prefix) + ":renamed-" + std::to_string(i + 1)));
    }
  }
  // The renames must be durable before the marker goes, or a crash could lose one of them with no
  // record left.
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
  Result<std::string> read = ReadWholeFile(env, marker);
  if (!read.ok()) return read.status();
  const std::string& text = *read;
  const std::string dir = DirName(marker);
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) break;
    names.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  // Names come in pairs, the new file and then the one it replaces. A new file that is gone was
  // already renamed, so a repeated run continues where the last one stopped.
  for (size_t i = 0; i + 1 < names.size(); i += 2) {
    if (names[i].empty() || names[i + 1].empty() ||
        names[i].find('/') != std::string::npos ||
        names[i + 1].find('/') != std::string::npos) {
      continue;
    }
    const std::string from = Join(dir, names[i]);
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
