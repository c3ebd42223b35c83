// Code page 437 <-> Unicode: a fixed table of 256 entries. 0x00 shows as a
// blank, 0x01..0x1F and 0x7F as the PC glyphs (☺ .. ▼, ⌂), 0x80..0xFF as
// the standard code page. Every entry is one terminal column wide and no
// code point appears twice, so a screen capture maps back byte for byte.
#ifndef VANTOR_PLATFORM_TERM_CP437_H_
#define VANTOR_PLATFORM_TERM_CP437_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor::term {

char32_t Cp437ToUnicode(uint8_t byte);
// The byte showing `cp`; nullopt when code page 437 has no such glyph.
// Plain ASCII maps to itself (space for U+0000 too).
std::optional<uint8_t> UnicodeToCp437(char32_t cp);

// Whole texts. Utf8ToCp437 puts '?' for characters with no byte, and reads
// malformed UTF-8 bytes as '?'.
std::string Cp437ToUtf8(std::string_view cp437);
std::string Utf8ToCp437(std::string_view utf8);
// One code point as UTF-8.
std::string EncodeUtf8(char32_t cp);

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_CP437_H_
