/*
 * Stateless helpers for texts, lists, month numbers and files; FILESIZE alone uses the App, to
 * find the data directory. Input out of range gives an ordinary value ("", 0 or -1), not an error.
 */
#include "ui/value_procs.h"

#include <algorithm>
#include <array>

#include "platform/device/file_services.h"

namespace vantor::ui {

std::string TAKEOUT(App& /*app*/, std::string_view text, std::string_view delimiter,
                    int n) {
  if (n < 1) return "";
  if (delimiter.empty()) return n == 1 ? std::string(text) : "";
  const char d = delimiter[0];
  size_t start = 0;
  // For "a,b,,d" and n = 4 start moves 0, 2, 4, 5 and the result is "d"; n = 3 stops with start on
  // a comma and gives "".
  for (int field = 1;; ++field) {
    const size_t end = text.find(d, start);
    if (field == n) {
      return std::string(
          text.substr(start, end == std::string_view::npos ? end : end - start));
    }
    if (end == std::string_view::npos) return "";
    start = end + 1;
  }
}

int BIGELEM(App& /*app*/, std::span<const value::Value> elements) {
  size_t longest = 0;
  for (const value::Value& v : elements) {
    // Other types are passed over, not converted and measured.
    if (v.IsText()) longest = std::max(longest, v.text().size());
  }
  return static_cast<int>(longest);
}

int BIGELEM(App& /*app*/, std::span<const std::string> elements) {
  size_t longest = 0;
  for (const std::string& s : elements) longest = std::max(longest, s.size());
  return static_cast<int>(longest);
}

std::string CMONTHN(App& /*app*/, int n) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  if (n < 1 || n > 12) return "";
  return std::string(kMonths[static_cast<size_t>(n - 1)]);
}

int64_t FILESIZE(App& app, std::string_view name) {
  // An empty name would make the path the data directory itself, so it is turned away before a
  // path is built.
  if (name.find_first_of("*?") != std::string_view::npos || name.empty()) return -1;
  const std::filesystem::path path = app.data_dir() / std::string(name);
  return device::FileSizeOrMinusOne(device::ResolvePath(path));
}

}  // namespace vantor::ui
