#include "platform/device/data_dir_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::device {
namespace {

// What a second program on the directory gets, tried in a child process:
// 0 when it got the lock, 1 when refused with a message naming the
// directory, 2 otherwise.
int SecondProgram(const std::filesystem::path& dir) {
  const pid_t pid = fork();
  if (pid == 0) {
    Result<DataDirLock> lock = DataDirLock::Acquire(dir);
    if (lock.ok()) _exit(0);
    const bool named =
        lock.status().IsLocked() &&
        lock.status().message() ==
            "another VANTOR is already running on the data directory " + dir.string();
    _exit(named ? 1 : 2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataDirLockTest, SecondProgramIsRefusedWhileTheFirstRuns) {
  testing::ScratchDir dir;
  {
    Result<DataDirLock> first = DataDirLock::Acquire(dir.path());
    ASSERT_OK(first.status());
    EXPECT_EQ(SecondProgram(dir.path()), 1);
    EXPECT_TRUE(DataDirLock::Acquire(dir.path()).status().IsLocked());  // same process
  }
  EXPECT_EQ(SecondProgram(dir.path()), 0);  // the first one ended
}

// A program killed with SIGKILL leaves VANTOR.LCK behind but not its lock.
TEST(DataDirLockTest, FileLeftByAKilledProgramIsNoObstacle) {
  testing::ScratchDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    Result<DataDirLock> lock = DataDirLock::Acquire(dir.path());
    (void)!write(ready[1], lock.ok() ? "y" : "n", 1);
    pause();
    _exit(0);
  }
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  ASSERT_EQ(got, 'y');
  EXPECT_EQ(SecondProgram(dir.path()), 1);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_TRUE(std::filesystem::exists(dir / kDataDirLockFile));
  EXPECT_OK(DataDirLock::Acquire(dir.path()).status());
}

TEST(DataDirLockTest, MissingDirectoryIsAnError) {
  testing::ScratchDir dir;
  Status s = DataDirLock::Acquire(dir / "nowhere").status();
  EXPECT_FALSE(s.ok());
  EXPECT_FALSE(s.IsLocked());
}

}  // namespace
}  // namespace vantor::device
