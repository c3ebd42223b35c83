/*
 * Runs each upgrade on tables built in an earlier layout and reads the result back as field lists,
 * cells, file names and snapshots. The first groups check one table each: which values are kept,
 * which defaults are stored and that no scratch file remains. A second group loops over a list of
 * all five upgrades for the behaviour they share, such as leaving a current table alone and
 * keeping the old one on failure. Faults are injected through the hook in where_, which stays set
 * until a test clears it.
 */
#include "data/upgrades.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/data_testing.h"
#include "data/mkdbf.h"
#include "platform/table/table.h"
#include "testutil/status_testing.h"

namespace vantor::data {
namespace {

using testing::FirstFields;
using testing::Rec;
using testing::Without;
using Cells = std::map<std::string, std::string>;

class UpgradesTest : public testing::DataTest {
 protected:
  // Runs `upgrade` and checks that it reports `upgraded`.
  template <typename F>
  void Run(F upgrade, bool upgraded) {
    Result<bool> r = upgrade();
    ASSERT_OK(r.status());
    EXPECT_EQ(*r, upgraded);
  }

  // Fails the step named `point`.
  void CrashAt(const std::string& point) {
    // The hook outlives this call, so it holds its own copy of the point's name. Other points
    // pass.
    where_.fault_hook = [point](std::string_view p) {
      return p == point ? Status::IOError("crash at " + point) : Status::Ok();
    };
  }
};

// --- Configuration table

std::vector<table::Field> OldConfigFields() {
  // Seven fields stop before P_COMPRESS, so both reasons to upgrade the configuration table hold
  // at once.
  auto f = FirstFields(Layout::kCfg, 7);
  f[1].width = 10;  // P_WORD as the earliest layouts had it
  return f;
}

TEST_F(UpgradesTest, ConfigKeepsEveryUser) {
  MakeTable("RETAILER.CFG", OldConfigFields(),
            {{{{"USERNAM", "ANN"},
               {"P_WORD", "SECRET"},
               {"PRV", "3"},
               {"ACTIVE", "T"},
               {"COLMONITOR", "T"},
               {"SORTBY", "NAME"},
               {"LOC", "SL1"}}},
             {{{"USERNAM", "BOB"},
               {"P_WORD", "HUNTER2"},
               {"PRV", "1"},
               {"ACTIVE", "T"},
               {"COLMONITOR", "F"},
               {"SORTBY", "NAME"},
               {"LOC", "SL2"}}}});
  Run([&] { return UpgradeConfigTable(where_); }, true);
  EXPECT_EQ(FieldsOf("RETAILER.CFG"), LayoutFields(Layout::kCfg));
  const std::vector<std::string> names = {"USERNAM", "P_WORD",     "PRV",
                                          "ACTIVE",  "COLMONITOR", "SORTBY",
                                          "LOC",     "P_COMPRESS", "P_RESET"};
  EXPECT_EQ(ReadCells("RETAILER.CFG", names), (std::vector<Cells>{{{"USERNAM", "ANN"},
                                                                   {"P_WORD", "SECRET"},
                                                                   {"PRV", "3"},
                                                                   {"ACTIVE", "T"},
                                                                   {"COLMONITOR", "T"},
                                                                   {"SORTBY", "NAME"},
                                                                   {"LOC", "SL1"},
                                                                   {"P_COMPRESS", ""},
                                                                   {"P_RESET", ""}},
                                                                  {{"USERNAM", "BOB"},
                                                                   {"P_WORD", "HUNTER2"},
                                                                   {"PRV", "1"},
                                                                   {"ACTIVE", "T"},
                                                                   {"COLMONITOR", "F"},
                                                                   {"SORTBY", "NAME"},
                                                                   {"LOC", "SL2"},
                                                                   {"P_COMPRESS", ""},
                                                                   {"P_RESET", ""}}}));
  // The exact list shows that the scratch table is gone.
  EXPECT_EQ(Names(), (std::vector<std::string>{"RETAILER.CFG"}));
  // An upgraded table must count as current: the second run returns false and writes nothing.
  const auto after = Snapshot();
  Run([&] { return UpgradeConfigTable(where_); }, false);
  EXPECT_EQ(Snapshot(), after);
}

// A table with the printer fields but a password field too narrow for a
// digest is widened, printer commands and all.
TEST_F(UpgradesTest, ConfigPasswordFieldIsWidened) {
  // All nine fields are there and P_COMPRESS is in eighth place, so only the width of P_WORD asks
  // for the upgrade.
  auto fields = LayoutFields(Layout::kCfg);
  fields[1].width = 10;
  MakeTable("RETAILER.CFG", fields,
            {{{{"USERNAM", "ANN"},
               {"P_WORD", "SECRET"},
               {"P_COMPRESS", "27,15"},
               {"P_RESET", "18"}}}});
  Run([&] { return UpgradeConfigTable(where_); }, true);
  EXPECT_EQ(FieldsOf("RETAILER.CFG"), LayoutFields(Layout::kCfg));
  EXPECT_EQ(ReadCells("RETAILER.CFG", {"P_WORD", "P_COMPRESS", "P_RESET"}),
            (std::vector<Cells>{
                {{"P_WORD", "SECRET"}, {"P_COMPRESS", "27,15"}, {"P_RESET", "18"}}}));
}

// --- Sales log

TEST_F(UpgradesTest, SalesLogKeepsRecordsAndDropsItsIndex) {
  // Twenty fields leave position 21 empty, where the upgrade looks for NOTAXSALE. The second
  // record leaves several cells blank, and a blank must stay blank rather than turn into 0.
  MakeTable("SALESLOG.DBF", FirstFields(Layout::kSalesLog, 20),
            {{{{"LOC", "SL1"},
               {"SALES_DATE", "19960301"},
               {"SALES_TIME", "17:45"},
               {"R_CASH", "123.45"},
               {"R_COGS", "-2.50"}}},
             {{{"LOC", "SL2"}, {"SALES_DATE", "19960302"}, {"R_TOTAL", "999999.99"}}}});
  // The content does not matter, since the upgrade removes the index without reading it.
  table::testing::WriteFileBytes(Path("SALESLOG.NTX"), "stale index");
  // Counts the announcements: one when an upgrade goes ahead, none when there is nothing to do.
  int started = 0;
  Run([&] { return UpgradeSalesLog(where_, [&] { ++started; }); }, true);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(FieldsOf("SALESLOG.DBF"), LayoutFields(Layout::kSalesLog));
  EXPECT_EQ(ReadCells("SALESLOG.DBF", {"LOC", "SALES_DATE", "SALES_TIME", "R_CASH",
                                       "R_COGS", "R_TOTAL", "NOTAXSALE"}),
            (std::vector<Cells>{{{"LOC", "SL1"},
                                 {"SALES_DATE", "19960301"},
                                 {"SALES_TIME", "17:45"},
                                 {"R_CASH", "123.45"},
                                 {"R_COGS", "-2.50"},
                                 {"R_TOTAL", ""},
                                 {"NOTAXSALE", ""}},
                                {{"LOC", "SL2"},
                                 {"SALES_DATE", "19960302"},
                                 {"SALES_TIME", ""},
                                 {"R_CASH", ""},
                                 {"R_COGS", ""},
                                 {"R_TOTAL", "999999.99"},
                                 {"NOTAXSALE", ""}}}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"SALESLOG.DBF"}));
}

TEST_F(UpgradesTest, MissingSalesLogIsNoUpgrade) {
  int started = 0;
  Run([&] { return UpgradeSalesLog(where_, [&] { ++started; }); }, false);
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(Names().empty());
}

// --- Location table

const std::vector<std::string> kLocationDefaultFields = {
    "STORENAME", "EXITOT",   "CDATA",     "STARTLINE", "LOCLINEPOS",
    "PRTYPE",    "INVOICE",  "ED_ENABLE", "PE",        "OPTIONAL",
    "COPIES",    "SIG_LINE", "CDTRIGGER", "POSPORT",   "CASHPORT",
    "CDREPEAT",  "LOC",      "TAX1",      "LOCMSG"};

// Field 2 is STORENAM, not LOCLINE1, so the longer list of defaults applies. It replaces values
// the old table had: INVOICE 4321 and 77 both become 1001, and PE F becomes T. Fields outside the
// list, such as TAX1 and LOCMSG, are carried over.
TEST_F(UpgradesTest, OldestLocationTableGetsEveryDefault) {
  const std::vector<table::Field> oldest = {
      {"LOC", value::Type::kChar, 3, 0},     {"STORENAM", value::Type::kChar, 30, 0},
      {"TAX1", value::Type::kNumeric, 6, 3}, {"INVOICE", value::Type::kNumeric, 8, 0},
      {"PE", value::Type::kLogical, 1, 0},   {"LOCMSG", value::Type::kChar, 70, 0}};
  MakeTable("RETLOC.DBF", oldest,
            {{{{"LOC", "SL1"},
               {"TAX1", "7.000"},
               {"INVOICE", "4321"},
               {"PE", "F"},
               {"LOCMSG", "Thank you"}}},
             {{{"LOC", "SL2"}, {"INVOICE", "77"}}}});
  Run([&] { return UpgradeLocationTable(where_); }, true);
  EXPECT_EQ(FieldsOf("RETLOC.DBF"), LayoutFields(Layout::kRetLoc));
  Cells common = {
      {"STORENAME", "F"},  {"EXITOT", "F"},     {"CDATA", "F"},       {"STARTLINE", "1"},
      {"LOCLINEPOS", "T"}, {"PRTYPE", "1"},     {"INVOICE", "1001"},  {"ED_ENABLE", "F"},
      {"PE", "T"},         {"OPTIONAL", "F"},   {"COPIES", "1"},      {"SIG_LINE", "F"},
      {"CDTRIGGER", "F"},  {"POSPORT", "LPT1"}, {"CASHPORT", "COM1"}, {"CDREPEAT", "0"}};
  Cells first = common, second = common;
  // A map's insert does not replace a key that is present, so only fields without a default belong
  // here.
  first.insert({{"LOC", "SL1"}, {"TAX1", "7.000"}, {"LOCMSG", "Thank you"}});
  second.insert({{"LOC", "SL2"}, {"TAX1", ""}, {"LOCMSG", ""}});
  EXPECT_EQ(ReadCells("RETLOC.DBF", kLocationDefaultFields),
            (std::vector<Cells>{first, second}));
}

// LOCLINE1 is in second place but position 37 is empty, so only the five drawer fields are set.
// They are overwritten even where the table held another value: POSPORT LPT2 becomes LPT1 and
// SIG_LINE T becomes F. INVOICE, STARTLINE and COPIES keep theirs, and fields such as STORENAME
// that were blank stay blank.
TEST_F(UpgradesTest, LocationTableWithoutDrawerRepeatKeepsInvoiceNumbers) {
  MakeTable("RETLOC.DBF", FirstFields(Layout::kRetLoc, 36),
            {{{{"LOC", "SL1"},
               {"TAX1", "7.000"},
               {"INVOICE", "4321"},
               {"PE", "F"},
               {"STARTLINE", "3"},
               {"COPIES", "2"},
               {"SIG_LINE", "T"},
               {"POSPORT", "LPT2"},
               {"CASHPORT", "COM2"},
               {"CDTRIGGER", "T"},
               {"LOCMSG", "Thank you"},
               {"LOCLINE1", "Corner Wines"}}}});
  Run([&] { return UpgradeLocationTable(where_); }, true);
  auto names = kLocationDefaultFields;
  names.push_back("LOCLINE1");
  EXPECT_EQ(ReadCells("RETLOC.DBF", names),
            (std::vector<Cells>{{{"STORENAME", ""},
                                 {"EXITOT", ""},
                                 {"CDATA", ""},
                                 {"STARTLINE", "3"},
                                 {"LOCLINEPOS", ""},
                                 {"PRTYPE", ""},
                                 {"INVOICE", "4321"},
                                 {"ED_ENABLE", ""},
                                 {"PE", "F"},
                                 {"OPTIONAL", ""},
                                 {"COPIES", "2"},
                                 {"SIG_LINE", "F"},
                                 {"CDTRIGGER", "F"},
                                 {"POSPORT", "LPT1"},
                                 {"CASHPORT", "COM1"},
                                 {"CDREPEAT", "0"},
                                 {"LOC", "SL1"},
                                 {"TAX1", "7.000"},
                                 {"LOCMSG", "Thank you"},
                                 {"LOCLINE1", "Corner Wines"}}}));
}

// --- Inventory

const std::vector<std::string> kInventoryCheck = {
    "PROD", "UNITCOST", "ADJCOST", "TAXABLE", "TX1", "TX2", "NOTES", "WK53"};

// 132 fields is the edge between the two limits: fewer than the current count, so the table is
// converted, but not fewer than 132, so TAXABLE does not touch TX1 and TX2. Merlot keeps its own
// ADJCOST of 4.50; Barolo has none and takes its UNITCOST of 9.99.
TEST_F(UpgradesTest, InventoryOf132FieldsKeepsItsTaxFlags) {
  MakeTable("SL1INV.DBF", FirstFields(Layout::kInv, 132),
            {{{{"PROD", "Merlot"},
               {"UNITCOST", "4.25"},
               {"ADJCOST", "4.50"},
               {"TAXABLE", "T"},
               {"TX1", "F"},
               {"NOTES", "From the cellar"},
               {"WK53", "3.50"}}},
             {{{"PROD", "Barolo"}, {"UNITCOST", "9.99"}, {"TAXABLE", "T"}}}});
  int started = 0;
  Run([&] { return ConvertInventory(where_, "SL1", [&] { ++started; }); }, true);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(FieldsOf("SL1INV.DBF"), LayoutFields(Layout::kInv));
  EXPECT_EQ(ReadCells("SL1INV.DBF", kInventoryCheck),
            (std::vector<Cells>{{{"PROD", "Merlot"},
                                 {"UNITCOST", "4.25"},
                                 {"ADJCOST", "4.50"},
                                 {"TAXABLE", "T"},
                                 {"TX1", "F"},
                                 {"TX2", ""},
                                 {"NOTES", "From the cellar"},
                                 {"WK53", "3.50"}},
                                {{"PROD", "Barolo"},
                                 {"UNITCOST", "9.99"},
                                 {"ADJCOST", "9.99"},
                                 {"TAXABLE", "T"},
                                 {"TX1", ""},
                                 {"TX2", ""},
                                 {"NOTES", ""},
                                 {"WK53", ""}}}));
  // The memo file is swapped in with the table, so both names appear and the scratch names do not.
  EXPECT_EQ(Names(), (std::vector<std::string>{"SL1INV.DBF", "SL1INV.DBT"}));
}

// An early layout: no weeks, no later price slots, only the single tax
// flag. Deleted items stay out, as in every append.
TEST_F(UpgradesTest, OldInventoryGetsBothTaxFlagsFromTaxable) {
  // 64 fields and TAXABLE make 65, well below 132. TAXABLE stands last here, which makes no
  // difference because the append matches fields by name.
  auto fields = FirstFields(Layout::kInv, 64);
  fields.push_back({"TAXABLE", value::Type::kLogical, 1, 0});
  // The file name is in lower case while the upgrade builds its name from "SL1"; it must find this
  // file and keep its spelling.
  MakeTable("sl1inv.dbf", fields,
            {{{{"PROD", "Merlot"},
               {"UNITCOST", "4.25"},
               {"TAXABLE", "T"},
               {"NOTES", "From the cellar"}}},
             {{{"PROD", "Gone"}, {"TAXABLE", "T"}}, true},
             {{{"PROD", "Water"}, {"UNITCOST", "0.50"}, {"TAXABLE", "F"}}}});
  Run([&] { return ConvertInventory(where_, "SL1"); }, true);
  EXPECT_EQ(FieldsOf("sl1inv.dbf"), LayoutFields(Layout::kInv));
  // Gone, marked deleted, has no row. Water is not taxable, and its TX1 and TX2 stay blank rather
  // than F, because InventoryFix writes them only for a true TAXABLE.
  EXPECT_EQ(ReadCells("sl1inv.dbf", kInventoryCheck),
            (std::vector<Cells>{{{"PROD", "Merlot"},
                                 {"UNITCOST", "4.25"},
                                 {"ADJCOST", "4.25"},
                                 {"TAXABLE", "T"},
                                 {"TX1", "T"},
                                 {"TX2", "T"},
                                 {"NOTES", "From the cellar"},
                                 {"WK53", ""}},
                                {{"PROD", "Water"},
                                 {"UNITCOST", "0.50"},
                                 {"ADJCOST", "0.50"},
                                 {"TAXABLE", "F"},
                                 {"TX1", ""},
                                 {"TX2", ""},
                                 {"NOTES", ""},
                                 {"WK53", ""}}}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"sl1inv.dbf", "sl1inv.dbt"}));
}

// --- Invoices

TEST_F(UpgradesTest, InvoiceTableKeepsItsSaleLines) {
  // The note with a line break and the one of 1500 characters test the copying of memo texts: a
  // dBASE III memo file is made of 512-byte blocks, and 1500 characters need three.
  MakeTable(
      "INVOICE.DBF", FirstFields(Layout::kXInvoice, 20),
      {{{{"INV_NO", "1001"},
         {"TOTAL", "25.50"},
         {"NOTES", "2 x Merlot\r\n1 x Barolo"},
         {"LASTPAID", "19960310"}}},
       {{{"INV_NO", "1002"}, {"QUOTE_ONLY", "T"}, {"NOTES", std::string(1500, 'x')}}}});
  Run([&] { return UpgradeInvoiceTable(where_); }, true);
  EXPECT_EQ(FieldsOf("INVOICE.DBF"), LayoutFields(Layout::kXInvoice));
  EXPECT_EQ(ReadCells("INVOICE.DBF",
                      {"INV_NO", "TOTAL", "QUOTE_ONLY", "NOTES", "LASTPAID", "LASTAMT"}),
            (std::vector<Cells>{{{"INV_NO", "1001"},
                                 {"TOTAL", "25.50"},
                                 {"QUOTE_ONLY", ""},
                                 {"NOTES", "2 x Merlot\r\n1 x Barolo"},
                                 {"LASTPAID", "19960310"},
                                 {"LASTAMT", ""}},
                                {{"INV_NO", "1002"},
                                 {"TOTAL", ""},
                                 {"QUOTE_ONLY", "T"},
                                 {"NOTES", std::string(1500, 'x')},
                                 {"LASTPAID", ""},
                                 {"LASTAMT", ""}}}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"INVOICE.DBF", "INVOICE.DBT"}));
}

// --- Every upgrade

struct Target {
  // Used with SCOPED_TRACE, so that a failure inside a loop names its upgrade.
  const char* name;
  Layout layout;
  const char* file;
  // Takes the directory as an argument because the list below is built before a fixture, and so
  // its where_, exists.
  std::function<Result<bool>(const DataDir&)> upgrade;
};

// The tests that loop over this list apply to each entry, so a new upgrade gains them by being
// added here, provided that OneShort or a special case in FailureLeavesTheOldTable gives it a
// table that counts as old.
const Target kTargets[] = {
    {"config", Layout::kCfg, "RETAILER.CFG",
     [](const DataDir& d) { return UpgradeConfigTable(d); }},
    {"sales log", Layout::kSalesLog, "SALESLOG.DBF",
     [](const DataDir& d) { return UpgradeSalesLog(d); }},
    {"locations", Layout::kRetLoc, "RETLOC.DBF",
     [](const DataDir& d) { return UpgradeLocationTable(d); }},
    {"inventory", Layout::kInv, "SL1INV.DBF",
     [](const DataDir& d) { return ConvertInventory(d, "SL1"); }},
    {"invoices", Layout::kXInvoice, "INVOICE.DBF",
     [](const DataDir& d) { return UpgradeInvoiceTable(d); }},
};

// A current table is not touched, not even its last-update date.
TEST_F(UpgradesTest, CurrentTablesAreLeftAlone) {
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    MakeTable(t.file, LayoutFields(t.layout), {{}, {}});
  }
  const auto before = Snapshot();
  // A rewritten header would carry this date and differ from the snapshot.
  where_.today = *value::Date::FromYmd(1999, 12, 31);
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    Run([&] { return t.upgrade(where_); }, false);
  }
  EXPECT_EQ(Snapshot(), before);
}

// The directory is empty here, so each upgrade that needs its table fails on opening it.
TEST_F(UpgradesTest, MissingTablesAreNotFound) {
  for (const Target& t : kTargets) {
    if (t.layout == Layout::kSalesLog) continue;  // optional: see above
    SCOPED_TRACE(t.name);
    EXPECT_TRUE(t.upgrade(where_).status().IsNotFound());
  }
}

// An old table in every upgrade's scope: one field short.
std::vector<table::Field> OneShort(Layout l) {
  // For the inventory this gives 132 fields, one below the count ConvertInventory asks for.
  return FirstFields(l, static_cast<int>(LayoutFields(l).size()) - 1);
}

// Stopped after the new table is complete but before it replaces the old
// one, or because the old table is open: the old table is as it was and no
// scratch file is left. The next attempt then succeeds.
TEST_F(UpgradesTest, FailureLeavesTheOldTable) {
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    std::vector<table::Field> old = OneShort(t.layout);
    // One field short would leave eight fields with P_COMPRESS in its place and P_WORD at full
    // width, which counts as current; the older layout is needed to ask for an upgrade.
    if (t.layout == Layout::kCfg) old = OldConfigFields();
    // Taking LOCLINE1 out moves another field to position 2, which marks the oldest layout.
    if (t.layout == Layout::kRetLoc) old = Without(old, {"LOCLINE1"});
    MakeTable(t.file, old, {{{{old[0].name, "1"}}}});
  }
  const auto before = Snapshot();
  // The name is the step "upgrade", passed by Upgrade, with ":built" added by ReplaceByCopy. The
  // copy is complete at that moment, so RemoveScratch must clear away the .DBF and, for layouts
  // with memos, the .DBT.
  CrashAt("upgrade:built");
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    EXPECT_TRUE(t.upgrade(where_).status().IsIOError());
  }
  EXPECT_EQ(Snapshot(), before);

  where_.fault_hook = {};
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    // The handle lives to the end of the loop body and holds the lock while the upgrade tries to
    // open the same table. The failure comes from that open, before a scratch file is made.
    auto open = table::Table::Open(Path(t.file), where_.open_options());
    ASSERT_OK(open.status());
    EXPECT_TRUE(t.upgrade(where_).status().IsLocked());
  }
  EXPECT_EQ(Snapshot(), before);

  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    Run([&] { return t.upgrade(where_); }, true);
    EXPECT_EQ(FieldsOf(t.file), LayoutFields(t.layout));
    EXPECT_EQ(ReadCells(t.file, {LayoutFields(t.layout)[0].name}).size(), 1u);
  }
}

// A value the new layout cannot hold stops the upgrade; nothing is lost.
TEST_F(UpgradesTest, ValueThatDoesNotFitStopsTheUpgrade) {
  auto fields = OldConfigFields();
  fields[2].width = 3;  // PRV N 3 where the current layout has N 1
  MakeTable(
      "RETAILER.CFG", fields,
      {{{{"USERNAM", "ANN"}, {"PRV", "3"}}}, {{{"USERNAM", "BOB"}, {"PRV", "100"}}}});
  const auto before = Snapshot();
  // 100 has three digits and the new PRV holds one. ValuesCutBy looks at character fields only, so
  // nothing is asked; the append fails, and ReplaceByCopy removes the scratch table and returns
  // the error.
  const Status s = UpgradeConfigTable(where_).status();
  EXPECT_TRUE(s.IsInvalidArgument()) << s.ToString();
  EXPECT_EQ(Snapshot(), before);
}

// A text wider than its field in the new layout is listed and cut only
// when the answer is yes; no leaves every file as it was.
TEST_F(UpgradesTest, TextsTheNewLayoutWouldCutAreListedAndAskedAbout) {
  auto fields = OldConfigFields();
  const int width = LayoutFields(Layout::kCfg)[0].width;
  fields[0].width = width + 6;  // USERNAM wider than it is now
  // Exactly the new width, the longest text that must not be listed.
  const std::string fits(static_cast<size_t>(width), 'A');
  // Five characters too long, and one short of the old field, so the listed text also shows that
  // padding is trimmed.
  const std::string wide = fits + "BCDEF";
  MakeTable("RETAILER.CFG", fields,
            {{{{"USERNAM", fits}, {"PRV", "3"}}}, {{{"USERNAM", wide}, {"PRV", "1"}}}});
  const auto before = Snapshot();
  std::vector<CutValue> listed;
  bool answer = false;
  // Both variables are captured by reference: listed keeps what was asked about, and changing
  // answer later changes the reply without setting the hook again.
  where_.confirm_cut = [&](const std::vector<CutValue>& cuts) {
    listed = cuts;
    return answer;
  };
  const Status no = UpgradeConfigTable(where_).status();
  EXPECT_TRUE(no.IsInvalidArgument()) << no.ToString();
  EXPECT_EQ(no.message(),
            "RETAILER.CFG is left in its old layout: the upgrade would cut 1 text");
  // Only the second record is listed; the first fills the new field exactly.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].file, "RETAILER.CFG");
  EXPECT_EQ(listed[0].record, 2);
  EXPECT_EQ(listed[0].field, "USERNAM");
  EXPECT_EQ(listed[0].width, width);
  EXPECT_EQ(listed[0].text, wide);
  EXPECT_EQ(Snapshot(), before);

  // With a yes the same table is upgraded, and BCDEF is lost from the second name, which then
  // equals the first.
  answer = true;
  Run([&] { return UpgradeConfigTable(where_); }, true);
  EXPECT_EQ(ReadCells("RETAILER.CFG", {"USERNAM"}),
            (std::vector<Cells>{{{"USERNAM", fits}}, {{"USERNAM", fits}}}));
}

// Killed between the two renames of a table with a memo file: the table
// opens with its new memo file, and every text reads back.
TEST_F(UpgradesTest, CrashBetweenRenamesIsFinishedOnOpen) {
  // Notes of different lengths, one of them over a 512-byte block, show whether the table is read
  // with the memo file that belongs to it.
  MakeTable("INVOICE.DBF", FirstFields(Layout::kXInvoice, 20),
            {{{{"INV_NO", "1"}, {"NOTES", "first sale"}}},
             {{{"INV_NO", "2"}, {"NOTES", std::string(700, 'y')}}}});
  // The first rename puts the new .DBF in place; the hook fails before the new .DBT follows.
  CrashAt("upgrade:renamed-1");
  EXPECT_TRUE(UpgradeInvoiceTable(where_).status().IsIOError());
  where_.fault_hook = {};
  // Reading opens the table, and that open completes the half-done swap before the cells are read.
  EXPECT_EQ(ReadCells("INVOICE.DBF", {"INV_NO", "NOTES"}),
            (std::vector<Cells>{{{"INV_NO", "1"}, {"NOTES", "first sale"}},
                                {{"INV_NO", "2"}, {"NOTES", std::string(700, 'y')}}}));
  EXPECT_EQ(FieldsOf("INVOICE.DBF"), LayoutFields(Layout::kXInvoice));
  // Neither a scratch file nor the swap marker is left behind.
  EXPECT_EQ(Names(), (std::vector<std::string>{"INVOICE.DBF", "INVOICE.DBT"}));
}

}  // namespace
}  // namespace vantor::data
