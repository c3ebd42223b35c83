#include <gtest/gtest.h>

#include <string>

#include "inventory/history/history.h"
#include "inventory/history/history_testing.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/help.h"
#include "ui/lookup.h"
#include "ui/screen.h"

namespace vantor::inventory {
namespace {

using testing::HistTest;

// The table of the window as drawn, columns 22 to 61 of `row`.
std::string TableRow(const term::Grid& g, int row) {
  return core::testing::Cells(g, row, 22, 40);
}

TEST_F(HistTest, MonthlyWindowYearsStandOverTheirColumns) {
  struct Case {
    value::Date day;
    const char* this_year;
    const char* last_year;
  };
  const Case kCases[] = {
      {*value::Date::FromYmd(2026, 3, 2), "2026", "2025"},
      // A leap year: 366 days back is the same day a year before.
      {*value::Date::FromYmd(2024, 3, 1), "2024", "2023"},
      // 366 days back from 1 January after a common year is 31 December two
      // years before.
      {*value::Date::FromYmd(2027, 1, 1), "2027", "2025"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.day.DTOS());
    App& app = AppOn(c.day, false);
    app.ADDING = true;
    DISPSTATS(app);
    EXPECT_EQ(TableRow(app.grid(), 4), std::string(" MONTH    \xB3  PROJ   \xB3  ") +
                                           c.this_year + "   \xB3  " + c.last_year +
                                           "   ");
  }
}

TEST_F(HistTest, MonthlyWindowTotalsComeFromTheRecordNotWhileAdding) {
  struct Case {
    bool adding;
    const char* projections;
    const char* actuals;
    const char* last_year;
  };
  const Case kCases[] = {
      {false, "30      ", "10.00    ", "7.50     "},
      {true, "        ", "         ", "         "},
  };
  app().XJANACT = 99;  // the buffer is not what the totals add up
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.adding);
    app().ADDING = c.adding;
    DISPSTATS(app());
    const term::Grid& g = app().grid();
    EXPECT_EQ(At(g, 19, 22, 11), " TOTALS   \xB3");
    EXPECT_EQ(At(g, 19, 34, 8), c.projections);
    EXPECT_EQ(At(g, 19, 43, 9), c.actuals);
    EXPECT_EQ(At(g, 19, 53, 9), c.last_year);
  }
  const term::Grid& g = app().grid();
  EXPECT_EQ(g.at(19, 43).attr, 0x70);
  EXPECT_EQ(TableRow(g, 6), std::string(" January  \xB3") + std::string(9, ' ') + "\xB3" +
                                std::string(9, ' ') + "\xB3" + std::string(9, ' '));
  const std::string rule(9, '\xC4');
  EXPECT_EQ(TableRow(g, 18),
            std::string(10, '\xC4') + "\xC5" + rule + "\xC5" + rule + "\xC5" + rule);
  EXPECT_EQ(TableRow(g, 20),
            std::string(10, '\xC4') + "\xC1" + rule + "\xC1" + rule + "\xC1" + rule);
  EXPECT_EQ(At(g, 21, 23, 34), " Enter Changes - Press F10 To Exit");
}

TEST_F(HistTest, MonthlyEditStoresTheFiguresAndPutsTheScreenBack) {
  app().grid().Write(4, 22, "ITEM SCREEN", 0x1F);
  // January's actual (the 13th field, after the projections) from 10 to
  // 12, and F10 while it is being typed; then a key for the warning that
  // the months no longer add up to the year's total.
  Type(Times(12, "Enter") + "'12' F10 Space");
  MonthlyHistory(app());
  EXPECT_TRUE(WaitShowing(" MONTH    │  PROJ   │  2026   │  2025"));
  const term::Grid* warning = WaitShowing("Sum of monthly sales...: 12.00");
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(core::testing::Shows(*warning, "YTD Total:.............: 10.00"));
  EXPECT_EQ(app().XJANACT, 12);
  EXPECT_EQ(At(app().grid(), 4, 22, 11), "ITEM SCREEN");
  EXPECT_FALSE(app().keyboard().Binding(term::key::kF10));
  CloseTables();
  EXPECT_EQ(Item(1, "JANACT"), "12");
  EXPECT_EQ(Item(1, "JANPRO"), "10");
  EXPECT_EQ(Item(1, "YTDTOTAL"), "10");
  EXPECT_EQ(Item(1, "YTDGROSS"), "20");
}

TEST_F(HistTest, MonthlyFiguresOutsideTheirRangesCannotBeEntered) {
  struct Case {
    const char* name;
    std::string keys;  // Escape ends each
    const char* field;
    const char* stored;
    const char* next_field;  // where a key past the field's width went
    const char* next_stored;
    const char* message;  // on row 0, "" for none
  };
  const Case kCases[] = {
      {"negative projection", "'-5' Enter Esc", "JANPRO", "10", "FEBPRO", "20",
       "Range: 0 - 999999"},
      {"negative actual", Times(12, "Enter") + "'-1' Enter Esc", "JANACT", "10", "FEBACT",
       "0", "Range: 0.00 - 99999.99"},
      {"negative last year", Times(24, "Enter") + "'-1' Enter Esc", "JANLST", "5",
       "FEBLST", "0", "Range: 0.00 - 99999.99"},
      // A seventh digit goes on into February (which Escape then leaves).
      {"projection above 999999", "'9999999' Esc", "JANPRO", "999999", "FEBPRO", "20",
       ""},
      {"actual above 99999.99", Times(12, "Enter") + "'99999999' Esc", "JANACT",
       "99999.99", "FEBACT", "0", ""},
      {"last year above 99999.99", Times(24, "Enter") + "'99999999' Esc", "JANLST",
       "99999.99", "FEBLST", "0", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OpenItem(app());
    screen().waits.clear();
    Type(c.keys);
    MonthlyHistory(app());
    EXPECT_EQ(Shown("Range:"), *c.message != '\0');
    if (*c.message) {
      EXPECT_TRUE(Shown(c.message));
    }
    CloseTables();
    EXPECT_EQ(Item(1, c.field), c.stored);
    EXPECT_EQ(Item(1, c.next_field), c.next_stored);
  }
}

TEST_F(HistTest, MonthlyEscapeKeepsTheFiguresAlreadyEntered) {
  // January's projection entered, February's being typed when Escape comes.
  Type("'7' Enter '8' Esc");
  MonthlyHistory(app());
  CloseTables();
  EXPECT_EQ(Item(1, "JANPRO"), "7");
  EXPECT_EQ(Item(1, "FEBPRO"), "20");
}

TEST_F(HistTest, HelpOfEachFieldIsItsOwnContext) {
  struct Case {
    bool weekly;
    std::string keys;  // up to the field, F1 there
    const char* context;
  };
  const Case kCases[] = {
      {false, "F1", "EDREC     PRO       "},
      {false, Times(15, "Enter") + "F1", "EDREC     ACT       "},
      {false, Times(35, "Enter") + "F1", "EDREC     LST       "},
      {true, "F1", "WEEKDATES WK1       "},
      {true, Times(40, "Down") + "F1", "WEEKDATES WK1       "},
  };
  std::string context;
  bool infield = false;
  app().keyboard().Bind(term::key::kF1,
                        [&](std::string_view procedure, int, std::string_view variable) {
                          context = ui::HelpContextKey(procedure, variable);
                          infield = app().INFIELD;
                        });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    context.clear();
    Type(c.keys + " Esc");
    if (c.weekly) {
      WEEKDATES(app());
    } else {
      MonthlyHistory(app());
    }
    EXPECT_EQ(context, c.context);
    if (c.weekly) {
      EXPECT_TRUE(infield);
    }
    EXPECT_FALSE(app().INFIELD);
  }
}

// The keys start-up binds for the whole run: after the help the cursor is
// back on the field, and F3 neither blanks the item's name and code (which
// the monthly window would store) nor disturbs the typing.
TEST_F(HistTest, HelpAndLookUpKeysLeaveTheFormAndTheItemAlone) {
  struct Case {
    bool weekly;
    const char* first_field;
  };
  const Case kCases[] = {{true, "WK1"}, {false, "JANPRO"}};
  app().keyboard().Bind(term::key::kF1, ui::HelpHandler(app()));
  app().keyboard().Bind(term::key::kF3, ui::LookupHandler(app()));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.first_field);
    OpenItem(app());
    ui::CURSOFF(app());  // as the item screens leave it
    screen().waits.clear();
    // No help files here: F1 shows that they are missing.
    Type("F1 Space F3 '7' F10");
    if (c.weekly) {
      WEEKDATES(app());
    } else {
      MonthlyHistory(app());
    }
    ASSERT_TRUE(Shown("HELP FILE MISSING"));
    for (const term::Grid& g : screen().waits) {
      if (!core::testing::Shows(g, "HELP FILE MISSING")) {
        EXPECT_TRUE(g.cursor_visible());
      }
    }
    EXPECT_EQ(value::AllTrim(app().XPROD), "BREAD");
    EXPECT_EQ(value::AllTrim(app().XPLU), "100");
    CloseTables();
    EXPECT_EQ(Item(1, "PROD"), "BREAD");
    EXPECT_EQ(Item(1, "PLU"), "100");
    EXPECT_EQ(Item(1, c.first_field), "7");
  }
}

TEST_F(HistTest, SalesHistoryRunsTheChosenWindow) {
  struct Case {
    const char* keys;  // the answer, then Escape in the window opened
    bool weekly;
    bool monthly;
  };
  const Case kCases[] = {
      {"Enter Esc", true, false},
      {"Right Enter Esc", false, true},
      {"Esc", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    screen().waits.clear();
    Type(c.keys);
    SalesHistory(app(), "  Get Weekly Or Monthly Sales History ?");
    EXPECT_TRUE(Shown("  Get Weekly Or Monthly Sales History ?"));
    EXPECT_TRUE(Shown(" Weekly ") && Shown(" Monthly "));
    EXPECT_EQ(Shown("WEEK OF"), c.weekly);
    EXPECT_EQ(Shown(" MONTH    │  PROJ"), c.monthly);
    EXPECT_EQ(screen().pending(), 0u);
  }
}

}  // namespace
}  // namespace vantor::inventory
