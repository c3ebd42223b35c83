// File-name patterns as the program writes them, in the DOS manner:
// "*.*", "PLU_Z*.*", "???-????.DBF", "*.ABC".
#ifndef VANTOR_PLATFORM_DEVICE_DOS_PATTERN_H_
#define VANTOR_PLATFORM_DEVICE_DOS_PATTERN_H_

#include <string_view>

namespace vantor::device {

// Whether `name` (a plain file name) matches `pattern`. Both are split at
// their last dot into a name part and an extension (a name without a dot
// has an empty extension, and so does a pattern without one) and the parts
// are matched separately, without regard to case: "?" stands for exactly
// one character, "*" for any run of characters, including none. So "*.*"
// matches every name, with or without a dot; "*." matches only names
// without an extension; "*.DBF" matches "stock.dbf" but not "stock.dbf.bak".
bool MatchesDosPattern(std::string_view name, std::string_view pattern);

// True when `text` holds a "*" or a "?".
bool HasWildcard(std::string_view text);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_DOS_PATTERN_H_
