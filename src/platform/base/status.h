// Expected failures as values: a small Status and a Result<T> that carries
// either a value or the Status explaining why there is none.
#ifndef VANTOR_PLATFORM_BASE_STATUS_H_
#define VANTOR_PLATFORM_BASE_STATUS_H_

#include <cassert>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vantor {

class [[nodiscard]] Status {
 public:
  enum class Code {
    kOk = 0,
    kNotFound,
    kCorruption,
    kIOError,
    kInvalidArgument,
    kNotSupported,
    kLocked,
    // A file whose own figures disagree (a table header and its file size):
    // nothing was changed, and going on needs the user's word.
    kDamaged,
  };

  Status() = default;  // OK
  static Status Ok() { return Status(); }
  static Status NotFound(std::string_view msg) { return {Code::kNotFound, msg}; }
  static Status Corruption(std::string_view msg) { return {Code::kCorruption, msg}; }
  static Status IOError(std::string_view msg) { return {Code::kIOError, msg}; }
  static Status InvalidArgument(std::string_view msg) {
    return {Code::kInvalidArgument, msg};
  }
  static Status NotSupported(std::string_view msg) { return {Code::kNotSupported, msg}; }
  static Status Locked(std::string_view msg) { return {Code::kLocked, msg}; }
  static Status Damaged(std::string_view msg) { return {Code::kDamaged, msg}; }

  bool ok() const { return code_ == Code::kOk; }
  Code code() const { return code_; }
  bool IsNotFound() const { return code_ == Code::kNotFound; }
  bool IsCorruption() const { return code_ == Code::kCorruption; }
  bool IsIOError() const { return code_ == Code::kIOError; }
  bool IsInvalidArgument() const { return code_ == Code::kInvalidArgument; }
  bool IsNotSupported() const { return code_ == Code::kNotSupported; }
  bool IsLocked() const { return code_ == Code::kLocked; }
  bool IsDamaged() const { return code_ == Code::kDamaged; }

  // The message alone, as given when the status was made.
  const std::string& message() const { return message_; }
  // "OK", or the code's name, ": " and the message ("Corruption: bad header").
  std::string ToString() const;

 private:
  Status(Code code, std::string_view msg) : code_(code), message_(msg) {}
  Code code_ = Code::kOk;
  std::string message_;
};

// A value of type T, or the Status saying why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}         // NOLINT: implicit by design
  Result(Status status) : status_(std::move(status)) {  // NOLINT
    assert(!status_.ok() && "a Result made from a Status must carry an error");
  }

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }

  // REQUIRES: ok()
  T& value() & {
    assert(ok());
    return *value_;
  }
  const T& value() const& {
    assert(ok());
    return *value_;
  }
  T&& value() && {
    assert(ok());
    return std::move(*value_);
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

 private:
  std::optional<T> value_;
  Status status_;
};

}  // namespace vantor

// Returns from the calling function when `expr` yields a failed Status.
// Each use has a variable of its own, so that `expr` may hold a lambda that
// uses the macro again.
#define VANTOR_RETURN_IF_ERROR(expr) \
  VANTOR_RETURN_IF_ERROR_IMPL_(VANTOR_STATUS_CONCAT_(vantor_status_, __COUNTER__), expr)
// `var` is a name, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VANTOR_RETURN_IF_ERROR_IMPL_(var, expr) \
  do {                                          \
    ::vantor::Status var = (expr);              \
    if (!var.ok()) return var;                  \
  } while (0)
// NOLINTEND(bugprone-macro-parentheses)
#define VANTOR_STATUS_CONCAT_(a, b) VANTOR_STATUS_CONCAT_INNER_(a, b)
#define VANTOR_STATUS_CONCAT_INNER_(a, b) a##b

#endif  // VANTOR_PLATFORM_BASE_STATUS_H_
