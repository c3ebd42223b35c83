// What every command-line tool answers the same way: --help (or -h) and
// --version alone, and the usage text for arguments it cannot use.
#ifndef VANTOR_TOOLS_TOOL_OPTIONS_H_
#define VANTOR_TOOLS_TOOL_OPTIONS_H_

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/version.h"

namespace vantor::tools {

// The exit status of wrong arguments.
inline constexpr int kUsageStatus = 2;

struct ToolTexts {
  std::string_view name;   // "vantor-dbf"
  std::string_view usage;  // the synopsis lines, each ending in "\n"
  std::string_view help;   // what --help prints after the synopsis
};

// The usage text on standard error; kUsageStatus.
inline int UsageError(const ToolTexts& texts) {
  std::fwrite(texts.usage.data(), 1, texts.usage.size(), stderr);
  return kUsageStatus;
}

// The exit status when `args` is "--help", "-h" or "--version" alone (the
// answer printed on standard output); nullopt for any other arguments.
inline std::optional<int> StandardOption(const ToolTexts& texts,
                                         const std::vector<std::string>& args) {
  if (args.size() != 1) return std::nullopt;
  if (args[0] == "--help" || args[0] == "-h") {
    std::fwrite(texts.usage.data(), 1, texts.usage.size(), stdout);
    std::fwrite(texts.help.data(), 1, texts.help.size(), stdout);
    return 0;
  }
  if (args[0] == "--version") {
    std::printf("%.*s %.*s\n", static_cast<int>(texts.name.size()), texts.name.data(),
                static_cast<int>(core::kProgramVersion.size()),
                core::kProgramVersion.data());
    return 0;
  }
  return std::nullopt;
}

}  // namespace vantor::tools

#endif  // VANTOR_TOOLS_TOOL_OPTIONS_H_
