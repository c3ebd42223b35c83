#include "shell/stubs.h"

#include "ui/message.h"

namespace vantor::shell {

void NotBuiltYet(App& app) { ui::MSG(app, kNotBuiltYet); }

void YREV(App& app) { NotBuiltYet(app); }

}  // namespace vantor::shell
