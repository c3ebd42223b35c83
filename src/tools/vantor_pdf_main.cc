// vantor-pdf: a report file (or any print job saved to a file) as a PDF.
//   vantor-pdf [--a4 | --letter] IN OUT.pdf
//   vantor-pdf --help | --version
#include <cstdio>
#include <string>
#include <vector>

#include "platform/device/file_services.h"
#include "platform/device/pdf_sink.h"
#include "tools/cli/command_line.h"

namespace {

namespace device = vantor::device;

constexpr int kFailed = vantor::tools::kExitProblems;
constexpr int kWarned = 3;

// Reports are printed 80 columns wide unless a line is wider: then they
// were meant for compressed print.
constexpr size_t kNormalColumns = 80;

constexpr vantor::tools::ToolTexts kTexts = {
    .name = "vantor-pdf",
    .usage =
        "usage: vantor-pdf [--a4 | --letter] IN OUT.pdf\n"
        "       vantor-pdf --help | --version\n",
    .details =
        "Writes the printed output in the file IN (a report file, or a print job\n"
        "saved to a file) as the PDF file OUT.pdf, on letter paper unless --a4 is\n"
        "given. A file with lines wider than 80 columns is set 132 columns wide;\n"
        "lines may end with CR LF or LF alone.\n"
        "Exit status 3: the PDF was written, but a bar code has no room for its\n"
        "quiet zones on the paper.\n",
};

// A text file saved on this system ends its lines with LF alone, which a
// printer would take as "down a line, same column": each such LF gets the
// CR before it that the program's own report files have.
std::string WithCarriageReturns(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 40);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += '\r';
    out += bytes[i];
  }
  return out;
}

int Render(const std::string& in, const std::string& out, vantor::device::Paper paper) {
  vantor::Result<std::string> read = device::ReadTextFile(in);
  if (!read.ok()) {
    std::fprintf(stderr, "vantor-pdf: %s\n", read.status().message().c_str());
    return kFailed;
  }
  const std::string bytes = WithCarriageReturns(*read);
  device::PageSetup setup;
  setup.paper = paper;
  setup.start_compressed = device::WidestLine(bytes) > kNormalColumns;
  vantor::Result<std::vector<std::string>> notes =
      device::WritePdf(bytes, setup, device::MachineTime(), out);
  if (!notes.ok()) {
    std::fprintf(stderr, "vantor-pdf: %s\n", notes.status().message().c_str());
    return kFailed;
  }
  for (const std::string& note : *notes) {
    std::fprintf(stderr, "vantor-pdf: %s: %s\n", out.c_str(), note.c_str());
  }
  return notes->empty() ? 0 : kWarned;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto answered = vantor::tools::AnswerHelpOrVersion(kTexts, args)) {
    return *answered;
  }
  device::Paper paper = device::Paper::kLetter;
  if (!args.empty() && (args[0] == "--a4" || args[0] == "--letter")) {
    paper = args[0] == "--a4" ? device::Paper::kA4 : device::Paper::kLetter;
    args.erase(args.begin());
  }
  if (args.size() != 2 || args[0].empty() || args[1].empty())
    return vantor::tools::Usage(kTexts);
  return Render(args[0], args[1], paper);
}
