// What the order procedures share inside this folder.
#ifndef VANTOR_PURCHASING_ORDERS_INTERNAL_H_
#define VANTOR_PURCHASING_ORDERS_INTERNAL_H_

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/table/journal.h"
#include "platform/value/decimal.h"
#include "platform/workarea/area.h"
#include "purchasing/order_rules.h"

namespace vantor::purchasing {

// What an order is built for.
struct OrderRequest {
  Basis basis = Basis::kBlank;
  Decimal order_cost, overhead;  // the just-in-time basis
  std::string supplier;          // padded to the field; blank: the marked items
  bool supplier_blank = true;
  int month = 0;           // the monthly basis, 1 to 12
  std::string month_name;  // "January" ..., "" for other bases
};

// Writes each (record, value) into projection field `field` of the
// inventory open in `inventory`; a value that does not fit is not stored
// and the item's code is added to `unfit` unless its record is in `listed`
// (the records whose codes are there already).
Status StoreProjections(workarea::Area& inventory, int field,
                        const std::vector<std::pair<int64_t, Decimal>>& values,
                        const std::set<int64_t>& listed, std::vector<std::string>* unfit);

// Tells how many items' figures did not fit, and the first codes.
void ShowUnfit(App& app, const std::vector<std::string>& codes);

// The distinct non-blank values of text field `field` of the current
// inventory, as stored, in byte order; records marked deleted are left out.
Result<std::vector<std::string>> DistinctValues(App& app, std::string_view field);

// Whether file `name` of the data directory is an order file of the
// current location (see OrderFiles).
bool IsOrderFile(App& app, const std::string& name);

// The work area the inventory is opened in beside an order.
inline constexpr int kInventoryArea = 2;

// What posting and receiving read of an order line.
struct LineRead {
  int64_t recno = 0;
  std::string code, name, size;  // PLU, PROD, SIZE as stored
  Decimal items;                 // OQITEMS
  Decimal received;              // RECVD
  bool posted = false;           // WASREAD is set
  bool recorded = false;         // SREAD is set
};

// The lines of the order open in `order`, in record order (which becomes
// the area's order).
Result<std::vector<LineRead>> ReadOrderLines(workarea::Area& order);

// The record of the inventory item (open in `inventory` on its code index)
// with exactly `code`, trailing blanks aside; 0 when there is none. A blank
// code is never an item's.
Result<int64_t> FindItem(workarea::Area& inventory, const std::string& code);

// Whether `v` fits numeric field `field` of the table open in `area`
// (false when there is no such field).
bool FieldFits(const workarea::Area& area, std::string_view field, const Decimal& v);

// Changed records for a journal unit that writes them as given
// (table::Journal::Apply). CurrentRecord: the current record of the table
// open in `area`, unchanged as yet. SetFields: `fields` stored in it.
// ChangedRecord: record `recno` with `fields` set added to *changes (the
// area is left on it).
table::RecordChange CurrentRecord(workarea::Area& area);
Status SetFields(table::RecordChange* change,
                 const std::vector<std::pair<std::string_view, value::Value>>& fields);
Status ChangedRecord(workarea::Area& area, int64_t recno,
                     const std::vector<std::pair<std::string_view, value::Value>>& fields,
                     std::vector<table::RecordChange>* changes);

// Sends `lines`, each begun with CR LF, to the printer (not the screen),
// then a page eject. REQUIRES: app.printer().
Status PrintLines(App& app, const std::vector<std::string>& lines);

// Work With An Existing Order: one of the location's order files chosen,
// then the sub-menu of what to do with it until Quit. Leaves the selected
// work area closed. False when the order menu is to be left.
bool WorkWithOrder(App& app);

}  // namespace vantor::purchasing

#endif  // VANTOR_PURCHASING_ORDERS_INTERNAL_H_
