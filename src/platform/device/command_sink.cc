/*
 * Runs a program and feeds it a print job through a pipe. StartCommandSink finds the program, sets
 * up its standard streams and spawns it; the CommandSink it returns owns the process id, the
 * pipe's write end and an in-memory file with the error output. Write sends bytes down the pipe,
 * and Finish closes it, waits for the program and turns its exit into a Status. A failed write
 * goes through Finish too, so that the program's own complaint can be reported.
 */
#include "platform/device/command_sink.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/device/posix_io.h"
#include "platform/device/programs.h"

extern char** environ;

namespace vantor::device {
namespace {

// Writes to a pipe whose reader may be gone without the process dying of
// SIGPIPE: the signal is blocked for the write, and one it raised is taken
// off the pending set before the mask is restored. EPIPE comes back as an
// error instead.
Status WriteToPipe(int fd, const std::string& name, std::string_view bytes) {
  sigset_t pipe_only, old;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE pending before the write was not raised by it, so it is noted here and left in
  // place.
  bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old);
  Status s = WriteAll(fd, name, bytes);
  if (!s.ok() && !was_pending) {
    struct timespec no_wait = {0, 0};
    // The zero timeout makes this a poll, which ends as soon as no SIGPIPE is pending.
    while (sigtimedwait(&pipe_only, nullptr, &no_wait) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return s;
}

// The first line of what the command wrote to its error output, if any.
std::string FirstErrorLine(int fd) {
  char buf[512];
  // The command shares this descriptor's file offset, which its writes move forward; pread starts
  // at 0 regardless.
  ssize_t n = ::pread(fd, buf, sizeof buf, 0);
  if (n <= 0) return "";
  std::string_view text(buf, static_cast<size_t>(n));
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return "";
  text.remove_prefix(start);
  text = text.substr(0, text.find_first_of("\r\n"));
  return std::string(text);
}

class CommandSink final : public Sink {
 public:
  CommandSink(std::string name, pid_t pid, UniqueFd input, UniqueFd errors)
      : name_(std::move(name)),
        pid_(pid),
        input_(std::move(input)),
        errors_(std::move(errors)) {}
  // The result is lost here, so a caller who wants to know of a failure must call Finish first.
  ~CommandSink() override { (void)Finish(); }

  Status Write(std::string_view bytes) override {
    if (pid_ < 0) return Status::IOError("print command " + name_ + " has ended");
    Status s = WriteToPipe(input_.get(), name_, bytes);
    if (s.ok()) return s;
    // This leaves pid_ at -1, so later writes get the "has ended" error.
    Status ended = Finish();
    if (!ended.ok()) return ended;
    return Status::IOError("print command " + name_ + " stopped reading its input");
  }

  Status Finish() override {
    if (pid_ < 0) return Status::Ok();
    // Must come before the wait: a command that reads to the end of its input would not exit while
    // the pipe is open.
    input_.Reset();
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(pid_, &status, 0);
    } while (r < 0 && errno == EINTR);
    // Cleared before any return below, since the id of a reaped process may be reused; a second
    // Finish then returns Ok without waiting.
    pid_ = -1;
    if (r < 0) return ErrnoStatus("cannot wait for print command", name_, errno);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Status::Ok();
    std::string how = WIFEXITED(status)
                          ? "exit status " + std::to_string(WEXITSTATUS(status))
                          : "ended by signal " + std::to_string(WTERMSIG(status));
    std::string said = FirstErrorLine(errors_.get());
    return Status::IOError("print command " + name_ + " failed (" + how + ")" +
                           (said.empty() ? "" : ": " + said));
  }

 private:
  std::string name_;
  pid_t pid_;
  UniqueFd input_;
  UniqueFd errors_;
};

// posix_spawn's setup objects, released however Spawn returns.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
};

}  // namespace

Result<std::unique_ptr<Sink>> StartCommandSink(const std::vector<std::string>& argv) {
  if (argv.empty()) return Status::InvalidArgument("no print command");
  const std::string& name = argv[0];
  auto cannot_start = [&](std::string_view why) {
    return Status::IOError("print command " + name +
                           " cannot start: " + std::string(why));
  };
  Result<std::filesystem::path> program = FindProgram(name);
  if (!program.ok()) return cannot_start(program.status().message());

  int pipe_fds[2];
  // Close-on-exec keeps the write end out of the command, which would otherwise hold its own input
  // open and never see its end. The dup2 copies below do not inherit the flag.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return cannot_start(std::strerror(errno));
  UniqueFd read_end(pipe_fds[0]), write_end(pipe_fds[1]);
  // A file in memory, not a second pipe: nobody reads the error output until the command ends, and
  // a full pipe would block it.
  UniqueFd errors(::memfd_create("vantor-print-errors", MFD_CLOEXEC));
  if (!errors) return cannot_start(std::strerror(errno));

  SpawnSetup setup;
  posix_spawn_file_actions_adddup2(&setup.actions, read_end.get(), STDIN_FILENO);
  posix_spawn_file_actions_addopen(&setup.actions, STDOUT_FILENO, "/dev/null", O_WRONLY,
                                   0);
  posix_spawn_file_actions_adddup2(&setup.actions, errors.get(), STDERR_FILENO);
  // The command starts with no blocked signals and SIGPIPE at its default,
  // whatever this program has set for itself.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&setup.attr, &none);
  posix_spawnattr_setsigdefault(&setup.attr, &defaults);
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  // posix_spawn returns its error number instead of setting errno. The path found is what runs,
  // while argv[0] stays as given.
  int rc = ::posix_spawn(&pid, program->c_str(), &setup.actions, &setup.attr, args.data(),
                         environ);
  if (rc != 0) return cannot_start(std::strerror(rc));
  // With a reader left open here, writing to a command that has gone would fill the pipe and block
  // instead of giving EPIPE.
  read_end.Reset();
  return std::unique_ptr<Sink>(
      new CommandSink(name, pid, std::move(write_end), std::move(errors)));
}

}  // namespace vantor::device
