// Key: one key press as the program sees it.
//
// Codes 1..255 are characters in code page 437 as typed (32..255 printable;
// 1..26 are Ctrl-A..Ctrl-Z, so Enter is 13, Tab 9, Escape 27). Every other
// key has its own code from 0x100 up, so no navigation or function key can be
// mistaken for a typed character, and Ctrl-W is never Ctrl-End.
#ifndef VANTOR_PLATFORM_TERM_KEY_H_
#define VANTOR_PLATFORM_TERM_KEY_H_

#include <optional>
#include <string>
#include <string_view>

namespace vantor::term {

using Key = int;

namespace key {
inline constexpr Key kNone = 0;   // no key (time-out)
inline constexpr Key kCtrlA = 1;  // Ctrl-A .. Ctrl-Z are 1..26
inline constexpr Key kCtrlB = 2;
inline constexpr Key kCtrlH = 8;
inline constexpr Key kTab = 9;
inline constexpr Key kEnter = 13;
inline constexpr Key kCtrlW = 23;
inline constexpr Key kCtrlX = 24;
inline constexpr Key kCtrlY = 25;
inline constexpr Key kEscape = 27;
inline constexpr Key kSpace = 32;

inline constexpr Key kF1 = 0x101;  // F1 .. F10 are 0x101 .. 0x10A
inline constexpr Key kF2 = 0x102;
inline constexpr Key kF3 = 0x103;
inline constexpr Key kF4 = 0x104;
inline constexpr Key kF5 = 0x105;
inline constexpr Key kF6 = 0x106;
inline constexpr Key kF7 = 0x107;
inline constexpr Key kF8 = 0x108;
inline constexpr Key kF9 = 0x109;
inline constexpr Key kF10 = 0x10A;
inline constexpr Key kF11 = 0x10B;
inline constexpr Key kF12 = 0x10C;

inline constexpr Key kUp = 0x120;
inline constexpr Key kDown = 0x121;
inline constexpr Key kLeft = 0x122;
inline constexpr Key kRight = 0x123;
inline constexpr Key kHome = 0x124;
inline constexpr Key kEnd = 0x125;
inline constexpr Key kPgUp = 0x126;
inline constexpr Key kPgDn = 0x127;
inline constexpr Key kIns = 0x128;
inline constexpr Key kDel = 0x129;
inline constexpr Key kBackspace = 0x12A;
inline constexpr Key kShiftTab = 0x12B;

inline constexpr Key kCtrlUp = 0x130;
inline constexpr Key kCtrlDown = 0x131;
inline constexpr Key kCtrlLeft = 0x132;
inline constexpr Key kCtrlRight = 0x133;
inline constexpr Key kCtrlHome = 0x134;
inline constexpr Key kCtrlEnd = 0x135;
inline constexpr Key kCtrlPgUp = 0x136;
inline constexpr Key kCtrlPgDn = 0x137;
inline constexpr Key kCtrlIns = 0x138;
inline constexpr Key kCtrlDel = 0x139;

inline constexpr Key kResize = 0x1F0;  // the terminal changed size
inline constexpr Key kEof = 0x1F1;     // input ended (headless script done)
}  // namespace key

inline constexpr Key CtrlLetter(char c) { return (c | 0x20) - 'a' + 1; }
inline constexpr bool IsCharKey(Key k) { return k >= 32 && k <= 255 && k != 127; }

// Stable name of a key: "F1", "CTRL_LEFT", "ESC", "ENTER", "CTRL_W",
// "CHAR a" (the character as UTF-8), "NONE", "EOF".
std::string KeyName(Key k);
// The key of a name as KeyName writes it, also "'a'" for a character and
// the plain names used in key scripts ("Down", "Esc", "PgDn": any case).
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_KEY_H_
