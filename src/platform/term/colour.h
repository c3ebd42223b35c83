// Colour settings as the screens name them: up to five pairs separated by
// commas, in the slots standard, enhanced, border, background, unselected
// ("W/B,R/W", "N/W,W+/N,,,W+/N "). A pair is foreground "/" background with
// the letters N B G BG R BR GR W (also RG, RB), in either case; "+" anywhere
// in a pair brightens the foreground ("R/N+", "W/+B"), "*" brightens the
// background (blink is off), "I" is inverse (black on white), "U"
// underline (shown as blue on black, as a colour card does), "X" blank. A part left empty
// keeps that slot's current value; an omitted side of a pair ("/W") is
// black.
#ifndef VANTOR_PLATFORM_TERM_COLOUR_H_
#define VANTOR_PLATFORM_TERM_COLOUR_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace vantor::term {

enum class Slot { kStandard = 0, kEnhanced, kBorder, kBackground, kUnselected };

inline constexpr uint8_t Attr(int fg, int bg) {
  return static_cast<uint8_t>((bg & 15) << 4 | (fg & 15));
}

class ColourSetting {
 public:
  ColourSetting();  // "W/N,N/W,N,N,N/W": the platform's default

  // Reads `text` over `current`: slots given in the text replace those of
  // `current`, empty or missing ones keep it. Trailing blanks are ignored.
  // A text that is blank altogether gives the default setting, so that a
  // remembered "" puts the default back. A pair that cannot be read, or a
  // sixth pair that is not empty, is InvalidArgument naming it and its column (from 1).
  static Result<ColourSetting> Parse(std::string_view text, const ColourSetting& current);

  uint8_t attr(Slot slot) const { return slots_[static_cast<int>(slot)]; }
  uint8_t standard() const { return attr(Slot::kStandard); }
  uint8_t enhanced() const { return attr(Slot::kEnhanced); }
  uint8_t unselected() const { return attr(Slot::kUnselected); }
  void set_attr(Slot slot, uint8_t a) { slots_[static_cast<int>(slot)] = a; }

  // The text this setting was made from (as given, trailing blanks cut),
  // or "" for the default; what a box handle keeps and gives back.
  const std::string& text() const { return text_; }

 private:
  std::array<uint8_t, 5> slots_;
  std::string text_;
};

// One pair ("W+/B", "/W", "i") as an attribute byte; a blank or unreadable
// pair is InvalidArgument.
Result<uint8_t> ParseColourPair(std::string_view pair);

// Colour number 0..15 as its letters ("N", "B", ..., "W+").
std::string ColourName(int colour);

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_COLOUR_H_
