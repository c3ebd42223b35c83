#include "utilities/indexes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data_testing.h"
#include "platform/workarea/area.h"
#include "ui/screen_testing.h"

namespace vantor::utilities {
namespace {

using data::testing::FirstFields;
using data::testing::Without;
using ui::testing::Rec;

class IndexesTest : public ui::testing::ScreenTest {
 protected:
  IndexesTest() {
    app().XLOC = "SL1";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
  }

  // The PLU codes of the inventory in the order of index `index`.
  std::vector<std::string> CodesInOrder(const std::string& index) {
    workarea::Settings settings;
    workarea::Area area({.settings = &settings, .open = where().open_options()});
    std::vector<std::string> codes;
    EXPECT_OK(area.Use(Path("SL1INV.DBF"), {Path(index)}));
    EXPECT_OK(area.GoTop());
    while (!area.Eof()) {
      codes.push_back(value::AllTrim(area.Get("PLU")->text()));
      EXPECT_OK(area.Skip());
    }
    EXPECT_OK(area.Close());
    return codes;
  }
};

// Three items; the one marked deleted is there to be packed away.
const std::vector<Rec> kItems = {
    {{{"PROD", "Washer"}, {"PLU", "10"}}},
    {{{"PROD", "Bolt"}, {"PLU", "9"}}},
    {{{"PROD", "Anchor"}, {"PLU", "7"}}, true},
    {{{"PROD", "Clamp"}, {"PLU", "100"}}},
};

TEST_F(IndexesTest, ReIndexRemovesMarkedRecordsForGoodAndBuildsTheThreeIndexes) {
  MakeInventory("SL1", kItems);
  app().LISTFL = "";
  RE_INDEX(app());
  EXPECT_EQ(app().LISTFL, "SL1INV");
  EXPECT_EQ(Records("SL1INV.DBF"), 3);
  EXPECT_EQ(CodesInOrder("SL1NAME.NTX"), (std::vector<std::string>{"9", "100", "10"}));
  EXPECT_EQ(CodesInOrder("SL1CODE.NTX"), (std::vector<std::string>{"9", "10", "100"}));
  EXPECT_EQ(CodesInOrder("SL1ALPHA.NTX"), (std::vector<std::string>{"10", "100", "9"}));
  EXPECT_TRUE(app().wait_box.empty());
  EXPECT_FALSE(app().grid().cursor_visible());
}

// An inventory of an older layout: the first 64 fields (up to NOTES), as
// tables were before the weekly sales and the later price slots.
std::vector<table::Field> OlderLayout() { return FirstFields(data::Layout::kInv, 64); }

const std::vector<Rec> kOlderItems = {
    {{{"PROD", "Washer"},
      {"PLU", "10"},
      {"UNITCOST", "2.50"},
      {"ONHAND", "5"},
      {"NOTES", "zinc plated"}}},
    {{{"PROD", "Gone"}, {"PLU", "11"}}, true},
    {{{"PROD", "Bolt"}, {"PLU", "9"}, {"NOTES", "M8 x 40"}}},
};

TEST_F(IndexesTest, RebuildBringsAnOlderLayoutTo133FieldsWithTheNewOnesBlank) {
  MakeTable("SL1INV.DBF", OlderLayout(), kOlderItems);
  app().LISTFL = "SL1INV";
  RebuildInventory(app());
  EXPECT_EQ(FieldCount("SL1INV.DBF"), 133);
  using Cells = std::map<std::string, std::string>;
  const std::vector<Cells> want = {
      // No conversion defaults: ADJCOST stays blank beside UNITCOST.
      {{"PROD", "Washer"},
       {"UNITCOST", "2.50"},
       {"ONHAND", "5.00"},
       {"NOTES", "zinc plated"},
       {"ADJCOST", ""},
       {"WK1", ""},
       {"TX1", ""}},
      {{"PROD", "Bolt"},
       {"UNITCOST", ""},
       {"ONHAND", ""},
       {"NOTES", "M8 x 40"},
       {"ADJCOST", ""},
       {"WK1", ""},
       {"TX1", ""}},
  };
  EXPECT_EQ(this->Cells("SL1INV.DBF",
                        {"PROD", "UNITCOST", "ONHAND", "NOTES", "ADJCOST", "WK1", "TX1"}),
            want);
  EXPECT_EQ(CodesInOrder("SL1CODE.NTX"), (std::vector<std::string>{"9", "10"}));
  for (const char* gone : {"TEMP999.DBF", "TEMP999.DBT", "SL1INV.DBF.swap"}) {
    EXPECT_FALSE(Exists(gone)) << gone;
  }
  EXPECT_TRUE(app().wait_box.empty());
}

// A rebuild stopped at any point loses nothing: before the renames the
// old table is as it was; between them the next open finishes the job.
TEST_F(IndexesTest, RebuildStoppedHalfWayLeavesTheOldTableOrTheNew) {
  struct Case {
    const char* point;
    int fields_after;
  };
  const Case kCases[] = {{"rebuild:built", 64}, {"rebuild:renamed-1", 133}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.point);
    MakeTable("SL1INV.DBF", OlderLayout(), kOlderItems);
    data::DataDir w = where();
    w.fault_hook = [&](std::string_view point) {
      return point == c.point ? Status::IOError("power cut") : Status::Ok();
    };
    EXPECT_FALSE(RebuildInventoryTable(w, "SL1INV.DBF").ok());
    // Half-way through the renames the marker says what is left to do.
    EXPECT_EQ(Exists("SL1INV.DBF.swap"), c.fields_after == 133);
    EXPECT_FALSE(Exists("TEMP999.DBF"));
    EXPECT_EQ(FieldCount("SL1INV.DBF"), c.fields_after);
    const auto notes = this->Cells("SL1INV.DBF", {"PROD", "NOTES"});
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes[0].at("NOTES"), "zinc plated");
    EXPECT_EQ(notes.back().at("NOTES"), "M8 x 40");
    EXPECT_FALSE(Exists("TEMP999.DBT"));
  }
}

// Files kept elsewhere and linked into the data directory stay linked
// through Utility, Indexes (pack, rebuild, index writes), with their modes.
TEST_F(IndexesTest, RebuildReplacesTheTargetsOfLinkedFilesAndKeepsTheirModes) {
  namespace fs = std::filesystem;
  MakeTable("SL1INV.DBF", OlderLayout(), kOlderItems);
  app().LISTFL = "SL1INV";
  RebuildInventory(app());  // the index files are made
  vantor::testing::ScratchDir elsewhere;
  const char* const kLinked[] = {"SL1INV.DBF", "SL1INV.DBT", "SL1CODE.NTX"};
  for (const char* name : kLinked) {
    const fs::path target = fs::path(elsewhere.path()) / name;
    fs::rename(dir() / name, target);
    fs::permissions(
        target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, dir() / name);
  }
  RebuildInventory(app());
  for (const char* name : kLinked) {
    SCOPED_TRACE(name);
    const fs::path target = fs::path(elsewhere.path()) / name;
    EXPECT_TRUE(fs::is_symlink(dir() / name));
    EXPECT_EQ(fs::read_symlink(dir() / name), target);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  }
  EXPECT_EQ(FieldCount("SL1INV.DBF"), 133);
  EXPECT_EQ(CodesInOrder("SL1CODE.NTX"), (std::vector<std::string>{"9", "10"}));
  EXPECT_EQ(this->Cells("SL1INV.DBF", {"NOTES"}).back().at("NOTES"), "M8 x 40");
  std::vector<std::string> beside;
  for (const auto& e : fs::directory_iterator(elsewhere.path()))
    beside.push_back(e.path().filename());
  std::sort(beside.begin(), beside.end());
  EXPECT_EQ(beside,
            (std::vector<std::string>{"SL1CODE.NTX", "SL1INV.DBF", "SL1INV.DBT"}));
}

TEST_F(IndexesTest, RebuildWantsRoomForBothFilesAndAMargin) {
  EXPECT_EQ(RebuildSpaceNeeded(app(), "SL1INV"), 200000 - 2);  // neither file there
  MakeInventory("SL1", kItems);
  const int64_t dbf =
      static_cast<int64_t>(std::filesystem::file_size(dir() / "SL1INV.DBF"));
  const int64_t dbt =
      static_cast<int64_t>(std::filesystem::file_size(dir() / "SL1INV.DBT"));
  EXPECT_EQ(RebuildSpaceNeeded(app(), "SL1INV"), dbf + dbt + 200000);
}

}  // namespace
}  // namespace vantor::utilities
