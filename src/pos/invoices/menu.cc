// The entry point of the invoices and the customer-accounts menu: payments,
// the browses, batch printing, deleting old records and the client list.
#include <string>
#include <string_view>
#include <vector>

#include "data/files.h"
#include "platform/value/text.h"
#include "pos/customers/customers.h"
#include "pos/fields.h"
#include "pos/invoices/invoices.h"
#include "pos/invoices/selection.h"
#include "pos/pos.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/printed_report.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::pos {
namespace invoices {
namespace {

void NoAccess(App& app) {
  ui::MSG(app, "Sorry - No Access To Customer Accounts.", " ",
          "        Please See The System", "        Administrator For A",
          "        Higher Access Level.");
}

// The invoice table in area 1 and the clients in area 2, for one entry of
// the menu; both closed when it ends.
class MenuTables {
 public:
  explicit MenuTables(App& app) : app_(app) {
    (void)app.areas().CloseAll();
    status_ = OpenInvoices(app, invoices());
    // The error is shown here, so callers test ok() and return without a second message. The
    // status of the client table is dropped on purpose: the menu entries check InUse() on area 2
    // instead and can do without it.
    if (!status_.ok()) app.ShowError("Opening INVOICE.DBF", status_, {});
    (void)OpenClients(app, clients());
  }
  ~MenuTables() { (void)app_.areas().CloseAll(); }
  MenuTables(const MenuTables&) = delete;
  MenuTables& operator=(const MenuTables&) = delete;

  bool ok() const { return status_.ok(); }
  workarea::Area& invoices() { return app_.areas().area(1); }
  workarea::Area& clients() { return app_.areas().area(2); }

 private:
  App& app_;
  Status status_;
};

// Browse Receivables / Browse Quotes; false when the menu is to be left.
bool BrowseFromMenu(App& app, Pos& pos, bool quotes) {
  const int order = AskInvoiceOrder(app, quotes);
  if (order == 0) return false;
  ui::PLSWAIT(app, true, "Checking File...");
  bool all = true;
  if (!quotes) {
    // The wait notice comes down before the question is put up. Quotes skip the question and keep
    // the notice until the records have been read.
    ui::PLSWAIT(app, false);
    all = ui::MSG_YN(app, " Show All Invoices Or Only Non-Zero Balances?",
                     " All Invoices ", " Non-Zero Balances ");
    if (ui::Escaped(app)) return true;
  }
  // Built after the questions, so a cancelled browse opens nothing, and the destructor closes the
  // tables on each return below.
  MenuTables tables(app);
  if (!tables.ok()) {
    ui::PLSWAIT(app, false);
    return true;
  }
  workarea::Area& invoices = tables.invoices();
  Status s = OrderInvoices(app, invoices, order);
  // Starts as an empty successful result, so that a failed OrderInvoices leaves something valid
  // behind while s carries the error.
  Result<std::vector<int64_t>> records = std::vector<int64_t>();
  if (s.ok()) {
    // The lambda takes no record argument: it reads the fields of the record the table currently
    // stands on. With balances of 50, 0 and -20, the non-zero choice keeps the first and the last,
    // since credits count as well.
    records = SelectRecords(invoices, [&] {
      return LogicalOf(invoices, "QUOTE_ONLY") == quotes &&
             (all || NumberOf(invoices, "BALANCE") != 0);
    });
    s = records.status();
  }
  ui::PLSWAIT(app, false);
  if (!s.ok()) {
    app.ShowError("Reading INVOICE.DBF", s, {});
    return true;
  }
  if (records->empty()) {
    ui::MSG(app, quotes ? "No Quotes Found." : "No Invoices Found.");
    return true;
  }
  // A null pointer tells BRWSINV that there is no client table to work with; the browse still
  // runs.
  workarea::Area* clients = tables.clients().InUse() ? &tables.clients() : nullptr;
  // F1 is unbound for the length of the browse, and the binding ends with this scope.
  const term::ScopedBinding no_help(app.keyboard(), term::key::kF1, nullptr);
  (void)BRWSINV(app, pos, quotes ? "QUOTEMENU" : "BROWSEMENU", invoices, *records,
                clients);
  return true;
}

// Batch Print Invoices; false when the menu is to be left.
bool BatchPrint(App& app, Pos& pos) {
  ui::MSG(app, "This Will Print All Invoices That Have A Balance Owing And An Invoice",
          "Date That Falls Between Two Given Dates.", " ",
          "Please Note That An Invoice Will Only Be Printed If It Is Associated",
          "(Via Customer Number) With A Customer In The Client Database. You Can",
          "Print Individual Invoices By Locating The Client In The POS Screen Or",
          "When Browsing The Receivables Window.", " ",
          "Press ESCAPE To Cancel, Any Other Key To Continue. ");
  if (ui::Escaped(app)) return false;
  if (!ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again?"))
    return true;
  // Both dates start as today, so accepting the form unchanged covers a single day. Equal dates
  // pass the check below, because only a start later than the end is refused.
  Date start = app.clock().Today();
  Date end = start;
  ui::ONE_READ(
      app, "INVOICE",
      {{"Invoice Date Starting (YY.MM.DD - F1 For Help):", &start, "INVSTARTDA", ""},
       {"Invoice Date Ending:", &end, "INVENDATE", ""}});
  if (ui::Escaped(app)) return true;
  if (start > end) {
    ui::MSG(app, "End Date Must Be Later", "Than Start Date.");
    return true;
  }
  ui::PLSWAIT(app, true, " Working - Press ESCAPE To Cancel");
  MenuTables tables(app);
  Result<std::vector<int64_t>> records = std::vector<int64_t>();
  if (tables.ok()) {
    workarea::Area& inv = tables.invoices();
    records = SelectRecords(inv, [&] {
      auto d = inv.Get("INV_DATE");
      // A field that cannot be read or does not hold a date becomes a default Date, so the
      // comparison below has a value to work on.
      const Date date = d.ok() && d->type() == value::Type::kDate ? d->date() : Date();
      // Unlike the browse, this wants a balance above zero: an invoice at -20 is a credit and is
      // not printed. Both ends of the date range are included.
      return !LogicalOf(inv, "QUOTE_ONLY") && NumberOf(inv, "BALANCE") > 0 &&
             date >= start && date <= end;
    });
  }
  // A failed open leaves records as the empty success it began as, so just the read error needs a
  // message here; MenuTables has already reported the other.
  if (!tables.ok() || !records.ok()) {
    ui::PLSWAIT(app, false);
    if (!records.ok()) app.ShowError("Reading INVOICE.DBF", records.status(), {});
    return true;
  }
  if (records->empty()) {
    ui::PLSWAIT(app, false);
    ui::MSG(app, "Nothing To Print At This Time.");
    return true;
  }
  pos.SOLDBY = std::string(10, ' ');
  pos.MOP = "On Account ";
  workarea::Area& invoices = tables.invoices();
  workarea::Area& clients = tables.clients();
  for (int64_t r : *records) {
    // Escape is looked at between invoices, so the one being printed is finished first. A record
    // that cannot be reached ends the batch too.
    if (EscapePressed(app) || !invoices.GoTo(r).ok()) break;
    if (!clients.InUse()) break;
    Result<bool> found = FindClient(clients, TextOf(invoices, "CUST_NO"));
    // An invoice whose customer number has no client is passed over without a message, as the
    // opening text announces, and the batch goes on.
    if (!found.ok() || !*found) continue;
    LoadClientRecord(clients, pos);
    // Reset inside the loop, so each invoice goes to INVPRINT with no late charge, whatever pos
    // held before.
    pos.LATECHARGE = Decimal();
    (void)INVPRINT(app, pos, invoices);
  }
  ui::PLSWAIT(app, false);
  return true;
}

// Delete Old Invoices / Delete Old Quotes.
void DeleteOldRecords(App& app, bool quotes) {
  if (!AccountsAllowed(app)) return;
  // Proposes a date 90 days back; the user may change it before confirming.
  Date target = app.clock().Today() - 90;
  ui::ONE_READ(app, "INVOICE",
               {{"Target Date (YY.MM.DD - F1 For Help):", &target, "DELSTARTDA", ""}});
  if (ui::Escaped(app)) return;
  const std::string question = (quotes ? " Deleting Price Quotes On Or Before "
                                       : " Deleting Invoices On Or Before ") +
                               value::DTOC(target);
  // MSG_YN gives true for its first button, so the deleting choice has to stay in front of the
  // cancelling one.
  if (!ui::MSG_YN(app, question, " DELETE ", " CANCEL ")) return;
  ui::PLSWAIT(app, true, " Deleting... ");
  MenuTables tables(app);
  // The zero is a placeholder for a failed open. The ok() test below returns before it could be
  // announced as a count of deleted records.
  Result<int64_t> count = tables.ok() ? DeleteOld(tables.invoices(), quotes, target)
                                      : Result<int64_t>(int64_t{0});
  ui::PLSWAIT(app, false);
  if (!tables.ok()) return;
  if (!count.ok()) {
    app.ShowError("Deleting old records of INVOICE.DBF", count.status(), {});
    return;
  }
  ui::MSG(app, std::to_string(*count) +
                   (quotes ? " Old Price Quotes Deleted." : " Old Invoices Deleted."));
}

// Print Client List; false when the menu is to be left.
bool ClientList(App& app) {
  if (!AccountsAllowed(app)) return true;
  if (!ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again?"))
    return true;
  if (!ui::CompressedOk(app)) return true;
  const int order =
      ui::MENU_V(app, "\xB4 SORT BY \xC3", " Client Name     ", " Customer Number ",
                 " State & City    ", " Quit            ");
  // Quit is the fourth entry. Past this line order is 1 to 3, which the array lookups by order - 1
  // depend on.
  if (ui::Escaped(app) || order < 1 || order > 3) return false;
  if (!ui::WhereOf(app).Exists(data::kClientTable)) {
    ui::MSG(app, "File CLIENT.DBF Missing");
    return true;
  }
  ui::PLSWAIT(app, true, "Checking Client File...");
  (void)app.areas().CloseAll();
  // The client table goes into area 1 here, not area 2 as in MenuTables, because no invoice table
  // is needed.
  workarea::Area& clients = app.areas().area(1);
  Status s = OpenClients(app, clients);
  if (s.ok() && clients.RecCount() == 0) {
    ui::PLSWAIT(app, false);
    ui::MSG(app, "That File Is Empty.");
    (void)app.areas().CloseAll();
    return true;
  }
  // These keys must keep the sequence of the menu above and of the headings in ClientListLines.
  // Order 2, for example, takes the key on the first five characters of UDF and the heading
  // CUSTOMER NUMBER.
  static constexpr const char* kKeys[] = {"COMPANY + LNAME", "SUBSTR(UDF, 1, 5)",
                                          "PROV + CITY"};
  if (s.ok()) s = clients.CreateIndex(ui::DataPath(app, "temp.ntx"), kKeys[order - 1]);
  ui::PLSWAIT(app, false);
  if (s.ok()) {
    ui::PLSWAIT(app, true, " Working - Press ESCAPE To Cancel");
    Result<std::vector<std::string>> lines = ClientListLines(app, clients, order);
    s = lines.status();
    // The result is dropped because skipping a failed print is the user's own choice and not an
    // error to show again.
    if (s.ok())
      (void)app.RetryOrSkip("Printing the client list",
                            [&] { return PrintWide(app, *lines); });
    ui::PLSWAIT(app, false);
  }
  if (!s.ok()) app.ShowError("The client list", s, {});
  (void)app.areas().CloseAll();
  return true;
}

}  // namespace

// The gate shared by the menu, the deletions, the client list and the sale screen's lookups. It
// shows the refusal itself, so callers just return on false.
bool AccountsAllowed(App& app) {
  if (app.XPRV >= kAccountsLevel) return true;
  NoAccess(app);
  return false;
}

// Builds the heading and one line per client in the order the table is currently indexed. It
// creates no index itself: order merely picks the heading text and must be 1 to 3.
Result<std::vector<std::string>> ClientListLines(App& app, workarea::Area& clients,
                                                 int order) {
  static constexpr const char* kOrders[] = {"CLIENT COMPANY / NAME", "CUSTOMER NUMBER",
                                            "STATE & CITY"};
  std::vector<std::string> out;
  out.push_back("CLIENT LIST AS OF " +
                value::Upper(ui::FORMDATE(app, app.clock().Today())));
  out.push_back(std::string("SORTED BY ") + kOrders[order - 1]);
  out.push_back(std::string(131, '-'));
  out.push_back(
      "CUST#   COMPANY OR CLIENT NAME         ADDRESS                        CITY        "
      "  "
      "  STATE   ZIP         PHONE");
  out.push_back(std::string(131, '-'));
  VANTOR_RETURN_IF_ERROR(clients.GoTop());
  for (; !clients.Eof();) {
    if (EscapePressed(app)) break;
    if (clients.Deleted()) {
      // The skip has to come before continue, or the loop would stay on the same deleted record.
      VANTOR_RETURN_IF_ERROR(clients.Skip());
      continue;
    }
    const std::string company = TextOf(clients, "COMPANY");
    const bool has_company = !value::AllTrim(company).empty();
    // A client with a blank COMPANY is listed as last name, comma, first name, and the line then
    // ends with the HOME number instead of PHONE.
    const std::string who = has_company
                                ? company
                                : value::AllTrim(TextOf(clients, "LNAME")) + ", " +
                                      value::AllTrim(TextOf(clients, "FNAME"));
    // Five characters of customer number and three blanks make the eight columns that CUST# and
    // its blanks take in the heading; widths here and there must change together.
    out.push_back(value::PadRight(value::Left(TextOf(clients, "UDF"), 5), 5) + "   " +
                  value::PadRight(who, 30) + " " + TextOf(clients, "ADDR") + " " +
                  TextOf(clients, "CITY") + "  " + TextOf(clients, "PROV") + "   " +
                  TextOf(clients, "PCODE") + "  " +
                  TextOf(clients, has_company ? "PHONE" : "HOME"));
    VANTOR_RETURN_IF_ERROR(clients.Skip());
  }
  return out;
}

void AccountsMenu(App& app, Pos& pos) {
  if (!AccountsAllowed(app)) return;
  while (!app.quitting()) {
    const int choice = ui::MENU_V(
        app, "\xB4 SELECT \xC3", " Payment On Invoice   ", " Browse Receivables   ",
        " Batch Print Invoices ", " Delete Old Invoices  ", " Browse Quotes        ",
        " Delete Old Quotes    ", " Print Client List    ", " Quit                 ");
    // Escape, no choice and the eighth entry, Quit, all leave. That makes default in the switch
    // below stand for 7, the client list.
    if (ui::Escaped(app) || choice < 1 || choice == 8) break;
    bool stay = true;
    switch (choice) {
      case 1:
        // INVPAYMENT returns with its tables still open in this mode, so they are closed right
        // after it.
        INVPAYMENT(app, pos, "MENU");
        (void)app.areas().CloseAll();
        break;
      case 2:
        stay = BrowseFromMenu(app, pos, false);
        break;
      case 3:
        stay = BatchPrint(app, pos);
        break;
      case 4:
        DeleteOldRecords(app, false);
        break;
      case 5:
        stay = BrowseFromMenu(app, pos, true);
        break;
      case 6:
        DeleteOldRecords(app, true);
        break;
      default:
        stay = ClientList(app);
        break;
    }
    if (!stay) break;
  }
  (void)app.areas().CloseAll();
}

// GETACCOUNT / GETQUOTE from the sale-entry screen.
std::string ClientRecords(App& app, Pos& pos, bool quotes, std::string_view custno) {
  if (!AccountsAllowed(app)) return "";
  workarea::WorkAreas& areas = app.areas();
  workarea::Area& invoices = areas.area(kInvoiceArea);
  if (!invoices.InUse()) return "";
  const std::string number = value::TrimRight(custno);
  Result<std::vector<int64_t>> records = std::vector<int64_t>();
  // A blank customer number leaves the list empty and ends in the not-found message, instead of
  // searching without a customer.
  if (!value::AllTrim(number).empty()) {
    records = SelectRecords(
        invoices, [&] { return LogicalOf(invoices, "QUOTE_ONLY") == quotes; }, number);
  }
  if (!records.ok()) {
    app.ShowError("Reading INVOICE.DBF", records.status(), {});
    return "";
  }
  if (records->empty()) {
    ui::MSG(app, "Not Found For That Client.");
    return "";
  }
  const int before = areas.current();
  term::Key k = term::key::kNone;
  {
    const term::ScopedBinding no_help(app.keyboard(), term::key::kF1, nullptr);
    k = BRWSINV(app, pos, quotes ? "GETQUOTE" : "GETACCOUNT", invoices, *records,
                nullptr);
  }
  ui::Say(app, 0, 0, std::string(80, ' '));
  std::string result;
  // F2 takes the record the browse left the table on, so nothing may move the table between
  // BRWSINV and CopyIntoSale. At end of file there is no record to copy.
  if (k == term::key::kF2 && !invoices.Eof()) {
    CopyIntoSale(pos, invoices);
    SHOWITEMS(app, pos);
    SHOWSUBTOT(app, pos);
    result = "COPIED";
  }
  (void)areas.Select(before);
  return result;
}

}  // namespace invoices

// Dispatches on the action word. Only the two GET actions can return text; the others, and an
// unknown word, return an empty string.
std::string INVOICE(App& app, Pos& pos, std::string_view action,
                    std::string_view custno) {
  if (action == "CHKFL") {
    (void)invoices::CheckInvoiceTable(app);
  } else if (action == "GETACCOUNT" || action == "GETQUOTE") {
    return invoices::ClientRecords(app, pos, action == "GETQUOTE", custno);
  } else if (action == "MENU") {
    invoices::AccountsMenu(app, pos);
  } else if (action == "REPORT") {
    invoices::AccountsReport(app);
  }
  return "";
}

// For callers without a sale: the Pos lives for this one call, and whatever the action stores in
// it is lost on return.
std::string INVOICE(App& app, std::string_view action) {
  Pos pos;
  return INVOICE(app, pos, action);
}

}  // namespace vantor::pos
