// The sale-entry screen and the state of one visit of the point of sale:
// the location's settings, the run (date of sales, salesperson) and the
// sale being built in the sale memo.
#ifndef VANTOR_POS_SALE_H_
#define VANTOR_POS_SALE_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "pos/pricing.h"

namespace vantor::pos {

using core::App;

// The day's running totals (MF_*), kept in sales.mem between runs.
struct DayTotals {
  value::Decimal XPOSGRO, XCREDIT, CASHDIS, C1GROSS, C2GROSS, T1GROSS, T2GROSS, NOTAXSA,
      COGS, YTENDER, YCHANGE, XCASH, XVISA, XMC, XAMEX, XDISCOV, XOC, XCHEQ, XONACCT;
  friend bool operator==(const DayTotals&, const DayTotals&) = default;
};
// The totals of sales.mem (in any case of its name); zero for a missing
// file or a variable it does not hold. A file that cannot be read is
// reported in the error box (Default: zero totals).
DayTotals RestoreDayTotals(App& app);
// Writes the totals to sales.mem (under the spelling it has, in any case).
Status SaveDayTotals(App& app, const DayTotals& day);
// The bytes of sales.mem holding `day`.
Result<std::string> EncodeDayTotals(const DayTotals& day);
// PENRATE of penrate.mem, 0 when there is none; and the file written.
value::Decimal RestorePenaltyRate(App& app);
Status SavePenaltyRate(App& app, const value::Decimal& rate);
// NEWCUSTNO of custno.mem (the last customer number given out); none when
// the file is missing or holds no number. And the file written.
std::optional<int64_t> RestoreCustomerCounter(App& app);
Status SaveCustomerCounter(App& app, int64_t number);
// The settings of POINTS.MEM; the defaults (not in use) when it is missing.
PointsSettings RestorePoints(App& app);
// Writes the settings to POINTS.MEM (the file found in any case of its name).
Status SavePoints(App& app, const PointsSettings& points);

// The variables of one visit of the module.
struct Pos {
  // --- Location settings (copied from RETLOC.DBF at module start)
  int XPRTYPE = 4;  // 1 invoices, 2 sales slips, 3 audit trail, 4 none
  std::string XTAX1NAME, XTAX2NAME, XCHARGE1NA, XCHARGE2NA;
  Rates rates;  // XTAX1, XTAX2, XCHARGE1, XCHARGE2
  int64_t XINVOICE = 0;
  bool XOPTIONAL = false;
  bool XCDATA = false;  // client database on
  std::string XTC = "    ";
  std::string SVXTC = "    ";
  bool PAGE_EJECT = false;
  int XCOPIES = 0;
  bool XCDTRIGGER = false;
  bool XSIG_LINE = false;
  // Printer control strings, as bytes.
  std::string XP_SLIP, XP_INVOICE, XCASHDRAWE, XCUTTER;
  std::string XCASHPORT, XPOSPORT;  // port names
  int XCDREPEAT = 0;
  // Document header lines and footer, centred or trimmed as XLOCLINEPO says.
  std::array<std::string, 5> XLOCLINE;
  std::string XLOCMSG;
  int XSTARTLINE = 0;
  bool XLOCLINEPO = false;
  bool XEXITOT = false;

  // --- Per-sale switches and their default selection
  Switches inc;     // INCTAX1, INCCHRG1, INCCHRG2
  Switches sv_inc;  // SVINCTAX1, SVINCCHRG1, SVINCCHRG2

  // --- Module and run variables
  value::Date PLDATE;
  value::Date LDATE;
  int XWK = 0;
  std::string SAVEPLU;
  SubtotalDiscount discount;  // DISCOUNT and AMT_DISCOU
  value::Decimal ITEMDISCOU;
  std::string SOLDBY = std::string(10, ' ');
  std::string MOP = "Cash       ";
  std::string ACTNO = std::string(24, ' ');
  value::Decimal XTENDERED;  // amount tendered, from F7 to the save
  value::Decimal XCH;        // change: tendered minus amount due
  PointsSettings points;     // DP_ON ... DP_PRINT
  bool DP_USENOW = false;
  bool NEWMENU = true;
  bool INV_PRINTE = true;
  std::string LKUP = "BY NAME";
  value::Decimal PENRATE, LATECHARGE;  // late-payment rate of the accounts
  bool PR_FROM_IN = false;             // a stored invoice or quote being reprinted
  // The stored invoice's figures while it is reprinted.
  struct StoredInvoice {
    value::Date INV_DATE;
    value::Decimal TOTAL, BALANCE, LASTAMT;
  } stored;
  std::string PRT_IN_USE;  // the port documents go to
  bool XSAVENOTES = false;
  bool PRTHEADING = true;
  DayTotals day;  // MF_*

  // --- The client on the screen (client database on)
  std::string XFNAME, XLNAME, XCOMPANY;
  std::string XADDR, XCITY, XPROV, XPCODE, XCO, XPHONE, XHOME;
  std::string XUDF = std::string(28, ' ');
  std::string XNOTES;           // notes and purchase history
  int64_t CLIENTREC = 0;        // record of the client last loaded or stored; 0 none
  int64_t NEWCUSTNO = 0;        // the number the next new client gets; 0 not loaded
  bool clients_set_up = false;  // the client set-up ran in this module visit

  // --- The sale
  std::string SALEMEMO;
  RunningTotal total;
};

// Rows of the screen in the layout in use.
struct SaleRows {
  int soldby, number, heading, first_line, last_line;
  int shown() const { return last_line - first_line + 1; }
};
SaleRows RowsOf(const Pos& pos);

// The point-of-sale settings of location XLOC's record in RETLOC.DBF, and
// the taxes-and-charges switches and default selection derived from them.
void ReadLocationSettings(App& app, Pos& pos);

// Module start: the settings of location XLOC, POINTS.MEM, the tables the
// point of sale keeps. Returns false when the program is ending.
bool StartModule(App& app, Pos& pos);

// The tables of a sales run: area 1 the clients, 2 the inventory
// (selected), 3 the staff, 4 the invoices when the client database is on.
bool OpenRunTables(App& app, const Pos& pos);

// A sales run: the date of sales, then sales until F10.
void SalesRun(App& app, Pos& pos);

// The frame of the screen, the salesperson, method of payment and number.
void DrawSaleScreen(App& app, const Pos& pos);
// The key bar of row 24.
void DrawKeyBar(App& app, const Pos& pos);
void SHOWITEMS(App& app, const Pos& pos);
// Recomputes the running total and shows the amount due and the discount
// banner.
void SHOWSUBTOT(App& app, Pos& pos);
// The running total of the sale as the screen shows it.
RunningTotal ScreenTotal(const Pos& pos);
void POSHLP(App& app, const Pos& pos);

// Stock items sold ("PURCHASE") or returned ("RETURN") until Escape at the
// code prompt.
void ADDITEM(App& app, Pos& pos, std::string_view mode);
// Bound to Up at the code prompt: the last code typed, waiting for Enter.
void LAST_PLU(App& app, Pos& pos);

// Line limits: whether a stock item or return, or a non-stock item or
// credit, may still be added; says so when not.
bool RoomForStockLine(App& app, const Pos& pos);
bool RoomForOtherLine(App& app, const Pos& pos);
// The message for a line whose figures would not fit the memo.
void HolySmokes(App& app);
// "Not Available Yet" for what comes with a later version.
void NotAvailableYet(App& app);
// An amount with 2 decimals and no leading blanks.
std::string Amount(const value::Decimal& v);
// The time of day as "HH:MM".
std::string HoursMinutes(const App& app);
// F6 choice 5: the day's totals and receipts by method of payment in a box
// until a key is pressed.
void SCR_RECEIP(App& app, const Pos& pos);

// Per-sale start: default selection, empty memo, the screen drawn.
void StartSale(App& app, Pos& pos);

// The options menu of F6.
void OptionsMenu(App& app, Pos& pos);
// F6 9: the printer settings in one message box.
void CHKSTAT(App& app, const Pos& pos);

// The client codes of XUDF applied to the sale.
void SEEDISCOUN(App& app, Pos& pos);

// --- Bonus points (the settings of POINTS.MEM, the balance in XUDF)

// After the client codes of a client just shown: when the points are in
// use, no subtotal discount is active and the client's balance reaches the
// threshold, the discount is offered; a yes makes it the sale's subtotal
// discount (DP_USENOW true) and redraws the amount due.
void OfferPoints(App& app, Pos& pos);
// The client's balance once the sale of `total` is saved; the printed
// points line shows the same figure.
Decimal NewBalance(const Pos& pos, const RunningTotal& total);
// When a sale is saved: with the points in use, the client database on and
// a client with a first or last name on the screen, positions 21-28 of
// XUDF take the new balance and the field is redrawn (true; the caller
// writes it to the client record). DP_USENOW is false afterwards.
bool KeepPointsBalance(App& app, Pos& pos, const RunningTotal& total);

// --- Tender

// The method of payment after `mop` (before it when not `forward`) in the
// cycle Cash, Visa, Mastercard, Amex, Discover, Debit Card, then with the
// client database on Price Quote, Cheque, On Account, and with it off
// Cheque; a method outside the cycle gives Cash.
std::string NextMethod(std::string_view mop, bool client_database, bool forward);
// Down / Up on the sale screen.
void ChangeMethod(App& app, Pos& pos, bool forward);
// A: the account number, or for a card its number checked and kept by its
// last four digits only (no expiry date).
void ReadAccountNumber(App& app, Pos& pos);
// A document printed and then changed counts as not printed again.
void DocumentChanged(Pos& pos);
// The running total as tendered, saved and printed.
RunningTotal TenderTotal(const Pos& pos);
// F7: the totals, the amount tendered and the change, then the document.
void TotalAndTender(App& app, Pos& pos);

// --- Printing

// The document of the sale once the printer is ready (asking whether to
// try again while it is not); INV_PRINTE true when it was printed.
void PrintDocument(App& app, Pos& pos);
// Prints the sale as an invoice (XPRTYPE 1, XCOPIES copies, at least one)
// or a slip (XPRTYPE 2); with PR_FROM_IN the stored invoice of `stored` is
// reprinted. Sets XTENDERED to 0; true when it was printed.
bool PRNTSTAT(App& app, Pos& pos);
// C: the trigger sent XCDREPEAT times to the drawer's port, when set up.
void OpenCashDrawer(App& app, const Pos& pos);

}  // namespace vantor::pos

#endif  // VANTOR_POS_SALE_H_
