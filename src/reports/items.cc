#include "reports/items.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/index/key.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "ui/tables.h"

namespace vantor::reports {
namespace {

constexpr const char* kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The field numbers of one table, looked up once.
struct FieldMap {
  explicit FieldMap(const table::Table& table) : t(table) {}
  int operator()(std::string_view name) const { return t.FieldIndex(name); }
  const table::Table& t;
};

class RowReader {
 public:
  RowReader(const table::Table& t, unsigned fields) : t_(t), fields_(fields) {
    const FieldMap f(t);
    for (const char* name : {"PLU", "PROD", "SIZE", "CLASS", "SUPPLIER", "VENDCODE"})
      text_.push_back(f(name));
    for (const char* name : {"UNITCOST", "ADJCOST", "UNITPRICE", "BASTOCK", "ONHAND",
                             "ONORDER", "RECVD", "ROP", "BKORDER"})
      num_.push_back(f(name));
    prtflag_ = f("PRTFLAG");
    tx1_ = f("TX1");
    tx2_ = f("TX2");
    ordate_ = f("ORDATE");
    lastship_ = f("LASTSHIP");
    if ((fields & kSales) != 0) {
      ytdtotal_ = f("YTDTOTAL");
      ytdgross_ = f("YTDGROSS");
      for (int m = 0; m < 12; ++m) {
        // September's projection is SEPRO; the actual and last-year fields
        // keep the three letters.
        act_[static_cast<size_t>(m)] = f(std::string(kMonths[m]) + "ACT");
        lst_[static_cast<size_t>(m)] = f(std::string(kMonths[m]) + "LST");
      }
      for (int w = 0; w < 53; ++w) wk_[static_cast<size_t>(w)] = f("WK" + std::to_string(w + 1));
    }
    notes_ = (fields & kNotes) != 0 ? f("NOTES") : -1;
  }

  Status Read(int64_t recno, std::string_view bytes, Item* out) const {
    out->recno = recno;
    std::string* texts[] = {&out->plu,      &out->prod,    &out->size,
                            &out->cls,      &out->supplier, &out->vendcode};
    for (size_t i = 0; i < text_.size(); ++i) {
      VANTOR_RETURN_IF_ERROR(Text(bytes, recno, text_[i], texts[i]));
    }
    Decimal* nums[] = {&out->unitcost, &out->adjcost, &out->unitprice,
                       &out->bastock,  &out->onhand,  &out->onorder,
                       &out->recvd,    &out->rop,     &out->bkorder};
    for (size_t i = 0; i < num_.size(); ++i) {
      VANTOR_RETURN_IF_ERROR(Number(bytes, recno, num_[i], nums[i]));
    }
    VANTOR_RETURN_IF_ERROR(Logical(bytes, recno, prtflag_, &out->marked));
    VANTOR_RETURN_IF_ERROR(Logical(bytes, recno, tx1_, &out->tx1));
    VANTOR_RETURN_IF_ERROR(Logical(bytes, recno, tx2_, &out->tx2));
    VANTOR_RETURN_IF_ERROR(DateOf(bytes, recno, ordate_, &out->ordate));
    VANTOR_RETURN_IF_ERROR(DateOf(bytes, recno, lastship_, &out->lastship));
    if ((fields_ & kSales) != 0) {
      VANTOR_RETURN_IF_ERROR(Number(bytes, recno, ytdtotal_, &out->ytdtotal));
      VANTOR_RETURN_IF_ERROR(Number(bytes, recno, ytdgross_, &out->ytdgross));
      for (size_t m = 0; m < 12; ++m) {
        VANTOR_RETURN_IF_ERROR(Number(bytes, recno, act_[m], &out->act[m]));
        VANTOR_RETURN_IF_ERROR(Number(bytes, recno, lst_[m], &out->lst[m]));
      }
      for (size_t w = 0; w < 53; ++w) {
        VANTOR_RETURN_IF_ERROR(Number(bytes, recno, wk_[w], &out->wk[w]));
      }
    }
    if (notes_ >= 0) {
      std::string notes;
      VANTOR_RETURN_IF_ERROR(Text(bytes, recno, notes_, &notes));
      out->notes = std::move(notes);
    }
    return Status::Ok();
  }

 private:
  Status Text(std::string_view bytes, int64_t recno, int field, std::string* out) const {
    if (field < 0) return Status::Ok();
    Result<value::Value> v = t_.GetFrom(bytes, recno, field);
    if (!v.ok()) return v.status();
    if (v->IsText()) *out = v->text();
    if (v->type() == value::Type::kChar) *out = value::PadRight(*out, t_.field(field).width);
    return Status::Ok();
  }
  Status Number(std::string_view bytes, int64_t recno, int field, Decimal* out) const {
    if (field < 0) return Status::Ok();
    Result<value::Value> v = t_.GetFrom(bytes, recno, field);
    if (!v.ok()) return v.status();
    if (v->type() == value::Type::kNumeric) *out = v->number();
    return Status::Ok();
  }
  Status Logical(std::string_view bytes, int64_t recno, int field, bool* out) const {
    if (field < 0) return Status::Ok();
    Result<value::Value> v = t_.GetFrom(bytes, recno, field);
    if (!v.ok()) return v.status();
    if (v->type() == value::Type::kLogical) *out = v->logical();
    return Status::Ok();
  }
  Status DateOf(std::string_view bytes, int64_t recno, int field, Date* out) const {
    if (field < 0) return Status::Ok();
    Result<value::Value> v = t_.GetFrom(bytes, recno, field);
    if (!v.ok()) return v.status();
    if (v->type() == value::Type::kDate) *out = v->date();
    return Status::Ok();
  }

  const table::Table& t_;
  unsigned fields_;
  std::vector<int> text_, num_;
  int prtflag_ = -1, tx1_ = -1, tx2_ = -1, ordate_ = -1, lastship_ = -1;
  int ytdtotal_ = -1, ytdgross_ = -1, notes_ = -1;
  std::array<int, 12> act_{}, lst_{};
  std::array<int, 53> wk_{};
};

}  // namespace

Result<Inventory> ReadInventory(App& app, const std::filesystem::path& path,
                                unsigned fields) {
  table::OpenOptions options = ui::WhereOf(app).open_options();
  options.read_only = true;
  auto t = table::Table::Open(path.string(), options);
  if (!t.ok()) return t.status();
  table::Table& inv = **t;
  const RowReader reader(inv, fields);
  Inventory out;
  out.records = inv.RecCount();
  out.items.reserve(static_cast<size_t>(out.records));
  Status s = inv.ScanRecords(1, out.records, [&](int64_t recno, std::string_view bytes) {
    return reader.Read(recno, bytes, &out.items.emplace_back());
  });
  const Status closed = inv.Close();
  if (!s.ok()) return s;
  if (!closed.ok()) return closed;
  return out;
}

bool ReadCurrent(App& app, unsigned fields, Inventory* out) {
  const std::filesystem::path path = ui::WhereOf(app).Find(app.LISTFL + ".DBF");
  return app.Retrying("Cannot read " + app.LISTFL,
                      App::Keeping(*out, [&] { return ReadInventory(app, path, fields); }),
                      false) == App::Outcome::kDone;
}

SortOrder CurrentOrder(const App& app) {
  if (app.INDXFL == app.NAMEINDX) return SortOrder::kName;
  if (app.INDXFL == app.CODEINDX) return SortOrder::kNumeric;
  return SortOrder::kAlpha;
}

void OrderBy(std::vector<Item>& items, const std::function<std::string(const Item&)>& key) {
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(key(items[i]), i);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (auto& k : keys) sorted.push_back(std::move(items[k.second]));
  items = std::move(sorted);
}

std::string NumericCode(const Item& i) {
  std::string key;
  index::AppendNumberKey(value::VAL(i.plu), &key);
  return key;
}

std::string CurrentKey(SortOrder o, const Item& i) {
  switch (o) {
    case SortOrder::kName:
      return i.prod;
    case SortOrder::kNumeric:
      return NumericCode(i);
    case SortOrder::kAlpha:
      break;
  }
  return i.plu;
}

std::vector<Item> Select(const std::vector<Item>& items,
                         const std::function<bool(const Item&)>& keep) {
  std::vector<Item> out;
  for (const Item& i : items)
    if (keep(i)) out.push_back(i);
  return out;
}

}  // namespace vantor::reports
