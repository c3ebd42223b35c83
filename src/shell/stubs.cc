#include "shell/stubs.h"

namespace vantor::shell {

void ORMENU(App& /*app*/) {}
void ICOPY(App& /*app*/) {}
void TRANS(App& /*app*/) {}
void SHIPMENT(App& /*app*/) {}
void INVREAD(App& /*app*/) {}
void STOCKRETUR(App& /*app*/) {}

void KBDREAD(App& /*app*/) {}
void PLUREAD(App& /*app*/) {}
void POS(App& /*app*/) {}
void LAB(App& /*app*/) {}
void PLIST(App& /*app*/) {}
void CATALOG(App& /*app*/) {}
void YRCLOSE(App& /*app*/) {}
void YREV(App& /*app*/) {}

void SALES(App& /*app*/) {}
void ONHAND(App& /*app*/) {}
void TOP10(App& /*app*/) {}
void ANALYSIS(App& /*app*/) {}
void AUDIT(App& /*app*/) {}
void LOWSTOCK(App& /*app*/) {}
void OVERSTOCK(App& /*app*/) {}
std::string INVOICE(App& /*app*/, std::string_view /*action*/) { return ""; }
void ORDSOPEN(App& /*app*/) {}
void ORDSRECVD(App& /*app*/) {}
void SUPPLIERS(App& /*app*/) {}
void KFREAD(App& /*app*/, std::string_view /*file*/) {}

void EXPORT(App& /*app*/) {}
void FLBROWSE(App& /*app*/) {}
void BU(App& /*app*/) {}
void RESTORE(App& /*app*/) {}

}  // namespace vantor::shell
