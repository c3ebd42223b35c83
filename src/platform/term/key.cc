/*
 * Translates between key codes and their text names, in both directions. KeyName tries the named
 * keys, then Ctrl letters, then characters, and falls back to a hex code. KeyFromName takes the
 * character and hex forms first, because those need the text as written, and then brings the rest
 * to one spelling for Lookup. A new named key belongs in kNamed, which both directions use;
 * kAliases is only read, never written out.
 */
#include "platform/term/key.h"

#include <cstdio>
#include <string>

#include "platform/base/cp437.h"

namespace vantor::term {
namespace {

struct NamedKey {
  Key key;
  // Must be upper case with '_' as the only separator, because Lookup compares it with text that
  // has been through Upper.
  const char* name;
};

// Canonical names of the keys that are not typed characters; KeyName writes
// these and KeyFromName reads them back.
constexpr NamedKey kNamed[] = {
    {key::kNone, "NONE"},
    {key::kTab, "TAB"},
    {key::kEnter, "ENTER"},
    {key::kEscape, "ESC"},
    {key::kSpace, "SPACE"},
    {key::kF1, "F1"},
    {key::kF2, "F2"},
    {key::kF3, "F3"},
    {key::kF4, "F4"},
    {key::kF5, "F5"},
    {key::kF6, "F6"},
    {key::kF7, "F7"},
    {key::kF8, "F8"},
    {key::kF9, "F9"},
    {key::kF10, "F10"},
    {key::kF11, "F11"},
    {key::kF12, "F12"},
    {key::kUp, "UP"},
    {key::kDown, "DOWN"},
    {key::kLeft, "LEFT"},
    {key::kRight, "RIGHT"},
    {key::kHome, "HOME"},
    {key::kEnd, "END"},
    {key::kPgUp, "PGUP"},
    {key::kPgDn, "PGDN"},
    {key::kIns, "INS"},
    {key::kDel, "DEL"},
    {key::kBackspace, "BACKSPACE"},
    {key::kShiftTab, "SHIFT_TAB"},
    {key::kCtrlUp, "CTRL_UP"},
    {key::kCtrlDown, "CTRL_DOWN"},
    {key::kCtrlLeft, "CTRL_LEFT"},
    {key::kCtrlRight, "CTRL_RIGHT"},
    {key::kCtrlHome, "CTRL_HOME"},
    {key::kCtrlEnd, "CTRL_END"},
    {key::kCtrlPgUp, "CTRL_PGUP"},
    {key::kCtrlPgDn, "CTRL_PGDN"},
    {key::kCtrlIns, "CTRL_INS"},
    {key::kCtrlDel, "CTRL_DEL"},
    {key::kResize, "RESIZE"},
    {key::kEof, "EOF"},
};

// Other spellings accepted in key scripts, after upper-casing and turning
// '-' and '+' into '_'.
constexpr NamedKey kAliases[] = {
    {key::kEscape, "ESCAPE"},
    {key::kEnter, "RETURN"},
    {key::kEnter, "CR"},
    {key::kPgUp, "PAGEUP"},
    {key::kPgUp, "PAGE_UP"},
    {key::kPgUp, "PGUP"},
    {key::kPgDn, "PAGEDOWN"},
    {key::kPgDn, "PAGE_DOWN"},
    {key::kPgDn, "PGDOWN"},
    {key::kIns, "INSERT"},
    {key::kDel, "DELETE"},
    {key::kBackspace, "BS"},
    {key::kBackspace, "BKSP"},
    {key::kShiftTab, "BACKTAB"},
    {key::kShiftTab, "S_TAB"},
    {key::kCtrlPgUp, "CTRL_PAGEUP"},
    {key::kCtrlPgDn, "CTRL_PAGEDOWN"},
    {key::kCtrlIns, "CTRL_INSERT"},
    {key::kCtrlDel, "CTRL_DELETE"},
};

// Folds ASCII letters only, and makes "Ctrl-Left" and "ctrl+left" both CTRL_LEFT.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '-' || c == '+') c = '_';
  }
  return out;
}

// "'a'", "'é'", or the text after "CHAR ": exactly one character, as UTF-8,
// that code page 437 can show.
std::optional<Key> CharKey(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  std::string bytes = Utf8ToCp437(utf8);
  // Code page 437 has one byte per character, so any other length means more than one character
  // was given.
  if (bytes.size() != 1) return std::nullopt;
  const auto b = static_cast<uint8_t>(bytes[0]);
  // '?' also stands for "no such glyph"; accept it only when it was typed.
  if (b == '?' && utf8 != "?") return std::nullopt;
  // Leaves the same codes as IsCharKey: control codes and 127 are not typed characters.
  if (b < 32 || b == 127) return std::nullopt;
  return Key{b};
}

// "KEY 0x1F0": any code, as KeyName writes unnamed ones.
std::optional<Key> HexKey(std::string_view hex) {
  // At most 8 characters, so six digits after "0x": the largest code is 0xFFFFFF and k cannot
  // overflow a 32-bit int.
  if (hex.size() < 3 || hex.size() > 8 || hex[0] != '0' ||
      (hex[1] != 'x' && hex[1] != 'X')) {
    return std::nullopt;
  }
  Key k = 0;
  for (char c : hex.substr(2)) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // For 1F0, k goes 1, 31, 496.
    k = k * 16 + d;
  }
  return k;
}

std::optional<Key> Lookup(std::string_view upper) {
  for (const NamedKey& n : kNamed) {
    if (upper == n.name) return n.key;
  }
  for (const NamedKey& n : kAliases) {
    if (upper == n.name) return n.key;
  }
  return std::nullopt;
}

}  // namespace

std::string KeyName(Key k) {
  // The table comes first so that codes with two readings get their key name: 13 is ENTER, not
  // CTRL_M, and 32 is SPACE, not a CHAR form.
  for (const NamedKey& n : kNamed) {
    if (n.key == k) return n.name;
  }
  if (k == key::kCtrlH) return "CTRL_H";
  if (k >= 1 && k <= 26) {
    // 23 gives 'A' + 22, so CTRL_W.
    return std::string("CTRL_") + static_cast<char>('A' + k - 1);
  }
  if (IsCharKey(k)) {
    return "CHAR " + EncodeUtf8(Cp437ToUnicode(static_cast<uint8_t>(k)));
  }
  char buf[24];
  // Pads to three digits: 28 becomes "KEY 0x01C", which HexKey reads back as 28.
  std::snprintf(buf, sizeof buf, "KEY 0x%03X", static_cast<unsigned>(k));
  return buf;
}

std::optional<Key> KeyFromName(std::string_view name) {
  // Three characters at least, so there is something between the quotes; ''' is the quote itself.
  if (name.size() >= 3 && name.front() == '\'' && name.back() == '\'') {
    return CharKey(name.substr(1, name.size() - 2));
  }
  // Only the prefix is upper-cased; the character keeps its case, so "char a" and "char A" stay
  // different keys.
  if (name.size() > 5 && Upper(name.substr(0, 5)) == "CHAR ") {
    return CharKey(name.substr(5));
  }
  if (name.size() > 4 && Upper(name.substr(0, 4)) == "KEY ") {
    return HexKey(name.substr(4));
  }
  // A bare letter such as "a" matches nothing below and is no key; it needs quotes or CHAR.
  std::string upper = Upper(name);
  if (upper.empty()) return std::nullopt;
  // "C-W", "Ctrl+Left", "CTRL_W": one spelling for the Ctrl prefix.
  if (upper.size() > 2 && upper.compare(0, 2, "C_") == 0) {
    upper = "CTRL_" + upper.substr(2);
  } else if (upper.size() > 1 && upper[0] == '^') {
    upper = "CTRL_" + upper.substr(1);
  }
  // Names like CTRL_HOME are found here; single Ctrl letters are not in the tables and are worked
  // out below.
  if (std::optional<Key> k = Lookup(upper)) return k;
  if (upper.size() == 6 && upper.compare(0, 5, "CTRL_") == 0 && upper[5] >= 'A' &&
      upper[5] <= 'Z') {
    // For 'W' this is 119 - 97 + 1 = 23. CTRL_M gives 13, the same code as ENTER.
    return CtrlLetter(upper[5]);
  }
  return std::nullopt;
}

}  // namespace vantor::term
