// Where a report of the Reports menu goes: the screen (through SCREEN.REP
// and the report viewer), the printer, or a text file.
#ifndef VANTOR_SHELL_REPORTS_TARGET_H_
#define VANTOR_SHELL_REPORTS_TARGET_H_

#include "core/app.h"

namespace vantor::shell {

using core::App;

enum class ReportTarget {
  kAlready,  // printer output already went to a text file; nothing asked
  kScreen,
  kPrinter,
  kTextFile,
};

// Asks where the report goes, unless printer output already goes to a
// text file, and sets printer output up for it. Returns false when the
// user quits (or a text file was not set up): no report then.
bool ChooseReportTarget(App& app, ReportTarget* target);

// After the report: a screen or text-file report closes the file and
// sends printer output back to the printer; a screen report is then shown
// (unless the report was left with Escape) and erased.
void FinishReport(App& app, ReportTarget target);

// The report file of screen reports.
inline constexpr const char* kScreenReport = "SCREEN.REP";

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_REPORTS_TARGET_H_
