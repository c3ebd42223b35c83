// The program's version, as the title screen, Get Info and --version of
// the commands tell it.
#ifndef VANTOR_CORE_VERSION_H_
#define VANTOR_CORE_VERSION_H_

#include <string_view>

namespace vantor::core {

inline constexpr std::string_view kProgramVersion = "4.1";

}  // namespace vantor::core

#endif  // VANTOR_CORE_VERSION_H_
