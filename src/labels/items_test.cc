/*
 * Checks the copy rules together with both printers' rounding, and the replacement of control
 * bytes in item texts.
 */
#include "labels/items.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor::labels {
namespace {

// The parse result is dereferenced unchecked, so the text must be a valid number.
Decimal D(const char* text) { return *Decimal::Parse(text); }

TEST(CopyCountTest, PerUnitCountsBelowOneGiveOneLabelAndFractionsFollowEachPrinter) {
  struct Case {
    CopyRule rule;
    const char* recvd;
    const char* onhand;
    int dot_matrix;  // counted down while above 0
    int laser;       // counted up while not above the count
  };
  // The field a rule must not read holds 7, so reading the wrong one would show up as 7 labels.
  const std::vector<Case> cases = {
      {CopyRule::kLastShipment, "0", "7", 1, 1},
      {CopyRule::kLastShipment, "-3", "7", 1, 1},
      {CopyRule::kLastShipment, "2.5", "7", 3, 2},
      {CopyRule::kLastShipment, "4", "7", 4, 4},
      {CopyRule::kOnHand, "7", "0", 1, 1},
      {CopyRule::kOnHand, "7", "2.5", 3, 2},
      {CopyRule::kOnHand, "7", "0.5", 1, 0},
      {CopyRule::kFixed, "7", "7", 3, 3},  // the fixed count is 3
  };
  for (const Case& c : cases) {
    LabelItem item;
    item.RECVD = D(c.recvd);
    item.ONHAND = D(c.onhand);
    const Decimal count = CopyCount(c.rule, Decimal(3), item);
    EXPECT_EQ(DotMatrixLabels(count), c.dot_matrix) << c.recvd << " " << c.onhand;
    EXPECT_EQ(LaserLabels(count), c.laser) << c.recvd << " " << c.onhand;
  }
}

TEST(PrintableTest, ControlBytesBecomeQuestionMarksAndTheRestStays) {
  // The literal is split because a hex escape takes in as many hex digits as follow: "\x1BE" would
  // be read as one escape, not as ESC and the letter E.
  EXPECT_EQ(Printable("A\x1B"
                      "E\x0C\x0F\x7F\t"),
            "A?E????");
  EXPECT_EQ(Printable("caf\x82 12-b"), "caf\x82 12-b");
}

}  // namespace
}  // namespace vantor::labels
