/*
 * Exercises the invoice code in two ways: arithmetic, look-ups and report lines are called
 * directly, while payments, reprints, deletions and the browse are mostly driven by key scripts
 * through the whole module. The AccountsTest fixture sets up the shop, each test writes the
 * invoice and client tables it needs, and the outcome is read back from the table files, the
 * recorded screens and the printer file. Record numbers in the checks follow the order in which a
 * test lists its rows, until a pack renumbers them. The expected values rest on a test clock that
 * stands at 2 March 2026.
 */
#include "pos/invoices/invoices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/app_testing.h"
#include "data/layouts.h"
#include "pos/accounts.h"
#include "pos/invoices/selection.h"
#include "pos/pos_testing.h"
#include "pos/sale_memo.h"
#include "testutil/status_testing.h"

namespace vantor::pos::invoices {
namespace {

using core::testing::FieldText;
using data::testing::Rec;
using data::testing::Row;
using testing::SaleTest;
using value::Date;
using value::Decimal;

// Read in binary so that line ends and printer codes arrive unchanged. A file that cannot be
// opened reads as "", which lets a test state that nothing was printed.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A missing expected file gives "", so the comparison with a real print fails and does not pass
// unnoticed.
std::string Golden(std::string_view name) {
  return FileBytes(std::filesystem::path(VANTOR_POS_TESTDATA) / std::string(name));
}

// Builds an exact decimal with two places: 12345 is 123.45. The discount checks use it for
// percentages too, where 750 is 7.50.
Decimal Cents(int64_t cents) { return Decimal::FromScaled(cents, 2); }

// Rates are parsed from text to stay exact. The results are compared as whole cents, so a charge
// left at 1.85175 would not equal the 1.85 expected. A zero rate charges nothing, however many
// months are due.
TEST(LateCharges, RoundedToCentsWhenWorkedOut) {
  struct Case {
    int64_t balance_cents;
    const char* rate;
    int months;
    int64_t charge_cents;
  };
  const Case cases[] = {
      {20000, "1.5", 3, 900},   // 200.00 at 1.5 % for 3 months
      {12345, "1.5", 1, 185},   // 1.85175 rounds up
      {10001, "1.25", 1, 125},  // 1.250125 rounds down
      {20000, "0", 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LateCharge(Cents(c.balance_cents), *Decimal::Parse(c.rate), c.months),
              Cents(c.charge_cents))
        << c.balance_cents << " " << c.rate << " " << c.months;
  }
}

// Days are divided by 30 and calendar months play no part: 95 days are 3.17 and give 3, 105 are
// exactly 3.5 and give 4, 31 are 1.03 and give 1.
TEST(LateCharges, MonthsOverdueAreRoundedThirtyDayMonths) {
  const Date today = *Date::FromYmd(2026, 3, 2);
  EXPECT_EQ(MonthsOverdue(today, today - 95), 3);
  EXPECT_EQ(MonthsOverdue(today, today - 105), 4);  // 3.5 rounds up
  EXPECT_EQ(MonthsOverdue(today, today - 31), 1);
}

// 120.00 owing plus 5.00 penalty less 50.00 paid leaves 75.00; without a penalty the same payment
// leaves 70.00.
TEST(Payments, PenaltyIsFoldedIntoTheNewBalance) {
  EXPECT_EQ(BalanceAfterPayment(Cents(12000), Cents(500), Cents(5000)), Cents(7500));
  EXPECT_EQ(BalanceAfterPayment(Cents(12000), Cents(0), Cents(5000)), Cents(7000));
}

// The whole text is compared, line ends included. The leading CR LF sets the note off from older
// ones, and the second line is indented by the 11 characters of "26.03.02 - ", so that BALANCE
// stands under PAYMENT.
TEST(Payments, NoteNamesTheAmountInvoiceAndBalance) {
  EXPECT_EQ(PaymentNote(*Date::FromYmd(2026, 3, 2), Cents(5000), 1001, Cents(7500)),
            "\r\n26.03.02 - PAYMENT OF 50.00 ON INVOICE 1001\r\n"
            "           BALANCE REMAINING IS 75.00\r\n");
}

// The point of sale with the client database on, invoices printed to LPT2,
// and INVOICE.DBF / CLIENT.DBF written by the test.
class AccountsTest : public SaleTest {
 protected:
  // PRTYPE is changed in place where Taxes() lists it, so the field does not appear twice in the
  // row. BalanceWordingTellsAPartPaidInvoice calls this again on a new app, so it must go on
  // working when repeated.
  void SetUp() override {
    Row location = testing::Taxes();
    for (auto& [field, value] : location) {
      if (field == "PRTYPE") value = "1";
    }
    location.insert(location.end(),
                    {{"CDATA", "T"}, {"POSPORT", "LPT2"}, {"COPIES", "1"}});
    Shop(testing::FourItems(), location);
  }

  // Written in the current layout with the rows in the given order, so the first row is record 1.
  void Invoices(const std::vector<Rec>& recs) {
    MakeTable(data::kInvoiceTable, data::LayoutFields(data::Layout::kXInvoice), recs);
  }
  void Clients(const std::vector<Rec>& recs) {
    MakeTable(data::kClientTable, data::LayoutFields(data::Layout::kClient), recs);
  }
  // The field as text: amounts lose their trailing zeros (75.00 reads "75"), dates read as
  // "20260302" and logical fields as "T" or "F".
  std::string Invoice(int64_t rec, std::string_view field) {
    return FieldText(Path(data::kInvoiceTable), rec, field);
  }
  std::string Client(int64_t rec, std::string_view field) {
    return FieldText(Path(data::kClientTable), rec, field);
  }
  // The module with `keys` typed after its menu's Customer Accounts.
  void Accounts(std::string_view keys) {
    // The devices have to be started before the module runs. A failed assertion here returns only
    // from this helper, so the test body goes on to its own checks. The two closing Escapes leave
    // the menus, so a script should end back in the customer-accounts menu.
    ASSERT_TRUE(app().StartDevices());
    Run("Down Down Enter " + std::string(keys) + " Esc Esc");
  }
  // What went to POSPORT, set to LPT2 in SetUp(), lands in this file of the test directory.
  std::string Printed() { return FileBytes(dir() / "LPT2.PRN"); }
  // The screens at key waits, for failure messages.
  std::string LastScreen() {
    // Without a recorded key wait there is no screen to show, and back() on an empty list would be
    // undefined.
    if (screen().waits.empty()) return "";
    std::string out;
    for (int r = 0; r < 25; ++r) out += Cells(screen().waits.back(), r, 0, 80) + "\n";
    return out;
  }
};

// An invoice of 120.00 owing with 5.00 overdue, for client 00012; a quote
// with the same number comes first in the table, and another client first
// in the client table.
Rec OwedInvoice() {
  return {{{"INV_NO", "1001"},
           {"INV_DATE", "20260110"},
           {"TOTAL", "150.00"},
           {"BALANCE", "120.00"},
           {"PENALTY", "5.00"},
           {"CNAME", "ANNA BELL"},
           {"CUST_NO", "00012"}}};
}
// Shares its number with OwedInvoice() and differs by QUOTE_ONLY. Listed first, it catches a
// search that goes by the number alone.
Rec QuoteNumbered1001() {
  return {{{"INV_NO", "1001"},
           {"INV_DATE", "20260105"},
           {"TOTAL", "80.00"},
           {"QUOTE_ONLY", "T"},
           {"CNAME", "CARL DOE"},
           {"CUST_NO", "00007"}}};
}

// The client is found by a UDF that begins with the invoice's customer number, here "00012 GOLD".
// The first client's notes must stay "old", which shows that the note does not go to whichever
// client comes first.
TEST_F(AccountsTest, PartPaymentLeavesBalanceAndNotesTheInvoicesOwnClient) {
  Invoices({QuoteNumbered1001(), OwedInvoice()});
  Clients({{{{"FNAME", "CARL"}, {"LNAME", "DOE"}, {"UDF", "00007"}, {"NOTES", "old"}}},
           {{{"FNAME", "ANNA"}, {"LNAME", "BELL"}, {"UDF", "00012 GOLD"}}}});
  // The script gives the number and the amount, and accepts today as the date. The last Enter
  // confirms; EscapeInThePaymentBoxChangesNothing types Esc in its place.
  Accounts("Enter '1001' Enter '50' Enter Enter TIMEOUT Enter");
  // The invoice, not the quote of the same number, took the payment.
  EXPECT_EQ(Invoice(2, "BALANCE"), "75") << LastScreen();
  // The penalty is now part of BALANCE (120.00 + 5.00 - 50.00), so leaving it in its field would
  // charge it again with the next payment.
  EXPECT_EQ(Invoice(2, "PENALTY"), "0");
  EXPECT_EQ(Invoice(2, "LASTAMT"), "50");
  EXPECT_EQ(Invoice(2, "LASTPAID"), "20260302");
  EXPECT_EQ(Invoice(1, "TOTAL"), "80");
  EXPECT_EQ(Invoice(1, "LASTAMT"), "0");
  EXPECT_EQ(Client(2, "NOTES"),
            "\r\n26.03.02 - PAYMENT OF 50.00 ON INVOICE 1001\r\n"
            "           BALANCE REMAINING IS 75.00\r\n");
  EXPECT_EQ(Client(1, "NOTES"), "old");
  EXPECT_TRUE(Shown("NEW BALANCE WILL BE.:      75.00"));
}

// From the sale screen, with another client shown: the note still goes to
// the invoice's own client, and the client shown stays current.
TEST_F(AccountsTest, PaymentFromTheSaleScreenNotesTheInvoicesClient) {
  // The one invoice belongs to client record 2, while the area and the sale are set to record 1
  // below, so using the client on the screen would show up at once.
  Invoices({OwedInvoice()});
  Clients({{{{"FNAME", "CARL"}, {"UDF", "00007"}}},
           {{{"FNAME", "ANNA"}, {"UDF", "00012"}, {"NOTES", "likes milk"}}}});
  // Has to run before OpenInvoices(), because it builds the customer-number index that is opened
  // with the table.
  ASSERT_OK(CheckInvoiceTable(app()));
  workarea::Area& clients = app().areas().area(kClientArea);
  ASSERT_OK(OpenClients(app(), clients));
  ASSERT_OK(OpenInvoices(app(), app().areas().area(kInvoiceArea)));
  ASSERT_OK(clients.GoTo(1));
  Pos pos;
  pos.PLDATE = app().clock().Today();
  pos.CLIENTREC = 1;
  pos.XNOTES = "carl's notes";
  Type("'1001' Enter '50' Enter Enter TIMEOUT Enter");
  INVPAYMENT(app(), pos, "");
  // The payment moves the client area to append the note and must bring it back, or the sale would
  // go on with the wrong client.
  EXPECT_EQ(clients.RecNo(), 1);
  EXPECT_EQ(pos.XNOTES, "carl's notes");
  // The areas are closed before the files are read back, so the checks see what was really
  // written.
  ASSERT_OK(app().areas().CloseAll());
  EXPECT_EQ(Client(2, "NOTES"),
            "likes milk\r\n26.03.02 - PAYMENT OF 50.00 ON INVOICE 1001\r\n"
            "           BALANCE REMAINING IS 75.00\r\n");
  EXPECT_EQ(Client(1, "NOTES"), "");
  EXPECT_EQ(Invoice(1, "BALANCE"), "75");
}

// A quote is the only record numbered 1001. The payment must be refused rather than posted to it,
// so LASTAMT stays 0.
TEST_F(AccountsTest, PaymentOnAQuoteNumberOnlyIsNotFound) {
  Invoices({QuoteNumbered1001()});
  Clients({});
  Accounts("Enter '1001' Enter '50' Enter Enter TIMEOUT Enter");
  EXPECT_TRUE(Shown("Not Found.")) << LastScreen();
  EXPECT_EQ(Invoice(1, "LASTAMT"), "0");
}

// The payment is kept even though no client matches 00012: 120.00 + 5.00 - 20.00 is 105.00. The
// extra Enter answers the warning, and the unrelated client gets no note.
TEST_F(AccountsTest, PaymentWithoutClientStandsAndWarns) {
  Invoices({OwedInvoice()});
  Clients({{{{"FNAME", "CARL"}, {"UDF", "00007"}}}});
  Accounts("Enter '1001' Enter '20' Enter Enter TIMEOUT Enter TIMEOUT Enter");
  EXPECT_EQ(Invoice(1, "BALANCE"), "105") << LastScreen();
  EXPECT_TRUE(Shown("WARNING: Payment Has Been Posted To This Invoice As"));
  EXPECT_EQ(Client(1, "NOTES"), "");
}

// Number, amount and date are all filled in before Esc, so this shows that nothing is written
// until the confirmation.
TEST_F(AccountsTest, EscapeInThePaymentBoxChangesNothing) {
  Invoices({OwedInvoice()});
  Clients({});
  Accounts("Enter '1001' Enter '50' Enter Enter TIMEOUT Esc");
  EXPECT_EQ(Invoice(1, "BALANCE"), "120");
  EXPECT_EQ(Invoice(1, "PENALTY"), "5");
}

// 200.00 owing on an invoice of 95 days ago, reprinted from the browse with
// 1.5 % a month for the 3 months offered.
TEST_F(AccountsTest, ReprintOfA95DayOldInvoiceAddsItsOverdueCharge) {
  // From 27 November 2025 to 2 March 2026 is 95 days, which rounds to 3 months, and 200.00 at 1.5
  // percent for 3 months is 9.00.
  Invoices({{{{"INV_NO", "1002"},
              {"INV_DATE", "20251127"},
              {"TOTAL", "200.00"},
              {"BALANCE", "200.00"},
              {"CNAME", "ANNA BELL"},
              {"CUST_NO", "00012"},
              {"NOTES", StockLine("777", "MILK", "1L", Decimal(200), Decimal(1), "  ",
                                  Decimal(200))}}}});
  Clients({{{{"FNAME", "ANNA"},
             {"LNAME", "BELL"},
             {"ADDR", "1 MAIN ST"},
             {"CITY", "SPRINGFIELD"},
             {"UDF", "00012"}}}});
  // After '1.5' an Enter takes the rate and the next one accepts the 3 months offered.
  Accounts("Down Enter Enter Enter TIMEOUT F4 Enter '1.5' Enter Enter TIMEOUT Esc");
  EXPECT_EQ(Invoice(1, "PENALTY"), "9") << LastScreen();
  // The charge is kept in PENALTY and BALANCE is left alone; the print adds the two and shows
  // 209.00. Storing the sum as the balance would count the charge twice when a payment folds the
  // penalty in.
  EXPECT_EQ(Invoice(1, "BALANCE"), "200");
  const std::string printed = Printed();
  EXPECT_NE(printed.find("OVERDUE CHARGES       9.00"), std::string::npos) << printed;
  EXPECT_NE(printed.find("BALANCE OWING     209.00"), std::string::npos) << printed;
  // The two searches above point to a wrong figure quickly; this compares the whole print byte for
  // byte.
  EXPECT_EQ(printed, Golden("overdue_invoice_reprint.txt"));
}

// Sets the shop up again with PRTYPE 4, under which the statement is refused. The same charge of
// 9.00 is asked for, but PENALTY is stored only after a successful print.
TEST_F(AccountsTest, OverdueChargeNotPrintedIsNotKept) {
  Shop(testing::FourItems(), {{"PRTYPE", "4"}, {"CDATA", "T"}});
  Invoices({{{{"INV_NO", "1002"},
              {"INV_DATE", "20251127"},
              {"TOTAL", "200.00"},
              {"BALANCE", "200.00"},
              {"CUST_NO", "00012"}}}});
  Clients({{{{"FNAME", "ANNA"}, {"UDF", "00012"}}}});
  Accounts(
      "Down Enter Enter Enter TIMEOUT F4 Enter '1.5' Enter Enter TIMEOUT Enter TIMEOUT "
      "Esc");
  EXPECT_TRUE(Shown("Statement Printing Has Not Been Selected.")) << LastScreen();
  EXPECT_EQ(Invoice(1, "PENALTY"), "0");
}

// A balance equal to the total prints the plain wording, a lower one the wording with CURRENT. The
// invoice is 10 days old, under the 30 days from which late charges are asked for, so no answers
// follow F4.
TEST_F(AccountsTest, BalanceWordingTellsAPartPaidInvoice) {
  struct Case {
    const char* balance;
    const char* wording;
  };
  const Case cases[] = {{"150.00", "BALANCE OWING "},
                        {"100.00", "CURRENT BALANCE OWING "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    // Both cases print to the same file, so the first print is removed and the app made anew; text
    // left from the first case could otherwise satisfy the second.
    std::filesystem::remove(dir() / "LPT2.PRN");
    MakeApp();
    SetUp();
    Invoices({{{{"INV_NO", "1003"},
                {"INV_DATE", "20260220"},
                {"TOTAL", "150.00"},
                {"BALANCE", c.balance},
                {"CNAME", "ANNA BELL"},
                {"CUST_NO", "00012"}}}});
    Clients({{{{"FNAME", "ANNA"}, {"LNAME", "BELL"}, {"UDF", "00012"}}}});
    Accounts("Down Enter Enter Enter TIMEOUT F4 TIMEOUT Esc");
    const std::string printed = Printed();
    const size_t at = printed.find("BALANCE OWING ");
    ASSERT_NE(at, std::string::npos) << printed;
    // The plain wording is contained in the longer one, so finding it proves little; the presence
    // of CURRENT is what tells the cases apart.
    EXPECT_EQ(printed.find("CURRENT BALANCE OWING ") != std::string::npos,
              std::string_view(c.wording).starts_with("CURRENT"))
        << printed;
  }
}

// Invoices of the dates asked, with a balance, of a known client, print;
// the others do not.
TEST_F(AccountsTest, BatchPrintTakesOwingInvoicesOfKnownClientsInTheRange) {
  const auto invoice = [](const char* no, const char* date, const char* balance,
                          const char* custno) {
    return Rec{{{"INV_NO", no},
                {"INV_DATE", date},
                {"TOTAL", "50.00"},
                {"BALANCE", balance},
                {"CNAME", "SOMEONE"},
                {"CUST_NO", custno}}};
  };
  // Each of the last three breaks one condition: 2002 has no balance, 2003 names a client that is
  // not in the table, and 2004 is dated the day before the range.
  Invoices({invoice("2001", "20260302", "50.00", "00012"),
            invoice("2002", "20260302", "0.00", "00012"),
            invoice("2003", "20260302", "50.00", "00099"),
            invoice("2004", "20260301", "50.00", "00012")});
  Clients({{{{"FNAME", "ANNA"}, {"LNAME", "BELL"}, {"UDF", "00012"}}}});
  // The message, then today as both dates.
  Accounts("Down Down Enter TIMEOUT Enter TIMEOUT Enter Enter TIMEOUT");
  const std::string printed = Printed();
  EXPECT_NE(printed.find("SL1-2001"), std::string::npos) << printed << LastScreen();
  for (const char* other : {"2002", "2003", "2004"})
    EXPECT_EQ(printed.find(std::string("SL1-") + other), std::string::npos) << other;
}

// From the menu there is no client on the screen, so the reprint depends on the look-up. The
// invoice is 51 days old and late charges are therefore offered; Escape declines them without
// stopping the reprint, which then ends for want of client 00012.
TEST_F(AccountsTest, ReprintFromTheMenuNeedsTheClient) {
  Invoices({OwedInvoice()});
  Clients({{{{"FNAME", "CARL"}, {"UDF", "00007"}}}});
  // No late charges (Escape), then the client is looked for.
  Accounts("Down Enter Enter Enter TIMEOUT F4 Esc TIMEOUT Enter TIMEOUT Esc");
  EXPECT_TRUE(Shown("Sorry - No Client Found.")) << LastScreen();
  EXPECT_EQ(Printed(), "");
}

// Only 1 and 5 go. Invoice 2 still owes one cent, 3 is too recent and 4 is a quote. Invoice 5 is
// dated on the target day itself, 90 days before 2 March 2026, and so checks that the limit is
// inclusive.
TEST_F(AccountsTest, DeleteOldInvoicesKeepsAnyBalanceAndTheQuotes) {
  Invoices(
      {{{{"INV_NO", "1"}, {"INV_DATE", "20250101"}, {"BALANCE", "0"}, {"CUST_NO", "1"}}},
       {{{"INV_NO", "2"},
         {"INV_DATE", "20250101"},
         {"BALANCE", "0.01"},
         {"CUST_NO", "1"}}},
       {{{"INV_NO", "3"}, {"INV_DATE", "20260301"}, {"BALANCE", "0"}, {"CUST_NO", "1"}}},
       {{{"INV_NO", "4"},
         {"INV_DATE", "20250101"},
         {"QUOTE_ONLY", "T"},
         {"CUST_NO", "1"}}},
       {{{"INV_NO", "5"},
         {"INV_DATE", "20251202"},
         {"BALANCE", "0"},
         {"CUST_NO", "1"}}}});
  // Today minus 90 days is offered: 2025-12-02, which is kept on or before.
  Accounts("Down Down Down Enter Enter TIMEOUT Enter TIMEOUT Enter");
  EXPECT_TRUE(Shown("Deleting Invoices On Or Before 25.12.02")) << LastScreen();
  EXPECT_TRUE(Shown("2 Old Invoices Deleted."));
  // The pack closes the gaps, so the survivors 2, 3 and 4 are now records 1 to 3.
  ASSERT_EQ(Records(data::kInvoiceTable), 3);
  EXPECT_EQ(Invoice(1, "INV_NO"), "2");
  EXPECT_EQ(Invoice(2, "INV_NO"), "3");
  EXPECT_EQ(Invoice(3, "INV_NO"), "4");
}

// The invoice is old and has a zero balance, so the invoice clean-up would take it. That it
// survives shows that the quote clean-up goes by QUOTE_ONLY.
TEST_F(AccountsTest, DeleteOldQuotesKeepsTheInvoices) {
  Invoices(
      {{{{"INV_NO", "1"}, {"INV_DATE", "20250101"}, {"BALANCE", "0"}, {"CUST_NO", "1"}}},
       {{{"INV_NO", "4"},
         {"INV_DATE", "20250101"},
         {"QUOTE_ONLY", "T"},
         {"CUST_NO", "1"}}}});
  Accounts("Down Down Down Down Down Enter Enter TIMEOUT Enter TIMEOUT Enter");
  EXPECT_TRUE(Shown("1 Old Price Quotes Deleted.")) << LastScreen();
  ASSERT_EQ(Records(data::kInvoiceTable), 1);
  EXPECT_EQ(Invoice(1, "INV_NO"), "1");
}

// Level 1 is below kAccountsLevel, so the refusal comes before the accounts menu is drawn. Run()
// is called directly because Accounts() would type keys meant for that menu.
TEST_F(AccountsTest, LevelOneUsersGetNoCustomerAccounts) {
  Invoices({OwedInvoice()});
  app().XPRV = 1;
  Run("Down Down Enter TIMEOUT Enter Esc");
  EXPECT_TRUE(Shown("Sorry - No Access To Customer Accounts.")) << LastScreen();
  EXPECT_FALSE(Shown("Payment On Invoice"));
}

// No invoice table is written beforehand, so StartModule() has to create it. Mode 0600 gives
// reading and writing to the owner alone, and the index is accepted under either spelling of its
// name.
TEST_F(AccountsTest, InvoiceTableIsMadeForItsOwnerOnlyAndIndexed) {
  ASSERT_TRUE(app().StartDevices());
  Pos pos;
  ASSERT_TRUE(StartModule(app(), pos));
  struct stat st {};
  ASSERT_EQ(stat((dir() / "INVOICE.DBF").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(Exists("INVOICE.NTX") || Exists("invoice.ntx"));
}

// Taking off the last field to get the older table relies on LASTAMT being last in the layout. The
// upgrade must bring back all 21 fields, keep the values and leave no temporary table behind.
TEST_F(AccountsTest, OlderInvoiceTableIsUpgradedKeepingItsRecords) {
  std::vector<table::Field> old = data::LayoutFields(data::Layout::kXInvoice);
  old.pop_back();  // no LASTAMT
  MakeTable(data::kInvoiceTable, old,
            {{{{"INV_NO", "77"}, {"BALANCE", "12.50"}, {"CUST_NO", "00003"}}}});
  ASSERT_OK(CheckInvoiceTable(app()));
  EXPECT_EQ(FieldCount(data::kInvoiceTable), 21);
  EXPECT_EQ(Invoice(1, "INV_NO"), "77");
  EXPECT_EQ(Invoice(1, "BALANCE"), "12.5");
  EXPECT_FALSE(Exists("temp-z98.dbf") || Exists("TEMP-Z98.DBF"));
}

// Of the 50.00 payable, 20.00 is tendered, so the invoice owes 30.00; the same sale staged as a
// quote owes nothing. Changed() is still true after staging because the commit is left to the
// caller.
TEST_F(AccountsTest, StagedInvoiceHoldsTheSaleAndIsNotCommitted) {
  Invoices({});
  Pos pos;
  pos.XINVOICE = 1044;
  pos.PLDATE = *Date::FromYmd(2026, 3, 2);
  pos.XFNAME = "ANNA     ";
  pos.XLNAME = "BELL  ";
  pos.XCOMPANY = "BELL FARMS";
  pos.SOLDBY = "JO        ";
  pos.SALEMEMO = "line\r\n";
  pos.discount = {true, Cents(500)};
  // In the order tax, first charge, second charge, which is why CHRGTAX is expected as F and CHRG1
  // as T. The third rate below, 2.50, comes back as RCH1.
  pos.inc = {false, true, false};
  pos.rates = {Decimal(7), Decimal(8), Cents(250), Decimal(3)};
  pos.XTENDERED = Cents(2000);
  RunningTotal total;
  total.payable = Cents(5000);
  struct Case {
    bool quote;
    const char* balance;
  };
  for (const Case c : {Case{false, "30"}, Case{true, "0"}}) {
    auto t = table::Table::Open(Path(data::kInvoiceTable), where().open_options());
    ASSERT_OK(t.status());
    ASSERT_OK(StageInvoice(app(), pos, total, c.quote, "00012", **t));
    EXPECT_TRUE((*t)->Changed());
    ASSERT_OK((*t)->Close());
    // Both passes append to the same table, so the invoice is record 1 and the quote record 2.
    const int64_t rec = c.quote ? 2 : 1;
    EXPECT_EQ(Invoice(rec, "BALANCE"), c.balance);
    EXPECT_EQ(Invoice(rec, "QUOTE_ONLY"), c.quote ? "T" : "F");
  }
  EXPECT_EQ(Invoice(1, "INV_NO"), "1044");
  EXPECT_EQ(Invoice(1, "INV_DATE"), "20260302");
  EXPECT_EQ(Invoice(1, "TOTAL"), "50");
  EXPECT_EQ(Invoice(1, "DISCOUNTED"), "5");
  // The sale holds its names padded with blanks; they are trimmed before being joined by a single
  // space.
  EXPECT_EQ(Invoice(1, "CNAME"), "ANNA BELL");
  EXPECT_EQ(Invoice(1, "CCOMPANY"), "BELL FARMS");
  EXPECT_EQ(Invoice(1, "CUST_NO"), "00012");
  EXPECT_EQ(Invoice(1, "CHRGTAX"), "F");
  EXPECT_EQ(Invoice(1, "CHRG1"), "T");
  EXPECT_EQ(Invoice(1, "RCH1"), "2.5");
  EXPECT_EQ(Invoice(1, "SALESPER"), "JO");
  EXPECT_EQ(Invoice(1, "NOTES"), "line\r\n");
}

// The sale starts with the tax on and the quote has CHRGTAX off; the tax must stay on, while both
// charge switches are replaced. The quoted lines are added after the line already in the sale, not
// put in its place.
TEST_F(AccountsTest, CopyingAQuoteTakesItsChargesAndDiscountNotItsTaxSwitch) {
  Invoices({{{{"INV_NO", "9"},
              {"QUOTE_ONLY", "T"},
              {"CHRG1", "F"},
              {"CHRG2", "T"},
              {"CHRGTAX", "F"},
              {"DISCOUNTED", "7.5"},
              {"CUST_NO", "00012"},
              {"NOTES", "quoted line\r\n"}}}});
  workarea::Area& area = app().areas().area(kInvoiceArea);
  ASSERT_OK(OpenInvoices(app(), area));
  Pos pos;
  pos.SALEMEMO = "first\r\n";
  pos.inc = {true, true, false};
  CopyIntoSale(pos, area);
  EXPECT_EQ(pos.SALEMEMO, "first\r\nquoted line\r\n");
  EXPECT_EQ(pos.inc, (Switches{true, false, true}));
  EXPECT_TRUE(pos.discount.active());
  EXPECT_EQ(pos.discount.percent, Cents(750));
  // The record stays.
  ASSERT_OK(area.Close());
  EXPECT_EQ(Records(data::kInvoiceTable), 1);
}

// From the sale screen: the client's quotes (not its invoices, nor another
// client's quotes) browsed, and F2 copies the one highlighted.
TEST_F(AccountsTest, QuoteChosenWithF2IsCopiedIntoTheSale) {
  // Of the four records only 8 and 9 are quotes of client 00012, so one Down moves from 8 to 9.
  Invoices({{{{"INV_NO", "7"}, {"QUOTE_ONLY", "T"}, {"CUST_NO", "00007"}}},
            {{{"INV_NO", "8"},
              {"QUOTE_ONLY", "T"},
              {"CHRG2", "F"},
              {"DISCOUNTED", "5"},
              {"CUST_NO", "00012"},
              {"NOTES", "first quote\r\n"}}},
            OwedInvoice(),
            {{{"INV_NO", "9"},
              {"QUOTE_ONLY", "T"},
              {"CHRG1", "T"},
              {"CHRG2", "T"},
              {"CUST_NO", "00012"},
              {"NOTES", "second quote\r\n"}}}});
  ASSERT_OK(CheckInvoiceTable(app()));
  ASSERT_OK(OpenInvoices(app(), app().areas().area(kInvoiceArea)));
  Pos pos;
  pos.XCDATA = true;
  Type("TIMEOUT Down TIMEOUT F2");
  EXPECT_EQ(INVOICE(app(), pos, "GETQUOTE", "00012"), "COPIED");
  EXPECT_TRUE(Shown(" QUOTE #")) << LastScreen();
  EXPECT_TRUE(Shown("F2Retreive"));
  EXPECT_EQ(pos.SALEMEMO, "second quote\r\n");
  EXPECT_EQ(pos.inc, (Switches{true, true, true}));
  // Quote 8 carries a 5 percent discount and quote 9 none, so an active discount would mean that
  // the wrong record was copied.
  EXPECT_FALSE(pos.discount.active());
  // A client without quotes is told so.
  Type("Enter");
  // With nothing to browse the function returns "" after a message, which the Enter typed above
  // answers.
  EXPECT_EQ(INVOICE(app(), pos, "GETQUOTE", "00099"), "");
  EXPECT_TRUE(Shown("Not Found For That Client."));
  // The records stay.
  ASSERT_OK(app().areas().CloseAll());
  EXPECT_EQ(Records(data::kInvoiceTable), 4);
}

// The number is matched as a prefix, so "00012" finds "00012 GOLD". A blank number would by that
// rule fit the first client, whose UDF is blank, and must be turned away beforehand.
TEST_F(AccountsTest, ClientLookUpByNumberNeedsANumber) {
  Clients({{{{"FNAME", "NOBODY"}, {"UDF", "   "}}},
           {{{"FNAME", "ANNA"}, {"UDF", "00012 GOLD"}}}});
  workarea::Area& area = app().areas().area(kClientArea);
  ASSERT_OK(OpenClients(app(), area));
  struct Case {
    const char* number;
    int64_t record;  // 0: none
  };
  for (const Case& c :
       {Case{"00012", 2}, Case{"", 0}, Case{"     ", 0}, Case{"0009", 0}}) {
    auto found = FindClient(area, c.number);
    ASSERT_OK(found.status());
    EXPECT_EQ(*found ? area.RecNo() : 0, c.record) << "'" << c.number << "'";
  }
}

TEST_F(AccountsTest, BrowseShowsTheClientsInvoicesAndDeletesOne) {
  // Record 3 has no customer number and is removed before the browse opens; F5 then deletes 1005.
  // Both are still counted when the browse is left, so one pack removes them together.
  Invoices({OwedInvoice(),
            {{{"INV_NO", "1005"},
              {"INV_DATE", "20260201"},
              {"TOTAL", "40.00"},
              {"BALANCE", "0"},
              {"CCOMPANY", "Bell Farms"},
              {"CUST_NO", "00012"}}},
            {{{"INV_NO", "1006"}, {"CUST_NO", ""}}}});
  Clients({});
  // Browse Receivables by customer number, all invoices; down to the
  // second, F5 DELETE, leave.
  Accounts("Down Enter Enter Enter TIMEOUT Down TIMEOUT F5 Enter TIMEOUT Esc");
  // The company is stored as "Bell Farms", so finding capitals shows that the title was converted
  // and that it followed the move down from ANNA BELL.
  const term::Grid* g = WaitShowing("INVOICE FOR BELL FARMS");
  ASSERT_NE(g, nullptr) << LastScreen();
  EXPECT_EQ(Cells(*g, 24, 0, 54),
            " F1Help   F4Print   F5Del   F6Lock   F9Items   F10Exit");
  EXPECT_EQ(Cells(*g, 3, 1, 8), "INVOICE#");
  EXPECT_TRUE(Shown(" INVOICE FOR ANNA BELL "));
  // The record without a customer number and the deleted one are gone,
  // and the customer-number index was kept up to date through the pack.
  ASSERT_EQ(Records(data::kInvoiceTable), 1);
  EXPECT_EQ(Invoice(1, "INV_NO"), "1001");
  workarea::Area& area = app().areas().area(1);
  // The table is opened together with its index so that CheckIndex() can compare them; an index
  // not kept up to date would still refer to records the pack removed or moved.
  ASSERT_OK(area.Use(Path(data::kInvoiceTable), {Path("INVOICE.NTX")}));
  std::string report;
  EXPECT_TRUE(area.CheckIndex(1, &report).ok()) << report;
}

TEST_F(AccountsTest, AccountsReportListsInvoicesWithTheirTotals) {
  Invoices({OwedInvoice(),
            QuoteNumbered1001(),
            {{{"INV_NO", "1004"},
              {"INV_DATE", "20260201"},
              {"TOTAL", "40.00"},
              {"BALANCE", "10.00"},
              {"LASTPAID", "20260220"},
              {"LASTAMT", "30.00"},
              {"CNAME", "ANNA BELL"},
              {"CCOMPANY", "BELL FARMS"},
              {"CUST_NO", "00012"}}}});
  workarea::Area& area = app().areas().area(1);
  ASSERT_OK(OpenInvoices(app(), area));
  ASSERT_OK(OrderInvoices(app(), area, 3));
  // The list {1, 3} leaves out the quote at record 2, so its 80.00 must not appear in the totals:
  // 150.00 + 40.00 is 190.00 and 120.00 + 10.00 is 130.00. A company replaces the name where there
  // is one, and an empty payment date prints as bare dots.
  auto lines = AccountsReportLines(app(), area, true, 3, {1, 3});
  ASSERT_OK(lines.status());
  const std::vector<std::string> want = {
      "ALL INVOICES ON FILE AS OF MARCH  2, 2026",
      "SORTED BY INVOICE NUMBER",
      std::string(122, '-'),
      std::string("CUST    NAME OR                           INVOICE     INVOICE      ") +
          "INVOICE      CURRENT     LAST       PAYMENT     OVERDUE",
      std::string(
          "NO.     COMPANY                           NUMBER       DATE         ") +
          "TOTAL       BALANCE    PAYMENT     AMOUNT      CHARGES",
      std::string(122, '-'),
      std::string(
          "00012   ANNA BELL                           1001      26.01.10      ") +
          "150.00       120.00     .  .          0.00        5.00",
      std::string(
          "00012   BELL FARMS                          1004      26.02.01      ") +
          " 40.00        10.00   26.02.20       30.00        0.00",
      std::string(63, ' ') +
          " ----------   ----------                         ----------",
      std::string(64, ' ') + "    190.00       130.00" + std::string(25, ' ') +
          "      5.00",
  };
  EXPECT_EQ(*lines, want);
}

// A person is listed as last name, first name with the HOME number, a company under its own name
// with PHONE. Giving both clients both numbers makes a mix-up visible.
TEST_F(AccountsTest, ClientListShowsCompanyOrNameAndTheRightPhone) {
  Clients({{{{"FNAME", "ANNA"},
             {"LNAME", "BELL"},
             {"ADDR", "1 MAIN ST"},
             {"CITY", "SPRINGFIELD"},
             {"PROV", "ON"},
             {"PCODE", "K1A 0B1"},
             {"PHONE", "555-0100"},
             {"HOME", "555-0199"},
             {"UDF", "00012 GOLD"}}},
           {{{"FNAME", "CARL"},
             {"COMPANY", "DOE TOOLS"},
             {"PHONE", "555-0200"},
             {"HOME", "555-0299"},
             {"UDF", "00007"}}}});
  workarea::Area& area = app().areas().area(1);
  ASSERT_OK(OpenClients(app(), area));
  // The list follows the area's controlling index, so the caller has to build one first. This key
  // puts 00007 before 00012, the reverse of the record order.
  ASSERT_OK(area.CreateIndex(Path("temp.ntx"), "SUBSTR(UDF, 1, 5)"));
  auto lines = ClientListLines(app(), area, 2);
  ASSERT_OK(lines.status());
  // Five heading lines and one line for each of the two clients.
  ASSERT_EQ(lines->size(), 7u);
  EXPECT_EQ((*lines)[0], "CLIENT LIST AS OF MARCH  2, 2026");
  EXPECT_EQ((*lines)[1], "SORTED BY CUSTOMER NUMBER");
  EXPECT_EQ((*lines)[5], "00007   DOE TOOLS                      " +
                             std::string(30, ' ') + " " + std::string(15, ' ') + "  " +
                             std::string(4, ' ') + "   " + std::string(10, ' ') +
                             "  555-0200     ");
  EXPECT_EQ((*lines)[6], "00012   BELL, ANNA                     1 MAIN ST" +
                             std::string(21, ' ') +
                             " SPRINGFIELD      ON     K1A 0B1   " + "  555-0199     ");
}

TEST(BrowseScreen, TitleAndKeyBar) {
  // " INVOICE FOR BELL FARMS " has 24 characters, which leaves 54 of the 78, 27 on each side. The
  // quote title has 21 and leaves 57, and the odd one goes to the right: 28 and 29.
  EXPECT_EQ(
      BrowseTitle(false, "Bell Farms", "ANNA BELL"),
      std::string(27, '\xC4') + " INVOICE FOR BELL FARMS " + std::string(27, '\xC4'));
  EXPECT_EQ(BrowseTitle(true, "  ", "ANNA BELL"),
            std::string(28, '\xC4') + " QUOTE FOR ANNA BELL " + std::string(29, '\xC4'));
  EXPECT_EQ(BrowseKeys(true),
            "F1Help   F2Retreive   F4Print   F5Del   F6Lock   F9Items   F10Exit");
}

}  // namespace
}  // namespace vantor::pos::invoices
