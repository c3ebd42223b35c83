// What a saved sale writes to the client and invoice tables. The save
// fills the records on tables it holds open and writes them, with the rest
// of the sale, as one journal unit: nothing here commits a record.
#ifndef VANTOR_POS_ACCOUNTS_H_
#define VANTOR_POS_ACCOUNTS_H_

#include <string_view>

#include "platform/base/status.h"
#include "platform/table/table.h"
#include "pos/sale.h"

namespace vantor::pos {

// The client's fields on the screen written into the current record of
// `clients` (CLIENT.DBF): names, company, address, customer field, the
// phone (company clients) or home phone, and the notes when XSAVENOTES.
// Not committed.
Status ReplaceClientFields(const Pos& pos, table::Table& clients);

// When XUDF is empty or does not begin with a digit: the next customer
// number is given to the client on the screen (XUDF becomes the number in
// 5 characters, a blank and the former text, padded to 28), shown, and the
// counter file kept. False, with a message, when no number is left.
bool GiveCustomerNumber(App& app, Pos& pos);

// An invoice (`quote` false) or quote of the sale on the screen for
// customer number `custno`, appended to `invoices` (INVOICE.DBF) and
// filled, not committed. `total` is the sale's total as printed.
Status StageInvoice(App& app, const Pos& pos, const RunningTotal& total, bool quote,
                    std::string_view custno, table::Table& invoices);

}  // namespace vantor::pos

#endif  // VANTOR_POS_ACCOUNTS_H_
