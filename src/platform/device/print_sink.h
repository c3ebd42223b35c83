// The places printed bytes can be written to: a plain file, a device file,
// a serial line or a print command. Used by PrintChannel; callers of the
// device layer normally use that instead.
#ifndef VANTOR_PLATFORM_DEVICE_PRINT_SINK_H_
#define VANTOR_PLATFORM_DEVICE_PRINT_SINK_H_

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/device/device_settings.h"
#include "platform/value/date.h"

namespace vantor::device {

// One print job in progress at one place. Bytes pass unchanged.
class Sink {
 public:
  virtual ~Sink() = default;
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  // Writes all of `bytes`. IOError when the place refuses them (a print
  // command that stopped reading reports how it ended).
  virtual Status Write(std::string_view bytes) = 0;
  // Ends the job: a file or device is closed, a serial line drained and
  // closed, a print command's input closed and the command waited for; a
  // command ending with a non-zero status, or by a signal, is an IOError
  // holding the first line it wrote to its error output. Call once; the
  // destructor does the same when it was not called, losing the result.
  virtual Status Finish() = 0;

 protected:
  Sink() = default;
};

// A moment of the program's clock.
struct JobTime {
  value::Date date;
  int seconds_of_day = 0;
};

// What a job takes from the running program besides its bytes: a PDF job
// is named after the time it started, and lays out its pages knowing the
// printer strings in use.
struct JobContext {
  std::optional<JobTime> started;  // nullopt: the machine's clock
  std::string compressed;          // the compressed-print string
  std::string reset;               // the printer reset string
};

// Starts a job at `destination` (a file is opened for appending; a command
// is started with the job's bytes to come on its standard input, its
// standard output thrown away; a PDF job gathers its bytes and writes its
// file when it finishes). IOError, naming the place, when that fails.
Result<std::unique_ptr<Sink>> OpenSink(const Destination& destination,
                                       const JobContext& context = {});

// A report file standing in for the printer: created empty (`append`
// false) or continued at its end (`append` true, created when missing).
// The path's last component is found in any case.
Result<std::unique_ptr<Sink>> OpenReportFile(const std::filesystem::path& file,
                                             bool append);

// Whether a job could start at `destination` now: a file's folder is
// writable (and the file itself, when it exists); a device or serial line
// opens for writing; a command's program exists and may be run; a PDF
// folder may be written to (and this program was built with PDF output). Ok, or an
// IOError/NotFound saying what is wrong. Writes nothing.
Status TestDestination(const Destination& destination);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_PRINT_SINK_H_
