/*
 * Runs the status screen with keys typed ahead and checks what it showed, stored and left behind.
 * STATUS returns only after it has cleared its screen, so the tests look for what was shown
 * earlier through WaitShowing and Shown, and read the live grid only for the state afterwards. The
 * printer state and the sort order names are also tested directly, from tables of cases.
 */
#include "utilities/status_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/startup_tables.h"
#include "ui/screen_testing.h"

namespace vantor::utilities {
namespace {

using ui::testing::Rec;

// Gives each test a configuration table, which STATUS reads and writes, and makes SL1 current with
// its code index, hence the "Numeric Code" expected on the screen.
class StatusScreenTest : public ui::testing::ScreenTest {
 protected:
  StatusScreenTest() {
    EXPECT_OK(data::EnsureConfigTable(where(), {"MANAGER", "x"}, true).status());
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().INDXFL = "SL1CODE";
  }
  void WriteDevices(const std::string& text) {
    // The stream is a temporary, so the file is written and closed before StartDevices runs.
    std::ofstream(dir() / "devices.cfg") << text;
    ASSERT_TRUE(app().StartDevices());
  }
};

TEST_F(StatusScreenTest, ShowsTheFiguresOfTheLocationAndTheMachine) {
  // Three records, one marked deleted; two marked for printing.
  MakeInventory("SL1", {{{{"PROD", "Bolt"}, {"PRTFLAG", "T"}}},
                        {{{"PROD", "Nut"}}},
                        {{{"PROD", "Gone"}, {"PRTFLAG", "T"}}, true}});
  WriteDevices("PRN = device /nonexistent/lp0\n");
  // Typed before STATUS is called, because the call does not return until the form has been left.
  Type("Escape");
  STATUS(app());
  const term::Grid* g = WaitShowing("Current Location..: SL1");
  ASSERT_NE(g, nullptr);
  // Rows 12 and 13 stop at their labels, since the figures after them depend on the machine; they
  // are checked separately below.
  const struct {
    int row;
    std::string text;  // the row from column 4, up to its figure
  } kRows[] = {
      {7, "Current Location..: SL1"},
      {8, "Number Of Items...: 3"},
      {9, "Number Marked.....: 2"},
      {10, "Current Sorting...: Numeric Code"},
      {11, "Last Updated On...: 26.03.02"},
      {12, "Memory Available..: "},
      {13, "Free Disk Space...: "},
      {14, "Printer On........: No"},
      {15, "Program Version...: 4.1"},
      {17, "Printer Command For Condensed Print (F1 For Help):"},
      {19, std::string(72, '\xC4')},
      {20, "Printer Command For Normal Print:"},
  };
  for (const auto& r : kRows) {
    SCOPED_TRACE(r.row);
    std::string cells;
    for (int c = 4; c < 4 + static_cast<int>(r.text.size()); ++c)
      cells += static_cast<char>(g->at(r.row, c).ch);
    EXPECT_EQ(cells, r.text);
  }
  // Real figures: a number, then its unit.
  const auto figure = [&](int row) {
    std::string text;
    // The label fills 20 cells from column 4, so the figure starts at column 24. It is read up to
    // the first cell holding 0xDB.
    for (int c = 24; c < term::kCols && g->at(row, c).ch != 0xDB; ++c) {
      text += static_cast<char>(g->at(row, c).ch);
    }
    return text;
  };
  const std::string memory = figure(12), disk = figure(13);
  // The first character that is not a digit must be the blank before the unit: "640 KB" has 6
  // characters and that blank at 3, which is 6 - 3. "unknown KB" fails with 0 against 7.
  EXPECT_TRUE(memory.ends_with(" KB") &&
              memory.find_first_not_of("0123456789") == memory.size() - 3)
      << memory;
  EXPECT_TRUE(disk.ends_with(" Bytes") &&
              disk.find_first_not_of("0123456789") == disk.size() - 6)
      << disk;
  // Afterwards the screen is cleared from row 4.
  for (int r = 4; r < term::kRows; ++r) EXPECT_EQ(app().grid().RowText(r), "") << r;
}

TEST_F(StatusScreenTest, PrinterReadinessComesFromTheDeviceLayer) {
  struct Case {
    const char* what;
    const char* devices;  // "" : no printer set up
    bool to_file;
    const char* want;
  };
  // The case without devices has to come first: it writes no devices.cfg, and the app is shared by
  // all the cases, so it would otherwise see the devices of the case before.
  const Case kCases[] = {
      {"no printer set up", "", false, "No"},
      {"printer device missing", "PRN = device /nonexistent/lp0\n", false, "No"},
      {"printer file writable", "PRN = file out.prn\n", false, "Yes"},
      {"output redirected, printer missing", "PRN = device /nonexistent/lp0\n", true,
       "Print To File"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    if (*c.devices != '\0') WriteDevices(c.devices);
    // Set on every turn so that the redirection of one case does not carry over to the next.
    app().PRFILE = c.to_file;
    EXPECT_EQ(PrinterState(app()), c.want);
  }
}

// Letters in a printer command: the message, then the field is cleared.
TEST_F(StatusScreenTest, PrinterCommandsAreSavedAndBadOnesCleared) {
  MakeInventory("SL1");
  // One Enter ends each of the two fields, and the last is for the message about "abc".
  Type("'27,15' Enter 'abc' Enter Enter");
  STATUS(app());
  EXPECT_TRUE(Shown("Invalid Printer Setup String"));
  // The decimal codes 27 and 15 become the bytes 0x1B and 0x0F.
  EXPECT_EQ(app().XP_COMPRES, "\x1b\x0f");
  EXPECT_EQ(app().XP_RESET, "");
  // Read back from the table to show that the blanked field was saved, not only cleared in memory.
  const auto cfg = Cells(data::kConfigTable, {"P_COMPRESS", "P_RESET"});
  ASSERT_EQ(cfg.size(), 1u);
  EXPECT_EQ(cfg[0].at("P_COMPRESS"), "27,15");
  EXPECT_EQ(cfg[0].at("P_RESET"), "");
  EXPECT_FALSE(app().ui().confirm);
}

TEST(SortingNameTest, NamesTheOrderOfTheIndexInUse) {
  struct Case {
    const char* indxfl;
    const char* want;
  };
  // "CODE" shows that no location prefix is needed; "" and "XYZ" match no order.
  const Case kCases[] = {{"SL1NAME", "Product Name"}, {"SL1CODE", "Numeric Code"},
                         {"SL1ALPHA", "Alpha Code"},  {"", "Unsorted"},
                         {"CODE", "Numeric Code"},    {"XYZ", "Unsorted"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.indxfl);
    EXPECT_EQ(SortingName(c.indxfl), c.want);
  }
}

}  // namespace
}  // namespace vantor::utilities
