// Code page 437, the byte encoding of every text in the tables, to and
// from UTF-8 for tools that show or take table contents as Unicode. Bytes
// below 0x80 are ASCII (control bytes such as CR LF stay control bytes).
#ifndef VANTOR_PLATFORM_TABLE_CP437_H_
#define VANTOR_PLATFORM_TABLE_CP437_H_

#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace vantor::table {

std::string Cp437ToUtf8(std::string_view bytes);

// InvalidArgument for text that is not UTF-8 or holds a character code
// page 437 has no byte for (the message names it as U+XXXX).
Result<std::string> Utf8ToCp437(std::string_view utf8);

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_CP437_H_
