/*
 * Drives the setup screens with scripted keystrokes and checks the outcome in the stored location
 * records, in the fields of Pos that the rest of the visit reads, and in the text put on the
 * screen. The SetupTest cases start from the same two locations, so a setting that should stay
 * with one can be told from one copied to both. RunSetup queues the keys and then runs SETUP,
 * which takes them as if typed. The bonus point cases also read the settings back from their own
 * file, and the last case carries changed settings through a sale to the printed invoice.
 */
#include "pos/setup/setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "platform/device/var_file.h"
#include "pos/pos_testing.h"

namespace vantor::pos {
namespace {

using core::testing::Cells;
using data::testing::Rec;
using data::testing::Row;
using testing::FileBytes;
using testing::Golden;

// The second argument of PortRefusal picks the rule: false for the printer, true for the drawer,
// which may also use COM1 and COM2. An empty result means the port is accepted. Letter case does
// not matter, and a blank field passes both rules.
TEST(PortNames, OnlyTheDeviceLayersPortsOrBlank) {
  struct Case {
    const char* typed;
    bool printer_ok;
    bool drawer_ok;
  };
  const Case cases[] = {
      {"    ", true, true},   {"LPT1", true, true},   {"lpt3", true, true},
      {"COM1", false, true},  {"COM2", false, true},  {"LPT4", false, false},
      {"PRN ", false, false}, {"CON ", false, false}, {"A:  ", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!PortRefusal(c.typed, false).has_value(), c.printer_ok) << c.typed;
    EXPECT_EQ(!PortRefusal(c.typed, true).has_value(), c.drawer_ok) << c.typed;
  }
}

// Two locations, SL1 current; SL1 as a new configuration starts.
class SetupTest : public testing::SaleTest {
 protected:
  // The order matters: the tables and devices.cfg must be on disk before StartDevices and
  // StartModule read them. XLOC has to name SL1 by then too.
  void SetUp() override {
    Row sl1 = {{"LOC", "SL1"},       {"PRTYPE", "1"},     {"POSPORT", "LPT1"},
               {"CASHPORT", "LPT3"}, {"CASHDRAWER", "7"}, {"CDREPEAT", "2"},
               {"TAX1NAME", "GST"},  {"TAX1", "7"},       {"INVOICE", "1001"},
               {"COPIES", "1"},      {"STARTLINE", "1"},  {"LOCLINEPOS", "T"},
               {"CDTRIGGER", "T"},   {"PE", "T"}};
    // SL2 gets a name and a tax only. Its other fields start blank, so a value found there later
    // must have been copied from SL1.
    MakeTable(data::kLocationTable, data::LayoutFields(data::Layout::kRetLoc),
              {{sl1}, {{{"LOC", "SL2"}, {"TAX1NAME", "VAT"}}}});
    MakeInventory("SL1");
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    // Mapping LPT1 and LPT3 to files lets a test read what was sent. LPT2 is left out on purpose
    // of this table, and the built-in file case depends on that.
    std::ofstream(dir() / "devices.cfg")
        << "LPT1 = file printer.txt\nLPT3 = file drawer.txt\n";
    ASSERT_TRUE(app().StartDevices());
    ASSERT_TRUE(StartModule(app(), pos));
  }
  void RunSetup(std::string_view keys) {
    // The script is queued in full before SETUP starts. Keys still pending afterwards mean that
    // the screens ended sooner than the script assumed, so the checks that follow would be testing
    // the wrong path.
    Type(keys);
    SETUP(app(), pos);
    EXPECT_EQ(screen().pending(), 0u) << "keys left over";
  }
  // Record n counts from 0 in the order of MakeTable: 0 is SL1, 1 is SL2. A missing record makes
  // at() throw.
  std::map<std::string, std::string> Location(int n, const std::vector<std::string>& f) {
    return Cells(data::kLocationTable, f).at(static_cast<size_t>(n));
  }

  Pos pos;
};

// The printer type is not among the shared settings, so SL2 must keep its blank field while both
// the record of SL1 and the running Pos take the 3.
TEST_F(SetupTest, PrinterOutputChosenIsStoredAndUsed) {
  RunSetup("'S' Down Down Enter");
  EXPECT_EQ(Location(0, {"PRTYPE"})["PRTYPE"], "3");
  EXPECT_EQ(pos.XPRTYPE, 3);
  EXPECT_EQ(Location(1, {"PRTYPE"})["PRTYPE"], "");
}

TEST_F(SetupTest, EscapeAtEitherMenuChangesNothing) {
  for (const char* keys : {"Esc", "'S' Esc", "'Q'"}) {
    RunSetup(keys);
    EXPECT_EQ(Location(0, {"PRTYPE"})["PRTYPE"], "1") << keys;
    EXPECT_EQ(pos.XPRTYPE, 1) << keys;
  }
}

// The location is changed only after SetUp has started the module with SL1, so it is SETUP itself
// that fails to find SL9.
TEST_F(SetupTest, MissingLocationRecordIsReported) {
  app().XLOC = "SL9";
  RunSetup("Enter");
  EXPECT_TRUE(Shown("Data File Error - SL9 Not Found"));
  EXPECT_TRUE(Shown("In RETLOC.DBF"));
}

TEST_F(SetupTest, ControlCodesScreenCellForCell) {
  RunSetup("'C'");
  const term::Grid& g = screen().frame();
  // The pieces add up to the full row: 4 + 7 + 21 + 15 + 32 + 1 = 80 cells. A location code of
  // another length would need a different run of border characters.
  EXPECT_EQ(Cells(g, 1, 0, 80), "\xD5\xCD\xCD\xCD  SL1  " + std::string(21, '\xCD') +
                                    " VANTOR+ SETUP " + std::string(32, '\xCD') + "\xB8");
  EXPECT_EQ(Cells(g, 3, 0, 50), "\xB3  The POS Printer Is On Port (LPT1, LPT2, LPT3): ");
  EXPECT_EQ(Cells(g, 4, 3, 5), "LPT1 ");
  EXPECT_EQ(Cells(g, 5, 0, 3), "\xB3\xC4\xC4");
  EXPECT_EQ(Cells(g, 15, 3, 61),
            "The Cash Drawer Is On Port (LPT1, LPT2, LPT3, COM1, Or COM2):");
  EXPECT_EQ(Cells(g, 19, 3, 2), "7 ");
  EXPECT_EQ(Cells(g, 21, 3, 52), "The Cash Drawer Trigger Repeat Count Is (0-999):   2");
  EXPECT_EQ(Cells(g, 23, 0, 3), " \xDC\xDC");
  EXPECT_EQ(Cells(g, 24, 0, 18), " F1Help   F10Exit ");
}

TEST_F(SetupTest, OtherConfigurationsScreenCellForCell) {
  RunSetup("'O'");
  const term::Grid& g = screen().frame();
  EXPECT_EQ(Cells(g, 3, 0, 60),
            "\xB3  Tax 1 Name   : GST                   Charge 1 Name   :   ");
  // The rate was stored as 7 and is shown with the three decimals of its field.
  EXPECT_EQ(Cells(g, 4, 0, 60),
            "\xB3  Tax 1 Percent:  7.000                Charge 1 Amount :   ");
  EXPECT_EQ(Cells(g, 8, 0, 70),
            "\xB3  Taxes & Charges Optional? : N        Start At Inv. # :       1001  ");
  EXPECT_EQ(Cells(g, 10, 3, 32), "Invoice Header (Up to 5 lines): ");
  EXPECT_EQ(Cells(g, 15, 3, 3), "5: ");
  EXPECT_EQ(Cells(g, 18, 3, 3), "1: ");
  EXPECT_EQ(
      Cells(g, 20, 0, 79),
      "\xB3  Top Margin (0-6): 1   Print Exit Totals..: N    Auto Drawer Trigger...: "
      "Y   ");
  EXPECT_EQ(Cells(g, 21, 51, 21), "Print Signature Lines");
  EXPECT_EQ(
      Cells(g, 22, 0, 80),
      "\xB3  Invoice Copies..: 1   Use Client Database: N    For Charge Card Sales.: "
      "N   \xB3");
}

TEST_F(SetupTest, DrawerTriggerChangedAtOneLocationChangesEveryLocation) {
  // Past the ports and strings to the trigger, then the repeat count.
  RunSetup("'C' Enter Enter Enter Enter Enter '27,112,0' Enter Ctrl-Y '3' Enter");
  for (int n : {0, 1}) {
    // SL2 had none of these four fields, so the two ports, which the script only passes over, show
    // that the shared settings are copied as a group and not just the edited ones.
    auto rec = Location(n, {"CASHDRAWER", "CDREPEAT", "CASHPORT", "POSPORT"});
    EXPECT_EQ(rec["CASHDRAWER"], "27,112,0") << n;
    EXPECT_EQ(rec["CDREPEAT"], "3") << n;
    EXPECT_EQ(rec["CASHPORT"], "LPT3") << n;
    EXPECT_EQ(rec["POSPORT"], "LPT1") << n;
  }
  // Only the shared settings: SL2 keeps its own tax.
  EXPECT_EQ(Location(1, {"TAX1NAME"})["TAX1NAME"], "VAT");
  // The record keeps the trigger as the typed decimal codes, while Pos holds the bytes 27, 112 and
  // 0. The length 3 is needed because a plain C string would end at the zero byte.
  EXPECT_EQ(pos.XCASHDRAWE, std::string("\x1B\x70\x00", 3));
  EXPECT_EQ(pos.XCDREPEAT, 3);
}

TEST_F(SetupTest, RepeatCountZeroKeepsTheDrawerShut) {
  struct Case {
    const char* count;
    std::string sent;
  };
  // The trigger 7 is a single byte, so a count of 2 sends it twice. With 0, DrawerSetUp is false
  // and OpenCashDrawer returns before it selects the port.
  const Case cases[] = {{"0", ""}, {"2", "\x07\x07"}};
  for (const Case& c : cases) {
    // Removing the file keeps the bytes of one pass out of the next.
    std::filesystem::remove(dir() / "drawer.txt");
    RunSetup("'C' Enter Enter Enter Enter Enter Enter Ctrl-Y '" + std::string(c.count) +
             "' Enter");
    EXPECT_EQ(pos.XCDREPEAT, std::stoi(c.count));
    OpenCashDrawer(app(), pos);
    EXPECT_EQ(FileBytes(dir() / "drawer.txt"), c.sent) << c.count;
  }
}

TEST_F(SetupTest, PortOutsideTheDeviceTableIsRefused) {
  // The refused entry never leaves its field, so Escape drops it and LPT1 stays in the record.
  RunSetup("'C' Ctrl-Y 'LPT9' Enter TIMEOUT Enter Esc");
  EXPECT_TRUE(Shown("Use LPT1, LPT2 Or LPT3 - Or Leave It Blank."));
  EXPECT_EQ(Location(0, {"POSPORT"})["POSPORT"], "LPT1");
}

TEST_F(SetupTest, PortLeftToItsBuiltInFileIsWarnedAbout) {
  struct Case {
    const char* port;
    bool warned;
  };
  // devices.cfg maps LPT1 and LPT3; LPT2 prints to LPT2.PRN.
  for (const Case c : {Case{"LPT2", true}, Case{"LPT3", false}}) {
    Type("'C' Ctrl-Y '" + std::string(c.port) + "' Enter TIMEOUT Enter Esc");
    SETUP(app(), pos);
    // The text looked for includes the port, so the warning of the LPT2 pass cannot count for
    // LPT3. Both ports are stored, as the warning does not refuse the entry.
    EXPECT_EQ(Shown(std::string(c.port) + " Prints To The File " + c.port + ".PRN"),
              c.warned);
    EXPECT_EQ(Shown("Set " + std::string(c.port) + " Up In devices.cfg."), c.warned);
    EXPECT_EQ(Location(0, {"POSPORT"})["POSPORT"], c.port);
  }
}

TEST_F(SetupTest, EscapeHalfWayKeepsTheFieldsAlreadyLeft) {
  // The tax 1 name is left with Enter; Escape in the middle of the rate.
  RunSetup("'O' Ctrl-Y 'HST' Enter Ctrl-Y '13' Esc");
  auto rec = Location(0, {"TAX1NAME", "TAX1"});
  EXPECT_EQ(rec["TAX1NAME"], "HST");
  EXPECT_EQ(rec["TAX1"], "7.000");
  EXPECT_EQ(pos.XTAX1NAME, "HST                 ");
  EXPECT_EQ(pos.rates.tax1, value::Decimal(7));
}

TEST_F(SetupTest, OtherSettingsAreUsedForTheRestOfTheVisit) {
  // Ten fields to the first header line, then the footer, the top margin,
  // the centring and the copies.
  RunSetup(
      "'O' Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter "
      "Ctrl-Y 'NEW SHOP' Enter Enter Enter Enter Enter Ctrl-Y 'BYE' Enter "
      "Enter Enter Ctrl-Y '3' Enter F10");
  // The line is centred for 80 columns in Pos, whatever page it is printed on later.
  EXPECT_EQ(pos.XLOCLINE[0], value::PadCenter("NEW SHOP", 80));
  EXPECT_EQ(pos.XLOCMSG, value::PadCenter("BYE", 80));
  EXPECT_EQ(pos.XCOPIES, 3);
  EXPECT_EQ(Location(0, {"COPIES"})["COPIES"], "3");
}

TEST_F(SetupTest, StartNumberWithinEightDigitsAndWarnedWhenUsedBefore) {
  // The higher number comes first, so the last record does not hold the highest invoice.
  MakeTable(data::kInvoiceTable, data::LayoutFields(data::Layout::kXInvoice),
            {{{{"INV_NO", "2000"}}}, {{{"INV_NO", "1500"}}}});
  struct Case {
    const char* typed;
    const char* shown;  // "" for nothing
    const char* stored;
  };
  // The refused entries come first because the passes share one record: it holds 1001 until 1999
  // is accepted. 1999 lies below invoice 2000, so it brings the note but is stored; 2001 is above
  // both invoices.
  const Case cases[] = {
      {"0", "Range: 1 - 99999999", "1001"},
      {"123456789", "Range: 1 - 99999999", "1001"},
      {"1999", "Please Note - Invoice 2000 Is On File.", "1999"},
      {"2001", "", "2001"},
  };
  const std::string to_number =
      "'O' Enter Enter Enter Enter Enter Enter Enter Enter Enter ";
  for (const Case& c : cases) {
    // The note of an earlier pass still counts as shown, so its absence is proved by an unchanged
    // count.
    const int warned = TimesShown("Is On File");
    RunSetup(to_number + "Ctrl-Y '" + c.typed + "' Enter TIMEOUT Enter Esc");
    if (*c.shown) {
      EXPECT_TRUE(Shown(c.shown)) << c.typed;
    } else {
      EXPECT_EQ(TimesShown("Is On File"), warned) << c.typed;
    }
    EXPECT_EQ(Location(0, {"INVOICE"})["INVOICE"], c.stored) << c.typed;
  }
}

TEST_F(SetupTest, BonusPointsNoStaysOffAtTheNextStart) {
  PointsSettings on;
  on.on = true;
  on.factor = value::Decimal(1);
  ASSERT_OK(SavePoints(app(), on));
  // Starting the module again loads the saved points into pos, so the program is on before the
  // menu turns it off.
  ASSERT_TRUE(StartModule(app(), pos));
  RunSetup("'B' Right Enter TIMEOUT Enter");
  EXPECT_TRUE(Shown("The Bonus Points Program Is Turned  OFF."));
  EXPECT_FALSE(pos.points.on);
  // A fresh Pos can only get its points from the file. The factor must survive there, as switching
  // off does not erase the other settings.
  Pos next;
  ASSERT_TRUE(StartModule(app(), next));
  EXPECT_FALSE(next.points.on);
  EXPECT_EQ(next.points.factor, value::Decimal(1));
}

TEST_F(SetupTest, BonusPointsYesSwitchesThemOn) {
  RunSetup("'B' Enter '1.5' Enter '500' Enter '5' Enter 'Y' Enter");
  const PointsSettings p = RestorePoints(app());
  EXPECT_TRUE(p.on);
  // 150 with two decimals is 1.50, the factor typed as 1.5.
  EXPECT_EQ(p.factor, value::Decimal::FromScaled(150, 2));
  EXPECT_EQ(p.threshold, value::Decimal(500));
  EXPECT_EQ(p.rate, value::Decimal(5));
  EXPECT_TRUE(p.print);
  EXPECT_TRUE(pos.points.on);
  // Written through the variable-file service under the one name.
  auto vars = device::RestoreVariables(dir() / "POINTS.MEM");
  ASSERT_OK(vars.status());
  EXPECT_EQ(vars->size(), 5u);
}

// The keys that change, on the setup screen, tax 1 to GST at 7 %, the
// second header line and the invoice copies to 2, then F10.
constexpr std::string_view kNewTaxHeaderAndCopies =
    "Ctrl-Y 'GST' Enter Ctrl-Y '7' Enter "
    "Enter Enter Enter Enter Enter Enter Enter Enter "
    "Enter Ctrl-Y '1 MAIN STREET' Enter Enter Enter Enter Enter "
    "Enter Enter Ctrl-Y '2' Enter F10";

using SetupThenSaleTest = testing::SaleTest;

TEST_F(SetupThenSaleTest, ChangedSettingsShowOnTheNextInvoice) {
  Shop({{{"PROD", "GIFT BOX"},
         {"PLU", "1725"},
         {"SIZE", "SMALL"},
         {"UNITPRICE", "17.25"},
         {"ONHAND", "9"},
         {"TX1", "T"}}},
       {{"POSPORT", "LPT2"},
        {"PRTYPE", "1"},
        {"COPIES", "1"},
        {"INVOICE", "1001"},
        {"LOCLINE1", "CORNER SHOP"},
        {"LOCLINEPOS", "T"},
        {"LOCMSG", "THANK YOU"}});
  ASSERT_TRUE(app().StartDevices());
  // Setup and sale run in one visit, so the invoice must use the new settings without a restart.
  // The item at 17.25 plus 7 % tax comes to 18.46, which the 20 tendered exceeds by 1.54.
  Run("'S' 'O' " + std::string(kNewTaxHeaderAndCopies) +
      " 'P' Enter TIMEOUT F4 '1725' Enter Enter Esc F7 '20' Enter TIMEOUT Enter TIMEOUT "
      "F10 Esc");
  EXPECT_EQ(FileBytes(dir() / "LPT2.PRN"), Golden("invoice_after_setup.txt"));
}

}  // namespace
}  // namespace vantor::pos
