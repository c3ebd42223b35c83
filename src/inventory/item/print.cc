/*
 * Turns the fields of a record into text for printing and sends finished lines to the printer. The
 * readers of PrintedFields all go through Read, which keeps the first error in status_ and stops
 * reading after it. AddItemLines can therefore build its whole block without checking each field.
 */
#include "inventory/item/print.h"

#include "platform/value/date.h"
#include "platform/value/text.h"

namespace vantor::inventory {

using value::Value;

std::optional<Value> PrintedFields::Read(std::string_view field) {
  // After one failure the remaining fields come out as empty text, zero or "No", and the first
  // error is not overwritten.
  if (!status_.ok()) return std::nullopt;
  Result<Value> v = area_.Get(field);
  if (!v.ok()) {
    status_ = v.status();
    return std::nullopt;
  }
  return std::move(*v);
}

std::string PrintedFields::Text(std::string_view field) {
  const std::optional<Value> v = Read(field);
  return v && v->IsText() ? v->text() : "";
}

value::Decimal PrintedFields::NumberOf(std::string_view field) {
  const std::optional<Value> v = Read(field);
  return v && v->type() == value::Type::kNumeric ? v->number() : value::Decimal();
}

std::string PrintedFields::Number(std::string_view field) {
  // Decimals come from the field's definition, so 2.5 in a field with two decimals prints as 2.50.
  const int i = area_.table().FieldIndex(field);
  const int decimals = i < 0 ? 0 : area_.table().field(i).decimals;
  return NumberOf(field).ToFixed(decimals);
}

std::string PrintedFields::Date(std::string_view field) {
  const std::optional<Value> v = Read(field);
  const value::Date d = v && v->type() == value::Type::kDate ? v->date() : value::Date();
  return value::Upper(value::DTOC(d));
}

std::string PrintedFields::YesNo(std::string_view field) {
  const std::optional<Value> v = Read(field);
  return v && v->type() == value::Type::kLogical && v->logical() ? "Yes" : "No";
}

// Appends to `out` without clearing it. Each label takes 15 characters, so the values start in one
// column.
void AddItemLines(PrintedFields& f, std::vector<std::string>& out) {
  out.push_back("Item Name....: " + f.Text("PROD") + "  " + f.Text("SIZE"));
  out.push_back("Item Code....: " + f.Text("PLU"));
  out.push_back("Department...: " + f.Text("CLASS"));
  out.push_back("Pack Qty.....: " + f.Number("PKG"));
  out.push_back("Wholsale Cost: " + f.Number("UNITCOST"));
  out.push_back("Adjusted Cost: " + f.Number("ADJCOST"));
  out.push_back("Unit Price...: " + f.Number("UNITPRICE"));
  out.push_back("Supplier.....: " + f.Text("SUPPLIER"));
  out.push_back("Suppl's Code.: " + f.Text("VENDCODE"));
  out.push_back("Taxable......: T1-" + f.YesNo("TX1") + "  T2-" + f.YesNo("TX2"));
}

Status PrintLines(device::PrintChannel& printer, const std::vector<std::string>& lines,
                  bool eject) {
  Status first = printer.SetPrinter(true);
  for (const std::string& line : lines) {
    if (!first.ok()) break;
    first = printer.PrintLine(line);
  }
  if (first.ok() && eject) first = printer.Eject();
  // Switched off even after a failure, but an earlier error is returned in preference to one from
  // this call.
  const Status off = printer.SetPrinter(false);
  return first.ok() ? off : first;
}

}  // namespace vantor::inventory
