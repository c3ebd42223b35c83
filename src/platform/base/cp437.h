// Code page 437, the byte encoding of every text in the tables and on the
// screen, and UTF-8. One table of 256 entries with two views of it:
//
// The glyph view (the terminal): 0x00 shows as a blank, 0x01..0x1F and 0x7F
// as the PC glyphs (☺ .. ▼, ⌂), 0x80..0xFF as the standard code page. Every
// entry is one terminal column wide and no code point appears twice (but
// for 0x00, whose blank reads back as 0x20), so a screen capture maps back
// byte for byte.
//
// The text view (table contents in tools and files): bytes below 0x80 are
// ASCII, control bytes such as CR LF staying control bytes; 0x80..0xFF as
// in the glyph view.
#ifndef VANTOR_PLATFORM_BASE_CP437_H_
#define VANTOR_PLATFORM_BASE_CP437_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace vantor {

// The glyph view, one byte.
char32_t Cp437ToUnicode(uint8_t byte);
// The byte showing `cp`; nullopt when code page 437 has no such glyph.
// Plain ASCII maps to itself (space for U+0000 too).
std::optional<uint8_t> UnicodeToCp437(char32_t cp);

// The glyph view, whole texts. Utf8ToCp437 puts '?' for characters with no
// byte, and reads malformed UTF-8 bytes as '?'.
std::string Cp437ToUtf8(std::string_view cp437);
std::string Utf8ToCp437(std::string_view utf8);

// One code point as UTF-8 (U+FFFD for a surrogate or a value past U+10FFFF).
std::string EncodeUtf8(char32_t cp);
// The code point starting at byte `*pos` of `utf8`, moving `*pos` past it.
// A malformed or overlong sequence, a surrogate or a cut-off end gives
// nullopt and moves `*pos` one byte on. REQUIRES: *pos < utf8.size().
std::optional<char32_t> DecodeUtf8(std::string_view utf8, size_t* pos);

// The text view, whole texts.
std::string Cp437TextToUtf8(std::string_view bytes);
// InvalidArgument for text that is not UTF-8 or holds a character code
// page 437 has no byte for (the message names it as U+XXXX).
Result<std::string> Utf8ToCp437Text(std::string_view utf8);

}  // namespace vantor

#endif  // VANTOR_PLATFORM_BASE_CP437_H_
