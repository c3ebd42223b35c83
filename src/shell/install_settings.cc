/*
 * Supplies the first user's name and password from vantor.ini, creating that file when the data
 * directory has none. LoadInstallSettings finds the file, if need be draws a password and writes
 * the text of InstallSettingsText, and then reads the file back through ParseInstallSettings. A
 * new file thus passes the same checks as one written by hand. The text writer and the parser must
 * therefore agree on keys, lengths and upper case.
 */
#include "shell/install_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "platform/base/file_links.h"
#include "platform/device/file_services.h"
#include "platform/value/text.h"

namespace vantor::shell {
namespace {

constexpr int kMaxUser = 10;
constexpr int kMinPassword = 3;
constexpr int kMaxPassword = 10;
constexpr std::string_view kPasswordAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Must stay within the 3 to 10 characters that CheckValue allows, or the file written at the first
// start would be refused when it is read back.
constexpr int kNewPasswordLength = 8;

Status LineError(int line, const std::string& what) {
  return Status::InvalidArgument(std::string(kInstallSettingsFile) + ":" +
                                 std::to_string(line) + ": " + what);
}

bool Printable(std::string_view s) {
  // Taken as unsigned, the byte 0xE9 is 233 and fails the upper bound; a space (32) passes, so "A
  // B" is a valid user.
  for (unsigned char c : s) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

// Checks one value; "" when it is fine, else what is wrong.
std::string CheckValue(std::string_view key, const std::string& v) {
  if (!Printable(v)) return std::string(key) + " may hold only letters, digits and signs";
  // The other branch takes whatever key is left for the password, so the caller must have refused
  // unknown keys before.
  if (key == "initial_user") {
    if (v.empty() || static_cast<int>(v.size()) > kMaxUser) {
      return "initial_user must have 1 to 10 characters";
    }
  } else if (static_cast<int>(v.size()) < kMinPassword ||
             static_cast<int>(v.size()) > kMaxPassword) {
    return "initial_password must have 3 to 10 characters";
  }
  return "";
}

// Reads errno, so it has to be called before a close or unlink that could change it.
Status Errno(const std::string& what) {
  return Status::IOError(what + ": " + std::strerror(errno));
}

// Writes `text` to `path` through a temporary file of mode 0600 that is
// renamed into place, so the file is never seen half written or readable
// by others.
Status WritePrivately(const std::filesystem::path& link, const std::string& text) {
  const std::filesystem::path path = LinkTarget(link.string());  // a link stays a link
  // The temporary file lies beside the target because rename does not work across file systems.
  // The process id keeps two programs starting at once from writing to the same one.
  const std::string tmp = path.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Errno("cannot write " + tmp);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      // A signal came before anything was written: the same bytes are tried again.
      if (errno == EINTR) continue;
      Status s = Errno("cannot write " + tmp);
      ::close(fd);
      ::unlink(tmp.c_str());
      return s;
    }
    // write may take fewer bytes than it was given; the next round goes on from here.
    done += static_cast<size_t>(n);
  }
  // The data goes to disk before the rename, so that a crash does not leave the final name on
  // contents that never got there.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    Status s = Errno("cannot write " + tmp);
    ::unlink(tmp.c_str());
    return s;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Status s = Errno("cannot write " + path.string());
    ::unlink(tmp.c_str());
    return s;
  }
  return Status::Ok();
}

}  // namespace

Result<InstallSettings> ParseInstallSettings(std::string_view text) {
  InstallSettings s;
  bool have_user = false, have_password = false;
  int line_no = 0;
  size_t pos = 0;
  // With `<=` an empty text still makes one round, and a text that ends in a line end makes one
  // more for the empty rest, which is skipped as blank. For "a\n" pos goes 0, 2, 3.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string line = value::AllTrim(raw);
    pos = end + 1;
    ++line_no;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    // The first "=" divides the line, so a value may hold more of them: "initial_password = a=b"
    // gives "A=B".
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return LineError(line_no, "expected key = value");
    const std::string key = value::Lower(value::AllTrim(line.substr(0, eq)));
    const std::string v = value::Upper(value::AllTrim(line.substr(eq + 1)));
    if (key != "initial_user" && key != "initial_password") {
      return LineError(line_no, "unknown setting \"" + key + "\"");
    }
    if (std::string problem = CheckValue(key, v); !problem.empty()) {
      return LineError(line_no, problem);
    }
    if (key == "initial_user") {
      // A key given twice is no error: the later value replaces the earlier one, but both have to
      // pass CheckValue.
      s.initial_user = v;
      have_user = true;
    } else {
      s.initial_password = v;
      have_password = true;
    }
  }
  // When both keys are missing, the user is the one reported.
  const std::string missing = !have_user       ? "initial_user"
                              : !have_password ? "initial_password"
                                               : "";
  if (!missing.empty()) {
    return Status::InvalidArgument(std::string(kInstallSettingsFile) + ": " + missing +
                                   " is missing");
  }
  return s;
}

std::string InstallSettingsText(const InstallSettings& settings) {
  // InitialPasswordDrawn compares a file with this text byte by byte. After a change of wording
  // here, files written with the old wording no longer count as the program's own.
  return "# vantor.ini: settings of this VANTOR installation.\n"
         "#\n"
         "# initial_user and initial_password name the first user of the\n"
         "# program. They are read once, when the program starts in a data\n"
         "# directory without RETAILER.CFG, and that user is then written to\n"
         "# it (the password as a one-way digest). Passwords are not asked\n"
         "# until they are switched on (Access, Protect). While this file is\n"
         "# still as the program wrote it, Protect is refused: note the\n"
         "# password, delete this file, then choose Protect. Log in with the\n"
         "# password and change it (Access, Change). Changing this file later\n"
         "# changes nothing.\n"
         "#\n"
         "# initial_user: 1 to 10 characters. initial_password: 3 to 10\n"
         "# characters. Both are taken in upper case.\n"
         "initial_user = " +
         settings.initial_user + "\ninitial_password = " + settings.initial_password +
         "\n";
}

std::string NewInitialPassword(const std::function<unsigned()>& random) {
  std::random_device device;
  std::uniform_int_distribution<size_t> pick(0, kPasswordAlphabet.size() - 1);
  std::string password;
  for (int i = 0; i < kNewPasswordLength; ++i) {
    // The alphabet has 32 characters, a power of two, so the remainder of a uniformly distributed
    // unsigned number is uniform as well.
    const size_t k = random ? random() % kPasswordAlphabet.size() : pick(device);
    password += kPasswordAlphabet[k];
  }
  return password;
}

Result<InstallSettings> LoadInstallSettings(const std::filesystem::path& dir) {
  const std::filesystem::path path = device::ResolvePath(dir / kInstallSettingsFile);
  if (!device::FileExists(path)) {
    const InstallSettings defaults{"MANAGER", NewInitialPassword()};
    if (Status s = WritePrivately(path, InstallSettingsText(defaults)); !s.ok()) return s;
  }
  Result<std::string> text = device::ReadTextFile(path);
  if (!text.ok()) return text.status();
  return ParseInstallSettings(*text);
}

}  // namespace vantor::shell
