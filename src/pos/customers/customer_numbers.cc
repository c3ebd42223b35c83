// Customer numbers: five digits at the front of the customer field, given
// from a counter kept in custno.mem. A number is never given twice: the
// counter starts above both the number last saved and the highest number
// the client table holds.
#include <algorithm>
#include <memory>
#include <string>

#include "data/files.h"
#include "platform/table/file_names.h"
#include "platform/value/text.h"
#include "pos/accounts.h"
#include "pos/customers/customers.h"
#include "ui/draw.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::pos {

namespace {

constexpr int64_t kFirstNumber = 10001;
constexpr int64_t kLastNumber = 99999;

int64_t HighestIn(table::Table& clients) {
  int64_t highest = 0;
  for (int64_t r = 1; r <= clients.RecCount(); ++r) {
    if (!clients.GoTo(r).ok()) break;
    auto v = clients.Get("UDF");
    if (!v.ok() || !v->IsText()) break;
    if (auto n = CustomerNumberOf(v->text())) highest = std::max(highest, *n);
  }
  return highest;
}

// The highest number of CLIENT.DBF, read through the client area when a
// run holds the table open there.
int64_t HighestOfShop(App& app) {
  workarea::Area& area = app.areas().area(kClientArea);
  if (area.InUse() && table::EqualsIgnoringCase(table::BaseName(area.table().path()),
                                                data::kClientTable)) {
    const int64_t at = area.RecNo();
    const int64_t highest = HighestIn(area.table());
    (void)area.GoTo(at);
    return highest;
  }
  const data::DataDir where = ui::WhereOf(app);
  if (!where.Exists(data::kClientTable)) return 0;
  return HighestCustomerNumber(where.Find(data::kClientTable));
}

}  // namespace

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
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
  return value::PadRight(value::Left(digits + " " + value::AllTrim(udf), 28), 28);
}

bool NeedsCustomerNumber(std::string_view udf) {
  return udf.empty() || udf[0] < '0' || udf[0] > '9';
}

int64_t HighestCustomerNumber(const std::string& path) {
  table::OpenOptions options;
  options.read_only = true;
  auto t = table::Table::Open(path, options);
  if (!t.ok()) return 0;
  const int64_t highest = HighestIn(**t);
  (void)(*t)->Close();
  return highest;
}

void LoadCustomerCounter(App& app, Pos& pos) {
  const std::optional<int64_t> saved = RestoreCustomerCounter(app);
  const int64_t highest = HighestOfShop(app);
  if (!saved) {
    pos.NEWCUSTNO = std::max(kFirstNumber, highest + 1);
    (void)app.RetryOrSkip("Cannot write custno.mem",
                          [&] { return SaveCustomerCounter(app, pos.NEWCUSTNO); });
    return;
  }
  pos.NEWCUSTNO = std::max({kFirstNumber, *saved + 1, highest + 1});
}

bool GiveCustomerNumber(App& app, Pos& pos) {
  if (!NeedsCustomerNumber(pos.XUDF)) return true;
  if (pos.NEWCUSTNO == 0) LoadCustomerCounter(app, pos);
  if (pos.NEWCUSTNO > kLastNumber) {
    ui::MSG(app, "All Customer Numbers Up To 99999 Are In Use.",
            "This Client Is Kept Without A Number.");
    return false;
  }
  pos.XUDF = NumberedField(pos.NEWCUSTNO, pos.XUDF);
  if (app.CM) {
    ui::SayIn(app, 6, 49, pos.XUDF, "W+/B");
  } else {
    ui::Say(app, 6, 49, pos.XUDF);
  }
  (void)app.RetryOrSkip("Cannot write custno.mem",
                        [&] { return SaveCustomerCounter(app, pos.NEWCUSTNO); });
  ++pos.NEWCUSTNO;
  return true;
}

}  // namespace vantor::pos
