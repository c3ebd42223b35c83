#include "inventory/item_window.h"

namespace vantor::inventory {

void ADDREC(App& /*app*/) {}
void FINDREC(App& /*app*/) {}
void EDREC(App& /*app*/, int64_t /*record*/) {}

}  // namespace vantor::inventory
