/*
 * Asks where a report goes, switches printer output to match and puts it back afterwards. A caller
 * runs ChooseReportTarget, prints if it returned true, then passes the same target to
 * FinishReport. The two share app.PRFILE, which is true while output goes to a file.
 */
#include "shell/reports_target.h"

#include "platform/device/file_services.h"
#include "platform/term/key.h"
#include "ui/file_viewer.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/printer.h"

namespace vantor::shell {
namespace {

// The values are the positions in the menu below; Quit, the fourth, has none and falls to
// `default`.
enum Choice { kScreen = 1, kPrinter = 2, kTextFile = 3 };

std::filesystem::path ScreenReportPath(const App& app) {
  return device::ResolvePath(app.data_dir() / kScreenReport);
}

// Printer output to a new, empty SCREEN.REP.
bool StartScreenReport(App& app) {
  device::PrintChannel* printer = app.printer();
  if (printer != nullptr) (void)printer->SelectPrinter();
  const App::Outcome outcome = app.Retrying(
      "Cannot write the screen report SCREEN.REP",
      [&] {
        // The old report is erased inside the retried step, so a Retry repeats both the erase and
        // the opening.
        Status s = device::EraseIfExists(ScreenReportPath(app));
        if (s.ok() && printer != nullptr) {
          s = printer->SelectFile(ScreenReportPath(app),
                                  device::PrintChannel::FileMode::kNew);
        }
        return s;
      },
      false);
  if (outcome != App::Outcome::kDone) return false;
  // Set only after success, so a failed start does not make the next report take kAlready.
  app.PRFILE = true;
  app.ADDFL = kScreenReport;
  return true;
}

void ShowScreenReport(App& app) {
  // Escape returns before the erase below; a file left that way is erased when the next screen
  // report starts.
  if (app.keyboard().LastKey() == term::key::kEscape) return;
  const std::filesystem::path path = ScreenReportPath(app);
  if (!device::FileExists(path)) {
    ui::MSG(app, "File SCREEN.REP Not Found.", "No Screen Report Available.");
    return;
  }
  ui::KFREAD(app, kScreenReport);
  (void)device::EraseIfExists(path);
}

}  // namespace

bool ChooseReportTarget(App& app, ReportTarget* target) {
  if (app.PRFILE) {
    *target = ReportTarget::kAlready;
    return true;
  }
  app.grid().Write(3, 1, app.BOXLINE2, app.colour().standard());
  app.grid().Fill(4, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
  switch (ui::MENU_V(app, "\xB4 REPORT TO \xC3", " Screen    ", " Printer   ",
                     " Text File ", " Quit      ")) {
    case kScreen:
      *target = ReportTarget::kScreen;
      return StartScreenReport(app);
    case kPrinter:
      *target = ReportTarget::kPrinter;
      return true;
    case kTextFile:
      *target = ReportTarget::kTextFile;
      ui::PRTFILE(app);
      // PRTFILE's result is read from PRFILE, which was false on entry.
      return app.PRFILE;
    default:
      return false;
  }
}

void FinishReport(App& app, ReportTarget target) {
  // With kAlready the file was chosen before this report, so it stays open for the next one.
  if (target != ReportTarget::kScreen && target != ReportTarget::kTextFile) return;
  app.PRFILE = false;
  // Output leaves SCREEN.REP before the viewer reads it.
  if (app.printer() != nullptr) (void)app.printer()->SelectPrinter();
  if (target == ReportTarget::kScreen) ShowScreenReport(app);
}

}  // namespace vantor::shell
