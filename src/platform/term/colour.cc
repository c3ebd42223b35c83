#include "platform/term/colour.h"

#include <optional>

namespace vantor::term {
namespace {

constexpr int kSlots = 5;

// Attributes of the default setting "W/N,N/W,N,N,N/W".
constexpr std::array<uint8_t, kSlots> kDefault = {Attr(7, 0), Attr(0, 7), Attr(0, 0),
                                                  Attr(0, 0), Attr(0, 7)};

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Why a pair could not be read: the offending character's offset in the
// pair and what was wrong with it.
struct PairError {
  size_t offset;
  std::string what;
};

struct PairResult {
  uint8_t attr = 0;
  std::optional<PairError> error;
};

// Reads one pair. Letters add up to a colour per side (B 1, G 2, R 4, W 7,
// N 0), so "GR"/"RG" is 6 and "BR"/"RB" 5. The marks "+", "*", "I", "U" and
// "X" act on the whole pair wherever they stand.
PairResult ReadPair(std::string_view pair) {
  int side[2] = {0, 0};
  int part = 0;
  bool bright_fg = false, bright_bg = false;
  bool inverse = false, underline = false, blank = false;
  for (size_t i = 0; i < pair.size(); ++i) {
    const char c = pair[i];
    switch (c | 0x20) {  // lower case for letters; other signs never match
      case 'n':
        break;
      case 'b':
        side[part] |= 1;
        break;
      case 'g':
        side[part] |= 2;
        break;
      case 'r':
        side[part] |= 4;
        break;
      case 'w':
        side[part] |= 7;
        break;
      case 'i':
        inverse = true;
        break;
      case 'u':
        underline = true;
        break;
      case 'x':
        blank = true;
        break;
      default:
        if (c == '+') {
          bright_fg = true;
        } else if (c == '*') {
          bright_bg = true;
        } else if (c == ' ' || c == '\t') {
          // blanks between letters are allowed
        } else if (c == '/') {
          if (part == 1) return {0, PairError{i, "a second '/'"}};
          part = 1;
        } else {
          return {0, PairError{i, std::string("unknown colour letter '") + c + "'"}};
        }
    }
  }
  int fg = side[0], bg = side[1];
  if (inverse) fg = 0, bg = 7;
  if (underline) fg = 1;  // a colour card shows underline as blue
  if (bright_fg) fg |= 8;
  if (bright_bg) bg |= 8;
  if (blank) fg = bg;
  return {Attr(fg, bg), std::nullopt};
}

}  // namespace

ColourSetting::ColourSetting() : slots_(kDefault) {}

Result<ColourSetting> ColourSetting::Parse(std::string_view text,
                                           const ColourSetting& current) {
  const std::string_view trimmed = TrimRight(text);
  // A blank setting is the default one, so that a remembered "" (the
  // default was in use) puts the default back.
  if (trimmed.find_first_not_of(" \t") == std::string_view::npos) return ColourSetting();
  ColourSetting out = current;
  out.text_ = std::string(trimmed);
  size_t start = 0;
  for (int slot = 0;; ++slot) {
    const size_t comma = trimmed.find(',', start);
    const std::string_view part =
        trimmed.substr(start, comma == std::string_view::npos ? comma : comma - start);
    if (part.find_first_not_of(" \t") != std::string_view::npos) {
      if (slot >= kSlots) {
        return Status::InvalidArgument("colour setting \"" + out.text_ +
                                       "\": more than " + std::to_string(kSlots) +
                                       " pairs at column " + std::to_string(start + 1));
      }
      PairResult r = ReadPair(part);
      if (r.error) {
        return Status::InvalidArgument(
            "colour setting \"" + out.text_ + "\": bad pair \"" + std::string(part) +
            "\" at column " + std::to_string(start + r.error->offset + 1) + ": " +
            r.error->what);
      }
      out.slots_[slot] = r.attr;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

Result<uint8_t> ParseColourPair(std::string_view pair) {
  const std::string_view trimmed = TrimRight(pair);
  if (trimmed.find_first_not_of(" \t") == std::string_view::npos) {
    return Status::InvalidArgument("empty colour pair");
  }
  PairResult r = ReadPair(trimmed);
  if (r.error) {
    return Status::InvalidArgument("bad colour pair \"" + std::string(trimmed) +
                                   "\" at column " + std::to_string(r.error->offset + 1) +
                                   ": " + r.error->what);
  }
  return r.attr;
}

std::string ColourName(int colour) {
  static constexpr const char* kNames[8] = {"N", "B", "G", "BG", "R", "BR", "GR", "W"};
  std::string name = kNames[colour & 7];
  if (colour & 8) name += '+';
  return name;
}

}  // namespace vantor::term
