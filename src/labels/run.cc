/*
 * Walks the marked items for the label loops and polls for Escape.
 */
#include "labels/run.h"

#include "platform/term/key.h"

namespace vantor::labels {

void ForEachMarked(LabelRun& run, workarea::Area& area,
                   const std::function<bool(const LabelItem&)>& each) {
  while (!area.Eof()) {
    Result<LabelItem> item = ReadItem(area);
    if (!item.ok()) {
      run.read_status = item.status();
      return;
    }
    // Unmarked records are passed over; when `each` returns false the area stays on that item's
    // record.
    if (item->PRTFLAG && (!each(*item) || !run.status().ok())) return;
    if (Status s = area.Skip(); !s.ok()) {
      run.read_status = s;
      return;
    }
  }
}

bool EscapePressed(App& app) { return app.keyboard().Poll() == term::key::kEscape; }

}  // namespace vantor::labels
