/*
 * Opens a print destination as a Sink, and checks beforehand whether opening it would work.
 * OpenSink chooses by the destination's kind: files and devices share FdSink, a serial line is put
 * in raw mode before SerialSink takes it, and commands and PDF jobs go to their own openers.
 * TestDestination switches over the same kinds, so a change in how one is opened may need its
 * match there. When a system call fails, errno is turned at once into a Status naming the place.
 */
#include "platform/device/print_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/device/command_sink.h"
#include "platform/device/file_services.h"
#include "platform/device/pdf_render.h"
#include "platform/device/pdf_sink.h"
#include "platform/device/posix_io.h"
#include "platform/device/programs.h"

namespace vantor::device {
namespace {

namespace fs = std::filesystem;

// A plain file or a device file, written through one descriptor.
class FdSink final : public Sink {
 public:
  FdSink(UniqueFd fd, std::string name, bool sync)
      : fd_(std::move(fd)), name_(std::move(name)), sync_(sync) {}
  // Ends a job that was dropped without Finish; the result has nowhere to go.
  ~FdSink() override { (void)Finish(); }

  Status Write(std::string_view bytes) override {
    return WriteAll(fd_.get(), name_, bytes);
  }

  Status Finish() override {
    if (!fd_) return Status::Ok();
    Status synced;
    // fsync needs the descriptor still open, and can report a write error that write() did not.
    // The close goes ahead even after a failure, and the sync error, being the earlier one, is
    // returned.
    if (sync_ && ::fsync(fd_.get()) != 0)
      synced = ErrnoStatus("cannot sync", name_, errno);
    Status closed = fd_.Close(name_);
    return synced.ok() ? closed : synced;
  }

 private:
  UniqueFd fd_;
  std::string name_;
  bool sync_;  // files are synced at the end of a job, devices are not
};

// A serial line in raw mode: no translation of line ends or other bytes in
// either direction, no echo, eight data bits.
class SerialSink final : public Sink {
 public:
  SerialSink(UniqueFd fd, std::string name)
      : fd_(std::move(fd)), name_(std::move(name)) {}
  ~SerialSink() override { (void)Finish(); }

  Status Write(std::string_view bytes) override {
    return WriteAll(fd_.get(), name_, bytes);
  }

  Status Finish() override {
    if (!fd_) return Status::Ok();
    Status drained;
    // Waits for the queued bytes to be transmitted before the close. An interrupting signal
    // restarts the wait; any other error ends it, and the descriptor is still closed.
    while (::tcdrain(fd_.get()) != 0) {
      if (errno == EINTR) continue;
      drained = ErrnoStatus("cannot send to", name_, errno);
      break;
    }
    Status closed = fd_.Close(name_);
    return drained.ok() ? closed : drained;
  }

 private:
  UniqueFd fd_;
  std::string name_;
};

// POSIX does not promise that a B constant equals its rate, so the number is mapped case by case.
speed_t SpeedConstant(int baud) {
  switch (baud) {
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
  }
  return B0;
}

Status MakeRaw(int fd, const std::string& name, int baud) {
  struct termios tio;
  // Fails on anything that is not a terminal, such as a plain file. The changes start from the
  // current settings, so with baud 0 the line keeps the speed it has.
  if (::tcgetattr(fd, &tio) != 0) return ErrnoStatus("not a serial line:", name, errno);
  ::cfmakeraw(&tio);
  // CLOCAL ignores the modem control lines, so a printer that raises no carrier can still be
  // written to.
  tio.c_cflag |= CLOCAL | CREAD;
  if (baud != 0) {
    ::cfsetispeed(&tio, SpeedConstant(baud));
    ::cfsetospeed(&tio, SpeedConstant(baud));
  }
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
    return ErrnoStatus("cannot set up serial line", name, errno);
  }
  // Opened without waiting for a carrier; writes from here on may wait.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return ErrnoStatus("cannot set up serial line", name, errno);
  }
  return Status::Ok();
}

Result<std::unique_ptr<Sink>> OpenFd(const std::string& path, int flags, bool sync) {
  // O_NOCTTY stops a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
  // the descriptor out of programs run later. The mode counts only with O_CREAT, and the umask
  // reduces it.
  UniqueFd fd(::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0644));
  if (!fd) return ErrnoStatus("cannot open", path, errno);
  struct stat st;
  if (::fstat(fd.get(), &st) == 0 && S_ISDIR(st.st_mode)) {
    return Status::IOError("cannot open " + path + ": it is a folder");
  }
  return std::unique_ptr<Sink>(new FdSink(std::move(fd), path, sync));
}

Result<std::unique_ptr<Sink>> OpenSerial(const Destination& d) {
  std::string name = d.path.string();
  // O_NONBLOCK lets open return with no carrier present; MakeRaw clears it again after setting
  // CLOCAL.
  UniqueFd fd(::open(name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return ErrnoStatus("cannot open", name, errno);
  VANTOR_RETURN_IF_ERROR(MakeRaw(fd.get(), name, d.baud));
  return std::unique_ptr<Sink>(new SerialSink(std::move(fd), name));
}

Status FolderExists(const fs::path& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) return ErrnoStatus("no folder", dir.string(), errno);
  if (!S_ISDIR(st.st_mode)) return Status::IOError(dir.string() + " is not a folder");
  return Status::Ok();
}

Status FolderWritable(const fs::path& dir) {
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    return ErrnoStatus("cannot write to folder", dir.string(), errno);
  }
  return Status::Ok();
}

Status TestFile(const fs::path& path) {
  fs::path file = ResolvePath(path);
  fs::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  VANTOR_RETURN_IF_ERROR(FolderExists(dir));
  struct stat st;
  // An existing file is judged by its own permission, since appending does not change the folder.
  // A missing one would have to be created, which needs the folder writable.
  if (::stat(file.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return Status::IOError(file.string() + " is a folder");
    if (::access(file.c_str(), W_OK) != 0) {
      return ErrnoStatus("cannot write to", file.string(), errno);
    }
    return Status::Ok();
  }
  return FolderWritable(dir);
}

Status TestOpens(const fs::path& path) {
  // Without O_NONBLOCK the test could hang on a serial line that has no carrier.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return ErrnoStatus("cannot open", path.string(), errno);
  return Status::Ok();
}

}  // namespace

Result<std::unique_ptr<Sink>> OpenSink(const Destination& d, const JobContext& context) {
  switch (d.kind) {
    case Destination::Kind::kFile:
      return OpenFd(ResolvePath(d.path).string(), O_WRONLY | O_CREAT | O_APPEND, true);
    case Destination::Kind::kDevice:
      // There is no O_CREAT, so a mistyped device path is an error instead of a new plain file.
      return OpenFd(d.path.string(), O_WRONLY, false);
    case Destination::Kind::kSerial:
      return OpenSerial(d);
    case Destination::Kind::kCommand:
      return StartCommandSink(d.argv);
    case Destination::Kind::kPdf:
      return OpenPdfSink(d, context);
  }
  return Status::InvalidArgument("unknown destination");
}

Result<std::unique_ptr<Sink>> OpenReportFile(const fs::path& file, bool append) {
  int flags = O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC);
  return OpenFd(ResolvePath(file).string(), flags, true);
}

Status TestDestination(const Destination& d) {
  switch (d.kind) {
    case Destination::Kind::kFile:
      return TestFile(d.path);
    case Destination::Kind::kDevice:
    case Destination::Kind::kSerial:
      return TestOpens(d.path);
    case Destination::Kind::kCommand: {
      if (d.argv.empty()) return Status::InvalidArgument("no print command");
      // Only the first word is looked up; the arguments are not checked.
      Result<fs::path> program = FindProgram(d.argv[0]);
      return program.ok() ? Status::Ok() : program.status();
    }
    case Destination::Kind::kPdf:
      if (!PdfBuiltIn()) return Status::NotSupported(kNoPdfOutput);
      VANTOR_RETURN_IF_ERROR(FolderExists(d.path));
      return FolderWritable(d.path);
  }
  return Status::InvalidArgument("unknown destination");
}

}  // namespace vantor::device
