/*
 * Reads a register's sales file into trimmed lines, turns single lines into sales and writes the
 * read stamp back. ReadRegisterFile also notes the text size, line ends and end byte, and
 * AppendStamp relies on those to add its line where the text stopped. Whatever was added to the
 * file between the two calls is cut off.
 */
#include "stock/posting/register_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/device/dos_pattern.h"
#include "platform/value/text.h"

namespace vantor::stock {

using value::Decimal;

namespace {

constexpr char kEof = 0x1A;

// The digits are read as a whole number and divided: 0000001200 gives 12, -000000500 gives -5.
std::optional<Decimal> Hundredths(std::string_view digits) {
  Result<Decimal> v = Decimal::Parse(value::AllTrim(digits));
  if (!v.ok()) return std::nullopt;
  return *v / Decimal(100);
}

// Has to run before another system call can change errno; AppendStamp calls it ahead of close.
Status Errno(const std::string& what, const std::string& path) {
  return Status::IOError(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

std::optional<RegisterSale> ParseRegisterLine(std::string_view line) {
  const std::string text = value::TrimRight(line);
  if (text.size() != 31) return std::nullopt;
  const std::optional<Decimal> amount = Hundredths(std::string_view(text).substr(13, 10));
  const std::optional<Decimal> quantity =
      Hundredths(std::string_view(text).substr(23, 8));
  if (!amount || !quantity) return std::nullopt;
  RegisterSale sale;
  const std::string code = text.substr(1, 12);
  const size_t first = code.find_first_not_of('0');
  // 000000000100 becomes 100; a code of zeros only becomes empty, and PostSales skips such a row.
  sale.code = first == std::string::npos ? "" : value::AllTrim(code.substr(first));
  sale.amount = *amount;
  sale.quantity = *quantity;
  // A quantity of 0 keeps the default price and avoids a division by zero.
  if (!quantity->IsZero()) sale.price = (amount->Abs() / quantity->Abs()).Round(2);
  return sale;
}

std::string RegisterFile::Stamp() const {
  if (lines.empty() || lines.back().size() != 8) return "";
  return lines.back();
}

Result<RegisterFile> ReadRegisterFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::IOError("Cannot read " + path);
  std::string text(std::istreambuf_iterator<char>(in), {});
  RegisterFile file;
  if (const size_t eof = text.find(kEof); eof != std::string::npos) {
    // Anything after the end byte is not part of the file's text.
    file.end_byte = true;
    text.resize(eof);
  }
  file.size = text.size();
  file.ends_with_break = text.empty() || text.back() == '\n';
  const size_t lf = text.find('\n');
  // The first line break decides for the whole file; a text without one gets CR LF.
  file.line_end =
      lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r') ? "\n" : "\r\n";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    const std::string trimmed = value::TrimRight(line);
    if (trimmed.empty()) continue;
    // The 13 characters are the leading one and the code, so such a line is dropped whatever
    // amount or quantity follows.
    if (trimmed.size() >= 13 && std::all_of(trimmed.begin(), trimmed.begin() + 13,
                                            [](char c) { return c == '0'; }))
      continue;
    file.lines.push_back(trimmed);
  }
  return file;
}

Status AppendStamp(const std::string& path, const RegisterFile& file,
                   std::string_view stamp) {
  const int fd = ::open(path.c_str(), O_RDWR);
  if (fd < 0) return Errno("Cannot open", path);
  std::string tail;
  if (!file.ends_with_break) tail += file.line_end;
  tail += stamp;
  tail += file.line_end;
  if (file.end_byte) tail += kEof;
  // Cutting at the size first read removes a stamp left by an earlier try, whole or partial, so a
  // repeat does not add a second one.
  const off_t at = static_cast<off_t>(file.size);
  Status s;
  if (::ftruncate(fd, at) != 0 ||
      ::pwrite(fd, tail.data(), tail.size(), at) != static_cast<ssize_t>(tail.size()) ||
      ::fsync(fd) != 0) {
    s = Errno("Cannot write", path);
  }
  ::close(fd);
  return s;
}

Result<std::vector<std::string>> RegisterFiles(const std::string& dir) {
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && device::MatchesDosPattern(name, kRegisterPattern))
      names.push_back(name);
  }
  if (ec) return Status::IOError("Cannot read the folder " + dir + ": " + ec.message());
  // A directory is listed in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace vantor::stock
