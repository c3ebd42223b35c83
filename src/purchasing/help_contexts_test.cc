// F1 on every prompt of the order screens reaches a help record of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "data/layouts.h"
#include "purchasing/orders.h"
#include "ui/screen_testing.h"

namespace vantor::purchasing {
namespace {

std::set<std::string> HelpRecords() {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/data-src/help.txt");
  std::set<std::string> contexts;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("@ ", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string procedure, variable;
    words >> procedure >> variable;
    contexts.insert(procedure + " " + variable);
  }
  return contexts;
}

class OrderHelpTest : public ui::testing::ScreenTest {
 protected:
  void SetUp() override {
    MakeLocations({"SL1"});
    MakeInventory("SL1", {{{{"PLU", "1"}, {"CLASS", "TOOLS"}, {"PRTFLAG", "T"}}}});
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
    app().keyboard().Bind(term::key::kF1, [this](std::string_view procedure, int,
                                                 std::string_view variable) {
      asked_.insert(std::string(procedure) + " " + std::string(variable));
    });
  }
  std::set<std::string> asked_;
};

TEST_F(OrderHelpTest, EveryPromptAsksForItsOwnRecordAndTheRecordExists) {
  // The month menu, the increase editor's field, then the name window.
  Type("Enter Enter Down Down Enter F1 Enter Enter F1 Enter Esc F1 Esc");
  // Just-in-time: both costs.
  Type("Enter Enter Down Down Down Enter F1 Down F1 Esc Esc");
  ORMENU(app());
  const std::set<std::string> want = {"ORMENU OM", "SCAN2 INC", "ORMENU ORDERNAME",
                                      "ORMENU PLCOST", "ORMENU INVOVERHEA"};
  EXPECT_EQ(asked_, want);
  const std::set<std::string> records = HelpRecords();
  for (const std::string& context : want)
    EXPECT_TRUE(records.contains(context)) << context;
  // The supplier list shows its record itself.
  EXPECT_TRUE(records.contains("ORMENU XSPL"));
}

TEST_F(OrderHelpTest, ReviewCellsAskForTheirOwnRecordsAndTheRecordsExist) {
  MakeTable("T.SL1", data::LayoutFields(data::Layout::kOrder),
            {{{{"PLU", "1"}, {"ORDQTY", "2"}}}});
  app().INDXFL = "SL1CODE";
  // Work With An Existing Order, the file, Review; F1 in both cells.
  Type("Down Enter Enter Enter Enter F1 Esc Right Enter F1 Esc Esc Esc Esc");
  ORMENU(app());
  const std::set<std::string> want = {"SCAN5 ORDQTY", "SCAN5 PKG"};
  EXPECT_EQ(asked_, want);
  const std::set<std::string> records = HelpRecords();
  for (const std::string& context : want)
    EXPECT_TRUE(records.contains(context)) << context;
}

TEST_F(OrderHelpTest, PrintQuestionsHeaderAndShipmentAskForTheirOwnRecords) {
  MakeTable("T.SL1", data::LayoutFields(data::Layout::kOrder),
            {{{{"PLU", "1"}, {"ORDQTY", "2"}, {"RECVD", "2"}}}});
  app().INDXFL = "SL1CODE";
  // Print The Order: F1 at each question and in the header editor, which
  // Escape leaves without printing.
  Type("Down Enter Enter Down Down Enter F1 Enter F1 Enter F1 Enter F1 Enter F1 Esc");
  // Enter As Shipment: F1 in the received cell, Yes to record, then F1 in
  // each field of the options window.
  Type(
      "Down Down Down Down Enter Enter F1 Esc Esc Enter F1 Enter F1 Enter F1 Enter F1 "
      "Esc");
  Type("Esc Esc");
  ORMENU(app());
  const std::set<std::string> want = {
      "MSG_YN ORTYPE",   "MSG_YN ORDEPT", "MSG_YN ORVENDCODE", "MSG_YN ORHEADER",
      "ORPRINT XHEADER", "SCAN5 RECVD",   "ORMENU XPRINT",     "ORMENU XMARK",
      "ORMENU XSHIP",    "ORMENU XCOST"};
  EXPECT_EQ(asked_, want);
  const std::set<std::string> records = HelpRecords();
  for (const std::string& context : want)
    EXPECT_TRUE(records.contains(context)) << context;
}

}  // namespace
}  // namespace vantor::purchasing
