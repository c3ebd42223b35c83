/*
 * Writes a tool's usage, help or version text and hands back the exit status instead of exiting.
 */
#include "tools/cli/cli.h"

#include <cstdio>

#include "core/version.h"

namespace vantor::tools {
namespace {

// Writes by length, because a string_view need not end in a zero byte.
void Print(std::string_view text, std::FILE* to) {
  std::fwrite(text.data(), 1, text.size(), to);
}

}  // namespace

int UsageError(std::string_view usage) {
  Print(usage, stderr);
  return kUsageStatus;
}

bool AnswerHelpOrVersion(const std::vector<std::string>& args, std::string_view program,
                         std::string_view usage, std::string_view details, int* status) {
  // With a second argument even --help is left to the caller, and *status stays untouched.
  if (args.size() != 1) return false;
  if (args[0] == "--help" || args[0] == "-h") {
    Print(usage, stdout);
    Print(details, stdout);
  } else if (args[0] == "--version") {
    Print(std::string(program) + " " + std::string(core::kProgramVersion) + "\n", stdout);
  } else {
    return false;
  }
  *status = 0;
  return true;
}

}  // namespace vantor::tools
