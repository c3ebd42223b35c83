/*
 * Builds trimmed, padded, cut and repeated copies of byte strings, and answers simple searches on
 * them. Inputs are views and results are new strings, so nothing is shared between calls.
 * Character counts go through one helper that turns negative values into 0 before they meet
 * unsigned sizes. The padding functions cut first and pad second, which keeps the padding length
 * from going below zero.
 */
#include "platform/value/text.h"

#include <algorithm>
#include <cstdint>

namespace vantor::value {

namespace {

// Without the sign test, -1 would convert to the largest size_t.
size_t Count(int n) { return n > 0 ? static_cast<size_t>(n) : 0; }

}  // namespace

std::string Upper(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

std::string Lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return r;
}

std::string TrimRight(std::string_view s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? "" : std::string(s.substr(0, end + 1));
}

std::string TrimLeft(std::string_view s) {
  const size_t start = s.find_first_not_of(' ');
  return start == std::string_view::npos ? "" : std::string(s.substr(start));
}

std::string AllTrim(std::string_view s) { return TrimLeft(TrimRight(s)); }

std::string PadRight(std::string_view s, int n) {
  // Cutting first guarantees r.size() <= Count(n); otherwise the unsigned subtraction in the next
  // step would wrap to a huge length.
  std::string r(s.substr(0, std::min(s.size(), Count(n))));
  r.append(Count(n) - r.size(), ' ');
  return r;
}

std::string PadLeft(std::string_view s, int n) {
  std::string r(s.substr(0, std::min(s.size(), Count(n))));
  r.insert(0, Count(n) - r.size(), ' ');
  return r;
}

std::string PadCenter(std::string_view s, int n, char fill) {
  const std::string_view kept = s.substr(0, std::min(s.size(), Count(n)));
  // For "ab" and n = 5, room is 3: one fill character goes left, two go right.
  const size_t room = Count(n) - kept.size();
  std::string r(room / 2, fill);
  r.append(kept);
  r.append(room - room / 2, fill);
  return r;
}

std::string Replicate(std::string_view s, int n) {
  std::string r;
  r.reserve(s.size() * Count(n));
  for (size_t i = 0; i < Count(n); ++i) r.append(s);
  return r;
}

std::string Left(std::string_view s, int n) {
  return std::string(s.substr(0, std::min(s.size(), Count(n))));
}

std::string Right(std::string_view s, int n) {
  const size_t len = std::min(s.size(), Count(n));
  return std::string(s.substr(s.size() - len));
}

std::string Substr(std::string_view s, int start, int len) {
  const size_t from = start > 1 ? static_cast<size_t>(start - 1) : 0;
  // This must come before substr, which throws when the offset lies beyond the end.
  if (from >= s.size()) return "";
  return std::string(s.substr(from, Count(len)));
}

std::string Substr(std::string_view s, int start) {
  // The min keeps the cast within int range.
  return Substr(s, start, static_cast<int>(std::min<size_t>(s.size(), INT32_MAX)));
}

int At(std::string_view needle, std::string_view haystack) {
  if (needle.empty()) return 0;
  const size_t pos = haystack.find(needle);
  return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

bool IsAlpha(std::string_view s) {
  return !s.empty() && ((s[0] >= 'a' && s[0] <= 'z') || (s[0] >= 'A' && s[0] <= 'Z'));
}

bool IsDigit(std::string_view s) { return !s.empty() && s[0] >= '0' && s[0] <= '9'; }

}  // namespace vantor::value
