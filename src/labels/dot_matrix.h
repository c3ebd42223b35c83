// Price tags and bin labels on a dot-matrix printer with continuous label
// stock: plain text lines, each begun with CR LF, and line feeds between
// labels.
#ifndef VANTOR_LABELS_DOT_MATRIX_H_
#define VANTOR_LABELS_DOT_MATRIX_H_

#include <array>
#include <string>
#include <vector>

#include "core/app.h"
#include "labels/items.h"
#include "labels/run.h"

namespace vantor::labels {

// Lines from the top of one bin label to the top of the next, and from one
// row of tags to the next: the lines printed plus the feeds after them.
// The stock in use decides these; each is the one number to change.
inline constexpr int kBinLabelPitch = 9;
inline constexpr int kTagRowPitch = 7;
inline constexpr int kBinLabelLines = 6;
inline constexpr int kTagLines = 4;
// Line feeds after a test pattern.
inline constexpr int kTestPatternFeeds = 2;

// The six lines of a bin label: in name order the name comes first and the
// supplier is the "SOURCE", in the code orders the code comes first.
std::array<std::string, kBinLabelLines> BinLabelLines(const LabelItem& item,
                                                      bool name_order);

// The four lines of a price tag, each 24 characters: name, rest of the
// name and size, code, price.
std::array<std::string, kTagLines> TagLines(const LabelItem& item);

// The test patterns, line by line.
const std::vector<std::string>& BinTestPattern();
const std::vector<std::string>& TagTestPattern();
void PrintTestPattern(LabelRun& run, bool bins);

// How a dot-matrix run ended.
enum class DotEnd {
  kComplete,   // every label printed, the last row of tags full
  kPartRow,    // every label printed, the last row of tags with blank slots
  kCancelled,  // Escape
};

// Prints the labels of the marked items of `area` from its current record;
// Escape is looked for after every label (and every row of tags). Ends
// with a line feed either way.
DotEnd PrintBinLabels(App& app, LabelRun& run, workarea::Area& area, bool name_order);
DotEnd PrintTags(App& app, LabelRun& run, workarea::Area& area);

}  // namespace vantor::labels

#endif  // VANTOR_LABELS_DOT_MATRIX_H_
