/*
 * Answers a call for an unbuilt function with one fixed message box.
 */
#include "shell/stubs.h"

#include "ui/message.h"

namespace vantor::shell {

void NotBuiltYet(App& app) { ui::MSG(app, kNotBuiltYet); }

}  // namespace vantor::shell
