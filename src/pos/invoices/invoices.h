// Invoices and price quotes of the point of sale (INVOICE.DBF): the table's
// upkeep, storing a sale, payments, late charges, reprints, the browse, the
// customer-accounts menu and the accounts report.
//
// Tables: the sales run keeps the clients in area 1 and the invoices in
// area 4; the customer-accounts menu and the report open their own and
// close them again.
#ifndef VANTOR_POS_INVOICES_INVOICES_H_
#define VANTOR_POS_INVOICES_INVOICES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/term/key.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/workarea/area.h"
#include "pos/customers/customers.h"
#include "pos/sale.h"

namespace vantor::pos {

// The entry point. `action`: "CHKFL" (the table made or upgraded, its
// index built), "GETACCOUNT" / "GETQUOTE" (the client `custno`'s invoices
// or quotes browsed from the sale-entry screen; left with F2, the record's
// items are copied into the sale and "COPIED" is returned), "MENU" (the
// customer-accounts menu), "REPORT" (the accounts report). Returns "".
std::string INVOICE(App& app, Pos& pos, std::string_view action,
                    std::string_view custno = "");

namespace invoices {

using value::Date;
using value::Decimal;

// The work area the invoice table is kept in during a sales run (the
// clients are in kClientArea).
inline constexpr int kInvoiceArea = 4;

// The access level customer accounts and invoices need.
inline constexpr int kAccountsLevel = 2;

// --- The table

// INVOICE.DBF created when missing, upgraded to the current layout, and
// its index (cust_no) built; closed afterwards. Shows the wait box while
// it converts. The failure is shown and returned.
Status CheckInvoiceTable(App& app);
// INVOICE.DBF opened in `area` with its customer-number index.
Status OpenInvoices(App& app, workarea::Area& area);
// CLIENT.DBF opened in `area` (record order); NotFound when it is missing.
Status OpenClients(App& app, workarea::Area& area);

// --- Arithmetic

// Whole months of 30 days from `since` to `today`, rounded.
int MonthsOverdue(const Date& today, const Date& since);
// The overdue charge on `balance` at `rate` percent a month for `months`
// months, rounded to cents, so that the printed charge and the stored
// penalty and balance agree.
Decimal LateCharge(const Decimal& balance, const Decimal& rate, int months);
// The balance after a payment of `amount`: an unpaid penalty is folded in.
Decimal BalanceAfterPayment(const Decimal& balance, const Decimal& penalty,
                            const Decimal& amount);

// --- Records

// The first live invoice (never a quote) numbered `number`, in record
// order; false, the area at its end, when there is none.
Result<bool> FindInvoice(workarea::Area& invoices, int64_t number);
// The first client whose customer field (UDF) begins with `custno`; a
// blank number matches nothing.
Result<bool> FindClient(workarea::Area& clients, std::string_view custno);
// The payment written to the current invoice: LASTPAID, LASTAMT, the new
// balance, PENALTY 0; committed.
Status PostPayment(workarea::Area& invoices, const Date& date, const Decimal& amount);
// The lines a payment adds to the client's history (CR LF separated).
std::string PaymentNote(const Date& date_of_sales, const Decimal& amount, int64_t number,
                        const Decimal& new_balance);
// `note` appended to the NOTES of the current client; committed.
Status AppendClientNote(workarea::Area& clients, std::string_view note);
// Invoices with a zero balance (or quotes) dated on or before `target`
// deleted and the table packed; the count.
Result<int64_t> DeleteOld(workarea::Area& invoices, bool quotes, const Date& target);
// The current record's items, charges and discount copied into the sale on
// the screen (not its tax switch).
void CopyIntoSale(Pos& pos, const workarea::Area& invoices);

// --- Screens

// A payment: "MENU" opens its own tables, "" uses the sales run's areas 1
// and 4 and the client on the screen.
void INVPAYMENT(App& app, Pos& pos, std::string_view mode);
// The browse of `records` of `invoices` in that order. `type` "GETACCOUNT",
// "GETQUOTE" (from the sale-entry screen), "BROWSEMENU", "QUOTEMENU" (from
// the menu; reprints look the client up in `clients`). Records without a
// customer number are deleted first; the table is packed at the end when
// records were deleted. The screen comes back as it was; returns the key
// the browse was left with (F2, F10, Escape).
term::Key BRWSINV(App& app, Pos& pos, std::string_view type, workarea::Area& invoices,
                  const std::vector<int64_t>& records, workarea::Area* clients);
// Row 1 of the browse: " INVOICE FOR " (" QUOTE FOR ") and the company in
// upper case, or the name, centred in 78 "─".
std::string BrowseTitle(bool quotes, std::string_view company, std::string_view name);
// The key bar of the browse from the sale-entry screen or the menu.
std::string_view BrowseKeys(bool from_sale);
// Prints the current record of `invoices` as PRNTSTAT prints a sale, with
// LATECHARGE as its overdue charge; the sale's variables are kept.
bool INVPRINT(App& app, Pos& pos, workarea::Area& invoices);
// F4 of the browse: the overdue charges asked for (when the record is over
// 30 days old), the client loaded from `clients` when given (from the
// menu; the client on the screen otherwise), the record reprinted and,
// once printed, the charge stored in PENALTY. Refused while a sale is on
// the screen.
bool ReprintWithLateCharges(App& app, Pos& pos, workarea::Area& invoices,
                            workarea::Area* clients);
// The customer-accounts menu.
void AccountsMenu(App& app, Pos& pos);
// The accounts report.
void AccountsReport(App& app);

// Whether the user may use the customer accounts; says why not.
bool AccountsAllowed(App& app);

// --- Printing, shared by the menu and the report

// Whether Escape was typed (keys typed before it are dropped).
bool EscapePressed(App& app);
// `lines` to the printer: compressed print, the lines, the reset string, a
// page eject.
Status PrintWide(App& app, const std::vector<std::string>& lines);
// The sort menu of the invoices (or quotes): 1 customer number, 2 date,
// 3 number; 0 when left.
int AskInvoiceOrder(App& app, bool quotes);
// invoice1 built on the order's key and made controlling, the customer
// number index kept open beside it.
Status OrderInvoices(App& app, workarea::Area& invoices, int order);
// The lines of the accounts report of `records` (in that order); `all`
// tells the title, `order` the sort order.
Result<std::vector<std::string>> AccountsReportLines(App& app, workarea::Area& invoices,
                                                     bool all, int order,
                                                     const std::vector<int64_t>& records);
// The lines of the client list of the clients in `clients` in its
// controlling order, sorted by `order` (1 name, 2 number, 3 state and city).
Result<std::vector<std::string>> ClientListLines(App& app, workarea::Area& clients,
                                                 int order);

}  // namespace invoices
}  // namespace vantor::pos

#endif  // VANTOR_POS_INVOICES_INVOICES_H_
