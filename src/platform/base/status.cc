/*
 * Builds the readable form of a Status from its code and message.
 */
#include "platform/base/status.h"

namespace vantor {

std::string Status::ToString() const {
  const char* name = "OK";
  // With no default case, a code added to the enum but not here would keep the initial name "OK",
  // so each new code needs its own case.
  switch (code_) {
    case Code::kOk:
      return "OK";
    case Code::kNotFound:
      name = "NotFound";
      break;
    case Code::kCorruption:
      name = "Corruption";
      break;
    case Code::kIOError:
      name = "IOError";
      break;
    case Code::kInvalidArgument:
      name = "InvalidArgument";
      break;
    case Code::kNotSupported:
      name = "NotSupported";
      break;
    case Code::kLocked:
      name = "Locked";
      break;
    case Code::kDamaged:
      name = "Damaged";
      break;
  }
  std::string out = name;
  if (!message_.empty()) {
    out += ": ";
    out += message_;
  }
  return out;
}

}  // namespace vantor
