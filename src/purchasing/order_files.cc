// The tables the order procedures read beside the order itself: the
// departments' increases, the inventory's distinct values, the projections
// of the monthly basis, and the listing of a location's order files.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "platform/device/file_services.h"
#include "platform/table/dbf_format.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "purchasing/orders.h"
#include "purchasing/orders_internal.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::purchasing {

using value::Value;

// Maps each department, padded to 13 characters, to its increase; a lookup must pad the same way,
// or "TOOLS" is not found. A missing CLASS.DBF gives an empty map and no error. The table is read
// through a read-only handle, so the selected work area is not disturbed.
Result<std::map<std::string, Decimal>> DepartmentIncreases(App& app) {
  std::map<std::string, Decimal> out;
  const data::DataDir where = ui::WhereOf(app);
  if (!where.Exists(data::kClassTable)) return out;
  table::OpenOptions options = where.open_options();
  options.read_only = true;
  Result<std::unique_ptr<table::Table>> t =
      table::Table::Open(where.Find(data::kClassTable), options);
  if (!t.ok()) return t.status();
  const int name = (*t)->FieldIndex("CLASS"), inc = (*t)->FieldIndex("INC");
  if (name < 0 || inc < 0)
    return Status::Corruption("CLASS.DBF has no field CLASS or INC");
  // When two live rows carry the same name, emplace keeps the one scanned first: TOOLS with 5 and
  // then TOOLS with 8 gives 5.
  Status s =
      (*t)->ScanRecords(1, (*t)->RecCount(), [&](int64_t recno, std::string_view bytes) {
        // A leading '*' is the DBF mark of a deleted record.
        if (!bytes.empty() && bytes[0] == '*') return Status::Ok();
        Result<Value> n = (*t)->GetFrom(bytes, recno, name);
        Result<Value> i = (*t)->GetFrom(bytes, recno, inc);
        if (!n.ok()) return n.status();
        if (!i.ok()) return i.status();
        // Names compare as the inventory's field holds them: padded to 13.
        out.emplace(value::PadRight(n->text(), 13), i->number());
        return Status::Ok();
      });
  (void)(*t)->Close();
  if (!s.ok()) return s;
  return out;
}

// Writes each value to the given field of the record paired with it. A negative field number or an
// empty list is a success that writes nothing. A value too large for the field does not stop the
// run: its record is passed over, and its code goes to `unfit` unless the record is in `listed`.
Status StoreProjections(workarea::Area& inventory, int field,
                        const std::vector<std::pair<int64_t, Decimal>>& values,
                        const std::set<int64_t>& listed,
                        std::vector<std::string>* unfit) {
  if (field < 0 || values.empty()) return Status::Ok();
  const table::Field& f = inventory.table().field(field);
  for (const auto& [recno, v] : values) {
    VANTOR_RETURN_IF_ERROR(inventory.GoTo(recno));
    // Formatting serves as a trial before Put: a field four digits wide without decimals takes
    // 9999 but not 10000.
    if (!table::FormatNumber(f, v).ok()) {
      if (listed.contains(recno)) continue;
      Result<Value> code = inventory.Get("PLU");
      if (!code.ok()) return code.status();
      unfit->push_back(value::TrimRight(code->text()));
      continue;
    }
    VANTOR_RETURN_IF_ERROR(inventory.Put(field, Value::Number(v)));
  }
  return inventory.Commit();
}

// Names up to five codes and counts the rest: seven codes give five lines and "And 2 More",
// exactly five give no such line. An empty list would still bring up the box, with "0 Item(s)", so
// callers should test for that first.
void ShowUnfit(App& app, const std::vector<std::string>& codes) {
  constexpr size_t kListed = 5;
  std::vector<std::string> lines = {
      std::to_string(codes.size()) + " Item(s) Would Order More Than Their",
      "Fields Hold And Were Written As 0:", " "};
  for (size_t i = 0; i < std::min(codes.size(), kListed); ++i) lines.push_back(codes[i]);
  if (codes.size() > kListed) {
    lines.push_back("And " + std::to_string(codes.size() - kListed) + " More");
  }
  ui::MSG(app, lines);
}

// The set both removes duplicates and sorts, so the result is in byte order and "Tools" and
// "TOOLS" are two values. Deleted records do not count.
Result<std::vector<std::string>> DistinctValues(App& app, std::string_view field) {
  const data::DataDir where = ui::WhereOf(app);
  table::OpenOptions options = where.open_options();
  options.read_only = true;
  Result<std::unique_ptr<table::Table>> t =
      table::Table::Open(where.Find(app.LISTFL + ".DBF"), options);
  if (!t.ok()) return t.status();
  const int n = (*t)->FieldIndex(field);
  if (n < 0)
    return Status::Corruption(app.LISTFL + ".DBF has no field " + std::string(field));
  std::set<std::string> seen;
  Status s =
      (*t)->ScanRecords(1, (*t)->RecCount(), [&](int64_t recno, std::string_view bytes) {
        if (!bytes.empty() && bytes[0] == '*') return Status::Ok();
        Result<Value> v = (*t)->GetFrom(bytes, recno, n);
        if (!v.ok()) return v.status();
        // Trimming is for the blank test alone; the value is kept as it was read, and a caller
        // comparing it must settle the padding itself.
        if (!value::AllTrim(v->text()).empty()) seen.insert(v->text());
        return Status::Ok();
      });
  (void)(*t)->Close();
  // The handle is closed before the scan's status is looked at, so a failed scan does not leave it
  // open, and a partial list is not returned.
  if (!s.ok()) return s;
  return std::vector<std::string>(seen.begin(), seen.end());
}

namespace {

// Whether the table at `path` has every field of an order.
bool HoldsAnOrder(const std::string& path) {
  // A file that cannot be opened as a table simply is no order. Further fields do no harm and
  // lengths are not compared: the name and type of each order field decide.
  table::OpenOptions options;
  options.read_only = true;
  Result<std::unique_ptr<table::Table>> t = table::Table::Open(path, options);
  if (!t.ok()) return false;
  bool all = true;
  for (const data::FieldDef& f : data::LayoutDefs(data::Layout::kOrder)) {
    const int i = (*t)->FieldIndex(f.name);
    if (i < 0 || (*t)->field(i).type != f.type) all = false;
  }
  (void)(*t)->Close();
  return all;
}

}  // namespace

// An order file carries the location's code as its extension: with XLOC "sl1", "T.SL1" passes,
// while ".SL1" fails for want of a name. The last dot counts, so "A.B.SL1" passes too. A blank
// code is refused first, as it would match a name ending in a dot. The table is opened last, after
// the cheap tests on the name.
bool IsOrderFile(App& app, const std::string& name) {
  const std::string code = value::Upper(value::AllTrim(app.XLOC));
  const size_t dot = name.rfind('.');
  if (code.empty() || dot == std::string::npos || dot == 0) return false;
  if (value::Upper(name.substr(dot + 1)) != code) return false;
  return HoldsAnOrder((app.data_dir() / name).string());
}

// A directory that cannot be listed gives the same empty result as one without orders, so
// ChooseOrder tells the user the same in both cases.
std::vector<std::string> OrderFiles(App& app) {
  Result<std::vector<device::DirEntry>> files = device::ListFiles(app.data_dir(), "*.*");
  std::vector<std::string> out;
  if (!files.ok()) return out;
  for (const device::DirEntry& f : *files) {
    if (IsOrderFile(app, f.name)) out.push_back(f.name);
  }
  return out;
}

}  // namespace vantor::purchasing
