// The command line of the program:
//
//   vantor [--data DIR]     runs in DIR (else $VANTOR_DATA, else the current
//                           directory)
//   vantor --help           says how to start it
//   vantor --version        says which version it is
#ifndef VANTOR_SHELL_COMMAND_LINE_H_
#define VANTOR_SHELL_COMMAND_LINE_H_

#include <filesystem>
#include <string>
#include <vector>

namespace vantor::shell {

struct CommandLine {
  enum class Action {
    kRun,      // start the program in data_dir
    kHelp,     // print HelpText() on stdout, exit 0
    kVersion,  // print VersionText() on stdout, exit 0
    kWrong,    // print error and UsageLine() on stderr, exit 2
  };
  Action action = Action::kRun;
  // Where the program is to run; empty: the current directory.
  std::filesystem::path data_dir;
  std::string error;  // what is wrong with the arguments (kWrong)
};

// Reads the arguments after the program's name. `data_setting` is the
// VANTOR_DATA environment setting (null or empty: none); --data DIR (or
// --data=DIR) goes before it. The first of --help and --version wins.
CommandLine ParseCommandLine(const std::vector<std::string>& args,
                             const char* data_setting);

// "usage: vantor [--data DIR] | --help | --version" and a line end.
std::string UsageLine();
// The usage line and a few lines on the data directory and the options.
std::string HelpText();
// "vantor 4.1" and a line end.
std::string VersionText();

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_COMMAND_LINE_H_
