/*
 * Drives the sale screen through scripted keys, then checks the screens it waited on and the raw
 * bytes sent to the printer ports. A test first lays out a shop from stock rows and a location
 * row, starts the devices where port output matters, and runs a key script; output to LPT2, say,
 * is then read back from LPT2.PRN in the test's directory. A few tests skip the keyboard, fill a
 * Pos by hand and call PRNTSTAT, and then they must select the port and output type themselves.
 * Whole documents are compared byte for byte with golden files, details by searching for a
 * fragment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/print_channel.h"
#include "pos/pos_testing.h"
#include "pos/sale.h"
#include "pos/sale_memo.h"

namespace vantor::pos {
namespace {

using core::testing::Cells;
using data::testing::Row;
using testing::FourItems;
using testing::Sale;
using testing::SaleTest;
using testing::Taxes;

// Binary mode keeps the CR LF pairs and zero bytes of printer output as they were written. A file
// that cannot be opened reads as an empty string, not as an error.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The build must define VANTOR_POS_TESTDATA as the directory of the golden files. Their line
// endings count, since the comparison is byte for byte.
std::string Golden(std::string_view name) {
  return FileBytes(std::filesystem::path(VANTOR_POS_TESTDATA) / std::string(name));
}

// Method names are compared with their padding, 11 characters wide. A client database puts Price
// Quote between Debit Card and Cheque, and On Account next to Cash; without one the cycle runs
// straight from Debit Card to Cheque and from Cheque back to Cash.
TEST(MethodOfPayment, CycleWithAndWithoutClientDatabase) {
  struct Case {
    const char* from;
    bool clients;
    bool forward;
    const char* to;
  };
  const Case cases[] = {
      {"Cash       ", false, true, "Visa       "},
      {"Debit Card ", false, true, "Cheque     "},
      {"Cheque     ", false, true, "Cash       "},
      {"Cash       ", false, false, "Cheque     "},
      {"Cheque     ", false, false, "Debit Card "},
      {"Debit Card ", true, true, "Price Quote"},
      {"Price Quote", true, true, "Cheque     "},
      {"On Account ", true, true, "Cash       "},
      {"Cash       ", true, false, "On Account "},
      {"On Account ", false, true, "Cash       "},  // not in the cycle
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextMethod(c.from, c.clients, c.forward), c.to)
        << c.from << (c.clients ? " clients" : "") << (c.forward ? " down" : " up");
  }
}

// The sale screen's tender box.
class TenderTest : public SaleTest {
 protected:
  // The change shown in the last tender box (row 16, from column 37).
  std::string ChangeShown() {
    const term::Grid* g = FindLastWait([](const term::Grid& s) {
      return core::testing::Shows(s, "Any Other Key To Continue");
    });
    return g == nullptr ? "<none>" : Cells(*g, 16, 37, 9);
  }
};

// A shop whose one item costs 17.25, untaxed; slips to LPT2.
std::vector<Row> GiftBox() {
  // The PLU is the text the key scripts type after F4 to sell the item, and the price makes the
  // sums easy to follow: 20.00 tendered leaves 2.75.
  return {{{"PROD", "GIFT BOX"},
           {"PLU", "1725"},
           {"SIZE", "SMALL"},
           {"UNITPRICE", "17.25"},
           {"ONHAND", "9"}}};
}
// Builds on the tax settings and returns a plain row, so a test can append further fields before
// handing it to Shop.
Row SlipShop() {
  Row location = Taxes();
  location.insert(location.end(), {{"POSPORT", "LPT2"},
                                   {"LOCLINE1", "CORNER SHOP"},
                                   {"LOCLINE2", "1 MAIN STREET"},
                                   {"LOCLINEPOS", "T"},
                                   {"LOCMSG", "THANK YOU"}});
  return location;
}

TEST_F(TenderTest, MethodOfPaymentShownBesideTheSalesperson) {
  Shop(FourItems(), Taxes());
  // Two steps down and three up end one step above the starting method, Cash, which without
  // clients is Cheque. The second step down is what puts Mastercard on an earlier screen.
  Run(Sale("Down TIMEOUT Down TIMEOUT Up TIMEOUT Up TIMEOUT Up"));
  const term::Grid& g = SaleScreen();
  EXPECT_EQ(Cells(g, 3, 28, 11), "Cheque     ");
  EXPECT_TRUE(Shown("Mastercard "));
}

// The number satisfies the Luhn check: doubling every second digit from the right gives 8 for the
// 4 and 2 for seven of the ones, and with the eight undoubled ones that makes 30, a multiple of
// 10.
TEST_F(TenderTest, CardNumberCheckedAndKeptByItsLastFourDigits) {
  Shop(FourItems(), Taxes());
  // Visa: accepted at once.
  Run(Sale("Down TIMEOUT 'A' '4111111111111111' Enter '1229' Enter"));
  const term::Grid& g = SaleScreen();
  // Twelve stars, four digits and eight blanks fill the 24 cells, so leftovers of the typed number
  // to the right would fail the check too.
  EXPECT_EQ(Cells(g, 3, 54, 24), "************1111        ");
  EXPECT_FALSE(Shown("That Doesn't Look Like A Visa Number"));
}

// The same number raises no warning under the method one step earlier, so here it is the issuer
// and not the digits that brings up the box, checksum line included.
TEST_F(TenderTest, CardNumberOfAnotherIssuerIsWarned) {
  Shop(FourItems(), Taxes());
  // As Mastercard: warned, kept on YES.
  Run(
      Sale("Down TIMEOUT Down TIMEOUT 'A' '4111111111111111' Enter '1229' Enter TIMEOUT "
           "Enter"));
  EXPECT_TRUE(Shown("That Doesn't Look Like A Mastercard Number"));
  EXPECT_TRUE(Shown("(Checksum Digit Failed)."));
  EXPECT_EQ(Cells(SaleScreen(), 3, 54, 16), "************1111");
}

// The last digit is 2 instead of 1, which takes the Luhn sum from 30 to 31, so the number fails
// even though its issuer fits. In the script, Right moves the answer from YES to NO before Enter.
TEST_F(TenderTest, WrongCheckDigitIsWarnedAndAskedAgain) {
  Shop(FourItems(), Taxes());
  // NO asks again; Escape at the entry box leaves the number blank.
  Run(Sale(
      "Down TIMEOUT 'A' '4111111111111112' Enter '1229' Enter TIMEOUT Right Enter Esc"));
  EXPECT_TRUE(Shown("That Doesn't Look Like A Visa Number"));
  EXPECT_EQ(Cells(SaleScreen(), 3, 54, 24), std::string(24, ' '));
}

// Letters are raised to capitals, but the leading zeros stay and no digit is starred out as on a
// card.
TEST_F(TenderTest, ChequeNumberKeptAsTyped) {
  Shop(FourItems(), Taxes());
  Run(Sale("Up TIMEOUT 'A' 'chq 000123' Enter"));
  EXPECT_EQ(Cells(SaleScreen(), 3, 54, 10), "CHQ 000123");
}

TEST_F(TenderTest, EmptySaleHasNothingToTotal) {
  Shop(FourItems(), Taxes());
  Run(Sale("F7 Enter TIMEOUT"));
  EXPECT_TRUE(Shown("There Are No Items To Total"));
}

// F4 sells the item by its PLU, Esc leaves item entry and F7 totals the sale. The 20 typed into
// the tender box against 17.25 gives the 2.75 change.
TEST_F(TenderTest, CashTenderedGivesChangeAndPrintsTheSlip) {
  Shop(GiftBox(), SlipShop());
  ASSERT_TRUE(app().StartDevices());
  Run(Sale("F4 '1725' Enter Enter Esc F7 '20' Enter TIMEOUT Enter"));
  EXPECT_TRUE(Shown("Total...: 17.25"));
  EXPECT_TRUE(Shown("Tendered:"));
  EXPECT_EQ(ChangeShown(), "2.75     ");
  EXPECT_EQ(FileBytes(dir() / "LPT2.PRN"), Golden("cash_sale_slip.txt"));
}

TEST_F(TenderTest, EscapeAtTheTenderedAmountPrintsNothing) {
  Shop(GiftBox(), SlipShop());
  ASSERT_TRUE(app().StartDevices());
  Run(Sale("F4 '1725' Enter Enter Esc F7 Esc"));
  EXPECT_TRUE(Shown("Tendered:"));
  // The port file may or may not exist once the devices are started; the test passes in both cases
  // as long as no byte reached it.
  EXPECT_FALSE(std::filesystem::exists(dir() / "LPT2.PRN") &&
               !FileBytes(dir() / "LPT2.PRN").empty());
}

// The signature line is switched on through SIG_LINE, so the golden slip covers it along with the
// shortened card number.
TEST_F(TenderTest, CardSaleSlipCarriesOnlyTheLastFourDigits) {
  Row location = SlipShop();
  location.push_back({"SIG_LINE", "T"});
  Shop(GiftBox(), location);
  ASSERT_TRUE(app().StartDevices());
  Run(
      Sale("Down TIMEOUT 'A' '4111111111111111' Enter '1229' Enter TIMEOUT "
           "F4 '1725' Enter Enter Esc F7 Enter TIMEOUT Enter"));
  EXPECT_EQ(FileBytes(dir() / "LPT2.PRN"), Golden("card_sale_slip.txt"));
  // Looks beyond the slip: no file left in the test's directory, tables included, may hold the
  // sixteen digits in a row. On failure the path of the file is printed, not its content.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir())) {
    if (!entry.is_regular_file()) continue;
    EXPECT_EQ(FileBytes(entry.path()).find("4111111111111111"), std::string::npos)
        << entry.path();
  }
}

// One step up from Cash reaches On Account only because CDATA turns the client database on;
// without it the same key would give Cheque. Enter accepts the tender box without an amount, so
// the change is 0 less 17.25, shown as -17.25.
TEST_F(TenderTest, OnAccountSaleStartsWithNothingTendered) {
  Row location = SlipShop();
  location.push_back({"CDATA", "T"});
  Shop(GiftBox(), location);
  ASSERT_TRUE(app().StartDevices());
  Run(
      Sale("Up TIMEOUT 'A' '10001' Enter TIMEOUT F4 '1725' Enter Enter Esc F7 Enter "
           "TIMEOUT Enter"));
  EXPECT_EQ(ChangeShown(), "-17.25   ");
  const std::string slip = FileBytes(dir() / "LPT2.PRN");
  EXPECT_NE(slip.find(" AMOUNT DUE                       17.25"), std::string::npos);
}

// A return of 17.25 makes the total negative. The slip keeps the minus sign on the total but
// prints the credit as a positive figure, and leaves out the tendered line.
TEST_F(TenderTest, NegativeAmountDuePrintsTheCreditAmount) {
  Shop(GiftBox(), SlipShop());
  ASSERT_TRUE(app().StartDevices());
  // The gift box returned, not put back into stock.
  Run(Sale("F6 '3' '1725' Enter Enter Right Enter Esc F7 Enter TIMEOUT Enter"));
  const std::string slip = FileBytes(dir() / "LPT2.PRN");
  EXPECT_NE(slip.find("\r\n TOTAL SALE                      -17.25\r\n"
                      " CREDIT AMOUNT                    17.25\r\n\r\n"),
            std::string::npos)
      << slip;
  EXPECT_EQ(slip.find("TENDERED"), std::string::npos);
}

// The slip shop with output type `type`.
Row PrintingShop(const char* type) {
  // Changes the PRTYPE already in the row rather than adding a second one. SlipShop itself adds no
  // such field, so this depends on Taxes() supplying it; without one the row would come back
  // unchanged.
  Row location = SlipShop();
  for (auto& [field, value] : location) {
    if (field == "PRTYPE") value = type;
  }
  return location;
}

// Invoices to LPT2, `copies` of each.
Row InvoiceShop(const char* copies) {
  // Output type 1 is the invoice; the slip is type 2, as the reprint tests show, and 0 prints no
  // document.
  Row location = PrintingShop("1");
  location.push_back({"COPIES", copies});
  return location;
}

TEST_F(TenderTest, InvoicePrintedInTwoCopies) {
  Shop(GiftBox(), InvoiceShop("2"));
  ASSERT_TRUE(app().StartDevices());
  Run(Sale("F4 '1725' Enter Enter Esc F7 '20' Enter TIMEOUT Enter"));
  EXPECT_EQ(ChangeShown(), "2.75     ");
  EXPECT_EQ(FileBytes(dir() / "LPT2.PRN"), Golden("cash_invoice_two_copies.txt"));
}

// A count of 0 still prints one invoice, and a single copy carries no COPY# text.
TEST_F(TenderTest, InvoiceCountBelowOnePrintsOneCopy) {
  Shop(GiftBox(), InvoiceShop("0"));
  ASSERT_TRUE(app().StartDevices());
  Run(Sale("F4 '1725' Enter Enter Esc F7 '20' Enter TIMEOUT Enter"));
  const std::string invoice = FileBytes(dir() / "LPT2.PRN");
  EXPECT_NE(invoice.find(" INVOICE# SL1-1001\r\n \r\n"), std::string::npos) << invoice;
  EXPECT_EQ(invoice.find("COPY#"), std::string::npos);
  // The first and last match being the same means the heading occurs once. With no match both
  // would be npos and equal, so the earlier check that the heading is there has to stand beside
  // this one.
  EXPECT_EQ(invoice.find("INVOICE#"), invoice.rfind("INVOICE#"));
}

// The invoice words the credit differently from the slip, CREDIT AMT after 56 blanks, and it
// replaces the BALANCE OWING line.
TEST_F(TenderTest, NegativeAmountDueOnAnInvoicePrintsTheCreditAmt) {
  Shop(GiftBox(), InvoiceShop("1"));
  ASSERT_TRUE(app().StartDevices());
  Run(Sale("F6 '3' '1725' Enter Enter Right Enter Esc F7 Enter TIMEOUT Enter"));
  const std::string invoice = FileBytes(dir() / "LPT2.PRN");
  EXPECT_NE(invoice.find("\r\n" + std::string(56, ' ') + "CREDIT AMT      17.25\r\n"),
            std::string::npos)
      << invoice;
  EXPECT_EQ(invoice.find("BALANCE OWING"), std::string::npos);
}

// The sale is still tendered and closed in the usual way; only the port must stay silent.
TEST_F(TenderTest, OutputTypeZeroPrintsNothing) {
  Shop(GiftBox(), PrintingShop("0"));
  ASSERT_TRUE(app().StartDevices());
  Run(Sale("F4 '1725' Enter Enter Esc F7 '20' Enter TIMEOUT Enter"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "LPT2.PRN") &&
               !FileBytes(dir() / "LPT2.PRN").empty());
}

// Three steps up from Cash pass On Account and Cheque and stop at Price Quote, a path that needs
// CDATA. The drawer string lists five decimal byte values, so one repeat sends five bytes to LPT3,
// here without a key of its own because CDTRIGGER is on.
TEST_F(TenderTest, QuotePrintedAndTheDrawerOpened) {
  Row location = InvoiceShop("1");
  location.insert(location.end(), {{"CDATA", "T"},
                                   {"CASHDRAWER", "27,112,0,25,250"},
                                   {"CASHPORT", "LPT3"},
                                   {"CDREPEAT", "1"},
                                   {"CDTRIGGER", "T"}});
  Shop(GiftBox(), location);
  ASSERT_TRUE(app().StartDevices());
  Run(Sale("Up TIMEOUT Up TIMEOUT Up TIMEOUT F4 '1725' Enter Enter Esc F7 Enter"));
  EXPECT_TRUE(Shown("Any Other Key To Print Quote"));
  EXPECT_EQ(FileBytes(dir() / "LPT2.PRN"), Golden("price_quote_invoice.txt"));
  EXPECT_EQ(FileBytes(dir() / "LPT3.PRN").size(), 5u);
}

// Option 5 of the F6 8 menu selects the audit trail as output. The sale then runs to its change as
// usual, and both ports are checked so that a document sent to the other one would be noticed.
TEST_F(TenderTest, AuditTrailOutputPrintsNoDocument) {
  Shop(GiftBox(), SlipShop());
  ASSERT_TRUE(app().StartDevices());
  Run(
      Sale("F6 '8' TIMEOUT '5' TIMEOUT F6 '9' TIMEOUT Enter TIMEOUT "
           "F4 '1725' Enter Enter Esc F7 '20' Enter TIMEOUT Enter"));
  EXPECT_TRUE(Shown("Current Printer Output.....: AUDIT TRAIL"));
  EXPECT_EQ(ChangeShown(), "2.75     ");
  for (const char* port : {"LPT1.PRN", "LPT2.PRN"}) {
    EXPECT_FALSE(std::filesystem::exists(dir() / port) &&
                 !FileBytes(dir() / port).empty())
        << port;
  }
}

TEST_F(TenderTest, StatementPrintingRefusedForAnOutputWithoutDocument) {
  Shop(GiftBox(), SlipShop());
  ASSERT_TRUE(app().StartDevices());
  Pos pos;
  ASSERT_TRUE(StartModule(app(), pos));
  pos.SALEMEMO = StockLine("1725", "GIFT BOX", "SMALL", 1, Decimal::FromScaled(1725, 2),
                           "  ", Decimal::FromScaled(1725, 2));
  // The keys are queued before the loop because PRNTSTAT waits for them itself. There is one
  // TIMEOUT and Enter pair for each of the two output types tried.
  Type("TIMEOUT Enter TIMEOUT Enter");
  for (int type : {3, 4}) {
    pos.XPRTYPE = type;
    EXPECT_FALSE(PRNTSTAT(app(), pos)) << type;
  }
  EXPECT_TRUE(Shown("Statement Printing Has Not Been Selected."));
  EXPECT_TRUE(Shown("Please Use The Setup Screen To Turn It On."));
  EXPECT_FALSE(std::filesystem::exists(dir() / "LPT2.PRN") &&
               !FileBytes(dir() / "LPT2.PRN").empty());
}

// A stored invoice of ten days ago reprinted: 17.25, 10.00 paid since,
// 0.50 overdue charges.
class ReprintTest : public TenderTest {
 protected:
  // Prints the stored invoice directly through PRNTSTAT, so the port is selected by hand. The
  // checks are EXPECT and not ASSERT because a fatal gtest assertion can only return from a void
  // function, and this one returns the printed bytes.
  std::string Reprint(int type) {
    Shop(GiftBox(), InvoiceShop("1"));
    EXPECT_TRUE(app().StartDevices());
    Pos pos;
    EXPECT_TRUE(StartModule(app(), pos));
    EXPECT_TRUE(app().printer()->SelectPort("LPT2").ok());
    pos.XPRTYPE = type;
    pos.SALEMEMO = StockLine("1725", "GIFT BOX", "SMALL", 1, Decimal::FromScaled(1725, 2),
                             "  ", Decimal::FromScaled(1725, 2));
    pos.PR_FROM_IN = true;
    // The stored amounts agree with each other: 17.25 less the 10.00 paid leaves 7.25. The date is
    // taken back from PLDATE, so the printed date in the tests depends on the date the fixture
    // runs under.
    pos.stored = {pos.PLDATE - 10, Decimal::FromScaled(1725, 2),
                  Decimal::FromScaled(725, 2), Decimal(10)};
    pos.LATECHARGE = Decimal::FromScaled(50, 2);
    EXPECT_TRUE(PRNTSTAT(app(), pos));
    return FileBytes(dir() / "LPT2.PRN");
  }
};

TEST_F(ReprintTest, InvoiceShowsTheInitialDateAndWhatIsOwed) {
  EXPECT_EQ(Reprint(1), Golden("reprinted_invoice.txt"));
}

// The sold-to block of an invoice carries the client's whole address:
// company, street, then city, state and zip on one line, then country.
TEST_F(TenderTest, InvoiceSoldToBlockCarriesTheAddress) {
  Shop(GiftBox(), InvoiceShop("1"));
  ASSERT_TRUE(app().StartDevices());
  Pos pos;
  ASSERT_TRUE(StartModule(app(), pos));
  ASSERT_TRUE(app().printer()->SelectPort("LPT2").ok());
  pos.XPRTYPE = 1;
  pos.XCDATA = true;
  pos.SALEMEMO = StockLine("1725", "GIFT BOX", "SMALL", 1, Decimal::FromScaled(1725, 2),
                           "  ", Decimal::FromScaled(1725, 2));
  pos.XFNAME = "ANNA";
  pos.XLNAME = "BELL";
  pos.XCOMPANY = "BELL FARMS";
  pos.XADDR = "1 MAIN ST";
  pos.XCITY = "SPRINGFIELD";
  pos.XPROV = "IL";
  pos.XPCODE = "62701";
  pos.XCO = "USA";
  pos.XUDF = "10001";
  ASSERT_TRUE(PRNTSTAT(app(), pos));
  // The name starts after ten characters, which is why the address lines are indented by ten
  // blanks. City, state and zip are each followed by two blanks, so that line ends in blanks, and
  // an empty line closes the block.
  EXPECT_NE(FileBytes(dir() / "LPT2.PRN")
                .find(" SOLD TO: ANNA BELL" + std::string(38, ' ') +
                      "CUSTOMER# 10001\r\n"
                      "          BELL FARMS\r\n"
                      "          1 MAIN ST\r\n"
                      "          SPRINGFIELD  IL  62701  \r\n"
                      "          USA\r\n\r\n"),
            std::string::npos)
      << FileBytes(dir() / "LPT2.PRN");
}

// The balance adds the overdue charges to what was left unpaid: 7.25 + 0.50 = 7.75. A reprint
// takes no money, so no tendered line may appear.
TEST_F(ReprintTest, SlipShowsTheDateOfSaleAndTheBalance) {
  const std::string slip = Reprint(2);
  EXPECT_NE(slip.find("Date Of Sale: FEBRUARY 20, 2026"), std::string::npos) << slip;
  EXPECT_NE(slip.find("\r\n LAST PAYMENT                     10.00"
                      "\r\n OVERDUE CHARGES                   0.50"
                      "\r\n BALANCE                           7.75\r\n"),
            std::string::npos)
      << slip;
  EXPECT_EQ(slip.find("TENDERED"), std::string::npos);
}

// No devices are started, as only the screen is checked. F6 7 switches the page eject and F6 9
// lists the settings, where the wording follows the number: "1 LINE" but "2 COPIES".
TEST_F(TenderTest, PageEjectSwitchedAndPrinterSettingsShown) {
  Row location = InvoiceShop("2");
  location.insert(location.end(), {{"STARTLINE", "1"}, {"CASHPORT", "LPT3"}});
  Shop(GiftBox(), location);
  Run(Sale("F6 '7' Enter TIMEOUT F6 '9' TIMEOUT Enter"));
  EXPECT_TRUE(Shown("Has Been Turned ON "));
  for (const char* line :
       {"Currently Printing To Port.: LPT2", "Current Printer Output.....: INVOICES",
        "Auto Page Eject Is Turned..: ON", "Top Margin On Invoices.....: 1 LINE",
        "Number Of Invoice Copies...: 2 COPIES", "Printing Exit Totals.......: NO",
        "Printing Signature Line....: NO", "Cash Drawer On Port........: LPT3",
        "Auto Cash Drawer Trigger...: OFF"}) {
    EXPECT_TRUE(Shown(line)) << line;
  }
}

// A 0 typed here keeps the count set before, unlike a COPIES of 0 in the location row, which
// prints one copy.
TEST_F(TenderTest, PrinterOutputsChangedForTheVisit) {
  Shop(GiftBox(), SlipShop());
  ASSERT_TRUE(app().StartDevices());
  // Invoices on the point-of-sale printer, three copies; 0 keeps three.
  Run(
      Sale("F6 '8' TIMEOUT '2' TIMEOUT F6 '8' TIMEOUT '7' '3' Enter TIMEOUT F6 '8' "
           "TIMEOUT '7' "
           "'0' Enter TIMEOUT F6 '9' TIMEOUT Enter"));
  EXPECT_TRUE(Shown("SELECT OPTION (1-7)"));
  EXPECT_TRUE(Shown("Number Of Invoice Copies To Print"));
  EXPECT_TRUE(Shown("Current Printer Output.....: INVOICES"));
  EXPECT_TRUE(Shown("Number Of Invoice Copies...: 3 COPIES"));
}

// The five bytes are sent three times, 15 in all. CDTRIGGER is not among the fields added here;
// the C key is what sends them.
TEST_F(TenderTest, DrawerTriggerSentRepeatTimes) {
  Row location = Taxes();
  location.insert(
      location.end(),
      {{"CASHDRAWER", "27,112,0,25,250"}, {"CASHPORT", "LPT3"}, {"CDREPEAT", "3"}});
  Shop(FourItems(), location);
  ASSERT_TRUE(app().StartDevices());
  Run(Sale("'C'"));
  const std::string sent = FileBytes(dir() / "LPT3.PRN");
  EXPECT_EQ(sent.size(), 15u);
  // The length is given because the sequence contains zero bytes; without it the string would end
  // before the first one. The values are those of the location row: 27 is 0x1B, 112 is 'p', 25 is
  // 0x19 and 250 is 0xFA.
  EXPECT_EQ(sent, std::string("\x1Bp\0\x19\xFA\x1Bp\0\x19\xFA\x1Bp\0\x19\xFA", 15));
}

TEST_F(SaleTest, DaysReceiptsShownByMethodOfPayment) {
  Shop(FourItems(), Taxes());
  using value::Decimal;
  // Fields left unset here are expected to show as 0.00, as in the Cheque and On Account rows.
  DayTotals day;
  day.XPOSGRO = Decimal::FromScaled(10000, 2);
  day.XCREDIT = Decimal::FromScaled(500, 2);
  day.T1GROSS = Decimal::FromScaled(700, 2);
  day.T2GROSS = Decimal::FromScaled(800, 2);
  day.NOTAXSA = Decimal::FromScaled(1000, 2);
  day.XCASH = Decimal::FromScaled(5000, 2);
  day.XVISA = Decimal::FromScaled(3025, 2);
  day.XOC = Decimal::FromScaled(2000, 2);
  day.YCHANGE = Decimal::FromScaled(275, 2);
  // The totals must be stored before the sale screen runs, because the display is filled from what
  // was saved and not from this object.
  ASSERT_OK(SaveDayTotals(app(), day));
  Run(Sale("F6 '5' TIMEOUT Enter"));
  const term::Grid* g = FindLastWait(
      [](const term::Grid& s) { return core::testing::Shows(s, "TOTAL RECEIPTS"); });
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Cells(*g, 2, 19, 43), std::string(20, ' ') + "SL1" + std::string(20, ' '));
  // XOC feeds the debit card row. The receipts add up to 50.00 + 30.25 + 20.00 = 100.25, and the
  // payout of 2.75 is listed below them without being taken off. Gross sales shows 105.00 although
  // XPOSGRO holds 100.00, so that row is not the bare field.
  const char* rows[] = {
      "GROSS SALES          > 105.00", "DISC/RETURNS/CREDITS > 5.00",
      "CHARGE 1 NOT IN USE",           "CHARGE 2 NOT IN USE",
      "GST                  > 7.00",   "PST                  > 8.00",
      "NON-TAXABLE SALES    > 10.00",  " RECEIPTS BY METHOD OF PAYMENT",
      "CASH                 > 50.00",  "VISA                 > 30.25",
      "AMEX                 > 0.00",   "MASTERCARD           > 0.00",
      "DISCOVER             > 0.00",   "DEBIT CARD           > 20.00",
      "CHEQUE               > 0.00",   "ON ACCOUNT           > 0.00",
      "TOTAL RECEIPTS       > 100.25", "CASH PAYOUT          > 2.75",
  };
  // The bound has to match the number of entries in rows, which lie on screen rows 4 to 21 in this
  // order.
  for (int i = 0; i < 18; ++i) {
    const int col = i == 7 ? 25 : 20;  // the rule's title between its dashes
    const std::string want = rows[i];
    EXPECT_EQ(Cells(*g, 4 + i, col, static_cast<int>(want.size())), want)
        << "row " << 4 + i;
  }
  EXPECT_FALSE(Shown("Not Available Yet"));
}

}  // namespace
}  // namespace vantor::pos
