// Customer numbers: five digits at the front of a client's customer field
// (UDF), given from a counter kept in custno.mem. A number is never given
// twice: the next one is above both the number last given out and the
// highest number the client table holds.
#ifndef VANTOR_DATA_CUSTOMER_NUMBERS_H_
#define VANTOR_DATA_CUSTOMER_NUMBERS_H_

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/table/table.h"

namespace vantor::data {

inline constexpr int64_t kFirstCustomerNumber = 10001;
inline constexpr int64_t kLastCustomerNumber = 99999;
// The counter file in the data directory and its one variable.
inline constexpr std::string_view kCustomerCounterFile = "custno.mem";
inline constexpr std::string_view kCustomerCounterVariable = "NEWCUSTNO";

// The number in positions 1-5 of a customer field when they are five
// digits.
std::optional<int64_t> CustomerNumberOf(std::string_view udf);
// The customer field with number `number` in front: 5 digits, a blank,
// the former text trimmed, padded (or cut) to 28.
std::string NumberedField(int64_t number, std::string_view udf);
// Whether the field needs a number: empty or not beginning with a digit.
bool NeedsCustomerNumber(std::string_view udf);
// The highest customer number held in the UDF fields of `clients` (0 when
// none); the table is left at end of file.
int64_t HighestCustomerNumberIn(table::Table& clients);
// The highest customer number held in the client table at `path` (0 when
// none, or when the table cannot be read).
int64_t HighestCustomerNumber(const std::string& path);
// The next number to give: one above the larger of the number last given
// out (`saved`, none for a new shop) and `highest`, at least
// kFirstCustomerNumber.
int64_t NextCustomerNumber(std::optional<int64_t> saved, int64_t highest);

// NEWCUSTNO of `dir`/custno.mem (found in any case); none when the file is
// missing or holds no number. Errors of reading a file that is there.
Result<std::optional<int64_t>> ReadCustomerCounter(const std::filesystem::path& dir);
// Writes `number` as the number last given out.
Status WriteCustomerCounter(const std::filesystem::path& dir, int64_t number);

}  // namespace vantor::data

#endif  // VANTOR_DATA_CUSTOMER_NUMBERS_H_
