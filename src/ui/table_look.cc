#include "ui/table_look.h"

#include <utility>

#include "platform/base/cp437.h"

namespace vantor::ui {

browser::BrowserOptions TableLook(std::string procedure, bool footing) {
  browser::BrowserOptions options{.top = 3,
                                  .left = 1,
                                  .bottom = 23,
                                  .right = 78,
                                  .heading_separator = Utf8ToCp437("═╤═"),
                                  .column_separator = Utf8ToCp437(" │ "),
                                  .procedure = std::move(procedure)};
  if (footing) options.footing_separator = Utf8ToCp437("═╧═");
  return options;
}

}  // namespace vantor::ui
