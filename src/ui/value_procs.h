// Small value routines: fields of a delimited text, the longest text of a
// list, month names and file sizes.
#ifndef VANTOR_UI_VALUE_PROCS_H_
#define VANTOR_UI_VALUE_PROCS_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/app.h"
#include "platform/value/value.h"

namespace vantor::ui {

using core::App;

// Field n (from 1) of `text`, the fields being separated by the first
// character of `delimiter`; "" when there are fewer than n fields (or n is
// below 1). With an empty delimiter the whole text is field 1.
// TAKEOUT("%retloc", "%", 2) is "retloc".
std::string TAKEOUT(App& app, std::string_view text, std::string_view delimiter, int n);

// Length of the longest text element, 0 when there is none.
int BIGELEM(App& app, std::span<const value::Value> elements);
int BIGELEM(App& app, std::span<const std::string> elements);

// "January" for 1 to "December" for 12; "" for any other number.
std::string CMONTHN(App& app, int n);

// Size in bytes of file `name` in the data directory (found in any case),
// -1 when there is none or the name holds "*" or "?".
int64_t FILESIZE(App& app, std::string_view name);

}  // namespace vantor::ui

#endif  // VANTOR_UI_VALUE_PROCS_H_
