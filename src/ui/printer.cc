/*
 * Sends the printer's control strings and moves printer output between the printer and a text
 * file. PRFILE is the state shared by these functions: PRTFILE sets it once the channel has taken
 * the file, EndPrintToFile clears it, and the control strings and the ready test look at it first.
 * PRTFILE ends an earlier redirection before it asks for a name, so each way out short of success
 * leaves PRFILE false.
 */
#include "ui/printer.h"

#include <vector>

#include "platform/device/file_services.h"
#include "platform/device/printer_strings.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::ui {
namespace {

Status SendControl(App& app, const std::string& bytes) {
  if (app.PRFILE || bytes.empty() || app.printer() == nullptr) return Status::Ok();
  return device::SendPrinterControl(*app.printer(), bytes);
}

// Fills with the standard colour in force at the call, so a caller that changed colours restores
// them first.
void ClearBelowMenu(App& app) {
  app.grid().Fill(4, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
}

void NotRedirected(App& app) {
  MSG(app, "Printer Output Was Not", "Re-Directed To Text File");
}

}  // namespace

bool AskOutputName(App& app, std::string* name, std::string_view extension,
                   std::string_view procedure, std::string_view variable) {
  const term::ColourSetting caller = app.colour();
  const std::string box = MAKEBOX(app, 11, 20, 14, 60, "n/w");
  C4(app);
  // The label's 18 characters fill columns 25 to 42, its 8 blanks lie under the field at 43 to 50,
  // and the extension starts at 51.
  Say(app, 13, 25, " Output Filename :        " + std::string(extension) + " ");
  widgets::Form form;
  form.Add({.row = 13,
            .col = 43,
            .var = name,
            .name = std::string(variable),
            .picture = "@AK !!!!!!!!"});
  const bool confirm = app.ui().confirm;
  // Switched on for this one read; the caller's setting is put back straight after it.
  app.ui().confirm = true;
  CURSON(app);
  const widgets::FormResult r = form.Read(app.ui(), procedure);
  app.ui().confirm = confirm;
  // The box is not taken down: the screen under the menu is cleared.
  app.colour() = caller;
  ClearBelowMenu(app);
  // End of input counts as a cancel, like Escape.
  return r.key != term::key::kEscape && r.key != term::key::kEof;
}

void EndPrintToFile(App& app) {
  if (!app.PRFILE) return;
  if (device::PrintChannel* channel = app.printer()) {
    (void)channel->SetPrinter(false);
    (void)channel->SelectPrinter();
  }
  app.PRFILE = false;
}

// Codes that do not decode show the message lines and give "", which SendControl treats as nothing
// to send.
std::string MAKEPSTRIN(App& app, std::string_view text) {
  Result<std::string> bytes = device::DecodePrinterCodes(text);
  if (bytes.ok()) return *bytes;
  MSG(app, std::vector<std::string>(device::kInvalidPrinterStringLines.begin(),
                                    device::kInvalidPrinterStringLines.end()));
  return "";
}

Status PR_COMPRES(App& app) { return SendControl(app, app.XP_COMPRES); }
Status PR_RESET(App& app) { return SendControl(app, app.XP_RESET); }

void PRTFILE(App& app) {
  ClearBelowMenu(app);
  Say(app, 3, 1, app.BOXLINE2);
  EndPrintToFile(app);
  // Padded to eight characters, the width of the name field; the blank is trimmed before ".TXT" is
  // added.
  app.ADDFL = "REPORTS ";
  if (!AskOutputName(app, &app.ADDFL, ".TXT", "PRTFILE", "ADDFL") ||
      value::AllTrim(app.ADDFL).empty()) {
    NotRedirected(app);
    return;
  }
  app.ADDFL = value::AllTrim(app.ADDFL) + ".TXT";
  // A name that cannot be joined to the data directory ends like a cancel, without the error box.
  Result<std::filesystem::path> path = device::SafeJoin(app.data_dir(), app.ADDFL);
  if (!path.ok()) {
    NotRedirected(app);
    return;
  }
  if (device::FileExists(*path)) {
    BEEP(app, 1);
    if (!MSG_YN(app, "  Overwrite Existing " + app.ADDFL + " ?")) {
      NotRedirected(app);
      return;
    }
  }
  device::PrintChannel* channel = app.printer();
  // A missing channel becomes an error status, so it takes the same path as a file that cannot be
  // created.
  const Status s = channel ? channel->SelectFile(device::ResolvePath(*path),
                                                 device::PrintChannel::FileMode::kNew)
                           : Status::NotSupported("printer output is not set up");
  if (!s.ok()) {
    (void)app.ShowError("Cannot create " + app.ADDFL, s, {});
    NotRedirected(app);
    return;
  }
  // Set last: from here on PR_COMPRES and PR_RESET send nothing and PrinterReady answers true at
  // once.
  app.PRFILE = true;
}

bool PrinterReady(App& app, std::string_view question) {
  if (app.PRFILE) return true;
  for (;;) {
    // Fetched again on each round, so a channel or printer that becomes ready while the question
    // is up is noticed.
    const device::PrintChannel* printer = app.printer();
    if (printer != nullptr && printer->Ready()) return true;
    if (!MSG_YN(app, question)) return false;
  }
}

}  // namespace vantor::ui
