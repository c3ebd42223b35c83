#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/password.h"
#include "data/files.h"
#include "platform/term/colour.h"
#include "shell/install_settings.h"
#include "shell/shell_testing.h"

namespace vantor::shell {
namespace {

using term::Attr;

// Attr takes the foreground first and the background second, so kBlueOnWhite and kWhiteOnBlue are
// the same two numbers exchanged.
constexpr uint8_t kBlueOnWhite = Attr(1, 7);
constexpr uint8_t kRedOnWhite = Attr(4, 7);
constexpr uint8_t kWhiteOnBlue = Attr(7, 1);
constexpr uint8_t kWhiteOnRed = Attr(7, 4);
constexpr uint8_t kGreenOnBlue = Attr(2, 1);
constexpr uint8_t kWhiteOnBlack = Attr(7, 0);
constexpr uint8_t kBlackOnWhite = Attr(0, 7);

// The leading blanks matter: BarOnInventory compares the whole of row 23, which is the message row
// VANTOR41 sets.
const char* const kInventoryMessage = "   Maintain inventory, order stock";

// The main menu as it stands while the bar waits on Inventory.
bool BarOnInventory(const term::Grid& g) { return g.RowText(23) == kInventoryMessage; }

class StartupTest : public ShellTest {
 protected:
  // Location `code` is in use in the saved order (CODE) with its empty
  // inventory and the three index files, and the main menu shows it.
  void ExpectNewStoreInUse(const std::string& code) {
    EXPECT_EQ(app().XLOC, code);
    EXPECT_EQ(app().INDXFL, code + "CODE");
    EXPECT_EQ(RecordsOf(code + "INV.DBF"), 0);
    for (const char* index : {"NAME.NTX", "CODE.NTX", "ALPHA.NTX"}) {
      SCOPED_TRACE(index);
      EXPECT_TRUE(std::filesystem::exists(dir() / (code + index)));
    }
    const term::Grid* g = FindWait(BarOnInventory);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Cells(*g, 22, 73, 5), " " + code + " ");
  }
};

// The very first start: no inventory is there for the location listed, so
// the location step asks for a new location (ABC here).
TEST_F(StartupTest, FirstStartCreatesBothTablesWithoutAskingAPassword) {
  std::filesystem::remove(dir() / "SL1INV.DBF");
  std::filesystem::remove(dir() / "SL1INV.DBT");
  // SL1 from the list, the message, Yes to a new location, its code,
  // confirmed, no copy, the message; then the type-ahead is cleared.
  Type("TIMEOUT Enter Enter Enter 'abc' Enter Enter Right Enter Enter TIMEOUT");
  VANTOR41(app());
  EXPECT_TRUE(app().quitting());

  struct Field {
    const char* name;
    const char* want;
  };
  const Field kLocation[] = {
      {"LOC", "SL1"},     {"STORENAME", "F"},  {"EXITOT", "F"},     {"CDATA", "F"},
      {"STARTLINE", "1"}, {"LOCLINEPOS", "T"}, {"PRTYPE", "1"},     {"INVOICE", "1001"},
      {"ED_ENABLE", "F"}, {"PE", "T"},         {"OPTIONAL", "F"},   {"COPIES", "1"},
      {"SIG_LINE", "F"},  {"CDTRIGGER", "T"},  {"POSPORT", "LPT1"}, {"LOCLINE1", ""},
  };
  // Record 1 as the start made it (the location step added ABC after it).
  for (const Field& f : kLocation) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(FieldOf("RETLOC.DBF", 1, f.name), f.want);
  }

  Result<InstallSettings> ini = LoadInstallSettings(dir());
  ASSERT_OK(ini.status());
  const Field kConfig[] = {
      {"USERNAM", "MANAGER"}, {"PRV", "3"},   {"ACTIVE", "F"},    {"COLMONITOR", "T"},
      {"SORTBY", "CODE"},     {"LOC", "ABC"}, {"P_COMPRESS", ""}, {"P_RESET", ""},
  };
  EXPECT_EQ(RecordsOf("RETAILER.CFG"), 1);
  for (const Field& f : kConfig) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(FieldOf("RETAILER.CFG", 1, f.name), f.want);
  }
  const std::string digest = FieldOf("RETAILER.CFG", 1, "P_WORD");
  EXPECT_NE(digest, ini->initial_password);
  EXPECT_EQ(core::CheckPassword(ini->initial_password, digest),
            core::PasswordMatch::kYes);

  struct stat st;
  ASSERT_EQ(::stat((dir() / kInstallSettingsFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  EXPECT_EQ(app().XPRV, 3);
  EXPECT_FALSE(app().XACTIVE);
  EXPECT_TRUE(app().CM);

  // The location step ran: SL1 could not be used, ABC was made and is in
  // use with the saved order; SL1's inventory was not made behind the
  // user's back.
  EXPECT_NE(FindWait([](const term::Grid& g) {
              return g.ToString().find("Inventory File SL1INV.DBF Is Missing") !=
                     std::string::npos;
            }),
            nullptr);
  ExpectNewStoreInUse("ABC");
  EXPECT_EQ(RecordsOf("RETLOC.DBF"), 2);
  EXPECT_EQ(FieldOf("RETLOC.DBF", 2, "LOC"), "ABC");
  EXPECT_FALSE(std::filesystem::exists(dir() / "SL1INV.DBF"));
}

// The very first start with SL1 typed for the new location: SL1, listed
// without its inventory, is set up where it stands and the start ends in
// the main menu of a usable store.
TEST_F(StartupTest, FirstStartSetsUpTheListedLocation) {
  std::filesystem::remove(dir() / "SL1INV.DBF");
  std::filesystem::remove(dir() / "SL1INV.DBT");
  Type("TIMEOUT Enter Enter Enter 'sl1' Enter Enter Right Enter Enter TIMEOUT");
  VANTOR41(app());
  for (const char* text : {"ALREADY EXISTS", "Invalid Selection"}) {
    EXPECT_EQ(FindWait([&](const term::Grid& g) {
                return g.ToString().find(text) != std::string::npos;
              }),
              nullptr)
        << text;
  }
  ExpectNewStoreInUse("SL1");
  EXPECT_EQ(RecordsOf("RETLOC.DBF"), 1);
}

// Tables written under other spellings are the same tables: nothing new
// is made beside them.
TEST_F(StartupTest, TablesAreFoundInAnyCase) {
  // The first run makes the tables under their usual names, to be renamed below.
  Type(kPastTitle);
  VANTOR41(app());
  std::filesystem::rename(dir() / "RETLOC.DBF", dir() / "retloc.dbf");
  std::filesystem::rename(dir() / "RETAILER.CFG", dir() / "Retailer.Cfg");
  EditTable("retloc.dbf",
            [](table::Table& t) { ASSERT_OK(t.Put("LOC", value::Value::Char("XY1"))); });
  // Small letters here against capitals in the location table: the second run has to treat both as
  // the same location.
  EditTable("Retailer.Cfg",
            [](table::Table& t) { ASSERT_OK(t.Put("LOC", value::Value::Char("xy1"))); });
  MakeInventory("xy1");
  std::filesystem::rename(dir() / "xy1INV.DBF", dir() / "xy1inv.dbf");
  std::filesystem::rename(dir() / "xy1INV.DBT", dir() / "xy1inv.dbt");
  MakeApp();
  Type(kPastTitle + std::string("Escape Enter"));
  VANTOR41(app());
  // On a file system that tells case apart, a table that was not recognised would have been
  // created again under this name.
  EXPECT_FALSE(std::filesystem::exists(dir() / "RETLOC.DBF"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "RETAILER.CFG"));
  EXPECT_EQ(app().XLOC, "XY1");
  EXPECT_EQ(app().LISTFL, "XY1INV");
  EXPECT_EQ(app().INDXFL, "XY1CODE");  // the inventory was found and its order applied
  // The small letters put in above have become capitals in the same file, so the run also wrote to
  // the renamed table.
  EXPECT_EQ(FieldOf("Retailer.Cfg", 1, "LOC"), "XY1");
}

// The file name in capitals, the CRLF line ends, the comment line and the blanks around the
// password must not disturb the reading; "boss" is stored as "BOSS".
TEST_F(StartupTest, InstallerSettingsNameTheFirstUser) {
  std::ofstream(dir() / "VANTOR.INI") << "# set up by the installer\r\n"
                                         "initial_user = boss\r\n"
                                         "initial_password =  secret1 \r\n";
  Type(kPastTitle);
  VANTOR41(app());
  EXPECT_EQ(FieldOf("RETAILER.CFG", 1, "USERNAM"), "BOSS");
  const std::string digest = FieldOf("RETAILER.CFG", 1, "P_WORD");
  EXPECT_EQ(core::CheckPassword("secret1", digest), core::PasswordMatch::kYes);
  // A shortened password must fail, which shows that the last character counts too.
  EXPECT_EQ(core::CheckPassword("secret", digest), core::PasswordMatch::kNo);
  EXPECT_FALSE(
      std::filesystem::exists(dir() / kInstallSettingsFile));  // the owner's file kept
}

TEST_F(StartupTest, BadInstallSettingsStopBeforeAnyUserIsWritten) {
  std::ofstream(dir() / kInstallSettingsFile) << "initial_user = NAMEOFELEVEN\n"
                                                 "initial_password = abc\n";
  // Answers the error message by quitting.
  Type("'q'");
  VANTOR41(app());
  EXPECT_TRUE(app().quitting());
  EXPECT_NE(FindWait([](const term::Grid& g) {
              return g.ToString().find("vantor.ini:1") != std::string::npos;
            }),
            nullptr);
  EXPECT_FALSE(std::filesystem::exists(dir() / "RETAILER.CFG"));
  EXPECT_EQ(FindWait(BarOnInventory), nullptr);
}

TEST_F(StartupTest, TitleScreen) {
  Type(kPastTitle);
  VANTOR41(app());
  ASSERT_FALSE(screen().waits.empty());
  // The first recorded wait is the one inside TitleScreen, as the steps before it ask nothing when
  // they succeed.
  const term::Grid& title = screen().waits.front();
  // Two opposite corners stand for the whole background, which FUZZSCREEN fills before the box is
  // drawn.
  EXPECT_EQ(title.at(0, 0).ch, 0xFA);
  EXPECT_EQ(title.at(0, 0).attr, Attr(12, 0));
  EXPECT_EQ(title.at(24, 79).ch, 0xFA);
  EXPECT_FALSE(title.cursor_visible());
  struct Line {
    int row;
    const char* text;
    uint8_t attr;
  };
  // Each text is centred in 32 columns, with an odd blank going to the right: "VERSION 4.1" has 11
  // characters, which leaves 21 blanks, 10 before and 11 after.
  const Line kLines[] = {
      {11, "             VANTOR             ", kBlueOnWhite},
      {12, "          VERSION 4.1           ", kRedOnWhite},
      {13, "     Copyright 2026 VANTOR      ", kBlueOnWhite},
  };
  for (const Line& l : kLines) {
    SCOPED_TRACE(l.text);
    EXPECT_EQ(Cells(title, l.row, 24, 32), l.text);
    for (int c = 24; c < 56; ++c) EXPECT_EQ(title.at(l.row, c).attr, l.attr) << c;
  }
}

TEST_F(StartupTest, MenuFrameAndBar) {
  Type(kPastTitle);
  VANTOR41(app());
  const term::Grid* g = FindWait(BarOnInventory);
  ASSERT_NE(g, nullptr);

  // RowText gives the row as Unicode text without trailing blanks, whereas Cells gives the raw
  // screen bytes; hence the block characters here and \xDB further down.
  std::string top = "█", bottom = "█";
  for (int i = 0; i < 78; ++i) {
    top += "▀";
    bottom += "▄";
  }
  EXPECT_EQ(g->RowText(1), top + "█");
  EXPECT_EQ(g->RowText(3), bottom + "█");

  struct Prompt {
    int col;
    const char* text;
  };
  const Prompt kBar[] = {{3, " Inventory "},      {16, " Sales "},  {25, " Reports "},
                         {35, " Utility "},       {45, " Access "}, {54, " Exit "},
                         {62, "     VANTOR     "}};
  // The expected row starts blank and takes each prompt at its column; the blocks at columns 0 and
  // 79 are added in the comparison.
  std::string row2(80, ' ');
  for (const Prompt& p : kBar)
    row2.replace(static_cast<size_t>(p.col), strlen(p.text), p.text);
  EXPECT_EQ(Cells(*g, 2, 0, 80), "\xDB" + row2.substr(1, 78) + "\xDB");

  EXPECT_EQ(g->at(2, 0).attr, kWhiteOnBlue);
  // The highlight covers the prompt with its blanks: 11 characters from column 3, so columns 3 to
  // 13. The next loop runs to column 59, the end of " Exit ".
  for (int c = 3; c < 14; ++c) EXPECT_EQ(g->at(2, c).attr, kRedOnWhite) << c;
  for (int c = 16; c < 60; ++c) EXPECT_EQ(g->at(2, c).attr, kWhiteOnBlue) << c;
  for (int c = 62; c < 78; ++c) EXPECT_EQ(g->at(2, c).attr, kWhiteOnRed) << c;

  // 73 line characters, 5 for the location and 2 more make up the 80 columns.
  std::string line(73, '\xC4');
  EXPECT_EQ(Cells(*g, 22, 0, 80), line + " SL1 " + "\xC4\xC4");
  EXPECT_EQ(Cells(*g, 24, 0, 80), std::string(80, '\xC4'));
  EXPECT_EQ(g->at(22, 0).attr, kGreenOnBlue);
  EXPECT_EQ(g->at(24, 79).attr, kGreenOnBlue);
  for (int c = 73; c < 78; ++c) EXPECT_EQ(g->at(22, c).attr, kWhiteOnRed) << c;
  // The area between the frame and the lower line must be blank, with nothing left of the title
  // screen.
  for (int r = 4; r < 22; ++r) EXPECT_EQ(g->RowText(r), "") << r;
  EXPECT_EQ(g->RowText(0), "");
  EXPECT_FALSE(g->cursor_visible());
}

// Where the start goes with the location's inventory as found.
TEST_F(StartupTest, InventoryDecidesHowTheSortOrderIsSet) {
  struct Case {
    const char* what;
    int fields;  // 0: no inventory table
    const char* sortby;
    const char* keys;  // typed in the location step
    const char* indxfl;
    bool startup;
    const char* listfl;
  };
  // The order is matched by name, and one that is neither ALPHA nor CODE, such as "xyz", falls to
  // the product name index. In the last case SKEY does not run, so INDXFL keeps the bare "CODE",
  // STARTUP stays true and LISTFL stays empty.
  const Case kCases[] = {
      {"current inventory, saved order applied", 133, "ALPHA", "", "SL1ALPHA", false,
       "SL1INV"},
      {"current inventory, unknown order", 133, "xyz", "", "SL1NAME", false, "SL1INV"},
      // SL1 chosen from the list: converted, then the order is asked.
      {"older inventory goes through location selection", 2, "CODE", "Enter 'N'",
       "SL1CODE", false, "SL1INV"},
      // The list is shown and the input ends there: no location.
      {"no inventory", 0, "CODE", "", "CODE", true, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    Type(kPastTitle);
    VANTOR41(app());  // first start: the tables
    // The saved order is changed between the two starts, because the second one reads it in
    // ReadConfig.
    EditTable("RETAILER.CFG", [&](table::Table& t) {
      ASSERT_OK(t.Put("SORTBY", value::Value::Char(c.sortby)));
    });
    // The directory is shared by the cases, so the inventory left by the one before has to go
    // first.
    std::filesystem::remove(dir() / "SL1INV.DBF");
    std::filesystem::remove(dir() / "SL1INV.DBT");
    if (c.fields == 133) MakeInventory("SL1");
    // Two fields instead of 133 are enough to make CheckLocation treat the table as an older one.
    if (c.fields == 2) {
      ASSERT_OK(table::Table::Create(
          (dir() / "SL1INV.DBF").string(),
          {{"PROD", value::Type::kChar, 20, 0}, {"PLU", value::Type::kChar, 13, 0}}));
    }
    MakeApp();
    // The first TIMEOUT ends the title screen and the case's keys then answer the location step.
    Type("TIMEOUT " + std::string(c.keys) + " TIMEOUT");
    VANTOR41(app());
    EXPECT_EQ(app().INDXFL, c.indxfl);
    EXPECT_EQ(app().STARTUP, c.startup);
    EXPECT_EQ(app().LISTFL, c.listfl);
    // Without an inventory no order is applied, so the three index names have nothing to be
    // checked against.
    if (c.fields != 0) {
      EXPECT_EQ(app().NAMEINDX, "SL1NAME");
      EXPECT_EQ(app().CODEINDX, "SL1CODE");
      EXPECT_EQ(app().ALPHAINDX, "SL1ALPHA");
      // For the case that began with 2 fields this shows that the table was converted.
      EditTable("SL1INV.DBF", [](table::Table& t) { EXPECT_EQ(t.FieldCount(), 133); });
    }
  }
}

TEST_F(StartupTest, PrinterCommandsComeFromTheirCodes) {
  Type(kPastTitle);
  VANTOR41(app());
  EditTable("RETAILER.CFG", [](table::Table& t) {
    // The blanks and the trailing comma add nothing: the result is the two bytes 1B 0F. The empty
    // code below must come out as an empty string.
    ASSERT_OK(t.Put("P_COMPRESS", value::Value::Char(" 27,15, ")));
    ASSERT_OK(t.Put("P_RESET", value::Value::Char("")));
  });
  MakeApp();
  Type(kPastTitle);
  VANTOR41(app());
  EXPECT_EQ(app().XP_COMPRES, "\x1b\x0f");
  EXPECT_EQ(app().XP_RESET, "");
}

// A location the configuration names that is not usable: the location
// step lists the locations set up and the one chosen is used.
TEST_F(StartupTest, UnusableLocationIsChosenFromTheList) {
  Type(kPastTitle);
  VANTOR41(app());
  // Three blanks name no location, so the inventory of SL1 is not looked at until SL1 is chosen
  // again.
  EditTable("RETAILER.CFG",
            [](table::Table& t) { ASSERT_OK(t.Put("LOC", value::Value::Char("   "))); });
  MakeApp();
  Type("TIMEOUT Enter TIMEOUT");
  VANTOR41(app());
  EXPECT_EQ(app().XLOC, "SL1");
  EXPECT_EQ(app().INDXFL, "SL1CODE");  // the saved order, not asked
  EXPECT_NE(FindWait([](const term::Grid& g) {
              return g.RowText(9).find("SELECT LOCATION") != std::string::npos;
            }),
            nullptr);
  const term::Grid* g = FindWait(BarOnInventory);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Cells(*g, 22, 73, 5), " SL1 ");
}

// Both the configuration and the location table lose their code, so leaving the list keeps XLOC
// shorter than three characters and CheckLocation asks whether to quit.
TEST_F(StartupTest, NoUsableLocationOffersToQuit) {
  Type(kPastTitle);
  VANTOR41(app());
  EditTable("RETAILER.CFG",
            [](table::Table& t) { ASSERT_OK(t.Put("LOC", value::Value::Char(""))); });
  EditTable("RETLOC.DBF",
            [](table::Table& t) { ASSERT_OK(t.Put("LOC", value::Value::Char(""))); });
  MakeApp();
  Type("TIMEOUT Escape Enter");  // the location list left, then Yes
  VANTOR41(app());
  EXPECT_TRUE(app().quitting());
  EXPECT_NE(FindWait([](const term::Grid& g) {
              return g.ToString().find("Invalid Selection - Do you Want To Quit ?") !=
                     std::string::npos;
            }),
            nullptr);
  EXPECT_EQ(FindWait(BarOnInventory), nullptr);
  // TitleScreen turned the cursor off; ending the program has to turn it on again.
  EXPECT_TRUE(app().grid().cursor_visible());
  // 25 blank rows joined by 24 line ends: the screen is left cleared.
  EXPECT_EQ(app().grid().ToString(), std::string(24, '\n'));
}

// Utility, Mono: the menu is drawn afresh in the monochrome schemes from
// the next pass on (the bar back on Inventory), and the next start
// remembers it; Color switches back.
TEST_F(StartupTest, MonochromeIsDrawnAndRemembered) {
  Type(std::string(kPastTitle) + "Right Right Right Enter 'M'");
  VANTOR41(app());
  EXPECT_FALSE(app().CM);
  EXPECT_EQ(FieldOf("RETAILER.CFG", 1, "COLMONITOR"), "F");
  const auto mono_bar = [](const term::Grid& g) {
    return BarOnInventory(g) && g.at(22, 0).attr == kWhiteOnBlack;
  };
  const term::Grid* g = FindWait(mono_bar);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->at(2, 4).attr, kBlackOnWhite);  // Inventory highlighted
  EXPECT_EQ(g->at(2, 36).attr, kWhiteOnBlack);
  EXPECT_EQ(g->at(2, 62).attr, kBlackOnWhite);   // the title in C2
  EXPECT_EQ(g->at(22, 74).attr, kBlackOnWhite);  // the location in C2
  EXPECT_EQ(g->at(24, 0).attr, kWhiteOnBlack);

  MakeApp();
  Type(std::string(kPastTitle) + "Right Right Right Enter");
  VANTOR41(app());
  EXPECT_FALSE(app().CM);
  const term::Grid* pull =
      FindWait([](const term::Grid& s) { return s.at(3, 33).ch == 0xDA; });
  ASSERT_NE(pull, nullptr);
  EXPECT_EQ(pull->at(3, 33).attr, kWhiteOnBlack);
  EXPECT_EQ(Cells(*pull, 13, 34, 11), " Color     ");

  MakeApp();
  Type(std::string(kPastTitle) + "Right Right Right Enter 'C'");
  VANTOR41(app());
  EXPECT_TRUE(app().CM);
  EXPECT_EQ(FieldOf("RETAILER.CFG", 1, "COLMONITOR"), "T");
}

}  // namespace
}  // namespace vantor::shell
