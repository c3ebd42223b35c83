// Format upgrades: tables written in an earlier layout are brought to the
// current one. Each is told by the name of one field at a fixed position;
// a table already current is not touched, so running an upgrade again
// changes nothing.
//
// Every upgrade works on a copy: the table of the current layout is built
// under a scratch name, every record of the old table appended to it
// (fields matched by name, new fields blank, records marked deleted left
// out), the defaults set, the copy synced and then renamed over the
// original (.DBF and .DBT together, see platform/table/file_swap.h). A
// crash at any moment leaves the old table or the new one, never neither.
//
// The table must be closed by the caller (Locked otherwise). `starting`,
// when given, is called once the upgrade is known to be needed and before
// anything is changed: the caller shows its wait box there and removes it
// when the call returns. Each returns whether it upgraded; a failed create,
// append or rename is the Status, and the old table is then left as it was.
//
// A text wider than its field in the new layout is never cut unasked:
// every such text is listed to where.confirm_cut first, and when it says no
// (or is unset) the table is left as it was and the upgrade fails with
// InvalidArgument ("SL1INV.DBF is left in its old layout: the upgrade
// would cut 2 texts").
#ifndef VANTOR_DATA_UPGRADES_H_
#define VANTOR_DATA_UPGRADES_H_

#include <functional>
#include <string_view>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "platform/base/status.h"
#include "platform/table/file_swap.h"
#include "platform/table/table.h"

namespace vantor::data {

using UpgradeStarting = std::function<void()>;

// Changes made to each record of a copy after the append.
using RecordFix = std::function<Status(table::Table&)>;

// The copy every upgrade (and the inventory rebuild) makes, as described
// above: `old` (open, and so locked, until its files are replaced) is
// written anew in `layout` under `scratch_name`, `fix` (may be empty)
// applied to every record of the copy, and renamed over the original. On a
// failure before the renames the scratch files are removed and `old` is
// untouched. `where.fault_hook` is called at "<step>:built" (the copy
// complete) and at "<step>:renamed-N". The renames of `with` (files
// written and synced beside the original) are done after those of the
// copy, under the same marker, so that all the files change together.
// `extend` (may be empty) is called once on the copy after that, before it
// is closed, to add records of its own.
Status ReplaceByCopy(const DataDir& where, table::Table& old, Layout layout,
                     std::string_view scratch_name, const RecordFix& fix,
                     std::string_view step, const std::vector<table::SwapStep>& with = {},
                     const RecordFix& extend = {});

// RETAILER.CFG, at every start once it exists: upgraded through
// temp-z99.dbf when field 8 is not P_COMPRESS, or when P_WORD is narrower
// than kPasswordFieldWidth. No defaults: P_COMPRESS and P_RESET come out
// blank. NotFound when the table is missing.
Result<bool> UpgradeConfigTable(const DataDir& where);

// SALESLOG.DBF, at every start when it exists (false when it does not):
// upgraded through temp-z99.dbf when field 21 is not NOTAXSALE, and
// SALESLOG.NTX is erased (it is built again when missing).
Result<bool> UpgradeSalesLog(const DataDir& where, const UpgradeStarting& starting = {});

// RETLOC.DBF, at every start, through temp-z99.dbf. When field 2 is not
// LOCLINE1 (the oldest layout) every record gets STORENAME, EXITOT, CDATA
// false, STARTLINE 1, LOCLINEPOS true, PRTYPE 1, INVOICE 1001, ED_ENABLE
// false, PE true, OPTIONAL false, COPIES 1, SIG_LINE false, CDTRIGGER
// false, POSPORT "LPT1", CASHPORT "COM1", CDREPEAT 0. Otherwise, when field
// 37 is not CDREPEAT, every record gets SIG_LINE false, POSPORT "LPT1",
// CASHPORT "COM1", CDTRIGGER false, CDREPEAT 0 and keeps the rest.
// NotFound when the table is missing.
Result<bool> UpgradeLocationTable(const DataDir& where);

// <loc>INV.DBF, when location `loc` is selected: converted through
// TEMP999.DBF/.DBT when it has fewer than 133 fields. Every record with
// ADJCOST 0 gets ADJCOST = UNITCOST; when the old table had fewer than 132
// fields, every record with TAXABLE true gets TX1 and TX2 true. The index
// files are left to the caller, who rebuilds them next
// (PackAndIndexInventory). NotFound when the table is missing.
Result<bool> ConvertInventory(const DataDir& where, std::string_view loc,
                              const UpgradeStarting& starting = {});

// INVOICE.DBF: upgraded through temp-z98.dbf/.dbt when field 21 is not
// LASTAMT. NotFound when the table is missing.
Result<bool> UpgradeInvoiceTable(const DataDir& where,
                                 const UpgradeStarting& starting = {});

}  // namespace vantor::data

#endif  // VANTOR_DATA_UPGRADES_H_
