// The frame every printed report shares: the reminder about marked items,
// the printer test, the compressed-print check, the wait box, Escape seen
// before each item, the printer reset and the page eject.
//
// A report is built as a ui::Report and printed by PrintReport.
#ifndef VANTOR_REPORTS_FRAME_H_
#define VANTOR_REPORTS_FRAME_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "ui/printed_report.h"

namespace vantor::reports {

using core::App;

using ui::CompressedOk;
using ui::PrintOptions;
using ui::PrintReport;
using ui::Report;

// The reminder lines "Reminder - Only Marked Items Are Included", `second`,
// and the three lines telling how to mark and cancel.
std::vector<std::string> MarkedReminder(std::string_view second);

// Shows `lines` in the message box; false when the user pressed Escape.
bool Remind(App& app, const std::vector<std::string>& lines);
// The printer test: true while printing to a file, else once the printer
// is ready (false when the user gave up).
bool PrinterOk(App& app);

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_FRAME_H_
