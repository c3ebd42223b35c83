/*
 * Runs the item operation that ACTIONFL names, and gives the totals and price-level steps entry
 * points of their own. BSHOP compares the text exactly, and a value it doesn't know does nothing.
 * Reads and stores of the record go through utilities::Retrying with a message naming what failed.
 */
#include "inventory/item.h"

#include "inventory/buffer.h"
#include "inventory/history.h"
#include "utilities/work.h"

namespace vantor::inventory {

void BSHOP(App& app) {
  const std::string& action = app.ACTIONFL;
  if (action == "INITIAL") {
    ClearBuffer(app);
  } else if (action == "RETRIEVE") {
    utilities::Retrying(app, "Cannot read the item", [&] { return RetrieveBuffer(app); });
  } else if (action == "DISPSTATS") {
    DISPSTATS(app);
  } else if (action == "GETSTATS") {
    GETSTATS(app);
  } else if (action == "REPLACE") {
    // FIXYTD works on the record just stored, so it runs only when Retrying returns true.
    if (utilities::Retrying(app, "Cannot store the item",
                            [&] { return ReplaceBuffer(app); })) {
      FIXYTD(app);
    }
  }
}

void PaintBuffer(App& /*app*/) {}

void RECALC(App& app) {
  utilities::Retrying(app, "Cannot store the item's year-to-date totals",
                      [&] { return StoreTotals(app).status(); });
}

void CHECKTOTAL(App& /*app*/) {}

void FIXYTD(App& app) {
  utilities::Retrying(app, "Cannot store the item's price levels",
                      [&] { return FixYtd(app); });
}

void RECDELETE(App& /*app*/) {}
void TEXTEDIT(App& /*app*/) {}
int64_t GETRECORD(App& app, std::string_view /*by*/) {
  return app.areas().Current().InUse() ? app.areas().Current().RecNo() : 0;
}

}  // namespace vantor::inventory
