/*
 * Checks the attributes each scheme produces and what a display switch leaves in memory and on
 * disk. The switch tests work on a small RETAILER.CFG in the fixture's directory: MakeConfig
 * writes it, ColMonitor opens it afresh and reads it back. One test omits the table, to show that
 * the switch takes effect even when saving fails.
 */
#include "ui/colours.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/table/table.h"
#include "testutil/status_testing.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

TEST(ColoursTest, SchemesOnColourAndMonochrome) {
  struct Case {
    const char* name;
    void (*scheme)(core::App&);
    bool cm;
    uint8_t standard, enhanced, unselected;
  };
  // Each scheme is applied over "W/N,N/W,N,N,N/W" with unselected 0x70.
  const Case kCases[] = {
      {"C1 colour", C1, true, 0x17, 0x74, 0x70},
      {"C1 mono", C1, false, 0x07, 0x70, 0x70},
      {"C2 colour", C2, true, 0x71, 0x70, 0x70},
      {"C2 mono", C2, false, 0x70, 0x70, 0x70},
      {"C3 colour", C3, true, 0x1F, 0x70, 0x70},
      {"C3 mono", C3, false, 0x0F, 0x70, 0x70},
      {"C4 colour", C4, true, 0x70, 0x07, 0x70},
      {"C4 mono", C4, false, 0x70, 0x07, 0x70},
      {"C7 colour", C7, true, 0x31, 0x71, 0x3F},
      {"C7 mono keeps the setting", C7, false, 0x07, 0x70, 0x70},
      {"CGET colour", CGET, true, 0x17, 0x70, 0x1F},
      {"CGET mono", CGET, false, 0x07, 0x70, 0x0F},
  };
  // A new fixture for each case keeps one scheme's colours from reaching the next. That matters
  // because a scheme leaves alone the pairs it does not name: "B/W" makes the standard pair 0x71,
  // blue 1 on white 7, while enhanced stays 0x70.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    f.app->CM = c.cm;
    c.scheme(*f.app);
    EXPECT_EQ(f.app->colour().standard(), c.standard);
    EXPECT_EQ(f.app->colour().enhanced(), c.enhanced);
    EXPECT_EQ(f.app->colour().unselected(), c.unselected);
  }
}

// RETAILER.CFG with two user records, COLMONITOR as given.
void MakeConfig(const std::filesystem::path& dir, bool first, bool second) {
  const std::string path = (dir / "RETAILER.CFG").string();
  ASSERT_OK(table::Table::Create(path, {{"USERNAM", value::Type::kChar, 10, 0},
                                        {"COLMONITOR", value::Type::kLogical, 1, 0}}));
  auto t = table::Table::Open(path);
  ASSERT_OK(t.status());
  for (bool v : {first, second}) {
    ASSERT_OK((*t)->AppendBlank());
    ASSERT_OK((*t)->Put("COLMONITOR", value::Value::Logical(v)));
  }
  ASSERT_OK((*t)->Close());
}

std::vector<bool> ColMonitor(const std::filesystem::path& dir) {
  auto t = table::Table::Open((dir / "RETAILER.CFG").string());
  EXPECT_TRUE(t.ok());
  std::vector<bool> out;
  // The result is empty when the table cannot be opened, so a comparison by the caller fails too.
  if (!t.ok()) return out;
  for (int64_t r = 1; r <= (*t)->RecCount(); ++r) {
    EXPECT_TRUE((*t)->GoTo(r).ok());
    out.push_back((*t)->Get("COLMONITOR")->logical());
  }
  return out;
}

TEST(ColoursTest, SwitchingTheDisplayWritesTheFirstUser) {
  UiFixture f;
  MakeConfig(f.dir, true, true);
  f.app->NEWMENU = false;
  ASSERT_OK(SETMONO(*f.app));
  EXPECT_FALSE(f.app->CM);
  EXPECT_TRUE(f.app->NEWMENU);
  // The second record still holds true, which shows that only the first one is written.
  EXPECT_EQ(ColMonitor(f.dir), (std::vector<bool>{false, true}));

  // Cleared again so that the second switch has to set it by itself.
  f.app->NEWMENU = false;
  ASSERT_OK(SETCOL(*f.app));
  EXPECT_TRUE(f.app->CM);
  EXPECT_TRUE(f.app->NEWMENU);
  EXPECT_EQ(ColMonitor(f.dir), (std::vector<bool>{true, true}));
}

TEST(ColoursTest, SwitchWithoutConfigStillSwitches) {
  UiFixture f;
  // The table cannot be opened here, but both flags were set before the attempt.
  EXPECT_FALSE(SETMONO(*f.app).ok());
  EXPECT_FALSE(f.app->CM);
  EXPECT_TRUE(f.app->NEWMENU);
}

}  // namespace
}  // namespace vantor::ui
