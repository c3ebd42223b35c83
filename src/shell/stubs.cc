#include "shell/stubs.h"

#include "ui/message.h"

namespace vantor::shell {

void YREV(App& app) { NotBuiltYet(app); }

}  // namespace vantor::shell
