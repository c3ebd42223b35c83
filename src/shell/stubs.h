// Procedures the menus and the start-up call that belong to functions not
// built yet. Each says so in a message box (NotBuiltYet) and keeps the name
// the rest of the program knows it by; the function that lands replaces its
// body (or moves it to its own folder and drops it from here).
#ifndef VANTOR_SHELL_STUBS_H_
#define VANTOR_SHELL_STUBS_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "inventory/browse/browse.h"
#include "inventory/marks/marks.h"
#include "inventory/window/window.h"
#include "inventory/yearend/yearend.h"
#include "labels/labels.h"
#include "pos/pos.h"
#include "purchasing/orders.h"
#include "reports/reports.h"
#include "stock/posting/sales_posting.h"
#include "stock/stock.h"
#include "ui/message.h"
#include "utilities/backup/backup.h"
#include "utilities/export/export.h"

namespace vantor::shell {

using core::App;

// The message of a function not built yet (ui/).
using ui::kNotBuiltYet;
using ui::NotBuiltYet;

// Inventory menu (the item screens, the table view and the marks are in
// inventory/).
using inventory::ADDREC;
using inventory::BRWS;
using inventory::FINDREC;
using inventory::FLAGOFF;
using purchasing::ORMENU;  // purchasing/
// Stock receipts, adjustments, returns, transfers and copies (stock/).
using stock::ICOPY;
using stock::INVREAD;
using stock::SHIPMENT;
using stock::STOCKRETUR;
using stock::TRANS;

// Sales menu.
using inventory::YRCLOSE;  // inventory/yearend/
using inventory::YREV;
using labels::LAB;       // labels/
using pos::POS;          // pos/
using reports::CATALOG;  // reports/
using reports::PLIST;
using stock::KBDREAD;  // stock/
using stock::PLUREAD;

// Reports menu (reports/).
using reports::ANALYSIS;
using reports::AUDIT;
using reports::LOWSTOCK;
using reports::ONHAND;
using reports::ORDSOPEN;
using reports::ORDSRECVD;
using reports::OVERSTOCK;
using reports::SALES;
using reports::SUPPLIERS;
using reports::TOP10;

// Utility menu (utilities/).
using utilities::BU;
using utilities::EXPORT;
using utilities::FLBROWSE;
using utilities::RESTORE;

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_STUBS_H_
