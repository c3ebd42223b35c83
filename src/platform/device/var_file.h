// Variable files: a set of named variables (text, number, date, logical)
// saved to disk and read back exactly, for the small settings and running
// totals kept between runs ("sales.mem", "penrate.mem", "points.mem",
// "custno.mem"). The format is this program's own: docs/formats/varfile.md.
#ifndef VANTOR_PLATFORM_DEVICE_VAR_FILE_H_
#define VANTOR_PLATFORM_DEVICE_VAR_FILE_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"
#include "platform/value/value.h"

namespace vantor::device {

// Names are significant to this many characters.
inline constexpr size_t kVariableNameLength = 10;

struct Variable {
  std::string name;  // as VariableName gives it
  value::Value value;

  friend bool operator==(const Variable&, const Variable&) = default;
};

// The name a variable is known by: upper case, cut to 10 characters
// ("amt_discount" is "AMT_DISCOU").
std::string VariableName(std::string_view name);

// The bytes of a variable file holding `vars` in the order given (names
// made into VariableName form). InvalidArgument for a name that is not a
// letter or "_" followed by letters, digits and "_", or for two variables
// of one name.
Result<std::string> EncodeVariables(const std::vector<Variable>& vars);
// The variables of a variable file's bytes, in file order. Corruption,
// with what is wrong, for anything that is not a whole, unchanged file
// (a torn end, a changed byte, a bad line).
Result<std::vector<Variable>> DecodeVariables(std::string_view bytes);

// Writes `vars` to `file` atomically: a synced temporary file renamed over
// it (the folder synced too), so a crash leaves the old file or the new
// one. The file name is found in any case ("SALES.MEM" is "sales.mem").
Status SaveVariables(const std::filesystem::path& file,
                     const std::vector<Variable>& vars);
// Reads a variable file. NotFound when it is missing; Corruption as for
// DecodeVariables, the message naming the file.
Result<std::vector<Variable>> RestoreVariables(const std::filesystem::path& file);

}  // namespace vantor::device

#endif  // VANTOR_PLATFORM_DEVICE_VAR_FILE_H_
