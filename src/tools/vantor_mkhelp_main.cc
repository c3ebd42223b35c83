// vantor-mkhelp: writes the help table HELP.DBF / HELP.DBT that comes with
// the program from its readable source text (data-src/help.txt).
//
//   vantor-mkhelp data-src/help.txt OUTDIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/help_texts.h"

// Reads the whole source file, parses it into entries and writes these as a table into the output
// directory, ending at the first step that fails. Parsing comes before the directory is made, so a
// source with errors leaves the disk as it was. A wrong argument count exits with 2, the other
// failures with 1.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vantor-mkhelp SOURCE OUTDIR\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vantor-mkhelp: cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream source;
  source << in.rdbuf();
  const std::string name = std::filesystem::path(argv[1]).filename().string();
  vantor::Result<std::vector<vantor::data::HelpEntry>> entries =
      vantor::data::ParseHelpSource(source.str(), name);
  if (!entries.ok()) {
    std::fprintf(stderr, "%s\n", entries.status().message().c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[2], ec);
  const vantor::Status s = vantor::data::WriteHelpTable(argv[2], *entries);
  if (!s.ok()) {
    std::fprintf(stderr, "vantor-mkhelp: %s\n", s.ToString().c_str());
    return 1;
  }
  return 0;
}
