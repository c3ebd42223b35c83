// The point of sale's variable files: the day's totals (sales.mem), the
// late-payment rate (penrate.mem), the bonus-points settings (POINTS.MEM)
// and the last customer number given out (custno.mem). Names are found in any case of the
// file name.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/customer_numbers.h"
#include "platform/device/var_file.h"
#include "pos/sale.h"
#include "ui/tables.h"

namespace vantor::pos {

namespace {

// Ties a variable's name in the file to the member that holds it, so one table serves both reading
// and writing.
struct DayTotal {
  std::string_view name;
  value::Decimal DayTotals::*field;
};
// A total without a row here is neither saved nor restored. The array size has to grow with the
// rows, and a changed name would no longer find the value in files already written.
constexpr std::array<DayTotal, 19> kDayTotals = {{
    {"MF_XPOSGRO", &DayTotals::XPOSGRO}, {"MF_XCREDIT", &DayTotals::XCREDIT},
    {"MF_CASHDIS", &DayTotals::CASHDIS}, {"MF_C1GROSS", &DayTotals::C1GROSS},
    {"MF_C2GROSS", &DayTotals::C2GROSS}, {"MF_T1GROSS", &DayTotals::T1GROSS},
    {"MF_T2GROSS", &DayTotals::T2GROSS}, {"MF_NOTAXSA", &DayTotals::NOTAXSA},
    {"MF_COGS", &DayTotals::COGS},       {"MF_YTENDER", &DayTotals::YTENDER},
    {"MF_YCHANGE", &DayTotals::YCHANGE}, {"MF_XCASH", &DayTotals::XCASH},
    {"MF_XVISA", &DayTotals::XVISA},     {"MF_XMC", &DayTotals::XMC},
    {"MF_XAMEX", &DayTotals::XAMEX},     {"MF_XDISCOV", &DayTotals::XDISCOV},
    {"MF_XOC", &DayTotals::XOC},         {"MF_XCHEQ", &DayTotals::XCHEQ},
    {"MF_XONACCT", &DayTotals::XONACCT},
}};

// The variables of `name` in the data directory: none when it is missing;
// one that cannot be read is reported, and Default goes on without it.
std::vector<device::Variable> Restore(App& app, std::string_view name) {
  // Filled only by a read that succeeds, so giving up after an error returns an empty list.
  std::vector<device::Variable> vars;
  (void)app.RetryOrSkip(std::string("Cannot read ") + std::string(name), [&]() -> Status {
    auto r = device::RestoreVariables(app.data_dir() / name);
    // A missing file counts as success, so the user is not asked to retry over one that has not
    // been written yet.
    if (!r.ok()) return r.status().IsNotFound() ? Status::Ok() : r.status();
    vars = *std::move(r);
    return Status::Ok();
  });
  return vars;
}

bool IsNumber(const device::Variable& v) {
  return v.value.type() == value::Type::kNumeric;
}
bool IsLogical(const device::Variable& v) {
  return v.value.type() == value::Type::kLogical;
}

}  // namespace

// Starts from the defaults of DayTotals and overwrites what the file supplies. Unknown names and
// values that are not numbers are passed over, so a damaged entry costs only its own total.
DayTotals RestoreDayTotals(App& app) {
  DayTotals day;
  for (const device::Variable& v : Restore(app, "sales.mem")) {
    for (const DayTotal& t : kDayTotals) {
      if (v.name == t.name && IsNumber(v)) day.*t.field = v.value.number();
    }
  }
  return day;
}

namespace {

// Shared by SaveDayTotals and EncodeDayTotals, so both produce the same variables in the same
// order.
std::vector<device::Variable> DayTotalVariables(const DayTotals& day) {
  std::vector<device::Variable> vars;
  for (const DayTotal& t : kDayTotals)
    vars.push_back({std::string(t.name), value::Value::Number(day.*t.field)});
  return vars;
}

}  // namespace

Status SaveDayTotals(App& app, const DayTotals& day) {
  // One file whatever the case of its name: a second spelling would be
  // restored instead of the totals written.
  return device::SaveVariables(ui::WhereOf(app).Find("sales.mem"),
                               DayTotalVariables(day));
}

// Gives the encoded form back to the caller and writes no file.
Result<std::string> EncodeDayTotals(const DayTotals& day) {
  return device::EncodeVariables(DayTotalVariables(day));
}

// The rate is 0 when the file is missing, cannot be read or has no numeric PENRATE. AskLateCharges
// treats a charge of zero as a cancelled reprint, so a rate must then be typed in.
value::Decimal RestorePenaltyRate(App& app) {
  for (const device::Variable& v : Restore(app, "penrate.mem")) {
    if (v.name == "PENRATE" && IsNumber(v)) return v.value.number();
  }
  return 0;
}

Status SavePenaltyRate(App& app, const value::Decimal& rate) {
  return device::SaveVariables(app.data_dir() / "penrate.mem",
                               {{"PENRATE", value::Value::Number(rate)}});
}

// An empty result means that no number was read, which is different from a counter of 0, so the
// caller has to test for it before counting on.
std::optional<int64_t> RestoreCustomerCounter(App& app) {
  std::optional<int64_t> number;
  (void)app.RetryOrSkip("Cannot read custno.mem", [&]() -> Status {
    auto r = data::ReadCustomerCounter(app.data_dir());
    if (r.ok()) number = *r;
    // The status is passed on as it is, without the exception Restore makes for a missing file.
    return r.status();
  });
  return number;
}

Status SaveCustomerCounter(App& app, int64_t number) {
  return data::WriteCustomerCounter(app.data_dir(), number);
}

// Each setting is taken by itself and only if its type fits; the others keep the defaults of
// PointsSettings.
PointsSettings RestorePoints(App& app) {
  PointsSettings points;
  for (const device::Variable& v : Restore(app, "POINTS.MEM")) {
    if (v.name == "DP_ON" && IsLogical(v)) points.on = v.value.logical();
    if (v.name == "DP_FACTOR" && IsNumber(v)) points.factor = v.value.number();
    // The name stops at ten characters, the limit for variable names in such files, and must match
    // the one SavePoints writes.
    if (v.name == "DP_THRESHO" && IsNumber(v)) points.threshold = v.value.number();
    if (v.name == "DP_RATE" && IsNumber(v)) points.rate = v.value.number();
    if (v.name == "DP_PRINT" && IsLogical(v)) points.print = v.value.logical();
  }
  return points;
}

// Writes all five settings together, so the caller must pass a complete set and not just the one
// that changed.
Status SavePoints(App& app, const PointsSettings& points) {
  using value::Value;
  return device::SaveVariables(app.data_dir() / "POINTS.MEM",
                               {{"DP_ON", Value::Logical(points.on)},
                                {"DP_FACTOR", Value::Number(points.factor)},
                                {"DP_THRESHO", Value::Number(points.threshold)},
                                {"DP_RATE", Value::Number(points.rate)},
                                {"DP_PRINT", Value::Logical(points.print)}});
}

}  // namespace vantor::pos
