/*
 * Lays out bin labels and price tags as plain text lines and sends them through a LabelRun's
 * output. ForEachMarked hands over one item at a time, the run's copy count becomes a whole number
 * of labels, and the layout functions turn the item into lines. Bin labels go out one below the
 * other, while tags are collected in a row of three that is printed when full. The pitch constants
 * turn into line feeds after the text, so a change in lines printed changes the feeds.
 */
#include "labels/dot_matrix.h"

#include <cstdint>
#include <string_view>

#include "platform/value/text.h"

namespace vantor::labels {
namespace {

using value::AllTrim;
using value::PadRight;
using value::TrimRight;
using value::Upper;

constexpr int kTagText = 23;  // a tag is a blank and 23 characters

// PadRight also cuts: a 25-character text comes out as its first 23, so a tag stays 24 wide and
// its neighbours keep their columns.
std::string TagLine(std::string_view text) { return " " + PadRight(text, kTagText); }

// The name split over the first two lines of a tag.
std::array<std::string, 2> NameLines(const LabelItem& item) {
  const std::string name = Upper(AllTrim(item.PROD));
  const std::string size = Upper(AllTrim(item.SIZE));
  // A name of exactly 23 characters still fits, and the size then has the second line to itself.
  if (static_cast<int>(name.size()) <= kTagText) return {name, size};
  // The last blank of the whole name is taken, not the last one within 23 characters. "SUPERIOR
  // GARDEN HOSE REEL XL" splits before XL, and TagLine then cuts the 25 characters in front to 23.
  const size_t blank = name.rfind(' ');
  if (blank != std::string::npos && blank > 0) {
    return {name.substr(0, blank), name.substr(blank + 1) + "  " + size};
  }
  // Without a blank the name breaks after 23 characters and at most 7 more are kept: 26 letters
  // give 23 and 3, then two blanks and the size.
  return {name.substr(0, kTagText), TrimRight(name.substr(kTagText, 7)) + "  " + size};
}

// Prints up to three tags side by side, line by line across the row. Each slot takes 2 blanks and
// 24 characters, 78 for the row, and slots without a tag are filled with blanks.
void PrintTagRow(LabelRun& run, const std::vector<std::array<std::string, 4>>& tags) {
  static const std::string kBlankTag(kTagText + 1, ' ');
  for (int line = 0; line < kTagLines; ++line) {
    std::string text;
    for (size_t slot = 0; slot < 3; ++slot) {
      text += "  ";
      text += slot < tags.size() ? tags[slot][line] : kBlankTag;
    }
    run.out.Line(text);
  }
  run.out.Feeds(kTagRowPitch - kTagLines);
}

}  // namespace

// The captions are all 11 characters wide, so the values line up in one column in either order.
std::array<std::string, kBinLabelLines> BinLabelLines(const LabelItem& item,
                                                      bool name_order) {
  const std::string name = Upper(item.PROD);
  const std::string size = Upper(item.SIZE);
  const std::string code = Upper(item.PLU);
  const std::string price = "    PRICE: " + PriceText(item);
  const std::string dept = "    DEPT.: " + Upper(item.CLASS);
  const std::string supplier = Upper(item.SUPPLIER);
  if (name_order) {
    return {
        "     ITEM: " + name,    "     SIZE: " + size, "     CODE: " + code, price, dept,
        "   SOURCE: " + supplier};
  }
  return {
      "     CODE: " + code,    "     ITEM: " + name, "     SIZE: " + size, price, dept,
      " SUPPLIER: " + supplier};
}

std::array<std::string, kTagLines> TagLines(const LabelItem& item) {
  const auto [first, second] = NameLines(item);
  return {TagLine(first), TagLine(second), TagLine(Upper(item.PLU)),
          TagLine("Price: " + PriceText(item))};
}

const std::vector<std::string>& BinTestPattern() {
  static const std::vector<std::string> kLines = {
      "   XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
      "   X                                    X",
      "   X                                    X",
      "   X        LABEL POSITION TEST         X",
      "   X                                    X",
      "   X                                    X",
      "   X                                    X",
      "   XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"};
  return kLines;
}

const std::vector<std::string>& TagTestPattern() {
  static const std::string kEdge = "XXXXXXXXXXXXXXXXXXXXXXXX";
  static const std::string kSide = "X                      X";
  static const std::string kText = "X  TAG POSITION TEST   X";
  // Three blanks put each box where the tag's text begins: 2 between slots and the 1 that TagLine
  // adds. The boxes start at offsets 3, 29 and 55, as the texts do.
  static const auto kAcross = [](const std::string& t) {
    return "   " + t + "  " + t + "  " + t;
  };
  static const std::vector<std::string> kLines = {
      kAcross(kEdge), kAcross(kSide), kAcross(kText), kAcross(kSide), kAcross(kEdge)};
  return kLines;
}

void PrintTestPattern(LabelRun& run, bool bins) {
  for (const std::string& line : bins ? BinTestPattern() : TagTestPattern()) {
    run.out.Line(line);
  }
  run.out.Feeds(kTestPatternFeeds);
}

DotEnd PrintBinLabels(App& app, LabelRun& run, workarea::Area& area, bool name_order) {
  bool cancelled = false;
  ForEachMarked(run, area, [&](const LabelItem& item) {
    // The output is checked before each copy, so a failed printer ends a long count early.
    for (int64_t n = DotMatrixLabels(run.Copies(item)); n > 0 && run.out.ok(); --n) {
      for (const std::string& line : BinLabelLines(item, name_order)) run.out.Line(line);
      run.out.Feeds(kBinLabelPitch - kBinLabelLines);
      // Escape is looked for after the label and its feeds, so a cancelled run stops between
      // labels. Returning false ends the walk over the items.
      if (EscapePressed(app)) {
        cancelled = true;
        return false;
      }
    }
    return true;
  });
  run.out.Feeds(1);
  return cancelled ? DotEnd::kCancelled : DotEnd::kComplete;
}

DotEnd PrintTags(App& app, LabelRun& run, workarea::Area& area) {
  // The row lives outside the callback, so tags of different items share it: 4 copies of one item
  // and 1 of the next give a full row, then a row of two.
  std::vector<std::array<std::string, 4>> row;
  bool cancelled = false;
  ForEachMarked(run, area, [&](const LabelItem& item) {
    const std::array<std::string, 4> tag = TagLines(item);
    for (int64_t n = DotMatrixLabels(run.Copies(item)); n > 0 && run.out.ok(); --n) {
      row.push_back(tag);
      // Escape here drops the tags collected but not yet printed, even if this one has just filled
      // the row.
      if (EscapePressed(app)) {
        cancelled = true;
        return false;
      }
      if (row.size() < 3) continue;
      PrintTagRow(run, row);
      row.clear();
      if (EscapePressed(app)) {
        cancelled = true;
        return false;
      }
    }
    return true;
  });
  // Tags left over after the last item still have to be printed, but not after Escape. With no
  // tags left, or no labels at all, the run counts as complete.
  const bool part_row = !cancelled && !row.empty();
  if (part_row) PrintTagRow(run, row);
  run.out.Feeds(1);
  if (cancelled) return DotEnd::kCancelled;
  return part_row ? DotEnd::kPartRow : DotEnd::kComplete;
}

}  // namespace vantor::labels
