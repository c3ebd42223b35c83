// vantor-import: new items or customers from a spreadsheet's CSV file.
//   vantor-import items FILE.CSV [--loc ABC]   into the inventory of a location
//   vantor-import customers FILE.CSV           into CLIENT.DBF
//   vantor-import --help | --version
// Run in the data directory while the program is closed. All lines or
// none: with any bad line nothing is imported and each problem is listed
// on stderr ("line N: FIELD: reason"), exit status 1.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/files.h"
#include "platform/device/data_dir_lock.h"
#include "tools/cli/command_line.h"
#include "tools/import/import.h"

namespace {

constexpr int kProblems = vantor::tools::kExitProblems;

constexpr vantor::tools::ToolTexts kTexts = {
    .name = "vantor-import",
    .usage =
        "usage: vantor-import items FILE.CSV [--loc ABC]\n"
        "       vantor-import customers FILE.CSV\n"
        "       vantor-import --help | --version\n",
    .details =
        "Run in the data directory while the program is closed.\n"
        "  items      new items for the inventory of location ABC (default: the\n"
        "             current location)\n"
        "  customers  new customers for CLIENT.DBF; those without a customer\n"
        "             number get the next ones\n"
        "Line 1 of the file names the fields (any order and case). With any bad\n"
        "line nothing is imported and each problem is listed on stderr as\n"
        "\"line N: FIELD: reason\"; exit status 1.\n",
};

int Fail(const std::string& what) {
  std::fprintf(stderr, "vantor-import: %s\n", what.c_str());
  return kProblems;
}

struct Args {
  std::string kind;
  std::string file;
  std::string loc;
};

std::optional<Args> ParseArgs(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 4) return std::nullopt;
  Args a{.kind = args[0], .file = args[1], .loc = {}};
  if (a.kind != "items" && a.kind != "customers") return std::nullopt;
  if (args.size() == 4) {
    if (a.kind != "items" || args[2] != "--loc" || args[3].empty()) return std::nullopt;
    a.loc = args[3];
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto answered = vantor::tools::AnswerHelpOrVersion(kTexts, args))
    return *answered;
  const std::optional<Args> a = ParseArgs(args);
  if (!a) return vantor::tools::Usage(kTexts);

  std::ifstream in(a->file, std::ios::binary);
  if (!in) return Fail(a->file + ": cannot be read");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return Fail(a->file + ": cannot be read");

  // The program keeps this lock while it runs: importing beside it would
  // change tables under its feet.
  auto lock = vantor::device::DataDirLock::Acquire(".");
  if (!lock.ok()) return Fail(lock.status().ToString() + "; close it, then import");

  const vantor::data::DataDir where;
  const vantor::Result<vantor::import::Outcome> done =
      [&]() -> vantor::Result<vantor::import::Outcome> {
    if (a->kind == "customers")
      return vantor::import::ImportCustomers(where, bytes.str());
    vantor::Result<std::string> loc = vantor::import::ImportLocation(where, a->loc);
    if (!loc.ok()) return loc.status();
    return vantor::import::ImportItems(where, *loc, bytes.str());
  }();
  if (!done.ok()) return Fail(done.status().ToString());
  for (const std::string& p : done->problems) std::fprintf(stderr, "%s\n", p.c_str());
  for (const std::string& w : done->warnings)
    std::fprintf(stderr, "vantor-import: warning: %s\n", w.c_str());
  if (!done->problems.empty()) {
    std::fprintf(stderr, "vantor-import: %zu problem%s; nothing was imported\n",
                 done->problems.size(), done->problems.size() == 1 ? "" : "s");
    return kProblems;
  }
  std::printf("%lld record%s imported into %s\n", static_cast<long long>(done->imported),
              done->imported == 1 ? "" : "s", done->table.c_str());
  return 0;
}
