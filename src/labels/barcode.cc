/*
 * Turns text into the printer strings that draw it as a Code 39 symbol. BarBlocksFor makes the bar
 * and space strings for a label size, DEF_CODE39 joins nine of them for each character, and
 * BARCODE looks the text up in that table. A Code39 therefore belongs to the label size its blocks
 * were made for.
 */
#include "labels/barcode.h"

#include <cstddef>

#include "platform/value/decimal.h"
#include "platform/value/text.h"

namespace vantor::labels {
namespace {

using value::Decimal;

// The nine elements of each character of VALIDCHARS (bar, space, bar, ...),
// '1' for a wide element: the published Code 39 table.
constexpr std::array<std::string_view, 44> kPatterns = {
    "100100001", "001100001", "101100000", "000110001", "100110000",  // 1-5
    "001110000", "000100101", "100100100", "001100100", "000110100",  // 6-9, 0
    "100001001", "001001001", "101001000", "000011001", "100011000",  // A-E
    "001011000", "000001101", "100001100", "001001100", "000011100",  // F-J
    "100000011", "001000011", "101000010", "000010011", "100010010",  // K-O
    "001010010", "000000111", "100000110", "001000110", "000010110",  // P-T
    "110000001", "011000001", "111000000", "010010001", "110010000",  // U-Y
    "011010000", "010000101", "110000100", "011000100", "010010100",  // Z - . blank *
    "010101000", "010100010", "010001010", "000101010",               // $ / + %
};

// A whole number of dots through the picture "99": rounded, right-aligned
// in two characters.
std::string Picture99(const Decimal& dots) { return value::STR(dots, 2, 0); }

}  // namespace

BarBlocks BarBlocksFor(bool small) {
  const Decimal width = small ? *Decimal::Parse("3.35") : *Decimal::Parse("5.5");
  const int height = small ? 2 : 4;
  constexpr int kDotsPerLine = 50;
  // Taken from the unrounded width: 3.35 * 2.25 = 7.54 gives 8 dots, where the rounded 3 would
  // give 7. Large labels get 5.5 * 2.25 = 12.375, so 12.
  const Decimal wide_bar = (width * *Decimal::Parse("2.25")).Round(0);
  const std::string n = Picture99(width);
  const std::string w = Picture99(wide_bar);
  const std::string h = std::to_string(height * kDotsPerLine);
  const std::string esc(1, kEsc);
  BarBlocks b;
  b.NS = esc + "*p+" + n + "X";
  b.WS = esc + "*p+" + w + "X";
  // Filling a rectangle does not move the PCL cursor, so each bar ends with a move of its own
  // width.
  b.NB = esc + "*c" + n + "a" + h + "b0P" + b.NS;
  b.WB = esc + "*c" + w + "a" + h + "b0P" + b.WS;
  b.TOP = esc + "*p-50Y";
  b.END = esc + "*p+50Y";
  return b;
}

Code39 DEF_CODE39(const BarBlocks& blocks) {
  Code39 c;
  c.blocks = blocks;
  for (size_t i = 0; i < kPatterns.size(); ++i) {
    std::string& out = c.CHARRAY_[i];
    for (size_t e = 0; e < kPatterns[i].size(); ++e) {
      // Even elements are bars, odd ones spaces. In "100100001", the character 1, elements 0 and 8
      // are wide bars and element 3 a wide space.
      const bool bar = e % 2 == 0;
      const bool wide = kPatterns[i][e] == '1';
      out += bar ? (wide ? blocks.WB : blocks.NB) : (wide ? blocks.WS : blocks.NS);
    }
  }
  return c;
}

std::string BARCODE(const Code39& code39, std::string_view text) {
  const std::string symbol =
      std::string(1, code39.START) + value::TrimRight(text) + std::string(1, code39.STOP);
  std::string out = code39.blocks.TOP;
  for (char ch : symbol) {
    const size_t i = VALIDCHARS.find(ch);
    if (i == std::string_view::npos) {
      out += ch;
    } else {
      out += code39.CHARRAY_[i];
    }
    // A pattern begins and ends with a bar; without this gap neighbouring characters would run
    // together.
    out += code39.blocks.NS;
  }
  return out + code39.blocks.END;
}

}  // namespace vantor::labels
