// Placeholder until the invoice records are built: it writes nothing.
#include "pos/accounts.h"

namespace vantor::pos {

Status StageInvoice(App& /*app*/, const Pos& /*pos*/, const RunningTotal& /*total*/,
                    bool /*quote*/, std::string_view /*custno*/,
                    table::Table& /*invoices*/) {
  return Status::Ok();
}

}  // namespace vantor::pos
