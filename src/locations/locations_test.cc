#include "locations/locations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/location_table.h"
#include "ui/screen_testing.h"
#include "utilities/indexes.h"

namespace vantor::locations {
namespace {

using ui::testing::Rec;

// The same five suffixes DELOC erases by, listed again rather than shared, so that a suffix
// dropped there shows up here as a file left behind.
constexpr const char* kFilesOf[] = {"INV.DBF", "INV.DBT", "NAME.NTX", "CODE.NTX",
                                    "ALPHA.NTX"};

// Keys that make location `code` once NEWLOC asks for it: the code,
// confirmed, no copy, then the key for "... Is Now The Active Location".
std::string MakeNew(const std::string& code) {
  // The first Enter ends the code and the second confirms it. Both questions open on Yes, so the
  // copy question needs Right to reach No.
  return "'" + code + "' Enter Enter Right Enter Enter ";
}

class LocationsTest : public ui::testing::ScreenTest {
 protected:
  LocationsTest() {
    calls_.SKEY = [this](App& a) {
      ++skey_runs_;
      a.INDXFL = a.CODEINDX;
    };
    calls_.QUIT = [this](App&) { ++quit_runs_; };
    calls_.KEEP = [this](App& a) { kept_.push_back(a.XLOC); };
  }

  // A shop with these locations, each with an empty indexed inventory
  // unless listed in `without_inventory`; `current` is in use in code order.
  void SetUpShop(const std::vector<std::string>& codes, const std::string& current,
                 const std::vector<std::string>& without_inventory = {}) {
    MakeLocations(codes);
    for (const std::string& c : codes) {
      // A location skipped here still has its record in the table, which gives the tests a code
      // that is listed but has no inventory.
      if (std::find(without_inventory.begin(), without_inventory.end(), c) !=
          without_inventory.end()) {
        continue;
      }
      MakeInventory(c);
      ASSERT_OK(
          utilities::PackAndIndex(where(), c + "INV.DBF", data::InventoryIndexes(c)));
    }
    // Set before MakeCurrent, which works out the index from the order found in INDXFL: "CODE"
    // with SL1 becomes "SL1CODE". With an empty `current` the bare word stays and XLOC is not
    // touched.
    app().INDXFL = "CODE";
    if (!current.empty()) MakeCurrent(app(), current);
  }

  bool HasFilesOf(const std::string& code) const {
    for (const char* suffix : kFilesOf) {
      if (!Exists(code + suffix)) return false;
    }
    return true;
  }
  // Not the negation of HasFilesOf: with one file of the five left, both return false, so a partly
  // finished erase fails a test that expects either state.
  bool HasNoFilesOf(const std::string& code) const {
    for (const char* suffix : kFilesOf) {
      if (Exists(code + suffix)) return false;
    }
    return true;
  }

  LocationCalls calls_;
  int skey_runs_ = 0;
  int quit_runs_ = 0;
  std::vector<std::string> kept_;  // the locations KEEP was told of
};

TEST(ValidNewCodeTest, TakesALetterThenLettersDigitsDashOrUnderscore) {
  struct Case {
    const char* code;
    bool valid;
  };
  const Case kCases[] = {
      {"ABC", true},
      {"A12", true},
      {"A-1", true},
      {"B_2", true},
      {"1AB", false},
      {"-AB", false},
      {" AB", false},
      {"A B", false},
      {"AB ", false},
      {"A.B", false},
      {"A/B", false},
      {"A\\B", false},
      {"A*B", false},
      {"A?B", false},
      {"A:B", false},
      {"A\x01"
       "B",
       false},
      {"A\tB", false},
      {"abc", false},
      {"AB", false},
      {"ABCD", false},
      {"A\x80"
       "B",
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(data::ValidNewCode(c.code), c.valid);
  }
}

// The code typed decides: nothing for fewer than three characters, the
// message for an invalid or listed code; a good code is stored in upper
// case with its empty inventory.
TEST_F(LocationsTest, NewLocationCodesAreCheckedBeforeAnythingIsMade) {
  SetUpShop({"SL1"}, "SL1");
  struct Case {
    const char* keys;
    const char* message;  // "" : none
    const char* made;     // "" : nothing made
  };
  // Length is judged before content: 'ab' is too short and passes in silence, while ' ab' fills
  // all three places, its leading blank included, and gets the message. The good codes are typed
  // in lower case, so that finding "ABC" proves the change to upper case.
  const Case kCases[] = {
      {"'ab' Enter", "", ""},
      {"Escape", "", ""},
      {"'1ab' Enter", "Invalid Location Code", ""},
      {"' ab' Enter", "Invalid Location Code", ""},
      {"'a b' Enter", "Invalid Location Code", ""},
      {"'a.b' Enter", "Invalid Location Code", ""},
      {"'../' Enter", "Invalid Location Code", ""},
      {"'a/b' Enter", "Invalid Location Code", ""},
      {"'a\\b' Enter", "Invalid Location Code", ""},
      {"'a*b' Enter", "Invalid Location Code", ""},
      {"'a?b' Enter", "Invalid Location Code", ""},
      {"'sl1' Enter", "SL1 ALREADY EXISTS", ""},
      {"'xyz' Enter Right Enter", "", ""},  // not confirmed
      {"'xyz' Enter Escape", "", ""},
      {"'abc' Enter Enter Right Enter Enter", "ABC Is Now The Active Location", "ABC"},
      {"'a-1' Enter Enter Right Enter Enter", "A-1 Is Now The Active Location", "A-1"},
  };
  // The shop is built once, so this list grows along with the table: SL1 alone up to the last
  // refused case, then with ABC, then with A-1 as well.
  std::vector<std::string> want = {"SL1"};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    screen().waits.clear();
    // The bell count runs on through the whole test, so each case compares against its own start.
    const int bells = screen().bells();
    Type(c.keys);
    EXPECT_EQ(NEWLOC(app()), *c.made != '\0');
    if (*c.message != '\0') {
      EXPECT_TRUE(Shown(c.message));
    }
    if (*c.made == '\0') {
      EXPECT_EQ(app().XLOC, "SL1");
    } else {
      want.push_back(c.made);
      EXPECT_EQ(app().XLOC, c.made);
      EXPECT_TRUE(HasFilesOf(c.made));
      EXPECT_EQ(Records(std::string(c.made) + "INV.DBF"), 0);
      // Puts SL1 back in use, so that each case starts from the same current location.
      MakeCurrent(app(), "SL1");
    }
    EXPECT_EQ(Locations(), want);
    // This holds in both directions: the bell must ring for a code that is already listed, and
    // must stay silent for every other case, invalid codes included.
    EXPECT_EQ(screen().bells() > bells, std::string(c.message).ends_with("EXISTS"));
    // Both flags are shared through App, so they must be down again whichever way NEWLOC was left;
    // one still set would carry over into the next screen.
    EXPECT_FALSE(app().ui().confirm);
    EXPECT_FALSE(app().INFIELD);
  }
  EXPECT_FALSE(Shown("Invalid File Selection"));
}

// The invalid-code message goes by itself (after 10 seconds) and asks for
// no key.
TEST_F(LocationsTest, InvalidCodeMessageClosesByItself) {
  SetUpShop({"SL1"}, "SL1");
  // TIMEOUT ends the message's wait. The 'x' behind it is there to be left over: a message that
  // asked for a key would take it, and pending() would be 0.
  Type("'9ab' Enter TIMEOUT 'x'");
  EXPECT_FALSE(NEWLOC(app()));
  const term::Grid* g = WaitShowing("Invalid Location Code");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->ToString().find("Press a key"), std::string::npos);
  EXPECT_EQ(screen().pending(), 1u);  // the time-out ended it, not the key
}

// A new location takes over the sort order in use and leaves the index
// files of the location that was current alone.
TEST_F(LocationsTest, NewLocationKeepsTheSortOrderAndTheOtherIndexes) {
  struct Case {
    const char* indxfl;  // before
    const char* code;
    const char* want;
  };
  // Only the order part of INDXFL carries over: "SL1ALPHA" gives ALPHA, which joined to AAA makes
  // "AAAALPHA". The bare word "ALPHA" has no location in front and must lead to the same order.
  const Case kCases[] = {
      {"SL1ALPHA", "AAA", "AAAALPHA"},
      {"SL1NAME", "BBB", "BBBNAME"},
      {"SL1CODE", "CCC", "CCCCODE"},
      {"ALPHA", "DDD", "DDDALPHA"},  // the saved word, before any location
      {"CODE", "EEE", "EEECODE"},
  };
  SetUpShop({"SL1"}, "SL1");
  std::map<std::string, std::string> before;
  for (const char* f : {"SL1NAME.NTX", "SL1CODE.NTX", "SL1ALPHA.NTX"}) {
    // Contents are kept, not just names, because an index rebuilt under the old location's name
    // would still exist and only its bytes could tell.
    before[f] = vantor::testing::ReadFileBytes(Path(f));
  }
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.code);
    // Has to come before INDXFL is set, since MakeCurrent writes INDXFL itself and would replace
    // the value under test.
    MakeCurrent(app(), "SL1");
    app().INDXFL = c.indxfl;
    // Raised on purpose, so that the check below sees NEWLOC lower it.
    app().STARTUP = true;
    Type(MakeNew(c.code));
    ASSERT_TRUE(NEWLOC(app()));
    EXPECT_EQ(app().XLOC, c.code);
    EXPECT_EQ(app().LISTFL, std::string(c.code) + "INV");
    EXPECT_EQ(app().INDXFL, c.want);
    EXPECT_FALSE(app().STARTUP);
    EXPECT_TRUE(HasFilesOf(c.code));
  }
  for (const auto& [f, bytes] : before) {
    EXPECT_EQ(vantor::testing::ReadFileBytes(Path(f)), bytes) << f;
  }
}

// Copying the product line: names, codes, prices and projections come
// along; stock, dates and every kind of sales history start at nothing.
TEST_F(LocationsTest, CopiedProductLineHasItsHistoryZeroed) {
  SetUpShop({"SL1"}, "SL1");
  // Every field expected to be cleared starts with a value other than its blank, so a zero, an
  // empty date or F in the copy can only come from the zeroing. Long series are sampled, as with
  // WK1 and WK53. The second record is marked deleted and must not be copied.
  const std::vector<Rec> items = {
      {{{"PROD", "Bolt"},
        {"PLU", "9"},
        {"CLASS", "HARDWARE"},
        {"SIZE", "M8"},
        {"UNITCOST", "0.10"},
        {"UNITPRICE", "0.25"},
        {"BASTOCK", "100"},
        {"ONHAND", "55"},
        {"LASTUPD", "20260201"},
        {"ONORDER", "10"},
        {"ORDATE", "20260110"},
        {"LASTSHIP", "20260115"},
        {"BKORDER", "2"},
        {"BKRECV", "20260120"},
        {"JANPRO", "30"},
        {"JANACT", "12"},
        {"DECLST", "7"},
        {"YTD1", "3"},
        {"PRICE1", "0.20"},
        {"YTD7", "1"},
        {"PRICE7", "0.30"},
        {"YTDTOTAL", "15"},
        {"YTDGROSS", "3.75"},
        {"PRTFLAG", "T"},
        {"STOCKAD", "1"},
        {"RECVD", "20"},
        {"SUPPLIER", "ACME"},
        {"NOTES", "zinc plated"},
        {"WK1", "3"},
        {"WK53", "1"},
        {"ROP", "10"},
        {"ROQ", "50"},
        {"ADJCOST", "0.11"},
        {"TX1", "T"},
        {"VENDCODE", "A-9"},
        {"TILLDESCR", "BOLT M8"}}},
      {{{"PROD", "Gone"}, {"PLU", "8"}}, true},
  };
  MakeInventory("SL1", items);
  // The code, confirmed, Yes to the copy, SL1 from the list, the message.
  Type("'abc' Enter Enter Enter Enter Enter");
  ASSERT_TRUE(NEWLOC(app()));
  EXPECT_TRUE(
      Shown("If ABC it will be carrying the same product line as a location you"));
  EXPECT_TRUE(Shown("COPY FROM LOCATION"));
  // Values read back as text with the decimals of their field: STOCKAD goes in as "1" and comes
  // out as "1.00", while BKORDER has no decimals and reads "0". UNITPRICE stays although the PRICE
  // slots are cleared.
  const std::map<std::string, std::string> want = {
      // kept
      {"PROD", "Bolt"},
      {"PLU", "9"},
      {"CLASS", "HARDWARE"},
      {"SIZE", "M8"},
      {"UNITCOST", "0.10"},
      {"UNITPRICE", "0.25"},
      {"BASTOCK", "100"},
      {"JANPRO", "30"},
      {"STOCKAD", "1.00"},
      {"SUPPLIER", "ACME"},
      {"NOTES", "zinc plated"},
      {"ROP", "10"},
      {"ROQ", "50"},
      {"ADJCOST", "0.11"},
      {"TX1", "T"},
      {"VENDCODE", "A-9"},
      {"TILLDESCR", "BOLT M8"},
      // started again
      {"ONHAND", "0.00"},
      {"ONORDER", "0.00"},
      {"BKORDER", "0"},
      {"RECVD", "0.00"},
      {"LASTUPD", ""},
      {"ORDATE", ""},
      {"LASTSHIP", ""},
      {"BKRECV", ""},
      {"JANACT", "0.00"},
      {"DECLST", "0.00"},
      {"YTD1", "0.00"},
      {"PRICE1", "0.00"},
      {"YTD7", "0.00"},
      {"PRICE7", "0.00"},
      {"YTDTOTAL", "0.00"},
      {"YTDGROSS", "0.00"},
      {"PRTFLAG", "F"},
      {"WK1", "0.00"},
      {"WK53", "0.00"},
  };
  std::vector<std::string> names;
  // Asking for exactly the names in `want` lets the whole record be compared at once, so one wrong
  // field fails the test.
  for (const auto& [name, value] : want) names.push_back(name);
  const auto copied = Cells("ABCINV.DBF", names);
  ASSERT_EQ(copied.size(), 1u);  // the record marked deleted stays behind
  EXPECT_EQ(copied[0], want);
  // The zeroing must reach the copy only; the source still has its 55 on hand.
  EXPECT_EQ(Cells("SL1INV.DBF", {"ONHAND"})[0].at("ONHAND"), "55.00");
  EXPECT_EQ(app().XLOC, "ABC");
  EXPECT_TRUE(HasFilesOf("ABC"));
}

// The copy given up (Escape in the list, or a source without inventory):
// the new record goes again, its empty inventory stays, the current
// location does not change.
TEST_F(LocationsTest, AbandonedCopyRemovesTheNewLocationAgain) {
  struct Case {
    const char* what;
    const char* pick;
  };
  // The list runs SL1, SL2, so Down Enter picks SL2, the one set up without an inventory.
  const Case kCases[] = {{"escape", "Escape"},
                         {"source without inventory", "Down Enter"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUpShop({"SL1", "SL2"}, "SL1", {"SL2"});
    screen().waits.clear();
    Type("'abc' Enter Enter Enter " + std::string(c.pick) + " Enter");
    EXPECT_FALSE(NEWLOC(app()));
    EXPECT_TRUE(Shown("Invalid File Selection"));
    EXPECT_TRUE(Shown("Was Abandoned"));
    EXPECT_EQ(Locations(), (std::vector<std::string>{"SL1", "SL2"}));
    // Nothing removes this file between the cases, so the second one starts with an inventory
    // whose code is not listed, and must still get as far as the copy.
    EXPECT_TRUE(Exists("ABCINV.DBF"));
    EXPECT_EQ(app().XLOC, "SL1");
    EXPECT_EQ(app().LISTFL, "SL1INV");
  }
}

TEST_F(LocationsTest, DeletingTheCurrentLocationGoesStraightToSelection) {
  SetUpShop({"SL1", "SL2"}, "SL1");
  // SL1 from the list, Yes (the bar starts on No), then SL2 chosen.
  Type("Enter Right Enter Enter");
  // Since SL1 is the current location, DELOC goes on into LOCSEL by itself, and the last Enter in
  // the queue answers that second list.
  DELOC(app(), calls_);
  EXPECT_TRUE(Shown("Files For SL1 Will Be Deleted - Do You Want To Proceed ?"));
  EXPECT_TRUE(Shown("SELECT LOCATION"));
  EXPECT_EQ(Locations(), (std::vector<std::string>{"SL2"}));
  EXPECT_TRUE(HasNoFilesOf("SL1"));
  EXPECT_TRUE(HasFilesOf("SL2"));
  EXPECT_EQ(app().XLOC, "SL2");
  // The value comes from the fixture's SKEY, so it also shows that CODEINDX already belonged to
  // SL2 when SKEY ran.
  EXPECT_EQ(app().INDXFL, "SL2CODE");
  EXPECT_EQ(skey_runs_, 1);
  EXPECT_GE(screen().bells(), 1);
}

TEST_F(LocationsTest, DeletingTheOnlyLocationForcesANewOne) {
  SetUpShop({"SL1"}, "SL1");
  // SL1, Yes; then the new code is left blank once before NEW is made.
  Type("Enter Right Enter Escape Enter " + MakeNew("new"));
  // Removing SL1 empties the table, so the selection that follows has nothing to list and turns to
  // making a location instead.
  DELOC(app(), calls_);
  EXPECT_TRUE(Shown("You Must Have At Least One"));
  EXPECT_EQ(Locations(), (std::vector<std::string>{"NEW"}));
  EXPECT_TRUE(HasNoFilesOf("SL1"));
  EXPECT_TRUE(HasFilesOf("NEW"));
  EXPECT_EQ(app().XLOC, "NEW");
}

TEST_F(LocationsTest, DeletingAnotherLocationKeepsTheCurrentOne) {
  SetUpShop({"SL1", "SL2"}, "SL1");
  Type("Down Enter Right Enter");
  // SL2 is not the code in XLOC, so DELOC ends after the erase. That is why no selection panel
  // appears and SKEY never runs.
  DELOC(app(), calls_);
  EXPECT_EQ(Locations(), (std::vector<std::string>{"SL1"}));
  EXPECT_TRUE(HasNoFilesOf("SL2"));
  EXPECT_TRUE(HasFilesOf("SL1"));
  EXPECT_EQ(app().XLOC, "SL1");
  EXPECT_EQ(skey_runs_, 0);
  EXPECT_FALSE(Shown("SELECT LOCATION"));
}

TEST_F(LocationsTest, DeleteDoesNothingUnlessConfirmedAtLevelThree) {
  struct Case {
    const char* what;
    int level;
    const char* keys;
  };
  // At level 3, "Enter Enter" takes SL1 and then the No the bar starts on. Escape at the question
  // must count as No too, which ConfirmDelete checks separately from the bar.
  const Case kCases[] = {
      {"level 2", 2, "Enter Right Enter"},
      {"level 1", 1, "Enter Right Enter"},
      {"No", 3, "Enter Enter"},
      {"Escape at the question", 3, "Enter Escape"},
      {"Escape in the list", 3, "Escape"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUpShop({"SL1", "SL2"}, "SL1");
    app().XPRV = c.level;
    screen().waits.clear();
    Type(c.keys);
    DELOC(app(), calls_);
    EXPECT_EQ(Locations(), (std::vector<std::string>{"SL1", "SL2"}));
    EXPECT_TRUE(HasFilesOf("SL1"));
    EXPECT_EQ(app().XLOC, "SL1");
    // The level is tested before the panel is drawn, so DELOC returns without a single wait and
    // all three keys are still queued.
    if (c.level < 3) {
      EXPECT_TRUE(screen().waits.empty());  // nothing shown at all
      EXPECT_EQ(screen().pending(), 3u);
    }
    // The unread keys have to be drained, or the next case would take them as its own answers.
    screen().waits.clear();
    while (screen().pending() > 0) (void)app().keyboard().Inkey(-1);
  }
}

// A code put in the location table by another program may name files
// outside the data directory; such a location is never used, and deleting
// it touches no file.
TEST_F(LocationsTest, CodesThatLeaveTheDataDirectoryNameNoFiles) {
  SetUpShop({"SL1", "../"}, "SL1");
  // The code "../" followed by INV.DBF spells a path one folder above the data directory. These
  // files wait there, so a name joined without a check would find or erase them.
  std::ofstream(outside() / "INV.DBF") << "not ours";
  std::ofstream(outside() / "CODE.NTX") << "not ours";
  Type("Down Enter Enter Right Enter");  // "../", the message, No
  LOCSEL(app(), calls_);
  EXPECT_TRUE(Shown("Inventory File ../INV.DBF Is Missing"));
  // XLOC is left blank here, so the deletion below does not match the current location and needs
  // no keys for another selection.
  EXPECT_EQ(app().XLOC, "   ");
  EXPECT_EQ(quit_runs_, 1);

  Type("Down Enter Right Enter");
  // LocationFile refuses the very first name, and EraseLocationFiles then reports success with
  // nothing erased. The record still goes, so such a code can be cleared from the table.
  DELOC(app(), calls_);
  EXPECT_EQ(Locations(), (std::vector<std::string>{"SL1"}));
  EXPECT_TRUE(std::filesystem::exists(outside() / "INV.DBF"));
  EXPECT_TRUE(std::filesystem::exists(outside() / "CODE.NTX"));
}

TEST_F(LocationsTest, SelectionUsesTheChosenLocation) {
  SetUpShop({"SL1", "SL2"}, "SL1");
  app().STARTUP = true;
  Type("F1 Enter Down Enter");  // the help, then SL2
  LOCSEL(app(), calls_);
  EXPECT_TRUE(Shown("SELECT A LOCATION"));  // the location help on F1
  EXPECT_FALSE(app().LOCHELP);
  // The panel says SELECT LOCATION and the help SELECT A LOCATION; neither text contains the
  // other, so each search finds its own screen.
  const term::Grid* g = WaitShowing("SELECT LOCATION");
  ASSERT_NE(g, nullptr);
  EXPECT_NE(g->RowText(16).find("And Press ENTER"), std::string::npos);
  EXPECT_EQ(app().XLOC, "SL2");
  EXPECT_EQ(app().LISTFL, "SL2INV");
  EXPECT_EQ(app().NAMEINDX, "SL2NAME");
  EXPECT_EQ(app().CODEINDX, "SL2CODE");
  EXPECT_EQ(app().ALPHAINDX, "SL2ALPHA");
  EXPECT_EQ(skey_runs_, 1);
  EXPECT_FALSE(app().areas().InUse());  // the location table is closed again
}

TEST_F(LocationsTest, SelectionLeftWithoutEnterLeavesNoLocation) {
  SetUpShop({"SL1", "SL2"}, "SL1");
  Type("Escape");
  LOCSEL(app(), calls_);
  // Blank means three spaces, the width of a code, not an empty string.
  EXPECT_EQ(app().XLOC, "   ");
  EXPECT_EQ(skey_runs_, 0);
  EXPECT_EQ(quit_runs_, 0);
}

// A listed location whose inventory is missing: the message, then a new
// location (Yes) or the Exit menu (No).
TEST_F(LocationsTest, MissingInventoryOffersANewLocationOrTheExit) {
  struct Case {
    const char* what;
    const char* answer;
    const char* xloc;
    int quits;
  };
  const Case kCases[] = {{"yes", "Enter ", "ABC", 0}, {"no", "Right Enter", "   ", 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SetUpShop({"SL1"}, "", {"SL1"});
    // The fixture lives through both cases, so this count starts over. skey_runs_ needs no reset,
    // as it stays 0 in both.
    quit_runs_ = 0;
    // The first case makes this inventory; removing it lets each case begin without one for ABC.
    std::filesystem::remove(dir() / "ABCINV.DBF");
    // The first Enter picks SL1 and the second answers the message. For "yes" a third accepts the
    // offer and MakeNew supplies the code; for "no" Right Enter declines it.
    Type("Enter Enter " + std::string(c.answer) + (c.quits ? "" : MakeNew("abc")));
    LOCSEL(app(), calls_);
    EXPECT_TRUE(Shown("Inventory File SL1INV.DBF Is Missing"));
    EXPECT_TRUE(Shown("Cannot Use SL1 Store Location"));
    EXPECT_TRUE(Shown("Do You Want To Set Up A New Location ?"));
    EXPECT_EQ(app().XLOC, c.xloc);
    EXPECT_EQ(quit_runs_, c.quits);
    // Zero even when ABC was made, because NEWLOC carries the sort order over by itself and does
    // not call SKEY.
    EXPECT_EQ(skey_runs_, 0);
  }
}

// A listed location whose inventory file is missing is set up by typing
// its code, through the screens of a new location: its inventory is made,
// its record stays the only one. Once its inventory is there, its code is
// taken.
TEST_F(LocationsTest, ListedLocationWithoutInventoryIsSetUpByItsCode) {
  SetUpShop({"SL1"}, "", {"SL1"});
  // SL1 from the list, the message, Yes to a new location.
  Type("Enter Enter Enter " + MakeNew("sl1"));
  LOCSEL(app(), calls_);
  EXPECT_FALSE(Shown("SL1 ALREADY EXISTS"));
  EXPECT_TRUE(Shown("The New Location Code Is SL1 - Is This Correct ?"));
  EXPECT_TRUE(Shown("Do You Want To Copy The Product Line From Another Location ?"));
  EXPECT_TRUE(Shown("SL1 Is Now The Active Location"));
  EXPECT_EQ(app().XLOC, "SL1");
  EXPECT_EQ(app().INDXFL, "SL1CODE");
  EXPECT_EQ(Locations(), std::vector<std::string>{"SL1"});
  EXPECT_TRUE(HasFilesOf("SL1"));
  EXPECT_EQ(kept_, std::vector<std::string>{"SL1"});

  screen().waits.clear();
  Type("'sl1' Enter");
  EXPECT_FALSE(NEWLOC(app()));
  EXPECT_TRUE(Shown("SL1 ALREADY EXISTS"));
}

// An abandoned copy into a listed location leaves its record where it is.
TEST_F(LocationsTest, AbandonedCopyKeepsAListedLocation) {
  SetUpShop({"SL1", "SL2"}, "", {"SL1"});
  // SL1's code confirmed, Yes to the copy, Escape in the list, the message.
  Type("'sl1' Enter Enter Enter Escape Enter");
  EXPECT_FALSE(NEWLOC(app()));
  EXPECT_TRUE(Shown("Was Abandoned"));
  EXPECT_EQ(Locations(), (std::vector<std::string>{"SL1", "SL2"}));
}

TEST_F(LocationsTest, OlderInventoryIsConvertedWhenChosen) {
  // SetUpShop is not used here, because the inventory must have only the first 64 fields of the
  // layout.
  MakeLocations({"SL1"});
  MakeTable("SL1INV.DBF", data::testing::FirstFields(data::Layout::kInv, 64),
            {{{{"PROD", "Bolt"}, {"PLU", "9"}, {"UNITCOST", "2.50"}}},
             {{{"PROD", "Gone"}, {"PLU", "8"}}, true}});
  Type("Enter");
  LOCSEL(app(), calls_);
  // The 64 fields become 133. "Gone" is marked deleted and is dropped, which leaves one record,
  // and ADJCOST, not set in the old record, takes the 2.50 of UNITCOST. The fixture's SKEY builds
  // no indexes, so the ones found below do not come from it.
  EXPECT_EQ(FieldCount("SL1INV.DBF"), 133);
  const auto items = Cells("SL1INV.DBF", {"PROD", "ADJCOST"});
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].at("ADJCOST"), "2.50");  // the conversion's default
  EXPECT_TRUE(HasFilesOf("SL1"));
  EXPECT_FALSE(Exists("TEMP999.DBF"));
  EXPECT_EQ(skey_runs_, 1);
}

TEST_F(LocationsTest, NoLocationSetUpInsistsOnANewOne) {
  MakeLocations({});
  app().XLOC = "   ";
  // Two tries that give no code come first, Escape and the too short 'ab', each with a further
  // Enter before the code is asked for again. Only then does MakeNew supply a good one.
  Type("Escape Enter 'ab' Enter Enter " + MakeNew("abc"));
  LOCSEL(app(), calls_);
  EXPECT_TRUE(Shown("Store Location Set Up."));
  EXPECT_EQ(Locations(), (std::vector<std::string>{"ABC"}));
  EXPECT_EQ(app().XLOC, "ABC");
}

TEST_F(LocationsTest, NoLocationSetUpStopsWhenInputEnds) {
  MakeLocations({});
  app().XLOC = "   ";
  // The empty queue counts as the end of input. The screen that insists on a location has to
  // notice it, or this call would not return.
  LOCSEL(app(), calls_);  // no keys at all
  EXPECT_EQ(Locations(), std::vector<std::string>{});
  EXPECT_EQ(app().XLOC, "   ");
}

TEST_F(LocationsTest, LocationMenu) {
  struct Case {
    const char* what;
    std::vector<std::string> codes;
    std::string keys;
    const char* shown;  // "" : nothing in particular
    const char* xloc;
    std::vector<std::string> kept;  // kept for the next start at once
  };
  const Case kCases[] = {
      {"change with one location",
       {"SL1"},
       "'C' Enter",
       "SL1 Is The Only Location",
       "SL1",
       {}},
      {"change with two",
       {"SL1", "SL2"},
       "'C' Down Enter",
       "SELECT LOCATION",
       "SL2",
       {"SL2"}},
      {"change to the same one",
       {"SL1", "SL2"},
       "'C' Enter",
       "SELECT LOCATION",
       "SL1",
       {}},
      {"new",
       {"SL1"},
       "'N' " + MakeNew("abc"),
       "ABC Is Now The Active Location",
       "ABC",
       {"ABC"}},
      {"delete another",
       {"SL1", "SL2"},
       "'D' Down Enter Right Enter",
       "DELETE LOCATION",
       "SL1",
       {}},
      {"delete the current one",
       {"SL1", "SL2"},
       "'D' Enter Right Enter Enter",
       "DELETE LOCATION",
       "SL2",
       {"SL2"}},
      {"quit", {"SL1"}, "'Q'", "", "SL1", {}},
      {"escape", {"SL1"}, "Escape", "", "SL1", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir() / "ABCINV.DBF");
    SetUpShop(c.codes, "SL1");
    screen().waits.clear();
    kept_.clear();
    Type(c.keys);
    LOC(app(), calls_);
    EXPECT_EQ(kept_, c.kept);
    const term::Grid* menu = WaitShowing(" Delete Location ");
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->ToString().find("SELECT"), std::string::npos);
    if (*c.shown != '\0') {
      EXPECT_TRUE(Shown(c.shown));
    }
    EXPECT_EQ(app().XLOC, c.xloc);
  }
}

}  // namespace
}  // namespace vantor::locations
