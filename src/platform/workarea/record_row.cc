/*
 * Lets expressions read table fields and memory variables through a single range of indices.
 * TableResolver turns a name into an index, and RecordRow takes that index back to fetch the value
 * from the current image or from the variables' row. The two must therefore be built on the same
 * table and matching Variables. ScaledNumber stands apart: it turns the text of a numeric cell
 * into a scaled integer.
 */
#include "platform/workarea/record_row.h"

#include <algorithm>

namespace vantor::workarea {

using value::Type;
using value::Value;

std::optional<expr::FieldInfo> TableResolver::Field(std::string_view upper_name) const {
  const int i = table_->FieldIndex(upper_name);
  if (i >= 0) {
    const table::Field& f = table_->field(i);
    return expr::FieldInfo{i, f.type, f.width, f.decimals};
  }
  if (variables_.resolver == nullptr) return std::nullopt;
  auto info = variables_.resolver->Field(upper_name);
  // Variable 2 becomes index 1048578, clear of the field positions; RecordRow takes the base off
  // again before asking the variables' row.
  if (info) info->index += kVariableBase;
  return info;
}

RecordRow::RecordRow(const table::Table& table, Variables variables)
    : table_(&table), variables_(variables) {
  // Byte 0 of a DBF record is the deletion mark, so fields start at 1. Widths 10 and 12 put the
  // first three fields at 1, 11 and 23.
  size_t offset = 1;
  for (const table::Field& f : table.fields()) {
    offsets_.push_back(offset);
    offset += static_cast<size_t>(f.width);
  }
}

// Needs an image and a valid field index and checks neither; Field and AppendText test both before
// calling it.
std::string_view RecordRow::Cell(int index) const {
  const table::Field& f = table_->field(index);
  const std::string_view bytes = image_->bytes();
  const size_t at = offsets_[static_cast<size_t>(index)];
  // substr throws when its start lies past the end, so an image too short to reach the field gives
  // an empty cell instead.
  if (at >= bytes.size()) return {};
  return bytes.substr(at, static_cast<size_t>(f.width));
}

Value RecordRow::Field(int index) const {
  if (index >= TableResolver::kVariableBase) {
    if (variables_.row == nullptr) return Value();
    return variables_.row->Field(index - TableResolver::kVariableBase);
  }
  if (image_ == nullptr || index < 0 || index >= table_->FieldCount()) return Value();
  const table::Field& f = table_->field(index);
  if (f.type != Type::kMemo) return table::DecodeCell(f, Cell(index));
  // A memo text that cannot be read evaluates as empty; the table reports
  // the damage where the text itself is asked for.
  auto v = image_->Get(index);
  return v.ok() ? std::move(*v) : Value::Memo("");
}

void RecordRow::AppendText(int index, std::string* out) const {
  if (index >= TableResolver::kVariableBase) {
    if (variables_.row != nullptr) {
      variables_.row->AppendText(index - TableResolver::kVariableBase, out);
    }
    return;
  }
  if (image_ == nullptr || index < 0 || index >= table_->FieldCount()) return;
  // Character cells are copied byte for byte, padding included, without building a Value; the
  // other types take the base class's route.
  if (table_->field(index).type == Type::kChar) {
    out->append(Cell(index));
    return;
  }
  Row::AppendText(index, out);
}

std::optional<__int128> ScaledNumber(std::string_view cell, int decimals) {
  size_t i = 0;
  const size_t n = cell.size();
  while (i < n && cell[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (cell[i] == '-' || cell[i] == '+')) negative = cell[i++] == '-';
  __int128 m = 0;
  int digits = 0, fraction = -1;  // fraction: digits after the point, -1 before it
  for (; i < n && cell[i] != ' '; ++i) {
    const char c = cell[i];
    if (c == '.' && fraction < 0) {
      fraction = 0;
    } else if (c >= '0' && c <= '9' && digits < 36) {
      // At most 36 digits get this far, so m is below 10^36 here, within the roughly 1.7 * 10^38
      // an __int128 holds.
      m = m * 10 + (c - '0');
      ++digits;
      // Surplus decimals are refused, not rounded: "1.234" with 2 decimals stops at the 4.
      if (fraction >= 0 && ++fraction > decimals) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  while (i < n && cell[i] == ' ') ++i;
  // Text after a blank is refused, as in "1 2", and so is a sign or point without a digit. A cell
  // of blanks alone passes as 0.
  if (i != n || (digits == 0 && (negative || fraction >= 0))) return std::nullopt;
  // Supplies the decimals the cell lacks: "-1.5" with 2 decimals has m 15 and fraction 1, so one
  // factor of 10 gives 150, returned as -150.
  for (int k = std::max(fraction, 0); k < decimals; ++k) m *= 10;
  return negative ? -m : m;
}

}  // namespace vantor::workarea
