// The installation settings the shell reads from and writes back to the
// configuration table RETAILER.CFG.
#ifndef VANTOR_SHELL_CONFIG_H_
#define VANTOR_SHELL_CONFIG_H_

#include <string>

#include "core/app.h"
#include "platform/base/status.h"

namespace vantor::shell {

using core::App;

// The settings of the configuration table's first record, trimmed.
struct ConfigSettings {
  std::string sortby;      // "NAME", "CODE" or "ALPHA" (upper case)
  std::string loc;         // location in use when the program last ended (upper case)
  bool active = false;     // passwords required
  bool colmonitor = true;  // colour display chosen
  std::string p_compress;  // printer commands as decimal codes
  std::string p_reset;
};

// The path of RETAILER.CFG in the data directory, in whatever case it was
// written.
std::string ConfigPath(const App& app);

// Reads the first record. NotFound when the table is missing or has no
// record; other errors of the table as they come.
Result<ConfigSettings> ReadConfigSettings(const App& app);

// Writes SORTBY, LOC and ACTIVE to every record.
Status WriteConfigSettings(const App& app, std::string_view sortby, std::string_view loc,
                           bool active);
// Writes LOC alone to every record.
Status WriteConfigLocation(const App& app, std::string_view loc);

}  // namespace vantor::shell

#endif  // VANTOR_SHELL_CONFIG_H_
