// A cash register's item-sales file (PLU_Z*): one line per item sold, the
// code in positions 2-13, the amount in cents in 14-23 and the quantity in
// hundredths in 24-31. Lines may end in CR LF or LF and the file may end
// with the 0x1A end-of-file byte. After a reading the date is appended as
// a line of its own (the read stamp).
#ifndef VANTOR_STOCK_POSTING_REGISTER_FILE_H_
#define VANTOR_STOCK_POSTING_REGISTER_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/value/decimal.h"

namespace vantor::stock {

// The names register files start with, matched without regard to case.
inline constexpr std::string_view kRegisterPattern = "PLU_Z*.*";

// One sale of a data line: the code without its leading zeros, the amount
// and quantity with their signs, the price |amount| / |quantity| to two
// decimals (0 for a quantity of 0).
struct RegisterSale {
  std::string code;
  value::Decimal amount, quantity, price;
};

// The sale of a line, or nullopt when the line (trailing blanks removed)
// is not 31 characters long or its numbers do not read.
std::optional<RegisterSale> ParseRegisterLine(std::string_view line);

// What the file holds, its empty and all-zero lines already dropped.
struct RegisterFile {
  std::vector<std::string> lines;
  std::string line_end = "\r\n";  // the file's own: "\r\n" or "\n"
  uint64_t size = 0;              // bytes when read, without a final 0x1A
  bool end_byte = false;          // the file ended with 0x1A
  bool ends_with_break = true;    // its text ended with a line break
  // The stamp of an earlier reading: the last line when it is exactly
  // 8 characters long, else "".
  std::string Stamp() const;
};

Result<RegisterFile> ReadRegisterFile(const std::string& path);

// Appends `stamp` as a line of its own to the file as it was read (`file`:
// its text, line ends and final 0x1A, which stays at the end) and syncs
// it. Doing it twice for the same reading gives the same file.
Status AppendStamp(const std::string& path, const RegisterFile& file,
                   std::string_view stamp);

// The register files of a folder, sorted by name.
Result<std::vector<std::string>> RegisterFiles(const std::string& dir);

}  // namespace vantor::stock

#endif  // VANTOR_STOCK_POSTING_REGISTER_FILE_H_
