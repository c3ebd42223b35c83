#include "tools/import/import.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "core/client_pictures.h"
#include "core/item_buffer.h"
#include "data/customer_numbers.h"
#include "data/layouts.h"
#include "data/location_table.h"
#include "data/mkdbf.h"
#include "data/upgrades.h"
#include "platform/base/cp437.h"
#include "platform/table/journal.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "tools/import/cell_value.h"
#include "tools/import/csv.h"

namespace vantor::import {
namespace {

using table::Table;
using value::Decimal;
using value::Value;

// The scratch table the copy with the new records is written to.
constexpr std::string_view kScratchTable = "temp-imp.dbf";

// One new record: its file line and its fields' values by name.
struct NewRecord {
  int line = 0;
  std::vector<std::pair<std::string, Value>> values;

  const Value* Find(std::string_view field) const {
    for (const auto& [name, v] : values) {
      if (name == field) return &v;
    }
    return nullptr;
  }
  void Set(std::string_view field, Value v) {
    for (auto& [name, old] : values) {
      if (name == field) {
        old = std::move(v);
        return;
      }
    }
    values.emplace_back(std::string(field), std::move(v));
  }
  std::string Text(std::string_view field) const {
    const Value* v = Find(field);
    return v != nullptr && v->IsText() ? value::TrimRight(v->text()) : std::string();
  }
};

// A problem of a line, as reported.
struct Issue {
  int line = 0;
  std::string text;  // "line N: FIELD: reason"
};
using Issues = std::vector<Issue>;

Issue Problem(int line, std::string_view field, std::string_view reason) {
  return {line, "line " + std::to_string(line) + ": " + std::string(field) + ": " +
                    std::string(reason)};
}

// The problems in line order (those of one line in the order found).
std::vector<std::string> Report(Issues issues) {
  std::stable_sort(issues.begin(), issues.end(),
                   [](const Issue& a, const Issue& b) { return a.line < b.line; });
  std::vector<std::string> lines;
  lines.reserve(issues.size());
  for (Issue& i : issues) lines.push_back(std::move(i.text));
  return lines;
}

// What the file gives: the records its lines make (the good ones) and
// every problem found.
struct Reading {
  std::vector<NewRecord> records;
  Issues problems;
};

// What one kind of record needs from the reading of its lines.
struct Kind {
  data::Layout layout;
  // The form's rule for a field.
  FieldRule (*rule)(std::string_view field);
  // Why a column may not be given ("" when it may).
  std::string_view (*refused)(std::string_view field);
};

// Line 1: the field of each column; problems for names that are no
// field, given twice or refused.
std::vector<std::optional<data::FieldDef>> ReadHeader(const CsvRow& row, const Kind& kind,
                                                      Issues* problems) {
  const std::span<const data::FieldDef> defs = data::LayoutDefs(kind.layout);
  std::vector<std::optional<data::FieldDef>> columns;
  std::set<std::string_view> seen;
  for (size_t i = 0; i < row.cells.size(); ++i) {
    const std::string name = value::Upper(value::AllTrim(row.cells[i]));
    const int position = data::FieldPosition(kind.layout, name);
    std::string reason;
    if (name.empty()) {
      problems->push_back(
          Problem(row.line, "column " + std::to_string(i + 1), "no field name"));
    } else if (position == 0) {
      problems->push_back(Problem(row.line, name,
                                  "unknown column (no such field in the " +
                                      std::string(data::LayoutName(kind.layout)) +
                                      " layout)"));
    } else if (!seen.insert(defs[static_cast<size_t>(position - 1)].name).second) {
      problems->push_back(Problem(row.line, name, "column given twice"));
    } else if (const std::string_view why = kind.refused(name); !why.empty()) {
      problems->push_back(Problem(row.line, name, why));
    } else {
      columns.emplace_back(defs[static_cast<size_t>(position - 1)]);
      continue;
    }
    columns.emplace_back(std::nullopt);
  }
  return columns;
}

// The cell in code page 437: UTF-8 converted (a character the code page
// lacks is refused), code page 437 as it is.
Result<std::string> Cp437Cell(const std::string& cell, bool utf8) {
  if (!utf8) return cell;
  return Utf8ToCp437Text(cell);
}

// Each line after the first as a record of the columns' values.
Reading ReadRecords(const CsvFile& file, const Kind& kind, const value::Date& today) {
  Reading r;
  if (file.rows.empty()) return r;
  const std::vector<std::optional<data::FieldDef>> columns =
      ReadHeader(file.rows[0], kind, &r.problems);
  for (size_t n = 1; n < file.rows.size(); ++n) {
    const CsvRow& row = file.rows[n];
    NewRecord record{.line = row.line, .values = {}};
    const size_t before = r.problems.size();
    for (size_t i = 0; i < row.cells.size(); ++i) {
      if (i >= columns.size()) {
        r.problems.push_back(Problem(row.line, "column " + std::to_string(i + 1),
                                     "more cells than line 1 names columns"));
        break;
      }
      if (!columns[i]) continue;
      const data::FieldDef& def = *columns[i];
      Result<std::string> text = Cp437Cell(row.cells[i], file.utf8);
      Result<Value> v = text.ok() ? CellValue(def, *text, kind.rule(def.name), today)
                                  : Result<Value>(text.status());
      if (!v.ok()) {
        r.problems.push_back(Problem(row.line, def.name, v.status().message()));
        continue;
      }
      record.values.emplace_back(std::string(def.name), std::move(*v));
    }
    if (r.problems.size() == before) r.records.push_back(std::move(record));
  }
  return r;
}

Status Refuse(const data::DataDir& where) {
  if (where.Exists(table::kJournalFileName)) {
    return Status::Locked(
        std::string(table::kJournalFileName) +
        ": a change the program did not finish is waiting; start the program once "
        "to finish it, then import");
  }
  return Status::Ok();
}

// Appends the records to a copy of `old` in `layout`, puts the copy in
// the table's place and builds the table's index files.
Status Append(const data::DataDir& where, std::unique_ptr<Table> old, data::Layout layout,
              std::string_view file, const std::vector<NewRecord>& records) {
  const data::RecordFix append = [&records](Table& copy) {
    for (const NewRecord& record : records) {
      VANTOR_RETURN_IF_ERROR(copy.AppendBlank());
      for (const auto& [name, v] : record.values) {
        if (Status s = copy.Put(name, v); !s.ok()) {
          return Status::IOError("line " + std::to_string(record.line) + ": " + name +
                                 ": " + s.message());
        }
      }
    }
    return Status::Ok();
  };
  Status s =
      data::ReplaceByCopy(where, *old, layout, kScratchTable, {}, "import", {}, append);
  // Once replaced, the old table's files are gone: closing only lets go.
  (void)old->Close();
  if (!s.ok()) return s;
  return data::BuildIndexes(where, file, data::IndexesKeptOn(file));
}

Result<std::unique_ptr<Table>> OpenTable(const data::DataDir& where,
                                         std::string_view file) {
  return Table::Open(where.Find(file), where.open_options());
}

// --- Items

FieldRule ItemRule(std::string_view field) {
  const std::optional<core::ItemFieldRule> rule = core::ItemFormRule(field);
  if (!rule) return {};
  return {.picture = rule->picture, .range = rule->range};
}

std::string_view ItemRefused(std::string_view field) {
  if (field == "YTDTOTAL" || field == "YTDGROSS")
    return "worked out from the price levels, not imported";
  return {};
}

// The codes of the items in the table (records marked deleted hold none).
Result<std::set<std::string>> CodesIn(Table& t) {
  std::set<std::string> codes;
  const int plu = t.FieldIndex("PLU");
  if (plu < 0) return Status::Corruption(t.path() + " has no field PLU");
  for (int64_t r = 1; r <= t.RecCount(); ++r) {
    VANTOR_RETURN_IF_ERROR(t.GoTo(r));
    if (t.Deleted()) continue;
    Result<Value> v = t.Get(plu);
    if (!v.ok()) return v.status();
    codes.insert(value::TrimRight(v->text()));
  }
  return codes;
}

// The record of a new item as the new-item screen stores it: the buffered
// fields through the item buffer with its defaults, the year's totals of
// its price levels, price levels without sales cleared, pack 1 for none
// and the adjusted cost from the unit cost.
void AsNewItem(NewRecord* record) {
  core::ItemBuffer buffer;
  const std::vector<core::BufferSlot> slots = core::ItemBufferSlots(buffer);
  for (const core::BufferSlot& slot : slots) {
    if (const Value* v = record->Find(slot.field)) core::SetVariable(slot.var, *v);
  }
  core::FillNewItemDefaults(buffer);
  if (buffer.XPKG.IsZero()) buffer.XPKG = 1;
  if (buffer.XADJCOST.IsZero()) buffer.XADJCOST = buffer.XUNITCOST;
  Decimal* sold[] = {&buffer.XYTD2, &buffer.XYTD3, &buffer.XYTD4,
                     &buffer.XYTD5, &buffer.XYTD6, &buffer.XYTD7};
  Decimal* price[] = {&buffer.XPRICE2, &buffer.XPRICE3, &buffer.XPRICE4,
                      &buffer.XPRICE5, &buffer.XPRICE6, &buffer.XPRICE7};
  for (size_t n = 0; n < std::size(sold); ++n) {
    if (sold[n]->IsZero()) *price[n] = 0;
  }
  const core::YtdTotals totals = core::BufferTotals(buffer);
  buffer.XYTDTOTAL = totals.total;
  buffer.XYTDGROSS = totals.gross;
  for (const core::BufferSlot& slot : slots) {
    // The back order belongs to the year-end close: a new item's stays
    // blank unless the file gives it.
    if (slot.field == "BKORDER" && record->Find(slot.field) == nullptr) continue;
    record->Set(slot.field, core::VariableValue(slot.var));
  }
}

// The new-item screen's checks of one item: a name and a price, and a
// code no other item has, in the table or on an earlier line.
void CheckItem(const NewRecord& record, const std::set<std::string>& in_table,
               std::map<std::string, int>* in_file, Issues* problems) {
  const std::string name = record.Text("PROD");
  const std::string code = record.Text("PLU");
  if (name.empty()) problems->push_back(Problem(record.line, "PROD", "no item name"));
  const Value* price = record.Find("UNITPRICE");
  if (price == nullptr || price->number() < Decimal::FromScaled(1, 2))
    problems->push_back(Problem(record.line, "UNITPRICE", "no price of 0.01 or more"));
  if (code.empty()) {
    problems->push_back(Problem(record.line, "PLU", "no item code"));
  } else if (in_table.contains(code)) {
    problems->push_back(
        Problem(record.line, "PLU", "code " + code + " is already in the inventory"));
  } else if (const auto [it, added] = in_file->emplace(code, record.line); !added) {
    problems->push_back(
        Problem(record.line, "PLU",
                "code " + code + " is also on line " + std::to_string(it->second)));
  }
}

// --- Customers

FieldRule ClientRule(std::string_view field) {
  return {.picture = core::ClientFormPicture(field), .range = std::nullopt};
}

std::string_view ClientRefused(std::string_view /*field*/) { return {}; }

// First and last name of a client, as the customer screen compares them.
using FullName = std::pair<std::string, std::string>;

struct ClientsIn {
  std::set<FullName> names;
  std::set<int64_t> numbers;
  int64_t highest = 0;  // the highest customer number, deleted clients' too
};

Result<ClientsIn> ReadClients(Table& t) {
  ClientsIn in;
  in.highest = data::HighestCustomerNumberIn(t);
  for (int64_t r = 1; r <= t.RecCount(); ++r) {
    VANTOR_RETURN_IF_ERROR(t.GoTo(r));
    if (t.Deleted()) continue;
    Result<Value> first = t.Get("FNAME");
    Result<Value> last = t.Get("LNAME");
    Result<Value> udf = t.Get("UDF");
    if (!first.ok()) return first.status();
    if (!last.ok()) return last.status();
    if (!udf.ok()) return udf.status();
    in.names.emplace(value::TrimRight(first->text()), value::TrimRight(last->text()));
    if (auto n = data::CustomerNumberOf(udf->text())) in.numbers.insert(*n);
  }
  return in;
}

std::string Spoken(const FullName& name) {
  return value::AllTrim(name.first + " " + name.second);
}

// The customer screen's checks of one client: something to keep (a name,
// company or address), a name no other client has, and a customer number
// no other client has.
void CheckClient(const NewRecord& record, const ClientsIn& in_table,
                 std::map<FullName, int>* names, std::map<int64_t, int>* numbers,
                 Issues* problems) {
  const FullName name{record.Text("FNAME"), record.Text("LNAME")};
  if (name.first.empty() && name.second.empty() && record.Text("COMPANY").empty() &&
      record.Text("ADDR").empty()) {
    problems->push_back(Problem(record.line, "LNAME", "no name, company or address"));
  }
  if (!name.first.empty() || !name.second.empty()) {
    if (in_table.names.contains(name)) {
      problems->push_back(
          Problem(record.line, "LNAME",
                  "a client named " + Spoken(name) + " is already in the client table"));
    } else if (const auto [it, added] = names->emplace(name, record.line); !added) {
      problems->push_back(Problem(record.line, "LNAME",
                                  "a client named " + Spoken(name) + " is also on line " +
                                      std::to_string(it->second)));
    }
  }
  const std::optional<int64_t> number = data::CustomerNumberOf(record.Text("UDF"));
  if (!number) return;
  const std::string said = value::Left(record.Text("UDF"), 5);
  if (in_table.numbers.contains(*number)) {
    problems->push_back(
        Problem(record.line, "UDF",
                "customer number " + said + " is already in the client table"));
  } else if (const auto [it, added] = numbers->emplace(*number, record.line); !added) {
    problems->push_back(Problem(
        record.line, "UDF",
        "customer number " + said + " is also on line " + std::to_string(it->second)));
  }
}

// Gives every client whose customer field needs one the next number, from
// above the number last given out, the table's and the file's; returns the
// last number given (0 for none).
int64_t NumberClients(std::vector<NewRecord>* records, std::optional<int64_t> saved,
                      int64_t highest, Issues* problems) {
  for (const NewRecord& record : *records) {
    if (auto n = data::CustomerNumberOf(record.Text("UDF")))
      highest = std::max(highest, *n);
  }
  int64_t next = data::NextCustomerNumber(saved, highest);
  int64_t last = 0;
  for (NewRecord& record : *records) {
    const std::string udf = record.Text("UDF");
    if (!data::NeedsCustomerNumber(udf)) continue;
    if (next > data::kLastCustomerNumber) {
      problems->push_back(
          Problem(record.line, "UDF", "all customer numbers up to 99999 are in use"));
      continue;
    }
    last = next;
    record.Set("UDF", Value::Char(data::NumberedField(next++, udf)));
  }
  return last;
}

// The LOC fields (trimmed, in capitals) of the first `count` records of
// table `file` (-1: all) not marked deleted; none when the table is
// missing.
Result<std::vector<std::string>> LocationCodes(const data::DataDir& where,
                                               std::string_view file, int64_t count) {
  std::vector<std::string> codes;
  if (!where.Exists(file)) return codes;
  table::OpenOptions options = where.open_options();
  options.read_only = true;
  auto t = Table::Open(where.Find(file), options);
  if (!t.ok()) return t.status();
  const int64_t last = count < 0 ? (*t)->RecCount() : std::min(count, (*t)->RecCount());
  for (int64_t r = 1; r <= last; ++r) {
    VANTOR_RETURN_IF_ERROR((*t)->GoTo(r));
    if ((*t)->Deleted()) continue;
    Result<Value> loc = (*t)->Get("LOC");
    if (loc.ok() && loc->IsText())
      codes.push_back(value::Upper(value::AllTrim(loc->text())));
  }
  return codes;
}

}  // namespace

Result<std::string> ImportLocation(const data::DataDir& where,
                                   std::string_view requested) {
  const std::filesystem::path dir(where.dir);
  auto usable = [&](const std::string& code) -> Result<bool> {
    if (code.empty() || !data::LocationFile(dir, code, "INV.DBF").ok()) return false;
    Result<bool> listed = data::LocationListed(where, code);
    if (!listed.ok()) return listed.status();
    return *listed && data::InventoryExists(dir, code);
  };
  const std::string code = value::Upper(value::AllTrim(requested));
  if (!code.empty()) {
    Result<bool> ok = usable(code);
    if (!ok.ok()) return ok.status();
    if (!*ok) {
      return Status::NotFound("location " + code + " is not in " +
                              std::string(data::kLocationTable) +
                              " or has no inventory table");
    }
    return code;
  }
  // The current location first (a configuration that cannot be read
  // names none), then those listed.
  std::vector<std::string> candidates;
  if (Result<std::vector<std::string>> current =
          LocationCodes(where, data::kConfigTable, 1);
      current.ok()) {
    candidates = std::move(*current);
  }
  Result<std::vector<std::string>> listed =
      LocationCodes(where, data::kLocationTable, -1);
  if (!listed.ok()) return listed.status();
  candidates.insert(candidates.end(), listed->begin(), listed->end());
  for (const std::string& c : candidates) {
    Result<bool> ok = usable(c);
    if (!ok.ok()) return ok.status();
    if (*ok) return c;
  }
  return Status::NotFound("no location with an inventory table; name one with --loc");
}

Result<Outcome> ImportItems(const data::DataDir& where, std::string_view loc,
                            std::string_view csv) {
  VANTOR_RETURN_IF_ERROR(Refuse(where));
  Result<CsvFile> file = ParseCsv(csv);
  if (!file.ok()) return file.status();
  Outcome out;
  out.table = data::InventoryFilesFor(loc).table;
  auto inventory = OpenTable(where, out.table);
  if (!inventory.ok()) return inventory.status();
  // An older layout is converted by the program (with defaults of its
  // own); a copy in the new layout made here would skip them.
  if ((*inventory)->FieldCount() != data::kInventoryFieldCount) {
    return Status::NotSupported(out.table +
                                " is of an older layout: start the program "
                                "once to bring it up to date, then import");
  }
  Result<std::set<std::string>> codes = CodesIn(**inventory);
  if (!codes.ok()) return codes.status();
  const Kind kind{data::Layout::kInv, ItemRule, ItemRefused};
  Reading reading = ReadRecords(*file, kind, where.today);
  Issues problems = std::move(reading.problems);
  std::map<std::string, int> in_file;
  for (NewRecord& record : reading.records) {
    AsNewItem(&record);
    CheckItem(record, *codes, &in_file, &problems);
  }
  if (!problems.empty()) {
    out.problems = Report(std::move(problems));
    return out;
  }
  VANTOR_RETURN_IF_ERROR(Append(where, std::move(*inventory), data::Layout::kInv,
                                out.table, reading.records));
  out.imported = static_cast<int64_t>(reading.records.size());
  return out;
}

Result<Outcome> ImportCustomers(const data::DataDir& where, std::string_view csv) {
  VANTOR_RETURN_IF_ERROR(Refuse(where));
  Result<CsvFile> file = ParseCsv(csv);
  if (!file.ok()) return file.status();
  Outcome out;
  out.table = std::string(data::kClientTable);
  const bool existed = where.Exists(data::kClientTable);
  std::unique_ptr<Table> clients;
  ClientsIn in_table;
  if (existed) {
    auto opened = OpenTable(where, data::kClientTable);
    if (!opened.ok()) return opened.status();
    clients = std::move(*opened);
    Result<ClientsIn> in = ReadClients(*clients);
    if (!in.ok()) return in.status();
    in_table = std::move(*in);
  }
  const std::filesystem::path dir(where.dir);
  Result<std::optional<int64_t>> saved = data::ReadCustomerCounter(dir);
  if (!saved.ok()) {
    out.warnings.push_back(std::string(data::kCustomerCounterFile) + ": " +
                           saved.status().message() +
                           "; numbers follow the highest in the client table");
  }
  const Kind kind{data::Layout::kClient, ClientRule, ClientRefused};
  Reading reading = ReadRecords(*file, kind, where.today);
  Issues problems = std::move(reading.problems);
  std::map<FullName, int> names;
  std::map<int64_t, int> numbers;
  for (NewRecord& record : reading.records) {
    if (!record.Find("PR")) record.Set("PR", Value::Logical(true));
    CheckClient(record, in_table, &names, &numbers, &problems);
  }
  const int64_t last = NumberClients(&reading.records, saved.ok() ? *saved : std::nullopt,
                                     in_table.highest, &problems);
  if (!problems.empty()) {
    out.problems = Report(std::move(problems));
    return out;
  }
  if (!existed) {
    VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kClient, data::kClientTable));
    auto opened = OpenTable(where, data::kClientTable);
    if (!opened.ok()) return opened.status();
    clients = std::move(*opened);
  }
  VANTOR_RETURN_IF_ERROR(Append(where, std::move(clients), data::Layout::kClient,
                                data::kClientTable, reading.records));
  out.imported = static_cast<int64_t>(reading.records.size());
  if (last > 0) {
    if (Status s = data::WriteCustomerCounter(dir, last); !s.ok()) {
      out.warnings.push_back(std::string(data::kCustomerCounterFile) + ": " +
                             s.ToString());
    }
  }
  return out;
}

}  // namespace vantor::import
