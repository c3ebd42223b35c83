// PrintChannel: the program's printed output as one byte stream, with the
// switches the reports and the point of sale use: printer output on/off,
// screen echo (console) on/off, and where printer output goes — a port of
// devices.cfg (LPT1 ... COM2, PRN) or a report text file in the printer's
// place.
//
// Bytes pass exactly as produced: code page 437 text and control strings
// are not translated. Every printed line is begun with CR LF; control
// strings go without a line end; an eject is a form feed (0x0C).
//
// A port's job starts with its first byte and ends when printer output is
// switched off, when output moves elsewhere, or at EndJob(): a file or
// device is closed then, a print command gets the end of its input and is
// waited for. The first failure of a job (a device gone, a command that
// ended badly) is returned by that call, by every later output call of the
// job, and by the call that ends the job; nothing more is written until
// then. A report file stays open until output moves elsewhere.
#ifndef VANTOR_PLATFORM_DEVICE_PRINT_CHANNEL_H_
#define VANTOR_PLATFORM_DEVICE_PRINT_CHANNEL_H_

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/base/status.h"
#include "platform/device/device_settings.h"
#include "platform/device/print_sink.h"

namespace vantor::device {

class PrintChannel {
 public:
  // Where printer output goes.
  struct Target {
    enum class Kind { kPort, kFile };
    Kind kind = Kind::kPort;
    Port port = Port::kPrn;      // kPort
    std::filesystem::path file;  // kFile: the report file

    friend bool operator==(const Target&, const Target&) = default;
  };

  enum class FileMode {
    kNew,     // emptied (created when missing)
    kAppend,  // continued at its end (created when missing)
  };

  // Starts with printer output off, screen echo on, output to PRN.
  explicit PrintChannel(DeviceSettings settings);
  // Ends the job in progress; its result is lost (use EndJob() first).
  ~PrintChannel();
  PrintChannel(const PrintChannel&) = delete;
  PrintChannel& operator=(const PrintChannel&) = delete;

  // The screen layer's writer for echoed output. It receives the bytes as
  // the printer would (CR LF before each line). No echo while unset.
  void set_echo(std::function<void(std::string_view)> echo) { echo_ = std::move(echo); }
  void set_console(bool on) { console_ = on; }
  // What a port's job takes from the running program when it starts (the
  // time, the printer strings in use). Unset: the machine's clock and no
  // printer strings.
  void set_job_context(std::function<JobContext()> context) {
    job_context_ = std::move(context);
  }
  bool console() const { return console_; }

  // Printer output on or off. Switching off ends the port's job and returns
  // its result.
  Status SetPrinter(bool on);
  bool printer() const { return printer_; }

  const Target& target() const { return target_; }
  // True while a report text file stands in for the printer.
  bool to_file() const { return target_.kind == Target::Kind::kFile; }
  // True while output goes to a port that makes each job a PDF file, which
  // is set 132 columns wide when its lines need it.
  bool to_pdf() const {
    return target_.kind == Target::Kind::kPort &&
           settings_.port(target_.port).kind == Destination::Kind::kPdf;
  }

  // Output to a port, given as the program names it ("LPT1", "com2 ",
  // "PRN"); InvalidArgument for any other name, with output left where it
  // was. Choosing the port already in use changes nothing.
  Status SelectPort(std::string_view name);
  Status SelectPort(Port port);
  // Output to a report text file. The file is opened at once (IOError when
  // it cannot be, output then going to PRN).
  Status SelectFile(const std::filesystem::path& file, FileMode mode);
  // "Printer file off": the report file is closed, output goes to PRN.
  Status SelectPrinter() { return SelectPort(Port::kPrn); }
  // Back to a target saved from target(): a report file is continued at its
  // end, never emptied.
  Status Restore(const Target& saved);

  // Output calls. PrintLine and Print follow the switches: the bytes go to
  // the screen echo when the console is on and to the target when printer
  // output is on. Eject and PrintFile always go to the target, never to
  // the screen.
  //
  // CR LF, then `text`.
  Status PrintLine(std::string_view text);
  // `bytes` as they are: control strings, text without a line end.
  Status Print(std::string_view bytes);
  // A form feed (0x0C).
  Status Eject();
  // The file's bytes, unchanged. NotFound when it is missing.
  Status PrintFile(const std::filesystem::path& file);

  // "Printer ready": whether the target in use could take output now. Ok,
  // or a Status saying what is wrong, prefixed with the port's name
  // ("LPT1: cannot open /dev/usb/lp0: No such device"). Writes nothing.
  Status TestReady() const;
  bool Ready() const { return TestReady().ok(); }

  // Ends the port's job in progress (see above); Ok when there is none.
  // A report file is not closed by it; its first failure, if any, is
  // returned.
  Status EndJob();

  const DeviceSettings& settings() const { return settings_; }

 private:
  Status Send(std::string_view bytes);  // to the target
  Status OpenJob();
  Status CloseSink();
  std::string PortLabel() const;

  DeviceSettings settings_;
  std::function<void(std::string_view)> echo_;
  std::function<JobContext()> job_context_;
  bool console_ = true;
  bool printer_ = false;
  Target target_;
  std::unique_ptr<Sink> sink_;  // the job (port) or the open report file
  Status job_error_;            // first failure of the job in progress
};

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_PRINT_CHANNEL_H_
