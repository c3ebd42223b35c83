/*
 * Turns item rows already in memory into the lines of the stock reports. A builder such as
 * ValuesReport takes its rows by value, picks those that qualify, sorts them by a text key, then
 * walks them once, writing a line per item and breaking where the department differs from a
 * neighbour's. Such breaks rest on the sort, so a grouping key must keep the group field in front.
 * CombineLocations can first merge the rows of several locations into one list. The builders share
 * no state: sort order, titles and today's date come in through Setting.
 */
#include "reports/stock_reports.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/sale_booking.h"
#include "platform/editor/memo_lines.h"
#include "platform/value/text.h"
#include "reports/report_text.h"

namespace vantor::reports {
namespace {

using value::AllTrim;
using value::TrimRight;
using value::Upper;

// PLU, PROD and SIZE separated by one blank.
std::string CodeNameSize(const Item& i) { return i.plu + " " + i.prod + " " + i.size; }

// Not rounded here: the inventory report adds up full products and formats only the totals, while
// ValuesReport rounds each row.
Decimal Cost(const Item& i) { return i.adjcost * i.onhand; }
Decimal Retail(const Item& i) { return i.unitprice * i.onhand; }

// a / b * 100, 0 unless b is above 0.
Decimal Percent(const Decimal& a, const Decimal& b) {
  // On-hand can be negative, so a total of zero or less is possible and must not be divided by. A
  // department worth 25 in a total of 200 gives 12.5.
  return b > Decimal() ? a / b * 100 : Decimal();
}

std::string ShortDate(const Setting& s, const value::Date& d) {
  return value::DTOC(d, s.century);
}

// ---- Inventory

std::string InventoryKey(const Setting& s, InventorySort sort, const Item& i) {
  // The fields are joined as stored, without trimming, so padding blanks count in the comparison.
  // The group field leads so that InventoryReport finds equal departments or suppliers side by
  // side.
  switch (sort) {
    case InventorySort::kName:
      return i.prod + i.size;
    case InventorySort::kCode:
      // As plain text 10 sorts before 9, so numeric order takes its key from NumericCode.
      return s.order == SortOrder::kNumeric ? NumericCode(i) : i.plu;
    case InventorySort::kDept:
      return i.cls + (CodeOrder(s.order) ? i.plu : i.prod);
    case InventorySort::kSupplier:
      break;
  }
  return i.supplier + (CodeOrder(s.order) ? i.plu : i.prod);
}

// The headings and InventoryLine are spaced by hand, so a width changed in one has to change in
// the other.
void InventoryHeader(Report& r, const InventoryChoice& c) {
  r.Line(Dashes(114));
  r.Line(
      "CODE         PRODUCT                                 DEPT.            BASE      "
      "ONORDER      ONHAND     " +
      std::string(c.show_locations ? "LOC" : "COUNT"));
  r.Line(Dashes(114));
}

void SupplierHeading(Report& r, const Item& i) {
  r.Line(Dashes(109));
  r.Line("SUPPLIER: " + Upper(i.supplier));
}

std::string InventoryLine(const InventoryChoice& c, const Item& i) {
  return CodeNameSize(i) + "   " + i.cls + "  " + Num(i.bastock, 6, 0) + Blanks(5) +
         Num(i.onorder, 8, 2) + Blanks(4) + Num(i.onhand, 8, 2) +
         (c.show_locations ? Blanks(5) + i.loc : std::string("   ___________"));
}

// ---- Shared by the price list and the catalogue

std::string DeptOrderKey(const Setting& s, const Item& i) {
  // Numeric order compares the code as text here, not through NumericCode.
  return i.cls + (s.order == SortOrder::kName ? i.prod : i.plu);
}

// Empties the item list it is given, so a caller that still needs the record count has to copy it
// before the move.
std::vector<Item> MarkedInOrder(const Setting& s, bool by_dept, Inventory inv) {
  std::vector<Item> items = Select(std::move(inv.items), Marked);
  if (by_dept) {
    OrderBy(items, [&](const Item& i) { return DeptOrderKey(s, i); });
  } else {
    OrderBy(items, [&](const Item& i) { return CurrentKey(s.order, i); });
  }
  return items;
}

}  // namespace

// ---- Inventory

std::vector<Item> CombineLocations(std::vector<Item> items) {
  std::vector<Item> out;
  // The key is upper-cased but not trimmed, so A1 and a1 meet only when stored with the same
  // padding. Row numbers are kept instead of pointers because out may reallocate as it grows.
  std::unordered_map<std::string, size_t> first;  // upper-case code -> row in out
  first.reserve(items.size());
  // runs, cost_sum and price_sum run parallel to out: each gets an entry whenever a row is added,
  // and index k means the same row in all of them.
  std::vector<int64_t> runs;            // rows combined into each row of out
  std::vector<Decimal> cost_sum, price_sum;
  for (Item& i : items) {
    if (AllTrim(i.plu).empty() && AllTrim(i.prod).empty()) continue;
    const std::string code = Upper(i.plu);
    // A blank code counts as not found and is not entered in the map, so each such row that has a
    // name keeps a row of its own.
    auto it = AllTrim(i.plu).empty() ? first.end() : first.find(code);
    if (it == first.end()) {
      if (!AllTrim(i.plu).empty()) first.emplace(code, out.size());
      runs.push_back(1);
      // Both sums must be read before the item is moved into out. The index stored above is right
      // for the same reason: out.size() is the new row's number only until the push.
      cost_sum.push_back(i.adjcost);
      price_sum.push_back(i.unitprice);
      out.push_back(std::move(i));
      continue;
    }
    const size_t k = it->second;
    Item& kept = out[k];
    // Quantities are added in place; name, department and supplier stay those of the first row met
    // with this code.
    kept.onhand += i.onhand;
    kept.bastock += i.bastock;
    kept.onorder += i.onorder;
    ++runs[k];
    cost_sum[k] += i.adjcost;
    price_sum[k] += i.unitprice;
  }
  for (size_t k = 0; k < out.size(); ++k) {
    // A row that was not merged keeps its cost and price as stored, without rounding.
    if (runs[k] < 2) continue;
    // The divisor is the number of merged rows, including those at 0: costs of 3.00 and 0 give
    // 1.50. When the sum is not above 0, the first row's figure stays.
    if (cost_sum[k] > Decimal()) out[k].adjcost = (cost_sum[k] / runs[k]).Round(2);
    if (price_sum[k] > Decimal()) out[k].unitprice = (price_sum[k] / runs[k]).Round(2);
  }
  return out;
}

Report InventoryReport(const Setting& s, const InventoryChoice& c, std::vector<Item> items) {
  OrderBy(items, [&](const Item& i) { return InventoryKey(s, c.sort, i); });
  // The grand totals need a pass of their own, because the first department's percentage is
  // printed before later rows are reached.
  Decimal total_cost, total_retail;
  for (const Item& i : items) {
    total_cost += Cost(i);
    total_retail += Retail(i);
  }
  Report r;
  r.Line("");
  r.Line(c.all_locations ? "INVENTORY REPORT FOR ALL LOCATIONS ON " + s.date
                         : "INVENTORY REPORT FOR LOCATION " + s.loc + " ON " + s.date);
  r.Line("");
  const bool by_supplier = c.sort == InventorySort::kSupplier;
  const bool by_dept = c.sort == InventorySort::kDept;
  // An empty list still gets a heading, from a default Item, since front() on an empty vector is
  // undefined.
  if (by_supplier) SupplierHeading(r, items.empty() ? Item{} : items.front());
  InventoryHeader(r, c);
  Decimal dept_cost, dept_retail;
  for (size_t k = 0; k < items.size(); ++k) {
    const Item& i = items[k];
    r.StartItem();
    // The first supplier's heading is already printed, so breaks are looked for from the second
    // row on, which also keeps k - 1 in range.
    if (by_supplier && k > 0 && i.supplier != items[k - 1].supplier) {
      r.Line("");
      SupplierHeading(r, i);
      InventoryHeader(r, c);
    }
    r.Line(InventoryLine(c, i));
    dept_cost += Cost(i);
    dept_retail += Retail(i);
    const bool last = k + 1 == items.size();
    // Testing last first keeps items[k + 1] within the vector and also closes the final
    // department.
    if (by_dept && (last || items[k + 1].cls != i.cls)) {
      r.Line("");
      r.Line("COST OF ITEMS IN DEPT. " + TrimRight(i.cls) + ": " + Plain(dept_cost, 2));
      r.Line("PERCENT OF TOTAL COST: " + Plain(Percent(dept_cost, total_cost), 2) +
             "   RETAIL VALUE: " + Plain(dept_retail, 2));
      if (!last) {
        r.Line("");
        InventoryHeader(r, c);
      }
      // Without this reset a department's figures would include those of the departments before
      // it.
      dept_cost = dept_retail = Decimal();
    }
  }
  r.Closing();
  for (int n = 0; n < 3; ++n) r.Line("");
  r.Line("COST OF THIS INVENTORY: " + Plain(total_cost, 2));
  r.Line("RETAIL VALUE OF THIS INVENTORY: " + Plain(total_retail, 2));
  return r;
}

// ---- Values

namespace {

void ValuesHeader(Report& r) {
  r.Line(Dashes(126));
  r.Line(
      "CODE         PRODUCT                                 DEPT.               ONHAND      "
      "COST       TOTAL      PRICE         TOTAL");
  r.Line(Dashes(126));
}

std::string ValuesKey(const Setting& s, bool by_dept, const Item& i) {
  // Inside a department only alpha order sorts by code; name and numeric order both sort by
  // product name.
  if (by_dept) return i.cls + (s.order == SortOrder::kAlpha ? i.plu : i.prod);
  return s.order == SortOrder::kName ? i.prod + i.size : CurrentKey(s.order, i);
}

// The indent and the label's length must add up to 89, so that the cost ends in column 101 under
// its rule: 70 + 19 for a department, 78 + 11 for the totals.
std::string Subtotal(std::string_view label, int indent, const Decimal& cost,
                     const Decimal& retail) {
  return Blanks(indent) + std::string(label) + Num(cost, 12, 2) + Blanks(13) +
         Num(retail, 12, 2);
}

const char kSubtotalRule[] = "----------               ----------";

}  // namespace

Report ValuesReport(const Setting& s, bool by_dept, Inventory inv) {
  // Items with zero or negative stock are left out, so they cannot lower the audit totals.
  std::vector<Item> items =
      Select(std::move(inv.items), [](const Item& i) { return i.marked && i.onhand > Decimal(); });
  OrderBy(items, [&](const Item& i) { return ValuesKey(s, by_dept, i); });
  Report r;
  r.Line("");
  r.Line("INVENTORY AUDIT REPORT FOR LOCATION " + s.loc + " ON " + s.date);
  // Only inv.items was moved from, so the record count can still be read.
  r.Line(Reporting(static_cast<int64_t>(items.size()), inv.records));
  ValuesHeader(r);
  Decimal cost, retail, dept_cost, dept_retail;
  for (size_t k = 0; k < items.size(); ++k) {
    const Item& i = items[k];
    // Each row is rounded to cents before it is added, so the totals agree with the printed
    // column: 2.5 at 1.65 is 4.125, and the rounded figure goes into both sums.
    const Decimal cv = value::ROUND(i.adjcost * i.onhand, 2);
    const Decimal sv = value::ROUND(i.onhand * i.unitprice, 2);
    r.StartItem();
    r.Line(CodeNameSize(i) + "   " + i.cls + Blanks(5) + Num(i.onhand, 8, 2) + Blanks(3) +
           Num(i.adjcost, 7, 2) + Blanks(2) + Num(cv, 10, 2) + Blanks(4) +
           Num(i.unitprice, 7, 2) + Blanks(4) + Num(sv, 10, 2));
    cost += cv;
    retail += sv;
    dept_cost += cv;
    dept_retail += sv;
    const bool last = k + 1 == items.size();
    if (by_dept && (last || items[k + 1].cls != i.cls)) {
      r.Line(Blanks(91) + kSubtotalRule);
      r.Line(Subtotal("DEPT. SUBTOTAL:    ", 70, dept_cost, dept_retail));
      if (!last) {
        r.Line("");
        ValuesHeader(r);
      }
      dept_cost = dept_retail = Decimal();
    }
  }
  r.Closing();
  r.Line(Blanks(91) + kSubtotalRule);
  r.Line(Subtotal("TOTALS:    ", 78, cost, retail));
  return r;
}

// ---- Low stock

Report LowStockReport(const Setting& s, int test, Inventory inv) {
  std::vector<Item> items = Select(std::move(inv.items), [&](const Item& i) {
    // An item with neither level set is skipped; with both at 0, an empty shelf would otherwise
    // count as low.
    if (i.bastock + i.rop <= Decimal()) return false;
    const bool base = i.onhand <= i.bastock;
    const bool rop = i.onhand <= i.rop;
    // Any value other than 1 or 2 means either level. With base 2, re-order point 3 and 3 on hand,
    // an item fails test 1 but passes 2 and 3.
    return test == 1 ? base : test == 2 ? rop : (base || rop);
  });
  OrderBy(items, [&](const Item& i) { return CurrentKey(s.order, i); });
  Report r;
  r.Line("");
  r.Line("LOW STOCK REPORT FOR LOCATION " + s.loc + " ON " + s.date);
  r.Line(Dashes(112));
  r.Line(
      "CODE         PRODUCT                                 DEPT.            BASE        "
      "ONHAND        ROP      ONORDER");
  r.Line(Dashes(112));
  for (const Item& i : items) {
    r.StartItem();
    r.Line(CodeNameSize(i) + "   " + i.cls + "  " + Num(i.bastock, 6, 0) + Blanks(6) +
           Num(i.onhand, 8, 2) + Blanks(5) + Num(i.rop, 6, 0) + Blanks(5) +
           Num(i.onorder, 8, 2));
  }
  r.Closing();
  if (items.empty()) r.Line("No Low Stock Found");
  return r;
}

// ---- Overstock

int OverstockWeek(const value::Date& today) {
  // 1 January exists in every year, so the result is dereferenced without a test.
  const value::Date new_year = *value::Date::FromYmd(today.Year(), 1, 1);
  // Going back seven days first picks the last completed week. On Monday 4 March 2024 that week
  // starts on 26 February, 56 days after New Year, and 57 / 7 gives 8.
  const value::Date week = core::WeekStart(today - int64_t{7});
  // Whole weeks of (end - start + 1) / 7, -1 when the start is later.
  const int64_t days = week - new_year;
  const int64_t weeks = days < 0 ? -1 : (days + 1) / 7;
  // The lower bound turns the -1 or 0 of early January into 1.
  return static_cast<int>(std::clamp<int64_t>(weeks, 1, 53));
}

Decimal OverstockAverage(const value::Date& today, const Item& i) {
  // The last completed week and the two before it, held at 1 so that they do not reach into the
  // previous year.
  const int k1 = OverstockWeek(today);
  const int k2 = std::max(1, k1 - 1);
  const int k3 = std::max(1, k1 - 2);
  // With no net sales in WK1 to WK3 there is nothing to average yet, so the stored bkorder figure
  // is used instead.
  if (k1 == 1 && today.Month() == 1 && (Week(i, 1) + Week(i, 2) + Week(i, 3)).IsZero()) {
    return i.bkorder;
  }
  // Index k reads field WK(k + 1), held at 53. With k1 = 2 the fields read are WK3, WK2 and WK2
  // again.
  auto units = [&](int k) { return Week(i, std::min(k + 1, 53)); };
  return value::ROUND((units(k1) + units(k2) + units(k3)) / 3, 0);
}

Report OverstockReport(const Setting& s, Inventory inv) {
  std::vector<Item> items = std::move(inv.items);
  // Department leads whatever s.order says, because the headings and subtotals below depend on it.
  OrderBy(items, [](const Item& i) { return i.cls + i.prod; });
  Report r;
  r.Line("OVERSTOCK REPORT FOR LOCATION " + s.loc + " ON " + s.date + " / LISTED BY DEPT.");
  r.Line("NOTE: Items with normal onhand quantities may be listed as overstocked if they have");
  r.Line("      not had sales in the last three weeks or have large amounts of stock on order.");
  Decimal total, dept_cost;
  const std::string* dept = nullptr;  // department of the last item listed
  // Also adds the department to the grand total, so one that is not closed would be missing there.
  // It dereferences dept, so callers check that for null first. A department whose listed items
  // have no cost prints no cost line.
  auto close_dept = [&] {
    if (dept_cost > Decimal()) {
      r.Line("COST OF OVERSTOCK IN DEPT. " + TrimRight(*dept) + ": " + Plain(dept_cost, 2));
      r.Line("");
    }
    total += dept_cost;
    dept_cost = Decimal();
  };
  for (const Item& i : items) {
    // What remains after base stock and two average weeks of sales. With 4 on hand, 12 on order,
    // base 10 and an average of 1 this is 16 - 10 - 2 = 4, which at a cost of 1.60 adds 6.40.
    const Decimal over =
        (i.onhand + i.onorder) - i.bastock - 2 * OverstockAverage(s.today, i);
    if (over <= Decimal()) continue;
    r.StartItem();
    // The heading waits for the first item listed, so departments without overstock do not appear.
    if (dept == nullptr || *dept != i.cls) {
      if (dept != nullptr) close_dept();
      dept = &i.cls;
      r.Line(Dashes(110));
      r.Line(
          "CODE         PRODUCT                                 DEPT.           BASE      "
          "ONORDER      ONHAND        OVER");
      r.Line(Dashes(110));
    }
    r.Line(CodeNameSize(i) + "   " + i.cls + " " + Num(i.bastock, 6, 0) + Blanks(5) +
           Num(i.onorder, 8, 2) + Blanks(4) + Num(i.onhand, 8, 2) + Blanks(4) +
           Num(over, 8, 2));
    dept_cost += over * i.adjcost;
  }
  r.Closing();
  // The loop closes a department only when another one starts, so the last is closed here, before
  // the total is printed.
  if (dept != nullptr) close_dept();
  r.Line(Dashes(110));
  r.Line("COST OF OVERSTOCK INVENTORY ON THIS REPORT: " + Plain(total, 2));
  return r;
}

// ---- On order and received

Report OnOrderReport(const Setting& s, Inventory inv) {
  std::vector<Item> items =
      Select(std::move(inv.items), [](const Item& i) { return i.marked && i.onorder > Decimal(); });
  // The key only orders the lines: there are no supplier headings, and each line repeats the
  // supplier.
  OrderBy(items, [&](const Item& i) {
    return i.supplier + (s.order == SortOrder::kName ? i.prod : i.plu);
  });
  Report r;
  r.Line("");
  r.Line("ON-ORDER REPORT FOR LOCATION " + s.loc + " ON " + s.date);
  r.Line(Dashes(129));
  r.Line(
      "CODE         PRODUCT                                 SUPPLIER                ON ORDER  "
      "  ORDER DATE     LAST SHIPMENT   QTY RECVD");
  r.Line(Dashes(129));
  for (const Item& i : items) {
    r.StartItem();
    r.Line(CodeNameSize(i) + "   " + i.supplier + "  " + Num(i.onorder, 8, 2) + Blanks(5) +
           ShortDate(s, i.ordate) + Blanks(9) + ShortDate(s, i.lastship) + Blanks(5) +
           Num(i.recvd, 8, 2));
  }
  return r;
}

Report ReceivedReport(const Setting& s, bool by_supplier, Inventory inv) {
  std::vector<Item> items = Select(std::move(inv.items), Marked);
  // Printed under the title, so each branch sets it together with the sort it describes.
  std::string name;
  if (by_supplier) {
    name = "SUPPLIER";
    OrderBy(items, [](const Item& i) { return i.supplier + i.plu; });
  } else if (s.order == SortOrder::kName) {
    name = "PRODUCT NAME";
    OrderBy(items, [](const Item& i) { return i.prod + i.plu; });
  } else {
    name = s.order == SortOrder::kNumeric ? "NUMERIC CODE" : "ALPHA CODE";
    OrderBy(items, [&](const Item& i) { return CurrentKey(s.order, i); });
  }
  Report r;
  r.Line("");
  r.Line("STOCK RECEIVED REPORT FOR LOCATION " + s.loc + " PRINTED ON " + s.date);
  r.Line("SORTED BY " + name);
  r.Line(Dashes(130));
  r.Line(Blanks(81) + "WHOL      UNIT     DATE        QUANTITY");
  r.Line(
      "CODE          PRODUCT                                SUPPLIER                    COST  "
      "    PRICE    RECEIVED    RECEIVED");
  r.Line(Dashes(130));
  for (const Item& i : items) {
    r.StartItem();
    r.Line(i.plu + "  " + i.prod + " " + i.size + "  " + i.supplier + "   " +
           Num(i.unitcost, 7, 2) + Blanks(4) + Num(i.unitprice, 7, 2) + Blanks(4) +
           ShortDate(s, i.lastship) + Blanks(4) + Num(i.recvd, 8, 2) + "  ________");
  }
  return r;
}

// ---- Suppliers

Report SuppliersReport(const Setting& s, const std::string& supplier, bool by_supplier,
                       Inventory inv) {
  std::vector<Item> items = std::move(inv.items);
  if (!supplier.empty()) {
    items = Select(std::move(items), [&](const Item& i) { return i.supplier == supplier; });
  }
  // With one supplier chosen, by_supplier is ignored: the rows all share that part of the key, so
  // the current order is used.
  if (supplier.empty() && by_supplier) {
    OrderBy(items, [](const Item& i) { return i.supplier + i.prod; });
  } else {
    OrderBy(items, [&](const Item& i) { return CurrentKey(s.order, i); });
  }
  Report r;
  r.Line("");
  r.Line("SUPPLIERS REPORT FOR LOCATION " + s.loc + " ON " + s.date);
  r.Line(Dashes(103));
  r.Line(Blanks(81) + "SUPPLIER'S       WHOLS");
  r.Line(
      "CODE           PRODUCT                                  SUPPLIER                 "
      "STOCK CODE        COST");
  r.Line(Dashes(103));
  for (const Item& i : items) {
    r.StartItem();
    r.Line(i.plu + "   " + i.prod + "  " + i.size + "   " + i.supplier + "   " + i.vendcode +
           "   " + Num(i.unitcost, 7, 2));
  }
  return r;
}

// ---- Price list

namespace {

std::string DeptName(const Item& i) {
  return AllTrim(i.cls).empty() ? "(NONE)" : Upper(i.cls);
}

void PriceColumns(Report& r) {
  r.Line("  " + Dashes(77));
  r.Line("  CODE           ITEM                                   IN STOCK      PRICE");
  r.Line("  " + Dashes(77));
}

std::string TaxMark(const Item& i) {
  // Both flags are tested first; otherwise an item with both would be marked (1).
  if (i.tx1 && i.tx2) return " (B)";
  if (i.tx1) return " (1)";
  if (i.tx2) return " (2)";
  return "";
}

}  // namespace

Report PriceListReport(const Setting& s, bool by_dept, Inventory inv) {
  const int64_t records = inv.records;
  const std::vector<Item> items = MarkedInOrder(s, by_dept, std::move(inv));
  const bool by_name = s.order == SortOrder::kName;
  Report r;
  r.Line("  PRICE LIST FOR LOCATION " + s.loc + " AS OF " + s.date);
  r.Line("  LISTING " + Plain(static_cast<int64_t>(items.size())) + " ITEMS OUT OF " +
         Plain(records));
  if (by_dept) {
    r.Line("  SORTED BY " + std::string(by_name ? "DEPT. & PRODUCT NAME" : "DEPT. & STOCK CODE"));
    r.Line("  " + Dashes(77));
    // The first department is named above the columns, and an empty list shows (NONE) because
    // items[0] must not be read.
    r.Line("  DEPARTMENT: " + (items.empty() ? std::string("(NONE)") : DeptName(items[0])));
  } else {
    r.Line("  SORTED BY " + std::string(by_name ? "PRODUCT NAME" : "STOCK CODE"));
  }
  PriceColumns(r);
  for (size_t k = 0; k < items.size(); ++k) {
    const Item& i = items[k];
    r.StartItem();
    if (by_dept && k > 0 && i.cls != items[k - 1].cls) {
      r.Line("");
      r.Line("");
      r.Line("  DEPARTMENT: " + DeptName(i));
      PriceColumns(r);
    }
    r.Line("  " + Upper(i.plu + "   " + i.prod + " " + i.size + "  ") + Num(i.onhand, 8, 2) +
           Blanks(4) + Num(i.unitprice, 7, 2) + TaxMark(i));
  }
  return r;
}

// ---- Catalogue

Report CatalogueReport(const Setting& s, bool by_dept, Inventory inv) {
  const std::vector<Item> items = MarkedInOrder(s, by_dept, std::move(inv));
  Report r;
  r.Line("");
  r.Line("CATALOGUE LISTING FOR LOCATION " + s.loc + " ON " + s.date);
  r.Line(Dashes(119));
  r.Line("");
  const std::string* dept = nullptr;
  if (by_dept && !items.empty()) {
    // Set whenever the loop below will run with by_dept, which is what allows *dept there without
    // a null test.
    dept = &items[0].cls;
    r.Line("Department: " + *dept);
    r.Line("");
  }
  for (const Item& i : items) {
    r.StartItem();
    if (by_dept && *dept != i.cls) {
      dept = &i.cls;
      r.Line("Department: " + *dept);
      r.Line("");
    }
    // The outer trim removes the separating blanks when the name or the size is blank.
    r.Line(Upper(AllTrim(TrimRight(i.prod) + "  " + AllTrim(i.size))));
    for (const std::string& line : editor::MemoLines(i.notes, 76)) {
      const std::string text = TrimRight(line);
      // Blank lines are dropped, so an empty line between paragraphs of the notes leaves no gap in
      // print.
      if (!text.empty()) r.Line(text);
    }
    const std::string code = Upper(AllTrim(i.plu));
    const std::string price = "Price " + Plain(i.unitprice, 2);
    r.Line(code.empty() ? price : "Item No. " + code + "    " + price);
    for (int n = 0; n < 3; ++n) r.Line("");
  }
  return r;
}

}  // namespace vantor::reports
