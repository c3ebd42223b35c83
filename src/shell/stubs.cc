#include "shell/stubs.h"

#include "ui/message.h"

namespace vantor::shell {

void NotBuiltYet(App& app) { ui::MSG(app, kNotBuiltYet); }

// Billings asks for "CHKFL" and then "REPORT": it is told once.
std::string INVOICE(App& app, std::string_view action) {
  if (action != "REPORT") NotBuiltYet(app);
  return "";
}

}  // namespace vantor::shell
