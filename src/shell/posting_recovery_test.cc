// A register file's posting stopped by kill -9: before the rename the next
// start finds the inventory as it was and removes the copy; after it, the
// next start stamps the file, so that it is never posted twice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/mkdbf.h"
#include "shell/shell_testing.h"
#include "shell/startup.h"
#include "stock/posting/register_file.h"
#include "stock/posting/register_posting.h"
#include "testutil/scratch_dir_testing.h"

namespace vantor::shell {
namespace {

namespace fs = std::filesystem;
using value::Value;

class PostingRecoveryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    EditTable("SL1INV.DBF", [&](table::Table& t) {
      ASSERT_OK(t.AppendBlank());
      ASSERT_OK(t.Put("PLU", Value::Char("100")));
      ASSERT_OK(t.Put("PROD", Value::Char("BROOM")));
      ASSERT_OK(t.Put("ONHAND", Value::Number(10)));
    });
    ASSERT_OK(data::PackAndIndexInventory(where(), "SL1"));
    reg_ = scratch().path() + "/PLU_Z1.TXT";
    std::ofstream(reg_, std::ios::binary) << "1000000000100000000050000000200\r\n";
  }

  // Posts the file in a child process that kills itself after `sales`
  // sales, or after the rename when `sales` is 0.
  void KillDuringPosting(int sales) {
    const pid_t pid = fork();
    if (pid == 0) {
      stock::PostingRun run;
      run.data_dir = dir().string();
      run.inventory = (dir() / "SL1INV.DBF").string();
      run.indexes = {(dir() / "SL1ALPHA.NTX").string()};
      run.register_path = reg_;
      run.file = *stock::ReadRegisterFile(reg_);
      run.stamp = "26.03.02";
      run.today = run.sales_date = *value::Date::FromYmd(2026, 3, 2);
      run.week = 9;
      run.after_sale = [sales](int64_t n) {
        if (n == sales) ::kill(::getpid(), SIGKILL);
        return Status::Ok();
      };
      run.after_rename = [] {
        ::kill(::getpid(), SIGKILL);
        return Status::Ok();
      };
      (void)stock::PostSales(run, stock::ScanSales(run.file));
      _exit(1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }

  std::string reg_;
};

TEST_F(PostingRecoveryTest, KilledAfterTheRenameIsStampedAtTheNextStart) {
  KillDuringPosting(0);
  EXPECT_EQ(FieldOf("SL1INV.DBF", 1, "ONHAND"), "8");
  EXPECT_EQ(vantor::testing::ReadFileBytes(reg_), "1000000000100000000050000000200\r\n");
  Type("Enter");
  VANTOR41(app());
  EXPECT_TRUE(Shown("An interrupted posting of"));
  EXPECT_EQ(vantor::testing::ReadFileBytes(reg_),
            "1000000000100000000050000000200\r\n26.03.02\r\n");
  EXPECT_FALSE(fs::exists(dir() / stock::kPostingMarker));
  EXPECT_EQ(FieldOf("SL1INV.DBF", 1, "ONHAND"), "8");
}

TEST_F(PostingRecoveryTest, KilledWhilePostingLeavesTheInventoryAndTheFileAsTheyWere) {
  const std::string before =
      vantor::testing::ReadFileBytes((dir() / "SL1INV.DBF").string());
  KillDuringPosting(1);
  EXPECT_TRUE(fs::exists(dir() / "PLUPOST.DBF"));
  Type("Enter");
  VANTOR41(app());
  EXPECT_FALSE(Shown("An interrupted posting of"));
  EXPECT_FALSE(fs::exists(dir() / "PLUPOST.DBF"));
  EXPECT_EQ(vantor::testing::ReadFileBytes((dir() / "SL1INV.DBF").string()), before);
  EXPECT_EQ(vantor::testing::ReadFileBytes(reg_), "1000000000100000000050000000200\r\n");
}

}  // namespace
}  // namespace vantor::shell
