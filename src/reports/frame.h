// The frame every printed report shares: the reminder about marked items,
// the printer test, the compressed-print check, the wait box, Escape seen
// before each item, the printer reset and the page eject.
//
// A report is built first as chunks of lines (the heading, one chunk per
// item with the group lines that go before it, the closing lines) and then
// printed by Print, which looks at the keyboard before every item chunk.
#ifndef VANTOR_REPORTS_FRAME_H_
#define VANTOR_REPORTS_FRAME_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"

namespace vantor::reports {

using core::App;

// One part of a report: lines printed together, as printed (each line
// begun with CR LF).
struct Chunk {
  bool item = false;  // an item's lines: Escape is looked for before them
  std::string bytes;
};

class Report {
 public:
  // A line of the part being built (the heading before the first item).
  void Line(std::string_view line) { Current(false).bytes.append("\r\n").append(line); }
  // Starts the lines of the next item (group lines of the item go in it).
  void StartItem() { chunks_.push_back({true, {}}); }
  // Lines after the last item (chunks opened by Closing go without a look
  // at the keyboard).
  void Closing() { chunks_.push_back({false, {}}); }

  const std::vector<Chunk>& chunks() const { return chunks_; }
  // Every line, as printed when nothing cancels.
  std::vector<std::string> AllLines() const;

 private:
  Chunk& Current(bool item);
  std::vector<Chunk> chunks_;
};

// The reminder lines "Reminder - Only Marked Items Are Included", `second`,
// and the three lines telling how to mark and cancel.
std::vector<std::string> MarkedReminder(std::string_view second);

// Shows `lines` in the message box; false when the user pressed Escape.
bool Remind(App& app, const std::vector<std::string>& lines);
// The printer test: true while printing to a file, else once the printer
// is ready (false when the user gave up).
bool PrinterOk(App& app);
// For wide reports: unless printing to a file, when no compressed-print
// string is set, asks the user to set the printer; false on Escape.
bool CompressedOk(App& app);

struct PrintOptions {
  bool wide = false;   // the compressed-print string goes first
  bool reset = true;   // the printer reset string goes at the end
  std::string wait = " Creating Report - ESCAPE To Cancel ";
};

// Prints `report` through the printer channel with the wait box up and
// the screen echo off. Escape waiting before an item is taken and ends
// the report with an empty line and "PRINTOUT CANCELLED BY USER". Either
// way the reset string (when asked for) and a page eject follow. A failed
// write is shown in the error box. Returns false when cancelled or failed.
bool Print(App& app, const Report& report, const PrintOptions& options);

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_FRAME_H_
