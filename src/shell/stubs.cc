#include "shell/stubs.h"

#include "ui/message.h"

namespace vantor::shell {

void NotBuiltYet(App& app) { ui::MSG(app, kNotBuiltYet); }

void ORMENU(App& app) { NotBuiltYet(app); }

void PLIST(App& app) { NotBuiltYet(app); }
void CATALOG(App& app) { NotBuiltYet(app); }
void YRCLOSE(App& app) { NotBuiltYet(app); }
void YREV(App& app) { NotBuiltYet(app); }

void SALES(App& app) { NotBuiltYet(app); }
void ONHAND(App& app) { NotBuiltYet(app); }
void TOP10(App& app) { NotBuiltYet(app); }
void ANALYSIS(App& app) { NotBuiltYet(app); }
void AUDIT(App& app) { NotBuiltYet(app); }
void LOWSTOCK(App& app) { NotBuiltYet(app); }
void OVERSTOCK(App& app) { NotBuiltYet(app); }
void ORDSOPEN(App& app) { NotBuiltYet(app); }
void ORDSRECVD(App& app) { NotBuiltYet(app); }
void SUPPLIERS(App& app) { NotBuiltYet(app); }

}  // namespace vantor::shell
