// A print job's bytes laid out on pages, as a printer would put them on
// paper: the model the PDF output draws. Knows only the byte stream:
//
//   - code page 437 text, each character one column at the pitch in use;
//   - CR back to the left margin, LF down a line (to the next page past
//     the last line), FF to the next page; text past the right margin goes
//     on at the start of the next line;
//   - 80 columns across, 132 after the compressed-print string (and after
//     the PCL pitch ESC&k2S), 80 again after the printer reset string; a
//     job of plain text (no PCL placing) with a line past 80 columns is
//     set 132 wide from its first byte;
//   - the PCL commands label sheets are drawn with: ESC&a placing (rows,
//     columns, decipoints), ESC*p moves in dots, ESC*c filled rectangles,
//     ESC&k pitch, ESC E printer reset (which ends a page holding marks).
//
// Every other escape sequence and control byte is dropped.
//
// Positions are in dots, 300 to the inch, from the top left corner of the
// paper. The text area is 8 inches wide, centred across the paper, with
// half an inch above and below it; lines are 1/6 inch apart.
#ifndef VANTOR_PLATFORM_DEVICE_PRINT_PAGES_H_
#define VANTOR_PLATFORM_DEVICE_PRINT_PAGES_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/device_settings.h"

namespace vantor::device {

inline constexpr double kDotsPerInch = 300;

struct PaperSize {
  double width = 0, height = 0;  // dots
};
PaperSize SizeOf(Paper paper);

// Characters set one after another on one baseline, `advance` dots apart.
struct TextRun {
  double x = 0, y = 0;  // left end of the first character; y its baseline
  double advance = 0;
  std::u32string text;  // neither starts nor ends with a blank

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// A filled rectangle (the bars of a bar code, rules).
struct Box {
  enum class Fill { kBlack, kWhite, kGrey };
  double x = 0, y = 0, width = 0, height = 0;
  Fill fill = Fill::kBlack;

  friend bool operator==(const Box&, const Box&) = default;
};

struct Page {
  std::vector<TextRun> text;
  std::vector<Box> boxes;
  bool empty() const { return text.empty() && boxes.empty(); }
};

struct PrintedPages {
  PaperSize paper;
  std::vector<Page> pages;  // at least one
  // What may not come out right on paper, for the end of the job:
  // "page 2: a bar code 7.45 in from the left runs off the paper with its
  // quiet zones; it may not scan".
  std::vector<std::string> notes;
};

struct PageSetup {
  Paper paper = Paper::kLetter;
  std::string compressed;         // the compressed-print string ("" none)
  std::string reset;              // the printer reset string ("" none)
  bool start_compressed = false;  // 132 columns from the first byte
};

// Lays out `bytes`. Never fails: what cannot be read is dropped.
PrintedPages LayOutPages(std::string_view bytes, const PageSetup& setup);

// The widest line of `bytes` in characters: the longest run of bytes that
// are neither CR, LF nor FF.
size_t WidestLine(std::string_view bytes);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_PRINT_PAGES_H_
