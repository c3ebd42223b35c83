// A stock transfer stopped by kill -9 between its two writes is finished at
// the next start, which says so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "data/location_table.h"
#include "data/mkdbf.h"
#include "locations/locations.h"
#include "platform/table/journal.h"
#include "shell/shell_testing.h"
#include "shell/startup.h"
#include "stock/stock.h"

namespace vantor::shell {
namespace {

namespace fs = std::filesystem;
using value::Value;

class TransferRecoveryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MakeInventory("SL2");
    for (const char* loc : {"SL1", "SL2"}) {
      EditTable(std::string(loc) + "INV.DBF", [&](table::Table& t) {
        ASSERT_OK(t.AppendBlank());
        ASSERT_OK(t.Put("PLU", Value::Char("1001")));
        ASSERT_OK(t.Put("PROD", Value::Char("BROOM")));
        ASSERT_OK(t.Put("ONHAND", Value::Number(std::string(loc) == "SL1" ? 10 : 1)));
      });
      ASSERT_OK(data::PackAndIndexInventory(where(), loc));
    }
    if (!fs::exists(dir() / "RETLOC.DBF"))
      ASSERT_OK(data::MKDBF(where(), data::Layout::kRetLoc, "RETLOC.DBF"));
    for (const char* loc : {"SL1", "SL2"}) {
      Result<bool> listed = data::LocationListed(where(), loc);
      ASSERT_OK(listed.status());
      if (!*listed) ASSERT_OK(data::AppendLocation(where(), loc).status());
    }
  }

  // The program transfers 4 brooms from SL1 to SL2 in a child process,
  // killed once the first of the two records is written.
  void KillDuringTransfer() {
    const pid_t pid = fork();
    if (pid == 0) {
      core::testing::RecordingBackend* backend = nullptr;
      std::unique_ptr<core::App> app = core::testing::NewApp(dir(), backend);
      locations::MakeCurrent(*app, "SL1");
      if (!backend->AddKeys("'N' '1001' Enter '4' Enter 'SL2' Enter Esc").ok()) _exit(2);
      stock::Transfer(*app, [](int step) {
        if (step == 1) ::kill(::getpid(), SIGKILL);
        return Status::Ok();
      });
      _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(dir() / table::kJournalFileName));
  }
};

TEST_F(TransferRecoveryTest, KilledTransferIsFinishedAtTheNextStart) {
  KillDuringTransfer();
  // The destination was written, the source not yet.
  EXPECT_EQ(FieldOf("SL2INV.DBF", 1, "ONHAND"), "5");
  EXPECT_EQ(FieldOf("SL1INV.DBF", 1, "ONHAND"), "10");
  Type("Enter");
  VANTOR41(app());
  EXPECT_TRUE(Shown("An interrupted change was completed: transfer of 4.00 x 1001"));
  EXPECT_FALSE(fs::exists(dir() / table::kJournalFileName));
  EXPECT_EQ(FieldOf("SL1INV.DBF", 1, "ONHAND"), "6");
  EXPECT_EQ(FieldOf("SL2INV.DBF", 1, "ONHAND"), "5");
  EXPECT_EQ(FieldOf("SL1INV.DBF", 1, "LASTUPD"), "20260302");
}

}  // namespace
}  // namespace vantor::shell
