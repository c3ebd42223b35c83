/*
 * Leaves a data directory as a crash would, runs the start-up recovery over it and checks both the
 * files and the screens shown. The journal case is a real crash, a forked child that kills itself
 * inside Journal::Apply; the swap case is laid out by hand with renames and a marker file. Keys
 * are queued before the recovery runs, since the message box waits for one. A last case checks
 * that an undamaged directory brings up no box.
 */
#include "shell/recovery.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "data/mkdbf.h"
#include "platform/table/file_swap.h"
#include "platform/table/journal.h"
#include "platform/workarea/index_tool.h"
#include "shell/shell_testing.h"
#include "shell/startup.h"

namespace vantor::shell {
namespace {

namespace fs = std::filesystem;
using core::testing::Shows;
using value::Value;

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RecoveryTest : public ShellTest {
 protected:
  // SL1 starts with one record of 10 brooms and SL2 with none, so a transfer of 4 must end as 6
  // and 4.
  void SetUp() override {
    ShellTest::SetUp();
    MakeInventory("SL2");
    EditTable("SL1INV.DBF", [](table::Table& t) {
      ASSERT_OK(t.AppendBlank());
      ASSERT_OK(t.Put("PLU", Value::Char("1001")));
      ASSERT_OK(t.Put("PROD", Value::Char("BROOM")));
      ASSERT_OK(t.Put("ONHAND", Value::Number(10)));
    });
    // The index files have to exist before the crash, because recovery rebuilds those it finds and
    // skips the others.
    for (const char* loc : {"SL1", "SL2"})
      ASSERT_OK(data::PackAndIndexInventory(where(), loc));
  }

  // A transfer of 4 brooms from SL1 to SL2 as one journaled unit, in a
  // child process killed after its first record was written.
  void KillDuringTransfer() {
    // The child opens the tables itself, and the parent touches them again only after waitpid has
    // returned.
    const pid_t pid = fork();
    if (pid == 0) {
      auto from = table::Table::Open((dir() / "SL1INV.DBF").string());
      auto to = table::Table::Open((dir() / "SL2INV.DBF").string());
      // _exit ends the child without running the parent's test clean-up in it; as a normal exit it
      // also fails the WIFSIGNALED check below.
      if (!from.ok() || !to.ok()) _exit(2);
      (void)(*from)->Put("ONHAND", Value::Number(6));
      (void)(*to)->AppendBlank();
      (void)(*to)->Put("PLU", Value::Char("1001"));
      (void)(*to)->Put("PROD", Value::Char("BROOM"));
      (void)(*to)->Put("ONHAND", Value::Number(4));
      (void)table::Journal::Apply(dir().string(), "transfer of 4 x BROOM",
                                  {from->get(), to->get()}, [](int step) {
                                    // SIGKILL cannot be caught, so no destructor or buffer flush
                                    // runs. At step 1 the SL1 record is written and the SL2 record
                                    // is not.
                                    if (step == 1) ::kill(::getpid(), SIGKILL);
                                    return Status::Ok();
                                  });
      // Reached only if the kill did not happen, which the parent then sees as an exit and not a
      // signal.
      _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Without the journal file on disk the next start would have nothing to complete, and the test
    // would prove nothing.
    ASSERT_TRUE(fs::exists(dir() / table::kJournalFileName));
  }

  bool IndexAgrees(std::string_view table, std::string_view index) {
    std::string report;
    return workarea::CheckIndexFile((dir() / table).string(), (dir() / index).string(),
                                    &report)
        .ok();
  }
};

TEST_F(RecoveryTest, KilledTransferIsCompletedAtTheStartAndShown) {
  KillDuringTransfer();
  // At this point 4 brooms are in neither shop: SL1 is down from 10 to 6 and SL2 has no record.
  EXPECT_EQ(FieldOf("SL1INV.DBF", 1, "ONHAND"), "6");
  EXPECT_EQ(RecordsOf("SL2INV.DBF"), 0);  // the second half never reached the disk
  Type("Enter");
  VANTOR41(app());

  const term::Grid* shown =
      WaitShowing("An interrupted change was completed: transfer of 4 x");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(Shows(*shown, "The indexes of SL1INV.DBF, SL2INV.DBF were rebuilt."));
  EXPECT_FALSE(fs::exists(dir() / table::kJournalFileName));
  // Still 6 and not 2: completing the change must not take the 4 brooms off a second time.
  EXPECT_EQ(FieldOf("SL1INV.DBF", 1, "ONHAND"), "6");
  EXPECT_EQ(RecordsOf("SL2INV.DBF"), 1);
  EXPECT_EQ(FieldOf("SL2INV.DBF", 1, "ONHAND"), "4");
  // These indexes were built while SL2 was empty, so they can agree with its new record only after
  // a rebuild.
  for (const char* index : {"SL2NAME.NTX", "SL2CODE.NTX", "SL2ALPHA.NTX"}) {
    EXPECT_TRUE(IndexAgrees("SL2INV.DBF", index)) << index;
  }

  // A later journaled change goes through.
  auto from = table::Table::Open((dir() / "SL1INV.DBF").string());
  auto to = table::Table::Open((dir() / "SL2INV.DBF").string());
  ASSERT_OK(from.status());
  ASSERT_OK(to.status());
  ASSERT_OK((*from)->Put("ONHAND", Value::Number(5)));
  ASSERT_OK((*to)->Put("ONHAND", Value::Number(5)));
  EXPECT_OK(table::Journal::Apply(dir().string(), "transfer of 1 x BROOM",
                                  {from->get(), to->get()}));
}

TEST_F(RecoveryTest, NothingToRecoverShowsNothing) {
  RecoverAfterCrash(app());
  // The backend keeps a screen for each key wait, so an empty list means that no message box asked
  // for a key.
  EXPECT_TRUE(screen().waits.empty());
}

// A pack killed between its two renames: the marker finishes it; the
// scratch files of other interrupted work go; the shop's files stay.
TEST_F(RecoveryTest, StartFinishesHalfDoneSwapAndRemovesScratchFiles) {
  // The new version is made under another name and then renamed, so that the old SL2 table and
  // memo stay in place until the swap.
  const std::string table = (dir() / "SL2INV.DBF").string();
  const std::string memo = (dir() / "SL2INV.DBT").string();
  ASSERT_OK(data::MKDBF(where(), data::Layout::kInv, "NEWINV.DBF"));
  fs::rename(dir() / "NEWINV.DBF", table::NewVersionPath(table));
  fs::rename(dir() / "NEWINV.DBT", table::NewVersionPath(memo));
  // The old table gets one record and the new one has none, so the record count tells later which
  // of them is in place.
  EditTable("SL2INV.DBF", [](table::Table& t) { ASSERT_OK(t.AppendBlank()); });
  const std::string new_memo = ReadFile(table::NewVersionPath(memo));
  // The marker lists pairs, the new name and then the name it takes, with the memo before the
  // table.
  WriteFile(table::SwapMarkerPath(table),
            "SL2INV.DBT.new\nSL2INV.DBT\nSL2INV.DBF.new\n"
            "SL2INV.DBF\n");
  fs::rename(table::NewVersionPath(memo), memo);  // the first rename was done
  // SL1INV.DBF.new has no marker and so counts as scratch, unlike SL2INV.DBF.new, which the swap
  // still needs. notes.txt stands for a file that is not the program's to remove.
  for (const char* name : {"SL1INV.DBF.new", "SL1NAME.NTX.tmp", "TEMP999.DBF",
                           "TEMP999.DBT", "TEMP.NTX", "notes.txt"}) {
    WriteFile(dir() / name, "x");
  }
  Type("Enter");
  // Called directly and not through VANTOR41, so that the listing below shows the work of the
  // recovery alone.
  RecoverAfterCrash(app());
  EXPECT_TRUE(Shown("SL2INV.DBF: an interrupted rewrite was completed."));
  EXPECT_EQ(RecordsOf("SL2INV.DBF"), 0);  // the new, empty version
  EXPECT_EQ(ReadFile(memo), new_memo);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir())) left.push_back(e.path().filename());
  // Directory order is unspecified, so the names are sorted; capitals come before small letters,
  // which puts notes.txt last.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"SL1ALPHA.NTX", "SL1CODE.NTX", "SL1INV.DBF",
                                            "SL1INV.DBT", "SL1NAME.NTX", "SL2ALPHA.NTX",
                                            "SL2CODE.NTX", "SL2INV.DBF", "SL2INV.DBT",
                                            "SL2NAME.NTX", "notes.txt"}));
}

}  // namespace
}  // namespace vantor::shell
