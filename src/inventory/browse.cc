#include "inventory/browse.h"

namespace vantor::inventory {

void BRWS(App& /*app*/) {}
term::Key T_BRWS(App& /*app*/) { return term::key::kEscape; }
void FLINE(App& /*app*/) {}
void PREC(App& /*app*/) {}

}  // namespace vantor::inventory
