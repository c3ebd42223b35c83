/*
 * Turns the text of one imported cell into a typed Value, or into an InvalidArgument status whose
 * message says why not. CellValue switches on the field's type: character, numeric and logical
 * cells go to a helper each, dates and memos are settled in the switch. A helper returns at its
 * first failed check, so a cell yields one reason at most. The reasons name neither field nor
 * line; the caller adds both.
 */
#include "tools/import/cell_value.h"

#include <string>

#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "platform/widgets/picture.h"

namespace vantor::import {
namespace {

using value::Decimal;
using value::Value;

Status Bad(std::string_view reason) { return Status::InvalidArgument(reason); }

Result<Value> TextValue(const data::FieldDef& def, std::string_view cell,
                        std::string_view picture) {
  std::string text = value::TrimRight(cell);
  // Measured after the trailing blanks are off, so "Cup  " counts 3 characters; leading blanks do
  // count.
  if (static_cast<int>(text.size()) > def.width) {
    return Bad(std::to_string(text.size()) + " characters, more than the " +
               std::to_string(def.width) + " the field holds");
  }
  if (!picture.empty()) {
    const widgets::Mask mask =
        widgets::Mask::ForText(widgets::Picture::Parse(picture), def.width);
    // Only the characters present are matched: a text shorter than the mask is not refused for
    // what is left open.
    for (size_t i = 0; i < text.size(); ++i) {
      const int at = static_cast<int>(i);
      const unsigned char c = static_cast<unsigned char>(text[i]);
      std::optional<char> kept;
      // A position past the mask's end refuses the cell, as does a literal that differs: "555 123
      // 4567" fails at once where the form has "(".
      if (at >= mask.size()) {
        kept = std::nullopt;
      } else if (mask.IsSlot(at)) {
        kept = mask.Accept(at, c);
      } else if (mask.Literal(at) == text[i]) {
        kept = text[i];
      }
      if (!kept) return Bad("does not fit the form " + std::string(picture));
      // Accept may hand back another character than it was given, which is how "ab-12" becomes
      // "AB-12".
      text[i] = *kept;
    }
  }
  return Value::Char(value::PadRight(text, def.width));
}

Result<Value> NumberValue(const data::FieldDef& def, std::string_view cell,
                          const FieldRule& rule) {
  Result<Decimal> parsed = Decimal::Parse(cell);
  if (!parsed.ok()) return Bad("\"" + value::AllTrim(cell) + "\" is not a number");
  const Decimal n = *parsed;
  // Compares values, not digits typed: 1.005 changes when rounded to 2 decimals and is refused.
  if (n.Round(def.decimals) != n) {
    return Bad(value::AllTrim(cell) + " has more than " + std::to_string(def.decimals) +
               " decimals");
  }
  // STR gives asterisks for a number that does not fit. The field's decimals take up room even
  // when zero: 123456 with 2 decimals needs 9 characters.
  if (value::STR(n, def.width, def.decimals).find('*') != std::string::npos) {
    return Bad(n.ToString() + " is too wide for the field (" + std::to_string(def.width) +
               " characters)");
  }
  // Both ends of the range are allowed.
  if (rule.range && (n < rule.range->low || n > rule.range->high)) {
    return Bad(n.ToString() + " is not between " + rule.range->low.ToString() + " and " +
               rule.range->high.ToString());
  }
  if (!rule.picture.empty()) {
    const widgets::Mask mask = widgets::Mask::ForNumber(
        widgets::Picture::Parse(rule.picture), def.width, def.decimals);
    // The picture may leave less room than the field, so decimals and width are tested again
    // against its mask.
    if (n.Round(mask.decimals()) != n ||
        widgets::NumberToBuffer(n, mask, false).find('*') != std::string::npos) {
      return Bad(n.ToString() + " does not fit the form " + std::string(rule.picture));
    }
  }
  return Value::Number(n);
}

Result<Value> LogicalValue(std::string_view cell) {
  const std::string t = value::Upper(value::AllTrim(cell));
  for (std::string_view yes : {"T", "Y", "TRUE", "YES", "1"}) {
    if (t == yes) return Value::Logical(true);
  }
  for (std::string_view no : {"", "F", "N", "FALSE", "NO", "0"}) {
    if (t == no) return Value::Logical(false);
  }
  return Bad("\"" + value::AllTrim(cell) + "\" is not T/F or Y/N");
}

// Line ends as the program's texts hold them: CR LF.
std::string MemoText(std::string_view cell) {
  std::string out;
  for (size_t i = 0; i < cell.size(); ++i) {
    // The CR of a CR LF pair is dropped here because the LF that follows writes both; otherwise
    // one line end would become two.
    if (cell[i] == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') continue;
    if (cell[i] == '\r' || cell[i] == '\n') {
      out += "\r\n";
    } else {
      out.push_back(cell[i]);
    }
  }
  return out;
}

}  // namespace

Result<Value> CellValue(const data::FieldDef& def, std::string_view cell,
                        const FieldRule& rule, const value::Date& today) {
  switch (def.type) {
    case value::Type::kChar:
      return TextValue(def, cell, rule.picture);
    case value::Type::kNumeric:
      return NumberValue(def, cell, rule);
    case value::Type::kDate: {
      const std::optional<value::Date> d = value::CTOD(cell, today);
      if (!d) return Bad("\"" + value::AllTrim(cell) + "\" is not a date (yyyy-mm-dd)");
      return Value::FromDate(*d);
    }
    case value::Type::kLogical:
      return LogicalValue(cell);
    case value::Type::kMemo:
      return Value::Memo(MemoText(cell));
  }
  return Bad("a field of a type that cannot be imported");
}

}  // namespace vantor::import
