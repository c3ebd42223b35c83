/*
 * Reads and writes the number at the front of the UDF field and works out the next one to give.
 * The caller joins the steps: it takes the saved counter and the highest number in the table,
 * passes both to NextCustomerNumber, and stores the result with WriteCustomerCounter, as nothing
 * here does so by itself.
 */
#include "data/customer_numbers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/device/var_file.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::data {

// Looks at the first five characters only, so "123456" gives 12345.
std::optional<int64_t> CustomerNumberOf(std::string_view udf) {
  if (udf.size() < 5) return std::nullopt;
  int64_t n = 0;
  for (size_t i = 0; i < 5; ++i) {
    if (udf[i] < '0' || udf[i] > '9') return std::nullopt;
    n = n * 10 + (udf[i] - '0');
  }
  return n;
}

std::string NumberedField(int64_t number, std::string_view udf) {
  std::string digits = std::to_string(number);
  // 42 becomes "00042", which CustomerNumberOf reads back as 42.
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return value::PadRight(value::Left(digits + " " + value::AllTrim(udf), 28), 28);
}

// Looser than CustomerNumberOf: "12 OAK" needs no number here, yet yields none there.
bool NeedsCustomerNumber(std::string_view udf) {
  return udf.empty() || udf[0] < '0' || udf[0] > '9';
}

int64_t HighestCustomerNumberIn(table::Table& clients) {
  int64_t highest = 0;
  for (int64_t r = 1; r <= clients.RecCount(); ++r) {
    // A record that cannot be read ends the scan, and the highest number found so far is returned.
    if (!clients.GoTo(r).ok()) break;
    auto v = clients.Get("UDF");
    if (!v.ok() || !v->IsText()) break;
    if (auto n = CustomerNumberOf(v->text())) highest = std::max(highest, *n);
  }
  return highest;
}

int64_t HighestCustomerNumber(const std::string& path) {
  table::OpenOptions options;
  options.read_only = true;
  auto t = table::Table::Open(path, options);
  if (!t.ok()) return 0;
  const int64_t highest = HighestCustomerNumberIn(**t);
  (void)(*t)->Close();
  return highest;
}

int64_t NextCustomerNumber(std::optional<int64_t> saved, int64_t highest) {
  // A saved 10005 with a highest of 10010 gives 10011; no counter and an empty table give 10001.
  return std::max({kFirstCustomerNumber, saved.value_or(0) + 1, highest + 1});
}

Result<std::optional<int64_t>> ReadCustomerCounter(const std::filesystem::path& dir) {
  auto vars = device::RestoreVariables(dir / kCustomerCounterFile);
  if (!vars.ok()) {
    // A missing file means no number was saved; other errors go to the caller, so an unreadable
    // counter is not taken for a new one.
    if (vars.status().IsNotFound()) return std::optional<int64_t>();
    return vars.status();
  }
  for (const device::Variable& v : *vars) {
    if (v.name == kCustomerCounterVariable && v.value.type() == value::Type::kNumeric)
      return std::optional<int64_t>(v.value.number().Trunc().ToInt64());
  }
  return std::optional<int64_t>();
}

Status WriteCustomerCounter(const std::filesystem::path& dir, int64_t number) {
  return device::SaveVariables(
      dir / kCustomerCounterFile,
      {{std::string(kCustomerCounterVariable), value::Value::Number(number)}});
}

}  // namespace vantor::data
