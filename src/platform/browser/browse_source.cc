/*
 * Turns a typed value into cell text: numbers get their width from STR, everything else from
 * PadRight.
 */
#include "platform/browser/browse_source.h"

#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"

namespace vantor::browser {

// `decimals` counts only for numbers, `century` only for dates.
std::string FieldText(const value::Value& v, int width, int decimals, bool century) {
  switch (v.type()) {
    case value::Type::kNumeric:
      return value::STR(v.number(), width, decimals);
    case value::Type::kDate:
      return value::PadRight(value::DTOC(v.date(), century), width);
    case value::Type::kLogical:
      return value::PadRight(v.logical() ? "T" : "F", width);
    case value::Type::kMemo:
      return value::PadRight("Memo", width);
    // Leaves the switch for the shared return below, which reads the value as text.
    case value::Type::kChar:
      break;
  }
  return value::PadRight(v.text(), width);
}

}  // namespace vantor::browser
