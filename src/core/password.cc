#include "core/password.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace vantor::core {
namespace {

constexpr size_t kMaxClearLength = 10;

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Compares without stopping at the first difference, so the time taken
// does not tell how much of a digest was right.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// crypt_r over a normalised text; "" when libcrypt refuses the setting.
std::string Digest(const std::string& text, const char* setting) {
  auto data = std::make_unique<crypt_data>();
  std::memset(data.get(), 0, sizeof(crypt_data));
  const char* out = crypt_r(text.c_str(), setting, data.get());
  // libcrypt marks a failure with a result starting with '*'.
  if (out == nullptr || out[0] == '*') return "";
  return out;
}

}  // namespace

std::string NormalisePassword(std::string_view typed) {
  std::string out(TrimRight(typed));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

Result<std::string> MakePasswordDigest(std::string_view typed) {
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  // A null prefix asks libcrypt for its preferred (strongest) method; a
  // null random source makes it draw the salt from the system.
  if (crypt_gensalt_rn(nullptr, 0, nullptr, 0, setting, sizeof setting) == nullptr) {
    return Status::IOError("the system's password library offers no digest method");
  }
  std::string digest = Digest(NormalisePassword(typed), setting);
  if (digest.empty()) return Status::IOError("the system's password library failed");
  return digest;
}

bool IsPasswordDigest(std::string_view stored) {
  stored = TrimRight(stored);
  return stored.size() > kMaxClearLength && stored.front() == '$';
}

PasswordMatch CheckPassword(std::string_view typed, std::string_view stored) {
  const std::string text = NormalisePassword(typed);
  stored = TrimRight(stored);
  if (IsPasswordDigest(stored)) {
    const std::string setting(stored);
    const std::string digest = Digest(text, setting.c_str());
    return !digest.empty() && SameBytes(digest, stored) ? PasswordMatch::kYes
                                                        : PasswordMatch::kNo;
  }
  if (stored.size() > kMaxClearLength) return PasswordMatch::kNo;  // damaged, not clear
  return SameBytes(NormalisePassword(stored), text) ? PasswordMatch::kYesUpgrade
                                                    : PasswordMatch::kNo;
}

}  // namespace vantor::core
