/*
 * Matches file names against DOS wildcard patterns by cutting both at their last dot and comparing
 * the halves independently, so a star in the base never reaches into the extension. The split
 * returns views into the caller's text, not copies.
 */
#include "platform/device/dos_pattern.h"

namespace vantor::device {
namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Glob match of one part; `*` backtracks to the last star only, which is
// enough for patterns without character classes and stays linear-ish.
bool MatchPart(std::string_view text, std::string_view pattern) {
  size_t t = 0, p = 0;
  size_t star = std::string_view::npos, star_t = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      star_t = t;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || Upper(pattern[p]) == Upper(text[t]))) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // Let the last star swallow one more character and retry: for AXB against A*B, X fails
      // against B, so t moves to 2 and p returns to B, which now matches.
      p = star + 1;
      t = ++star_t;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct Parts {
  std::string_view base;
  std::string_view ext;
};

Parts Split(std::string_view s) {
  size_t dot = s.rfind('.');
  if (dot == std::string_view::npos) return {s, {}};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

}  // namespace

bool MatchesDosPattern(std::string_view name, std::string_view pattern) {
  Parts n = Split(name);
  Parts p = Split(pattern);
  return MatchPart(n.base, p.base) && MatchPart(n.ext, p.ext);
}

bool HasWildcard(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace vantor::device
