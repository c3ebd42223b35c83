/*
 * Joins the reports' questions to the ui helpers: MarkedReminder builds the message lines, Remind
 * turns the user's Escape into false, and PrinterOk supplies the question asked while the printer
 * is not ready.
 */
#include "reports/frame.h"

#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"

namespace vantor::reports {

std::vector<std::string> MarkedReminder(std::string_view second) {
  return {"Reminder - Only Marked Items Are Included", std::string(second),
          "Command To Mark Some Or All Of The Items",
          "In Your Inventory. Press ESCAPE To Cancel", "Or Any Other Key To Continue."};
}

bool Remind(App& app, const std::vector<std::string>& lines) {
  ui::MSG(app, lines);
  return !ui::Escaped(app);
}

bool PrinterOk(App& app) {
  return ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again?");
}

}  // namespace vantor::reports
