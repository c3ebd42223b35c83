#include "platform/device/printer_strings.h"

#include <vector>

namespace vantor::device {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a run of digits, as far as the rules need it: whether it is
// below 256, and its remainder modulo 256. Digit runs may be longer than
// any integer type, so neither is computed from the full value.
struct Code {
  bool below_256 = true;
  unsigned modulo_256 = 0;
};

Code ReadCode(std::string_view digits) {
  Code code;
  unsigned value = 0;  // exact while below 256, then no longer needed
  for (char c : digits) {
    unsigned d = static_cast<unsigned>(c - '0');
    code.modulo_256 = (code.modulo_256 * 10 + d) % 256;
    if (code.below_256) {
      value = value * 10 + d;
      if (value >= 256) code.below_256 = false;
    }
  }
  return code;
}

}  // namespace

Result<std::string> DecodePrinterCodes(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c) && c != ',') {
      return Status::InvalidArgument(kInvalidPrinterStringLines[0]);
    }
  }
  if (text.empty()) return std::string();
  while (!text.empty() && text.back() == ',') text.remove_suffix(1);
  if (text.empty()) return std::string(1, '\0');

  std::vector<std::string_view> items;
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view item = text.substr(start, comma - start);
    if (!item.empty()) items.push_back(item);
    start = comma + 1;
  }

  std::string bytes;
  for (size_t i = 0; i < items.size(); ++i) {
    Code code = ReadCode(items[i]);
    bool last = i + 1 == items.size();
    if (code.below_256 || last) bytes.push_back(static_cast<char>(code.modulo_256));
  }
  return bytes;
}

Status SendPrinterControl(PrintChannel& channel, std::string_view bytes) {
  if (channel.to_file() || bytes.empty()) return Status::Ok();
  return channel.Print(bytes);
}

}  // namespace vantor::device
