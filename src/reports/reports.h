// The reports of the Reports menu and the price list and catalogue of the
// Sales menu. Each asks its questions, reads the current location's
// inventory (the inventory report all locations' too) and prints through
// the printer channel, wherever the menu sent printer output.
#ifndef VANTOR_REPORTS_REPORTS_H_
#define VANTOR_REPORTS_REPORTS_H_

#include "core/app.h"

namespace vantor::reports {

using core::App;

// Stock reports.
void ONHAND(App& app);     // inventory, this location or all of them
void AUDIT(App& app);      // values
void LOWSTOCK(App& app);   // low stock
void OVERSTOCK(App& app);  // overstock
void ORDSOPEN(App& app);   // on order
void ORDSRECVD(App& app);  // received
void SUPPLIERS(App& app);  // items by supplier
void PLIST(App& app);      // price list
void CATALOG(App& app);    // catalogue

// Sales reports.
void SALES(App& app);     // year-to-date, week by week or weekly summary
void TOP10(App& app);     // best sellers
void ANALYSIS(App& app);  // item analysis

}  // namespace vantor::reports

#endif  // VANTOR_REPORTS_REPORTS_H_
