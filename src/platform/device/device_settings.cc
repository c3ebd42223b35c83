/*
 * Turns the text of a settings file into a complete set of port destinations and drive folders,
 * and writes a default file when there is none. Parsing starts from the built-in settings and
 * replaces them line by line; the first bad line ends it with an error. A port that points at
 * another port is only noted during that pass and resolved after the last line, so it may stand
 * before the line it refers to. On a first start the default text goes through the same parser
 * before it is written to disk.
 */
#include "platform/device/device_settings.h"

#include <system_error>

#include "platform/device/file_services.h"
#include "platform/device/programs.h"
#include "platform/device/settings_lexer.h"

namespace vantor::device {
namespace {

namespace fs = std::filesystem;

// Indexed by the value of Port: PortName and ParsePort cast between the two, so the order here
// must match the enum.
constexpr std::array<std::string_view, kPortCount> kPortNames = {"LPT1", "LPT2", "LPT3",
                                                                 "COM1", "COM2", "PRN"};
constexpr int kDriveCount = 2;
// The same speeds are spelled out in the error message of ParsePortLine and in the default file's
// text; a change here belongs there too.
constexpr int kSpeeds[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Strips spaces and tabs from both ends and raises only ASCII letters, so the result does not
// depend on the locale and other bytes pass through unchanged.
std::string UpperTrimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// A drive letter "A", "A:", "b:" as 0 (A:) or 1 (B:).
std::optional<int> ParseDrive(std::string_view text) {
  std::string d = UpperTrimmed(text);
  // " b: " arrives here as "B:" and becomes "B". A lone ":" is too short to lose its colon and
  // ends as nullopt, as does the empty text.
  if (d.size() == 2 && d[1] == ':') d.pop_back();
  if (d == "A") return 0;
  if (d == "B") return 1;
  return std::nullopt;
}

// `dir` made absolute against the current directory (as given when that
// cannot be read).
fs::path Absolute(const fs::path& dir) {
  std::error_code ec;
  fs::path abs = fs::absolute(dir, ec);
  return ec ? dir : abs;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Reads the lines of a settings file into DeviceSettings, starting from the
// built-in settings and remembering where each name was set.
class Parser {
 public:
  // One Parser serves one text: the line numbers and references it gathers are not cleared between
  // calls to Parse.
  Parser(std::string_view label, const fs::path& data_dir)
      : label_(label),
        data_dir_(Absolute(data_dir)),
        settings_(BuiltInDeviceSettings(data_dir_)) {}

  Result<DeviceSettings> Parse(std::string_view text) {
    int number = 0;
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      // The last line needs no newline. A text that ends in one gives no extra empty line, because
      // pos then equals the size and the loop stops.
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(pos, end - pos);
      pos = end + 1;
      ++number;
      // Accepts files with CR LF line ends; the CR would otherwise reach the word splitter as part
      // of the value.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      VANTOR_RETURN_IF_ERROR(ParseLine(number, line));
    }
    VANTOR_RETURN_IF_ERROR(ResolvePortReferences());
    return settings_;
  }

 private:
  // A port set with "port NAME", resolved once every line is read.
  struct Reference {
    // Line of the "port" setting, used when a loop is reported; 0 for the reference PRN gets
    // without a line of its own.
    int line = 0;
    // Empty while the port has a destination of its own.
    std::optional<Port> to;
  };

  Status Error(int line, std::string_view msg) const {
    return Status::InvalidArgument(label_ + ":" + std::to_string(line) + ": " +
                                   std::string(msg));
  }

  fs::path InDataDir(const std::string& path) const {
    fs::path p(path);
    // With the data directory /srv/v, "../out" becomes /srv/out. The dots are folded by text
    // alone, without asking the file system, so symbolic links are not followed here. An absolute
    // path is kept exactly as written.
    return p.is_absolute() ? p : (data_dir_ / p).lexically_normal();
  }

  Status ParseLine(int n, std::string_view line) {
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return Status::Ok();
    // The first "=" splits the line, so a path or program argument may hold further ones. A "#"
    // after the first word is not a comment at this level; it goes to the word splitter with the
    // rest.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return Error(n, "expected NAME = KIND VALUE");
    std::string name = UpperTrimmed(line.substr(0, eq));
    Result<std::vector<std::string>> words = SplitSettingWords(line.substr(eq + 1));
    if (!words.ok()) return Error(n, words.status().message());
    if (words->empty()) return Error(n, "no setting after \"=\" for " + name);
    if (std::optional<int> drive = ParseDrive(name))
      return ParseDriveLine(n, *drive, *words);
    if (std::optional<Port> port = ParsePort(name))
      return ParsePortLine(n, *port, *words);
    // Kept apart from the message below so that a line such as "= file X" is told the expected
    // form instead of being told about an unknown empty name.
    if (name.empty()) return Error(n, "expected NAME = KIND VALUE");
    return Error(n, "unknown port or drive " + Quoted(name) +
                        " (use LPT1, LPT2, LPT3, COM1, COM2, PRN, A: or B:)");
  }

  // Refuses a second line for the same name. Ports use slots 0 to 5 and the drives follow, A: in 6
  // and B: in 7. Since "LPT1" and "lpt1" share a slot, they count as the same name.
  Status NoteSet(int n, int slot, std::string_view name) {
    if (set_on_[slot] != 0) {
      return Error(n, std::string(name) + " is set twice (first on line " +
                          std::to_string(set_on_[slot]) + ")");
    }
    set_on_[slot] = n;
    return Status::Ok();
  }

  Status ParseDriveLine(int n, int drive, const std::vector<std::string>& words) {
    std::string drive_name = drive == 0 ? "A:" : "B:";
    VANTOR_RETURN_IF_ERROR(NoteSet(n, kPortCount + drive, drive_name));
    std::string kind = UpperTrimmed(words[0]);
    if (kind != "DIR") {
      return Error(n, "unknown kind " + Quoted(words[0]) + " for drive " + drive_name +
                          " (use dir)");
    }
    if (words.size() != 2 || words[1].empty())
      return Error(n, "\"dir\" takes one folder");
    (drive == 0 ? settings_.drive_a : settings_.drive_b) = InDataDir(words[1]);
    return Status::Ok();
  }

  Status ParsePortLine(int n, Port port, const std::vector<std::string>& words) {
    int slot = static_cast<int>(port);
    // The mark also tells ResolvePortReferences whether PRN had a line of its own.
    VANTOR_RETURN_IF_ERROR(NoteSet(n, slot, PortName(port)));
    std::string kind = UpperTrimmed(words[0]);
    // Starts from the defaults, not from the built-in setting of the port, so fields the chosen
    // kind does not use keep their default values.
    Destination d;
    if (kind == "FILE" || kind == "DEVICE") {
      if (words.size() != 2 || words[1].empty()) {
        return Error(n, Quoted(words[0]) + " takes one path");
      }
      d.kind = kind == "FILE" ? Destination::Kind::kFile : Destination::Kind::kDevice;
      d.path = InDataDir(words[1]);
    } else if (kind == "SERIAL") {
      if (words.size() < 2 || words.size() > 3 || words[1].empty()) {
        return Error(n, "\"serial\" takes a path and, optionally, a speed");
      }
      d.kind = Destination::Kind::kSerial;
      d.path = InDataDir(words[1]);
      if (words.size() == 3) {
        // The speed is compared as text, so "09600" is refused although it has the same number. No
        // entry in the table is 0, which lets a baud still at 0 mean that nothing matched.
        for (int speed : kSpeeds) {
          if (words[2] == std::to_string(speed)) d.baud = speed;
        }
        if (d.baud == 0) {
          return Error(
              n, "unsupported speed " + Quoted(words[2]) +
                     " (use 1200, 2400, 4800, 9600, 19200, 38400, 57600 or 115200)");
        }
      }
    } else if (kind == "COMMAND") {
      if (words.size() < 2 || words[1].empty())
        return Error(n, "\"command\" needs a program");
      d.kind = Destination::Kind::kCommand;
      d.argv.assign(words.begin() + 1, words.end());
      // A bare name such as "lp" stays as it is for a search of PATH, while "bin/print" becomes an
      // absolute path under the data directory. The arguments are passed on untouched, even when
      // they look like paths.
      if (d.argv[0].find('/') != std::string::npos)
        d.argv[0] = InDataDir(d.argv[0]).string();
    } else if (kind == "PDF") {
      if (words.size() < 2 || words.size() > 3 || words[1].empty()) {
        return Error(n, "\"pdf\" takes a folder and, optionally, a4 or letter");
      }
      d.kind = Destination::Kind::kPdf;
      d.path = InDataDir(words[1]);
      d.name = PortName(port);
      if (words.size() == 3) {
        const std::string paper = UpperTrimmed(words[2]);
        if (paper != "A4" && paper != "LETTER") {
          return Error(n, "unknown paper " + Quoted(words[2]) + " (use a4 or letter)");
        }
        d.paper = paper == "A4" ? Paper::kA4 : Paper::kLetter;
      }
    } else if (kind == "PORT") {
      if (words.size() != 2) return Error(n, "\"port\" takes one port name");
      std::optional<Port> to = ParsePort(words[1]);
      if (!to) return Error(n, "unknown port " + Quoted(words[1]));
      // Catches only the one-step loop, where the line itself is enough to tell; longer ones show
      // up once all lines are read.
      if (*to == port)
        return Error(n, std::string(PortName(port)) + " cannot refer to itself");
      // Returns without storing a destination: the port keeps its built-in entry until
      // ResolvePortReferences puts the target's setting in its place.
      references_[slot] = Reference{n, to};
      return Status::Ok();
    } else {
      return Error(n, "unknown kind " + Quoted(words[0]) +
                          " (use file, device, serial, command, pdf or port)");
    }
    settings_.ports[slot] = std::move(d);
    return Status::Ok();
  }

  // A reference takes the setting of the port it names, following further
  // references; PRN left out of the file follows LPT1. A loop is refused.
  Status ResolvePortReferences() {
    int prn = static_cast<int>(Port::kPrn);
    // Must wait until all lines are read, as PRN may be set on the last one. The line number 0
    // never reaches an error message: a loop that PRN enters through LPT1 is found first when i is
    // LPT1.
    if (set_on_[prn] == 0) references_[prn] = Reference{0, Port::kLpt1};
    std::array<Destination, kPortCount> resolved = settings_.ports;
    for (int i = 0; i < kPortCount; ++i) {
      int at = i;
      // Among six ports a chain without a loop follows at most five references, so a port that
      // still refers onward after six steps must be going round. With PRN = port COM1 and COM1 =
      // port LPT2, the walk for PRN ends on LPT2 and copies its destination. With LPT1 and LPT2
      // naming each other, the error is reported on the line of LPT1.
      for (int steps = 0; references_[at].to; ++steps) {
        if (steps == kPortCount) {
          return Error(references_[i].line, "the \"port\" settings of " +
                                                std::string(kPortNames[i]) +
                                                " run in a loop");
        }
        at = static_cast<int>(*references_[at].to);
      }
      resolved[i] = settings_.ports[at];
    }
    settings_.ports = resolved;
    return Status::Ok();
  }

  std::string label_;
  // Must stay declared before settings_, whose initialiser reads it; members are initialised in
  // the order of declaration.
  fs::path data_dir_;
  DeviceSettings settings_;
  std::array<int, kPortCount + kDriveCount> set_on_ = {};  // line numbers, 0: not set
  std::array<Reference, kPortCount> references_ = {};
};

}  // namespace

// The view points at string literals, so it stays valid for the whole run. The port must be one of
// the enum's values, as the index is not checked.
std::string_view PortName(Port port) { return kPortNames[static_cast<int>(port)]; }

std::optional<Port> ParsePort(std::string_view text) {
  std::string name = UpperTrimmed(text);
  for (int i = 0; i < kPortCount; ++i) {
    if (name == kPortNames[i]) return static_cast<Port>(i);
  }
  return std::nullopt;
}

Result<fs::path> DeviceSettings::Drive(std::string_view drive) const {
  std::optional<int> d = ParseDrive(drive);
  if (!d) return Status::InvalidArgument("no drive " + Quoted(drive) + " (use A: or B:)");
  return *d == 0 ? drive_a : drive_b;
}

// Drive numbers count from 1 here, unlike the 0 and 1 that ParseDrive returns.
Result<fs::path> DeviceSettings::Drive(int drive_number) const {
  if (drive_number == 1) return drive_a;
  if (drive_number == 2) return drive_b;
  return Status::InvalidArgument("no drive number " + std::to_string(drive_number) +
                                 " (use 1 for A: or 2 for B:)");
}

uint64_t FloppyFreeBytes(const DeviceSettings& settings, int drive_number) {
  // The cast makes the product 64 bits wide, so a large drive number does not overflow. A negative
  // number counts as 0: -1 gives 0, and 3 gives 196605.
  const uint64_t failed =
      65535u * static_cast<uint64_t>(drive_number < 0 ? 0 : drive_number);
  Result<fs::path> dir = settings.Drive(drive_number);
  if (!dir.ok()) return failed;
  Result<uint64_t> free = FreeDiskBytes(*dir);
  return free.ok() ? *free : failed;
}

DeviceSettings BuiltInDeviceSettings(const fs::path& data_dir) {
  fs::path dir = Absolute(data_dir);
  DeviceSettings s;
  // PRN is given LPT1's file directly, for callers that use these settings without the parser. In
  // a parsed file an unset PRN follows whatever LPT1 was set to.
  for (int i = 0; i < kPortCount; ++i) {
    std::string_view file_port =
        i == static_cast<int>(Port::kPrn) ? "LPT1" : kPortNames[i];
    Destination& d = s.ports[i];
    d.kind = Destination::Kind::kFile;
    d.path = dir / (std::string(file_port) + ".PRN");
  }
  s.drive_a = dir / "A";
  s.drive_b = dir / "B";
  return s;
}

Result<DeviceSettings> ParseDeviceSettings(std::string_view text,
                                           const fs::path& data_dir,
                                           std::string_view label) {
  return Parser(label, data_dir).Parse(text);
}

Result<DeviceSettings> LoadDeviceSettings(const fs::path& data_dir) {
  fs::path file = ResolvePath(data_dir / std::string(kDeviceSettingsFileName));
  // Taken from the resolved path, so that error messages show the file's name as it is spelled on
  // disk.
  std::string label = file.filename().string();
  if (FileExists(file)) {
    Result<std::string> text = ReadTextFile(file);
    // Gives every read failure the same status code, whatever ReadTextFile reported, and keeps its
    // message.
    if (!text.ok()) return Status::IOError(text.status().message());
    return ParseDeviceSettings(*text, data_dir, label);
  }
  // Parsed before it is written, so a default text the parser refuses never reaches the disk.
  std::string text = DefaultDeviceSettingsText(FindProgram("lp").ok());
  Result<DeviceSettings> settings = ParseDeviceSettings(text, data_dir, label);
  if (!settings.ok()) return settings;
  VANTOR_RETURN_IF_ERROR(WriteFileAtomically(file, text));
  // Only a first start makes the folders; with a settings file present the function has already
  // returned. A folder that already exists is not an error for create_directories.
  for (const fs::path& drive : {settings->drive_a, settings->drive_b}) {
    std::error_code ec;
    fs::create_directories(drive, ec);
    if (ec)
      return Status::IOError("cannot create folder " + drive.string() + ": " +
                             ec.message());
  }
  return settings;
}

}  // namespace vantor::device

namespace vantor::device {

// LoadDeviceSettings runs this text through the parser, so each line of explanation needs its "#".
// Inside the raw strings backslashes stand for themselves, and a closing parenthesis directly
// before a double quote would end the string.
std::string DefaultDeviceSettingsText(bool spooler_installed) {
  std::string text =
      R"(# VANTOR device settings: where printed output and the floppy drives go.
#
# One setting a line:   NAME = KIND VALUE
# Blank lines and lines starting with # are skipped. Names and kinds may be
# written in any case. A value holding blanks goes in double quotes
# ("my printer.prn"); inside quotes \" is a quote and \\ a backslash.
# Relative paths are taken in the data directory (the folder of this file).
#
# Printer ports LPT1, LPT2, LPT3, COM1, COM2 and PRN take one of:
#   file PATH               the bytes are added to the end of a plain file
#   device PATH             a printer device, e.g. /dev/usb/lp0 or /dev/lp0
#   serial PATH [SPEED]     a serial line, opened raw (no translation), e.g.
#                           /dev/ttyS0 9600; SPEED is 1200, 2400, 4800, 9600,
#                           19200, 38400, 57600 or 115200 (left out, the line
#                           keeps its speed)
#   command PROGRAM ARGS    a program that gets each print job on its standard
#                           input, e.g.  command lp -d NAME -o raw
#                           It is started directly, never through a shell; a
#                           job ends when printing is switched off, and a
#                           program that fails is reported.
#   pdf FOLDER [a4|letter]  each print job a PDF file in FOLDER, named after
#                           the port and the time it started
#                           (LPT2-20260302-101500.pdf), on letter paper
#                           unless a4 is given
#   port NAME               the same place as another port (PRN = port LPT1)
# Floppy drives A: and B: take:
#   dir PATH                a folder standing in for the diskette
#
# "Printer ready" means: a file whose folder may be written to, a device or
# serial line that opens for writing, a program that exists and may be run,
# a PDF folder that may be written to.
# A name left out of this file gets: file NAME.PRN for a port (LPT1.PRN for
# PRN, which follows LPT1), folders A and B for the drives.

)";
  // PRN is written as a reference to LPT1 further down, so this choice decides where PRN goes as
  // well.
  text += spooler_installed ? "LPT1 = command lp -o raw\n" : "LPT1 = file LPT1.PRN\n";
  text += R"(LPT2 = file LPT2.PRN
LPT3 = file LPT3.PRN
COM1 = file COM1.PRN
COM2 = file COM2.PRN
PRN  = port LPT1

A:   = dir A
B:   = dir B
)";
  return text;
}

}  // namespace vantor::device
