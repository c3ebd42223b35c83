/*
 * Turns an inventory table into a vector of Item rows and puts such rows in order. ReadInventory
 * opens the table, builds a RowReader that resolves the requested field names to numbers once, and
 * scans the records with it, filling each row through stored pairs of field number and Item
 * member. Requested fields that the table lacks get no pair, so their members keep the defaults.
 * The ordering functions work on the finished rows through key texts and do not go back to the
 * table.
 */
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

constexpr const char* kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Pairs a field number with the Item member that receives its value. One vector per member type
// lets Read check the value type in a single loop.
template <typename T>
struct Binding {
  int field;
  T Item::*member;
};

// A run of numeric fields read into a list: `fields` into the list's
// places from `first` on; the list has `size` places.
struct ListBinding {
  std::vector<int> fields;
  std::vector<Decimal> Item::*member;
  // `first` counts from zero: weeks 5 to 8 give first 4, four fields and size 53, so fields[0]
  // lands in place 4.
  size_t first = 0, size = 0;
};

// Reads the fields of the groups asked for from a record's bytes into an
// Item; the field numbers are looked up once.
class RowReader {
 public:
  RowReader(const table::Table& t, unsigned groups, WeekSpan span) : t_(t) {
    Text("PLU", &Item::plu);
    Text("PROD", &Item::prod);
    Text("SIZE", &Item::size);
    Text("CLASS", &Item::cls);
    if ((groups & kSupplier) != 0) Text("SUPPLIER", &Item::supplier);
    if ((groups & kVendCode) != 0) Text("VENDCODE", &Item::vendcode);
    if ((groups & kWholesale) != 0) Number("UNITCOST", &Item::unitcost);
    if ((groups & kCost) != 0) Number("ADJCOST", &Item::adjcost);
    if ((groups & kPrice) != 0) Number("UNITPRICE", &Item::unitprice);
    if ((groups & kOnHand) != 0) Number("ONHAND", &Item::onhand);
    if ((groups & kBase) != 0) {
      Number("BASTOCK", &Item::bastock);
      Number("ROP", &Item::rop);
    }
    if ((groups & kOrders) != 0) {
      Number("ONORDER", &Item::onorder);
      Number("RECVD", &Item::recvd);
    }
    if ((groups & kBackorder) != 0) Number("BKORDER", &Item::bkorder);
    if ((groups & kDates) != 0) {
      Dated("ORDATE", &Item::ordate);
      Dated("LASTSHIP", &Item::lastship);
    }
    if ((groups & kTaxes) != 0) {
      Flag("TX1", &Item::tx1);
      Flag("TX2", &Item::tx2);
    }
    if ((groups & kYear) != 0) {
      Number("YTDTOTAL", &Item::ytdtotal);
      Number("YTDGROSS", &Item::ytdgross);
    }
    if ((groups & kMonths) != 0) {
      std::vector<std::string> act, lst;
      for (const char* m : kMonthNames) {
        // Names are built in calendar order (JANACT, FEBACT and so on), which puts month m in
        // place m - 1, where At looks for it.
        act.push_back(std::string(m) + "ACT");
        lst.push_back(std::string(m) + "LST");
      }
      List(act, &Item::act, 0, 12);
      List(lst, &Item::lst, 0, 12);
    }
    if ((groups & kWeeks) != 0) {
      std::vector<std::string> weeks;
      // Both ends are held to 1..53, so first - 1 cannot wrap below zero and no write passes place
      // 52. A span of 50 to 60 reads WK50 to WK53. A span that ends before it starts binds no
      // fields, yet the list is still filled with 53 zeros.
      const int first = std::clamp(span.first, 1, 53);
      for (int w = first; w <= std::clamp(span.last, 1, 53); ++w) {
        weeks.push_back("WK" + std::to_string(w));
      }
      List(weeks, &Item::wk, static_cast<size_t>(first - 1), 53);
    }
    if ((groups & kNotes) != 0) Text("NOTES", &Item::notes);
    prtflag_ = t.FieldIndex("PRTFLAG");
  }

  // Whether the record is marked.
  Result<bool> Marked(std::string_view bytes, int64_t recno) const {
    // In a table without PRTFLAG no record is marked, so a kMarkedOnly read of it returns no
    // items, though the record count is still set.
    if (prtflag_ < 0) return false;
    Result<value::Value> v = t_.GetFrom(bytes, recno, prtflag_);
    if (!v.ok()) return v.status();
    return v->type() == value::Type::kLogical && v->logical();
  }

  // Fills *out from one record and stops at the first field that cannot be read, leaving the
  // members after it untouched.
  Status Read(int64_t recno, std::string_view bytes, Item* out) const {
    out->recno = recno;
    Result<bool> marked = Marked(bytes, recno);
    if (!marked.ok()) return marked.status();
    out->marked = *marked;
    for (const auto& b : texts_) {
      Result<value::Value> v = t_.GetFrom(bytes, recno, b.field);
      if (!v.ok()) return v.status();
      if (!v->IsText()) continue;
      std::string& text = out->*b.member;
      text = std::move(v->text());
      const size_t width = static_cast<size_t>(t_.field(b.field).width);
      // Character values are padded to the field width; other text keeps its own length. The
      // reports print these texts as columns and join them into sort keys such as cls + prod, so
      // each part must start at the same place in every row.
      if (v->type() == value::Type::kChar && text.size() < width) text.resize(width, ' ');
    }
    for (const auto& b : numbers_) {
      VANTOR_RETURN_IF_ERROR(Get(bytes, recno, b.field, [&](const value::Value& v) {
        if (v.type() == value::Type::kNumeric) out->*b.member = v.number();
      }));
    }
    for (const auto& b : flags_) {
      VANTOR_RETURN_IF_ERROR(Get(bytes, recno, b.field, [&](const value::Value& v) {
        if (v.type() == value::Type::kLogical) out->*b.member = v.logical();
      }));
    }
    for (const auto& b : dates_) {
      VANTOR_RETURN_IF_ERROR(Get(bytes, recno, b.field, [&](const value::Value& v) {
        if (v.type() == value::Type::kDate) out->*b.member = v.date();
      }));
    }
    for (const ListBinding& b : lists_) {
      std::vector<Decimal>& values = out->*b.member;
      // The list gets its full size before any field is read, so weeks outside the span and values
      // that are not numeric stay zero.
      values.assign(b.size, Decimal());
      for (size_t k = 0; k < b.fields.size(); ++k) {
        VANTOR_RETURN_IF_ERROR(Get(bytes, recno, b.fields[k], [&](const value::Value& v) {
          if (v.type() == value::Type::kNumeric) values[b.first + k] = v.number();
        }));
      }
    }
    return Status::Ok();
  }

 private:
  // Hands the value to `use` after a successful read. The type check is left to the callback, so a
  // value of another type leaves the member as it was.
  template <typename Use>
  Status Get(std::string_view bytes, int64_t recno, int field, Use use) const {
    Result<value::Value> v = t_.GetFrom(bytes, recno, field);
    if (!v.ok()) return v.status();
    use(*v);
    return Status::Ok();
  }
  int Field(std::string_view name) const { return t_.FieldIndex(name); }
  void Text(const char* name, std::string Item::*m) {
    if (Field(name) >= 0) texts_.push_back({Field(name), m});
  }
  void Number(const char* name, Decimal Item::*m) {
    if (Field(name) >= 0) numbers_.push_back({Field(name), m});
  }
  void Flag(const char* name, bool Item::*m) {
    if (Field(name) >= 0) flags_.push_back({Field(name), m});
  }
  void Dated(const char* name, Date Item::*m) {
    if (Field(name) >= 0) dates_.push_back({Field(name), m});
  }
  // `names` must be in place order, since Read stores the k-th field at first + k. One missing
  // name in the middle would move all later values down a place, which is why the counts are
  // compared.
  void List(const std::vector<std::string>& names, std::vector<Decimal> Item::*m,
            size_t first, size_t size) {
    ListBinding b{{}, m, first, size};
    for (const std::string& n : names) {
      if (Field(n) >= 0) b.fields.push_back(Field(n));
    }
    // A table without one of the fields reads none of the list.
    if (b.fields.size() == names.size()) lists_.push_back(std::move(b));
  }

  // A reference, so the table must stay open and in place for as long as the reader is used.
  const table::Table& t_;
  int prtflag_ = -1;
  std::vector<Binding<std::string>> texts_;
  std::vector<Binding<Decimal>> numbers_;
  std::vector<Binding<bool>> flags_;
  std::vector<Binding<Date>> dates_;
  std::vector<ListBinding> lists_;
};

// Looks up by a number counted from 1: week 1 is v[0]. A number outside the list, or a list that
// was not read, gives zero; TopSellersReport relies on this when it passes month 0.
Decimal At(const std::vector<Decimal>& v, int n) {
  return n >= 1 && static_cast<size_t>(n) <= v.size() ? v[static_cast<size_t>(n - 1)]
                                                       : Decimal();
}

}  // namespace

Decimal Week(const Item& i, int week) { return At(i.wk, week); }
Decimal ThisYear(const Item& i, int month) { return At(i.act, month); }
Decimal LastYear(const Item& i, int month) { return At(i.lst, month); }

Result<Inventory> ReadInventory(App& app, const std::filesystem::path& path, unsigned fields,
                                WeekSpan weeks) {
  table::OpenOptions options = ui::WhereOf(app).open_options();
  options.read_only = true;
  auto t = table::Table::Open(path.string(), options);
  if (!t.ok()) return t.status();
  table::Table& inv = **t;
  const RowReader reader(inv, fields, weeks);
  const bool marked_only = (fields & kMarkedOnly) != 0;
  Inventory out;
  // Counts the whole table, including records that kMarkedOnly skips, because the reports print it
  // as the "OUT OF" figure.
  out.records = inv.RecCount();
  out.items.reserve(static_cast<size_t>(out.records));
  Status s = inv.ScanRecords(1, out.records, [&](int64_t recno, std::string_view bytes) {
    if (marked_only) {
      Result<bool> marked = reader.Marked(bytes, recno);
      if (!marked.ok()) return marked.status();
      if (!*marked) return Status::Ok();
    }
    return reader.Read(recno, bytes, &out.items.emplace_back());
  });
  // The table is closed before either status is looked at, so a failed scan closes it too. The
  // scan's error is reported ahead of an error from closing.
  const Status closed = inv.Close();
  if (!s.ok()) return s;
  if (!closed.ok()) return closed;
  return out;
}

bool ReadCurrent(App& app, unsigned fields, Inventory* out, WeekSpan weeks) {
  // The path is found once, outside the retried function, so each attempt reads the same file.
  const std::filesystem::path path = ui::WhereOf(app).Find(app.LISTFL + ".DBF");
  return app.Retrying(
             "Cannot read " + app.LISTFL,
             App::Keeping(*out, [&] { return ReadInventory(app, path, fields, weeks); }),
             false) == App::Outcome::kDone;
}

// Matches the current index name against NAMEINDX first, then CODEINDX; any other name counts as
// kAlpha.
SortOrder CurrentOrder(const App& app) {
  if (app.INDXFL == app.NAMEINDX) return SortOrder::kName;
  if (app.INDXFL == app.CODEINDX) return SortOrder::kNumeric;
  return SortOrder::kAlpha;
}

// Calls `key` once per item and sorts small pairs of key and position instead of whole Items. Keys
// compare byte by byte, so capitals come before small letters. Each position occurs once in the
// pairs, so no item is moved from twice.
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

// The encoded number compares as text in numeric order: code 9 comes before 10, while the plain
// texts would put "10" first.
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
    // kAlpha leaves the switch for the shared return of the PLU text.
    case SortOrder::kAlpha:
      break;
  }
  return i.plu;
}

// Takes the vector by value, so a caller that moves its items in avoids copying them.
std::vector<Item> Select(std::vector<Item> items, const std::function<bool(const Item&)>& keep) {
  std::erase_if(items, [&](const Item& i) { return !keep(i); });
  return items;
}

}  // namespace vantor::reports
