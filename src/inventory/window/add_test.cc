#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "inventory/item/item.h"
#include "inventory/window/window.h"
#include "inventory/window/window_internal.h"
#include "inventory/window/window_testing.h"
#include "platform/device/print_channel.h"
#include "platform/value/value.h"

namespace vantor::inventory {
namespace {

using testing::Rec;
using testing::WinTest;

const std::vector<Rec> kStock = {
    {{{"PROD", "NUT"}, {"PLU", "100"}}},
    {{{"PROD", "WASHER"}, {"PLU", "200"}}},
    {{{"PROD", "SPACER"}, {"PLU", ""}}},
};
constexpr int64_t kNew = 4;  // the first new item's record after the pack

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AddItemTest : public WinTest {
 protected:
  void SetUp() override { Shop(kStock); }

  // A plain item to start from: name, price, cost; the case changes it.
  static void Bolt(App& a) {
    a.XPROD = Text("BOLT", 30);
    a.XUNITCOST = Money("1.50");
    a.XUNITPRICE = Money("2.00");
  }
};

TEST_F(AddItemTest, SavesOrRefusesTheItemByItsNamePriceAndCode) {
  constexpr char kNoData[] = "No Data In Item Name Or Price";
  constexpr char kNoCode[] = "No Valid Item Code Was Entered";
  constexpr char kTaken[] = "This Code Already Exists - Please Enter Another ";
  struct Case {
    const char* what;
    std::function<void(App&)> change;
    // Keys from the save question on: its answer, then whatever is asked.
    const char* after_save;
    bool saved;
    std::vector<const char*> shown;
    std::vector<std::pair<std::string, std::string>> stored = {};
  };
  const Case kCases[] = {
      {"price 0.00", [](App& a) { a.XUNITPRICE = 0; }, "'Y' Enter", false, {kNoData}},
      {"price 0.01",
       [](App& a) { a.XUNITPRICE = Money("0.01"); },
       "'Y'",
       true,
       {},
       {{"UNITPRICE", "0.01"}}},
      {"blank name",
       [](App& a) { a.XPROD = Text("", 30); },
       "'Y' Enter",
       false,
       {kNoData}},
      {"pack and adjusted cost left 0, no department",
       [](App&) {},
       "'Y'",
       true,
       {},
       {{"PKG", "1"}, {"ADJCOST", "1.5"}, {"CLASS", "NONE"}}},
      {"department kept",
       [](App& a) { a.XCLASS = Text("HARDWARE", 13); },
       "'Y'",
       true,
       {},
       {{"CLASS", "HARDWARE"}}},
      {"taken codes asked again until a free one",
       [](App& a) { a.XPLU = Text("100", 12); },
       "'Y200' Enter '300' Enter",
       true,
       {kTaken},
       {{"PLU", "300"}}},
      {"a blank code typed at the question is taken",
       [](App& a) { a.XPLU = Text("200", 12); },
       "'Y' Ctrl-Y Enter",
       true,
       {kTaken},
       {{"PLU", ""}}},
      {"Escape at the code question",
       [](App& a) { a.XPLU = Text("100", 12); },
       "'Y' Esc Enter",
       false,
       {kTaken, kNoCode}},
      {"both refusals",
       [](App& a) {
         a.XPLU = Text("100", 12);
         a.XUNITPRICE = 0;
       },
       "'Y' Esc Enter Enter",
       false,
       {kNoData, kNoCode}},
      {"not saved", [](App&) {}, "'N'", false, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    Shop(kStock);
    FillOnF12([&](App& a) {
      Bolt(a);
      c.change(a);
    });
    Type(std::string("'N' ") + std::string(testing::kFill) + " F10 F10 " + c.after_save +
         " 'Q'");
    ADDREC(app());
    EXPECT_FALSE(app().ADDING);
    for (const char* text : c.shown) EXPECT_TRUE(Shown(text)) << text;
    // A blank code is never looked up, though another item has none.
    if (c.shown.empty()) {
      EXPECT_FALSE(Shown(kTaken));
    }
    CloseTables();
    ASSERT_EQ(Records("SL1INV.DBF"), c.saved ? kNew : kNew - 1);
    for (const auto& [field, want] : c.stored)
      EXPECT_EQ(Item(kNew, field), want) << field;
    if (c.saved) {
      EXPECT_EQ(Item(kNew, "PROD"), "BOLT");
    }
  }
}

// The screen of a new item starts on the first item in name order; row 0
// is the new item's, which is not marked for deletion though that one is.
TEST_F(AddItemTest, NewItemShowsNoDeletionMark) {
  ASSERT_OK(UseInventoryBy(app(), app().NAMEINDX));
  ASSERT_OK(app().areas().Current().Delete());
  CloseTables();
  Type("'N' F10 F10 'N' 'Q'");
  ADDREC(app());
  ASSERT_TRUE(Shown("F1Help  F4Edit  F8Hist  F9Text  F10Exit"));
  EXPECT_FALSE(Shown("-TO BE DELETED-"));
}

// Enter A New Item starts from an empty screen: the last item's totals
// (row 15) do not stand beside the new item's form.
TEST_F(AddItemTest, NextNewItemDoesNotShowTheLastOnesTotals) {
  FillOnF12([](App& a) {
    Bolt(a);
    a.XYTD1 = 3;
    a.XPRICE1 = Money("2.00");
  });
  Type("'N' " + std::string(testing::kFill) + " F10 F10 'Y' 'E' F10 F10 'N' 'Q'");
  ADDREC(app());
  ASSERT_TRUE(Shown("     3.00"));
  const term::Grid* second = FindLastWait(
      [](const term::Grid& g) { return core::testing::Shows(g, "F3Dept Lookup"); });
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(core::testing::Cells(*second, 15, 55, 19), std::string(19, ' '));
}

// A new item reaches the table only when it is saved: while it is typed,
// its history entered and its notes written, the table's files are as they
// were (a program killed then leaves no nameless item), and dropping it
// leaves nothing. Saved, it takes all of it along.
TEST_F(AddItemTest, NewItemReachesTheTableOnlyWhenSaved) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "dropped");
    MakeApp();
    Shop(kStock);
    const std::string dbf = ReadFile(dir() / "SL1INV.DBF");
    const std::string dbt = ReadFile(dir() / "SL1INV.DBT");
    bool unchanged = false;
    FillOnF12(Bolt);
    app().keyboard().Bind(term::key::kF11, [&](std::string_view, int, std::string_view) {
      unchanged =
          ReadFile(dir() / "SL1INV.DBF") == dbf && ReadFile(dir() / "SL1INV.DBT") == dbt;
    });
    // The form, the monthly history (January's projection 5), the weekly
    // one (week 1: 3), the notes, the form again (F11 looks at the files).
    Type(std::string("'N' ") + std::string(testing::kFill) +
         " F10 F8 'M' '5' F10 F8 'W' '3' F10 F9 'Oak handle' F10 F4 F11 F10 F10 " +
         (save ? "'Y'" : "'N'") + " 'Q'");
    ADDREC(app());
    EXPECT_TRUE(unchanged);
    CloseTables();
    ASSERT_EQ(Records("SL1INV.DBF"), save ? kNew : kNew - 1);
    if (!save) {
      EXPECT_EQ(Item(kNew - 1, "PROD"), "SPACER");
      continue;
    }
    for (const auto& [field, want] :
         std::vector<std::pair<std::string, std::string>>{{"PROD", "BOLT"},
                                                          {"JANPRO", "5"},
                                                          {"WK1", "3"},
                                                          {"WK2", "0"},
                                                          {"NOTES", "Oak handle"}}) {
      EXPECT_EQ(Item(kNew, field), want) << field;
    }
  }
}

// An item ended by the end of input (the terminal gone) is not stored.
TEST_F(AddItemTest, NewItemCutShortIsNotStored) {
  FillOnF12(Bolt);
  Type("'N' " + std::string(testing::kFill) + " F10 F9 'half typed'");
  ADDREC(app());
  CloseTables();
  EXPECT_EQ(Records("SL1INV.DBF"), kNew - 1);
}

// The department list of a new item's form offers the departments of the
// items stored, and no blank one for the item being entered.
TEST_F(AddItemTest, DepartmentListHoldsNoEntryOfTheNewItem) {
  Shop({{{{"PROD", "NUT"}, {"PLU", "100"}, {"CLASS", "HARDWARE"}}},
        {{{"PROD", "PAINT"}, {"PLU", "200"}, {"CLASS", "PAINT"}}}});
  FillOnF12(Bolt);
  // The first department of the list (F3) is chosen.
  Type("'N' " + std::string(testing::kFill) + " F3 Enter F10 F10 'Y' 'Q'");
  ADDREC(app());
  CloseTables();
  ASSERT_EQ(Records("SL1INV.DBF"), 3);
  EXPECT_EQ(Item(3, "CLASS"), "HARDWARE");
}

// After the save the screen shows the item as stored: pack 1, the
// adjusted cost left 0 shown as the cost, the year's gross with its
// decimals, a price level that sold nothing cleared.
TEST_F(AddItemTest, SavedItemShowsWhatWasStored) {
  FillOnF12([](App& a) {
    Bolt(a);
    a.XYTD1 = 3, a.XPRICE1 = Money("2.25");
    a.XPRICE2 = Money("1.80");
  });
  Type("'N' " + std::string(testing::kFill) + " F10 F10 'Y' 'Q'");
  ADDREC(app());
  const term::Grid* g = FindLastWait([](const term::Grid& s) {
    return core::testing::Shows(s, " Copy The Last Item ");
  });
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(core::testing::Cells(*g, 7, 17, 4), "   1");     // pack
  EXPECT_EQ(core::testing::Cells(*g, 9, 14, 7), "   1.50");  // adjusted cost
  EXPECT_EQ(core::testing::Cells(*g, 8, 68, 7), "   0.00");  // level 2's price
  EXPECT_EQ(core::testing::Cells(*g, 15, 55, 9), "     3.00");
  EXPECT_EQ(core::testing::Cells(*g, 15, 65, 10), "      6.75");
}

// F3 is the item look-up everywhere; in the new-item screen's questions,
// menu, notes and monthly history there is nothing for it to paste, and
// the item entered keeps its name and code.
TEST_F(AddItemTest, LookUpKeyWithNothingToPasteLeavesTheItemAlone) {
  struct Case {
    const char* what;
    const char* plu;
    const char* keys;  // after the item is filled in and its form left
    int64_t records;
    std::vector<std::pair<std::string, std::string>> stored;  // of the last
  };
  const Case kCases[] = {
      {"save question", "", "F10 F3 'Y' 'Q'", kNew, {{"PROD", "BOLT"}}},
      {"code question",
       "100",
       "F10 'Y' F3 Ctrl-Y '300' Enter 'Q'",
       kNew,
       {{"PROD", "BOLT"}, {"PLU", "300"}}},
      {"notes", "700", "F9 F3 Esc F10 'Y' 'Q'", kNew, {{"PROD", "BOLT"}, {"PLU", "700"}}},
      {"monthly history",
       "700",
       "F8 'M' F3 F10 F10 'Y' 'Q'",
       kNew,
       {{"PROD", "BOLT"}, {"PLU", "700"}}},
      {"select menu, then a copy",
       "",
       "F10 'Y' F3 'C' F10 F10 'Y' 'Q'",
       kNew + 1,
       {{"PROD", "BOLT"}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    Shop(kStock);
    FillOnF12([&](App& a) {
      Bolt(a);
      a.XPLU = Text(c.plu, 12);
    });
    Type(std::string("'N' ") + std::string(testing::kFill) + " F10 " + c.keys);
    ADDREC(app());
    CloseTables();
    ASSERT_EQ(Records("SL1INV.DBF"), c.records);
    for (const auto& [field, want] : c.stored)
      EXPECT_EQ(Item(c.records, field), want) << field;
  }
}

TEST_F(AddItemTest, CopyTheLastItemKeepsAllButCodeAndSales) {
  FillOnF12([](App& a) {
    Bolt(a);
    a.XPLU = Text("300", 12);
    a.XADJCOST = Money("1.60");
    a.XYTD1 = 4, a.XPRICE1 = Money("2.00");
    a.XYTD2 = 1, a.XPRICE2 = Money("1.80");
    a.XJANPRO = 9, a.XDECPRO = 8;
    a.XJANACT = 3, a.XDECACT = 2;
    a.XJANLST = 7, a.XDECLST = 6;
  });
  // The first item, then its copy saved as it comes.
  Type(std::string("'N' ") + std::string(testing::kFill) + " F10 F10 'YC' F10 F10 'YQ'");
  ADDREC(app());
  CloseTables();
  ASSERT_EQ(Records("SL1INV.DBF"), kNew + 1);
  struct Want {
    const char* field;
    const char* first;
    const char* copy;
  };
  const Want kWant[] = {
      {"PROD", "BOLT", "BOLT"},  {"PLU", "300", ""},         {"UNITCOST", "1.5", "1.5"},
      {"ADJCOST", "1.6", "1.6"}, {"UNITPRICE", "2", "2"},    {"YTD1", "4", "4"},
      {"PRICE1", "2", "2"},      {"YTD2", "1", "1"},         {"PRICE2", "1.8", "1.8"},
      {"YTDTOTAL", "5", "5"},    {"YTDGROSS", "9.8", "9.8"}, {"JANPRO", "9", "9"},
      {"DECPRO", "8", "8"},      {"JANACT", "3", "0"},       {"DECACT", "2", "0"},
      {"JANLST", "7", "0"},      {"DECLST", "6", "0"},       {"WK1", "0", "0"},
  };
  for (const Want& w : kWant) {
    EXPECT_EQ(Item(kNew, w.field), w.first) << w.field;
    EXPECT_EQ(Item(kNew + 1, w.field), w.copy) << w.field;
  }
}

TEST_F(AddItemTest, AuditTrailGoesToTheReportFile) {
  ASSERT_TRUE(app().StartDevices());
  const std::filesystem::path report = dir() / "AUDIT.TXT";
  ASSERT_OK(app().printer()->SelectFile(report, device::PrintChannel::FileMode::kNew));
  app().PRFILE = true;
  FillOnF12([](App& a) {
    Bolt(a);
    a.XPLU = Text("300", 12);
    a.XSIZE = Text("M6", 6);
    a.XCLASS = Text("HARDWARE", 13);
    a.XPKG = 12;
    a.XSUPPLIER = Text("ACME", 22);
    a.XVENDCODE = Text("A-7", 12);
    a.XTX1 = true;
    a.XBASTOCK = 20, a.XONHAND = Money("5.5"), a.XROP = 4, a.XROQ = 10;
  });
  Type(std::string("'Y' ") + std::string(testing::kFill) + " F10 F10 'YQ'");
  ADDREC(app());
  ASSERT_OK(app().printer()->SelectPrinter());
  EXPECT_TRUE(app().printer()->console());
  const std::vector<std::string> lines = {
      "",
      "New Item For Location: SL1       Date Entered: MARCH  2, 2026",
      "",
      "Item Name....: " + Text("BOLT", 30) + "  " + Text("M6", 6),
      "Item Code....: " + Text("300", 12),
      "Department...: " + Text("HARDWARE", 13),
      "Pack Qty.....: 12",
      "Wholsale Cost: 1.50",
      "Adjusted Cost: 1.50",
      "Unit Price...: 2.00",
      "Supplier.....: " + Text("ACME", 22),
      "Suppl's Code.: " + Text("A-7", 12),
      "Taxable......: T1-Yes  T2-No",
      "Base Stock...: 20",
      "Onhand.......: 5.50",
      "Re-Order Pt..: 4",
      "Re-Order Qty.: 10",
      "",
  };
  std::string want;
  for (const std::string& l : lines) want += "\r\n" + l;
  EXPECT_EQ(ReadFile(report), want + "\f");
}

class AuditTrailTest : public WinTest {};

TEST_F(AuditTrailTest, WrapsTheNotesAndLeavesOutEmptyLines) {
  Shop({{{{"PROD", "BOLT"},
          {"NOTES", "first line\r\n\r\n" + std::string(70, 'a') + " tail end"}}}});
  ASSERT_OK(UseInventoryInOrder(app()));
  const Result<std::vector<std::string>> lines = win::AuditTrailLines(app());
  ASSERT_OK(lines.status());
  const std::vector<std::string> tail(lines->end() - 5, lines->end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Text:", "", "first line",
                                            std::string(70, 'a') + " tail", "end"}));
}

TEST_F(AddItemTest, PrinterNotReadyLeavesTheTableAlone) {
  std::ofstream(dir() / "devices.cfg") << "PRN = device /nonexistent/lp0\n";
  ASSERT_TRUE(app().StartDevices());
  const std::string before = ReadFile(dir() / "SL1INV.DBF");
  // Yes to the audit trail, try again once, then give up.
  Type("'YYN'");
  ADDREC(app());
  EXPECT_EQ(TimesShown("Printer Not Ready - Do You Want To Try Again ?"), 2);
  EXPECT_FALSE(app().ADDING);
  EXPECT_FALSE(app().areas().InUse());
  EXPECT_EQ(ReadFile(dir() / "SL1INV.DBF"), before);
}

}  // namespace
}  // namespace vantor::inventory
