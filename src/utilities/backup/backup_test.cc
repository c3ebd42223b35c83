/*
 * Tests the drive checks, the copying and restoring functions and the two screens against real
 * files in scratch folders. The fixture makes a marked folder serve as drive A:, and tests put
 * inventories in the data directory or on that drive, run an operation and compare files byte by
 * byte or records by content. Failures are staged through fault hooks, a replaced free-space
 * function, damaged files and a killed child process. Screen tests queue the keys with Type before
 * they call BU or RESTORE, so a key string has to match the prompts in number and order. Machine()
 * is shared by the whole process and is reset around each test.
 */
#include "utilities/backup/backup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/files.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "testutil/scratch_dir_testing.h"
#include "ui/screen_testing.h"

namespace vantor::utilities {
namespace {

namespace fs = std::filesystem;
using ui::testing::Rec;

std::string Bytes(const fs::path& p) { return vantor::testing::ReadFileBytes(p); }
// Replaces what the file held. The stream is a temporary and closes at the end of the statement,
// so the bytes can be read back at once.
void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}
// The names in `folder`, as on disk.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  // With the error code, a folder that does not exist gives an empty set instead of an exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    names.insert(e.path().filename().string());
  return names;
}

// Gives each test a data directory with locations SL1 and SL2 in RETLOC and a usable drive A:
// outside it. Tests of the lower functions pass drive_ directly; screen tests reach it through
// devices.cfg.
class BackupTest : public ui::testing::ScreenTest {
 protected:
  BackupTest() : drive_(outside() / "stick") {
    fs::create_directory(drive_);
    // Without the marker the folder would be refused as a stick that is not plugged in.
    Write(drive_ / "VANTOR.DRV", "");
    std::ofstream(dir() / "devices.cfg") << "A: = dir " << drive_.string() << "\n";
    // devices.cfg has to be written before this call, which takes up the drive mapping.
    EXPECT_TRUE(app().StartDevices());
    MakeLocations({"SL1", "SL2"});
    Machine() = {};
  }
  // Hooks set by a test may hold `this` or local values, so they must not outlive it.
  ~BackupTest() override { Machine() = {}; }

  // The inventory of `loc` in the data directory holding `items` (PROD,
  // one each) with a note on the first.
  void Inventory(const std::string& loc, const std::vector<std::string>& items) {
    std::vector<Rec> recs;
    for (const std::string& item : items) recs.push_back({{{"PROD", item}}});
    // The note goes into the memo file, so reading it back shows whether table and memo belong
    // together. The check keeps items[0] from being read when the list is empty.
    if (!recs.empty()) recs[0].cells.push_back({"NOTES", "note of " + items[0]});
    MakeInventory(loc, recs);
  }
  // The same made on the drive as <loc>INV.DBF and .DBT.
  void InventoryOnDrive(const std::string& loc, const std::vector<std::string>& items) {
    // Built under the spare code BAK and then moved out, so a live inventory of `loc` is not
    // touched and nothing extra stays in the data directory. A pair already on the drive under
    // these names is replaced.
    Inventory("BAK", items);
    fs::rename(dir() / "BAKINV.DBF", drive_ / (loc + "INV.DBF"));
    fs::rename(dir() / "BAKINV.DBT", drive_ / (loc + "INV.DBT"));
  }
  // The PROD values in the order in which Cells returns the records.
  std::vector<std::string> Items(const std::string& table) {
    std::vector<std::string> items;
    for (auto& rec : Cells(table, {"PROD"})) items.push_back(rec["PROD"]);
    return items;
  }
  std::string FirstNote(const std::string& table) {
    auto recs = Cells(table, {"NOTES"});
    return recs.empty() ? "" : recs[0]["NOTES"];
  }
  // Every file of the data directory (sub-folders aside) with its bytes.
  std::map<std::string, std::string> DataFiles() {
    // Comparing two of these maps shows a file added, removed or altered. Sub-folders are left
    // out, so restore-undo needs a check of its own.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir()))
      if (e.is_regular_file()) files[e.path().filename().string()] = Bytes(e.path());
    return files;
  }
  // Calls the restore without the screens. The fixed default stamp makes the name of the undo
  // folder predictable.
  Status Restore(const std::string& code, const std::string& stamp = "20260302-090000",
                 const FaultHook& fault = {}) {
    return RestoreFromDrive(where(), drive_, code, stamp, fault);
  }

  // Lies outside the data directory, which is itself never accepted as a drive.
  fs::path drive_;
};

// --- Drive folders

TEST_F(BackupTest, DriveFolderMustBeMarkedMountedOrBuiltInAndNeverTheDataDirectory) {
  const fs::path plain = outside() / "plain";
  fs::create_directory(plain);
  const fs::path marked = outside() / "marked";
  fs::create_directory(marked);
  Write(marked / "vantor.drv", "");  // the marker is found in any case
  const fs::path built_in = dir() / "A";
  fs::create_directory(built_in);
  // The case with "/." names the data directory by another spelling, so a plain comparison of path
  // texts would not be enough to refuse it.
  const struct {
    const char* what;
    fs::path folder;
    bool usable;
  } kCases[] = {
      {"a folder holding the marker", marked, true},
      {"the built-in folder", built_in, true},
      {"a mount point", "/", true},
      {"an unmarked folder (a stick not plugged in)", plain, false},
      {"the data directory", dir(), false},
      {"the data directory, marked", dir() / ".", false},
      {"a missing folder", outside() / "none", false},
  };
  // Written before the loop, so both data directory cases run with the marker present and show
  // that it does not make that folder usable.
  Write(dir() / "VANTOR.DRV", "");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckDriveFolder(c.folder, dir(), built_in).ok(), c.usable);
  }
}

// --- Copies to the drive

TEST_F(BackupTest, FailedCopyKeepsTheOldBackupAndLeavesNoTemporaryFiles) {
  Write(dir() / "ONE.DBF", std::string(5000, 'n'));
  Write(dir() / "TWO.DBT", std::string(300, 'm'));
  Write(drive_ / "one.dbf", "old one");  // the old copy, in lower case
  Write(drive_ / "TWO.DBT", "old two");
  const std::vector<fs::path> sources = {dir() / "ONE.DBF", dir() / "TWO.DBT"};
  // The first point comes with one temporary file written, the second with both written but none
  // renamed. At either one the old pair must still be whole.
  for (const char* point : {"backup:copied-1", "backup:copied-2"}) {
    SCOPED_TRACE(point);
    const Status s = CopyToDrive(sources, drive_, false, [&](std::string_view at) {
      return at == point ? Status::IOError("the stick was pulled") : Status::Ok();
    });
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(Bytes(drive_ / "one.dbf"), "old one");
    EXPECT_EQ(Bytes(drive_ / "TWO.DBT"), "old two");
    // The exact set of names would show a temporary file left behind.
    EXPECT_EQ(Names(drive_), (std::set<std::string>{"VANTOR.DRV", "TWO.DBT", "one.dbf"}));
  }
  ASSERT_OK(CopyToDrive(sources, drive_, false));
  EXPECT_EQ(Bytes(drive_ / "one.dbf"), std::string(5000, 'n'));
  EXPECT_EQ(Bytes(drive_ / "TWO.DBT"), std::string(300, 'm'));
  // The source is ONE.DBF, yet the drive keeps its own spelling one.dbf; a second file under the
  // upper case name would show here.
  EXPECT_EQ(Names(drive_), (std::set<std::string>{"VANTOR.DRV", "TWO.DBT", "one.dbf"}));
}

TEST_F(BackupTest, CopyNamesFilesInUpperCaseAndWritesInPlaceWhenAsked) {
  Write(dir() / "sl1inv.dbf", "new table");
  Write(drive_ / "SL1INV.DBF", "old table, longer than the new one");
  // The new text is shorter than the old one, so equal bytes also show that no tail of the old
  // file remains.
  ASSERT_OK(CopyToDrive({dir() / "sl1inv.dbf"}, drive_, true));
  EXPECT_EQ(Bytes(drive_ / "SL1INV.DBF"), "new table");
  fs::remove(drive_ / "SL1INV.DBF");
  // With no old file to take a spelling from, the lower case source must arrive in upper case.
  ASSERT_OK(CopyToDrive({dir() / "sl1inv.dbf"}, drive_, false));
  EXPECT_EQ(Names(drive_), (std::set<std::string>{"VANTOR.DRV", "SL1INV.DBF"}));
}

// --- Restore beneath the screens

TEST_F(BackupTest, RestorePutsTheDrivesPairInPlaceAndKeepsTheLiveOne) {
  Inventory("SL1", {"LIVE BOLT"});
  InventoryOnDrive("SL1", {"SAVED NUT", "SAVED WASHER"});
  // Names on the drive are found in any case.
  fs::rename(drive_ / "SL1INV.DBT", drive_ / "sl1inv.dbt");
  // Read before the restore, to be compared with the pair kept in restore-undo.
  const std::string live_table = Bytes(dir() / "SL1INV.DBF");
  const std::string live_memo = Bytes(dir() / "SL1INV.DBT");
  ASSERT_OK(Restore("SL1"));
  EXPECT_EQ(Items("SL1INV.DBF"), (std::vector<std::string>{"SAVED NUT", "SAVED WASHER"}));
  // The note is stored in the memo file, so this shows that the .DBT was replaced along with the
  // .DBF.
  EXPECT_EQ(FirstNote("SL1INV.DBF"), "note of SAVED NUT");
  const fs::path kept = dir() / "restore-undo" / "SL1-20260302-090000";
  EXPECT_EQ(Bytes(kept / "SL1INV.DBF"), live_table);
  EXPECT_EQ(Bytes(kept / "SL1INV.DBT"), live_memo);
  // A finished restore leaves neither its scratch table nor the .swap file in the data directory.
  EXPECT_FALSE(Exists("TEMP999.DBF"));
  EXPECT_FALSE(Exists("SL1INV.DBF.swap"));
}

TEST_F(BackupTest, RestoreKeepsTheThreeNewestLivePairsOfALocation) {
  Inventory("SL1", {"LIVE"});
  Inventory("SL2", {"OTHER"});
  InventoryOnDrive("SL1", {"SAVED"});
  // Older than all the others but of another location, so it must survive the clearing out of
  // SL1's pairs.
  fs::create_directories(dir() / "restore-undo" / "SL2-20200101-000000");
  // The second 090000 meets a folder of that name and gets the ending -2. Five pairs are made;
  // 080000 and the first 090000 are dropped, which leaves 090000-2, 100000 and the one of 3 March.
  for (const char* stamp : {"20260301-080000", "20260302-090000", "20260302-090000",
                            "20260302-100000", "20260303-070000"}) {
    ASSERT_OK(Restore("SL1", stamp));
  }
  EXPECT_EQ(Names(dir() / "restore-undo"),
            (std::set<std::string>{"SL1-20260302-090000-2", "SL1-20260302-100000",
                                   "SL1-20260303-070000", "SL2-20200101-000000"}));
}

TEST_F(BackupTest, RefusedRestoreLeavesEveryFileUnchanged) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and are handed the drive folder.
    void (*damage)(const fs::path& drive);
    // Tells an absent file, which must give NotFound, from a damaged one, which must give another
    // error.
    bool not_found;
  };
  const Case kCases[] = {
      {"memo file missing", [](const fs::path& d) { fs::remove(d / "SL1INV.DBT"); },
       true},
      {"records cut short",
       [](const fs::path& d) {
         // The header still announces three records, but the file has become too short to hold
         // them.
         fs::resize_file(d / "SL1INV.DBF", fs::file_size(d / "SL1INV.DBF") - 100);
       },
       false},
      {"not a table", [](const fs::path& d) { Write(d / "SL1INV.DBF", "hello"); }, false},
  };
  Inventory("SL1", {"LIVE BOLT"});
  // Taken once, so a change made by one case would also show in the cases after it.
  const auto before = DataFiles();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Replaces the pair the previous case damaged, so each case starts from a sound backup.
    InventoryOnDrive("SL1", {"SAVED 1", "SAVED 2", "SAVED 3"});
    c.damage(drive_);
    const Status s = Restore("SL1");
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.IsNotFound(), c.not_found) << s.ToString();
    EXPECT_EQ(DataFiles(), before);
    // The refusal has to come before the live pair is copied to the undo folder.
    EXPECT_FALSE(fs::exists(dir() / "restore-undo"));
  }
}

// Stopped by a failure, or killed outright (kill -9), at each point: a
// process gone between the two renames leaves the marker, and the next
// open of the table finishes the swap, so the pair is all old or all new.
TEST_F(BackupTest, RestoreInterruptedAnywhereLeavesTheOldPairOrTheNew) {
  // At "built" the scratch pair is ready but nothing has been renamed, so the old pair stays. From
  // the first rename on the new pair must win, even though the memo and table are renamed one
  // after the other.
  const struct {
    const char* point;
    const char* want;
  } kCases[] = {
      {"restore:built", "LIVE BOLT"},
      {"restore:renamed-1", "SAVED NUT"},
      {"restore:renamed-2", "SAVED NUT"},
  };
  for (const bool killed : {false, true}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(c.point) + (killed ? ", killed" : ", stopped"));
      Inventory("SL1", {"LIVE BOLT"});
      InventoryOnDrive("SL1", {"SAVED NUT"});
      // SIGKILL cannot be caught, so the killed runs get no chance to clean up; the stopped runs
      // return an error and go through the normal failure path.
      const FaultHook stop = [&](std::string_view at) {
        if (at == c.point && killed) ::raise(SIGKILL);
        return at == c.point ? Status::IOError("stopped") : Status::Ok();
      };
      if (!killed) {
        EXPECT_FALSE(Restore("SL1", "20260302-090000", stop).ok());
      } else {
        // The child works on the same files on disk, while its death leaves the memory of the test
        // process alone.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          (void)Restore("SL1", "20260302-090000", stop);
          ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that never reached the point would exit with 0, and the case would then fail
        // here instead of passing unnoticed.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      }
      // Reading the table opens it, and that open is what finishes a swap left half-way.
      EXPECT_EQ(Items("SL1INV.DBF"), std::vector<std::string>{c.want});
      EXPECT_EQ(FirstNote("SL1INV.DBF"), std::string("note of ") + c.want);
      // The next round uses the same stamp and scratch names, and a killed run may have left them
      // behind.
      fs::remove_all(dir() / "restore-undo");
      (void)fs::remove(dir() / "TEMP999.DBF");
      (void)fs::remove(dir() / "TEMP999.DBT");
    }
  }
}

TEST_F(BackupTest, RestorableCodesAreValidNewCodesOrListedOnesInsideTheDataDirectory) {
  // RETLOC is given a code starting with a digit, one with a path separator and a blank one, to
  // set being listed apart from being well formed.
  MakeLocations({"SL1", "1AB", "A/B", ""});
  // 1AB passes because it is listed, while 1CD, of the same form but unlisted, is refused. A/B is
  // listed and still refused because of its path, and the blank code is refused although a blank
  // record exists.
  const struct {
    const char* code;
    bool ok;
  } kCases[] = {{"SL9", true},  {"SL1", true},  {"1AB", true},
                {"1CD", false}, {"A/B", false}, {"..", false},
                {"../", false}, {"AB ", false}, {"   ", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(RestorableCode(where(), c.code), c.ok);
  }
}

// --- The screens

TEST_F(BackupTest, BackupCopiesTheLocationsFilesToTheDrive) {
  Inventory("SL1", {"BOLT"});
  // Drive A:, location SL1, the diskette message, then Escape at the list of locations that
  // returns after the copy.
  Type("Enter Enter Enter Escape");
  BU(app());
  EXPECT_TRUE(Shown("FILE BACKUP"));
  EXPECT_TRUE(Shown("Place Backup Diskette For SL1"));
  EXPECT_EQ(Bytes(drive_ / "SL1INV.DBF"), Bytes(dir() / "SL1INV.DBF"));
  EXPECT_EQ(Bytes(drive_ / "SL1INV.DBT"), Bytes(dir() / "SL1INV.DBT"));
  // The location table travels with the inventory pair.
  EXPECT_EQ(Bytes(drive_ / "RETLOC.DBF"), Bytes(dir() / "RETLOC.DBF"));
}

// A table without its memo file could not be restored: it is not copied.
TEST_F(BackupTest, BackupOfATableWithoutItsMemoFileIsRefused) {
  Inventory("SL1", {"BOLT"});
  fs::remove(dir() / "SL1INV.DBT");
  // The Space answers the "Not Found" message; the list then comes back and Escape leaves it.
  Type("Enter Enter Enter Space Escape");
  BU(app());
  EXPECT_TRUE(Shown("File For SL1 Not Found"));
  // Not even RETLOC.DBF may have been copied: the check on the pair comes before the drive is
  // read.
  EXPECT_EQ(Names(drive_), std::set<std::string>{"VANTOR.DRV"});
}

TEST_F(BackupTest, BackupOffersToDeleteFilesUntilTheCopyFits) {
  Inventory("SL1", {"BOLT"});
  Write(drive_ / "JUNK.TXT", "junk");
  // Reports 10 bytes free while the junk file exists and plenty once it is gone, so one deletion
  // ends the loop.
  Machine().free_bytes = [this](const fs::path&) -> Result<uint64_t> {
    return fs::exists(drive_ / "JUNK.TXT") ? 10 : 1000000000;
  };
  // A:, SL1, the diskette, Yes to deleting, JUNK.TXT (the first file), and
  // Escape at the list that comes back.
  Type("Enter Enter Enter Enter Enter Escape");
  BU(app());
  EXPECT_TRUE(Shown("  Insufficient Disk Space - Choose Files To Delete On A: ?"));
  const term::Grid* g = WaitShowing("Space Needed On A:");
  ASSERT_NE(g, nullptr);
  // The block character right after "10" shows that the figure has just two digits.
  EXPECT_EQ(core::testing::Cells(*g, 15, 9, 3), "10\xDB");
  EXPECT_FALSE(fs::exists(drive_ / "JUNK.TXT"));
  // Only the chosen file is deleted; without the marker the drive would be refused the next time.
  EXPECT_TRUE(fs::exists(drive_ / "VANTOR.DRV"));
  EXPECT_EQ(Bytes(drive_ / "SL1INV.DBF"), Bytes(dir() / "SL1INV.DBF"));
}

TEST_F(BackupTest, BackupTooBigForTheDriveIsWrittenOnlyOverAnOldCopy) {
  Inventory("SL1", {"BOLT"});
  const std::vector<std::string> files = {"SL1INV.DBF", "SL1INV.DBT", "RETLOC.DBF"};
  uint64_t needed = 0;
  // The same three files BackUpOne adds up, so the figure matches its own.
  for (const std::string& f : files) needed += fs::file_size(dir() / f);
  // Short of the three files by less than the 100 bytes the delete loop
  // allows for: after Yes no file is offered.
  Machine().free_bytes = [needed](const fs::path&) -> Result<uint64_t> {
    return needed - 50;
  };
  struct Case {
    const char* what;
    bool old_copy;
    const char* keys;
  };
  // With old copies Yes leads straight to the copy, and Escape leaves the list. Without them one
  // more Enter answers the "Not Backed Up" message. In the last case Right moves to No.
  const Case kCases[] = {
      {"an old copy of the same size", true, "Enter Enter Enter Enter Escape"},
      {"no old copy", false, "Enter Enter Enter Enter Enter Escape"},
      {"No to deleting", false, "Enter Enter Enter Right Enter Escape"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left, since an old table on the drive decides whether the
    // backup may go on.
    for (const std::string& f : files) {
      (void)fs::remove(drive_ / f);
      // Filler of equal size makes the replaced room equal the need, and its different content
      // shows that the files were really overwritten.
      if (c.old_copy) Write(drive_ / f, std::string(fs::file_size(dir() / f), 'x'));
    }
    Type(c.keys);
    BU(app());
    EXPECT_TRUE(Shown("  Insufficient Disk Space - Choose Files To Delete On A: ?"));
    if (c.old_copy) {
      for (const std::string& f : files) EXPECT_EQ(Bytes(drive_ / f), Bytes(dir() / f));
    } else {
      EXPECT_FALSE(fs::exists(drive_ / "SL1INV.DBF"));
    }
  }
  EXPECT_TRUE(Shown("SL1 Inventory Was Not Backed Up"));
  // Far too little room: Yes to deleting, then Escape in the file list
  // ends the backup.
  Machine().free_bytes = [](const fs::path&) -> Result<uint64_t> { return 100; };
  // Yes opens the file list this time, as 100 bytes free plus the allowance of 100 stays below the
  // need.
  Type("Enter Enter Enter Enter Escape");
  BU(app());
  EXPECT_TRUE(Shown("Space Available On A:"));
  EXPECT_FALSE(fs::exists(drive_ / "SL1INV.DBF"));
}

TEST_F(BackupTest, BackupRefusesADriveItCannotUseAndReportsAFailedCopy) {
  Inventory("SL1", {"BOLT"});
  Write(drive_ / "SL1INV.DBF", "old backup");
  struct Case {
    const char* what;
    void (*setup)(const fs::path& drive);
  };
  // The first two cases stop before a file is written. The third fails after the second copy,
  // before the renames, so the old table must survive there too.
  const Case kCases[] = {
      {"free space unknown",
       [](const fs::path&) {
         Machine().free_bytes = [](const fs::path&) -> Result<uint64_t> {
           return Status::IOError("no medium");
         };
       }},
      {"stick not plugged in", [](const fs::path& d) { fs::remove(d / "VANTOR.DRV"); }},
      {"copy failing part-way",
       [](const fs::path&) {
         Machine().fault = [](std::string_view at) {
           return at == "backup:copied-2" ? Status::IOError("write error") : Status::Ok();
         };
       }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Undoes the previous case: its hooks here, and the removed marker on the next line.
    Machine() = {};
    Write(drive_ / "VANTOR.DRV", "");
    c.setup(drive_);
    // Earlier cases have shown the same text, so the count must rise by one; finding the text
    // alone would prove nothing.
    const int before = TimesShown("Error On Drive A:");
    // The last Enter answers the error message. No Escape follows, because an error on the drive
    // ends the screen.
    Type("Enter Enter Enter Enter");
    BU(app());
    EXPECT_EQ(TimesShown("Error On Drive A:"), before + 1);
    EXPECT_TRUE(Shown("Cannot Proceed"));
    EXPECT_EQ(Bytes(drive_ / "SL1INV.DBF"), "old backup");
    // RETLOC.DBF comes last in the list of files and had no old copy, so its presence would mean
    // that a rename had taken place.
    EXPECT_FALSE(fs::exists(drive_ / "RETLOC.DBF"));
  }
}

TEST_F(BackupTest, RestoreOfAnUnknownCodeRegistersItAndClearsTheLocation) {
  Inventory("SL2", {"LIVE"});
  InventoryOnDrive("SL3", {"SAVED"});
  // An index left from an earlier SL3 table, which the restore has to erase.
  Write(dir() / "SL3CODE.NTX", "stale");
  // Set to a real location so that the clearing can be seen.
  app().XLOC = "SL2";
  // Drive A:, the code and its Enter, the diskette message, the POS hint. A successful restore
  // ends the screen, so no Escape is needed.
  Type("Enter 'SL3' Enter Enter Enter");
  RESTORE(app());
  EXPECT_TRUE(Shown("Place Diskette For SL3 In Drive A:"));
  EXPECT_TRUE(Shown("In VANTOR+ Please Use The POS Setup"));
  EXPECT_EQ(Items("SL3INV.DBF"), std::vector<std::string>{"SAVED"});
  EXPECT_FALSE(Exists("SL3CODE.NTX"));
  EXPECT_EQ(app().XLOC, "   ");
  EXPECT_EQ(app().LISTFL, "SL3INV");
  const auto recs =
      Cells(data::kLocationTable, {"LOC", "STARTLINE", "LOCLINEPOS", "PRTYPE", "INVOICE",
                                   "PE", "COPIES", "STORENAME", "ED_ENABLE"});
  // SL1 and SL2 come from the fixture; the new record is appended as the third.
  ASSERT_EQ(recs.size(), 3u);
  // STORENAME and ED_ENABLE are not among the defaults for a new location and read as F.
  EXPECT_EQ(recs[2], (std::map<std::string, std::string>{{"LOC", "SL3"},
                                                         {"STARTLINE", "1"},
                                                         {"LOCLINEPOS", "T"},
                                                         {"PRTYPE", "1"},
                                                         {"INVOICE", "1001"},
                                                         {"PE", "T"},
                                                         {"COPIES", "1"},
                                                         {"STORENAME", "F"},
                                                         {"ED_ENABLE", "F"}}));
}

TEST_F(BackupTest, RestoreRefusalsChangeNothing) {
  Inventory("SL1", {"LIVE"});
  InventoryOnDrive("SL1", {"SAVED"});
  // A/B is listed here, so its refusal comes from the path in it and not from being unknown.
  MakeLocations({"SL1", "A/B"});
  const auto before = DataFiles();
  struct Case {
    const char* what;
    const char* keys;
    const char* shown;
  };
  // SL2 is not listed but is a valid new code, so it gets past the prompt and fails only at the
  // drive, where its table is missing.
  const Case kCases[] = {
      {"a code with a path in it", "Enter 'A/B' Enter Escape", "Invalid Location Code"},
      {"a code no location may have", "Enter '1AB' Enter Escape",
       "Invalid Location Code"},
      {"no backup of the code", "Enter 'SL2' Enter Enter Enter Escape",
       "File A:SL2INV.DBF Not Found"},
      {"Escape at the diskette", "Enter 'SL1' Enter Escape", "Place Diskette For SL1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Type(c.keys);
    RESTORE(app());
    EXPECT_TRUE(Shown(c.shown));
    // The undo folder lies outside this comparison; the files themselves, RETLOC.DBF included,
    // must be the same bytes.
    EXPECT_EQ(DataFiles(), before);
  }
  // A drive folder that is the data directory.
  std::ofstream(dir() / "devices.cfg") << "A: = dir " << dir().string() << "\n";
  // Takes up the new mapping; until then A: still means the stick folder.
  ASSERT_TRUE(app().StartDevices());
  // A fresh snapshot is needed because devices.cfg is itself one of the compared files and has
  // just been rewritten.
  const auto with_cfg = DataFiles();
  Type("Enter 'SL1' Enter Enter Enter");
  RESTORE(app());
  EXPECT_TRUE(Shown("Error On Drive A:"));
  EXPECT_EQ(DataFiles(), with_cfg);
}

}  // namespace
}  // namespace vantor::utilities
