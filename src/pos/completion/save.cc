// F9 on the sale-entry screen: the sale (or price quote) saved as one
// journal unit. Every table the sale changes holds its records until the
// unit is applied: the inventory, the staff, department, client, invoice
// and location records, with the itemized and non-stock logs appended and
// the day's totals written in the same unit. A stop at any point is
// completed at the next start, and the logs then get the sale's lines
// exactly once (the unit keeps the size they had before).
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/device/print_channel.h"
#include "platform/device/var_file.h"
#include "platform/value/text.h"
#include "pos/accounts.h"
#include "pos/completion/completion.h"
#include "pos/customers/customers.h"
#include "pos/sale_memo.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/tables.h"

namespace vantor::pos {

namespace {

using value::AllTrim;
using value::Value;

constexpr int kClients = 1, kInventory = 2, kStaff = 3, kInvoices = 4;
constexpr int kLocation = 5, kDepartments = 6;
constexpr size_t kHistoryWarning = 40000, kHistoryLimit = 45000;

table::Journal::StepHook& StepHook() {
  static table::Journal::StepHook hook;
  return hook;
}

bool Has(std::string_view text, std::string_view part) {
  return value::Upper(text).find(part) != std::string::npos;
}

bool Named(const Pos& pos) {
  return !AllTrim(pos.XFNAME).empty() || !AllTrim(pos.XLNAME).empty();
}

std::string TextOf(const workarea::Area& area, std::string_view field) {
  auto v = area.Get(field);
  return v.ok() ? v->text() : std::string();
}

bool SameText(std::string_view a, std::string_view b) {
  return value::Upper(AllTrim(a)) == value::Upper(AllTrim(b));
}

// Goes to the first record whose `field` holds `text` (trimmed, any
// case); false at the end when none does.
Result<bool> LocateText(workarea::Area& area, std::string_view field,
                        std::string_view text) {
  VANTOR_RETURN_IF_ERROR(area.GoTop());
  while (!area.Eof()) {
    if (SameText(TextOf(area, field), text)) return true;
    VANTOR_RETURN_IF_ERROR(area.Skip());
  }
  return false;
}

// The client's record for the sale: the client shown when the names on
// the screen are still its names, else the first record of those names,
// else a new one. A client shown under other names is never overwritten.
Status LocateClient(workarea::Area& clients, const Pos& pos) {
  auto names_match = [&] {
    return SameText(TextOf(clients, "LNAME"), pos.XLNAME) &&
           SameText(TextOf(clients, "FNAME"), pos.XFNAME);
  };
  if (pos.CLIENTREC > 0 && pos.CLIENTREC <= clients.RecCount()) {
    VANTOR_RETURN_IF_ERROR(clients.GoTo(pos.CLIENTREC));
    if (names_match()) return Status::Ok();
  }
  VANTOR_RETURN_IF_ERROR(clients.GoTop());
  while (!clients.Eof()) {
    if (names_match()) return Status::Ok();
    VANTOR_RETURN_IF_ERROR(clients.Skip());
  }
  return clients.AppendBlank();
}

// Adds `amount` to the numeric `field` of the current record.
Status AddTo(workarea::Area& area, std::string_view field, const Decimal& amount) {
  auto v = area.Get(field);
  if (!v.ok()) return v.status();
  return area.Put(field, Value::Number(v->number() + amount));
}

// SALESMAN.DBF: the sale credited to the salesperson (or "NO NAME").
Status CreditStaff(App& app, workarea::Area& staff, const Pos& pos, const Decimal& sold,
                   const Decimal& cash_discount) {
  const std::string who =
      AllTrim(pos.SOLDBY).empty() ? "NO NAME   " : value::PadRight(pos.SOLDBY, 10);
  const Value date = Value::FromDate(pos.PLDATE);
  const Value now = Value::Char(HoursMinutes(app));
  auto found = LocateText(staff, "STAFF", who);
  if (!found.ok()) return found.status();
  if (*found) {
    auto to = staff.Get("TO_DATE");
    if (!to.ok()) return to.status();
    if (to->date() != pos.PLDATE) VANTOR_RETURN_IF_ERROR(staff.Put("TO_DATE", date));
    VANTOR_RETURN_IF_ERROR(staff.Put("TO_TIME", now));
    if (sold > 0) return AddTo(staff, "AMOUNT", sold - cash_discount);
    return Status::Ok();
  }
  VANTOR_RETURN_IF_ERROR(staff.GoTop());
  if (staff.Eof() || !AllTrim(TextOf(staff, "STAFF")).empty()) {
    VANTOR_RETURN_IF_ERROR(staff.AppendBlank());
  }
  VANTOR_RETURN_IF_ERROR(staff.Put("STAFF", Value::Char(who)));
  VANTOR_RETURN_IF_ERROR(staff.Put("FROM_DATE", date));
  VANTOR_RETURN_IF_ERROR(staff.Put("TO_DATE", date));
  VANTOR_RETURN_IF_ERROR(staff.Put("FROM_TIME", now));
  VANTOR_RETURN_IF_ERROR(staff.Put("TO_TIME", now));
  if (sold > 0) {
    VANTOR_RETURN_IF_ERROR(staff.Put("AMOUNT", Value::Number(sold - cash_discount)));
  }
  return Status::Ok();
}

// DEPTSALE.DBF: each department's amount added to its record.
Status PostDepartments(workarea::Area& depts, const std::vector<DeptTotal>& list) {
  for (const DeptTotal& d : list) {
    auto found = LocateText(depts, "CLASS", d.dept);
    if (!found.ok()) return found.status();
    if (*found) {
      VANTOR_RETURN_IF_ERROR(AddTo(depts, "TOTAL", d.total));
    } else {
      VANTOR_RETURN_IF_ERROR(depts.AppendBlank());
      VANTOR_RETURN_IF_ERROR(depts.Put("CLASS", Value::Char(d.dept)));
      VANTOR_RETURN_IF_ERROR(depts.Put("TOTAL", Value::Number(d.total)));
    }
  }
  return Status::Ok();
}

// Opens `file` in area `n` (created with `layout` when missing).
Status UseTable(App& app, int n, std::string_view file, data::Layout layout,
                const std::vector<workarea::IndexFile>& indexes = {}) {
  workarea::Area& area = app.areas().area(n);
  if (area.InUse()) return Status::Ok();
  const data::DataDir where = ui::WhereOf(app);
  if (!where.Exists(file)) VANTOR_RETURN_IF_ERROR(data::MKDBF(where, layout, file));
  return area.Use(ui::DataPath(app, file), indexes);
}

// The unit of one save: its tables and what it found out on the way.
class SaveUnit {
 public:
  SaveUnit(App& app, Pos& pos, bool quote) : app_(app), pos_(pos), quote_(quote) {}

  // Stages everything and applies the unit. On an error nothing is
  // written and the tables hold nothing.
  Status Run(const RunningTotal& total) {
    Status s = Stage(total);
    if (s.ok()) s = Apply();
    if (!s.ok()) Drop();
    return s;
  }

  const DayTotals& day() const { return day_; }
  const std::string& log() const { return log_; }

 private:
  workarea::Area& area(int n) { return app_.areas().area(n); }

  Status Hold(int n) {
    VANTOR_RETURN_IF_ERROR(area(n).table().HoldChanges());
    held_.push_back(n);
    return Status::Ok();
  }

  Status Stage(const RunningTotal& total) {
    day_ = pos_.day;
    const bool client_db = pos_.XCDATA;
    const bool account = Has(pos_.MOP, "ACCOUNT");
    const std::string custno = pos_.XUDF.substr(0, 5);
    VANTOR_RETURN_IF_ERROR(
        UseTable(app_, kLocation, data::kLocationTable, data::Layout::kRetLoc));
    VANTOR_RETURN_IF_ERROR(Hold(kLocation));
    if (client_db && (quote_ || account)) {
      VANTOR_RETURN_IF_ERROR(UseTable(app_, kInvoices, data::kInvoiceTable,
                                      data::Layout::kXInvoice,
                                      {ui::IndexFileFor(app_, "invoice")}));
      VANTOR_RETURN_IF_ERROR(Hold(kInvoices));
    }
    if (quote_) {
      if (client_db) {
        VANTOR_RETURN_IF_ERROR(
            StageInvoice(app_, pos_, total, true, custno, area(kInvoices).table()));
      }
      return StageNumber();
    }
    VANTOR_RETURN_IF_ERROR(Hold(kInventory));
    if (area(kStaff).InUse()) VANTOR_RETURN_IF_ERROR(Hold(kStaff));
    const bool history = client_db && Named(pos_) && area(kClients).InUse();
    if (history) {
      VANTOR_RETURN_IF_ERROR(Hold(kClients));
      VANTOR_RETURN_IF_ERROR(StageHistory(total));
    }
    const SalePosting posting = PostSale(pos_, total, day_);
    std::vector<DeptTotal> depts;
    const SaleDay when{pos_.PLDATE, pos_.XWK};
    VANTOR_RETURN_IF_ERROR(app_.areas().Select(kInventory));
    for (const PostedLine& line : posting.stock) {
      auto dept = ItemSold(area(kInventory), line.code, line.quantity, line.price, when,
                           &day_.COGS);
      if (!dept.ok()) return dept.status();
      const std::string name = dept->has_value() && !AllTrim(**dept).empty()
                                   ? **dept
                                   : value::PadRight("NONE", 13);
      const Decimal amount = line.quantity * line.price;
      if (amount > 0) AddDept(&depts, name, amount);
    }
    if (total.subtotal > 0 && area(kStaff).InUse()) {
      VANTOR_RETURN_IF_ERROR(
          CreditStaff(app_, area(kStaff), pos_, posting.sold, total.cash_discount));
    }
    if (client_db && account) {
      VANTOR_RETURN_IF_ERROR(
          StageInvoice(app_, pos_, total, false, custno, area(kInvoices).table()));
    }
    if (history && pos_.points.on) {
      VANTOR_RETURN_IF_ERROR(area(kClients).Put(
          "UDF", Value::Char(WithPointsBalance(pos_.XUDF, NewBalance(pos_, total)))));
    }
    if (!depts.empty()) {
      VANTOR_RETURN_IF_ERROR(
          UseTable(app_, kDepartments, data::kDeptSaleTable, data::Layout::kDeptSale));
      VANTOR_RETURN_IF_ERROR(Hold(kDepartments));
      VANTOR_RETURN_IF_ERROR(PostDepartments(area(kDepartments), depts));
    }
    const data::DataDir where = ui::WhereOf(app_);
    const std::string log_path = where.Find("SALESLOG.TXT");
    log_ = SalesLogText(pos_, app_.XLOC, value::DTOC(pos_.PLDATE, app_.ui().century),
                        HoursMinutes(app_), false);
    files_.push_back(
        {log_path, table::FileChange::Kind::kAppend,
         (where.Exists("SALESLOG.TXT") ? std::string() : SalesLogHeading()) + log_});
    if (!posting.nonstock.empty()) {
      files_.push_back(
          {where.Find("NSI.TXT"), table::FileChange::Kind::kAppend, posting.nonstock});
    }
    auto mem = EncodeDayTotals(day_);
    if (!mem.ok()) return mem.status();
    files_.push_back({where.Find("sales.mem"), table::FileChange::Kind::kReplace, *mem});
    return StageNumber();
  }

  // The client's fields, the number and the history entry.
  Status StageHistory(const RunningTotal& /*total*/) {
    workarea::Area& clients = area(kClients);
    VANTOR_RETURN_IF_ERROR(LocateClient(clients, pos_));
    VANTOR_RETURN_IF_ERROR(ReplaceClientFields(pos_, clients.table()));
    auto notes = clients.Get("NOTES");
    if (!notes.ok()) return notes.status();
    std::string history = notes->text();
    if (history.size() >= kHistoryLimit) {
      ui::MSG(app_, "Size Limit Reached On This Client's",
              "Purchase History In The Client Database.", " ",
              "Clearing Old Data And Starting Over.");
      history.clear();
    } else if (history.size() > kHistoryWarning) {
      ui::MSG(app_, "WARNING: VANTOR+ Is Approaching The",
              "Size Limit On This Client's Purchase History",
              "In The Client Database. Please Delete Some",
              "Of The Old Data. If You Wish You Can Proceed",
              "And The Sales History Will Be Cleared When", "The Limit Is Reached.");
    }
    history = WithEntry(history, HistoryEntry(pos_, ui::FORMDATE(app_, pos_.PLDATE)));
    return clients.Put("NOTES", Value::Char(history));
  }

  // The next sale number in the location's record, with every save.
  Status StageNumber() {
    workarea::Area& loc = area(kLocation);
    auto found = LocateText(loc, "LOC", app_.XLOC);
    if (!found.ok()) return found.status();
    if (!*found)
      return Status::NotFound("location " + app_.XLOC + " is not in RETLOC.DBF");
    return loc.Put("INVOICE", Value::Number(Decimal(pos_.XINVOICE + 1)));
  }

  static void AddDept(std::vector<DeptTotal>* list, const std::string& dept,
                      const Decimal& amount) {
    for (DeptTotal& d : *list) {
      if (d.dept == dept) {
        d.total += amount;
        return;
      }
    }
    list->push_back({dept, amount});
  }

  Status Apply() {
    std::vector<table::Table*> tables;
    for (int n : held_) tables.push_back(&area(n).table());
    const std::string what = std::string(quote_ ? "quote " : "sale ") +
                             std::to_string(pos_.XINVOICE) + " of " + app_.XLOC;
    VANTOR_RETURN_IF_ERROR(table::Journal::Apply(app_.data_dir().string(), what, tables,
                                                 files_, StepHook()));
    held_.clear();
    return Status::Ok();
  }

  // Nothing of the unit stays; the indexes that saw held records are
  // built again.
  void Drop() {
    for (int n : held_) {
      area(n).table().DropHeld();
      if (area(n).IndexCount() > 0) (void)area(n).Reindex();
    }
    held_.clear();
  }

  App& app_;
  Pos& pos_;
  const bool quote_;
  std::vector<int> held_;
  std::vector<table::FileChange> files_;
  DayTotals day_;
  std::string log_;
};

// Steps 1 to 4: whether the sale may be saved now.
bool MaySave(App& app, const Pos& pos, bool quote) {
  if (pos.SALEMEMO.empty()) {
    ui::MSG(app, "There Is Nothing Yet To Save. Please",
            "Use The F4 Key To Add An Item.");
    return false;
  }
  if ((quote || Has(pos.MOP, "ACCOUNT")) && AllTrim(pos.XLNAME).empty() &&
      AllTrim(pos.XCOMPANY).empty()) {
    ui::MSG(app, "To Save A Quote Or An Invoice You Must",
            "Have A Client Name Or Company Name.");
    return false;
  }
  if (pos.INV_PRINTE || (pos.XPRTYPE != 1 && pos.XPRTYPE != 2)) return true;
  const bool invoice = pos.XPRTYPE == 1;
  const char* question = quote     ? " Save This Quote Without Printing It ?"
                         : invoice ? " Save This Sale Without Printing The Invoice ?"
                                   : " Save This Sale Without Printing The Sales Slip ?";
  if (ui::MSG_YN(app, question, 14, 10)) return true;
  if (quote) {
    ui::MSG(app, "Use The F7 Key To Total", "And Print The Quote.");
  } else {
    ui::MSG(app, "Use The F7 Key To Total The Sale",
            invoice ? "And Print The Invoice." : "And Print The Sales Slip.");
  }
  return false;
}

// Output type 3: the sale's lines as the itemized log has them, with its
// heading, on the printer in compressed print.
void PrintAuditTrail(App& app, std::string_view log_lines) {
  device::PrintChannel* printer = app.printer();
  if (printer == nullptr ||
      !ui::PrinterReady(app, "  Printer Not Ready - Do You Want To Try Again?"))
    return;
  const std::string text = SalesLogHeading() + std::string(log_lines);
  const bool console = printer->console();
  (void)app.RetryOrSkip("Printing the audit trail", [&]() -> Status {
    printer->set_console(false);
    Status s = printer->SetPrinter(true);
    if (s.ok()) s = ui::PR_COMPRES(app);
    if (s.ok()) s = printer->Print(text);
    if (s.ok()) s = ui::PR_RESET(app);
    const Status ended = printer->SetPrinter(false);
    printer->set_console(console);
    return s.ok() ? ended : s;
  });
}

}  // namespace

void SetSaveStepHook(table::Journal::StepHook hook) { StepHook() = std::move(hook); }

void SaveSale(App& app, Pos& pos) {
  const bool quote = Has(pos.MOP, "QUOTE");
  if (!MaySave(app, pos, quote)) return;
  // A client without a number gets one before anything of the sale is
  // stored under it (a company-only client of a quote or invoice too).
  const bool numbered =
      !pos.XUDF.empty() && std::isdigit(static_cast<unsigned char>(pos.XUDF[0])) != 0;
  const bool invoice = quote || Has(pos.MOP, "ACCOUNT");
  if (pos.XCDATA && !numbered && (Named(pos) || invoice)) {
    // A sale is kept without a number when none is left; an invoice or a
    // quote is stored under its client's number.
    if (!GiveCustomerNumber(app, pos) && invoice) return;
  }
  pos.INV_PRINTE = false;
  const std::string box =
      ui::PLSWAIT(app, true, quote ? " Saving This Quote... " : " Saving This Sale... ",
                  14, 20, 16, 60);
  const RunningTotal total = TenderTotal(pos);
  SaveUnit unit(app, pos, quote);
  const bool saved =
      app.RetryOrSkip(quote ? "Cannot save the quote" : "Cannot save the sale",
                      [&] { return unit.Run(total); });
  (void)app.areas().area(kLocation).Close();
  (void)app.areas().area(kDepartments).Close();
  (void)app.areas().Select(kInventory);
  ui::PLSWAIT(app, false);
  if (!saved) {
    // The sale stays on the screen to be saved again.
    SHOWITEMS(app, pos);
    return;
  }
  if (!quote) {
    pos.day = unit.day();
    KeepPointsBalance(app, pos, total);
    if (pos.XPRTYPE == 3) PrintAuditTrail(app, unit.log());
  }
  pos.DP_USENOW = false;
  pos.XCH = Decimal();
  pos.XTENDERED = Decimal();
  ++pos.XINVOICE;
  pos.SALEMEMO.clear();
  pos.discount = {};
  pos.ACTNO = std::string(24, ' ');
  pos.MOP = "Cash       ";
  StartSale(app, pos);
  if (pos.XCDATA) {
    INITCLIENT(pos);
    ShowClient(app, pos);
  }
}

}  // namespace vantor::pos
