/*
 * Translates both ways through one table, kHigh, indexed by byte minus 0x80; bytes below 0x80
 * stand for themselves. Going out, each byte is looked up and written as UTF-8. Coming in, the
 * text is split into code points and the table is searched for each one above ASCII; the first
 * malformed or unmappable character ends the conversion with an error and no partial text.
 */
#include "platform/table/cp437.h"

#include <cstdint>
#include <cstdio>

namespace vantor::table {
namespace {

// Unicode code points of the bytes 0x80..0xFF.
constexpr uint16_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Stops at three bytes, which is enough because the table's values stay below 0x10000. For 0x00C7
// the second branch gives C3 87.
void PutUtf8(uint32_t cp, std::string* out) {
  if (cp < 0x80) {
    out->push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out->push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Decodes one UTF-8 character at s[*i]; -1 when malformed.
int64_t NextCodePoint(std::string_view s, size_t* i) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t c = b(*i);
  // The leading bits give the length; 0 marks a byte that cannot start a character, such as a
  // continuation byte.
  int len = c < 0x80           ? 1
            : (c >> 5) == 0x6  ? 2
            : (c >> 4) == 0xE  ? 3
            : (c >> 3) == 0x1E ? 4
                               : 0;
  // Checked before the continuation bytes are read, so a character cut off by the end of the text
  // is refused without reading past it.
  if (len == 0 || *i + static_cast<size_t>(len) > s.size()) return -1;
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    const uint8_t cont = b(*i + static_cast<size_t>(k));
    if ((cont >> 6) != 0x2) return -1;
    cp = (cp << 6) | (cont & 0x3F);
  }
  *i += static_cast<size_t>(len);
  // Only a full character moves *i on; the wider signed type keeps -1 apart from the code points.
  return cp;
}

}  // namespace

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const uint8_t c = static_cast<uint8_t>(ch);
    PutUtf8(c < 0x80 ? c : kHigh[c - 0x80], &out);
  }
  return out;
}

Result<std::string> Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const int64_t cp = NextCodePoint(utf8, &i);
    if (cp < 0) return Status::InvalidArgument("the text is not valid UTF-8");
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    int found = -1;
    for (int k = 0; k < 128 && found < 0; ++k) {
      if (kHigh[k] == cp) found = k;
    }
    if (found < 0) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
      return Status::InvalidArgument(std::string("character ") + name +
                                     " has no code page 437 form");
    }
    // The reverse of the lookup in Cp437ToUtf8: U+00E9 sits at index 2 and becomes byte 0x82.
    out.push_back(static_cast<char>(0x80 + found));
  }
  return out;
}

}  // namespace vantor::table
