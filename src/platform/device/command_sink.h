// A print job fed to a program's standard input (the system spooler, e.g.
// "lp -o raw"). Internal to platform/device; see print_sink.h.
#ifndef VANTOR_PLATFORM_DEVICE_COMMAND_SINK_H_
#define VANTOR_PLATFORM_DEVICE_COMMAND_SINK_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/device/print_sink.h"

namespace vantor::device {

// Starts argv[0] (found as FindProgram does) with the arguments as given,
// no shell in between: its standard input is the job, its standard output
// is thrown away, its error output is kept for the report of a failure.
// IOError "print command lp cannot start: ..." when it cannot be started.
Result<std::unique_ptr<Sink>> StartCommandSink(const std::vector<std::string>& argv);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_COMMAND_SINK_H_
