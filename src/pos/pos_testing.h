// Test fixture of the point of sale: the program's App over a headless
// terminal in a fresh data directory, location SL1 current with its
// settings and inventory written from rows of text, access level 3.
#ifndef VANTOR_POS_POS_TESTING_H_
#define VANTOR_POS_POS_TESTING_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_testing.h"
#include "data/files.h"
#include "data/layouts.h"
#include "pos/pos.h"
#include "ui/screen_testing.h"

namespace vantor::pos::testing {

using data::testing::Rec;
using data::testing::Row;

class SaleTest : public ui::testing::ScreenTest {
 protected:
  using AppTest::Cells;
  using ScreenTest::Cells;

  // SL1 with the settings `location` (beside LOC) and the inventory `items`.
  void Shop(const std::vector<Row>& items, Row location = {}) {
    location.insert(location.begin(), {"LOC", "SL1"});
    MakeTable(data::kLocationTable, data::LayoutFields(data::Layout::kRetLoc),
              {{location}});
    std::vector<Rec> recs;
    for (const Row& item : items) recs.push_back({item});
    MakeInventory("SL1", recs);
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
    app().INDXFL = app().CODEINDX;
  }

  // Runs the module with the keys of `script` typed ahead.
  void Run(std::string_view script) {
    Type(script);
    POS(app());
    EXPECT_EQ(screen().pending(), 0u) << "keys left over";
  }

  // The last screen of the sale entry (its key bar showing) at a key wait.
  const term::Grid& SaleScreen() {
    using core::testing::Shows;
    const term::Grid* g = FindLastWait([](const term::Grid& s) {
      return Shows(s, "F4Add") && !Shows(s, "Press a key") && !Shows(s, "SELECT");
    });
    EXPECT_NE(g, nullptr);
    return g ? *g : screen().frame();
  }
  // The amount due shown on `g`, as text.
  static std::string AmountDue(const term::Grid& g) {
    const std::string row = Cells(g, 1, 50, 27);
    const size_t at = row.find("AMOUNT DUE: ");
    if (at == std::string::npos) return "<none>";
    std::string v = row.substr(at + 12);
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
  }
};

// Module menu: Point Of Sale, today as the date of sales; then the keys
// of the sale (the first one after a pause: an empty sale drops what was
// typed before it shows), and F10 and Escape to leave.
inline std::string Sale(std::string_view keys) {
  return "Enter Enter TIMEOUT " + std::string(keys) + " TIMEOUT F10 Esc";
}

// An inventory of four items: 123 (taxed with tax 1), 12 is not there,
// 4006381333932 by its first 12 digits, 777 untaxed, 201 at 2.01.
inline std::vector<Row> FourItems() {
  return {
      {{"PROD", "BROWN BREAD"},
       {"PLU", "123"},
       {"SIZE", "500G"},
       {"UNITPRICE", "10.00"},
       {"ONHAND", "40"},
       {"TX1", "T"}},
      {{"PROD", "BALLPOINT PEN"},
       {"PLU", "400638133393"},
       {"UNITPRICE", "1.50"},
       {"ONHAND", "100"},
       {"TX1", "T"},
       {"TX2", "T"}},
      {{"PROD", "MILK"},
       {"PLU", "777"},
       {"SIZE", "1L"},
       {"UNITPRICE", "0.99"},
       {"ONHAND", "12"}},
      {{"PROD", "CHEESE"},
       {"PLU", "201"},
       {"UNITPRICE", "2.01"},
       {"ONHAND", "5"},
       {"TX1", "T"}},
  };
}

// Tax 1 "GST" at 7 %, tax 2 "PST" at 8 %, taxes and charges applied to
// every sale, no client database, sales slips.
inline Row Taxes() {
  return {{"TAX1NAME", "GST"}, {"TAX1", "7"},   {"TAX2NAME", "PST"},
          {"TAX2", "8"},       {"PRTYPE", "2"}, {"INVOICE", "1001"}};
}

// The bytes of `file`; empty when it is missing.
inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// The golden file `name` of the point of sale's test data.
inline std::string Golden(std::string_view name) {
  return FileBytes(std::filesystem::path(VANTOR_POS_TESTDATA) / std::string(name));
}

}  // namespace vantor::pos::testing

#endif  // VANTOR_POS_POS_TESTING_H_
