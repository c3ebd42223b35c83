// One label run: where its bytes go, how many labels each item gets, where
// the next label goes on the page, and whether it was cancelled.
#ifndef VANTOR_LABELS_RUN_H_
#define VANTOR_LABELS_RUN_H_

#include <functional>
#include <string>

#include "core/app.h"
#include "labels/barcode.h"
#include "labels/items.h"
#include "labels/stream.h"
#include "platform/base/status.h"
#include "platform/device/print_channel.h"
#include "platform/workarea/area.h"

namespace vantor::labels {

using core::App;

// Ten characters per inch and the compressed pitch of the laser printer.
inline const std::string PITCH10 = std::string(1, kEsc) + "&k0S";
inline const std::string PITCH15 = std::string(1, kEsc) + "&k2S";

struct LabelRun {
  explicit LabelRun(device::PrintChannel& channel) : out(channel) {}

  Stream out;
  CopyRule rule = CopyRule::kFixed;
  Decimal LCOUNT = Decimal(1);  // the fixed count
  bool SMALLCODE = true;        // small bar-code labels, else large
  bool DONE = false;            // Escape was pressed: stop after this label
  int ROW = 1;                  // where the next laser label goes
  int COL = 2;
  Status read_status;  // the first failure reading the inventory

  Decimal Copies(const LabelItem& item) const { return CopyCount(rule, LCOUNT, item); }
  // The first failure of the run: sending, then reading.
  Status status() const { return out.ok() ? read_status : out.status(); }
};

// Calls `each` for every marked item of `area` from the current record to
// the end, in the area's order, while it returns true and nothing failed.
// A record that cannot be read stops the run with its failure in
// run.read_status.
void ForEachMarked(LabelRun& run, workarea::Area& area,
                   const std::function<bool(const LabelItem&)>& each);

// Whether Escape is waiting; takes the key waiting, never waits.
bool EscapePressed(App& app);

}  // namespace vantor::labels

#endif  // VANTOR_LABELS_RUN_H_
