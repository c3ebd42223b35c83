#include "inventory/marks/marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/inventory_testing.h"

namespace vantor::inventory {
namespace {

using testing::InventoryTest;
using testing::Rec;

// Ten items; the marks of a test read as ten letters T/F in record order.
std::vector<Rec> Items(char mark) {
  const std::string m(1, mark);
  const std::vector<std::vector<std::string>> rows = {
      // PLU, CLASS, SUPPLIER, PROD, NOTES
      {"100", "TOOLS", "ACME", "HAMMER", ""},
      {"150", "PAINT", "ACME TOOLS", "RED PAINT", ""},
      {"200", "TOOLS", "BOLTON", "SAW", "Red wine for the staff party"},
      {"12", "GARDEN", "BOLTON", "RAKE", ""},
      {"123", "Paint", "acme", "BRUSH", ""},
      {"12AB", "GARDEN", "", "HOSE", ""},
      {"312", "TOOLS", "BOLTON", "DRILL", "blue"},
      {"ABC", "GARDEN", "BOLTON", "SPADE", ""},
      {"201", "PAINT", "BOLTON", "Paint roller", ""},
      {"", "TOOLS", "BOLTON", "PLANE", ""},
  };
  std::vector<Rec> items;
  for (const auto& r : rows) {
    items.push_back({{{"PLU", r[0]},
                      {"CLASS", r[1]},
                      {"SUPPLIER", r[2]},
                      {"PROD", r[3]},
                      {"NOTES", r[4]},
                      {"PRTFLAG", m}}});
  }
  return items;
}

class MarksTest : public InventoryTest {
 protected:
  // PRTFLAG of every record of SL1's inventory as T/F letters.
  std::string Marks() {
    CloseTables();
    std::string out;
    for (int64_t r = 1; r <= Records("SL1INV.DBF"); ++r)
      out += Item(r, "PRTFLAG") == "T" ? 'T' : 'F';
    return out;
  }
};

// Each criterion changes exactly the items it selects; a bad range,
// Escape or an empty entry changes nothing and shows no totals.
TEST_F(MarksTest, CriteriaMarkOrUnmarkTheItemsTheySelect) {
  struct Case {
    const char* what;
    char start;        // every item's mark before
    const char* keys;  // from the marked / unmarked question on
    const char* want;  // marks afterwards
    bool totals;       // the totals message shows
    const char* shows = "";
  };
  const Case kCases[] = {
      {"department, any case", 'F', "Enter 'D' 'P' Enter Space", "FTFFTFFFTF", true},
      {"supplier contains", 'T', "'U' 'S' 'A' Enter Space", "FFTTFTTTTT", true},
      {"code begins with", 'F', "Enter Down Down Enter '12' Enter Space", "FFFTTTFFFF",
       true},
      {"code range 100-200", 'F', "Enter 'C' '100' Enter '200' Enter Space", "TTTFTFFFFF",
       true},
      {"code range 0-5 takes value 0", 'F', "Enter 'C' '0' Enter '5' Enter Space",
       "FFFFFFFTFT", true},
      {"name contains", 'F', "Enter 'I' 'paint' Enter Space", "FTFFFFFFTF", true},
      {"key word in notes", 'F', "Enter 'K' 'red' Enter Space", "FFTFFFFFFF", true},
      {"upper limit below lower", 'F', "Enter 'C' '200' Enter '100' Enter Space",
       "FFFFFFFFFF", false, "Sorry - Upper Limit Is Less Than Lower Limit"},
      {"Escape at the question", 'T', "Esc", "TTTTTTTTTT", false},
      {"Escape at the menu", 'T', "'U' Esc", "TTTTTTTTTT", false},
      {"Quit", 'F', "Enter 'Q'", "FFFFFFFFFF", false},
      {"Escape at the entry", 'F', "Enter 'I' 'saw' Esc", "FFFFFFFFFF", false},
      {"empty entry", 'F', "Enter 'K' '   ' Enter", "FFFFFFFFFF", false},
      {"no upper limit", 'F', "Enter 'C' '100' Enter Enter", "FFFFFFFFFF", false},
      {"Escape at the list", 'F', "Enter 'D' Esc", "FFFFFFFFFF", false},
      {"blank supplier", 'T', "'U' 'S' Enter", "TTTTTTTTTT", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    Shop(Items(c.start));
    Type(c.keys);
    RECMARK(app());
    EXPECT_FALSE(app().areas().InUse());
    EXPECT_EQ(Marks(), c.want);
    EXPECT_EQ(Shown("Total Items : 10"), c.totals);
    if (*c.shows) {
      EXPECT_TRUE(Shown(c.shows));
    }
    EXPECT_FALSE(Exists("TEMP.NTX"));
  }
}

TEST_F(MarksTest, TotalsCountEveryRecordDeletedOnesIncluded) {
  Shop({{{{"PROD", "SAW"}, {"PRTFLAG", "F"}}},
        {{{"PROD", "DRILL"}, {"PRTFLAG", "T"}}, true},
        {{{"PROD", "HAMMER"}, {"PRTFLAG", "F"}}, true}});
  Type("Enter 'I' 'SAW' Enter Space");
  RECMARK(app());
  EXPECT_TRUE(Shown("Total Items : 3"));
  EXPECT_TRUE(Shown("Total Marked: 2"));
  EXPECT_EQ(Marks(), "TTF");
}

// Mark All, then unmark one department through the criteria; the list
// offers each department once. Unmark All clears everything.
TEST_F(MarksTest, MarkAllThenUnmarkADepartment) {
  Shop(Items('F'));
  Type("'M' 'S' 'U' 'D' 'T' Enter Space 'Q'");
  FLAGOFF(app());
  EXPECT_EQ(Marks(), "FTFTTTFTTF");
  EXPECT_TRUE(Shown("┤SELECT:├"));
  EXPECT_TRUE(Shown("┤UNMARK BY:├"));
  const term::Grid* list = FindWait([](const term::Grid& g) {
    return core::testing::Shows(g, "GARDEN") && core::testing::Shows(g, "Paint");
  });
  ASSERT_NE(list, nullptr);
  const std::string text = list->ToString();
  EXPECT_EQ(text.find("TOOLS"), text.rfind("TOOLS"));
  EXPECT_FALSE(Exists("TEMP.NTX"));

  Type("'U' 'Q'");
  FLAGOFF(app());
  EXPECT_EQ(Marks(), "FFFFFFFFFF");
}

}  // namespace
}  // namespace vantor::inventory
