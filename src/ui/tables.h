// Opening the shop's tables in the work areas from the toolkit's routines:
// the data directory's files by their program names, with the keys the
// program builds their index files on.
#ifndef VANTOR_UI_TABLES_H_
#define VANTOR_UI_TABLES_H_

#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "data/files.h"
#include "platform/base/status.h"
#include "platform/workarea/area.h"

namespace vantor::ui {

using core::App;

// `name` in the data directory.
std::string DataPath(const App& app, std::string_view name);

// The index file `name` of the data directory (".NTX" is added when it has
// no extension) with the key and unique flag the program builds it with,
// so that a missing or stale file is rebuilt; an index the program does
// not know keeps the file's own key.
workarea::IndexFile IndexFileFor(const App& app, std::string_view name);

// Opens the current inventory (LISTFL) in the selected work area with the
// index files named (the first controlling), closing what the area held.
Status UseInventory(App& app, const std::vector<std::string>& index_names);

// The three inventory indexes NAMEINDX, CODEINDX, ALPHAINDX in that order.
std::vector<std::string> InventoryIndexNames(const App& app);

// The program's data directory as the data layer takes it, stamping today's
// date of the app's clock; its tables open through the app's table hooks,
// and an upgrade that would cut texts asks first (ConfirmCuts).
data::DataDir WhereOf(App& app);

// Lists every text a format upgrade would cut (file, record, field, the
// text), a page of message box at a time, then asks whether to cut them.
bool ConfirmCuts(App& app, const std::vector<data::CutValue>& cuts);

// The three index files of the current inventory in the order they are
// built: NAMEINDX on "prod", CODEINDX on "VAL(plu)", ALPHAINDX on "plu"
// (".NTX" added). A name not set yet is taken from XLOC.
std::vector<data::IndexSpec> CurrentIndexes(const App& app);

// Closes the table `name` (without extension) where a work area of the app
// holds it, so that it can be rebuilt; the selected area stays selected.
void CloseIfOpen(App& app, std::string_view name);

}  // namespace vantor::ui

#endif  // VANTOR_UI_TABLES_H_
