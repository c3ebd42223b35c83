// The audit trail of a new item: what was stored, printed on the printer
// or into the report file standing in for it.
#include <string>
#include <vector>

#include "inventory/win_internal.h"
#include "platform/device/print_channel.h"
#include "platform/editor/memo_lines.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "platform/workarea/area.h"
#include "ui/dates.h"

namespace vantor::inventory::win {
namespace {

// The width the notes are wrapped to: a 70-letter word followed by " tail" takes 75 columns and
// stays on one line, while a further " end" would need 79 and moves to the next.
constexpr int kNotesWidth = 76;

// Reads fields of the current record as printed: texts as stored, numbers
// with their field's decimals and no leading blanks. The first failure is
// kept and the fields after it read as "".
class Fields {
 public:
  // Only a reference to the area is kept, so the area must outlive this object and stay on the
  // same record while fields are read.
  explicit Fields(const workarea::Area& area) : area_(area) {}

  std::string Text(std::string_view name) {
    const Result<value::Value> v = Read(name);
    return v.ok() ? v->text() : std::string();
  }
  std::string Number(std::string_view name) {
    const Result<value::Value> v = Read(name);
    if (!v.ok()) return {};
    const int i = area_.table().FieldIndex(name);
    // The decimals come from the table's field, so 1.5 in a field with two decimals prints as
    // "1.50".
    return v->number().ToFixed(area_.table().field(i).decimals);
  }
  std::string YesNo(std::string_view name) {
    const Result<value::Value> v = Read(name);
    // A failed read also gives "No", so the answer means nothing until status() has been checked.
    return v.ok() && v->logical() ? "Yes" : "No";
  }
  const Status& status() const { return status_; }

 private:
  Result<value::Value> Read(std::string_view name) {
    // Once a read has failed, later ones return that same failure without touching the area, which
    // lets a caller read many fields and check once.
    if (!status_.ok()) return status_;
    Result<value::Value> v = area_.Get(name);
    if (!v.ok()) status_ = v.status();
    return v;
  }

  const workarea::Area& area_;
  Status status_;
};

}  // namespace

// Describes the area's current record, so the new item must be current when this is called. The
// location and date come from the app instead.
Result<std::vector<std::string>> AuditTrailLines(App& app) {
  Fields f(app.areas().Current());
  std::vector<std::string> lines = {
      "",
      "New Item For Location: " + app.XLOC +
          "       Date Entered: " + value::Upper(ui::FORMDATE(app)),
      "",
      "Item Name....: " + f.Text("PROD") + "  " + f.Text("SIZE"),
      "Item Code....: " + f.Text("PLU"),
      "Department...: " + f.Text("CLASS"),
      "Pack Qty.....: " + f.Number("PKG"),
      "Wholsale Cost: " + f.Number("UNITCOST"),
      "Adjusted Cost: " + f.Number("ADJCOST"),
      "Unit Price...: " + f.Number("UNITPRICE"),
      "Supplier.....: " + f.Text("SUPPLIER"),
      "Suppl's Code.: " + f.Text("VENDCODE"),
      "Taxable......: T1-" + f.YesNo("TX1") + "  T2-" + f.YesNo("TX2"),
      "Base Stock...: " + f.Number("BASTOCK"),
      "Onhand.......: " + f.Number("ONHAND"),
      "Re-Order Pt..: " + f.Number("ROP"),
      "Re-Order Qty.: " + f.Number("ROQ"),
      "",
  };
  const std::string notes = f.Text("NOTES");
  // Covers all the reads above, the notes included; no partly filled trail is returned.
  if (!f.status().ok()) return f.status();
  if (!notes.empty()) {
    lines.push_back("Text:");
    lines.push_back("");
    for (const std::string& line : editor::MemoLines(notes, kNotesWidth)) {
      std::string shown = value::TrimRight(line);
      // Empty lines within the notes are dropped, so "first line", a blank line and "end" print as
      // two lines.
      if (!shown.empty()) lines.push_back(std::move(shown));
    }
  }
  return lines;
}

Status PrintAuditTrail(App& app) {
  device::PrintChannel* printer = app.printer();
  if (printer == nullptr) return Status::Ok();
  // The lines are gathered before the printer is touched, so a failed read prints nothing and
  // changes no printer setting.
  Result<std::vector<std::string>> lines = AuditTrailLines(app);
  if (!lines.ok()) return lines.status();
  const bool console = printer->console();
  printer->set_console(false);
  Status s = printer->SetPrinter(true);
  for (const std::string& line : *lines) {
    if (s.ok()) s = printer->PrintLine(line);
  }
  if (s.ok()) s = printer->Eject();
  // Runs even after a printing failure, so that the printer is switched off and the console
  // setting restored on either outcome.
  const Status off = printer->SetPrinter(false);
  printer->set_console(console);
  // The earliest failure is reported; one from switching off counts only if all before it
  // succeeded.
  return s.ok() ? off : s;
}

}  // namespace vantor::inventory::win
