/*
 * Splits a settings value in one pass from left to right, with a quote flag deciding whether a
 * blank ends the word.
 */
#include "platform/device/settings_lexer.h"

namespace vantor::device {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Result<std::vector<std::string>> SplitSettingWords(std::string_view text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    // Reached only at a non-blank, so a pair of quotes with nothing between them still gives a
    // word, an empty one.
    std::string word;
    bool quoted = false;
    while (i < text.size() && (quoted || !IsBlank(text[i]))) {
      char c = text[i++];
      if (c == '"') {
        quoted = !quoted;
      } else if (quoted && c == '\\' && i < text.size() &&
                 (text[i] == '"' || text[i] == '\\')) {
        word.push_back(text[i++]);
      } else {
        word.push_back(c);
      }
    }
    if (quoted) return Status::InvalidArgument("unterminated quote");
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace vantor::device
