// Reading PDF files back in tests with the tools of poppler-utils and
// zbar-tools: the text of the pages (pdftotext -layout) and the bar codes
// on them (pdftoppm, then zbarimg). A test skips when a tool is missing.
#ifndef VANTOR_TESTUTIL_PDF_TOOLS_TESTING_H_
#define VANTOR_TESTUTIL_PDF_TOOLS_TESTING_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vantor::testing {

// Whether `tool` is on PATH.
inline bool HaveTool(const std::string& tool) {
  return std::system(("command -v '" + tool + "' >/dev/null 2>&1").c_str()) == 0;
}

// The standard output of `command` (paths in it single-quoted by the
// caller), or nullopt when it ended with a non-zero status.
inline std::optional<std::string> Output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  if (::pclose(pipe) != 0) return std::nullopt;
  return out;
}

inline std::string Quoted(const std::filesystem::path& p) {
  return "'" + p.string() + "'";
}

// The text of the PDF's pages, laid out as on the page, `pitch` points a
// column (pdftotext guesses the columns of a page when not told).
inline std::optional<std::string> PdfText(const std::filesystem::path& pdf,
                                          double pitch = 7.2) {
  return Output("pdftotext -layout -fixed " + std::to_string(pitch) + " " + Quoted(pdf) +
                " -");
}

// Every bar code zbarimg reads on the PDF's pages, drawn at 300 dots to the
// inch, sorted.
inline std::vector<std::string> PdfBarCodes(const std::filesystem::path& pdf) {
  const std::filesystem::path prefix = pdf.parent_path() / "scan";
  std::vector<std::string> codes;
  if (!Output("pdftoppm -r 300 -gray -png " + Quoted(pdf) + " " + Quoted(prefix))) {
    return codes;
  }
  for (const auto& entry : std::filesystem::directory_iterator(pdf.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("scan", 0) != 0 || entry.path().extension() != ".png") continue;
    // zbarimg exits 4 when a page holds no bar code.
    std::optional<std::string> found =
        Output("zbarimg --quiet --raw " + Quoted(entry.path()) + " 2>/dev/null || true");
    std::istringstream lines(found.value_or(""));
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) codes.push_back(line);
    }
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

}  // namespace vantor::testing

#endif  // VANTOR_TESTUTIL_PDF_TOOLS_TESTING_H_
