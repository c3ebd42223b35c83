// How many labels each marked item gets on either printer, per rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "labels/labels.h"
#include "labels/labels_testing.h"

namespace vantor::labels {
namespace {

using testing::LabelsTest;
using testing::Marked;

class CopiesTest : public LabelsTest {};

TEST_F(CopiesTest, EachRuleGivesItsCountOnBothPrinters) {
  Items({Marked("A1", "A", "", "1", {{"RECVD", "0"}, {"ONHAND", "2.5"}}),
         Marked("B2", "B", "", "1", {{"RECVD", "3"}, {"ONHAND", "0"}}),
         Marked("C3", "C", "", "1", {{"RECVD", "1.5"}, {"ONHAND", "-1"}}),
         {{{"PLU", "D4"}, {"RECVD", "5"}, {"ONHAND", "5"}}}});
  struct Case {
    std::string keys;         // after the reminder, to the end of the run
    std::string code;         // how a bin label shows the code
    std::vector<int> labels;  // of A1, B2, C3 and the unmarked D4
  };
  const std::string dot = "'D' 'B' ";
  const std::string laser = "'L' 'B' ";
  const std::vector<Case> cases = {
      // The dot-matrix printer counts down while above 0: 1.5 and 2.5 round up.
      {dot + "Enter Enter 'N'", "CODE: ", {1, 3, 2, 0}},
      {dot + "Down Enter Enter 'N'", "CODE: ", {3, 1, 1, 0}},
      {dot + "'C' '2' Enter 'N'", "CODE: ", {2, 2, 2, 0}},
      // The laser printer counts up to the count: 1.5 and 2.5 round down.
      {laser + "'Y' Enter 'T'", "CODE : ", {1, 3, 1, 0}},
      {laser + "'N' 'Y' Enter 'T'", "CODE : ", {2, 1, 1, 0}},
      {laser + "'N' 'N' '2' Enter 'T'", "CODE : ", {2, 2, 2, 0}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir() / "LPT1.OUT");
    const std::string out = RunLabels(c.keys);
    const char* codes[] = {"A1", "B2", "C3", "D4"};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(Count(out, c.code + codes[i]), static_cast<size_t>(c.labels[i]))
          << c.keys << " " << codes[i];
    }
  }
}

}  // namespace
}  // namespace vantor::labels
