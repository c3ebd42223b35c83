// Value: one field or expression value of any of the table types
// C (text), N (Decimal), D (Date), L (logical) and M (memo text).
#ifndef VANTOR_PLATFORM_VALUE_VALUE_H_
#define VANTOR_PLATFORM_VALUE_VALUE_H_

#include <string>
#include <utility>
#include <variant>

#include "platform/value/date.h"
#include "platform/value/decimal.h"

namespace vantor::value {

enum class Type : char {
  kChar = 'C',
  kNumeric = 'N',
  kDate = 'D',
  kLogical = 'L',
  kMemo = 'M',
};

class Value {
 public:
  Value() : type_(Type::kChar), v_(std::string()) {}
  static Value Char(std::string s) { return Value(Type::kChar, std::move(s)); }
  static Value Memo(std::string s) { return Value(Type::kMemo, std::move(s)); }
  static Value Number(Decimal d) { return Value(Type::kNumeric, d); }
  static Value FromDate(Date d) { return Value(Type::kDate, d); }
  static Value Logical(bool b) { return Value(Type::kLogical, b); }

  Type type() const { return type_; }
  bool IsText() const { return type_ == Type::kChar || type_ == Type::kMemo; }

  // REQUIRES: the matching type (text() for C and M).
  const std::string& text() const { return std::get<std::string>(v_); }
  std::string& text() { return std::get<std::string>(v_); }
  const Decimal& number() const { return std::get<Decimal>(v_); }
  const Date& date() const { return std::get<Date>(v_); }
  bool logical() const { return std::get<bool>(v_); }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  template <typename T>
  Value(Type t, T v) : type_(t), v_(std::move(v)) {}
  Type type_;
  std::variant<std::string, Decimal, Date, bool> v_;
};

}  // namespace vantor::value

#endif  // VANTOR_PLATFORM_VALUE_VALUE_H_
