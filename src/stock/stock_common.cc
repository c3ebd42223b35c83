/*
 * Holds the steps the stock procedures are built from: asking, finding an item by code, reading
 * and checking its figures, and printing the audit trail. A code goes from ReadCode through
 * InventoryByCode to SeekCode, which leaves the item as the current record for Fields to read. New
 * figures pass FitsFields before PutNumbers changes the record, and the caller then commits them.
 * Steps that can fail run inside RetryOrSkip, whose false result means the user gave up.
 */
#include "stock/stock_common.h"

#include "data/location_table.h"
#include "platform/table/dbf_format.h"
#include "platform/term/grid.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::stock {

using value::Value;

void StartScreen(App& app) {
  ui::Say(app, 3, 1, app.BOXLINE2);
  app.grid().Fill(4, 0, 21, term::kCols - 1, ' ', app.colour().standard());
}

std::optional<bool> Ask(App& app, std::string_view question) {
  const bool yes = ui::MSG_YN(app, question);
  // Escape is tested before the answer is used, because the bool alone cannot tell it from a plain
  // no.
  if (ui::Escaped(app)) return std::nullopt;
  return yes;
}

std::string ReadCode(App& app, std::string_view procedure, std::string_view prompt,
                     std::string& code) {
  code = std::string(12, ' ');
  const bool infield = app.INFIELD;
  app.PASTECODE = app.INFIELD = true;
  ui::ONE_READ(app, procedure,
               {{std::string(prompt), &code, "XPLU", std::string(12, '!')}});
  // The flags are reset before Escape is tested, so both ways out leave them alike. INFIELD gets
  // its earlier value back; the paste flags are simply cleared.
  app.PASTECODE = app.PASTENAME = false;
  app.INFIELD = infield;
  if (ui::Escaped(app)) return "";
  return value::TrimRight(code);
}

CodeEntry ReadAndFind(App& app, std::string_view procedure, std::string_view prompt,
                      std::string_view before, std::string_view after) {
  using Outcome = CodeEntry::Outcome;
  std::string entry;
  CodeEntry e{Outcome::kEnd, ReadCode(app, procedure, prompt, entry)};
  // The outcome is still kEnd here, so an empty code and an inventory that cannot be opened both
  // end the caller's loop.
  if (e.code.empty() || !InventoryByCode(app)) return e;
  workarea::Area& area = app.areas().Current();
  bool found = false;
  // Set before the search, so that a search given up returns kNotFound without the message below.
  e.outcome = Outcome::kNotFound;
  if (!app.RetryOrSkip("Cannot search " + app.LISTFL,
                       App::Keeping(found, [&] { return SeekCode(area, e.code); }))) {
    return e;
  }
  if (found) {
    e.outcome = Outcome::kFound;
  } else {
    ui::MSG(app, std::string(before) + value::AllTrim(e.code) + std::string(after));
  }
  return e;
}

bool ByCode(const workarea::Area& area) {
  // The order is tested first, so that the key text is asked for only when an index controls the
  // area.
  return area.InUse() && area.order() > 0 &&
         value::Upper(value::AllTrim(area.IndexKeyText(area.order()))) == "PLU";
}

bool InventoryByCode(App& app) {
  workarea::Area& area = app.areas().Current();
  // The PLU order alone is not enough: the area could hold another table in that order, so the
  // alias must match LISTFL too.
  if (ByCode(area) && value::Upper(area.alias()) == value::Upper(app.LISTFL)) return true;
  return app.RetryOrSkip("Cannot open " + app.LISTFL, [&] {
    return ui::UseInventory(app, {app.ALPHAINDX, app.NAMEINDX, app.CODEINDX});
  });
}

Status UseLocation(App& app, int n, std::string_view code) {
  // Use opens its table in the selected area, so `n` must be selected first; it stays selected
  // even when the opening fails.
  if (Status s = app.areas().Select(n); !s.ok()) return s;
  const std::string loc(code);
  return app.areas().Use(
      ui::DataPath(app, loc + "INV"),
      {ui::IndexFileFor(app, loc + "ALPHA"), ui::IndexFileFor(app, loc + "NAME"),
       ui::IndexFileFor(app, loc + "CODE")});
}

bool KnownLocation(App& app, std::string_view code) {
  if (!data::ValidNewCode(code) || !data::InventoryExists(app.data_dir(), code))
    return false;
  Result<bool> listed = data::LocationListed(ui::WhereOf(app), code);
  // A location list that cannot be read counts as an unknown location.
  return listed.ok() && *listed;
}

Result<bool> SeekCode(workarea::Area& area, std::string_view code) {
  const int i = area.table().FieldIndex("PLU");
  // A table without a PLU field falls back to 12, the length of the code entry.
  const int width = i < 0 ? 12 : area.table().field(i).width;
  return area.Seek(Value::Char(value::PadRight(code, width)));
}

std::string Fields::Text(std::string_view field) {
  if (!status_.ok()) return "";
  Result<Value> v = area_.Get(field);
  if (!v.ok()) {
    status_ = v.status();
    return "";
  }
  // A field that is not text gives "" without setting the status, so status() reports failed
  // reads, not wrong types.
  return v->IsText() ? v->text() : "";
}

Decimal Fields::Number(std::string_view field) {
  if (!status_.ok()) return Decimal();
  Result<Value> v = area_.Get(field);
  if (!v.ok()) {
    status_ = v.status();
    return Decimal();
  }
  return v->type() == value::Type::kNumeric ? v->number() : Decimal();
}

bool FitsFields(App& app, const workarea::Area& area, const NumberChanges& changes) {
  for (const auto& [name, v] : changes) {
    const int i = area.table().FieldIndex(name);
    // A name the table lacks is passed over, so true says only that the fields present can hold
    // their values.
    if (i < 0) continue;
    const table::Field& f = area.table().field(i);
    if (table::FormatNumber(f, v).ok()) continue;
    ui::MSG(app, name + " Would Become " + v.ToFixed(f.decimals),
            "Which Does Not Fit Its Field", " ", "Nothing Was Stored For This Item");
    return false;
  }
  return true;
}

Status PutNumbers(workarea::Area& area, const NumberChanges& changes) {
  for (const auto& [name, v] : changes) {
    // Stops at the first failure with the earlier values already put, so the caller has to discard
    // them.
    if (Status s = area.Put(name, Value::Number(v)); !s.ok()) return s;
  }
  return Status::Ok();
}

Status StoreFigures(workarea::Area& area) { return area.table().Commit(); }

std::string Money(const Decimal& v) { return v.ToFixed(2); }

std::string LongDate(App& app, const value::Date& date) {
  return value::Upper(ui::FORMDATE(app, date));
}

std::vector<std::string> AuditHeading(std::string_view title,
                                      const std::vector<std::string>& heads, int width) {
  std::vector<std::string> lines = {"", std::string(title), std::string(width, '-')};
  lines.insert(lines.end(), heads.begin(), heads.end());
  lines.push_back(std::string(width, '-'));
  return lines;
}

bool AuditTrail::Send(std::string_view line) {
  device::PrintChannel* printer = app_.printer();
  if (printer == nullptr) return false;
  return app_.RetryOrSkip("Cannot print the audit trail", [&] {
    printer->set_console(false);
    if (!printer->printer()) {
      // Switching on belongs to the retried step, so a retry after a failure here tries it again
      // before the line is printed.
      if (Status s = printer->SetPrinter(true); !s.ok()) return s;
    }
    return printer->PrintLine(line);
  });
}

void AuditTrail::Print(std::string_view line) {
  if (!on_ || finished_) return;
  if (!printed_) {
    // Set before the heading goes out, so that Finish still switches the printer off when the
    // heading breaks off half-way.
    printed_ = true;
    for (const std::string& h : heading_) {
      if (!Send(h)) {
        on_ = false;
        return;
      }
    }
  }
  if (!Send(line)) on_ = false;
}

void AuditTrail::EndWithoutEject() {
  eject_ = false;
  Finish();
}

void AuditTrail::Finish() {
  // The destructor calls Finish again after an explicit call; this makes the second call do
  // nothing.
  if (finished_) return;
  finished_ = true;
  device::PrintChannel* printer = app_.printer();
  if (printer == nullptr || !printed_) return;
  // A trail stopped by a failure has on_ false and gets no eject, but printer output is still
  // switched off and the console put back on below.
  if (eject_ && on_ && !app_.PRFILE && printer->Ready()) {
    app_.RetryOrSkip("Cannot print the audit trail", [&] { return printer->Eject(); });
  }
  app_.RetryOrSkip("Cannot print the audit trail",
                   [&] { return printer->SetPrinter(false); });
  printer->set_console(true);
}

}  // namespace vantor::stock
