// Where the printer ports and floppy drives of the program go on this
// machine, read from the plain-text settings file `devices.cfg` in the data
// directory. The file documents itself; docs/formats/devices.md describes it.
#ifndef VANTOR_PLATFORM_DEVICE_DEVICE_SETTINGS_H_
#define VANTOR_PLATFORM_DEVICE_DEVICE_SETTINGS_H_

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace vantor::device {

// The printer ports a program text can name.
enum class Port { kLpt1, kLpt2, kLpt3, kCom1, kCom2, kPrn };
inline constexpr int kPortCount = 6;

// "LPT1", "LPT2", "LPT3", "COM1", "COM2", "PRN".
std::string_view PortName(Port port);
// A port name as the program passes it: any case, blanks around allowed
// ("LPT1", "com2 "). nullopt for anything else, the empty text included.
std::optional<Port> ParsePort(std::string_view text);

// The paper a PDF page is the size of.
enum class Paper { kLetter, kA4 };

// Where the bytes sent to one port go.
struct Destination {
  enum class Kind {
    kFile,     // appended to a plain file
    kDevice,   // written to a device file (/dev/usb/lp0)
    kSerial,   // written to a serial line opened raw (/dev/ttyS0)
    kCommand,  // fed to a program's standard input, one run per job
    kPdf,      // each job a PDF file in a folder
  };
  Kind kind = Kind::kFile;
  std::filesystem::path path;     // kFile, kDevice, kSerial: absolute; kPdf: the folder
  std::vector<std::string> argv;  // kCommand: program, then its arguments
  int baud = 0;                   // kSerial: line speed, 0 keeps the current one
  Paper paper = Paper::kLetter;   // kPdf
  // kPdf: the port its files are named after, the one whose line set it
  // ("LPT1" for PRN = port LPT1 too).
  std::string name = {};

  friend bool operator==(const Destination&, const Destination&) = default;
};

struct DeviceSettings {
  std::array<Destination, kPortCount> ports;  // indexed by Port
  std::filesystem::path drive_a;              // absolute folder for A:
  std::filesystem::path drive_b;              // absolute folder for B:

  const Destination& port(Port p) const { return ports[static_cast<int>(p)]; }
  // Folder of drive "A:" or "B:" ("a", "B:" and the drive numbers 1 and 2
  // are accepted too); InvalidArgument for any other drive.
  Result<std::filesystem::path> Drive(std::string_view drive) const;
  Result<std::filesystem::path> Drive(int drive_number) const;
};

// Free bytes on floppy drive 1 (A:) or 2 (B:), read from the file system
// holding the drive's folder. A failed query (no folder, a drive number
// other than 1 or 2) gives 65535 times the drive number: 65535 for A:,
// 131070 for B:, the figures the backup screens test for.
uint64_t FloppyFreeBytes(const DeviceSettings& settings, int drive_number);

inline constexpr std::string_view kDeviceSettingsFileName = "devices.cfg";

// The settings that hold for every name the file leaves out: each port a
// file named after it in the data directory ("LPT2.PRN"), PRN the same as
// LPT1, drives A: and B: the folders "A" and "B" of the data directory.
DeviceSettings BuiltInDeviceSettings(const std::filesystem::path& data_dir);

// Reads the text of a settings file. Relative paths are taken in
// `data_dir`. A bad line is InvalidArgument naming it:
// "devices.cfg:7: unknown port or drive "LPT4"" (`label` comes first).
Result<DeviceSettings> ParseDeviceSettings(
    std::string_view text, const std::filesystem::path& data_dir,
    std::string_view label = kDeviceSettingsFileName);

// The commented file written on first start. LPT1 goes to the system print
// spooler ("command lp -o raw") when `spooler_installed`, else to the file
// LPT1.PRN; everything else has its built-in setting.
std::string DefaultDeviceSettingsText(bool spooler_installed);

// Reads `data_dir`/devices.cfg (found in any case of its name). When there
// is none, writes DefaultDeviceSettingsText (spooler: whether `lp` is found
// on PATH) and creates the folders of drives A: and B:, then reads that.
// IOError when the file cannot be read or written; InvalidArgument for a
// bad line as above.
Result<DeviceSettings> LoadDeviceSettings(const std::filesystem::path& data_dir);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_DEVICE_SETTINGS_H_
