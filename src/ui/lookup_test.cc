#include "ui/lookup.h"

#include <gtest/gtest.h>

#include "ui/entry.h"
#include "ui/toolkit_testing.h"

namespace vantor::ui {
namespace {

using testing::Item;
using testing::ToolkitFixture;

const std::vector<Item> kItems = {
    {"TEA", "600", "250G"}, {"APPLE", "100", "1KG"}, {"SALT", "200", "500G"}};

// The first lines of the lists by name ("prod+' '+size+'   '+plu") and by
// code ("plu+' '+prod+' '+size").
const std::string kByName =
    "APPLE" + std::string(26, ' ') + "1KG" + std::string(6, ' ') + "100";
const std::string kByCode = "100" + std::string(10, ' ') + "APPLE";

// An entry box for `*var` in `procedure`, F3 bound to the look-up.
void ReadField(ToolkitFixture& f, const char* procedure, std::string* var,
               const char* name, std::string_view keys) {
  f.app->keyboard().Bind(term::key::kF3, LookupHandler(*f.app));
  f.app->INFIELD = true;
  f.Keys(keys);
  ONE_READ(
      *f.app, procedure,
      {{"Enter A Product Code (F3 For List)", var, name, std::string(var->size(), '!')}});
}

TEST(LookupTest, CodeFieldsAskForNameOrCodeAndTypeTheCode) {
  struct Case {
    const char* name;
    const char* keys;          // F3, the answer, the choice
    const std::string& first;  // first line of the list
    const char* index;         // of the area afterwards
    bool pastename;
  };
  const Case kCases[] = {
      {"by name", "F3 Enter Down Enter", kByName, "SL1ALPHA", true},
      {"by code", "F3 'c' Down Enter", kByCode, "SL1ALPHA", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ToolkitFixture f;
    f.MakeInventory(kItems);
    f.OpenInventory("SL1ALPHA");
    f.app->PASTECODE = true;
    std::string code(12, ' ');
    ReadField(f, "SHIPMENT", &code, "XPLU", c.keys);
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(1), " List By Name Or Code?"));
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(1), " NAME "));
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(2), c.first)) << f.Screen(2).ToString();
    EXPECT_EQ(code, "200         ");  // SALT's code, typed into the field
    EXPECT_EQ(f.app->PASTENAME, c.pastename);
    EXPECT_EQ(f.app->PASTECODE, !c.pastename);
    workarea::Area& a = f.app->areas().Current();
    ASSERT_TRUE(a.InUse());
    EXPECT_NE(a.IndexPath(a.order()).find(c.index), std::string::npos);
    EXPECT_EQ(f.app->XPLU, std::string(12, ' '));
    EXPECT_EQ(f.backend->pending(), 0u);
  }
}

TEST(LookupTest, EscapeAtTheQuestionTypesNothing) {
  ToolkitFixture f;
  f.MakeInventory(kItems);
  f.OpenInventory("SL1ALPHA");
  f.app->PASTECODE = true;
  std::string code = "777         ";
  ReadField(f, "TRANS", &code, "XPLU", "F3 Esc Esc");
  EXPECT_EQ(f.backend->screens.size(), 3u);  // no list came up
  EXPECT_FALSE(ToolkitFixture::Shows(f.Screen(2), "APPLE"));
  EXPECT_EQ(code, "777         ");
  EXPECT_FALSE(f.app->PASTENAME);
  EXPECT_FALSE(f.app->PASTECODE);
}

TEST(LookupTest, ElsewhereTheCallersFlagSaysWhatIsTyped) {
  ToolkitFixture f;
  f.MakeInventory(kItems);
  f.OpenInventory("SL1NAME");
  f.app->PASTENAME = true;
  ReadField(f, "GETRECORD", &f.app->XPROD, "XPROD", "F3 Down Enter");
  // No question: the list by name at once, and the name is typed.
  EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(1), kByName));
  EXPECT_EQ(value::TrimRight(f.app->XPROD), "SALT");
  EXPECT_NE(f.app->areas().Current().IndexPath(1).find("SL1NAME"), std::string::npos);
}

TEST(LookupTest, NoFlagNoQuestionDoesNothing) {
  ToolkitFixture f;
  f.MakeInventory(kItems);
  f.OpenInventory("SL1NAME");
  // The item on screen in the buffer (as when F3 is pressed in a notes
  // editor) is not lost: nothing was pasted.
  f.app->XPROD = value::PadRight("SALT", 30);
  f.app->XPLU = value::PadRight("500", 12);
  std::string code(12, ' ');
  ReadField(f, "ADDREC", &code, "XCODE", "F3 Esc");
  EXPECT_EQ(f.backend->screens.size(), 2u);
  EXPECT_EQ(f.Screen(1).ToString(), f.Screen(0).ToString());
  EXPECT_TRUE(f.app->areas().InUse());
  EXPECT_EQ(value::TrimRight(f.app->XPROD), "SALT");
  EXPECT_EQ(value::TrimRight(f.app->XPLU), "500");
}

TEST(LookupTest, TheSaleEntryGetsItsInventoryInAreaTwo) {
  ToolkitFixture f;
  f.MakeInventory(kItems);
  f.OpenInventory("SL1ALPHA");  // in area 1
  std::string code(12, ' ');
  ReadField(f, "ADDITEM", &code, "SAVEPLU", "F3 Enter End Enter");
  EXPECT_EQ(code, "600         ");  // TEA, last by name
  EXPECT_EQ(f.app->areas().current(), 2);
  EXPECT_FALSE(f.app->areas().area(1).InUse());
  EXPECT_EQ(f.Field("PLU"), "100");  // on the first record by code
  EXPECT_TRUE(f.app->PASTECODE || f.app->PASTENAME);
}

TEST(LookupTest, NothingToLookUp) {
  struct Case {
    const char* name;
    bool open;
    bool items;
    bool inventory;
    const char* shows;
    bool open_after;
  };
  const Case kCases[] = {
      {"no table", false, false, true, "No Items To Look Up", false},
      {"no records", true, false, true, "No Items To Look Up", false},
      {"not an inventory", true, true, false, "Not A Valid Inventory File", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ToolkitFixture f;
    if (c.inventory) {
      f.MakeInventory(c.items ? kItems : std::vector<Item>{});
      if (c.open) f.OpenInventory("SL1ALPHA");
    } else {
      f.MakeLocations({"AAA"});
      ASSERT_OK(f.app->areas().Use(f.dir / "RETLOC.DBF"));
    }
    f.app->PASTECODE = true;
    f.app->XPLU = "123456789012";
    f.app->grid().SetCursor(9, 9);
    f.app->grid().SetCursorVisible(true);
    f.app->CUR_ON = true;
    f.Keys("Enter");
    EXPECT_EQ(LOOKUP(*f.app, "ADDREC", 0, "XPLU"), "");
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(0), c.shows));
    EXPECT_EQ(f.app->areas().InUse(), c.open_after);
    EXPECT_EQ(f.app->XPLU, "123456789012");  // nothing pasted, nothing lost
    EXPECT_TRUE(f.app->grid().cursor_visible());
    EXPECT_EQ(f.app->grid().cursor_row(), 9);
  }
}

}  // namespace
}  // namespace vantor::ui
