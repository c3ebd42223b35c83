/*
 * Tests the laser labels at two levels. The bar-code label routines are called directly to check
 * the slot and page arithmetic; the other tests type keys into LAB and look at the bytes that
 * reached the printer port, as golden streams or as counts of form feeds, or at the messages
 * shown. A last fixture swaps in a printer that fails.
 */
#include "labels/laser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "labels/labels.h"
#include "labels/labels_testing.h"

namespace vantor::labels {
namespace {

using testing::LabelsTest;
using testing::Marked;

const std::string kE = "\x1B";

class LaserTest : public LabelsTest {
 protected:
  // Laser streams never hold a line end: it would move the cursor.
  std::string Run(const std::string& keys) {
    // RunLabels has already typed the Enter for the reminder; 'L' picks the laser printer, so
    // `keys` start at its menu.
    std::string out = RunLabels("'L' " + keys);
    EXPECT_EQ(Count(out, "\r\n"), 0u) << keys;
    return out;
  }
};

TEST_F(LaserTest, BarLabelsFillThePageAcrossThenDown) {
  struct Case {
    bool small;
    int label;  // counted from 1
    int row, col, ejects_before;
  };
  // Small labels go three across and ten down, so label 30 is at row 55, column 57, and label 31
  // is back at row 1 after one eject. Large ones go two across and seven down, so label 15 opens
  // the second page.
  const std::vector<Case> cases = {
      {true, 1, 1, 2, 0},   {true, 2, 1, 29, 0},    {true, 3, 1, 57, 0},
      {true, 4, 7, 2, 0},   {true, 30, 55, 57, 0},  {true, 31, 1, 2, 1},
      {true, 61, 1, 2, 2},  {false, 1, 3, 2, 0},    {false, 2, 3, 43, 0},
      {false, 3, 11, 2, 0}, {false, 14, 51, 43, 0}, {false, 15, 3, 2, 1},
  };
  ASSERT_NE(app().printer(), nullptr);
  for (const Case& c : cases) {
    // Removed so that form feeds of the case before are not counted.
    std::filesystem::remove(dir() / "LPT1.OUT");
    ASSERT_OK(app().printer()->SetPrinter(true));
    LabelRun run(*app().printer());
    run.SMALLCODE = c.small;
    run.ROW = c.small ? 1 : 3;
    run.COL = 2;
    const Code39 code39 = DEF_CODE39(BarBlocksFor(c.small));
    // One label fewer than c.label is printed, which leaves ROW and COL at the slot where that
    // label would go.
    for (int n = 1; n < c.label; ++n) {
      (c.small ? BARLABEL1 : BARLABEL2)(run, code39, "1", "1.00", "X");
    }
    EXPECT_EQ(run.ROW, c.row) << c.small << " " << c.label;
    EXPECT_EQ(run.COL, c.col) << c.small << " " << c.label;
    ASSERT_OK(app().printer()->SetPrinter(false));
    EXPECT_EQ(Count(Printed(), "\f"), static_cast<size_t>(c.ejects_before))
        << c.small << " " << c.label;
  }
}

TEST_F(LaserTest, SmallBarCodesPerUnitOnHandAcrossAPageBreak) {
  Items({Marked("1", "NUT", "M4", "0.05", {{"ONHAND", "30.5"}}),
         Marked(" a-1", "BOLT", "", "1.5", {{"ONHAND", "0"}})});
  ExpectGolden("laser_barcodes_small.prn", Run("'C' 'S' 'N' 'Y' Enter 'T'"));
}

TEST_F(LaserTest, LargeBarCodesPerLastShipmentAcrossAPageBreakFedByHand) {
  Items({Marked("2", "BOLT", "M8", "0.25", {{"RECVD", "14"}}),
         Marked("3", "SCREW", "4X40", "12.5", {{"RECVD", "0"}})});
  ExpectGolden("laser_barcodes_large.prn", Run("'C' 'L' 'Y' Enter 'M'"));
}

// The first name is longer than a tag allows and is cut after 26 characters, to "GARDEN HOSE REEL
// WITH WALL".
TEST_F(LaserTest, PriceTagsFromTheTray) {
  Items({Marked("100", "GARDEN HOSE REEL WITH WALL MOUNT", "EACH", "49.95"),
         Marked("200", "rake", "", "12"), Marked("300", "SPADE", "", "0")});
  ExpectGolden("laser_tags_tray.prn", Run("'P' 'N' 'N' '2' Enter 'T'"));
}

// The supplier of item 200 contains ESC E, the printer's reset command, so the golden stream also
// pins down what becomes of control bytes in a field. Its literal is in two pieces because E is a
// hex digit and would otherwise be read as part of \x1B.
TEST_F(LaserTest, BinLabelsFedByHandSkipABlankSize) {
  Items({Marked("100", "HOSE", "15M", "49.95",
                {{"CLASS", "GARDEN"},
                 {"SUPPLIER", "ACME"},
                 {"BASTOCK", "12"},
                 {"ROP", "3"},
                 {"ROQ", "6"},
                 {"PKG", "2"}}),
         Marked("200", "RAKE", "", "12",
                {{"SUPPLIER",
                  "BAD\x1B"
                  "E"}}),
         Marked("300", "SPADE", "", "0")});
  const std::string out = Run("'B' 'N' 'N' Enter 'M'");
  ExpectGolden("laser_bins_manual.prn", out);
  EXPECT_EQ(Count(out, "SIZE : "), 1u);
}

// Escape is already waiting when the first label is done, so the poll after that label finds it.
TEST_F(LaserTest, EscapeEndsTheRunAfterTheLabelButStillEjectsAndResets) {
  Items({Marked("1", "NUT", "M4", "0.05"), Marked("2", "BOLT", "", "0.25")});
  ExpectGolden("laser_barcodes_cancelled.prn", Run("'C' 'S' 'N' 'N' '5' Enter 'T' Esc"));
}

TEST_F(LaserTest, WithNoMarkedItemAPageIsStillEjected) {
  Items({{{{"PLU", "1"}, {"PROD", "NUT"}}}});
  // The item has no PRTFLAG, so nothing is placed between the set-up and the eject from Finish.
  EXPECT_EQ(Run("'B' 'N' 'N' Enter 'T'"), LaserSetUp(false) + "\f" + PITCH10 + kE + "E");
  EXPECT_EQ(LaserSetUp(true), kE + "E" + kE + "&l0O" + kE + "(8U" + kE + "(s3T" + kE +
                                  "&k0S" + kE + "(s0P" + kE + "&l2H");
}

// A full page is ejected at once, and the run ends with an eject of its
// own: a page filled exactly is followed by an empty sheet.
TEST_F(LaserTest, FullPagesAreEjectedAndTheRunEndsWithAnEject) {
  struct Case {
    std::string kind;  // keys of the laser menu
    const char* on_hand;
    size_t ejects;
  };
  // With 30 small labels Advance ejects the full page and Finish adds the second eject; with 31
  // the second eject carries the last label. The other pairs straddle their page sizes alike: 14
  // large labels, 80 tags (20 rows of four) and 10 bin labels (5 rows of two).
  const std::vector<Case> cases = {
      {"'C' 'S'", "1", 1},  {"'C' 'S'", "30", 2}, {"'C' 'S'", "31", 2},
      {"'C' 'L'", "14", 2}, {"'C' 'L'", "15", 2}, {"'P'", "80", 2},
      {"'P'", "81", 2},     {"'B'", "10", 2},     {"'B'", "11", 2},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir() / "SL1INV.DBF");
    std::filesystem::remove(dir() / "LPT1.OUT");
    Items({Marked("1", "NUT", "M4", "0.05", {{"ONHAND", c.on_hand}})});
    EXPECT_EQ(Count(Run(c.kind + " 'N' 'Y' Enter 'T'"), "\f"), c.ejects)
        << c.kind << " " << c.on_hand;
  }
}

TEST_F(LaserTest, BarCodesAreRefusedWhileOutputGoesToAFile) {
  Items({Marked("1", "NUT", "M4", "0.05")});
  app().PRFILE = true;
  Run("'C'");
  EXPECT_TRUE(Shown("Cannot Print Bar Codes To A Disk File"));
  // Not even the set-up string was sent; Printed also gives an empty string when the file does not
  // exist.
  EXPECT_EQ(Printed(), "");
}

class FailingPrinterTest : public LabelsTest {
 protected:
  // The base fixture has already started the devices with LPT1 sent to a file, so they are started
  // again after the rewrite. The command `false` exits with a failure.
  FailingPrinterTest() {
    std::ofstream(dir() / "devices.cfg") << "LPT1 = command false\n";
    EXPECT_TRUE(app().StartDevices());
  }
};

TEST_F(FailingPrinterTest, APrinterThatFailsIsReportedNotTakenAsDone) {
  Items({Marked("1", "NUT", "M4", "0.05")});
  Type("Enter 'L' 'P' 'N' 'N' Enter 'T' Enter");
  LAB(app());
  EXPECT_TRUE(Shown("Cannot print the labels"));
}

}  // namespace
}  // namespace vantor::labels
