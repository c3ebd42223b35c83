// The browse both record keepers share: the frame, title and key bar, the
// moving keys, cell edits in place, F5 deleting the current record, Ins,
// and Escape or F10 leaving. Only the files of this folder use it.
#ifndef VANTOR_POS_SALESLOG_LOG_BROWSE_H_
#define VANTOR_POS_SALESLOG_LOG_BROWSE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "platform/browser/area_source.h"
#include "platform/browser/browser.h"
#include "platform/device/print_channel.h"
#include "platform/workarea/area.h"
#include "ui/box.h"

namespace vantor::pos::saleslog {

using core::App;

// One column: heading and field.
struct LogColumn {
  std::string_view heading;
  std::string_view field;
};

struct LogScreen {
  std::string title;  // " POS EXIT TOTALS "
  std::string keys;   // the key bar's text
  std::string procedure;
  std::vector<LogColumn> columns;
  // Keys of the screen's own (F1, F4, F6); kContinue hands the key on to
  // the shared ones.
  std::function<browser::Action(browser::Browser&, const browser::KeyEvent&)> command;
};

// Runs the browse over the table open in `area` (its index controlling)
// from its current record until Escape or F10, then clears the screen.
void RunLogBrowse(App& app, workarea::Area& area, const LogScreen& screen);

// The attribute of the frame, the title and the status row 0.
uint8_t ScreenAttr(App& app);

// A help page's lines by screen row (shown with ui::HelpBox).
using HelpLine = ui::BoxLine;

// The access refusal of a record keeper for a level below 3: its first line,
// then the lines that send the user to the administrator, indented by
// `indent` blanks. True when the level suffices.
bool HasLogAccess(App& app, std::string_view first, int indent);

// Printing a report page: `lines` to the printer with the screen echo off,
// with `compressed` the compressed-print string before them and the reset
// string after them, with `eject` a page eject after them unless output goes
// to a file; the wait box shows meanwhile. Failures show the error box.
void PrintReport(App& app, const std::vector<std::string>& lines, bool compressed,
                 bool eject);

}  // namespace vantor::pos::saleslog

#endif  // VANTOR_POS_SALESLOG_LOG_BROWSE_H_
