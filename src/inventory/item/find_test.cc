/*
 * Drives GETRECORD with scripted keystrokes over the four-item shop and checks the record it
 * returns along with the state it leaves behind. SetUp stands on record 2 and copies that item
 * into the buffer, so a search that fails has a known record to return to and a changed buffer
 * shows up. Keys are queued with Type before the call that consumes them.
 */
#include <gtest/gtest.h>

#include <string>

#include "inventory/item/item.h"
#include "inventory/item/item_testing.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/lookup.h"

namespace vantor::inventory {
namespace {

using testing::ItemTest;

class GetRecordTest : public ItemTest {
 protected:
  void SetUp() override {
    Open(testing::FourItems(), 2);  // on BROWNIES
    app().keyboard().Bind(term::key::kF3, ui::LookupHandler(app()));
    app().ACTIONFL = "RETRIEVE";
    BSHOP(app());
  }
};

TEST_F(GetRecordTest, FindsTheFirstItemBeginningWithTheEntry) {
  struct Case {
    std::string_view by, keys;
    int64_t record;  // found, or the remembered one
    bool found;
    std::string_view message;  // "" when none
  };
  // By name, 'br' fits BREAD, BRIE and BROWNIES, and BREAD sorts first, so record 4 is expected.
  // By code, '3' fits only 300, which is BRIE in record 3.
  const Case kCases[] = {
      {"NAME", "'br' Enter", 4, true, ""},  // BREAD comes first by name
      {"NAME", "'bri' Enter", 3, true, ""},
      {"CODE", "'3' Enter", 3, true, ""},
      {"CODE", "'400' Enter", 1, true, ""},
      {"NAME", "F3 Down Enter", 3, true, ""},  // BRIE from the list fills the field
      {"NAME", "'zz' Enter Enter", 2, false,
       "Please Check The Name"},  // Enter: the message
      {"CODE", "'9' Enter Enter", 2, false, "Please Check The Code"},
      {"NAME", "'br' Esc", 2, false, ""},
      {"CODE", "Enter", 2, false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.by) + " " + std::string(c.keys));
    // A case that finds an item moves the record, so each one starts again from record 2, the
    // answer expected of a miss.
    ASSERT_OK(app().areas().Current().GoTo(2));
    // Cleared so that a flag set by the previous case cannot pass for this one's result.
    app().FND = app().NEWAD = false;
    // The waits pile up over the cases; only screens from this index on belong to the current one.
    const size_t first = screen().waits.size();
    Type(c.keys);
    EXPECT_EQ(GETRECORD(app(), c.by), c.record);
    EXPECT_EQ(app().FND, c.found);
    EXPECT_EQ(app().NEWAD, c.found);
    EXPECT_EQ(screen().pending(), 0u);
    workarea::Area& area = app().areas().Current();
    EXPECT_EQ(area.RecNo(), c.record);
    // Index 1 must be controlling and must be the code file, even after a search that went by
    // name.
    EXPECT_EQ(area.IndexPath(area.order()), area.IndexPath(1));
    EXPECT_NE(value::Upper(area.IndexPath(1)).find("SL1CODE"), std::string::npos);
    bool messaged = false;
    for (size_t i = first; i < screen().waits.size(); ++i) {
      if (!c.message.empty() && core::testing::Shows(screen().waits[i], c.message))
        messaged = true;
    }
    EXPECT_EQ(messaged, !c.message.empty());
    EXPECT_EQ(app().XPROD, value::PadRight("BROWNIES", 30));  // the buffer is kept
    EXPECT_EQ(app().XPLU, value::PadRight("205", 12));
    EXPECT_FALSE(app().PASTENAME || app().PASTECODE || app().INFIELD);
  }
}

TEST_F(GetRecordTest, PromptTurnsLowerCaseToCapitalsAndNamesTheMiss) {
  Type("'zz' Enter Enter");
  GETRECORD(app(), "NAME");
  ASSERT_NE(WaitShowing("Enter The Item Name To Find (F3 For List) "), nullptr);
  EXPECT_TRUE(Shown("ZZ Not Found"));
  EXPECT_TRUE(Shown("And Try Again"));
  // The entry is two letters, read at screens 0 and 1, so screen 2 shows both of them.
  const term::Grid& typed = screen().screens.at(2);  // at the Enter
  EXPECT_TRUE(core::testing::Shows(typed, "ZZ"));
  EXPECT_FALSE(core::testing::Shows(typed, "zz"));
}

}  // namespace
}  // namespace vantor::inventory
