#include "platform/term/key_decoder.h"

#include <cstdint>
#include <optional>

#include "platform/base/cp437.h"

namespace vantor::term {
namespace {

constexpr char kEsc = '\x1b';
// Longest escape sequence we wait for; anything longer is junk.
constexpr size_t kMaxSequence = 64;

DecodeResult Make(Key k, size_t n) { return DecodeResult{k, n}; }
DecodeResult NeedMore() { return DecodeResult{}; }

// The key of "CSI n ~" (xterm, VT220, tmux, screen, rxvt, Linux console).
Key TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return key::kHome;  // 7: rxvt
    case 2:
      return key::kIns;
    case 3:
      return key::kDel;
    case 4:
    case 8:
      return key::kEnd;  // 8: rxvt
    case 5:
      return key::kPgUp;
    case 6:
      return key::kPgDn;
    case 11:
      return key::kF1;
    case 12:
      return key::kF2;
    case 13:
      return key::kF3;
    case 14:
      return key::kF4;
    case 15:
      return key::kF5;
    case 17:
      return key::kF6;
    case 18:
      return key::kF7;
    case 19:
      return key::kF8;
    case 20:
      return key::kF9;
    case 21:
      return key::kF10;
    case 23:
      return key::kF11;
    case 24:
      return key::kF12;
    default:
      return key::kNone;
  }
}

// The key of "CSI [1;m] x" and "SS3 x" for the letters both forms share.
Key LetterKey(char final) {
  switch (final) {
    case 'A':
      return key::kUp;
    case 'B':
      return key::kDown;
    case 'C':
      return key::kRight;
    case 'D':
      return key::kLeft;
    case 'H':
      return key::kHome;
    case 'F':
      return key::kEnd;
    case 'P':
      return key::kF1;
    case 'Q':
      return key::kF2;
    case 'R':
      return key::kF3;
    case 'S':
      return key::kF4;
    default:
      return key::kNone;
  }
}

// The Ctrl form of a cursor or editing key; other keys have none and stay
// as they are (Ctrl-F1 is F1).
Key WithCtrl(Key k) {
  switch (k) {
    case key::kUp:
      return key::kCtrlUp;
    case key::kDown:
      return key::kCtrlDown;
    case key::kLeft:
      return key::kCtrlLeft;
    case key::kRight:
      return key::kCtrlRight;
    case key::kHome:
      return key::kCtrlHome;
    case key::kEnd:
      return key::kCtrlEnd;
    case key::kPgUp:
      return key::kCtrlPgUp;
    case key::kPgDn:
      return key::kCtrlPgDn;
    case key::kIns:
      return key::kCtrlIns;
    case key::kDel:
      return key::kCtrlDel;
    default:
      return k;
  }
}

// xterm's modifier parameter: 1 + (Shift 1 | Alt 2 | Ctrl 4 | Meta 8).
// Only Ctrl makes a different key; Shift, Alt and Meta are dropped.
bool HasCtrl(int modifier) { return modifier >= 2 && ((modifier - 1) & 4) != 0; }

Key WithModifier(Key k, int modifier) { return HasCtrl(modifier) ? WithCtrl(k) : k; }

// A character key reported by code ("CSI 27;m;code ~", "CSI code;m u").
Key CodeKey(int code, int modifier) {
  const bool ctrl = HasCtrl(modifier);
  const bool shift = modifier >= 2 && ((modifier - 1) & 1) != 0;
  if (ctrl && ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))) {
    return CtrlLetter(static_cast<char>(code));
  }
  switch (code) {
    case 8:
      return key::kCtrlH;
    case 9:
      return shift ? key::kShiftTab : key::kTab;
    case 13:
      return key::kEnter;
    case 27:
      return key::kEscape;
    case 127:
      return key::kBackspace;
    default:
      break;
  }
  if (code >= 32 && code < 127) return code;
  if (code >= 128) {
    std::optional<uint8_t> b = UnicodeToCp437(static_cast<char32_t>(code));
    if (b && *b >= 0x80) return *b;
  }
  return key::kNone;
}

// One "CSI ..." sequence split into its parts (ECMA-48: parameter bytes
// 0x30-0x3F, intermediate bytes 0x20-0x2F, one final byte 0x40-0x7E).
struct Csi {
  char marker = 0;     // a private marker '<' '=' '>' '?' before the numbers
  int params[4] = {};  // missing numbers are 0
  int count = 0;       // numbers given (at least 1 once any byte is there)
  bool intermediate = false;
  char final = 0;
};

enum class Scan { kComplete, kIncomplete, kBroken };

// Reads the CSI starting at bytes[0] == ESC, bytes[1] == '['. Sets `length`
// to the bytes it covers (for kBroken: the bytes to swallow).
Scan ScanCsi(std::string_view bytes, Csi& csi, size_t& length) {
  size_t i = 2;
  for (; i < bytes.size() && i < kMaxSequence; ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= '0' && c <= '9' && !csi.intermediate) {
      if (csi.count == 0) csi.count = 1;
      int& p = csi.params[csi.count <= 4 ? csi.count - 1 : 3];
      if (p < 100000) p = p * 10 + (c - '0');
    } else if ((c == ';' || c == ':') && !csi.intermediate) {
      if (csi.count == 0) csi.count = 1;  // an empty number before ';'
      if (csi.count <= 4) ++csi.count;
    } else if (c >= 0x3c && c <= 0x3f && i == 2) {
      csi.marker = static_cast<char>(c);
    } else if (c == '$' && csi.count > 0 && !csi.intermediate) {
      // rxvt ends Shift-editing keys with '$' ("\e[2$"), which ECMA-48
      // would read as an intermediate byte.
      csi.final = '$';
      length = i + 1;
      return Scan::kComplete;
    } else if (c >= 0x20 && c <= 0x2f) {
      csi.intermediate = true;
    } else if (c >= 0x40 && c <= 0x7e) {
      csi.final = static_cast<char>(c);
      length = i + 1;
      return Scan::kComplete;
    } else {
      length = i;  // a control byte or non-ASCII cuts the sequence short
      return Scan::kBroken;
    }
  }
  length = i;
  return i >= kMaxSequence ? Scan::kBroken : Scan::kIncomplete;
}

// The key of a complete CSI, or kNone for one that is no key.
Key CsiKey(const Csi& csi) {
  if (csi.marker != 0 || csi.intermediate) return key::kNone;
  const int n = csi.params[0];
  const int modifier = csi.count >= 2 ? csi.params[1] : 1;
  switch (csi.final) {
    case '~':
      if (n == 27 && csi.count >= 3) return CodeKey(csi.params[2], modifier);
      return WithModifier(TildeKey(n), modifier);
    case '^':  // rxvt: Ctrl
    case '@':  // rxvt: Ctrl-Shift, taken as Ctrl
      return WithCtrl(TildeKey(n));
    case '$':  // rxvt: Shift, which makes no key of its own
      return TildeKey(n);
    case 'u':
      return CodeKey(n, modifier);
    case 'Z':
      return key::kShiftTab;
    case 'a':
      return key::kUp;  // rxvt Shift-arrows
    case 'b':
      return key::kDown;
    case 'c':
      return key::kRight;
    case 'd':
      return key::kLeft;
    default:
      break;
  }
  const Key k = LetterKey(csi.final);
  if (k == key::kNone) return k;
  // "CSI 1;5D" is the usual form; some terminals leave out the "1;".
  const int m = csi.count >= 2 ? csi.params[1] : (n > 1 ? n : 1);
  return WithModifier(k, m);
}

DecodeResult DecodeCsi(std::string_view bytes, bool final) {
  if (bytes.size() == 2) return final ? Make(key::kEscape, 1) : NeedMore();
  if (bytes[2] == '[') {  // Linux console F1-F5: "\e[[A" .. "\e[[E"
    if (bytes.size() == 3) return final ? Make(key::kNone, 3) : NeedMore();
    if (bytes[3] >= 'A' && bytes[3] <= 'E') return Make(key::kF1 + (bytes[3] - 'A'), 4);
    return Make(key::kNone, bytes[3] >= 0x40 && bytes[3] <= 0x7e ? 4 : 3);
  }
  if (bytes[2] == 'M') {  // X10 mouse report: three raw bytes follow
    if (bytes.size() < 6) return final ? Make(key::kNone, bytes.size()) : NeedMore();
    return Make(key::kNone, 6);
  }
  Csi csi;
  size_t length = 0;
  switch (ScanCsi(bytes, csi, length)) {
    case Scan::kComplete:
      return Make(CsiKey(csi), length);
    case Scan::kBroken:
      return Make(key::kNone, length);
    case Scan::kIncomplete:
      break;
  }
  return final ? Make(key::kNone, length) : NeedMore();
}

// The key of "SS3 x" (xterm in keypad mode, rxvt Ctrl-arrows).
Key Ss3Key(char c) {
  if (Key k = LetterKey(c); k != key::kNone) return k;
  switch (c) {
    case 'a':
      return key::kCtrlUp;
    case 'b':
      return key::kCtrlDown;
    case 'c':
      return key::kCtrlRight;
    case 'd':
      return key::kCtrlLeft;
    case 'M':
      return key::kEnter;  // keypad Enter
    case 'X':
      return '=';
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    default:
      break;
  }
  if (c >= 'p' && c <= 'y') return '0' + (c - 'p');  // keypad digits
  return key::kNone;
}

DecodeResult DecodeSs3(std::string_view bytes, bool final) {
  // "\eOP", also with a modifier number in between ("\eO5P", "\eO1;5P").
  int modifier = 1;
  int number = 0;
  for (size_t i = 2; i < bytes.size() && i < kMaxSequence; ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      if (number < 1000) number = number * 10 + (c - '0');
      modifier = number;
    } else if (c == ';') {
      number = 0;
    } else if (c >= 0x40 && c <= 0x7e) {
      return Make(WithModifier(Ss3Key(c), modifier), i + 1);
    } else if (i == 2) {
      return Make(key::kEscape, 1);  // ESC, then 'O' and this byte on their own
    } else {
      return Make(key::kNone, i);
    }
  }
  if (bytes.size() == 2) return final ? Make(key::kEscape, 1) : NeedMore();
  if (bytes.size() >= kMaxSequence) return Make(key::kNone, bytes.size());
  return final ? Make(key::kNone, bytes.size()) : NeedMore();
}

DecodeResult DecodeEscape(std::string_view bytes, bool final) {
  if (bytes.size() == 1) return final ? Make(key::kEscape, 1) : NeedMore();
  if (bytes[1] == '[') return DecodeCsi(bytes, final);
  if (bytes[1] == 'O') return DecodeSs3(bytes, final);
  return Make(key::kEscape, 1);
}

bool IsContinuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// A UTF-8 character, shown as its code page 437 byte. Characters the code
// page lacks, and those it shows only as control glyphs (☺, ⌂), are
// swallowed: they are not text anyone types.
DecodeResult DecodeUtf8(std::string_view bytes, bool final) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  size_t length;
  char32_t cp;
  char32_t min;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, cp = lead & 0x1f, min = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, cp = lead & 0x0f, min = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return Make(key::kNone, 1);  // stray continuation byte or invalid lead
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return final ? Make(key::kNone, i) : NeedMore();
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (!IsContinuation(c)) return Make(key::kNone, i);
    cp = cp << 6 | (c & 0x3f);
  }
  if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
    return Make(key::kNone, length);
  }
  std::optional<uint8_t> b = UnicodeToCp437(cp);
  return Make(b && *b >= 0x80 ? Key{*b} : key::kNone, length);
}

}  // namespace

DecodeResult DecodeKey(std::string_view bytes, bool final) {
  if (bytes.empty()) return NeedMore();
  const auto b = static_cast<unsigned char>(bytes[0]);
  if (b == kEsc) return DecodeEscape(bytes, final);
  if (b >= 0x80) return DecodeUtf8(bytes, final);
  switch (b) {
    case 0x00:
      return Make(key::kNone, 1);  // Ctrl-Space: no key
    case 0x0a:
    case 0x0d:
      return Make(key::kEnter, 1);
    case 0x7f:
      return Make(key::kBackspace, 1);
    default:
      return Make(Key{b}, 1);  // Ctrl-letters, Tab, 0x08, text
  }
}

}  // namespace vantor::term
