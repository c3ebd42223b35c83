// What every command-line tool answers alike: --help (or -h) prints the
// usage and the details on stdout, --version the tool's name and the
// program's version; a wrong command line gets the usage on stderr and
// exit status 2.
#ifndef VANTOR_TOOLS_CLI_COMMAND_LINE_H_
#define VANTOR_TOOLS_CLI_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::tools {

// Exit statuses shared by the tools.
inline constexpr int kExitProblems = 1;
inline constexpr int kExitUsage = 2;

struct ToolTexts {
  std::string_view name;     // "vantor-dbf"
  std::string_view usage;    // "usage: ..." lines, each ended by a line end
  std::string_view details;  // what --help adds after a blank line
};

// The exit status when `args` ask for the help or the version (which are
// then printed); nothing otherwise.
std::optional<int> AnswerHelpOrVersion(const ToolTexts& texts,
                                       const std::vector<std::string>& args);

// Prints the usage on stderr; returns kExitUsage.
int Usage(const ToolTexts& texts);

}  // namespace vantor::tools

#endif  // VANTOR_TOOLS_CLI_COMMAND_LINE_H_
