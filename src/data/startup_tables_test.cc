/*
 * Drives the table steps of a start on the fixture's directory and compares what they leave with
 * literal bytes, cells, file names and permissions. The fixture creates the location and
 * configuration tables through the Ensure calls and then runs the three upgrades, which must find
 * nothing to do. One helper works out the expected size and header from a layout, so the byte
 * checks follow a layout change. The tests then vary the conditions: a later date, other file name
 * case, refused users and a fault before a new table is in place.
 */
#include "data/startup_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/data_testing.h"
#include "data/upgrades.h"
#include "platform/table/table.h"
#include "testutil/status_testing.h"

namespace vantor::data {
namespace {

using table::testing::ReadFileBytes;

std::vector<std::string> FieldNames(Layout l) {
  std::vector<std::string> names;
  for (const auto& f : LayoutFields(l)) names.push_back(f.name);
  return names;
}

// A digest as a password hashing library writes one (not a real one).
const std::string kDigest =
    "$y$j9T$abcdefghijklmnopqrstuv$ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefg";

class StartupTablesTest : public testing::DataTest {
 protected:
  // The start-up's table steps, in their order.
  void Start(bool colour = true) {
    auto loc = EnsureLocationTable(where_);
    ASSERT_OK(loc.status());
    auto cfg = EnsureConfigTable(where_, {"Owner", kDigest}, colour);
    ASSERT_OK(cfg.status());
    // The upgrades run only after both tables exist, since the configuration and location upgrades
    // answer NotFound for a missing table. False from each shows that a new table already has the
    // current layout.
    auto up1 = UpgradeConfigTable(where_);
    ASSERT_OK(up1.status());
    EXPECT_FALSE(*up1);
    // No sales log is made here, so this one returns false because the file does not exist.
    auto up2 = UpgradeSalesLog(where_);
    ASSERT_OK(up2.status());
    EXPECT_FALSE(*up2);
    auto up3 = UpgradeLocationTable(where_);
    ASSERT_OK(up3.status());
    EXPECT_FALSE(*up3);
  }

  // The header of a dBASE III table without memo holding `records`
  // records of `layout`, checked byte by byte against the file.
  void ExpectValidTable(const std::string& name, Layout layout, int records) {
    SCOPED_TRACE(name);
    const std::string b = ReadFileBytes(Path(name));
    const auto& fields = LayoutFields(layout);
    // Each record begins with a one-byte deletion flag, hence the start at 1.
    size_t record = 1;
    for (const auto& f : fields) record += static_cast<size_t>(f.width);
    // A 32-byte file header, 32 bytes per field descriptor and the 0x0D terminator: the nine
    // configuration fields give 32 + 288 + 1 = 321.
    const size_t header = 32 + 32 * fields.size() + 1;
    ASSERT_EQ(b.size(), header + record * static_cast<size_t>(records) + 1);
    EXPECT_EQ(static_cast<uint8_t>(b[0]), 0x03);
    EXPECT_EQ(static_cast<uint8_t>(b[1]), 96);  // 1996
    EXPECT_EQ(static_cast<uint8_t>(b[2]), 3);
    EXPECT_EQ(static_cast<uint8_t>(b[3]), 15);
    EXPECT_EQ(static_cast<uint8_t>(b[4]), records);
    // The record count takes four bytes, low byte first, so below 256 records the upper three are
    // zero.
    EXPECT_EQ(b[5] | b[6] | b[7], 0);
    EXPECT_EQ(static_cast<uint8_t>(b[8]) | static_cast<uint8_t>(b[9]) << 8, header);
    EXPECT_EQ(static_cast<uint8_t>(b[10]) | static_cast<uint8_t>(b[11]) << 8, record);
    EXPECT_EQ(b[header - 1], '\x0D');
    EXPECT_EQ(b[header], ' ');  // the record is not marked deleted
    EXPECT_EQ(b.back(), '\x1A');
  }
};

TEST_F(StartupTablesTest, FirstStartCreatesBothTables) {
  Start(/*colour=*/true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"RETAILER.CFG", "RETLOC.DBF"}));
  ExpectValidTable("RETLOC.DBF", Layout::kRetLoc, 1);
  ExpectValidTable("RETAILER.CFG", Layout::kCfg, 1);

  const auto loc = ReadCells("RETLOC.DBF", FieldNames(Layout::kRetLoc));
  ASSERT_EQ(loc.size(), 1u);
  // A new record is not the same as an upgraded one: CDTRIGGER starts true here, and CASHPORT and
  // CDREPEAT stay blank, where the upgrade defaults store false, COM1 and 0.
  const std::map<std::string, std::string> kLoc = {
      {"LOC", "SL1"},     {"STORENAME", "F"},  {"EXITOT", "F"},    {"CDATA", "F"},
      {"STARTLINE", "1"}, {"LOCLINEPOS", "T"}, {"PRTYPE", "1"},    {"INVOICE", "1001"},
      {"ED_ENABLE", "F"}, {"PE", "T"},         {"OPTIONAL", "F"},  {"COPIES", "1"},
      {"SIG_LINE", "F"},  {"CDTRIGGER", "T"},  {"POSPORT", "LPT1"}};
  for (const auto& [field, cell] : loc[0]) {
    SCOPED_TRACE(field);
    auto it = kLoc.find(field);
    EXPECT_EQ(cell, it == kLoc.end() ? "" : it->second);  // every other field blank
  }

  const auto cfg = ReadCells("RETAILER.CFG", FieldNames(Layout::kCfg));
  ASSERT_EQ(cfg.size(), 1u);
  // The name was given as "Owner" and is stored in capitals.
  const std::map<std::string, std::string> kCfg = {
      {"USERNAM", "OWNER"}, {"P_WORD", kDigest}, {"PRV", "3"},
      {"ACTIVE", "F"},      {"COLMONITOR", "T"}, {"SORTBY", "CODE"},
      {"LOC", "SL1"},       {"P_COMPRESS", ""},  {"P_RESET", ""}};
  EXPECT_EQ(cfg[0], kCfg);
  // The password digests are for the owner's eyes only.
  EXPECT_EQ(std::filesystem::status(Path("RETAILER.CFG")).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(StartupTablesTest, MonochromeDisplayIsRecorded) {
  Start(/*colour=*/false);
  EXPECT_EQ(ReadCells("RETAILER.CFG", {"COLMONITOR"})[0].at("COLMONITOR"), "F");
}

// A second start, even on a later day, leaves every byte as it was.
TEST_F(StartupTablesTest, SecondStartChangesNothing) {
  Start();
  const auto before = Snapshot();
  // A rewrite would put the new date in the table header, so moving the day makes even an
  // otherwise unchanged save show up.
  where_.today = *value::Date::FromYmd(1997, 1, 2);
  Start();
  EXPECT_EQ(Snapshot(), before);
}

// Tables found under another spelling are the ones meant.
TEST_F(StartupTablesTest, ExistingTablesInAnyCaseAreKept) {
  // The cells differ from what a new table would get, so replacing either table would alter the
  // snapshot.
  MakeTable("retloc.dbf", LayoutFields(Layout::kRetLoc), {{{{"LOC", "AB1"}}}});
  MakeTable("retailer.cfg", LayoutFields(Layout::kCfg), {{{{"USERNAM", "ANN"}}}});
  const auto before = Snapshot();
  auto loc = EnsureLocationTable(where_);
  ASSERT_OK(loc.status());
  EXPECT_FALSE(*loc);
  auto cfg = EnsureConfigTable(where_, {"Owner", kDigest}, true);
  ASSERT_OK(cfg.status());
  EXPECT_FALSE(*cfg);
  EXPECT_EQ(Snapshot(), before);
}

// Each case must be refused before any file is made, which the empty directory shows; the same
// directory then serves the next case. The long name has 11 characters, one more than the name
// accepted below.
TEST_F(StartupTablesTest, InitialUserIsChecked) {
  struct Case {
    const char* what;
    InitialUser user;
  };
  const Case kCases[] = {
      {"no name", {"", kDigest}},
      {"blank name", {"   ", kDigest}},
      {"long name", {"ABCDEFGHIJK", kDigest}},
      {"no password", {"OWNER", ""}},
      {"long digest", {"OWNER", std::string(kPasswordFieldWidth + 1, 'x')}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    auto r = EnsureConfigTable(where_, c.user, true);
    EXPECT_TRUE(r.status().IsInvalidArgument()) << r.status().ToString();
    EXPECT_TRUE(Names().empty());
  }
  // Both limits are inclusive: ten characters of name and a digest exactly as wide as the field
  // are stored.
  auto widest = EnsureConfigTable(
      where_, {"ABCDEFGHIJ", std::string(kPasswordFieldWidth, 'x')}, true);
  ASSERT_OK(widest.status());
  EXPECT_EQ(ReadCells("RETAILER.CFG", {"P_WORD"})[0].at("P_WORD"),
            std::string(kPasswordFieldWidth, 'x'));
}

// A crash before the new table is in place leaves no table at all (the
// next start makes it again), never one without its first record.
TEST_F(StartupTablesTest, InterruptedCreationLeavesNothing) {
  where_.fault_hook = [](std::string_view point) {
    return point == "create:built" ? Status::IOError("crash") : Status::Ok();
  };
  EXPECT_TRUE(EnsureLocationTable(where_).status().IsIOError());
  EXPECT_TRUE(EnsureConfigTable(where_, {"OWNER", kDigest}, true).status().IsIOError());
  EXPECT_TRUE(Names().empty());
  where_.fault_hook = {};
  Start();
  EXPECT_EQ(ReadCells("RETLOC.DBF", {"LOC"}).size(), 1u);
  EXPECT_EQ(ReadCells("RETAILER.CFG", {"USERNAM"}).size(), 1u);
}

}  // namespace
}  // namespace vantor::data
