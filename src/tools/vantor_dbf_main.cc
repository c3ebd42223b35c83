// vantor-dbf: looks into and makes dBASE tables from the command line.
//   vantor-dbf dump FILE.DBF              the table as JSON on stdout
//   vantor-dbf create OUT.DBF < dump.json a table (and memo file) from that JSON
//   vantor-dbf check FILE.DBF [INDEX...]  lists problems; exit 1 when there are any
//   vantor-dbf index FILE.DBF OUT EXPR [--unique]
//                                         builds an index file on EXPR
//   vantor-dbf --help | --version
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/table/table.h"
#include "platform/workarea/index_tool.h"
#include "tools/cli/command_line.h"
#include "tools/dbf/dbf_tool.h"
#include "tools/dbf/json.h"

namespace {

using vantor::table::Json;
using vantor::table::OpenOptions;
using vantor::table::Table;

constexpr int kProblems = vantor::tools::kExitProblems;
constexpr int kUsage = vantor::tools::kExitUsage;

constexpr vantor::tools::ToolTexts kTexts = {
    .name = "vantor-dbf",
    .usage =
        "usage: vantor-dbf dump FILE.DBF\n"
        "       vantor-dbf create OUT.DBF < dump.json\n"
        "       vantor-dbf check FILE.DBF [INDEX...]\n"
        "       vantor-dbf index FILE.DBF OUT EXPR [--unique]\n"
        "       vantor-dbf --help | --version\n",
    .details =
        "  dump     prints the table (and its memo texts) as JSON\n"
        "  create   writes a table, and its memo file, from such JSON\n"
        "  check    lists problems of the table and of each index file given;\n"
        "           exit status 1 when there are any\n"
        "  index    builds the index file OUT on the key expression EXPR\n",
};

// Opens the table read-only, so looking at it cannot change it. On failure the reason has already
// been printed and the result is null; callers only have to choose an exit status. The caller owns
// the table, and it stays open until the pointer is reset or goes out of scope.
std::unique_ptr<Table> OpenForReading(const std::string& path) {
  OpenOptions options;
  options.read_only = true;
  auto t = Table::Open(path, options);
  if (!t.ok()) {
    std::fprintf(stderr, "vantor-dbf: %s\n", t.status().ToString().c_str());
    return nullptr;
  }
  return std::move(*t);
}

int Dump(const std::string& path) {
  auto t = OpenForReading(path);
  if (!t) return kUsage;
  // Warnings and errors go to standard error, so standard output holds nothing but the JSON and
  // can be piped into "create". Warnings do not affect the exit status.
  for (const std::string& w : t->warnings())
    std::fprintf(stderr, "warning: %s\n", w.c_str());
  std::vector<std::string> problems;
  // DumpTable fills the list of problems while it builds the document. What could be dumped is
  // printed even when there are some, and the exit status tells that the dump is not without
  // errors.
  const Json doc = vantor::table::DumpTable(*t, &problems);
  std::cout << doc.Write() << "\n";
  for (const std::string& p : problems) std::fprintf(stderr, "error: %s\n", p.c_str());
  return problems.empty() ? 0 : kProblems;
}

int Create(const std::string& path) {
  // The extra parentheses around the first iterator keep this from being read as the declaration
  // of a function. All input is read and parsed before the table is made, so text that is not JSON
  // leaves the output path untouched.
  const std::string text((std::istreambuf_iterator<char>(std::cin)),
                         std::istreambuf_iterator<char>());
  auto doc = Json::Parse(text);
  if (!doc.ok()) {
    std::fprintf(stderr, "vantor-dbf: standard input: %s\n",
                 doc.status().message().c_str());
    return kProblems;
  }
  vantor::Status s = vantor::table::CreateTableFromDump(path, *doc);
  if (!s.ok()) {
    std::fprintf(stderr, "vantor-dbf: %s\n", s.ToString().c_str());
    return kProblems;
  }
  return 0;
}

// Lists the problems of the table and its memo end marks first, then those of each index file. One
// bad index file does not stop the check of the rest.
int Check(const std::string& path, const std::vector<std::string>& indexes) {
  auto t = OpenForReading(path);
  if (!t) return kProblems;
  std::vector<std::string> problems = vantor::table::CheckTable(*t);
  for (std::string& p : vantor::table::CheckMemoEndMarks(*t))
    problems.push_back(std::move(p));
  for (const std::string& p : problems) std::printf("%s\n", p.c_str());
  t.reset();  // the index checks open the table themselves
  size_t bad_indexes = 0;
  for (const std::string& index : indexes) {
    std::string report;
    const vantor::Status s = vantor::workarea::CheckIndexFile(path, index, &report);
    std::fputs(report.c_str(), stdout);  // each line names the index file
    if (!s.ok()) {
      ++bad_indexes;
      // Some failures leave the report empty; the status is printed then, so that no failing index
      // file goes unnamed.
      if (report.empty()) std::printf("%s: %s\n", index.c_str(), s.ToString().c_str());
    }
  }
  // Disagreeing index files decide the last line even when the table has problems too: with 2
  // table problems and 1 bad index file, both problems are listed above, but the closing line
  // reads "1 index file disagrees with the table". The exit status is the same either way.
  if (bad_indexes > 0) {
    std::printf("%s: %zu index file%s disagree%s with the table\n", path.c_str(),
                bad_indexes, bad_indexes == 1 ? "" : "s", bad_indexes == 1 ? "s" : "");
    return kProblems;
  }
  if (problems.empty()) {
    std::printf("%s: no problems found\n", path.c_str());
    return 0;
  }
  std::printf("%s: %zu problem%s found\n", path.c_str(), problems.size(),
              problems.size() == 1 ? "" : "s");
  return kProblems;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto answered = vantor::tools::AnswerHelpOrVersion(kTexts, args))
    return *answered;
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 2 && args[0] == "create") return Create(args[1]);
  // The index files are optional: with the table alone the list is empty and only the table is
  // checked.
  if (args.size() >= 2 && args[0] == "check") {
    return Check(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
  }
  // --unique is accepted only as the last argument, so a count of 5 is enough below to tell that
  // it was given. Any other fifth word falls through to the usage text. EXPR has to arrive as one
  // argument, so an expression with spaces needs quoting in the shell.
  if ((args.size() == 4 || (args.size() == 5 && args[4] == "--unique")) &&
      args[0] == "index") {
    const vantor::Status s =
        vantor::workarea::BuildIndexFile(args[1], args[2], args[3], args.size() == 5);
    if (!s.ok()) {
      std::fprintf(stderr, "vantor-dbf: %s\n", s.ToString().c_str());
      return kProblems;
    }
    return 0;
  }
  return vantor::tools::Usage(kTexts);
}
