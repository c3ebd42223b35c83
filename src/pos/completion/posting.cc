// What a saved sale posts, as arithmetic and text: the day's totals, the
// lines for the stock, the non-stock record, the itemized log, the client's
// history entry and the exit totals; and the posting of one item.
#include <string>

#include "core/sale_booking.h"
#include "platform/value/text.h"
#include "pos/completion/completion.h"
#include "pos/sale_memo.h"

namespace vantor::pos {

namespace {

using value::AllTrim;
using value::Value;

constexpr char kCrLf[] = "\r\n";

// Only `text` is put in capitals, so `part` must be given in capitals to match.
bool Has(std::string_view text, std::string_view part) {
  return value::Upper(text).find(part) != std::string::npos;
}

// The subtotal-discount percentage in 5 characters with 2 decimals.
std::string PercentColumn(const Pos& pos) {
  return pos.discount.active() ? value::STR(pos.discount.percent, 5, 2)
                               : std::string(5, ' ');
}

Result<Decimal> NumberOf(const workarea::Area& area, std::string_view field) {
  auto v = area.Get(field);
  if (!v.ok()) return v.status();
  return v->number();
}

}  // namespace

// Goes through the memo line by line for discounts, credits, untaxed sales and stock, then adds
// the sale's overall figures. Everything is added on to `day`, so posting the same sale twice
// counts it twice.
SalePosting PostSale(const Pos& pos, const RunningTotal& total, DayTotals& day) {
  SalePosting out;
  const bool share = pos.discount.active();
  for (const std::string& line : SaleLines(pos.SALEMEMO)) {
    const Decimal a = AmountOf(line), q = QuantityOf(line);
    const std::string code = CodeOf(line), tax = TaxCodeOf(line);
    if (a > 0) out.sold += a;
    Decimal s;
    Decimal price = PriceOf(line);
    // The subtotal discount is spread over the positive lines; returns take no share. With 10
    // percent off, a line of 2 at 10.00 has a = 20.00 and s = 2.00: 2.00 goes to XCREDIT and the
    // price posted is 9.00 each. With quantity 0 there is nothing to divide by, and the line's net
    // amount stands as the price.
    if (share && a > 0) {
      s = (pos.discount.percent / 100 * a).Round(2);
      day.XCREDIT += s;
      price = q != 0 ? (a - s) / q : a - s;
    }
    // A tax code beginning with N marks a non-stock line. Its text is cut from fixed columns of
    // the memo line, so it shows the price and amount before the share of the subtotal discount.
    if (!tax.empty() && tax[0] == 'N') {
      out.nonstock += AllTrim(value::Substr(line, 14, 30)) + kCrLf +
                      AllTrim(value::Substr(line, 50, 8)) + " SOLD @ " +
                      AllTrim(value::Substr(line, 59, 7)) + " = " +
                      AllTrim(value::Substr(line, 68, 9)) + kCrLf + kCrLf;
    }
    // The second character of the code tells which taxes apply. Anything but 1, 2 or B, a missing
    // character included, makes a positive line untaxed, and it is counted after its discount
    // share.
    const char kind = tax.size() > 1 ? tax[1] : ' ';
    if (kind != '1' && kind != '2' && kind != 'B' && a > 0) day.NOTAXSA += a - s;
    if (a < 0) {
      // The 11 characters must match exactly. A REFUND TAX1 line of -0.80 takes 0.80 off T1GROSS
      // and adds 0.80 to XPOSGRO; a negative line with another description adds its size to
      // XCREDIT.
      const std::string desc = value::Substr(line, 14, 11);
      if (desc == "REFUND TAX1") {
        day.T1GROSS += a;
        day.XPOSGRO += -a;
      } else if (desc == "REFUND TAX2") {
        day.T2GROSS += a;
        day.XPOSGRO += -a;
      } else {
        day.XCREDIT += -a;
      }
    }
    // Prices kept at the levels have two decimals: a price each posted
    // after a discount share is rounded to them so that it can match.
    if (!AllTrim(code).empty()) out.stock.push_back({code, q, price.Round(2)});
  }
  day.XPOSGRO += total.subtotal - total.cash_discount;
  day.CASHDIS += total.cash_discount;
  day.C1GROSS += total.charge1;
  day.C2GROSS += total.charge2;
  day.T1GROSS += total.tax1;
  day.T2GROSS += total.tax2;
  out.tendered = pos.XTENDERED;
  const bool cash = pos.MOP.find("Cash") != std::string::npos;
  // A cash sale saved with no amount tendered counts as paid exactly: with 12.50 payable, 12.50 is
  // tendered. A sale on account adds nothing to YTENDER.
  if (cash && out.tendered == 0 && total.payable > 0) out.tendered = total.payable;
  if (!Has(pos.MOP, "ON ACCOUNT")) day.YTENDER += out.tendered;
  struct Method {
    std::string_view name;
    Decimal DayTotals::*field;
  };
  // The names are compared whole, with the padding to 11 characters, so a trimmed "Cash" would
  // match none of them. A method not listed here is added to no payment total.
  static constexpr Method kMethods[] = {
      {"Cash       ", &DayTotals::XCASH},   {"Visa       ", &DayTotals::XVISA},
      {"Mastercard ", &DayTotals::XMC},     {"Amex       ", &DayTotals::XAMEX},
      {"Discover   ", &DayTotals::XDISCOV}, {"Debit Card ", &DayTotals::XOC},
      {"Cheque     ", &DayTotals::XCHEQ},   {"On Account ", &DayTotals::XONACCT},
  };
  for (const Method& m : kMethods) {
    if (pos.MOP != m.name) continue;
    day.*m.field += total.payable;
    if (m.field == &DayTotals::XCASH && total.payable < 0) {
      // A refund paid out without F7 has no change worked out: the whole
      // refund is paid out.
      day.YCHANGE += pos.XCH != 0 ? pos.XCH : -total.payable;
    }
  }
  return out;
}

// Finds the item, reads every figure it needs, works out the new ones and only then puts them, so
// a failed read leaves the record untouched. The changed record is not committed here; that is up
// to the caller.
Result<std::optional<std::string>> ItemSold(workarea::Area& area, std::string_view code,
                                            const Decimal& q, const Decimal& p,
                                            const SaleDay& day, Decimal* cogs) {
  auto found = area.Seek(Value::Char(value::PadRight(code, 12)));
  if (!found.ok()) return found.status();
  // An unknown code is not an error: the result is good but holds no department, and neither *cogs
  // nor the table changes.
  if (!*found) return std::optional<std::string>();
  auto dept = area.Get("CLASS");
  if (!dept.ok()) return dept.status();
  // Only quantities sold add to the cost of goods; a return does not take its cost off again.
  if (q > 0) {
    auto cost = NumberOf(area, "ADJCOST");
    if (!cost.ok()) return cost.status();
    *cogs += *cost * q;
  }
  // Quantity 0 comes from a return that was not put back in stock. The department is still given,
  // but the record keeps its figures.
  if (q == 0) return std::optional<std::string>(dept->text());
  core::PriceLevels levels;
  for (int i = 0; i < core::PriceLevels::kLevels; ++i) {
    auto price = NumberOf(area, core::PriceField(i));
    auto units = NumberOf(area, core::UnitsField(i));
    if (!price.ok()) return price.status();
    if (!units.ok()) return units.status();
    levels.price[i] = *price;
    levels.units[i] = *units;
  }
  const std::string weekly = core::WeekField(day.week);
  const std::string monthly = core::MonthField(day.week, day.date);
  auto total = NumberOf(area, "YTDTOTAL");
  auto onhand = NumberOf(area, "ONHAND");
  auto week_units = NumberOf(area, weekly);
  auto month_units = NumberOf(area, monthly);
  // All four results are checked here, before they are dereferenced below.
  for (const auto* r : {&total, &onhand, &week_units, &month_units}) {
    if (!r->ok()) return r->status();
  }
  Decimal ytd = *total;
  // The yearly units move only when BookSale gives 0 or more. Stock, weekly and monthly units
  // below move in either case.
  if (core::BookSale(levels, p, q, core::FullLevels::kKeepPrices) >= 0) ytd += q;
  levels.ClearUnused();
  // Built after the levels were booked and cleared, because both the level fields and YTDGROSS are
  // taken from them. Since q is subtracted from the stock, a return of -2 with 10 on hand gives
  // 12.
  const std::vector<std::pair<std::string, Decimal>> changes = [&] {
    std::vector<std::pair<std::string, Decimal>> c;
    for (int i = 0; i < core::PriceLevels::kLevels; ++i) {
      c.emplace_back(core::PriceField(i), levels.price[i]);
      c.emplace_back(core::UnitsField(i), levels.units[i]);
    }
    c.emplace_back("YTDTOTAL", ytd);
    c.emplace_back("YTDGROSS", levels.Gross());
    c.emplace_back("ONHAND", *onhand - q);
    c.emplace_back(weekly, *week_units + q);
    c.emplace_back(monthly, *month_units + q);
    return c;
  }();
  for (const auto& [field, v] : changes) {
    // The item's code goes in front of the message, because a sale can post many items and the
    // field error alone would not tell which one failed.
    if (Status s = area.Put(field, Value::Number(v)); !s.ok()) {
      return Status::InvalidArgument(AllTrim(code) + ": " + s.message());
    }
  }
  VANTOR_RETURN_IF_ERROR(area.Put("LASTUPD", Value::FromDate(day.date)));
  return std::optional<std::string>(dept->text());
}

std::string SalesLogHeading() {
  const std::string rule = std::string(124, '-') + kCrLf;
  return rule +
         "DATE      TIME   SOLD BY     CODE         PRODUCT                        "
         "          QTY   PRICE        EXT   %DISC  INVOICE #" +
         kCrLf + rule + kCrLf;
}

std::string SalesLogText(const Pos& pos, std::string_view loc, std::string_view date,
                         std::string_view time, bool heading) {
  std::string out = heading ? SalesLogHeading() : std::string();
  for (const std::string& line : SaleLines(pos.SALEMEMO)) {
    // Blank lines of the memo carry no item and get no entry in the log.
    if (AllTrim(line).empty()) continue;
    // The fixed widths keep the entries under the heading: with a date of 8 characters the memo
    // line starts after 29, right below CODE. Location and sale number are joined without a gap,
    // so location 2 and number 105 print as 2105.
    out += std::string(date) + "  " + std::string(time) + "  " +
           value::PadRight(pos.SOLDBY, 10) + "  " + value::PadRight(line, 78) +
           PercentColumn(pos) + "   " + std::string(loc) + std::to_string(pos.XINVOICE) +
           kCrLf;
  }
  return out;
}

// Two heading lines, one for the sale and one for the payment, go in front of the unchanged memo
// text. The second line is written even when there is no discount to show on it.
std::string HistoryEntry(const Pos& pos, std::string_view date) {
  std::string entry = value::Upper(date) + (pos.XPRTYPE == 1 ? " INV# " : " SALE# ") +
                      std::to_string(pos.XINVOICE);
  const std::string by = AllTrim(pos.SOLDBY);
  if (!by.empty()) entry += " By " + by + " ";
  entry += kCrLf;
  entry += AllTrim(pos.MOP) + " " + AllTrim(pos.ACTNO) + "  ";
  if (pos.discount.active()) {
    entry += AllTrim(value::STR(pos.discount.percent, 5, 2)) + "% Discount On Subtotal";
  }
  entry += kCrLf;
  return entry + pos.SALEMEMO;
}

std::string WithEntry(std::string_view history, std::string_view entry) {
  // A first entry gets no line break in front, so the history does not open with an empty line.
  if (history.empty()) return std::string(entry);
  return std::string(history) + kCrLf + std::string(entry);
}

std::string ExitTotalsText(const Pos& pos, std::string_view loc, std::string_view date,
                           std::string_view time,
                           const std::optional<std::vector<DeptTotal>>& depts,
                           const std::optional<std::string>& nonstock) {
  const DayTotals& d = pos.day;
  const std::string rule = std::string(38, '-') + kCrLf;
  std::string out;
  auto line = [&out](std::string_view text) { out += std::string(text) + kCrLf; };
  // Exit totals on invoice paper start as many lines down as XSTARTLINE says.
  if (pos.XPRTYPE == 1) {
    for (int i = 0; i < pos.XSTARTLINE; ++i) line("");
  }
  line("");
  line("");
  out += rule;
  line(" EXIT TOTALS - " + value::Upper(date));
  out += rule;
  line(" LOCATION             - " + std::string(loc));
  line(" TIME                 - " + std::string(time));
  // Credits are added back here and shown on the next line, so the difference of the two lines is
  // XPOSGRO: 90.00 and credits of 10.00 print as 100.00 and 10.00.
  line(" GROSS SALES          - " + Amount(d.XPOSGRO + d.XCREDIT));
  line(" DISC/RETURNS/CREDITS - " + Amount(d.XCREDIT));
  const std::pair<const std::string*, const Decimal*> named[] = {
      {&pos.XCHARGE1NA, &d.C1GROSS},
      {&pos.XCHARGE2NA, &d.C2GROSS},
      {&pos.XTAX1NAME, &d.T1GROSS},
      {&pos.XTAX2NAME, &d.T2GROSS},
  };
  for (const auto& [name, total] : named) {
    // Charges and taxes that came to zero are left out, so the length of the report varies.
    if (*total != 0) line(" " + value::Upper(AllTrim(*name)) + " - " + Amount(*total));
  }
  line(" COST OF GOODS SOLD   - " + Amount(d.COGS));
  line(" NON-TAXABLE SALES    - " + Amount(d.NOTAXSA));
  line("");
  line("");
  line(" RECEIPTS BY METHOD OF PAYMENT");
  line("");
  line(" CASH           - " + Amount(d.XCASH));
  line(" VISA           - " + Amount(d.XVISA));
  line(" AMEX           - " + Amount(d.XAMEX));
  line(" MASTERCARD     - " + Amount(d.XMC));
  line(" DISCOVER       - " + Amount(d.XDISCOV));
  line(" DEBIT CARD     - " + Amount(d.XOC));
  line(" CHEQUE         - " + Amount(d.XCHEQ));
  line(" ON ACCOUNT     - " + Amount(d.XONACCT));
  out += rule;
  // Adds up the eight methods printed above, so a new method has to be added in both places. The
  // cash payout is shown below it and is not taken off.
  line(" TOTAL RECEIPTS - " + Amount(d.XCASH + d.XVISA + d.XAMEX + d.XMC + d.XDISCOV +
                                     d.XOC + d.XCHEQ + d.XONACCT));
  line(" CASH PAYOUT    - " + Amount(d.YCHANGE));
  out += rule;
  // Tests whether there is a list, not whether it has records: an empty one still prints the
  // section with a total of zero.
  if (depts) {
    line("");
    line("");
    out += rule;
    line(" NET SALES BY DEPARTMENT");
    out += rule;
    Decimal sum;
    for (const DeptTotal& t : *depts) {
      // Department lines and the total line are both 28 characters wide (1 + 13 + 2 + 12 and 15 +
      // 13), which keeps the decimals in one column. Change the widths together.
      line(" " + value::PadRight(t.dept, 13) + "  " + value::STR(t.total, 12, 2));
      sum += t.total;
    }
    line("                   ---------");
    line(" TOTAL         " + value::STR(sum, 13, 2));
    out += rule;
  }
  if (nonstock) {
    line("");
    line("");
    out += rule;
    line(" NON-STOCK ITEMS SOLD");
    out += rule;
    // Added as it stands, because PostSale already ended each line of this text with CR LF.
    out += *nonstock;
    out += rule;
  }
  return out;
}

}  // namespace vantor::pos
