#include "inventory/history.h"

namespace vantor::inventory {

void DISPSTATS(App& /*app*/) {}
widgets::FormResult GETSTATS(App& /*app*/) { return {}; }
void MonthlyHistory(App& /*app*/) {}
void WEEKDATES(App& /*app*/) {}
void SalesHistory(App& /*app*/, std::string_view /*question*/) {}

}  // namespace vantor::inventory
