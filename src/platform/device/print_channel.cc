/*
 * Routes printed bytes to the current target, a port or a report file, and tracks the job in
 * progress. Port jobs open lazily: Send calls OpenJob at the first bytes, and CloseSink finishes
 * the sink when the printer is switched off or the target changes. A report file is opened by
 * SelectFile and stays open when the printer is switched off. The first failure is kept in
 * `job_error_`, blocks further sending, and is cleared by CloseSink.
 */
#include "platform/device/print_channel.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/device/file_services.h"
#include "platform/device/posix_io.h"

namespace vantor::device {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kFormFeed = "\f";

// The same failure with `prefix` put before its message.
Status Prefixed(std::string_view prefix, const Status& s) {
  // A message "no folder" from LPT2 becomes "LPT2: no folder"; the code is kept, so callers can
  // still tell the kinds of failure apart.
  std::string msg = std::string(prefix) + ": " + s.message();
  switch (s.code()) {
    case Status::Code::kOk:
      return s;
    case Status::Code::kNotFound:
      return Status::NotFound(msg);
    case Status::Code::kCorruption:
      return Status::Corruption(msg);
    case Status::Code::kIOError:
      return Status::IOError(msg);
    case Status::Code::kInvalidArgument:
      return Status::InvalidArgument(msg);
    case Status::Code::kNotSupported:
      return Status::NotSupported(msg);
    case Status::Code::kLocked:
      return Status::Locked(msg);
    case Status::Code::kDamaged:
      return Status::Damaged(msg);
  }
  return Status::IOError(msg);
}

// Returns a reference to one of its arguments, so the result must be copied before a temporary
// passed in dies.
const Status& FirstError(const Status& a, const Status& b) { return a.ok() ? b : a; }

}  // namespace

PrintChannel::PrintChannel(DeviceSettings settings) : settings_(std::move(settings)) {}

PrintChannel::~PrintChannel() { (void)CloseSink(); }

Status PrintChannel::SetPrinter(bool on) {
  printer_ = on;
  return on ? Status::Ok() : EndJob();
}

Status PrintChannel::SelectPort(std::string_view name) {
  std::optional<Port> port = ParsePort(name);
  if (!port) {
    return Status::InvalidArgument("no port \"" + std::string(name) +
                                   "\" (use LPT1, LPT2, LPT3, COM1, COM2 or PRN)");
  }
  return SelectPort(*port);
}

Status PrintChannel::SelectPort(Port port) {
  // Selecting the current port again leaves its job running.
  if (target_.kind == Target::Kind::kPort && target_.port == port) return Status::Ok();
  // Comes before the change of target, because CloseSink labels a failure with the port still in
  // `target_`.
  Status ended = CloseSink();
  target_ = Target{};
  target_.port = port;
  return ended;
}

Status PrintChannel::SelectFile(const std::filesystem::path& file, FileMode mode) {
  std::filesystem::path resolved = ResolvePath(file);
  // Appending to the report file already open goes on with the same sink. In any other mode the
  // file is closed and opened anew.
  if (mode == FileMode::kAppend && to_file() && target_.file == resolved && sink_) {
    return Status::Ok();
  }
  Status ended = CloseSink();
  Result<std::unique_ptr<Sink>> opened =
      OpenReportFile(resolved, mode == FileMode::kAppend);
  if (!opened.ok()) {
    // The old sink is already gone, so a failed open falls back to the default target. The error
    // of the job just ended takes precedence over the one from opening.
    target_ = Target{};
    return FirstError(ended, opened.status());
  }
  sink_ = std::move(*opened);
  target_ = Target{};
  target_.kind = Target::Kind::kFile;
  target_.file = resolved;
  // The new file is in use even when this is a failure; the status belongs to the target that was
  // left.
  return ended;
}

Status PrintChannel::Restore(const Target& saved) {
  if (saved.kind == Target::Kind::kPort) return SelectPort(saved.port);
  // Append mode keeps what was printed to the file before the target was changed.
  return SelectFile(saved.file, FileMode::kAppend);
}

Status PrintChannel::PrintLine(std::string_view text) {
  std::string line;
  line.reserve(kCrLf.size() + text.size());
  line.append(kCrLf).append(text);
  return Print(line);
}

Status PrintChannel::Print(std::string_view bytes) {
  // The echo does not depend on the printer, so text reaches the console with the printer off or
  // the job failed.
  if (console_ && echo_) echo_(bytes);
  return printer_ ? Send(bytes) : Status::Ok();
}

// Goes straight to Send, so the form feed is neither echoed nor held back when the printer is off.
// With no job open on a port, it starts one.
Status PrintChannel::Eject() { return Send(kFormFeed); }

// Sends the file's bytes unchanged in pieces of up to 64 KiB, without echo and whether or not the
// printer is on. It stops at the first piece that fails.
Status PrintChannel::PrintFile(const std::filesystem::path& file) {
  std::filesystem::path resolved = ResolvePath(file);
  UniqueFd fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return ErrnoStatus("cannot open", resolved.string(), errno);
  std::string buf(1 << 16, '\0');
  for (;;) {
    ssize_t r = ::read(fd.get(), buf.data(), buf.size());
    if (r < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus("cannot read", resolved.string(), errno);
    }
    if (r == 0) return Status::Ok();
    VANTOR_RETURN_IF_ERROR(Send(std::string_view(buf.data(), static_cast<size_t>(r))));
  }
}

Status PrintChannel::TestReady() const {
  if (to_file()) {
    if (!job_error_.ok()) return job_error_;
    return sink_ ? Status::Ok() : Status::IOError("no report file open");
  }
  if (sink_ && job_error_.ok()) return Status::Ok();  // the job holds it open
  // With no healthy job open the port's destination is tested afresh, so a port can be ready again
  // while the failed job's error is still kept.
  Status s = TestDestination(settings_.port(target_.port));
  return s.ok() ? s : Prefixed(PortLabel(), s);
}

Status PrintChannel::EndJob() {
  // The file stays open for later output, and its error is reported here without being cleared.
  if (to_file()) return job_error_;
  return CloseSink();
}

Status PrintChannel::Send(std::string_view bytes) {
  // After a failure nothing more is written until CloseSink resets the error, so a job does not
  // resume with a gap in it.
  if (!job_error_.ok()) return job_error_;
  if (!sink_) {
    Status opened = OpenJob();
    if (!opened.ok()) return job_error_ = opened;
  }
  Status s = sink_->Write(bytes);
  if (!s.ok()) job_error_ = to_file() ? s : Prefixed(PortLabel(), s);
  return job_error_;
}

Status PrintChannel::OpenJob() {
  // SelectFile opens report files itself, so a missing sink is an error here and not a reason to
  // open one.
  if (to_file())
    return Status::IOError("report file " + target_.file.string() + " is not open");
  const JobContext context = job_context_ ? job_context_() : JobContext{};
  Result<std::unique_ptr<Sink>> sink = OpenSink(settings_.port(target_.port), context);
  if (!sink.ok()) return Prefixed(PortLabel(), sink.status());
  sink_ = std::move(*sink);
  return Status::Ok();
}

Status PrintChannel::CloseSink() {
  Status finished;
  if (sink_) {
    finished = sink_->Finish();
    if (!finished.ok() && !to_file()) finished = Prefixed(PortLabel(), finished);
    sink_.reset();
  }
  // An error from opening or writing wins over one from finishing, as it came first.
  Status result = FirstError(job_error_, finished);
  job_error_ = Status::Ok();
  return result;
}

std::string PrintChannel::PortLabel() const {
  return std::string(PortName(target_.port));
}

}  // namespace vantor::device
