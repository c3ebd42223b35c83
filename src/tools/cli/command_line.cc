/*
 * Answers --help and --version from a tool's ToolTexts and returns the exit status instead of
 * exiting.
 */
#include "tools/cli/command_line.h"

#include <cstdio>

#include "core/version.h"

namespace vantor::tools {

std::optional<int> AnswerHelpOrVersion(const ToolTexts& texts,
                                       const std::vector<std::string>& args) {
  if (args.size() != 1) return std::nullopt;
  if (args[0] == "--help" || args[0] == "-h") {
    // The precision, which printf wants as an int, is needed because a string_view need not end in
    // a zero byte. The usage ends its own last line, so the line end between the two makes a blank
    // line.
    std::printf("%.*s\n%.*s", static_cast<int>(texts.usage.size()), texts.usage.data(),
                static_cast<int>(texts.details.size()), texts.details.data());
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

int Usage(const ToolTexts& texts) {
  std::fprintf(stderr, "%.*s", static_cast<int>(texts.usage.size()), texts.usage.data());
  return kExitUsage;
}

}  // namespace vantor::tools
