/*
 * Converts text between code page 437 and UTF-8 around one constant table of 256 code points.
 * Going out, a byte is looked up in the table and EncodeUtf8 writes the code point found. Coming
 * back, DecodeUtf8 takes one code point at a time and UnicodeToCp437 finds its byte by binary
 * search in a sorted copy, built from the same table on first use. The text view differs in two
 * ways: it copies bytes below 0x80 unchanged, and it reports bad input as an error where the glyph
 * view writes '?'.
 */
#include "platform/base/cp437.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vantor {
namespace {

// What each byte looks like. 0x00 shows as a blank; the control bytes and
// 0x7F have the PC's pictures so that every cell is visible.
// clang-format off
constexpr char32_t kTable[256] = {
    // 0x00
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    // 0x10
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    // 0x20 .. 0x7E: ASCII
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,
    0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
    0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47,
    0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F,
    0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57,
    0x58, 0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,
    0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67,
    0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F,
    0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77,
    0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E, 0x2302,
    // 0x80
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    // 0x90
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    // 0xA0
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 0xB0
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    // 0xC0
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    // 0xD0
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 0xE0
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    // 0xF0
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

// Bytes whose glyph lies outside plain ASCII: the control pictures
// 0x01..0x1F, 0x7F and the upper half.
constexpr size_t kNonAscii = 31 + 1 + 128;
using Reverse = std::array<std::pair<char32_t, uint8_t>, kNonAscii>;

// Those glyphs sorted by code point for lookup.
const Reverse& ReverseTable() {
  // Built once, on the first call; the language makes that initialization thread-safe, and the
  // table is only read afterwards.
  static const Reverse table = [] {
    Reverse t{};
    size_t n = 0;
    for (int b = 0; b < 256; ++b) {
      // Drops the ASCII bytes and the blank of 0x00, which UnicodeToCp437 answers without a
      // search. 0x7F stays in, because its glyph is U+2302.
      if (kTable[b] < 0x80) continue;
      if (n == t.size()) std::abort();  // the table above is not what it claims
      t[n++] = {kTable[b], static_cast<uint8_t>(b)};
    }
    // Too few entries would leave {0, 0} pairs in the array, which the sort would move to the
    // front.
    if (n != t.size()) std::abort();
    // Pairs compare by code point first, the order that the binary search in UnicodeToCp437 relies
    // on.
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

// The lead byte gives the sequence length, the first payload bits and `min`, the smallest value
// that needs this length. Each continuation byte then adds six bits. For E2 94 80, `cp` starts as
// 0x2, becomes 0x94 and ends as 0x2500, which is not below the `min` of 0x800.
std::optional<char32_t> DecodeUtf8(std::string_view s, size_t* pos) {
  const auto c0 = static_cast<unsigned char>(s[*pos]);
  int len;
  char32_t cp;
  char32_t min;
  if (c0 < 0x80) {
    ++*pos;
    return c0;
  } else if ((c0 & 0xE0) == 0xC0) {
    len = 2, cp = c0 & 0x1F, min = 0x80;
  } else if ((c0 & 0xF0) == 0xE0) {
    len = 3, cp = c0 & 0x0F, min = 0x800;
  } else if ((c0 & 0xF8) == 0xF0) {
    len = 4, cp = c0 & 0x07, min = 0x10000;
  } else {
    // A stray continuation byte (10xxxxxx) or one of 0xF8..0xFF cannot start a sequence.
    ++*pos;
    return std::nullopt;
  }
  // Must come before the loop below, which reads up to `len` - 1 bytes past the lead byte without
  // a bounds check of its own.
  if (*pos + len > s.size()) {
    ++*pos;
    return std::nullopt;
  }
  for (int i = 1; i < len; ++i) {
    const auto c = static_cast<unsigned char>(s[*pos + i]);
    if (!IsContinuation(c)) {
      // Moves past the lead byte only, so that the byte that broke the sequence is read again as a
      // possible start. In E2 94 'x' the 'x' therefore survives.
      ++*pos;
      return std::nullopt;
    }
    cp = cp << 6 | (c & 0x3F);
  }
  // The sequence is complete here but its value may still be forbidden: C0 AF yields 0x2F, below
  // the `min` of 0x80, and so counts as overlong.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++*pos;
    return std::nullopt;
  }
  *pos += len;
  return cp;
}

char32_t Cp437ToUnicode(uint8_t byte) { return kTable[byte]; }

// Code points below 0x80 are answered directly, control codes included, so two code points can
// give the same byte: both U+000D and its picture U+266A give 0x0D.
std::optional<uint8_t> UnicodeToCp437(char32_t cp) {
  if (cp == 0) return uint8_t{' '};
  if (cp < 0x80) return static_cast<uint8_t>(cp);
  const Reverse& t = ReverseTable();
  // With 0 as the second member, the key sorts no later than any entry for `cp`, so the search
  // stops on that entry if there is one.
  auto it = std::lower_bound(t.begin(), t.end(), std::pair<char32_t, uint8_t>{cp, 0});
  if (it == t.end() || it->first != cp) return std::nullopt;
  return it->second;
}

// The lead byte carries the length mark and the top bits, and each later byte carries six bits
// under 0x80. U+00E9 splits into 3 and 0x29, giving C3 A9.
std::string EncodeUtf8(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) out += EncodeUtf8(kTable[static_cast<uint8_t>(c)]);
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  // Ends for any input, because DecodeUtf8 moves `pos` by at least one byte even when it fails.
  while (pos < utf8.size()) {
    std::optional<char32_t> cp = DecodeUtf8(utf8, &pos);
    // A failed decode and a character without a byte both end as '?'. Since a failure skips a
    // single byte, one broken sequence can leave several of them.
    std::optional<uint8_t> b = cp ? UnicodeToCp437(*cp) : std::nullopt;
    out += static_cast<char>(b ? *b : '?');
  }
  return out;
}

std::string Cp437TextToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto b = static_cast<uint8_t>(ch);
    // Skipping the table keeps 0x0D a carriage return; the table would turn it into the note
    // U+266A.
    if (b < 0x80) {
      out += ch;
    } else {
      out += EncodeUtf8(kTable[b]);
    }
  }
  return out;
}

// Stops at the first character it cannot convert and returns only the error, never a partly
// converted text.
Result<std::string> Utf8ToCp437Text(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t pos = 0;
  while (pos < utf8.size()) {
    const std::optional<char32_t> cp = DecodeUtf8(utf8, &pos);
    if (!cp) return Status::InvalidArgument("the text is not valid UTF-8");
    if (*cp < 0x80) {
      out += static_cast<char>(*cp);
      continue;
    }
    const std::optional<uint8_t> b = UnicodeToCp437(*cp);
    // A byte below 0x80 here means a picture such as U+263A, whose byte 0x01 stands for a control
    // code in this view. Accepting it would make the text read back differently.
    if (!b || *b < 0x80) {
      char name[16];
      // The longest name, "U+10FFFF", takes 9 bytes with its terminator.
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(*cp));
      return Status::InvalidArgument(std::string("character ") + name +
                                     " has no code page 437 form");
    }
    out += static_cast<char>(*b);
  }
  return out;
}

}  // namespace vantor
