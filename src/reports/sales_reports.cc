/*
 * Builds the sales reports as ui::Report lines from an inventory already in memory, and makes the
 * week texts that the chooser and the headings show. A builder picks and sorts its items, then
 * writes the heading, the item lines and the closing lines. Totals behind a percentage are summed
 * before the first item line, because that line already needs them. StartItem goes before an
 * item's lines and Closing before the final ones. Listings by department run through ByDepartment,
 * which depends on the items being sorted by `cls` first.
 */
#include "reports/sales_reports.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/sale_booking.h"
#include "platform/value/text.h"
#include "reports/report_text.h"

namespace vantor::reports {
namespace {

using value::AllTrim;
using value::TrimRight;
using value::Upper;

// `a` as a percentage of `b`: 25 of 200 gives 12.5. A zero or negative `b` gives 0, which keeps
// reports without sales from dividing by zero.
Decimal Percent(const Decimal& a, const Decimal& b) {
  return b > Decimal() ? a / b * 100 : Decimal();
}

// STR(v, w, d) without its leading blanks.
std::string Trimmed(const Decimal& v, int width, int decimals) {
  return value::TrimLeft(Num(v, width, decimals));
}

std::string WithSize(const Item& i) {
  // A blank size is left out together with the blank before it.
  return Upper(i.prod) + (AllTrim(i.size).empty() ? std::string() : " " + i.size);
}

// Runs of equal departments: calls `item` for each item and `end` after
// the last item of each department.
template <typename ItemFn, typename EndFn>
void ByDepartment(const std::vector<Item>& items, ItemFn item, EndFn end) {
  // Neighbours are compared, so unsorted items would give one department several headings and
  // totals. Classes A, A, B call item with first true, item with false, end for A, item with true,
  // end for B. An empty list calls neither.
  for (size_t k = 0; k < items.size(); ++k) {
    const bool first = k == 0 || items[k - 1].cls != items[k].cls;
    item(items[k], first);
    if (k + 1 == items.size() || items[k + 1].cls != items[k].cls) end(items[k]);
  }
}

// An empty line, the department between two rules `width` wide, an empty
// line.
void DeptHeading(Report& r, int width, const Item& i) {
  r.Line("");
  r.Line(Dashes(width));
  r.Line("DEPT.: " + i.cls);
  r.Line(Dashes(width));
  r.Line("");
}

// Both end weeks count. A week that was not read adds zero.
Decimal WeeksSold(const Item& i, const WeekRange& weeks) {
  Decimal u;
  for (int w = weeks.first; w <= weeks.last; ++w) u += Week(i, w);
  return u;
}

std::string WeekRangeLine(const Setting& s, const WeekRange& weeks) {
  return "REPORTING FOR WEEK OF " + WeekText(s.today, weeks.first) + " " +
         (weeks.last > weeks.first ? " TO WEEK OF " + WeekText(s.today, weeks.last)
                                   : std::string("ONLY"));
}

}  // namespace

// Week 1 starts on the day FirstWeekStart gives; week 3 starts 14 days later.
value::Date WeekMonday(const value::Date& today, int week) {
  return core::FirstWeekStart(today) + int64_t{7} * (week - 1);
}

// For headings: a week 3 that starts on January 15 gives "JANUARY 15 (wk#3)".
std::string WeekText(const value::Date& today, int week) {
  const value::Date monday = WeekMonday(today, week);
  return Upper(value::MonthName(monday.Month())) + " " + std::to_string(monday.Day()) +
         " (wk#" + std::to_string(week) + ")";
}

// For the chooser: two digits, the dash and 12 padded characters make each entry 17 wide. The
// longest date, such as "September 30", just fits.
std::string WeekPrompt(const value::Date& today, int week) {
  const value::Date monday = WeekMonday(today, week);
  return Num(week, 2, 0) + " - " +
         value::PadRight(value::MonthName(monday.Month()) + " " + std::to_string(monday.Day()),
                         12);
}

// ---- Year to date

Report YearToDateReport(const Setting& s, Inventory inv) {
  // Selects marked items even when the read has already dropped the others, so an inventory read
  // whole gives the same report.
  std::vector<Item> items = Select(std::move(inv.items), Marked);
  // The department leads the key for ByDepartment; its padding keeps the product names starting at
  // the same place.
  OrderBy(items, [](const Item& i) { return i.cls + i.prod; });
  Decimal total;
  for (const Item& i : items) total += i.ytdgross;
  Report r;
  r.Line("");
  r.Line("YEAR-TO-DATE SALES REPORT FOR LOCATION " + s.loc + " TO " + s.date);
  r.Line(Reporting(static_cast<int64_t>(items.size()), inv.records));
  r.Line("LISTING BY DEPT.");
  // Both belong to the current department: the item callback adds to them, and the end callback
  // prints and resets them.
  int64_t count = 0;
  Decimal gross;
  // `of` is ThisYear or LastYear. Twelve columns of 8 and 11 blanks make 107 characters; with the
  // 11-character label in front the line is 118 wide, like the rules.
  auto months = [](const Item& i, Decimal (*of)(const Item&, int)) {
    std::string out;
    for (int m = 1; m <= 12; ++m) out += (m > 1 ? " " : "") + Num(of(i, m), 8, 2);
    return out;
  };
  ByDepartment(
      items,
      [&](const Item& i, bool first) {
        // Called before the heading, so that a department's heading belongs to its first item's
        // lines.
        r.StartItem();
        if (first) DeptHeading(r, 118, i);
        r.Line(WithSize(i) + "    " + Upper(i.plu) + "    ON HAND: " + Plain(i.onhand, 2));
        r.Line("TOTAL SALES: " + Trimmed(i.ytdtotal, 12, 0) + "   GROSS: " +
               Trimmed(i.ytdgross, 12, 2) + "   PERCENT OF SALES ON THIS REPORT: " +
               Trimmed(Percent(i.ytdgross, total), 6, 2));
        r.Line(
            "               JAN      FEB      MAR      APR      MAY      JUN      JUL      AUG"
            "      SEP      OCT      NOV      DEC");
        r.Line("THIS YEAR  " + months(i, ThisYear));
        r.Line("LAST YEAR  " + months(i, LastYear));
        r.Line(Dashes(118));
        ++count;
        gross += i.ytdgross;
      },
      [&](const Item& i) {
        r.Line("*** DEPT. " + TrimRight(i.cls) + " HAS " + Plain(count) +
               " ITEMS THAT GROSSED " + Plain(gross, 2));
        r.Line("*** PERCENT OF SALES ON THIS REPORT IS " + Trimmed(Percent(gross, total), 6, 2));
        r.Line("");
        count = 0;
        gross = Decimal();
      });
  r.Closing();
  r.Line("");
  r.Line(Dashes(118));
  r.Line("GROSS SALES BASED ON AVAILABLE INFORMATION: " + Plain(total, 2));
  return r;
}

// ---- Week by week

Report WeekByWeekReport(const Setting& s, const WeekRange& weeks, Inventory inv) {
  std::vector<Item> items = Select(std::move(inv.items), Marked);
  // Decides the order within a department and also whether the name or the code leads each item's
  // first line.
  const bool by_name = s.order == SortOrder::kName;
  OrderBy(items, [&](const Item& i) { return i.cls + (by_name ? i.prod : i.plu); });
  Report r;
  r.Line("");
  r.Line("WEEKLY SALES REPORT FOR LOCATION " + s.loc + " PRINTED ON " + s.date);
  r.Line(WeekRangeLine(s, weeks));
  r.Line(Reporting(static_cast<int64_t>(items.size()), inv.records) + "  -  LISTING BY DEPT.");
  ByDepartment(
      items,
      [&](const Item& i, bool first) {
        r.StartItem();
        if (first) DeptHeading(r, 79, i);
        const std::string onhand = Plain(i.onhand, 2);
        r.Line(by_name ? WithSize(i) + "  " + Upper(i.plu) + "    ON HAND: " + onhand
                       : Upper(i.plu) + "  " + WithSize(i) + "   ON HAND: " + onhand);
        std::string line;
        int entries = 0;
        for (int w = weeks.first; w <= weeks.last; ++w) {
          // An entry is 13 wide: "WK", two digits, a colon and 8 for the units. Six of them take
          // 78 columns, within the 79 of the rules.
          line += "WK" + Num(w, 2, 0) + ":" +
                  value::PadRight(Plain(Week(i, w), 2), 8);
          if (++entries == 6) {
            r.Line(line);
            line.clear();
            entries = 0;
          }
        }
        // Prints a last line of fewer than six weeks. Ten weeks give lines of six and four; twelve
        // leave nothing over here.
        if (!line.empty()) r.Line(line);
        r.Line("TOTAL: " + Plain(WeeksSold(i, weeks), 2));
        r.Line("");
      },
      [&](const Item&) { r.Line(""); });
  r.Closing();
  r.Line("");
  r.Line(Dashes(79));
  return r;
}

// ---- Weekly summary

Report WeeklySummaryReport(const Setting& s, SummarySort sort, const WeekRange& weeks,
                           Inventory inv) {
  // Counted before the items are moved out of `inv` below. The heading thus reports all marked
  // items, including those that then drop out for lack of sales.
  const int64_t marked =
      static_cast<int64_t>(std::count_if(inv.items.begin(), inv.items.end(), Marked));
  std::vector<Item> items = Select(std::move(inv.items), [&](const Item& i) {
    // Items whose units over the range are zero or negative are left out, as the printed note
    // announces.
    return i.marked && WeeksSold(i, weeks) > Decimal();
  });
  // Serves the product order; the other cases replace it.
  const char* word = "ITEM NAME";
  switch (sort) {
    case SummarySort::kProduct:
      OrderBy(items, [](const Item& i) { return i.prod + i.size; });
      break;
    case SummarySort::kCode:
      word = "STOCK CODE";
      OrderBy(items, [](const Item& i) { return i.plu; });
      break;
    case SummarySort::kDept:
      word = "DEPARTMENT";
      OrderBy(items, [](const Item& i) { return i.cls + i.prod; });
      break;
    case SummarySort::kSupplier:
      word = "SUPPLIER";
      // Within a supplier the items follow the current sort order, reduced to name or code.
      OrderBy(items, [&](const Item& i) {
        return i.supplier + (s.order == SortOrder::kName ? i.prod : i.plu);
      });
      break;
  }
  const bool by_supplier = sort == SummarySort::kSupplier;
  Report r;
  r.Line("");
  r.Line("WEEKLY SALES SUMMARY FOR LOCATION " + s.loc + " PRINTED ON " + s.date);
  r.Line(WeekRangeLine(s, weeks));
  r.Line(Reporting(marked, inv.records) + "  -  LISTING BY " + word);
  r.Line("");
  r.Line(
      "NOTE: The total retail column on this report is the retail value of the stock sold at "
      "the current retail price. It assumes no");
  r.Line(
      "      discounts or price changes over the period reported. Items for which there were "
      "no sales do not appear on this report.");
  r.Line("");
  r.Line(Dashes(131));
  r.Line(Blanks(56) + "UNITS     UNIT   UNIT        TOTAL     TOTAL");
  r.Line(
      "CODE         PRODUCT                                    SOLD      COST   RETAIL      "
      "COST      RETAIL   ONHAND " +
      std::string(by_supplier ? "SUPPLIER" : "  DEPARTMENT"));
  r.Line(Dashes(131));
  r.Line("");
  Decimal cost, retail;
  for (const Item& i : items) {
    const Decimal u = WeeksSold(i, weeks);
    r.StartItem();
    r.Line(i.plu + " " + i.prod + " " + i.size + " " + Num(u, 10, 2) + " " +
           Num(i.adjcost, 8, 2) + " " + Num(i.unitprice, 8, 2) + " " +
           Num(u * i.adjcost, 10, 2) + " " + Num(u * i.unitprice, 10, 2) + " " +
           Num(i.onhand, 8, 2) + " " +
           (by_supplier ? value::Left(i.supplier, 20) : "  " + i.cls));
    // The unrounded products are summed and rounded once when printed, so the totals can differ by
    // a cent or so from the sum of the printed column.
    cost += u * i.adjcost;
    retail += u * i.unitprice;
  }
  r.Closing();
  // Puts the rules and totals under the cost and retail columns. The units, two prices and blanks
  // before them take 32 columns, so this fits when PLU, PROD and SIZE together are 48 wide.
  r.Line(Blanks(80) + "---------- ----------");
  r.Line(Blanks(80) + Num(cost, 10, 2) + " " + Num(retail, 10, 2));
  r.Line("NET SALES AT CURRENT RETAIL PRICE: " + Plain(retail - cost, 2));
  r.Line("");
  return r;
}

// ---- Best sellers

Report TopSellersReport(const Setting& s, int month, bool gross, const Inventory& inv) {
  // An item's units `q` and gross `g` for the period. `item` points into inv.items, which must
  // stay unchanged while the list is in use.
  struct Measure {
    Decimal q, g;
    const Item* item;
  };
  std::vector<Measure> m;
  Decimal total;
  for (const Item& i : inv.items) {
    const Decimal units = ThisYear(i, month);
    // Month 0 takes the recorded year figures. A month's gross is estimated at the current price:
    // 12 units at 2.50 give 30.
    Measure x{month == 0 ? i.ytdtotal : units, month == 0 ? i.ytdgross : units * i.unitprice,
              &i};
    // Adds up all items, not just those listed, so the percentages are shares of the whole
    // period's sales.
    total += x.g;
    m.push_back(x);
  }
  // Ascending, equal keys in record order, then read from the end.
  std::stable_sort(m.begin(), m.end(), [&](const Measure& a, const Measure& b) {
    return gross ? a.g < b.g : a.q < b.q;
  });
  // A tenth of the table's records, rounded up: 41 records give 5 lines, 10 give 1 and an empty
  // table none.
  const size_t lines = static_cast<size_t>((inv.records + 9) / 10);
  const std::string kind = gross ? "GROSS" : "VOLUME";
  Report r;
  r.Line("");
  if (month == 0) {
    r.Line("TOP 10% (YEAR-TO-DATE " + kind + ") FOR LOCATION " + s.loc + " AS OF " + s.date);
  } else {
    r.Line("TOP 10% (" + kind + ") IN " + Upper(value::MonthName(month)) + " FOR LOCATION " +
           s.loc + " - PRINTED ON " + s.date);
  }
  r.Line(Dashes(93));
  r.Line(
      "CODE          PRODUCT                                    QTY SOLD       GROSS      % OF "
      "SALES");
  r.Line(Dashes(93));
  Decimal sum_g, sum_p;
  // The second test stops the listing when the inventory holds fewer items than the record count
  // promises.
  for (size_t n = 0; n < lines && n < m.size(); ++n) {
    // Counts back from the end, so the largest comes first and, among equals, the later record.
    const Measure& x = m[m.size() - 1 - n];
    const Decimal p = Percent(x.g, total);
    r.StartItem();
    r.Line(x.item->plu + "  " + x.item->prod + "  " + x.item->size + "  " + Num(x.q, 10, 2) +
           Blanks(4) + Num(x.g, 10, 2) + Blanks(3) + Num(p, 10, 2));
    // Sums the rounded figures, so that both totals agree with the columns as printed.
    sum_g += value::ROUND(x.g, 2);
    sum_p += value::ROUND(p, 2);
  }
  r.Closing();
  r.Line(Dashes(93));
  r.Line("THESE PRODUCTS GROSSED: " + Plain(sum_g, 2));
  r.Line("PERCENT OF TOTAL SALES: " + Plain(sum_p, 2));
  r.Line("");
  return r;
}

// ---- Item analysis

namespace {

// Figures worked out for one item: `c` cost of the stock on hand, `t` stock turns, `s` and `v`
// percentages of all sales and of all stock cost, `m` average margin per unit sold, `r` margin as
// a fraction of the price.
struct Analysis {
  Decimal c, t, s, v, m, r;
};

// With 10 on hand at cost 2, and 30 sold for 90, `c` is 20 and the cost of the units sold 60, so
// `t` is 3 and `m` is (90 - 60) / 30 = 1. The average price is 3, which makes `r` 1/3. Both totals
// must cover the same items as the report.
Analysis Analyse(const Item& i, const Decimal& total_sales, const Decimal& total_stock) {
  Analysis a;
  a.c = i.onhand * i.adjcost;
  const Decimal sold_cost = i.ytdtotal * i.adjcost;
  // Without stock of positive cost there is nothing to turn over, and the figure is 0.
  a.t = a.c > Decimal() ? sold_cost / a.c : Decimal();
  a.s = Percent(i.ytdgross, total_sales);
  a.v = Percent(a.c, total_stock);
  a.m = i.ytdtotal.IsZero() ? Decimal() : (i.ytdgross - sold_cost) / i.ytdtotal;
  if (i.ytdtotal > Decimal()) {
    const Decimal avg = i.ytdgross / i.ytdtotal;
    a.r = avg > Decimal() ? (avg - i.adjcost) / avg : Decimal();
  } else if (i.adjcost > Decimal() && !i.unitprice.IsZero()) {
    // With no units sold there is no average price, so the margin comes from the current one:
    // price 5 and cost 4 give 0.2. An item without a cost or price keeps 0.
    a.r = (i.unitprice - i.adjcost) / i.unitprice;
  }
  return a;
}

void AnalysisColumns(Report& r, const Item* dept) {
  r.Line(Dashes(132));
  // Both forms bring the headings to column 52 when `cls` is 13 wide: 7 for the label, 13 and 32
  // blanks. A null `dept` gives the heading without a department.
  r.Line((dept != nullptr ? "DEPT.: " + dept->cls + Blanks(32) : Blanks(52)) +
         "RETAIL     GROSS              AVG PT   UNIT     COST OF   STOCK    % OF     % OF");
  r.Line(
      "CODE         ITEM                                   PRICE      SALES     MARGIN   MARGIN "
      "  SALES    ONHAND    T/O      SALES    INV ");
  r.Line(Dashes(132));
}

}  // namespace

Report AnalysisReport(const Setting& s, bool by_dept, Inventory inv) {
  std::vector<Item> items = Select(std::move(inv.items), Marked);
  if (by_dept) {
    OrderBy(items, [](const Item& i) { return i.cls + i.prod; });
  } else {
    // Sorted directly because OrderBy works upwards on texts, while this listing runs from the
    // largest gross down. Equal grosses stay in record order.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.ytdgross > b.ytdgross; });
  }
  // Both sums must be complete before the first line, since Analyse divides by them.
  Decimal total_sales, total_stock;
  for (const Item& i : items) {
    total_sales += i.ytdgross;
    total_stock += i.onhand * i.adjcost;
  }
  Report r;
  r.Line("");
  r.Line(by_dept ? "ITEM ANALYSIS BY DEPARTMENT (YTD) FOR LOCATION " + s.loc + " TO " + s.date
                 : "ITEM ANALYSIS BY SALES (YTD) FOR LOCATION " + s.loc + " ON " + s.date);
  r.Line(Reporting(static_cast<int64_t>(items.size()), inv.records));
  // The listing by sales has one column heading at the top; the one by department repeats it for
  // each department.
  if (!by_dept) AnalysisColumns(r, nullptr);
  Decimal cost_sum, dept_gross, dept_share;
  int64_t count = 0;
  // Writes one item and adds it to the running sums, for both listings. `cost_sum` runs to the end
  // of the report, while the count and the other sums start again with each department.
  auto line = [&](const Item& i) {
    const Analysis a = Analyse(i, total_sales, total_stock);
    r.Line(Upper(i.plu + " " + i.prod + " " + i.size + " ") + Num(i.unitprice, 7, 2) +
           Blanks(2) + Num(i.ytdgross, 10, 2) + Blanks(2) + Num(a.m, 7, 2) + Blanks(4) +
           Num(a.r, 5, 2) + " " + Num(i.ytdtotal, 8, 2) + Num(a.c, 10, 2) + Blanks(3) +
           Num(a.t, 5, 1) + Blanks(4) + Num(a.s, 5, 1) + Blanks(3) + Num(a.v, 5, 1));
    cost_sum += a.c;
    dept_gross += i.ytdgross;
    dept_share += a.v;
    ++count;
  };
  if (by_dept) {
    ByDepartment(
        items,
        [&](const Item& i, bool first) {
          r.StartItem();
          if (first) AnalysisColumns(r, &i);
          line(i);
        },
        [&](const Item& i) {
          r.Line("");
          r.Line("> PRODUCTS IN DEPT. " + TrimRight(i.cls) + ": " + Plain(count));
          r.Line("> YEAR-TO-DATE GROSS...........: " + Plain(dept_gross, 2));
          r.Line("> % OF SALES ON THIS REPORT....: " +
                 Trimmed(Percent(dept_gross, total_sales), 6, 2));
          r.Line("> % OF INVENTORY ON THIS REPORT: " + Trimmed(dept_share, 6, 2));
          r.Line("");
          count = 0;
          // Without this reset the next department's lines would include the figures of those
          // before it.
          dept_gross = dept_share = Decimal();
        });
  } else {
    for (const Item& i : items) {
      r.StartItem();
      line(i);
    }
  }
  r.Closing();
  r.Line(Dashes(132));
  r.Line("YEAR-TO-DATE GROSS SALES : " + Plain(total_sales, 2));
  r.Line("COST OF ONHAND INVENTORY : " + Plain(cost_sum, 2));
  return r;
}

}  // namespace vantor::reports
