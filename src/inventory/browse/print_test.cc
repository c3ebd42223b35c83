/*
 * Checks the printout of one item by running PREC on a small inventory and comparing the exact
 * text it produces. The first two tests send the output to a report file through PrintToFile,
 * which opens the inventory, goes to the record, prints and reads the file back. The last one
 * leaves PRFILE alone, so that PREC meets a printer that is not ready and has to ask. Since whole
 * pages are compared, a change of label, width or line order in the printout must be made here as
 * well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "inventory/browse/browse.h"
#include "inventory/inventory_testing.h"
#include "inventory/item/item.h"

namespace vantor::inventory {
namespace {

using testing::InventoryTest;

class PrintItemTest : public InventoryTest {
 protected:
  // Prints record `recno` into the report file REPORT.TXT and returns what
  // the file holds.
  std::string PrintToFile(int64_t recno) {
    EXPECT_TRUE(app().StartDevices());
    device::PrintChannel* printer = app().printer();
    EXPECT_NE(printer, nullptr);
    // EXPECT_NE notes the failure but goes on, so the null pointer must not reach the calls below.
    if (printer == nullptr) return "";
    const auto report = dir() / "REPORT.TXT";
    EXPECT_OK(printer->SelectFile(report, device::PrintChannel::FileMode::kNew));
    // Makes PREC skip its question about the printer, which would otherwise wait for a key.
    app().PRFILE = true;
    EXPECT_OK(UseInventoryInOrder(app()));
    // PREC prints whatever record is current, so this must follow the opening of the inventory.
    EXPECT_OK(app().areas().Current().GoTo(recno));
    PREC(app());
    EXPECT_OK(printer->SelectPrinter());  // closes the report file
    // Binary mode keeps the carriage returns, which the expected text contains.
    std::ifstream in(report, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Each line is preceded, not followed, by its line end, and a form feed closes the page. Two lines
// A and B become CR LF A CR LF B FF.
std::string Printed(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\r\n" + line;
  return out + "\f";
}

// Fields are filled so that each optional part shows: an amount on order, sales at prices 1 and 3,
// and notes with an empty line in the middle. PRICE4 has no sales and must not appear.
TEST_F(PrintItemTest, PrintsTheWholeItem) {
  Shop({{{{"PROD", "HAMMER"},
          {"SIZE", "EACH"},
          {"PLU", "100"},
          {"CLASS", "TOOLS"},
          {"PKG", "6"},
          {"UNITCOST", "4.5"},
          {"ADJCOST", "4.75"},
          {"UNITPRICE", "9.99"},
          {"SUPPLIER", "ACME"},
          {"VENDCODE", "H-1"},
          {"TX1", "T"},
          {"BASTOCK", "12"},
          {"ONHAND", "10"},
          {"LASTUPD", "20260115"},
          {"ROP", "3"},
          {"ROQ", "6"},
          {"ONORDER", "4"},
          {"ORDATE", "20260201"},
          {"LASTSHIP", "20260110"},
          {"RECVD", "2"},
          {"YTD1", "3"},
          {"PRICE1", "9.99"},
          {"YTD3", "2"},
          {"PRICE3", "8.5"},
          {"PRICE4", "7"},
          {"YTDTOTAL", "5"},
          {"YTDGROSS", "46.97"},
          {"JANPRO", "10"},
          {"JANACT", "2"},
          {"SEPRO", "4"},
          {"SEPACT", "1.5"},
          {"DECLST", "12345.6"},
          {"NOTES", "Keep dry\r\n\r\nSecond line"}}}});
  // Text fields print at full width: 6 letters and 24 blanks make the 30 of the name, 3 digits and
  // 9 blanks the 12 of the code.
  const std::string name = "HAMMER" + std::string(24, ' ');
  const std::string code = "100" + std::string(9, ' ');
  // A month without a figure prints as zero in the same 8 characters as the others. DECLST fills
  // them completely as 12345.60, and the 4 in SEPRO checks the one projection field with a shorter
  // name.
  const std::string blank = "    0.00";
  EXPECT_EQ(PrintToFile(1),
            Printed({
                "Location: SL1       Date Printed: 26.03.02",
                "",
                "Item Name....: " + name + "  EACH  ",
                "Item Code....: " + code,
                "Department...: TOOLS        ",
                "Pack Qty.....: 6",
                "Wholsale Cost: 4.50",
                "Adjusted Cost: 4.75",
                "Unit Price...: 9.99",
                "Supplier.....: ACME" + std::string(18, ' '),
                "Suppl's Code.: H-1" + std::string(9, ' '),
                "Taxable......: T1-Yes  T2-No",
                "Base Stock...: 12",
                "Onhand.......: 10.00",
                "Last Updated.: 26.01.15",
                "Re-Order Pt..: 3",
                "Re-Order Qty.: 6",
                "On Order.....: 4.00",
                "Date Ordered.: 26.02.01",
                "Last Received: 26.01.10",
                "Qty. Received: 2.00",
                "",
                "",
                "Year-To-Date Sales:",
                "",
                "3.00 Sold @ 9.99",
                "2.00 Sold @ 8.50",
                "Total Sold: 5.00",
                "Gross.....: 46.97",
                "",
                "",
                "Monthly Sales History:",
                "",
                "MONTH          JAN       FEB       MAR       APR       MAY       JUN",
                "PROJECTED     10.00  " + blank + "  " + blank + "  " + blank + "  " +
                    blank + "  " + blank,
                "ACTUAL         2.00  " + blank + "  " + blank + "  " + blank + "  " +
                    blank + "  " + blank,
                "LAST YEAR  " + blank + "  " + blank + "  " + blank + "  " + blank +
                    "  " + blank + "  " + blank,
                "",
                "MONTH          JUL       AUG       SEP       OCT       NOV       DEC",
                "PROJECTED  " + blank + "  " + blank + "      4.00  " + blank + "  " +
                    blank + "  " + blank,
                "ACTUAL     " + blank + "  " + blank + "      1.50  " + blank + "  " +
                    blank + "  " + blank,
                "LAST YEAR  " + blank + "  " + blank + "  " + blank + "  " + blank +
                    "  " + blank + "  12345.60",
                "",
                "",
                "Text:",
                "",
                "Keep dry" + std::string(68, ' '),
                "",
                "Second line" + std::string(65, ' '),
            }));
  EXPECT_TRUE(app().wait_box.empty());  // the wait box is gone
}

// ORDATE is filled although nothing is on order, so the missing line shows that the amount decides
// and not the date. The notes hold a blank and a line end, which counts as no notes.
TEST_F(PrintItemTest, NothingOnOrderAndNoNotesLeaveTheirLinesOut) {
  Shop({{{{"PROD", "BOLT"}, {"PLU", "7"}, {"ORDATE", "20260201"}, {"NOTES", " \r\n"}}}});
  const std::string text = PrintToFile(1);
  // Spans two lines to prove that nothing stands between them; the empty LASTSHIP prints as blanks
  // around its two dots.
  EXPECT_NE(text.find("\r\nOn Order.....: 0.00\r\nLast Received:   .  .  \r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("Date Ordered"), std::string::npos);
  EXPECT_EQ(text.find("Text:"), std::string::npos);
  EXPECT_NE(text.find("\r\nGross.....: 0.00\r\n"), std::string::npos);
  // The two empty lines that come before the notes are still printed: two line ends of 2
  // characters and the form feed make 5.
  EXPECT_EQ(text.substr(text.size() - 5), "\r\n\r\n\f");
}

// PRFILE is not set here, so PREC goes through its loop on the printer's state.
TEST_F(PrintItemTest, PrinterNotOnLineAsksUntilTheUserGivesUp) {
  Shop({{{{"PROD", "BOLT"}, {"PLU", "7"}}}});
  // Names a device path that does not exist, so the printer cannot become ready; it is written
  // before the devices are started.
  std::ofstream(dir() / "devices.cfg") << "PRN = device /nonexistent/lp0\n";
  ASSERT_TRUE(app().StartDevices());
  ASSERT_OK(UseInventoryInOrder(app()));
  // Both answers are queued before PREC runs. Y leads to the second question and N ends the loop,
  // hence the count of 2 below.
  Type("'YN'");  // try again once, then give up
  PREC(app());
  EXPECT_EQ(TimesShown("  Printer Not On Line - Do You Want To Try Again ?"), 2);
  // Giving up returns before the item is read, so the wait box is never put up.
  EXPECT_FALSE(Shown(" Printing..."));
}

}  // namespace
}  // namespace vantor::inventory
