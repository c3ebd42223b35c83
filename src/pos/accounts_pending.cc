// Placeholders until the client records are built: they write nothing.
#include "pos/accounts.h"

namespace vantor::pos {

Status ReplaceClientFields(const Pos& /*pos*/, table::Table& /*clients*/) {
  return Status::Ok();
}

bool GiveCustomerNumber(App& /*app*/, Pos& /*pos*/) { return true; }

}  // namespace vantor::pos
