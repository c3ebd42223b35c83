/*
 * Turns the program's arguments into one CommandLine value and builds the usage, help and version
 * texts. ParseCommandLine goes through the arguments from left to right and stops at the first
 * help or version request or the first error. It prints nothing and does not exit: the caller acts
 * on the returned action.
 */
#include "shell/command_line.h"

#include "core/version.h"

namespace vantor::shell {
namespace {

constexpr std::string_view kDataOption = "--data";

// Starts from a fresh CommandLine, so a directory read before the error is not passed on.
CommandLine Wrong(std::string error) {
  CommandLine wrong;
  wrong.action = CommandLine::Action::kWrong;
  wrong.error = std::move(error);
  return wrong;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             const char* data_setting) {
  CommandLine line;
  bool data_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::kHelp;
      return line;
    }
    if (arg == "--version") {
      line.action = CommandLine::Action::kVersion;
      return line;
    }
    std::string dir;
    if (arg == kDataOption) {
      if (i + 1 == args.size()) return Wrong("--data needs a directory");
      // Takes the next argument as it stands, even one that starts with a dash: "--data --help"
      // names the directory "--help".
      dir = args[++i];
    } else if (arg.starts_with(std::string(kDataOption) + "=")) {
      // The 7 characters of "--data=" are cut off; with nothing after them the empty string fails
      // the check below.
      dir = arg.substr(kDataOption.size() + 1);
    } else {
      return Wrong("unknown argument '" + arg + "'");
    }
    if (dir.empty()) return Wrong("--data needs a directory");
    if (data_given) return Wrong("--data given twice");
    data_given = true;
    line.data_dir = dir;
  }
  if (!data_given && data_setting != nullptr && *data_setting != '\0') {
    line.data_dir = data_setting;
  }
  return line;
}

std::string UsageLine() { return "usage: vantor [--data DIR] | --help | --version\n"; }

std::string HelpText() {
  return UsageLine() +
         "\n"
         "Starts VANTOR, the store-management program, in a terminal of at least\n"
         "80 x 25. Its tables and settings are kept in the data directory:\n"
         "\n"
         "  --data DIR   the data directory is DIR\n"
         "  --help       shows this text\n"
         "  --version    shows the version\n"
         "\n"
         "Without --data the data directory is the one the environment setting\n"
         "VANTOR_DATA names, else the current directory.\n";
}

std::string VersionText() {
  return "vantor " + std::string(core::kProgramVersion) + "\n";
}

}  // namespace vantor::shell
