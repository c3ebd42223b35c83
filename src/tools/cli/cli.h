// What every command-line tool of the program answers the same way: the
// usage on a wrong command line, --help and --version.
#ifndef VANTOR_TOOLS_CLI_CLI_H_
#define VANTOR_TOOLS_CLI_CLI_H_

#include <string>
#include <string_view>
#include <vector>

namespace vantor::tools {

// The exit status of a wrong command line.
inline constexpr int kUsageStatus = 2;

// Prints `usage` on standard error; kUsageStatus.
int UsageError(std::string_view usage);

// When the only argument is --help (or -h) or --version: prints `usage`
// followed by `details`, or "<program> <version>", on standard output, sets
// *status to 0 and is true. False (and nothing printed) otherwise.
bool AnswerHelpOrVersion(const std::vector<std::string>& args, std::string_view program,
                         std::string_view usage, std::string_view details, int* status);

}  // namespace vantor::tools

#endif  // VANTOR_TOOLS_CLI_CLI_H_
