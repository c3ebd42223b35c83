// The client database of the point of sale: the client shown at the top of
// the sale-entry screen, the client functions behind F2, paging through the
// clients, customer numbers and their counter file, the name and company
// finders, the notes editor and the printed client record.
//
// While a sales run has the client database on, work area 1 holds
// CLIENT.DBF with CLIENT1 (last name) and CLIENT2 (company) open.
#ifndef VANTOR_POS_CUSTOMERS_CUSTOMERS_H_
#define VANTOR_POS_CUSTOMERS_CUSTOMERS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/customer_numbers.h"
#include "platform/table/table.h"
#include "platform/workarea/area.h"
#include "pos/sale.h"

namespace vantor::widgets {
class Form;
}

namespace vantor::pos {

// The work area the client table is kept in during a sales run.
inline constexpr int kClientArea = 1;

// --- The client on the screen

// The client area by ACTIONFL: "DISPLAY" the sale screen's frame with the
// client fields, "INITIAL" clears the client for the next one (the phone
// keeps its area code; city, state, zip and country stay) and redraws the
// fields, "GET" adds the client fields to `form`, "RETRIEVE" loads the
// current client record and applies its codes, "REPLACE" stores into the
// current client record (committed).
void CUSTOMER(App& app, Pos& pos, widgets::Form* form = nullptr);
// Every client variable blank, CLIENTREC 0.
void INITCLIENT(Pos& pos);
// The client variables (and CLIENTREC) of the current record of `area`, a
// client table, each at its field's width.
void LoadClientRecord(const workarea::Area& area, Pos& pos);
// The client's fields at their places in the client area.
void ShowClient(App& app, const Pos& pos);
// Whether a client is shown: a first name, last name or company.
bool ClientShown(const Pos& pos);

// --- Customer numbers

// The rules of the numbers themselves (also used by the import tool).
using data::CustomerNumberOf;
using data::HighestCustomerNumber;
using data::NeedsCustomerNumber;
using data::NumberedField;
// Loads NEWCUSTNO: one above the larger of custno.mem's number and the
// highest number in CLIENT.DBF; 10001 for a new shop (then saved).
void LoadCustomerCounter(App& app, Pos& pos);

// --- Set-up

// At the start of a sales run, when the client database is on or a
// client index is missing: packs CLIENT.DBF, builds both indexes, loads the
// counter. Marks the set-up done.
void ClientSetUpAtRunStart(App& app, Pos& pos);
// Switching the client database on in a run: the set-up when not done yet,
// the run's tables reopened, the counter loaded.
void CLSETUP(App& app, Pos& pos);

// --- Keys of the sale-entry screen

// F2: the client functions.
void ClientFunctions(App& app, Pos& pos);
// PgDn (`forward`) / PgUp: the next or previous client in the table's
// current order; past the last, an empty client.
void PageClients(App& app, Pos& pos, bool forward);

// The name or company finder (by pos.LKUP). Returns true when a client
// was chosen with Enter (then current, CLIENTREC set).
bool LKUP2(App& app, Pos& pos);
// The first client whose customer field begins with `number` (trimmed);
// a blank number finds nothing. Leaves the record current when found.
bool FindByCustomerNumber(App& app, std::string_view number);

// The notes and purchase-history editor on XNOTES, and its help.
void CLEDIT(App& app, Pos& pos);
void HISTHELP(App& app);

// --- The printed client record

// The client's fields as the printout uses them.
struct ClientRecord {
  std::string fname{}, lname{}, title{}, company{}, addr{}, city{}, prov{}, pcode{}, co{};
  std::string phone{}, ext{}, home{}, udf{}, notes{};
};
ClientRecord ClientRecordOf(const table::Table& clients);
// The address block: the name, title and company lines when present, the
// address, the city line, the country when a line was missing, and two
// line ends; a label is padded to the same height.
std::vector<std::string> AddressLines(const ClientRecord& c, bool label);
// The phone and customer-number lines of the client data.
std::vector<std::string> ClientDataLines(const ClientRecord& c);
// The history wrapped at 76 characters, one printed line per line.
std::vector<std::string> HistoryLines(std::string_view notes);
// F2, Print Record.
void PrintClientRecord(App& app, Pos& pos);

}  // namespace vantor::pos

#endif  // VANTOR_POS_CUSTOMERS_CUSTOMERS_H_
