// The invoice table's upkeep and the record work behind the screens:
// storing a sale, finding invoices and clients, payments, late charges,
// deleting old records and copying a record into the sale.
#include <string>
#include <string_view>

#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "data/upgrades.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "pos/accounts.h"
#include "pos/fields.h"
#include "pos/invoices/invoices.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::pos {

using value::Value;

// Appends one record and fills it field by field, returning at the first write that fails. Nothing
// is committed here, so the caller has to commit the record, and after an error it may stand only
// partly filled.
Status StageInvoice(App& /*app*/, const Pos& pos, const RunningTotal& total, bool quote,
                    std::string_view custno, table::Table& invoices) {
  VANTOR_RETURN_IF_ERROR(invoices.AppendBlank());
  const auto put = [&](std::string_view field, const Value& v) {
    return invoices.Put(field, v);
  };
  // A quote owes nothing. A sale of 100.00 payable with 40.00 in XTENDERED is stored with a
  // balance of 60.00.
  const Decimal balance = quote ? Decimal() : total.payable - pos.XTENDERED;
  const std::string name = value::AllTrim(pos.XFNAME) + " " + value::AllTrim(pos.XLNAME);
  VANTOR_RETURN_IF_ERROR(put("CUST_NO", Value::Char(std::string(custno))));
  VANTOR_RETURN_IF_ERROR(put("INV_NO", Value::Number(Decimal(pos.XINVOICE))));
  VANTOR_RETURN_IF_ERROR(put("INV_DATE", Value::FromDate(pos.PLDATE)));
  // Without an active discount the field stays as AppendBlank left it. INVPRINT and CopyIntoSale
  // take only a value above zero as a discount.
  if (pos.discount.active())
    VANTOR_RETURN_IF_ERROR(put("DISCOUNTED", Value::Number(pos.discount.percent)));
  VANTOR_RETURN_IF_ERROR(put("NOTES", Value::Memo(pos.SALEMEMO)));
  VANTOR_RETURN_IF_ERROR(put("TOTAL", Value::Number(total.payable)));
  VANTOR_RETURN_IF_ERROR(put("CHRGTAX", Value::Logical(pos.inc.taxes)));
  VANTOR_RETURN_IF_ERROR(put("CHRG1", Value::Logical(pos.inc.charge1)));
  VANTOR_RETURN_IF_ERROR(put("CHRG2", Value::Logical(pos.inc.charge2)));
  // The rates are kept with the invoice, so that INVPRINT reprints it at these and not at whatever
  // the settings have become since.
  VANTOR_RETURN_IF_ERROR(put("RTAX1", Value::Number(pos.rates.tax1)));
  VANTOR_RETURN_IF_ERROR(put("RTAX2", Value::Number(pos.rates.tax2)));
  VANTOR_RETURN_IF_ERROR(put("RCH1", Value::Number(pos.rates.charge1)));
  VANTOR_RETURN_IF_ERROR(put("RCH2", Value::Number(pos.rates.charge2)));
  VANTOR_RETURN_IF_ERROR(put("SALESPER", Value::Char(pos.SOLDBY)));
  VANTOR_RETURN_IF_ERROR(put("BALANCE", Value::Number(balance)));
  VANTOR_RETURN_IF_ERROR(put("QUOTE_ONLY", Value::Logical(quote)));
  VANTOR_RETURN_IF_ERROR(put("CNAME", Value::Char(name)));
  return put("CCOMPANY", Value::Char(pos.XCOMPANY));
}

namespace invoices {

// The table is closed first because it may be created or converted on disk here. Its index is
// rebuilt either way, unless that step failed; an error is both shown and returned.
Status CheckInvoiceTable(App& app) {
  ui::CloseIfOpen(app, "INVOICE");
  const data::DataDir where = ui::WhereOf(app);
  Status s;
  if (!where.Exists(data::kInvoiceTable)) {
    s = data::MKDBF(where, data::Layout::kXInvoice, data::kInvoiceTable);
  } else {
    // Set from inside the callback, so the notice is taken down only if the upgrade put it up.
    bool waiting = false;
    Result<bool> upgraded = data::UpgradeInvoiceTable(where, [&] {
      waiting = true;
      ui::PLSWAIT(app, true, "Converting To New File Format...");
    });
    if (waiting) ui::PLSWAIT(app, false);
    s = upgraded.status();
  }
  if (s.ok()) {
    s = data::BuildIndexes(where, data::kInvoiceTable, {{"INVOICE.NTX", "cust_no"}});
  }
  if (!s.ok()) app.ShowError("Checking INVOICE.DBF", s, {});
  return s;
}

Status OpenInvoices(App& app, workarea::Area& area) {
  return area.Use(ui::DataPath(app, data::kInvoiceTable),
                  {ui::IndexFileFor(app, "invoice")});
}

// No index is opened with the clients, which is why FindClient has to walk the records.
Status OpenClients(App& app, workarea::Area& area) {
  if (!ui::WhereOf(app).Exists(data::kClientTable))
    return Status::NotFound("File CLIENT.DBF Missing");
  return area.Use(ui::DataPath(app, data::kClientTable));
}

// A month is 30 days, rounded to the nearest whole one: 40 days give 1 and 50 days give 2.
int MonthsOverdue(const Date& today, const Date& since) {
  const int64_t days = today - since;
  return static_cast<int>((Decimal(days) / Decimal(30)).Round(0).ToInt64());
}

// The rate is a percentage per month and is not compounded: 200.00 at 1.5 for 3 months is 200 *
// 1.5 * 3 / 100 = 9.00. Rounding comes once, at the end.
Decimal LateCharge(const Decimal& balance, const Decimal& rate, int months) {
  return (balance * rate * Decimal(months) / Decimal(100)).Round(2);
}

// A balance of 100.00 with a penalty of 5.00 and a payment of 30.00 leaves 75.00. Paying more than
// is owed gives a negative balance.
Decimal BalanceAfterPayment(const Decimal& balance, const Decimal& penalty,
                            const Decimal& amount) {
  return penalty > 0 ? balance + penalty - amount : balance - amount;
}

// Leaves the area on the first live invoice with this number, quotes passed over, or one past the
// last record when there is none. PostPayment then works on that current record.
Result<bool> FindInvoice(workarea::Area& invoices, int64_t number) {
  // One pass over the file's bytes in record order: a payment is posted
  // while the clerk waits, on tables of tens of thousands of invoices.
  table::Table& t = invoices.table();
  const int no = t.FieldIndex("INV_NO");
  const int quote = t.FieldIndex("QUOTE_ONLY");
  int64_t found = 0;
  if (no >= 0) {
    // Byte 0 of a record is its deletion mark, so fields start at 1. With fields of 6 and 8
    // characters ahead of it, INV_NO would start at byte 15.
    size_t offset = 1;
    for (int i = 0; i < no; ++i) offset += static_cast<size_t>(t.field(i).width);
    const auto width = static_cast<size_t>(t.field(no).width);
    // The comparison is between texts: a field holding "  1042" matches 1042 once its blanks are
    // trimmed.
    const std::string wanted = std::to_string(number);
    VANTOR_RETURN_IF_ERROR(t.ScanRecords(
        1, t.RecCount(), [&](int64_t recno, std::string_view bytes) -> Status {
          // Once a record is found the rest of the scan does nothing, so the first of two equal
          // numbers wins.
          if (found != 0 || bytes.size() < offset + width || bytes[0] == '*')
            return Status::Ok();
          if (value::AllTrim(bytes.substr(offset, width)) != wanted) return Status::Ok();
          if (quote >= 0) {
            auto q = t.GetFrom(bytes, recno, quote);
            if (q.ok() && q->type() == value::Type::kLogical && q->logical())
              return Status::Ok();
          }
          found = recno;
          return Status::Ok();
        }));
  }
  VANTOR_RETURN_IF_ERROR(invoices.GoTo(found != 0 ? found : invoices.RecCount() + 1));
  return found != 0;
}

Result<bool> FindClient(workarea::Area& clients, std::string_view custno) {
  const std::string number = value::TrimRight(custno);
  // An empty text is the start of every string, so a blank number would match the first live
  // client; it is turned away before the search.
  if (value::AllTrim(number).empty()) {
    VANTOR_RETURN_IF_ERROR(clients.GoTo(clients.RecCount() + 1));
    return false;
  }
  return clients.Locate([&]() -> Result<bool> {
    return !clients.Deleted() && TextOf(clients, "UDF").starts_with(number);
  });
}

// Needs the invoice as the current record. The new balance is worked out before any field is
// written, since it depends on the old BALANCE and PENALTY.
Status PostPayment(workarea::Area& invoices, const Date& date, const Decimal& amount) {
  const Decimal balance = BalanceAfterPayment(NumberOf(invoices, "BALANCE"),
                                              NumberOf(invoices, "PENALTY"), amount);
  VANTOR_RETURN_IF_ERROR(invoices.Put("LASTPAID", Value::FromDate(date)));
  VANTOR_RETURN_IF_ERROR(invoices.Put("BALANCE", Value::Number(balance)));
  VANTOR_RETURN_IF_ERROR(invoices.Put("LASTAMT", Value::Number(amount)));
  // The penalty is now part of the balance; left in place, it would be added again at the next
  // payment.
  VANTOR_RETURN_IF_ERROR(invoices.Put("PENALTY", Value::Number(Decimal())));
  return invoices.Commit();
}

std::string PaymentNote(const Date& date_of_sales, const Decimal& amount, int64_t number,
                        const Decimal& new_balance) {
  return "\r\n" + value::DTOC(date_of_sales) + " - PAYMENT OF " + amount.ToFixed(2) +
         " ON INVOICE " + std::to_string(number) + "\r\n" +
         "           BALANCE REMAINING IS " + new_balance.ToFixed(2) + "\r\n";
}

Status AppendClientNote(workarea::Area& clients, std::string_view note) {
  VANTOR_RETURN_IF_ERROR(
      clients.Put("NOTES", Value::Memo(TextOf(clients, "NOTES") + std::string(note))));
  return clients.Commit();
}

// Removes invoices or quotes dated on or before the target day. Packing renumbers the records, so
// record numbers gathered earlier no longer hold.
Result<int64_t> DeleteOld(workarea::Area& invoices, bool quotes, const Date& target) {
  int64_t count = 0;
  VANTOR_RETURN_IF_ERROR(invoices.ForEach({}, [&]() -> Status {
    if (invoices.Deleted()) return Status::Ok();
    if (LogicalOf(invoices, "QUOTE_ONLY") != quotes) return Status::Ok();
    // A record whose date cannot be read is kept.
    const auto date = invoices.Get("INV_DATE");
    if (!date.ok() || date->type() != value::Type::kDate || date->date() > target)
      return Status::Ok();
    // Quotes go by date alone, but an invoice with any balance, even a negative one, stays.
    if (!quotes && NumberOf(invoices, "BALANCE") != 0) return Status::Ok();
    ++count;
    // Written as the pass moves on; one commit and the pack follow.
    return invoices.Delete();
  }));
  VANTOR_RETURN_IF_ERROR(invoices.Commit());
  VANTOR_RETURN_IF_ERROR(invoices.Pack());
  return count;
}

// The notes are added to those of the sale and the two charge switches replace its own. A discount
// already in the sale stays when the invoice has none.
void CopyIntoSale(Pos& pos, const workarea::Area& invoices) {
  pos.SALEMEMO += TextOf(invoices, "NOTES");
  pos.inc.charge1 = LogicalOf(invoices, "CHRG1");
  pos.inc.charge2 = LogicalOf(invoices, "CHRG2");
  const Decimal discount = NumberOf(invoices, "DISCOUNTED");
  if (discount > 0) pos.discount = {true, discount};
}

}  // namespace invoices
}  // namespace vantor::pos
