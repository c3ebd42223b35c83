// What the maintenance screens and the location screens share: the data
// directory as the data layer takes it, the retry loop over the error box,
// and the current inventory's index files.
#ifndef VANTOR_UTILITIES_WORK_H_
#define VANTOR_UTILITIES_WORK_H_

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "data/files.h"
#include "platform/base/status.h"

namespace vantor::utilities {

using core::App;

// The program's data directory, stamping today's date of the app's clock.
data::DataDir WhereOf(const App& app);

// The three index files of the current inventory in the order they are
// built: NAMEINDX on "prod", CODEINDX on "VAL(plu)", ALPHAINDX on "plu"
// (".NTX" added). A name not set yet is taken from XLOC.
std::vector<data::IndexSpec> CurrentIndexes(const App& app);

// Closes the table `name` (without extension) where a work area of the app
// holds it, so that it can be rebuilt; the selected area stays selected.
void CloseIfOpen(App& app, std::string_view name);

}  // namespace vantor::utilities

#endif  // VANTOR_UTILITIES_WORK_H_
