// Links and permission bits of the files the program rewrites: a rewrite
// by rename replaces the file a symbolic link points to, not the link, and
// gives the new file the old one's permission bits.
#ifndef VANTOR_PLATFORM_BASE_FILE_LINKS_H_
#define VANTOR_PLATFORM_BASE_FILE_LINKS_H_

#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace vantor {

// The file a rename over `path` should replace: when `path` is a symbolic
// link, the file it finally points to (a relative link read from the
// link's directory); otherwise `path` itself.
std::string LinkTarget(const std::string& path);

// File `name` in the directory of LinkTarget(path): where the scratch copy
// of a rewrite of `path` is made, so that its rename stays inside one
// directory.
std::string BesideTarget(const std::string& path, std::string_view name);

// Permission bits for files only their owner may read (password digests,
// client records).
inline constexpr unsigned kOwnerOnlyMode = 0600;

// Gives `path` the permission bits `mode` (chmod).
Status SetPermissions(const std::string& path, unsigned mode);
// Gives `path` the permission bits of `model` when `model` exists.
Status KeepPermissions(const std::string& model, const std::string& path);

}  // namespace vantor

#endif  // VANTOR_PLATFORM_BASE_FILE_LINKS_H_
