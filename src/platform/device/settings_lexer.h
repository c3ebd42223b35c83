// Splitting the value of a settings line into words.
#ifndef VANTOR_PLATFORM_DEVICE_SETTINGS_LEXER_H_
#define VANTOR_PLATFORM_DEVICE_SETTINGS_LEXER_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace vantor::device {

// Words separated by blanks or tabs. A word in double quotes may hold
// blanks; inside quotes \" is a quote and \\ a backslash (any other
// backslash is kept as it is). Quotes may join with plain text
// (a"b c"d is one word, ab cd). InvalidArgument "unterminated quote" when a
// quote is left open.
Result<std::vector<std::string>> SplitSettingWords(std::string_view text);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_SETTINGS_LEXER_H_
