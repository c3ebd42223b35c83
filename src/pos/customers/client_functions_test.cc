/*
 * Drives the client functions of the sale screen with scripted keys and checks the screen, the
 * client table and the saved number counter afterwards. Most tests build a shop with a few
 * clients, run one sale from a key string and read the results back; a few call the numbering and
 * finding functions directly. Menu entries are reached by counting Down keys, so the tests depend
 * on the order of the entries in the short menu, used when no client is shown, and in the long
 * one. Table-driven tests trace each row, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/help_texts.h"
#include "data/mkdbf.h"
#include "platform/device/var_file.h"
#include "platform/widgets/form.h"
#include "pos/accounts.h"
#include "pos/customers/customers.h"
#include "pos/customers/customers_testing.h"
#include "testutil/scratch_dir_testing.h"

namespace vantor::pos {
namespace {

using core::testing::Cells;
using core::testing::Shows;
using data::testing::Row;
using testing::ClientTest;
using testing::Person;
using testing::Sale;

// `n` times Down, then Enter: entry n + 1 of a menu.
std::string Entry(int n) {
  // Entry(2) gives "Down Down Enter", which chooses the third entry.
  std::string keys;
  for (int i = 0; i < n; ++i) keys += "Down ";
  return keys + "Enter";
}

// The name finder of the short menu, choosing the first client listed.
const char* kFindFirstByName = "F2 Down Enter Enter TIMEOUT";

// Returns -1 both when the file cannot be read and when it holds no NEWCUSTNO; real counters here
// are positive, so the two cannot be confused.
int64_t SavedCounter(const std::filesystem::path& dir) {
  auto vars = device::RestoreVariables(dir / "custno.mem");
  if (!vars.ok()) return -1;
  for (const device::Variable& v : *vars) {
    if (v.name == "NEWCUSTNO") return v.value.number().ToInt64();
  }
  return -1;
}

// Only the names are typed, so the company and "10005 /D5" on the screen can come only from the
// record on file. The last Enter answers the message, and the count of 1 shows that nothing was
// appended.
TEST_F(ClientTest, AddingANameAlreadyOnFileLoadsThatClient) {
  ClientShop({Person("JOHN", "SMITH", "ACME", "10005 /D5")});
  Run(Sale("F2 Enter 'JOHN' Enter 'SMITH' F10 TIMEOUT Enter"));
  EXPECT_TRUE(Shown("That Name Already Exists In The Client Database And"));
  EXPECT_TRUE(Shown("Comp : ACME"));
  EXPECT_EQ(ClientCount(), 1);
  const term::Grid& g = SaleScreen();
  EXPECT_EQ(Cells(g, 3, 49, 4), "ACME");
  EXPECT_EQ(Cells(g, 6, 49, 9), "10005 /D5");
  EXPECT_TRUE(Shows(g, "5.00% Discount"));
}

TEST_F(ClientTest, NewClientGetsTheNextNumberBeforeItsCodesAndTheirDiscount) {
  ClientShop({Person("JOHN", "SMITH", "", "10005")});
  // The first Enter after 'JONES' leaves the last name and the other seven pass company, address,
  // city, province, postal code, country and phone, which puts '/D5' into XUDF. The highest number
  // on file is 10005, so 10006 is set before the code.
  Run(Sale(
      "F2 Enter 'MARY' Enter 'JONES' Enter Enter Enter Enter Enter Enter Enter Enter "
      "'/D5' F10"));
  ASSERT_EQ(ClientCount(), 2);
  EXPECT_EQ(Client(2, "FNAME"), "MARY");
  EXPECT_EQ(Client(2, "LNAME"), "JONES");
  EXPECT_EQ(Client(2, "UDF"), "10006 /D5");
  // PR is set when the record is appended, not by the field store.
  EXPECT_EQ(Client(2, "PR"), "T");
  EXPECT_EQ(SavedCounter(dir()), 10006);
  const term::Grid& g = SaleScreen();
  EXPECT_EQ(Cells(g, 6, 49, 9), "10006 /D5");
  EXPECT_TRUE(Shows(g, "5.00% Discount"));
}

// With names, company and address all blank the entry is dropped before a record is appended, even
// though F10 saves.
TEST_F(ClientTest, AddingWithNothingTypedKeepsNoRecord) {
  ClientShop({Person("JOHN", "SMITH")});
  Run(Sale("F2 Enter F10"));
  EXPECT_EQ(ClientCount(), 1);
  EXPECT_FALSE(Shown("That Name Already Exists"));
}

// The record on file has no name, as has the new client. The search for the same name must give up
// when both names are blank, or ACME would be taken for record 1 and never added.
TEST_F(ClientTest, CompanyWithoutANameIsAddedNotMatchedToANamelessRecord) {
  ClientShop({Person("", "", "")});
  Run(Sale("F2 Enter Enter Enter 'ACME' F10"));
  EXPECT_FALSE(Shown("That Name Already Exists"));
  ASSERT_EQ(ClientCount(), 2);
  EXPECT_EQ(Client(2, "COMPANY"), "ACME");
  EXPECT_EQ(Client(1, "COMPANY"), "");
}

// Numbers never repeat: the next one is above both the saved counter and
// the highest number on file; after 99999 none is given.
TEST_F(ClientTest, CustomerNumbersStartAboveTheCounterAndTheTable) {
  struct Case {
    int64_t saved;  // -1: no custno.mem
    const char* highest_udf;
    const char* udf;
    const char* given;
    int64_t counter_after;
  };
  // The number given is one above the larger of counter and table: 10010 against 10003 gives
  // 10011, 10003 against 10020 gives 10021. With neither, numbering starts at 10001. A field that
  // begins with a digit is left alone and the counter does not move.
  const Case cases[] = {
      {-1, "", "", "10001", 10001},
      {-1, "10040 /D5", "", "10041", 10041},
      {10010, "10003", "", "10011", 10011},
      {10003, "10020", "/D5", "10021 /D5", 10021},
      {10003, "10020", "12345 OLD", "12345 OLD", 10003},  // begins with a digit
      {99999, "", "", "", 99999},                         // none left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    ClientShop({Person("A", "B", "", c.highest_udf)});
    // Removed in each round, so that a row with -1 really starts without a counter.
    std::filesystem::remove(dir() / "custno.mem");
    if (c.saved >= 0) ASSERT_OK(SaveCustomerCounter(app(), c.saved));
    Pos pos;
    pos.XUDF = value::PadRight(c.udf, 28);
    Type("Enter");  // the message when no number is left
    const bool given = GiveCustomerNumber(app(), pos);
    // An empty "given" stands for a field left as it was, so it is compared with the row's own
    // udf.
    EXPECT_EQ(value::TrimRight(pos.XUDF), std::string(*c.given ? c.given : c.udf));
    // True also for "12345 OLD", where no new number is needed; only running out of numbers gives
    // false.
    EXPECT_EQ(given, c.saved != 99999);
    // The field must keep its full width of 28, since the form edits it in place.
    EXPECT_EQ(pos.XUDF.size(), 28u);
    EXPECT_EQ(SavedCounter(dir()), c.counter_after);
    // Only the last row shows the message and uses up the Enter typed above. In the other rows
    // Inkey takes it out, so that it does not reach the next row.
    if (c.saved == 99999) {
      EXPECT_TRUE(Shown("All Customer Numbers Up To 99999 Are In Use."));
    } else {
      (void)app().keyboard().Inkey(-1);
    }
  }
}

// The counter is stored in capitals here, while the other tests use custno.mem. Both calls must
// read and update that one file: 10040 gives 10041, then 10042.
TEST_F(ClientTest, CounterFileOfAnotherCaseIsTheOneKept) {
  ClientShop({Person("A", "B")});
  ASSERT_OK(device::SaveVariables(dir() / "CUSTNO.MEM",
                                  {{"NEWCUSTNO", value::Value::Number(10040)}}));
  Pos pos;
  ASSERT_TRUE(GiveCustomerNumber(app(), pos));
  EXPECT_EQ(value::TrimRight(pos.XUDF), "10041");
  // Emptied so that the second call gives a new number instead of keeping 10041.
  pos.XUDF.clear();
  ASSERT_TRUE(GiveCustomerNumber(app(), pos));
  EXPECT_EQ(value::TrimRight(pos.XUDF), "10042");
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir())) {
    // Names are compared in capitals, so a second file differing only in case would make the count
    // 2.
    files += value::Upper(e.path().filename().string()) == "CUSTNO.MEM" ? 1 : 0;
  }
  EXPECT_EQ(files, 1);
  EXPECT_EQ(SavedCounter(dir()), 10042);
}

TEST_F(ClientTest, EditingGivesANumberOnlyToAFieldWithoutOne) {
  struct Case {
    const char* before;
    const char* after;
  };
  // BOB's 10005 is the highest number in each row, so a missing number becomes 10006. A code alone
  // is kept behind the new number, and a field that already has one is not changed.
  const Case cases[] = {
      {"", "10006"},
      {"/D5", "10006 /D5"},
      {"10002 X", "10002 X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    ClientShop(
        {Person("ANN", "ADAMS", "", c.before), Person("BOB", "BROWN", "", "10005")});
    // Without this the counter saved for one row could raise the number expected in the next.
    std::filesystem::remove(dir() / "custno.mem");
    // The finder lists by last name, so it picks ADAMS. With a client shown F2 opens the long
    // menu, whose first entry is the edit.
    Run(Sale(std::string(kFindFirstByName) + " F2 Enter F10"));
    EXPECT_EQ(Client(1, "UDF"), c.after);
    EXPECT_EQ(Client(2, "UDF"), "10005");
  }
}

TEST_F(ClientTest, PagingStopsAtTheFirstClientAndEmptiesPastTheLast) {
  struct Case {
    const char* keys;
    const char* last_name;
  };
  // The sale starts on ADAMS, the first by name, though no client is shown yet; one PgDn therefore
  // gives BROWN. The third PgDn passes CLARK and empties the fields, and PgUp from there returns
  // to CLARK.
  const Case cases[] = {
      {"PgUp", "ADAMS"},
      {"PgUp TIMEOUT PgUp", "ADAMS"},
      {"PgDn", "BROWN"},
      {"PgDn TIMEOUT PgDn", "CLARK"},
      {"PgDn TIMEOUT PgDn TIMEOUT PgDn", ""},
      {"PgDn TIMEOUT PgDn TIMEOUT PgDn TIMEOUT PgUp", "CLARK"},
  };
  // Record order differs from name order.
  ClientShop({Person("CY", "CLARK", "", "10003"), Person("AL", "ADAMS", "", "10001"),
              Person("BO", "BROWN", "", "10002")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Run(Sale(c.keys));
    const term::Grid& g = SaleScreen();
    EXPECT_EQ(value::TrimRight(Cells(g, 3, 24, 16)), c.last_name);
  }
}

TEST_F(ClientTest, DeletedClientIsForgottenAndPackedAtTheNextRun) {
  ClientShop({Person("AL", "ADAMS"), Person("BO", "BROWN")});
  // Ten times Down reaches the eleventh entry of the long menu, the deletion.
  Run(Sale(std::string(kFindFirstByName) + " F2 " + Entry(10)));
  EXPECT_EQ(value::TrimRight(Cells(SaleScreen(), 3, 24, 16)), "");
  {
    // Opened directly, because the record is only marked as deleted at this point and still takes
    // its place in the file.
    auto t = table::Table::Open(Path(data::kClientTable));
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->GoTo(1));
    EXPECT_TRUE((*t)->Deleted());
    (void)(*t)->Close();
  }
  // An empty sale is enough to start the program again, which packs the table; BROWN then moves up
  // to record 1.
  Run(Sale(""));
  ASSERT_EQ(ClientCount(), 1);
  EXPECT_EQ(Client(1, "LNAME"), "BROWN");
}

TEST_F(ClientTest, FindByNumberLoadsTheFirstClientWhoseFieldBeginsWithIt) {
  struct Case {
    const char* typed;
    const char* last_name;  // "" : not found
  };
  // "1000" fits both 10005 and 10007. SMITH comes first in the file, but JONES comes first by name
  // and is expected.
  const Case cases[] = {
      {"10007", "JONES"},
      {"1000", "JONES"},  // the first in name order beginning so
      {"99999", ""},
  };
  ClientShop({Person("JOHN", "SMITH", "", "10005"), Person("MARY", "JONES", "", "10007"),
              Person("AL", "ADAMS", "", "")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string typed = c.typed;
    // Five digits fill the entry field and end it by themselves; a shorter number needs its own
    // Enter. The last Enter answers the message when nothing is found.
    Run(Sale("F2 Down Down Down Enter '" + typed + "'" +
             (typed.size() < 5 ? " Enter" : "") + " TIMEOUT Enter"));
    EXPECT_EQ(value::TrimRight(Cells(SaleScreen(), 3, 24, 16)), c.last_name);
  }
  EXPECT_TRUE(Shown("Not Found."));
}

// Every text begins with an empty string, so a blank number would match a client unless it is
// refused before the search.
TEST_F(ClientTest, BlankCustomerNumberMatchesNoClient) {
  ClientShop({Person("AL", "ADAMS", "", ""), Person("BO", "BROWN", "", "   ")});
  // Opened by hand because the function is called without a running sale; the areas are closed
  // again before the run below.
  ASSERT_OK(app().areas().area(kClientArea).Use(Path(data::kClientTable)));
  for (const char* number : {"", "     ", " "}) {
    EXPECT_FALSE(FindByCustomerNumber(app(), number)) << "'" << number << "'";
  }
  // On the screen an empty number does nothing at all.
  (void)app().areas().CloseAll();
  Run(Sale("F2 Down Down Down Enter Enter"));
  EXPECT_FALSE(Shown("Not Found."));
  EXPECT_FALSE(Shown("Searching..."));
}

TEST_F(ClientTest, HistoryAccountsAndDeletionNeedAccessLevelTwo) {
  // View Sales History, Show Receivables, Make A Payment, Quotes On File,
  // Delete Record.
  for (int entry : {5, 6, 7, 8, 10}) {
    SCOPED_TRACE(entry);
    ClientShop({Person("AL", "ADAMS", "", "10001")});
    app().XPRV = 1;
    // Counted before the run and compared afterwards, so that a message from an earlier round
    // cannot satisfy the check.
    const int before = TimesShown("Access Priviledges To Do That.");
    Run(Sale(std::string(kFindFirstByName) + " F2 " + Entry(entry) + " TIMEOUT Enter"));
    EXPECT_GT(TimesShown("Access Priviledges To Do That."), before);
    // For the deletion entry this shows that the refusal came before the record was touched.
    EXPECT_EQ(Client(1, "LNAME"), "ADAMS");
    EXPECT_FALSE(Shown("Not Available Yet"));
  }
}

// The editor's F10 saves the notes into the sale only; the second F10 stores the client and writes
// them to the table. In the second run the client is stored as well, so the unchanged memo shows
// that Esc discarded 'XX'.
TEST_F(ClientTest, NotesEditedAreWrittenWithTheNextStore) {
  ClientShop({Person("AL", "ADAMS", "", "10001")});
  // Edit, F9: notes typed and saved with F10, then F10 saves the client.
  Run(Sale(std::string(kFindFirstByName) + " F2 Enter F9 'PAID IN FULL' F10 F10"));
  EXPECT_EQ(Client(1, "NOTES"), "PAID IN FULL");
  // Escape in the editor leaves the notes as they were.
  Run(Sale(std::string(kFindFirstByName) + " F2 Enter F9 'XX' Esc F10"));
  EXPECT_EQ(Client(1, "NOTES"), "PAID IN FULL");
}

TEST_F(ClientTest, ClientShownByPagingIsOfferedItsPointsDiscount) {
  // The second number field is 5 + 15 + 8 = 28 characters, the full width of XUDF, with the points
  // in its last eight. BROWN's 150.00 is above the threshold of 100 set below, so the 10 percent
  // rate is offered.
  ClientShop({Person("AL", "ADAMS", "", "10001"),
              Person("BO", "BROWN", "", "10002" + std::string(15, ' ') + "  150.00")});
  ASSERT_OK(device::SaveVariables(dir() / "POINTS.MEM",
                                  {{"DP_ON", value::Value::Logical(true)},
                                   {"DP_FACTOR", value::Value::Number(1)},
                                   {"DP_THRESHO", value::Value::Number(100)},
                                   {"DP_RATE", value::Value::Number(10)}}));
  // PgDn to BROWN: the offer, then YES.
  Run(Sale("PgDn TIMEOUT Enter TIMEOUT Enter"));
  EXPECT_TRUE(Shown("This Client Has Earned 150.00"));
  EXPECT_TRUE(Shows(SaleScreen(), "10.00% Discount"));
}

TEST_F(ClientTest, SwitchingTheClientDatabaseOnSetsItUp) {
  ClientShop({Person("AL", "ADAMS", "", "10001"), Person("BO", "BROWN", "", "10002"),
              Person("CY", "CLARK", "", "10009")},
             {{"CDATA", "F"}});
  {
    // CLARK, who has the highest number, is marked as deleted before the client database is
    // switched on.
    auto t = table::Table::Open(Path(data::kClientTable));
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->GoTo(3));
    ASSERT_OK((*t)->Delete());
    ASSERT_OK((*t)->Close());
  }
  ASSERT_OK(data::BuildIndexes(where(), data::kClientTable,
                               data::IndexesKeptOn(data::kClientTable)));
  // With the indexes there and the client database off, nothing is set up
  // at the start; F6 6 turns it on, packs the table and loads the counter.
  Run(Sale("F6 '6' TIMEOUT PgDn"));
  EXPECT_EQ(value::TrimRight(Cells(SaleScreen(), 3, 24, 16)), "BROWN");
  EXPECT_EQ(ClientCount(), 2);
  // Packing removes CLARK's 10009 first, so the counter follows from BROWN's 10002 and not from
  // the deleted record.
  EXPECT_EQ(SavedCounter(dir()), 10003);
}

TEST_F(ClientTest, NewClientFilesAreReadableByTheOwnerOnly) {
  // This shop is set up without clients, so the run itself has to create the client table whose
  // permissions are checked.
  Shop(testing::FourItems(), testing::Taxes());
  Run(Sale(""));
  namespace fs = std::filesystem;
  ASSERT_TRUE(Exists(data::kClientTable));
  const fs::perms p = fs::status(dir() / data::kClientTable).permissions();
  EXPECT_EQ(p & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST(ClientHelp, EveryClientFieldHasAHelpRecord) {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/data-src/help.txt");
  const std::string source(std::istreambuf_iterator<char>(in), {});
  auto entries = data::ParseHelpSource(source);
  ASSERT_OK(entries.status());
  std::set<std::string> contexts;
  // Help is looked up by procedure and variable together, for example "CUSTOMER XFNAME".
  for (const data::HelpEntry& e : *entries)
    contexts.insert(e.procedure + " " + e.variable);
  Pos pos;
  widgets::Form form;
  core::testing::RecordingBackend* backend = nullptr;
  vantor::testing::ScratchDir scratch;
  auto app = core::testing::NewApp(scratch.path(), backend);
  // The fields are taken from the real GET action, so a field added to the form without a help
  // record fails here.
  app->ACTIONFL = "GET";
  CUSTOMER(*app, pos, &form);
  // An empty form would let the loop below pass without checking anything.
  ASSERT_EQ(form.fields().size(), 10u);
  for (const widgets::Field& f : form.fields()) {
    EXPECT_TRUE(contexts.count("CUSTOMER " + f.name)) << f.name;
  }
}

}  // namespace
}  // namespace vantor::pos
