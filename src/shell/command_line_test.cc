/*
 * Runs the argument parser over a table of inputs and expected results, then checks the usage,
 * help and version texts.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace vantor::shell {
namespace {

using Action = CommandLine::Action;

TEST(CommandLineTest, ArgumentsAndTheDataSetting) {
  struct Case {
    std::vector<std::string> args;
    const char* setting;
    Action action;
    const char* data_dir;
    const char* error = "";
  };
  // Several cases fix which input wins: an option beats the setting, --version keeps a directory
  // read before it, and an error drops it.
  const Case kCases[] = {
      {{}, nullptr, Action::kRun, ""},
      {{}, "", Action::kRun, ""},
      {{}, "/srv/shop", Action::kRun, "/srv/shop"},
      {{"--data", "/srv/two"}, "/srv/shop", Action::kRun, "/srv/two"},
      {{"--data=rel/dir"}, nullptr, Action::kRun, "rel/dir"},
      {{"--data", "-odd name"}, nullptr, Action::kRun, "-odd name"},
      {{"--help"}, nullptr, Action::kHelp, ""},
      {{"-h"}, nullptr, Action::kHelp, ""},
      {{"--version"}, nullptr, Action::kVersion, ""},
      {{"--data", "x", "--version"}, nullptr, Action::kVersion, "x"},
      {{"--data"}, nullptr, Action::kWrong, "", "--data needs a directory"},
      {{"--data="}, nullptr, Action::kWrong, "", "--data needs a directory"},
      {{"--data", "a", "--data", "b"}, nullptr, Action::kWrong, "", "--data given twice"},
      {{"shop"}, nullptr, Action::kWrong, "", "unknown argument 'shop'"},
      {{"--verbose"}, "/srv/shop", Action::kWrong, "", "unknown argument '--verbose'"},
  };
  for (const Case& c : kCases) {
    std::string joined;
    // The brackets show in a failure message where an argument ends: the case with a space reads
    // "[--data][-odd name]".
    for (const std::string& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    const CommandLine line = ParseCommandLine(c.args, c.setting);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.data_dir.string(), c.data_dir);
    EXPECT_EQ(line.error, c.error);
  }
}

TEST(CommandLineTest, TheAnswersNameTheProgram) {
  EXPECT_EQ(UsageLine(), "usage: vantor [--data DIR] | --help | --version\n");
  // A search with rfind from position 0 can match only at the start, so 0 means that the help
  // begins with the usage line.
  EXPECT_EQ(HelpText().rfind(UsageLine(), 0), 0u);
  EXPECT_NE(HelpText().find("VANTOR_DATA"), std::string::npos);
  // The number is spelled out here, so this line has to change together with
  // core::kProgramVersion.
  EXPECT_EQ(VersionText(), "vantor 4.1\n");
}

}  // namespace
}  // namespace vantor::shell
