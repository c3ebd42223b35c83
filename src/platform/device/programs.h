// Finding a program the way the shell would, without running a shell.
#ifndef VANTOR_PLATFORM_DEVICE_PROGRAMS_H_
#define VANTOR_PLATFORM_DEVICE_PROGRAMS_H_

#include <filesystem>
#include <string_view>

#include "platform/base/status.h"

namespace vantor::device {

// The file a command's first word runs: a word with a "/" is that file; a
// bare name is looked up in the folders of $PATH (or "/usr/bin:/bin" when
// PATH is unset). The file must be a regular file the user may execute:
// NotFound when no such program exists, InvalidArgument for an empty word,
// IOError naming the file when it exists but may not be run.
Result<std::filesystem::path> FindProgram(std::string_view word);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_PROGRAMS_H_
