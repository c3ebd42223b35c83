#include "inventory/marks.h"

namespace vantor::inventory {

void FLAGOFF(App& /*app*/) {}
void RECMARK(App& /*app*/) {}

}  // namespace vantor::inventory
