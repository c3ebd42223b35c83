/*
 * Drives the item actions RECALC, CHECKTOTAL, RECDELETE and TEXTEDIT with scripted keys, then
 * checks both the screen and the record. A test opens an item, queues its keys with Type before
 * calling the action, and reads the result from the live grid or from the screens captured during
 * the call. Stored fields are read back from the file through Item, so CloseTables comes first in
 * those tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app_testing.h"
#include "data/layouts.h"
#include "inventory/item/item.h"
#include "inventory/item/item_testing.h"
#include "inventory/item/screen.h"
#include "platform/table/table_testing.h"
#include "platform/term/key.h"

namespace vantor::inventory {
namespace {

namespace key = term::key;
using testing::ItemTest;
using testing::Rec;

// Twelve units sold in January against a year's total of ten.
const std::vector<Rec> kMismatch = {{{{"PROD", "Rye bread"},
                                      {"SIZE", "large"},
                                      {"PLU", "a100"},
                                      {"JANACT", "12"},
                                      {"YTD1", "10"},
                                      {"PRICE1", "2.00"},
                                      {"YTDTOTAL", "10"}}}};

class ItemActionsTest : public ItemTest {};

TEST_F(ItemActionsTest, RecalcStoresAndShowsTheTotals) {
  Open({{{{"PROD", "ROLLS"},
          {"JANACT", "5.5"},
          {"YTD1", "3"},
          {"PRICE1", "2.00"},
          {"YTD3", "2.5"},
          {"PRICE3", "1.25"},
          {"YTDTOTAL", "1"},
          {"YTDGROSS", "1"}}}});
  RECALC(app());
  // The units are 3 + 2.5 = 5.5. The gross is 3 x 2.00 + 2.5 x 1.25 = 9.125, shown and stored as
  // 9.13.
  EXPECT_EQ(At(15, 55, 9), "     5.50");
  EXPECT_EQ(At(15, 65, 10), "      9.13");
  EXPECT_EQ(screen().bells(), 0);  // the months agree with the total
  app().BRWSING = true;
  // The totals are blanked by hand so that a repaint would show: with BRWSING set, RECALC must
  // leave these twenty cells alone.
  app().grid().Fill(15, 55, 15, 74, ' ', 0x07);
  RECALC(app());
  EXPECT_EQ(At(15, 55, 20), std::string(20, ' '));
  CloseTables();
  EXPECT_EQ(Item(1, "YTDTOTAL"), "5.5");
  EXPECT_EQ(Item(1, "YTDGROSS"), "9.13");
}

TEST_F(ItemActionsTest, CheckTotalWarnsWhenTheMonthsDisagree) {
  Open(kMismatch);
  // The cursor and colour get known values first, so that the checks after the box can tell that
  // the colour came back and the cursor ended up hidden.
  app().grid().SetCursorVisible(true);
  ASSERT_OK(app().SetColour("GR/N"));
  Type("Enter");
  CHECKTOTAL(app());
  EXPECT_EQ(screen().bells(), 1);
  const std::vector<std::string> want = {
      "ITEM: RYE BREAD   LARGE   A100",
      "WARNING - Sum of monthly sales does not agree with the YTD total:",
      "Sum of monthly sales...: 12.00",
      "YTD Total:.............: 10.00",
      "VANTOR will save your data as entered but you should correct",
      "the monthly sales figures or one of the three YTD Sales figures."};
  const term::Grid* box = WaitShowing(want[0]);
  ASSERT_NE(box, nullptr);
  for (const std::string& line : want)
    EXPECT_TRUE(core::testing::Shows(*box, line)) << line;
  EXPECT_EQ(app().colour().text(), "GR/N");
  EXPECT_FALSE(app().grid().cursor_visible());
  CloseTables();
  EXPECT_EQ(Item(1, "YTDTOTAL"), "10");  // stored as entered
}

TEST_F(ItemActionsTest, CheckTotalIsQuietWhenTheMonthsAgree) {
  // March and December give 4.5 + 0.5 = 5, equal to YTDTOTAL, so neither a bell nor a wait for a
  // key is expected.
  Open({{{{"PROD", "ROLLS"}, {"MARACT", "4.5"}, {"DECACT", "0.5"}, {"YTDTOTAL", "5"}}}});
  CHECKTOTAL(app());
  EXPECT_EQ(screen().bells(), 0);
  EXPECT_TRUE(screen().waits.empty());
}

TEST_F(ItemActionsTest, RecdeleteTogglesTheMark) {
  struct Case {
    bool marked;
    std::string_view keys;
    std::string_view first_prompt;
    bool marked_after;
  };
  // The first button is the default and depends on the present mark. Enter takes it, Right moves
  // to CANCEL, and both CANCEL and Esc leave the mark as it was.
  const Case kCases[] = {
      {false, "Enter", " DELETE ", true},
      {true, "Enter", " UN-DELETE ", false},
      {false, "Right Enter", " DELETE ", false},  // CANCEL
      {true, "Esc", " UN-DELETE ", true},
  };
  Open({{{{"PROD", "ROLLS"}}}});
  workarea::Area& area = app().areas().Current();
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.keys) + (c.marked ? " marked" : ""));
    // The cases share one record, so the mark is set afresh instead of being inherited from the
    // case before.
    ASSERT_OK(c.marked ? area.Delete() : area.Recall());
    // Captured screens accumulate over the cases; the count taken here is the index of the first
    // one this case adds, which shows the box as it opened.
    const size_t first = screen().screens.size();
    Type(c.keys);
    RECDELETE(app());
    const term::Grid& box = screen().screens.at(first);
    EXPECT_EQ(core::testing::Cells(box, 13, 30, static_cast<int>(c.first_prompt.size())),
              c.first_prompt);
    EXPECT_EQ(core::testing::Cells(box, 13, 42, 8), " CANCEL ");
    EXPECT_EQ(area.Deleted(), c.marked_after);
    EXPECT_EQ(At(13, 42, 8), std::string(8, ' '));  // the box is gone
  }
}

class TexteditTest : public ItemTest {
 protected:
  void SetUp() override { Open(); }
};

TEST_F(TexteditTest, NotesAreStoredFromLevelTwoAndNotOnEscape) {
  struct Case {
    int level;
    std::string_view keys;
    std::string_view stored;
  };
  // Typed text goes in front of the stored notes, and F4 deletes their only line, leaving "". At
  // level 1 even F10 stores nothing, and at level 3 Esc still abandons the edit.
  const Case kCases[] = {
      {2, "'New ' F10", "New fresh daily"},
      {3, "F4 F10", ""},
      {1, "'New ' F10", "fresh daily"},
      {3, "'New ' Esc", "fresh daily"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::string(c.keys));
    // The notes are put back for each case, since the earlier ones change them.
    ASSERT_OK(app().areas().Current().Put("NOTES", value::Value::Memo("fresh daily")));
    app().XPRV = c.level;
    Type(c.keys);
    TEXTEDIT(app());
    Result<value::Value> notes = app().areas().Current().Get("NOTES");
    ASSERT_OK(notes.status());
    EXPECT_EQ(notes->text(), c.stored);
  }
  // Escape showed the stored text again.
  EXPECT_EQ(At(17, 2, 16), "fresh daily     ");
}

// A memo pointer past the end of the .DBT: the notes are not shown as
// empty, and typing over them stores only after the user says so.
TEST_F(TexteditTest, UnreadableNotesAreNamedAndReplacedOnlyWhenConfirmed) {
  // The program holds the table exclusively, so it has to let go before the file's bytes are
  // changed underneath it.
  CloseTables();
  // Starts at 1 because a DBF record begins with its one-byte deletion flag; the widths of the
  // fields before NOTES are then added.
  size_t offset = 1;
  for (const table::Field& f : data::LayoutFields(data::Layout::kInv)) {
    if (f.name == "NOTES") break;
    offset += static_cast<size_t>(f.width);
  }
  const std::string dbf = (dir() / "SL1INV.DBF").string();
  const std::string dbt = (dir() / "SL1INV.DBT").string();
  {
    auto t = table::Table::Open(dbf);
    ASSERT_OK(t.status());
    // Record 1 follows the header directly, so adding the header's length turns the offset within
    // the record into one within the file.
    offset += static_cast<size_t>((*t)->header_length());  // record 1
  }
  // A memo field holds its block number as ten characters, right-aligned; block 999 lies past the
  // end of this small .DBT.
  table::testing::SetBytes(dbf, offset, "       999");
  ASSERT_OK(UseInventoryInOrder(app()));
  ASSERT_OK(app().areas().Current().GoTo(1));
  app().XPRV = 3;

  ShowNotes(app(), RecordNotes(app()));
  EXPECT_EQ(At(17, 2, 48), "*** The Notes Of BUNS (Code 400) Cannot Be Read:");

  // Both files are kept byte for byte, so that answering No can be shown to change neither the
  // record nor the memo file.
  const std::string damaged_dbf = table::testing::ReadFileBytes(dbf);
  const std::string damaged_dbt = table::testing::ReadFileBytes(dbt);
  Type("Enter 'New' F10 Esc");  // the warning, new text, No to the question
  TEXTEDIT(app());
  EXPECT_TRUE(Shown("The Notes Of BUNS (Code 400)"));
  EXPECT_TRUE(Shown("SL1INV.DBF: record 1, field NOTES: memo block 999"));
  EXPECT_TRUE(Shown("Replace The Unreadable Notes Of This Item ?"));
  CloseTables();
  EXPECT_EQ(table::testing::ReadFileBytes(dbf), damaged_dbf);
  EXPECT_EQ(table::testing::ReadFileBytes(dbt), damaged_dbt);

  // The tables were closed for the comparison, so the area is opened and placed on record 1 again
  // before the second attempt.
  ASSERT_OK(UseInventoryInOrder(app()));
  ASSERT_OK(app().areas().Current().GoTo(1));
  Type("Enter 'New' F10 Enter");  // this time Yes
  TEXTEDIT(app());
  CloseTables();
  EXPECT_EQ(Item(1, "NOTES"), "New");
}

TEST_F(TexteditTest, KeysAndFlagsAreTheEditorsOnlyWhileItRuns) {
  ASSERT_OK(app().SetColour("W/B"));
  app().grid().Write(0, 0, "left over", 0x17);
  bool editing_flags = false;
  // F1 serves as a probe: its handler runs while the editor is waiting for keys, the only time the
  // three flags can be seen set.
  app().keyboard().Bind(key::kF1, [&](std::string_view, int, std::string_view) {
    editing_flags = app().INFIELD && app().TEXTHELP && app().ui().insert;
  });
  Type("F1 Esc");
  TEXTEDIT(app());
  const term::Grid& editing = screen().screens.front();
  EXPECT_EQ(core::testing::Cells(editing, 24, 1, 59),
            "F1Help   F4Delete Line   F5Reformat   F10Save    ESCAbandon");
  EXPECT_EQ(editing.at(24, 1).attr, 0x0F);   // "F1" in w+
  EXPECT_EQ(editing.at(24, 50).attr, 0x0F);  // "ESC"
  EXPECT_EQ(editing.at(24, 3).attr, 0x74);   // the text in r/w
  EXPECT_TRUE(editing_flags);
  EXPECT_FALSE(app().INFIELD);
  EXPECT_FALSE(app().TEXTHELP);
  EXPECT_FALSE(app().ui().insert);
  // The editor's own keys must be unbound on return, or they would still act on the screen that
  // called it.
  for (term::Key k : {key::kF4, key::kF5, key::kF10}) {
    EXPECT_FALSE(app().keyboard().Binding(k)) << k;
  }
  // The text written to the top row before the call must be gone as well.
  EXPECT_EQ(At(0, 0, 9), std::string(9, ' '));
}

}  // namespace
}  // namespace vantor::inventory
