// A year-end close killed at any moment leaves, once the next start has
// finished what it found, either the old inventory and no year file or
// the rolled inventory and its year file: never an inventory half rolled.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "data/mkdbf.h"
#include "inventory/yearend/yearend.h"
#include "shell/recovery.h"
#include "shell/shell_testing.h"

namespace vantor::shell {
namespace {

namespace fs = std::filesystem;
using value::Value;

constexpr int kItems = 300;

class YearEndRecoveryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    EditTable("SL1INV.DBF", [](table::Table& t) {
      for (int i = 1; i <= kItems; ++i) {
        ASSERT_OK(t.AppendBlank());
        ASSERT_OK(t.Put("PLU", Value::Char(std::to_string(i))));
        ASSERT_OK(t.Put("MARACT", Value::Number(10)));
        ASSERT_OK(t.Put("NOTES", Value::Memo("note " + std::to_string(i))));
      }
    });
    ASSERT_OK(data::PackAndIndexInventory(where(), "SL1"));
  }

  // Closes the year in a child process that is killed `delay` after it
  // starts, or at fault point `at` when one is given.
  void KilledClose(std::chrono::microseconds delay, const std::string& at) {
    const pid_t pid = fork();
    if (pid == 0) {
      data::DataDir w = where();
      if (!at.empty()) {
        w.fault_hook = [at](std::string_view point) {
          if (point == at) ::kill(::getpid(), SIGKILL);
          return Status::Ok();
        };
      }
      (void)inventory::CloseYear(w, "SL1INV.DBF", "SL1", "SL1-2025.DBF", {});
      _exit(0);
    }
    if (at.empty()) {
      std::this_thread::sleep_for(delay);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }

  // What the next start does before any table is opened.
  void Recover() {
    (void)FinishInterruptedSwaps(dir().string());
    (void)RemoveScratchFiles(dir().string());
  }

  // Whether the data are wholly before or wholly after the close.
  void ExpectWhole(const std::string& trace) {
    SCOPED_TRACE(trace);
    const bool archived = fs::exists(dir() / "SL1-2025.DBF");
    ASSERT_EQ(RecordsOf("SL1INV.DBF"), kItems);
    for (int64_t r : {int64_t{1}, int64_t{kItems / 2}, int64_t{kItems}}) {
      EXPECT_EQ(FieldOf("SL1INV.DBF", r, "MARACT"), archived ? "0" : "10") << r;
      EXPECT_EQ(FieldOf("SL1INV.DBF", r, "NOTES"), "note " + std::to_string(r)) << r;
    }
    if (archived) {
      EXPECT_EQ(RecordsOf("SL1-2025.DBF"), kItems);
      EXPECT_EQ(FieldOf("SL1INV.DBF", kItems, "MARLST"), "10");
    }
  }
};

TEST_F(YearEndRecoveryTest, KilledAtItsStepsTheCloseIsWhollyDoneOrNotAtAll) {
  for (const char* at :
       {"yearend:built", "yearend:renamed-1", "yearend:renamed-2", "yearend:renamed-3"}) {
    KilledClose({}, at);
    Recover();
    ExpectWhole(at);
    fs::remove(dir() / "SL1-2025.DBF");
    SetUp();
  }
}

TEST_F(YearEndRecoveryTest, KilledAtRandomMomentsTheCloseIsWhollyDoneOrNotAtAll) {
  const unsigned seed = std::random_device{}();
  std::printf("random kill delays, seed %u\n", seed);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delay_us(0, 60000);
  for (int trial = 0; trial < 12; ++trial) {
    const int us = delay_us(rng);
    KilledClose(std::chrono::microseconds(us), "");
    Recover();
    ExpectWhole("seed " + std::to_string(seed) + ", kill after " + std::to_string(us) +
                " us");
    if (fs::exists(dir() / "SL1-2025.DBF")) {
      fs::remove(dir() / "SL1-2025.DBF");
      SetUp();
    }
  }
}

}  // namespace
}  // namespace vantor::shell
