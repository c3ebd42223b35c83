// A printout built first as parts of lines (the heading, one part per
// item with the group lines that go before it, the closing lines) and
// then sent through the printer channel by PrintReport, which looks at the
// keyboard before every item so that Escape cancels it; with the
// wait box, the printer reset and the page eject around it.
#ifndef VANTOR_UI_PRINTED_REPORT_H_
#define VANTOR_UI_PRINTED_REPORT_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"

namespace vantor::ui {

using core::App;

class Report {
 public:
  // A line of the part being built (the heading before the first item),
  // begun with CR LF.
  void Line(std::string_view line) { bytes_.append("\r\n").append(line); }
  // A page eject (form feed) in the part being built.
  void Eject() { bytes_.push_back('\f'); }
  // Starts the lines of the next item (group lines of the item go in it).
  void StartItem() { parts_.push_back({bytes_.size(), true}); }
  // Lines after the last item (parts opened by Closing go without a look
  // at the keyboard).
  void Closing() { parts_.push_back({bytes_.size(), false}); }

  // Everything, as printed when nothing cancels.
  const std::string& bytes() const { return bytes_; }
  // Where each part after the first starts in bytes(), and whether it is
  // an item's.
  struct Part {
    size_t start;
    bool item;
  };
  const std::vector<Part>& parts() const { return parts_; }
  // Every line, as printed when nothing cancels.
  std::vector<std::string> AllLines() const;

 private:
  std::string bytes_;
  std::vector<Part> parts_;
};

struct PrintOptions {
  bool wide = false;         // the compressed-print string goes first
  bool reset = true;         // the printer reset string goes at the end
  bool eject_at_end = true;  // a page eject at the end (always after a cancel)
  std::string wait = " Creating Report - ESCAPE To Cancel ";
  // What a cancelled report ends with, as printed.
  std::string cancelled = "\r\n\r\nPRINTOUT CANCELLED BY USER";
};

// Prints `report` through the printer channel with the wait box up and
// the screen echo off. Escape waiting before an item is taken and ends
// the report with `options.cancelled`. Either way the reset string (when
// asked for) and a page eject follow. A failed write is shown in the error
// box. Returns false when cancelled or failed (or there is no printer).
bool PrintReport(App& app, const Report& report, const PrintOptions& options);

// For wide printouts: unless printing to a file or to a PDF port (which
// sets wide lines 132 columns across by itself), when no compressed-print
// string is set, asks the user to set the printer; false on Escape.
bool CompressedOk(App& app);

}  // namespace vantor::ui

#endif  // VANTOR_UI_PRINTED_REPORT_H_
