// Archiving a year's sales and rolling the inventory into the next year.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/upgrades.h"
#include "inventory/yearend/yearend.h"
#include "platform/table/dbf_format.h"
#include "platform/table/file_swap.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::inventory {
namespace {

using table::Table;
using value::Decimal;
using value::Value;

// Index 0 is January. The names serve as prefixes of field names, as in JANACT, JANLST and JANPRO,
// so their spelling must match the table layouts.
constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// `m` counts from 0, so 0 gives JANPRO; without the exception 8 would ask for SEPPRO.
std::string ProjectionField(int m) {
  // September's projection is named SEPRO.
  return m == 8 ? "SEPRO" : std::string(kMonths[m]) + "PRO";
}

// Turns the -1 of a missing field into an error naming the table and the field, so a table of the
// wrong layout stops the work before -1 is used as a position.
Result<int> FieldOf(const Table& t, const std::string& name) {
  const int i = t.FieldIndex(name);
  if (i < 0) return Status::Corruption(t.path() + " has no field " + name);
  return i;
}

Result<Decimal> NumberAt(const Table& t, int field) {
  Result<Value> v = t.Get(field);
  if (!v.ok()) return v.status();
  return v->type() == value::Type::kNumeric ? v->number() : Decimal();
}

// Stores `v` in numeric field `field`, or 0 when it does not fit; false then.
Result<bool> PutFitting(Table& t, int field, const Decimal& v) {
  const bool fits = table::FormatNumber(t.field(field), v).ok();
  VANTOR_RETURN_IF_ERROR(t.Put(field, Value::Number(fits ? v : Decimal())));
  return fits;
}

// The year file, written complete under `scratch` from the live records of
// `inv`: the name, code, size, the months and the year's totals copied and
// the average price worked out.
Status WriteYearFile(const data::DataDir& where, Table& inv, const std::string& scratch,
                     std::vector<std::string>* unfit) {
  VANTOR_RETURN_IF_ERROR(Table::Create(scratch,
                                       data::LayoutFields(data::Layout::kYrStruc),
                                       where.create_options(scratch)));
  Result<std::unique_ptr<Table>> year = Table::Open(scratch, where.open_options());
  if (!year.ok()) return year.status();
  Table& y = **year;
  std::vector<std::pair<int, int>> copied;  // inventory field, year field
  for (int i = 0; i < y.FieldCount(); ++i) {
    if (y.field(i).name == "AVPRICE") continue;
    Result<int> from = FieldOf(inv, y.field(i).name);
    if (!from.ok()) return from.status();
    copied.emplace_back(*from, i);
  }
  Result<int> total = FieldOf(inv, "YTDTOTAL"), gross = FieldOf(inv, "YTDGROSS"),
              plu = FieldOf(inv, "PLU"), average = FieldOf(y, "AVPRICE");
  for (const auto* r : {&total, &gross, &plu, &average}) {
    if (!r->ok()) return r->status();
  }
  // Records count from 1. Deleted ones are passed over, so a record's number in the year file can
  // be lower than in the inventory.
  for (int64_t r = 1; r <= inv.RecCount(); ++r) {
    VANTOR_RETURN_IF_ERROR(inv.GoTo(r));
    if (inv.Deleted()) continue;
    VANTOR_RETURN_IF_ERROR(y.AppendBlank());
    for (const auto& [from, to] : copied) {
      Result<Value> v = inv.Get(from);
      if (!v.ok()) return v.status();
      VANTOR_RETURN_IF_ERROR(y.Put(to, *v));
    }
    Result<Decimal> sold = NumberAt(inv, *total), takings = NumberAt(inv, *gross);
    if (!sold.ok()) return sold.status();
    if (!takings.ok()) return takings.status();
    // 119.88 taken for 12 sold gives 9.99. When the quantity sold is zero or negative the average
    // is 0, which also keeps the division from meeting a zero.
    const Decimal avg = sold->Sign() > 0 ? (*takings / *sold).Round(2) : Decimal();
    Result<bool> fits = PutFitting(y, *average, avg);
    if (!fits.ok()) return fits.status();
    if (!*fits) {
      Result<Value> code = inv.Get(*plu);
      unfit->push_back(code.ok() ? value::TrimRight(code->text()) : "?");
    }
  }
  VANTOR_RETURN_IF_ERROR(y.Commit());
  return y.Close();
}

// The fields the roll-over reads and writes, found once.
struct RollFields {
  int cls = -1, plu = -1, wk52 = -1, wk53 = -1, carried = -1;
  std::array<int, 12> act{}, last{}, projection{};
  std::vector<int> cleared;  // set to 0
};

// Looks every field up before a record is changed, so a missing one ends the close with the
// inventory as it was.
Result<RollFields> RollFieldsOf(const Table& t) {
  RollFields f;
  auto find = [&](const std::string& name, int* out) -> Status {
    Result<int> i = FieldOf(t, name);
    if (!i.ok()) return i.status();
    *out = *i;
    return Status::Ok();
  };
  VANTOR_RETURN_IF_ERROR(find("CLASS", &f.cls));
  VANTOR_RETURN_IF_ERROR(find("PLU", &f.plu));
  VANTOR_RETURN_IF_ERROR(find("WK52", &f.wk52));
  VANTOR_RETURN_IF_ERROR(find("WK53", &f.wk53));
  VANTOR_RETURN_IF_ERROR(find("BKORDER", &f.carried));
  for (size_t m = 0; m < 12; ++m) {
    VANTOR_RETURN_IF_ERROR(find(std::string(kMonths[m]) + "ACT", &f.act[m]));
    VANTOR_RETURN_IF_ERROR(find(std::string(kMonths[m]) + "LST", &f.last[m]));
    VANTOR_RETURN_IF_ERROR(find(ProjectionField(static_cast<int>(m)), &f.projection[m]));
  }
  std::vector<std::string> names = {"YTDTOTAL", "YTDGROSS"};
  // WK52 and WK53 are cleared too, although RollOver needs their figures: it must read them first.
  for (int w = 1; w <= 53; ++w) names.push_back("WK" + std::to_string(w));
  for (int n = 1; n <= 7; ++n) {
    names.push_back("YTD" + std::to_string(n));
    names.push_back("PRICE" + std::to_string(n));
  }
  for (const std::string& n : names) {
    int i = -1;
    VANTOR_RETURN_IF_ERROR(find(n, &i));
    f.cleared.push_back(i);
  }
  return f;
}

// One item into the new year; whether every figure fitted.
Result<bool> RollOver(Table& t, const RollFields& f,
                      const std::map<std::string, Decimal>& increases) {
  Result<Value> dept = t.Get(f.cls);
  if (!dept.ok()) return dept.status();
  // The keys of `increases` are CLASS values padded with blanks to 13 characters; an unpadded key
  // would not be found and the item would get no growth. An increase of 10 makes the factor 1.10,
  // so 30 sold in a month projects 33.
  const auto it = increases.find(value::PadRight(dept->text(), 13));
  const Decimal growth =
      Decimal(1) + (it == increases.end() ? Decimal() : it->second) / 100;
  bool all_fit = true;
  for (size_t m = 0; m < 12; ++m) {
    Result<Decimal> act = NumberAt(t, f.act[m]);
    if (!act.ok()) return act.status();
    Result<bool> fits = PutFitting(t, f.projection[m], (*act * growth).Round(0));
    if (!fits.ok()) return fits.status();
    // A misfit is remembered, not returned, so the remaining months are still rolled.
    all_fit = all_fit && *fits;
    VANTOR_RETURN_IF_ERROR(t.Put(f.last[m], Value::Number(*act)));
  }
  Result<Decimal> w52 = NumberAt(t, f.wk52), w53 = NumberAt(t, f.wk53);
  if (!w52.ok()) return w52.status();
  if (!w53.ok()) return w53.status();
  // Half the sum of the two week fields, rounded down: 7 and 4 give 5.5, stored as 5.
  Result<bool> fits = PutFitting(t, f.carried, ((*w52 + *w53) / 2).Floor());
  if (!fits.ok()) return fits.status();
  all_fit = all_fit && *fits;
  // Clearing comes last: the projections, last year's figures and the carried amount are all
  // worked out from fields that are set to 0 here.
  for (int i : f.cleared) VANTOR_RETURN_IF_ERROR(t.Put(i, Value::Number(0)));
  for (int i : f.act) VANTOR_RETURN_IF_ERROR(t.Put(i, Value::Number(0)));
  return all_fit;
}

}  // namespace

// Works in three steps: the year file is written under a scratch name from the untouched
// inventory, the inventory is replaced by a rolled-over copy, and the indexes are built. The
// result lists the codes of items for which some figure did not fit and was stored as 0.
Result<std::vector<std::string>> CloseYear(
    const data::DataDir& where, const std::string& inventory, const std::string& loc,
    const std::string& year_file, const std::map<std::string, Decimal>& increases,
    const CloseProgress& progress) {
  std::vector<std::string> unfit;
  const std::string inv_path = where.Find(inventory);
  Result<std::unique_ptr<Table>> old = Table::Open(inv_path, where.open_options());
  if (!old.ok()) return old.status();
  const std::string year_path = where.Find(year_file);
  const std::string year_scratch = table::NewVersionPath(year_path);
  table::Env* env = where.environment();
  if (env->Exists(year_scratch)) VANTOR_RETURN_IF_ERROR(env->Remove(year_scratch));
  // From here to the cleanup, errors are kept in `s` instead of returned, so that the old table is
  // closed and the scratch file removed on failure as well.
  Status s = WriteYearFile(where, **old, year_scratch, &unfit);
  Result<RollFields> fields = RollFieldsOf(**old);
  if (s.ok() && !fields.ok()) s = fields.status();
  if (s.ok()) {
    if (progress.rolling) progress.rolling((*old)->RecCount());
    data::RecordFix fix = [&](Table& copy) -> Status {
      if (progress.rolled) progress.rolled();
      // The field positions were found in the old table, so the copy must have its fields in the
      // same places.
      Result<bool> fitted = RollOver(copy, *fields, increases);
      if (!fitted.ok()) return fitted.status();
      if (!*fitted) {
        Result<Value> code = copy.Get(fields->plu);
        const std::string c = code.ok() ? value::TrimRight(code->text()) : "?";
        unfit.push_back(c);
      }
      return Status::Ok();
    };
    // The finished year file goes along as a pair of scratch and final name; up to this call the
    // run has written nothing under the final name.
    s = data::ReplaceByCopy(where, **old, data::Layout::kInv, data::kScratch999, fix,
                            "yearend", {{year_scratch, year_path}});
  }
  // Once replaced, the old table's files are gone: closing only lets go.
  (void)(*old)->Close();
  if (!s.ok()) {
    (void)env->Remove(year_scratch);
    return s;
  }
  VANTOR_RETURN_IF_ERROR(
      data::BuildIndexes(where, inventory, data::InventoryIndexes(loc)));
  // Each item once, in the order met.
  std::vector<std::string> listed;
  std::set<std::string> seen;
  for (std::string& c : unfit) {
    // An item can be in the list twice, once for its average price and once for the roll-over:
    // 100, 200, 100 becomes 100, 200. The set takes its copy before the string is moved from.
    if (seen.insert(c).second) listed.push_back(std::move(c));
  }
  return listed;
}

}  // namespace vantor::inventory
