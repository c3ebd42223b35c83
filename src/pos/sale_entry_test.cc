/*
 * Plays keystrokes into the sale-entry module and checks what the operator sees cell by cell,
 * together with the totals and files a sale leaves behind. Each test sets up a shop with Shop;
 * many then send a key script through Run and read the sale screen with SaleScreen, or ask with
 * Shown and TimesShown whether a text was up along the way. Others skip the keyboard loop and call
 * module functions such as SEEDISCOUN or OfferPoints on a Pos filled in by hand. Tax 1 is 7 % and
 * tax 2 is 8 %, so the expected amounts can be worked out on paper.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/device/print_channel.h"
#include "platform/device/var_file.h"
#include "pos/pos_testing.h"
#include "pos/sale.h"
#include "pos/sale_memo.h"

namespace vantor::pos {
namespace {

using core::testing::Cells;
using core::testing::Shows;
using data::testing::Row;
using testing::FourItems;
using testing::Sale;
using testing::SaleTest;
using testing::Taxes;

TEST_F(SaleTest, ScreenWithoutClientDatabase) {
  Shop(FourItems(), Taxes());
  Run(Sale(""));
  const term::Grid& g = SaleScreen();
  // Cells takes a row, a column and a length, with columns counted from 0, so these are the
  // corners in columns 0 and 79. The 16-character title starts at (80 - 16) / 2 = 32.
  EXPECT_EQ(Cells(g, 1, 0, 1), "\xD5");
  EXPECT_EQ(Cells(g, 1, 79, 1), "\xB8");
  EXPECT_EQ(Cells(g, 1, 1, 10), std::string(10, '\xCD'));
  EXPECT_EQ(Cells(g, 1, 32, 16), "     VANTOR     ");
  // The amount fills at least 23 cells and ends at column 76. With 0.00 the text is only 20
  // characters, so three border characters make up the rest on its left.
  EXPECT_EQ(Cells(g, 1, 54, 23), "\xCD\xCD\xCD  AMOUNT DUE: 0.00  ");
  EXPECT_EQ(Cells(g, 3, 0, 54),
            "\xB3 Sold By:              MOP:Cash             Acct. No:");
  EXPECT_EQ(Cells(g, 4, 1, 13), " Sale # :1001");
  EXPECT_EQ(
      Cells(g, 5, 1, 78),
      " CODE         ITEM                                     QTY   PRICE      TOTAL ");
  EXPECT_EQ(Cells(g, 22, 79, 1), "\xB3");
  EXPECT_EQ(Cells(g, 23, 0, 80), std::string(80, '\xDC'));
  EXPECT_EQ(
      Cells(g, 24, 1, 78),
      "  F1Help   F4Add   F5Dele   F6Menu   F7Total   F9Save   ESCCancel   F10Exit   ");
}

TEST_F(SaleTest, ScreenWithClientDatabase) {
  Row settings = Taxes();
  settings.push_back({"CDATA", "T"});
  settings.push_back({"PRTYPE", "1"});
  Shop(FourItems(), settings);
  Run(Sale(""));
  const term::Grid& g = SaleScreen();
  EXPECT_EQ(Cells(g, 1, 0, 14), "\xD5\xCD\xCD  SOLD TO  ");
  // The client block takes rows 3 to 6 and a rule takes row 7, which moves Sold By, the sale
  // number and the heading five rows down from where the other layout has them.
  EXPECT_EQ(Cells(g, 3, 1, 48), " First.:          Last:                 Company:");
  EXPECT_EQ(Cells(g, 6, 1, 48), " Phone.:                                Cust No:");
  EXPECT_EQ(Cells(g, 7, 1, 78), std::string(78, '\xC4'));
  EXPECT_EQ(Cells(g, 8, 1, 9), " Sold By:");
  // The label follows the output type: PRTYPE 1 gives "Invoice", where the test above gets "Sale
  // #". The number printed after it is the same.
  EXPECT_EQ(Cells(g, 9, 1, 13), " Invoice:1001");
  EXPECT_EQ(Cells(g, 10, 1, 5), " CODE");
  EXPECT_EQ(
      Cells(g, 24, 1, 78),
      " F1Help  F2Client  F4Add  F5Dele  F6Menu  F7Total  F9Save  ESCCancel  F10Exit ");
}

TEST_F(SaleTest, StockItemByExactCodeWithQuantity) {
  Shop(FourItems(), Taxes());
  // "12" is not "123"; then 123 at quantity 2.
  Run(Sale("F4 '12' Enter Enter '123' Enter '2' Enter Esc"));
  EXPECT_TRUE(Shown("Not Found"));
  const term::Grid& g = SaleScreen();
  EXPECT_EQ(
      Cells(g, 6, 2, 76),
      "123          BROWN BREAD                   500G      2.00   10.00T1    20.00");
  // 2 x 10.00 is 20.00, and the tax code T1 adds tax 1 alone: 7 % is 1.40.
  EXPECT_EQ(AmountDue(g), "21.40");
}

TEST_F(SaleTest, ItemDiscountRoundsHalvesAwayFromZero) {
  Shop(FourItems(), Taxes());
  // 201 at 2.01 with 50 % off: up to the discount, 50, then quantity 1.
  Run(Sale("F4 '201' Enter Up '50' Enter Enter Esc"));
  const term::Grid& g = SaleScreen();
  // Half of 2.01 is 1.005. Rounded away from zero the discount is 1.01, which leaves a price of
  // 1.00; rounding it down would leave 1.01. Tax 1 on 1.00 then makes 1.07 due.
  EXPECT_EQ(
      Cells(g, 6, 2, 76),
      "201          CHEESE                                  1.00    1.00D1     1.00");
  EXPECT_EQ(AmountDue(g), "1.07");
}

TEST_F(SaleTest, ReturnsWithAndWithoutTaxRefund) {
  Shop(FourItems(), Taxes());
  // F6 3: 123 returned, 2 of them, put back into stock (YES); then 777
  // (untaxed), not put back (NO).
  Run(Sale("F6 '3' '123' Enter '2' Enter Enter '777' Enter Enter Right Enter Esc"));
  const term::Grid& g = SaleScreen();
  // A return that goes back into stock carries a negative quantity. Its tax comes back through a
  // line of its own, 7 % of 20.00, and so must not be counted a second time from the TR line.
  EXPECT_EQ(
      Cells(g, 6, 2, 76),
      "123          BROWN BREAD                   500G     -2.00   10.00TR   -20.00");
  EXPECT_EQ(
      Cells(g, 7, 2, 76),
      "             REFUND TAX1 - GST                                         -1.40");
  // Not put back, so the quantity is 0.00 while the amount is still refunded: quantity times price
  // does not give the amount on such a line. In all, -20.00 - 1.40 - 0.99 makes -22.39.
  EXPECT_EQ(
      Cells(g, 8, 2, 76),
      "777          MILK                          1L        0.00    0.99CR    -0.99");
  EXPECT_EQ(AmountDue(g), "-22.39");
}

TEST_F(SaleTest, ScannerBurstAndTypeaheadKeepTheirOrder) {
  Shop(FourItems(), Taxes());
  // The scanner sends 13 digits and Enter at once; the quantity typed
  // right after it lands in the quantity, behind the keys the line form
  // pushes for itself.
  Run(Sale("F4 '4006381333931' Enter '3' Enter '777' Enter Enter Esc"));
  const term::Grid& g = SaleScreen();
  // The code column holds 12 characters, so the last of the 13 scanned digits is missing here
  // although the item was found by the full code. TB adds both taxes, each rounded by itself:
  // 0.315 becomes 0.32, and 8 % is 0.36.
  EXPECT_EQ(
      Cells(g, 6, 2, 76),
      "400638133393 BALLPOINT PEN                           3.00    1.50TB     4.50");
  EXPECT_EQ(Cells(g, 7, 2, 3), "777");
  EXPECT_EQ(AmountDue(g), "6.17");  // 4.50 + 0.32 + 0.36 + 0.99
}

TEST_F(SaleTest, UpArrowRecallsTheLastCodeEvenWhenNotFound) {
  Shop(FourItems(), Taxes());
  // The first Enter after a code looks it up and the next one leaves the message. Up then brings
  // 999 back, which is looked up and refused again; the second time it is rubbed out and replaced
  // by 777.
  Run(
      Sale("F4 '999' Enter Enter Up Enter Enter Up Backspace Backspace Backspace "
           "'777' Enter Enter Esc"));
  EXPECT_EQ(TimesShown("Not Found"), 2);
  // Looks for a moment when the code field held 999, padded to its 12 cells, with the message
  // already gone. Without the second condition a screen still showing the refusal would match as
  // well.
  const term::Grid* recalled = FindWait([](const term::Grid& s) {
    return Cells(s, 10, 46, 12) == "999         " && !Shows(s, "Not Found");
  });
  EXPECT_NE(recalled, nullptr);
  EXPECT_EQ(Cells(SaleScreen(), 6, 2, 3), "777");
}

TEST_F(SaleTest, EscapeCancelsAFullSaleOnlyWhenConfirmed) {
  Shop(FourItems(), Taxes());
  // Escape, NO: the sale stays; Escape, YES: it is gone.
  Run(Sale("F4 '777' Enter Enter Esc Esc Right Enter"));
  EXPECT_TRUE(Shown("Are You Sure You Wish To Cancel ?"));
  EXPECT_EQ(Cells(SaleScreen(), 6, 2, 3), "777");
  // The second answer needs a sale of its own, so app and shop are set up again before the same
  // keys are played with YES.
  MakeApp();
  Shop(FourItems(), Taxes());
  Run(Sale("F4 '777' Enter Enter Esc Esc Enter TIMEOUT"));
  EXPECT_EQ(Cells(SaleScreen(), 6, 2, 3), "   ");
  EXPECT_EQ(AmountDue(SaleScreen()), "0.00");
}

TEST_F(SaleTest, LineRemovalDeletesTheLineAtTheCursor) {
  Shop(FourItems(), Taxes());
  // Three lines; F5 starts on the last; Up, F4 deletes the second; F10.
  Run(Sale("F4 '777' Enter Enter '123' Enter Enter '201' Enter Enter Esc F5 Up F4 F10"));
  EXPECT_TRUE(Shown("F1 Help    F4 Delete Item At Cursor    F10 Exit"));
  const term::Grid& g = SaleScreen();
  EXPECT_EQ(Cells(g, 6, 2, 3), "777");
  EXPECT_EQ(Cells(g, 7, 2, 3), "201");
  EXPECT_EQ(Cells(g, 8, 2, 3), "   ");
  // 0.99 untaxed plus 2.01 with 7 %, 0.14 after rounding, is 3.14. The 10.00 of the deleted line
  // and its tax are gone from the total too.
  EXPECT_EQ(AmountDue(g), "3.14");
}

TEST_F(SaleTest, LineRemovalLeftWithEscapeKeepsEveryLine) {
  Shop(FourItems(), Taxes());
  // F4 does delete the line at the cursor, here the last one, but leaving with Escape drops the
  // change, where F10 in the test above keeps it.
  Run(Sale("F4 '777' Enter Enter '201' Enter Enter Esc F5 F4 Esc"));
  const term::Grid& g = SaleScreen();
  EXPECT_EQ(Cells(g, 7, 2, 3), "201");
}

TEST_F(SaleTest, FiguresTooBigForTheColumnsAreRefused) {
  Shop(FourItems(), Taxes());
  // A sale of 9999.99 x 99999.99, and a return of 99999.99 put back
  // (its quantity -99999.99 would not fit 8 columns).
  Run(Sale(
      "F4 '777' Enter Up Up '9999.99' Enter Enter '99999.99' Enter Enter Esc TIMEOUT "
      "F6 '3' '777' Enter '99999.99' Enter Enter Enter Esc"));
  // One refusal for each entry. In the sale both typed figures fit their columns, but the amount
  // runs to hundreds of millions and the column ends at 999999.99. In the return the amount,
  // -98999.99 at 0.99 each, would fit, so the quantity alone causes the refusal.
  EXPECT_EQ(TimesShown("Holy Smokes! - That Comes To"), 2);
  EXPECT_EQ(Cells(SaleScreen(), 6, 2, 12), std::string(12, ' '));
}

TEST_F(SaleTest, NonStockItemAndCredit) {
  Shop(FourItems(), Taxes());
  // A non-stock item: description, taxed T1 only, 2 at 5.00; a credit of
  // 1 coupon of 3.00; a non-stock item at price 0 goes in untaxed.
  Run(
      Sale("F6 '1' 'GIFT BOX' Enter Enter 'N' Enter '2' Enter '5' Enter "
           "F6 '2' 'COUPON' Enter Enter '3' Enter "
           "F6 '1' 'BAG' Enter Enter Enter Enter Enter"));
  const term::Grid& g = SaleScreen();
  // The code column stays blank for these lines. N1 records that only tax 1 was accepted, the 'N'
  // in the script having turned down the other one.
  EXPECT_EQ(
      Cells(g, 6, 2, 76),
      "             GIFT BOX                                2.00    5.00N1    10.00");
  EXPECT_EQ(
      Cells(g, 7, 2, 76),
      "             COUPON                                     1    3.00CR    -3.00");
  EXPECT_EQ(
      Cells(g, 8, 2, 76),
      "             BAG                                     1.00    0.00N      0.00");
  // 10.00 plus 0.70 tax, less the coupon of 3.00. The credit is taken off in full and does not
  // lower the tax.
  EXPECT_EQ(AmountDue(g), "7.70");
}

TEST_F(SaleTest, CreditWithoutDescriptionIsNotRecorded) {
  Shop(FourItems(), Taxes());
  // Enter goes straight past the empty description, yet the amount is still asked for; the refusal
  // comes only after that.
  Run(Sale("F6 '2' Enter Enter '3' Enter Enter TIMEOUT"));
  EXPECT_TRUE(Shown("No Customer Credit Was Made Because"));
  EXPECT_EQ(Cells(SaleScreen(), 6, 2, 12), std::string(12, ' '));
}

TEST_F(SaleTest, SubtotalDiscountShowsItsBanner) {
  Shop(FourItems(), Taxes());
  // Two of 123 at 10.00 with tax 1 of 7 %, then 10 % off the subtotal.
  Run(Sale("F4 '123' Enter '2' Enter Esc F6 '4' Enter"));
  const term::Grid& g = SaleScreen();
  // The discount comes off before tax: 20.00 less 10 % is 18.00, and 7 % of that is 1.26.
  EXPECT_EQ(AmountDue(g), "19.26");
  // The banner lies on the heading row, between ITEM and QTY. It is 19 characters wide from column
  // 30, so the 21 cells read here include one blank on either side.
  EXPECT_EQ(Cells(g, 5, 29, 21), "   10.00% Discount   ");
}

TEST_F(SaleTest, TaxesAndChargesDialogRefusesZeroWithOthers) {
  Row settings = Taxes();
  // OPTIONAL opens the dialog; with the plain settings the next test gets a refusal instead.
  settings.push_back({"OPTIONAL", "T"});
  settings.push_back({"TC", "1"});
  settings.push_back({"CHARGE1NAM", "DELIVERY"});
  settings.push_back({"CHARGE1", "2.50"});
  Shop(FourItems(), settings);
  // 123 taxed: 10.70; "01" is refused and asked again, "2" gives charge 1
  // and no taxes: 12.50; then nothing at all: 10.00.
  Run(Sale("F4 '123' Enter Enter Esc F6 '0' '01' Enter '2' Enter"));
  EXPECT_TRUE(Shown("2: Charge 1 - DELIVERY 2.50"));
  EXPECT_TRUE(Shown("1: Taxes    - Tax 1 - 7.000%  /  Tax 2 - 8.000%"));
  EXPECT_EQ(AmountDue(SaleScreen()), "12.50");
  MakeApp();
  Shop(FourItems(), settings);
  // Ctrl-Y empties the answer before Enter, so neither the taxes nor the delivery charge is added
  // to the 10.00.
  Run(Sale("F4 '123' Enter Enter Esc F6 '0' Ctrl-Y Enter"));
  EXPECT_EQ(AmountDue(SaleScreen()), "10.00");
}

TEST_F(SaleTest, TaxesAndChargesAreFixedWhenNotOptional) {
  Shop(FourItems(), Taxes());
  Run(Sale("F6 '0' Enter TIMEOUT"));
  EXPECT_TRUE(Shown("Taxes And Charges Are Not Optional"));
}

TEST_F(SaleTest, SavingAnEmptySaleSaysThereIsNothingToSave) {
  Shop(FourItems(), Taxes());
  Run(Sale("F9 Enter TIMEOUT"));
  EXPECT_TRUE(Shown("There Is Nothing Yet To Save. Please"));
}

TEST_F(SaleTest, HelpShowsBothScreensByOutputType) {
  Shop(FourItems(), Taxes());
  // Help comes in two message boxes, and each needs its Enter. The texts checked are those for
  // output type 2 with the client database off, which is why the F2 line must be absent.
  Run(Sale("F1 Enter Enter TIMEOUT"));
  EXPECT_TRUE(Shown("> Press F7 to total the sale and print the sales slip."));
  EXPECT_TRUE(Shown("> Press S to enter a name in Sold By."));
  EXPECT_FALSE(Shown("> Press F2 to access the client functions."));
}

TEST_F(SaleTest, AdministrativeChoicesNeedLevelThree) {
  Shop(FourItems(), Taxes());
  // One level below the three that this choice asks for.
  app().XPRV = 2;
  Type("'E' Enter Esc");
  POS(app());
  EXPECT_TRUE(Shown("Sorry - You Don't Have The Access Priviledges To Do That"));
}

TEST_F(SaleTest, ItemizedSalesSaysWhenTheLogIsEmpty) {
  Shop(FourItems(), Taxes());
  Type("'I' Enter Esc");
  POS(app());
  EXPECT_TRUE(Shown("Nothing In The Sales Log At This Time."));
}

// The log is shown in the report-file viewer, then cleared on a yes.
TEST_F(SaleTest, ItemizedSalesShowsTheLogThenClearsItOnYes) {
  Shop(FourItems(), Taxes());
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    // Written anew in each round, because the round that answers yes deletes the file. The log is
    // stored in lower case although the viewer names it in capitals.
    std::ofstream(dir() / "saleslog.txt", std::ios::binary) << "SALE 1001\r\n";
    Run(std::string("'I' Enter Esc ") + (clear ? "Enter" : "Right Enter") + " Esc");
    EXPECT_TRUE(Shown("File Name: SALESLOG.TXT"));
    EXPECT_TRUE(Shown("SALE 1001"));
    EXPECT_TRUE(Shown(" Clear This Sales Log ?"));
    EXPECT_EQ(std::filesystem::exists(dir() / "saleslog.txt"), !clear);
  }
}

TEST_F(SaleTest, ClientDatabaseSwitchesOnlyBetweenSales) {
  Shop(FourItems(), Taxes());
  // With a line on the sale it is refused; once cancelled the screen
  // switches to the client layout.
  Run(Sale("F4 '777' Enter Enter Esc F6 '6' Enter Esc Enter TIMEOUT F6 '6'"));
  EXPECT_TRUE(Shown("Sale Before Switching Screens"));
  EXPECT_EQ(Cells(SaleScreen(), 3, 1, 8), " First.:");
}

// Line limits, over a sale memo of n stock lines.
TEST_F(SaleTest, LineLimitsFollowOutputTypeAndClientDatabase) {
  Shop(FourItems(), Taxes());
  // Builds n identical stock lines; the contents are irrelevant, since only the number of lines
  // counts against the limits.
  auto memo = [](int n) {
    std::string m;
    for (int i = 0; i < n; ++i) m += StockLine("1", "X", "", 1, 1, "  ", 1);
    return m;
  };
  struct Case {
    int prtype;
    bool clients;
    int lines;
    bool stock, other;
  };
  // Stock lines and other lines run out at different counts. For type 1 with clients, 22 lines
  // still leave room for a credit but not for a stock item; for type 2 with clients, 28 lines
  // leave room for a stock item and nothing else. Keep a case on each side when a limit moves.
  const Case kCases[] = {
      {1, true, 21, true, true},   {1, true, 22, false, true},
      {1, true, 28, false, false}, {1, false, 29, true, true},
      {1, false, 30, false, true}, {1, false, 32, false, false},
      {2, true, 27, true, true},   {2, true, 28, true, false},
      {2, false, 31, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.prtype) + (c.clients ? " on " : " off ") +
                 std::to_string(c.lines));
    Pos pos;
    pos.XPRTYPE = c.prtype;
    pos.XCDATA = c.clients;
    pos.SALEMEMO = memo(c.lines);
    // One Enter for each refusal that may have to be dismissed. The two Inkey calls after the
    // checks take up what is left, so that no key spills into the next case.
    Type("Enter Enter");
    EXPECT_EQ(RoomForStockLine(app(), pos), c.stock);
    EXPECT_EQ(RoomForOtherLine(app(), pos), c.other);
    (void)app().keyboard().Inkey(-1);
    (void)app().keyboard().Inkey(-1);
  }
}

TEST_F(SaleTest, ClientCodesSetTheSaleAndEachNewClientStartsAfresh) {
  Shop(FourItems(), Taxes());
  Pos pos;
  // The memo below holds one item of 10.00 with code TB, so both rates would apply unless the
  // client's codes say otherwise.
  pos.rates = {7, 8, 0, 0};
  pos.SALEMEMO = StockLine("123", "X", "", 1, 10, "TB", 10);
  pos.XUDF = "10001 /D10 /CA";
  SEEDISCOUN(app(), pos);
  EXPECT_EQ(pos.XTC, "0   ");
  EXPECT_TRUE(pos.discount.active());
  // 10.00 less the 10 % of /D10, with neither tax added.
  EXPECT_EQ(pos.total.payable, value::Decimal(9));
  // Set by hand to show that the next client does not inherit the previous client's points
  // discount.
  pos.DP_USENOW = true;
  pos.XUDF = "10002 /T";
  SEEDISCOUN(app(), pos);
  EXPECT_FALSE(pos.DP_USENOW);
  EXPECT_FALSE(pos.discount.active());
  // Discount gone and both taxes back: 10.00 + 0.70 + 0.80 = 11.50.
  EXPECT_EQ(pos.total.payable, value::Decimal::FromScaled(1150, 2));
}

// The points offer when a client is shown, and the balance after the sale.
TEST_F(SaleTest, PointsOfferAndNewBalance) {
  using value::Decimal;
  struct Case {
    const char* what;
    bool on;
    int rate, threshold;
    bool discount_active;  // a client code gave one already
    const char* balance;   // positions 21-28
    const char* answer;    // "" when nothing is to be asked
    bool used;
    const char* new_balance;
  };
  // The sale comes to 20.00 and earns 20 points, so 150.00 grows to 170.00. Taking the offer costs
  // the threshold and earns nothing on that sale: 150.00 - 100 = 50.00. With a 10 % discount
  // already given only 18.00 counts, hence 168.00. Without a rate or a threshold nothing is
  // offered, but points still add up.
  const Case kCases[] = {
      {"earned, taken", true, 5, 100, false, "  150.00", "Enter", true, "   50.00"},
      {"earned, refused", true, 5, 100, false, "  150.00", "Right Enter", false,
       "  170.00"},
      {"exactly the threshold", true, 5, 100, false, "  100.00", "Enter", true,
       "    0.00"},
      {"below the threshold", true, 5, 100, false, "   99.99", "", false, "  119.99"},
      {"points not in use", false, 5, 100, false, "  150.00", "", false, "  150.00"},
      {"no rate", true, 0, 100, false, "  150.00", "", false, "  170.00"},
      {"no threshold", true, 5, 0, false, "  150.00", "", false, "  170.00"},
      {"a discount already", true, 5, 100, true, "  150.00", "", false, "  168.00"},
  };
  Shop(FourItems(), Taxes());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    app().XPRV = 3;
    Pos pos;
    pos.XCDATA = true;
    pos.points = {c.on, 1, c.threshold, c.rate, false};
    pos.discount = {c.discount_active, 10};
    pos.XFNAME = "ANNA";
    // "10001 /T" is 8 characters and 12 blanks follow, which puts the balance at position 21,
    // where it is looked up. Changing the code's length means changing the blanks.
    pos.XUDF = std::string("10001 /T") + std::string(12, ' ') + c.balance;
    pos.SALEMEMO = StockLine("123", "X", "", 2, 10, "T1", 20);
    // The first Enter leaves the message about the points earned; the answer then goes to the
    // question.
    Type(*c.answer ? std::string("Enter ") + c.answer : "");
    OfferPoints(app(), pos);
    EXPECT_EQ(screen().pending(), 0u);
    if (*c.answer != '\0') {
      EXPECT_TRUE(
          Shown("This Client Has Earned " + value::AllTrim(std::string(c.balance))));
      EXPECT_TRUE(Shown("Discount Of " + std::to_string(c.rate) + ".00%."));
      EXPECT_TRUE(Shown(" Do You Want To Use The Discount On This Sale ?"));
    } else {
      EXPECT_FALSE(Shown("This Client Has Earned"));
    }
    EXPECT_EQ(pos.DP_USENOW, c.used);
    if (c.used) {
      // The percentage started at 10, so this shows that the points rate replaced it.
      EXPECT_EQ(pos.discount.percent, Decimal(c.rate));
    }
    const RunningTotal total = ScreenTotal(pos);
    // The balance is rewritten only while points are in use. The codes in front of it must
    // survive, and the flag must be off again so that the next sale starts without the discount.
    EXPECT_EQ(KeepPointsBalance(app(), pos, total), c.on);
    EXPECT_EQ(pos.XUDF.substr(20), c.on ? c.new_balance : c.balance);
    EXPECT_EQ(pos.XUDF.substr(0, 8), "10001 /T");
    EXPECT_FALSE(pos.DP_USENOW);
  }
}

TEST_F(SaleTest, PointsSettingsAreFoundInAnyCaseOfTheFileName) {
  Shop(FourItems(), Taxes());
  // Saved under a lower-case name here, while PENRATE.MEM in the next test is in capitals; both
  // have to be found.
  ASSERT_OK(device::SaveVariables(dir() / "points.mem",
                                  {{"DP_ON", value::Value::Logical(true)},
                                   {"DP_THRESHO", value::Value::Number(100)},
                                   {"DP_RATE", value::Value::Number(5)}}));
  Pos pos;
  ASSERT_TRUE(StartModule(app(), pos));
  EXPECT_TRUE(pos.points.on);
  EXPECT_EQ(pos.points.threshold, value::Decimal(100));
  EXPECT_EQ(pos.points.rate, value::Decimal(5));
  EXPECT_EQ(pos.discount.percent, value::Decimal(10));  // the prompt's offer
}

TEST_F(SaleTest, ModuleStartReadsThePrinterSettingsOfTheLocation) {
  // Printer strings are stored as decimal character codes: 27,64 becomes ESC and @.
  Row location = Taxes();
  location.insert(location.end(), {{"P_SLIP", "27,64"},
                                   {"CASHDRAWER", "27,112,0"},
                                   {"POSPORT", "LPT2"},
                                   {"CASHPORT", "COM1"},
                                   {"CDREPEAT", "2"},
                                   {"COPIES", "2"},
                                   {"PE", "T"},
                                   {"LOCLINEPOS", "T"},
                                   {"LOCLINE1", "MAIN STREET 1"},
                                   {"LOCMSG", "THANK YOU  "}});
  Shop(FourItems(), location);
  ASSERT_OK(device::SaveVariables(dir() / "PENRATE.MEM",
                                  {{"PENRATE", value::Value::Number(2)}}));
  Pos pos;
  ASSERT_TRUE(StartModule(app(), pos));
  EXPECT_EQ(pos.XP_SLIP, "\x1B@");
  // The length is given because the string ends in a zero byte, which would otherwise be lost.
  EXPECT_EQ(pos.XCASHDRAWE, std::string("\x1Bp\0", 3));
  EXPECT_EQ(pos.XP_INVOICE, "");
  EXPECT_EQ(pos.XPOSPORT, "LPT2");
  EXPECT_EQ(pos.PRT_IN_USE, "LPT2");
  EXPECT_EQ(pos.XCASHPORT, "COM1");
  EXPECT_EQ(pos.XCDREPEAT, 2);
  EXPECT_EQ(pos.XCOPIES, 2);
  EXPECT_TRUE(pos.PAGE_EJECT);
  // Location lines are centred over 80 columns, and the message loses its trailing blanks first. A
  // line that was not set stays empty and is not padded to 80 blanks.
  EXPECT_EQ(pos.XLOCLINE[0], value::PadCenter("MAIN STREET 1", 80));
  EXPECT_EQ(pos.XLOCLINE[1], "");
  EXPECT_EQ(pos.XLOCMSG, value::PadCenter("THANK YOU", 80));
  EXPECT_EQ(pos.PENRATE, value::Decimal(2));
}

// Quit: the reset string to LPT1 and the late-payment rate written.
TEST_F(SaleTest, QuitResetsThePrinterAndKeepsThePenaltyRate) {
  Shop(FourItems(), Taxes());
  ASSERT_TRUE(app().StartDevices());
  app().XP_RESET = "\x1B@";
  Run("Esc");
  std::ifstream in(dir() / "LPT1.PRN", std::ios::binary);
  std::string printed((std::istreambuf_iterator<char>(in)), {});
  // Compares the whole file, so anything else sent to the port on the way out would fail here.
  EXPECT_EQ(printed, "\x1B@");
  EXPECT_EQ(app().printer()->target().port, device::Port::kPrn);
  auto vars = device::RestoreVariables(dir() / "penrate.mem");
  ASSERT_OK(vars.status());
  EXPECT_EQ(*vars, (std::vector<device::Variable>{{"PENRATE", value::Value::Number(0)}}));
}

TEST_F(SaleTest, DayTotalsComeBackFromSalesMem) {
  Shop(FourItems(), Taxes());
  DayTotals day;
  day.XCASH = value::Decimal::FromScaled(12345, 2);
  // A negative figure, -1.40, checks that the sign survives the file.
  day.T2GROSS = value::Decimal::FromScaled(-140, 2);
  ASSERT_OK(SaveDayTotals(app(), day));
  EXPECT_EQ(RestoreDayTotals(app()), day);
  std::filesystem::rename(dir() / "sales.mem", dir() / "SALES.MEM");
  EXPECT_EQ(RestoreDayTotals(app()), day);
  std::filesystem::remove(dir() / "SALES.MEM");
  // With no file there is no error, just totals in their initial state.
  EXPECT_EQ(RestoreDayTotals(app()), DayTotals{});
}

TEST_F(SaleTest, SalesBeforeTheYearsFirstWeekGoUnderItsMonday) {
  Shop(FourItems(), Taxes());
  // 2026-01-01 is a Thursday: its week begins on Monday 2025-12-29.
  Run("Enter Ctrl-Y '25.12.01' Enter Enter TIMEOUT F10 Esc");
  EXPECT_TRUE(Shown("Cannot Post Sales Before"));
  EXPECT_TRUE(Shown("December 29, 2025"));
}

}  // namespace
}  // namespace vantor::pos
