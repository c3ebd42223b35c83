// The audit trail of a new item: what was stored, printed on the printer
// or into the report file standing in for it.
#include <string>
#include <vector>

#include "inventory/item/print.h"
#include "inventory/window/window_internal.h"
#include "platform/device/print_channel.h"
#include "platform/editor/memo_lines.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "platform/workarea/area.h"
#include "ui/dates.h"

namespace vantor::inventory::win {

// Builds the whole trail in memory from the current record, and PrintAuditTrail prints it only
// once that has succeeded, so a record that cannot be read leaves no half-printed page.
Result<std::vector<std::string>> AuditTrailLines(App& app) {
  PrintedFields f(app.areas().Current());
  std::vector<std::string> lines = {
      "",
      "New Item For Location: " + app.XLOC +
          "       Date Entered: " + value::Upper(ui::FORMDATE(app)),
      "",
  };
  AddItemLines(f, lines);
  lines.insert(
      lines.end(),
      {"Base Stock...: " + f.Number("BASTOCK"), "Onhand.......: " + f.Number("ONHAND"),
       "Re-Order Pt..: " + f.Number("ROP"), "Re-Order Qty.: " + f.Number("ROQ"), ""});
  const std::string notes = f.Text("NOTES");
  // Tested once, after the last field is read; on failure the lines gathered so far are dropped.
  if (!f.status().ok()) return f.status();
  if (!notes.empty()) {
    lines.push_back("Text:");
    lines.push_back("");
    for (const std::string& line : editor::MemoLines(notes, kPrintedNotesWidth)) {
      std::string shown = value::TrimRight(line);
      // Blank lines within the notes are left out: "A", "", "B" prints as two lines.
      if (!shown.empty()) lines.push_back(std::move(shown));
    }
  }
  return lines;
}

Status PrintAuditTrail(App& app) {
  device::PrintChannel* printer = app.printer();
  // Having no printer counts as success, and the record is not read.
  if (printer == nullptr) return Status::Ok();
  Result<std::vector<std::string>> lines = AuditTrailLines(app);
  if (!lines.ok()) return lines.status();
  const bool console = printer->console();
  printer->set_console(false);
  Status printed = PrintLines(*printer, *lines);
  // Put back before the status is returned, so a failed print restores the echo setting too.
  printer->set_console(console);
  return printed;
}

}  // namespace vantor::inventory::win
