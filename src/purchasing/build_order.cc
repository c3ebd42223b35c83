// Building an order file: one line per item of the supplier (or per marked
// item) in the inventory's record order, under a scratch name that
// replaces the order file only once every line is written.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "platform/table/file_swap.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "purchasing/order_rules.h"
#include "purchasing/orders.h"
#include "purchasing/orders_internal.h"
#include "ui/message.h"
#include "ui/progress.h"
#include "ui/tables.h"
#include "ui/value_procs.h"

namespace vantor::purchasing {
namespace {

using value::Value;

// The inventory fields an order reads, copied as they stand.
constexpr std::string_view kCopied[] = {
    "SUPPLIER", "CLASS",  "PROD",    "PLU",      "SIZE", "PKG", "UNITCOST",
    "BASTOCK",  "ONHAND", "ONORDER", "LASTSHIP", "ROP",  "ROQ", "VENDCODE"};
// Sizes the arrays that run parallel to kCopied. The order of the names matters as well:
// ItemFieldsOf picks the supplier, class, PLU and other fields out by position, so a name inserted
// in the middle would shift them.
constexpr size_t kCopiedCount = std::size(kCopied);

// Month fields of the monthly basis: last year's sales (this year's for
// January) and the projection some months keep.
constexpr std::string_view kMonthSales[] = {"JANACT", "FEBLST", "MARLST", "APRLST",
                                            "MAYLST", "JUNLST", "JULLST", "AUGLST",
                                            "SEPLST", "OCTLST", "NOVLST", "DECLST"};
// An empty name means the month keeps no projection, and the build then computes its quantity
// without storing one.
std::string_view ProjectionField(int month) {
  switch (month) {
    case 1:
      return "JANPRO";
    case 10:
      return "OCTPRO";
    case 11:
      return "NOVPRO";
    case 12:
      return "DECPRO";
    default:
      return "";
  }
}

// Turns a missing field into a Corruption status that names both table and field, so the build
// stops before it reads through a negative field number.
Result<int> FieldOf(const table::Table& t, std::string_view name) {
  const int i = t.FieldIndex(name);
  if (i < 0) {
    return Status::Corruption(value::TrimRight(t.path()) + " has no field " +
                              std::string(name));
  }
  return i;
}

// The inventory's field numbers the build reads.
struct ItemFields {
  std::array<int, kCopiedCount> copied{};
  // -1 stands for a field that was not looked up. Once ItemFieldsOf succeeds, only month_sales and
  // projection can still hold it.
  int supplier = -1, cls = -1, plu = -1, pkg = -1, unit_cost = -1, base = -1,
      on_hand = -1, on_order = -1, rop = -1, roq = -1, mark = -1, carried = -1;
  std::array<int, 53> weeks{};
  int month_sales = -1, projection = -1;
};

// A month from 1 to 12 asks for the monthly fields too; the other bases pass 0 and so do not need
// them to exist.
Result<ItemFields> ItemFieldsOf(const table::Table& t, int month) {
  ItemFields f;
  for (size_t i = 0; i < kCopiedCount; ++i) {
    Result<int> n = FieldOf(t, kCopied[i]);
    if (!n.ok()) return n.status();
    f.copied[i] = *n;
  }
  f.supplier = f.copied[0], f.cls = f.copied[1], f.plu = f.copied[3];
  f.pkg = f.copied[5], f.unit_cost = f.copied[6], f.base = f.copied[7];
  f.on_hand = f.copied[8], f.on_order = f.copied[9], f.rop = f.copied[11];
  f.roq = f.copied[12];
  for (auto [name, out] :
       {std::pair{"PRTFLAG", &f.mark}, std::pair{"BKORDER", &f.carried}}) {
    Result<int> n = FieldOf(t, name);
    if (!n.ok()) return n.status();
    *out = *n;
  }
  // WK1 goes to index 0 and WK53 to index 52, the numbering weeks_read_ uses as well.
  for (int w = 0; w < 53; ++w) {
    Result<int> n = FieldOf(t, "WK" + std::to_string(w + 1));
    if (!n.ok()) return n.status();
    f.weeks[static_cast<size_t>(w)] = *n;
  }
  if (month >= 1 && month <= 12) {
    Result<int> n = FieldOf(t, kMonthSales[month - 1]);
    if (!n.ok()) return n.status();
    f.month_sales = *n;
    if (const std::string_view p = ProjectionField(month); !p.empty()) {
      Result<int> m = FieldOf(t, p);
      if (!m.ok()) return m.status();
      f.projection = *m;
    }
  }
  return f;
}

// Reads fields out of the bytes of one record; the first failure is kept.
class RecordReader {
 public:
  // Keeps a view of the record's bytes and a reference to the table, so a reader must not outlive
  // the scan callback that received those bytes.
  RecordReader(const table::Table& t, std::string_view bytes, int64_t recno)
      : t_(t), bytes_(bytes), recno_(recno) {}
  // A failed read yields 0 and lets the caller carry on, so whatever was computed from a reader
  // may be used only after status() has been checked.
  Value Get(int field) {
    Result<Value> v = t_.GetFrom(bytes_, recno_, field);
    if (!v.ok()) {
      if (status_.ok()) status_ = v.status();
      return Value::Number(0);
    }
    return *std::move(v);
  }
  // A value that is not numeric counts as zero and leaves the status alone; Text treats a value
  // that is not text as empty in the same way.
  Decimal Number(int field) {
    const Value v = Get(field);
    return v.type() == value::Type::kNumeric ? v.number() : Decimal();
  }
  std::string Text(int field) {
    const Value v = Get(field);
    return v.IsText() ? v.text() : std::string();
  }
  const Status& status() const { return status_; }

 private:
  const table::Table& t_;
  std::string_view bytes_;
  int64_t recno_;
  Status status_;
};

// The first whole number a numeric field cannot hold: 10 to the power of
// its places before the point.
Decimal FieldLimit(const table::Field& f) {
  // The decimal point takes up one place of the width. For example, width 8 with 2 decimals leaves
  // 8 - 3 = 5 places and a limit of 100000.
  const int places = f.width - (f.decimals > 0 ? f.decimals + 1 : 0);
  Decimal limit = 1;
  for (int i = 0; i < places; ++i) limit *= 10;
  return limit;
}

// The order layout's field numbers of what a line writes.
struct LineFields {
  std::array<int, kCopiedCount> copied{};
  // A copied field the order defines as the inventory does is copied as
  // stored, from this place in the item's bytes; others are decoded.
  std::array<bool, kCopiedCount> as_stored{};
  std::array<size_t, kCopiedCount> item_at{}, width{};
  int quantity = -1, items = -1, received = -1, cost = -1, month = -1;
  Decimal quantity_limit, items_limit, received_limit, cost_limit;
};

// Compares the two layouts once, before the scan, so that a line can copy most cells without
// looking at the definitions again.
Result<LineFields> LineFieldsOf(const table::Table& t, const table::Table& inv,
                                const ItemFields& item) {
  LineFields f;
  for (size_t i = 0; i < kCopiedCount; ++i) {
    Result<int> n = FieldOf(t, kCopied[i]);
    if (!n.ok()) return n.status();
    f.copied[i] = *n;
    const table::Field& mine = t.field(*n);
    const table::Field& theirs = inv.field(item.copied[i]);
    // Raw bytes may be copied only where type, width and decimals agree. Memo fields are decoded
    // and stored again even when they do.
    f.as_stored[i] = mine.type == theirs.type && mine.width == theirs.width &&
                     mine.decimals == theirs.decimals && mine.type != value::Type::kMemo;
    f.width[i] = static_cast<size_t>(mine.width);
    // The place in the record is 1 plus the widths of the fields before it: behind fields of 22
    // and 3 bytes, a field starts at 26.
    f.item_at[i] = 1;  // the deletion flag
    for (int k = 0; k < item.copied[i]; ++k) {
      f.item_at[i] += static_cast<size_t>(inv.field(k).width);
    }
  }
  for (auto [name, out] :
       {std::pair{"ORDQTY", &f.quantity}, std::pair{"OQITEMS", &f.items},
        std::pair{"RECVD", &f.received}, std::pair{"ORDERCOST", &f.cost},
        std::pair{"ORMON", &f.month}}) {
    Result<int> n = FieldOf(t, name);
    if (!n.ok()) return n.status();
    *out = *n;
  }
  f.quantity_limit = FieldLimit(t.field(f.quantity));
  f.items_limit = FieldLimit(t.field(f.items));
  f.received_limit = FieldLimit(t.field(f.received));
  f.cost_limit = FieldLimit(t.field(f.cost));
  return f;
}

// Whether a figure of 0 or more fits numeric field `f` (rounded to its
// decimals, as the table stores it) below `limit`, its FieldLimit.
bool Fits(const table::Field& f, const Decimal& limit, const Decimal& v) {
  // Rounds before comparing because rounding can carry a figure over the edge: with two decimals
  // and a limit of 100, 99.996 becomes 100.00 and does not fit. There is no lower bound, so
  // negative quantities must be dealt with beforehand.
  return v.Round(f.decimals) < limit;
}

// One pass of the build; Run may be repeated after a failure.
class OrderBuild {
 public:
  OrderBuild(App& app, OrderRequest request) : app_(app), request_(std::move(request)) {}

  Status Run(std::vector<std::string>* unfit);

 private:
  Status Line(table::Table& order, const LineFields& lf, const table::Table& inv,
              const ItemFields& f, std::string_view bytes, int64_t recno,
              std::vector<std::string>* unfit);
  Decimal Quantity(RecordReader& r, const ItemFields& f, int64_t recno);
  void PlaceFilter(const table::Table& inv, const ItemFields& f);

  App& app_;
  OrderRequest request_;
  // Percentage increases by department, looked up with the item's CLASS text. They are loaded for
  // the monthly basis only.
  std::map<std::string, Decimal> factors_;
  // Both come from today's date, while request_.month is the month being ordered for; the two can
  // differ.
  int week_ = 1, month_ = 1;
  std::vector<int> weeks_read_;  // WKn - 1 of the weeks the average reads
  // Where the filter's fields lie in a record's bytes.
  size_t supplier_at_ = 0, supplier_width_ = 0, mark_at_ = 0;
  // Record numbers with their projected sales, collected during the scan and stored in the
  // inventory once the order lines are written.
  std::vector<std::pair<int64_t, Decimal>> projections_;
  std::set<int64_t> unfit_records_;
};

// Works out the byte positions once for the whole scan. The supplier is padded to the field's
// width because Line compares it with the stored, fixed-width bytes; a longer one is cut there.
void OrderBuild::PlaceFilter(const table::Table& inv, const ItemFields& f) {
  auto offset = [&](int field) {
    size_t at = 1;  // the deletion flag
    for (int i = 0; i < field; ++i) at += static_cast<size_t>(inv.field(i).width);
    return at;
  };
  supplier_at_ = offset(f.supplier);
  supplier_width_ = static_cast<size_t>(inv.field(f.supplier).width);
  mark_at_ = offset(f.mark);
  if (request_.supplier.size() < supplier_width_) {
    request_.supplier =
        value::PadRight(request_.supplier, static_cast<int>(supplier_width_));
  }
}

Decimal OrderBuild::Quantity(RecordReader& r, const ItemFields& f, int64_t recno) {
  const Decimal h = r.Number(f.on_hand), b = r.Number(f.base), o = r.Number(f.on_order);
  // Wrapped in a lambda so that the monthly and reorder bases, which do not call it, decode no
  // weekly figures.
  auto average = [&] {
    // Only the weeks the average reads are decoded.
    WeeklySales sales;
    for (const int w : weeks_read_) {
      sales.week[static_cast<size_t>(w)] = r.Number(f.weeks[static_cast<size_t>(w)]);
    }
    // The carried figure comes into the average only in the first week of January.
    if (week_ == 1 && month_ == 1) sales.carried = r.Number(f.carried);
    return ThreeWeekAverage(sales, week_, month_);
  };
  switch (request_.basis) {
    case Basis::kOneWeek:
      return WeekQuantity(h, b, average());
    case Basis::kTwoWeeks:
      // Doubles the finished one-week quantity, not the average that goes into it.
      return WeekQuantity(h, b, average()) * 2;
    case Basis::kMonthly: {
      const std::string dept = r.Text(f.cls);
      const auto it = factors_.find(dept);
      // A department without an entry gets no increase. With one of 10, sales of 200 become 200 *
      // 1.10 = 220.
      const Decimal inc = it == factors_.end() ? Decimal() : it->second;
      const Decimal m = r.Number(f.month_sales) * (Decimal(1) + inc / 100);
      // Only the stored projection is rounded to a whole number; the quantity is worked out from
      // the unrounded figure.
      if (f.projection >= 0) projections_.emplace_back(recno, m.Round(0));
      // Stock on order counts as stock in hand here, whereas the weekly and just-in-time
      // quantities leave it out.
      return MonthQuantity(request_.month, h + o, b, m);
    }
    case Basis::kJustInTime:
      // The weekly average times 52 gives the yearly demand.
      return Decimal(EOQ(h, average() * 52, request_.order_cost, r.Number(f.unit_cost),
                         request_.overhead));
    case Basis::kReorderPoints:
      return ReorderQuantity(h, b, o, r.Number(f.rop), r.Number(f.roq));
    case Basis::kBlank:
      break;
  }
  return 0;
}

// Filters, computes, checks and only then appends, so a skipped item or one whose figures cannot
// be read leaves no row behind.
Status OrderBuild::Line(table::Table& order, const LineFields& lf,
                        const table::Table& inv, const ItemFields& f,
                        std::string_view bytes, int64_t recno,
                        std::vector<std::string>* unfit) {
  // The filter looks at the stored bytes: no value is decoded for the
  // items it leaves out.
  if (request_.supplier_blank) {
    const char mark = mark_at_ < bytes.size() ? bytes[mark_at_] : ' ';
    if (mark != 'T' && mark != 't' && mark != 'Y' && mark != 'y') return Status::Ok();
  } else if (bytes.substr(supplier_at_, supplier_width_) !=
             std::string_view(request_.supplier).substr(0, supplier_width_)) {
    return Status::Ok();
  }
  RecordReader r(inv, bytes, recno);
  OrderLine line;
  if (request_.basis != Basis::kBlank) {
    Decimal q = Quantity(r, f, recno);
    // Stock above the need gives a negative quantity; the item then stays in the order with
    // nothing to buy.
    if (q.Sign() < 0) q = 0;
    line = PackRule(q, r.Number(f.pkg), r.Number(f.unit_cost));
  }
  // Checked before the figures are used, since a failed read has put a 0 into them.
  VANTOR_RETURN_IF_ERROR(r.status());
  // The received field starts out with the same figure as the items field but may be defined
  // differently, so it is tested against its own limit.
  if (!Fits(order.field(lf.quantity), lf.quantity_limit, line.quantity) ||
      !Fits(order.field(lf.items), lf.items_limit, line.items) ||
      !Fits(order.field(lf.received), lf.received_limit, line.items) ||
      !Fits(order.field(lf.cost), lf.cost_limit, line.cost)) {
    // An item whose figures are too large is reported by its PLU and still gets a line, with the
    // figures reset. Its record number is kept because StoreProjections needs to know it too.
    unfit->push_back(value::TrimRight(r.Text(f.plu)));
    unfit_records_.insert(recno);
    line = {};
  }
  VANTOR_RETURN_IF_ERROR(order.AppendBlank());
  for (size_t i = 0; i < kCopiedCount; ++i) {
    VANTOR_RETURN_IF_ERROR(
        lf.as_stored[i]
            ? order.PutCell(lf.copied[i], bytes.substr(lf.item_at[i], lf.width[i]))
            : order.Put(lf.copied[i], r.Get(f.copied[i])));
  }
  // The copy loop may have decoded more fields through the reader, so the status is asked for a
  // second time.
  VANTOR_RETURN_IF_ERROR(r.status());
  VANTOR_RETURN_IF_ERROR(order.Put(lf.quantity, Value::Number(line.quantity)));
  VANTOR_RETURN_IF_ERROR(order.Put(lf.items, Value::Number(line.items)));
  VANTOR_RETURN_IF_ERROR(order.Put(lf.received, Value::Number(line.items)));
  VANTOR_RETURN_IF_ERROR(order.Put(lf.cost, Value::Number(line.cost)));
  return order.Put(lf.month, Value::Char(request_.month_name));
}

// Begins by clearing what an earlier attempt collected; otherwise a retry would report items twice
// and add second projections for the same records.
Status OrderBuild::Run(std::vector<std::string>* unfit) {
  unfit->clear();
  projections_.clear();
  unfit_records_.clear();
  const value::Date today = app_.clock().Today();
  week_ = AverageWeek(*value::Date::FromYmd(today.Year(), 1, 1), today);
  month_ = today.Month();
  if (request_.basis == Basis::kMonthly) {
    Result<std::map<std::string, Decimal>> factors = DepartmentIncreases(app_);
    if (!factors.ok()) return factors.status();
    factors_ = *std::move(factors);
  }
  (void)app_.areas().CloseAll();
  VANTOR_RETURN_IF_ERROR(app_.areas().Select(1));
  VANTOR_RETURN_IF_ERROR(ui::UseInventory(app_, ui::InventoryIndexNames(app_)));
  workarea::Area& inventory = app_.areas().Current();
  VANTOR_RETURN_IF_ERROR(inventory.SetOrder(0));
  const table::Table& inv = inventory.table();
  Result<ItemFields> fields =
      ItemFieldsOf(inv, request_.basis == Basis::kMonthly ? request_.month : 0);
  if (!fields.ok()) return fields.status();
  PlaceFilter(inv, *fields);
  weeks_read_.clear();
  // These indexes must cover the weeks ThreeWeekAverage reads, since the others keep their initial
  // value. In week 2 the loop gives 2, 1 and, held at the lower bound, 1 again: WK3, WK2 and WK2.
  // A repeated index just reads the same field twice.
  for (int k : {week_, week_ - 1, week_ - 2}) {
    weeks_read_.push_back(std::min(std::max(k, 1), 52));  // index k is in WK(k + 1)
  }
  // In the first week of January the loop gives index 1 three times, so WK1 to WK3 are added for
  // the average.
  if (week_ == 1 && month_ == 1) weeks_read_.insert(weeks_read_.end(), {0, 1, 2});

  const data::DataDir where = ui::WhereOf(app_);
  const std::string path = where.Find(app_.ORDERFL);
  const std::string scratch = table::NewVersionPath(path);
  table::Env* env = where.environment();
  // An attempt that was cut short may have left its scratch file behind; it is removed before a
  // new one is created.
  if (env->Exists(scratch)) VANTOR_RETURN_IF_ERROR(env->Remove(scratch));
  VANTOR_RETURN_IF_ERROR(table::Table::Create(
      scratch, data::LayoutFields(data::Layout::kOrder), where.create_options(path)));
  // Gathers the early returns into one status, so that a failure anywhere in here still reaches
  // the cleanup below. The order table is also released before the files are swapped.
  Status s = [&]() -> Status {
    Result<std::unique_ptr<table::Table>> order =
        table::Table::Open(scratch, where.open_options());
    if (!order.ok()) return order.status();
    Result<LineFields> lf = LineFieldsOf(**order, inv, *fields);
    if (!lf.ok()) return lf.status();
    {
      ui::ProgressBox progress(app_, " Creating A New Order File Named " + app_.ORDERFL,
                               inv.RecCount(), true);
      VANTOR_RETURN_IF_ERROR(inventory.table().ScanRecords(
          1, inv.RecCount(), [&](int64_t recno, std::string_view bytes) -> Status {
            // Advances for deleted and filtered records as well, because the box was given the
            // full record count as its total.
            progress.Advance();
            if (!bytes.empty() && bytes[0] == '*') return Status::Ok();
            return Line(**order, *lf, inv, *fields, bytes, recno, unfit);
          }));
    }
    // The scratch file is committed and closed before it takes the place of the order file.
    VANTOR_RETURN_IF_ERROR((*order)->Commit());
    return (*order)->Close();
  }();
  // Projections are stored only after a complete scan, and before the swap, so a failure here
  // leaves the old order file in place. They are derived from sales and the increases, not from
  // the earlier projection, so a retry does not compound them.
  if (s.ok())
    s = StoreProjections(inventory, fields->projection, projections_, unfit_records_,
                         unfit);
  if (s.ok()) s = table::Swap(env, table::SwapMarkerPath(path), {{scratch, path}});
  // The result of the removal is ignored so that the caller sees the failure that led here.
  if (!s.ok()) (void)env->Remove(scratch);
  (void)app_.areas().CloseAll();
  return s;
}

}  // namespace

// Returns the PLUs whose figures did not fit. The list is also empty when the user declines or
// gives up after a failure, so an empty result does not prove that an order was built.
std::vector<std::string> ORDERS(App& app, int CALTYPE, const Decimal& PLCOST,
                                const Decimal& INVOVERHEA, const std::string& XSPL) {
  if (!ui::MSG_YN(app, "  Ready To Create New Stock Order - Do You Want To Proceed ?")) {
    return {};
  }
  OrderRequest request;
  // Numbers outside the range are moved to the nearest basis: 0 becomes 1 and 9 becomes 6.
  request.basis = static_cast<Basis>(std::clamp(CALTYPE, 1, 6));
  request.order_cost = PLCOST;
  request.overhead = INVOVERHEA;
  request.supplier = value::PadRight(XSPL, 22);
  // A blank supplier switches the build from matching suppliers to taking the marked items.
  request.supplier_blank = value::AllTrim(XSPL).empty();
  request.month = request.basis == Basis::kMonthly ? app.OM : 0;
  request.month_name = request.month > 0 ? ui::CMONTHN(app, request.month) : "";
  std::vector<std::string> unfit;
  OrderBuild build(app, request);
  // Repeats the same build object after a failure; the list is passed by address and emptied at
  // the start of each attempt.
  if (!app.RetryOrSkip("Cannot build the order " + app.ORDERFL,
                       [&] { return build.Run(&unfit); })) {
    return {};
  }
  if (!unfit.empty()) ShowUnfit(app, unfit);
  return unfit;
}

}  // namespace vantor::purchasing
