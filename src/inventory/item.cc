#include "inventory/item.h"

namespace vantor::inventory {

void BSHOP(App& /*app*/) {}
void PaintBuffer(App& /*app*/) {}
void RECALC(App& /*app*/) {}
void CHECKTOTAL(App& /*app*/) {}
void FIXYTD(App& /*app*/) {}
void RECDELETE(App& /*app*/) {}
void TEXTEDIT(App& /*app*/) {}
int64_t GETRECORD(App& app, std::string_view /*by*/) {
  return app.areas().Current().RecNo();
}

}  // namespace vantor::inventory
