// Placeholders until the client and invoice records are built: they write
// nothing.
#include "pos/accounts.h"

namespace vantor::pos {

Status ReplaceClientFields(const Pos& /*pos*/, table::Table& /*clients*/) {
  return Status::Ok();
}

bool GiveCustomerNumber(App& /*app*/, Pos& /*pos*/) { return true; }

Status StageInvoice(App& /*app*/, const Pos& /*pos*/, const RunningTotal& /*total*/,
                    bool /*quote*/, std::string_view /*custno*/,
                    table::Table& /*invoices*/) {
  return Status::Ok();
}

}  // namespace vantor::pos
