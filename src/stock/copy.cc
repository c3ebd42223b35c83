// Inventory, Copy: the marked items of one location copied into another
// location's inventory, through the work table RCOPY.DBF. The copies are
// appended through the destination's work area, record by record, so a
// stop leaves every copied record whole and the destination's indexes are
// rebuilt when it is next opened.
#include <string>
#include <vector>

#include "locations/locations.h"
#include "platform/device/file_services.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "stock/stock.h"
#include "stock/stock_common.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/tables.h"
#include "utilities/indexes.h"

namespace vantor::stock {
namespace {

using value::PadRight;
using value::Value;

// Each table keeps its own work area for the whole run, so the destination can be searched while
// the work table is being read.
constexpr int kSource = 1, kDestination = 2, kWork = 3;
// The index file exists only when a list was printed, which is why erasing has to put up with
// missing names.
constexpr const char* kWorkFiles[] = {"RCOPY.DBF", "RCOPY.DBT", "RCOPY.NTX"};

// The figures a copy without them starts again from nothing.
struct Cleared {
  // The first list holds numeric fields, set to 0; the second holds date fields, set to the blank
  // date.
  std::vector<std::string> zero, blank;
};

// Built on the first call and kept until the program ends, so the reference stays valid. It names
// 97 numeric fields: 6 written out, 24 for the months, 14 for the price levels and 53 for the
// weeks. A field in neither list, such as UNITPRICE or UNITCOST, goes over to the destination
// unchanged.
const Cleared& FiguresCleared() {
  static const Cleared* cleared = [] {
    auto* c =
        new Cleared{{"RECVD", "ONHAND", "ONORDER", "BKORDER", "YTDTOTAL", "YTDGROSS"},
                    {"LASTUPD", "LASTSHIP", "BKRECV"}};
    for (const char* month : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG",
                              "SEP", "OCT", "NOV", "DEC"}) {
      // JAN gives JANACT here and JANLST on the next line.
      c->zero.push_back(std::string(month) + "ACT");
      c->zero.push_back(std::string(month) + "LST");
    }
    for (int n = 1; n <= 7; ++n) {
      c->zero.push_back("YTD" + std::to_string(n));
      c->zero.push_back("PRICE" + std::to_string(n));
    }
    for (int w = 1; w <= 53; ++w) c->zero.push_back("WK" + std::to_string(w));
    return c;
  }();
  return *cleared;
}

// Works on the work table before anything is appended, so records already in the destination are
// never reset. It stops at the first field that cannot be put, and leaves the commit to the
// caller.
Status ClearFigures(workarea::Area& work) {
  const Cleared& c = FiguresCleared();
  return work.ForEach({}, [&]() -> Status {
    for (const std::string& f : c.zero) {
      if (Status s = work.Put(f, Value::Number(0)); !s.ok()) return s;
    }
    for (const std::string& f : c.blank) {
      // A default Date is the blank one.
      if (Status s = work.Put(f, Value::FromDate(value::Date())); !s.ok()) return s;
    }
    return Status::Ok();
  });
}

// Closes the work table and erases its files.
void DropWork(App& app) {
  (void)app.areas().area(kWork).Close();
  // The table is closed first so that no open file is being erased. Failures are ignored, as this
  // also runs when there is no work table at all.
  for (const char* name : kWorkFiles) {
    (void)device::EraseIfExists(ui::DataPath(app, name));
  }
}

// Can be called twice: Copy does so before its closing messages, and ICOPY again after Copy
// returns, which covers the early returns that clean up nothing themselves.
void CloseAll(App& app) {
  DropWork(app);
  (void)app.areas().CloseAll();
  (void)app.areas().Select(kSource);
}

// The list of the items copied, in code order.
void PrintList(App& app, workarea::Area& work, const std::string& from,
               const std::string& to, bool figures) {
  // The index puts the work table in code order for the walk below. If it cannot be made and the
  // user skips, only the list is lost; the copy itself goes on.
  if (!app.RetryOrSkip("Cannot index RCOPY.DBF", [&] {
        return work.CreateIndex(ui::DataPath(app, "RCOPY.NTX"), "PLU");
      })) {
    return;
  }
  std::vector<std::string> heading = {
      "",
      "ITEMS COPIED FROM " + from + " TO " + to + " ON " +
          LongDate(app, app.clock().Today()),
      std::string("SALES AND INVENTORY FIGURES ") +
          (figures ? "WERE TRANSFERED" : "NOT TRANSFERED"),
      std::string(78, '-'),
      "CODE         PRODUCT",
      std::string(78, '-')};
  AuditTrail out(app, true, heading);
  app.RetryOrSkip("Cannot read RCOPY.DBF", [&] {
    Status s = work.GoTop();
    while (s.ok() && !work.Eof()) {
      Fields f(work);
      const std::string line = PadRight(f.Text("PLU"), 12) + " " +
                               PadRight(f.Text("PROD"), 30) + "  " +
                               PadRight(f.Text("SIZE"), 6);
      // Checked before printing, so a record that could not be read does not appear as a line of
      // blanks.
      if (!f.status().ok()) return f.status();
      out.Print(line);
      s = work.Skip();
    }
    return s;
  });
  out.Finish();
}

// Marks deleted the work records whose code the destination already has,
// telling the user of each; false when the user quit there.
bool DropExisting(App& app, workarea::Area& work, workarea::Area& dest,
                  const std::string& to, std::string_view wait) {
  // Goes by record number, which is sound because Delete only marks a record; the numbers do not
  // shift until Copy packs the table.
  for (int64_t r = 1; r <= work.RecCount(); ++r) {
    std::string code;
    bool found = false;
    const bool read = app.RetryOrSkip("Cannot read RCOPY.DBF", [&] {
      Status s = work.GoTo(r);
      if (!s.ok()) return s;
      Fields f(work);
      code = f.Text("PLU");
      if (!f.status().ok()) return f.status();
      Result<bool> hit = SeekCode(dest, value::TrimRight(code));
      if (!hit.ok()) return hit.status();
      found = *hit;
      return Status::Ok();
    });
    if (!read || !found) continue;
    app.RetryOrSkip("Cannot write RCOPY.DBF", [&] {
      // Positions on the record again so that each retry acts on the right one.
      Status s = work.GoTo(r);
      if (s.ok()) s = work.Delete();
      return s.ok() ? work.Commit() : s;
    });
    // The wait notice is taken down while the message needs a key, and put back with the same text
    // if the user goes on.
    ui::PLSWAIT(app, false);
    ui::MSG(app, "Item Code " + value::TrimRight(code) + " Already Exists In " + to,
            "And Will Not Be Copied", " ", "Press ESCAPE to Quit Or Any Other Key",
            "To Continue.");
    if (ui::Escaped(app)) return false;
    ui::PLSWAIT(app, true, wait);
  }
  return true;
}

void Copy(App& app, bool print) {
  std::string from = app.XLOC, to = "   ";
  // This Enter answers the first field in advance, so the current location is taken as the source
  // and the user starts at the destination.
  app.keyboard().Push(term::key::kEnter);
  const bool confirm = app.ui().confirm;
  // Switched on for this read only, and put back before the Escape test so that every way out
  // restores the user's own setting.
  app.ui().confirm = true;
  ui::ONE_READ(app, "ICOPY",
               {{"From Location ", &from, "XFROMLOC", "!!!"},
                {"To Location", &to, "XTOLOC", "!!!"}});
  app.ui().confirm = confirm;
  if (ui::Escaped(app)) return;
  // A location code must fill all three characters, and the two must differ apart from case.
  // Otherwise the copy ends without a message.
  if (value::TrimRight(from).size() < 3 || value::TrimRight(to).size() < 3 ||
      value::Upper(from) == value::Upper(to)) {
    return;
  }
  for (const std::string& code : {from, to}) {
    if (!KnownLocation(app, code)) {
      ui::BEEP(app);
      ui::MSG(app, "Location " + code + " Not Found");
      return;
    }
  }
  // The destination is opened before any work file is made, so one that cannot be opened stops the
  // copy early.
  if (!app.RetryOrSkip("Cannot open " + to + "INV",
                       [&] { return UseLocation(app, kDestination, to); })) {
    return;
  }
  const bool figures = ui::MSG_YN(app, " Copy Inventory Numbers And Sales History?");
  if (ui::Escaped(app)) {
    ui::MSG(app, "No Items Were Copied");
    return;
  }
  // The marked items into the work table.
  const std::string work_path = ui::DataPath(app, "RCOPY.DBF");
  // Clears away files an interrupted run may have left under the same names.
  DropWork(app);
  if (!app.RetryOrSkip("Cannot copy the marked items of " + from + "INV", [&] {
        Status s = UseLocation(app, kSource, from);
        if (!s.ok()) return s;
        workarea::Area& source = app.areas().area(kSource);
        Result<table::Predicate> marked = source.Condition("PRTFLAG");
        if (!marked.ok()) return marked.status();
        s = source.CopyToTable(work_path, {.condition = *marked});
        (void)source.Close();
        // The result of the copy is tested only after the source has been closed, so the source
        // does not stay open when the copying fails.
        if (!s.ok()) return s;
        (void)app.areas().Select(kWork);
        return app.areas().Use(work_path);
      })) {
    return;
  }
  workarea::Area& work = app.areas().area(kWork);
  workarea::Area& dest = app.areas().area(kDestination);
  if (work.RecCount() == 0) {
    ui::MSG(app, "No Items Were Marked", "So No Items Were Copied");
    return;
  }
  const std::string_view wait = figures ? " Takes A While..." : " Processing...";
  ui::PLSWAIT(app, true, wait);
  // Escape at any duplicate abandons the whole copy. Nothing has reached the destination yet, so
  // dropping the work table undoes everything.
  if (!DropExisting(app, work, dest, to, wait)) {
    ui::PLSWAIT(app, false);
    CloseAll(app);
    ui::MSG(app, "No Items Were Copied To " + to + "INV");
    return;
  }
  // Removes the records that DropExisting marked. Without it the count below would still include
  // them.
  if (!app.RetryOrSkip("Cannot pack RCOPY.DBF", [&] { return work.Pack(); })) {
    ui::PLSWAIT(app, false);
    return;
  }
  if (work.RecCount() == 0) {
    ui::PLSWAIT(app, false);
    ui::MSG(app, "Sorry - No Items Could Be Copied");
    return;
  }
  // The reset is committed to the work table because the append below reads it back from its file
  // by path.
  if (!figures && !app.RetryOrSkip("Cannot write RCOPY.DBF", [&] {
        Status s = ClearFigures(work);
        return s.ok() ? work.Commit() : s;
      })) {
    ui::PLSWAIT(app, false);
    return;
  }
  if (print) PrintList(app, work, from, to, figures);
  (void)work.Close();
  // The number reported is the growth of the destination, not the size of the work table, so it
  // counts what really arrived even if the append was cut short.
  const int64_t before = dest.RecCount();
  (void)app.areas().Select(kDestination);
  app.RetryOrSkip("Cannot append to " + to + "INV", [&] {
    Result<int64_t> appended = dest.AppendFrom(work_path);
    if (!appended.ok()) return appended.status();
    return dest.Commit();
  });
  const int64_t copied = dest.RecCount() - before;
  ui::PLSWAIT(app, false);
  // The tables are closed before the active location changes and its indexes are rebuilt.
  CloseAll(app);
  if (figures) {
    ui::MSG(app, std::to_string(copied) + " Item(s) Copied From " + from + " to " + to,
            " ", "The Sales History And Current Inventory Figures",
            "Were Also Copied To " + to);
  } else {
    ui::MSG(app, std::to_string(copied) + " Item(s) Copied From " + from + " to " + to,
            " ", "The Sales History And Inventory Figures", "Were Re-Set To Zero");
  }
  locations::MakeCurrent(app, to);
  // Must follow MakeCurrent, since it takes no location and the rebuild is meant for the
  // destination just filled.
  utilities::RE_INDEX(app);
  ui::MSG(app, to + " Will Now Be The Active Location");
}

}  // namespace

// The access level is tested before anything is asked or opened.
void ICOPY(App& app) {
  if (app.XPRV < 3) {
    ui::MSG(app, "Sorry - You Do Not Have Access", "Priviledges To Do That");
    return;
  }
  StartScreen(app);
  const std::optional<bool> print = Ask(app, "  Print A List Of Items Copied ?");
  if (!print) return;
  if (*print && !ui::PrinterReady(app, kPrinterNotReady)) return;
  Copy(app, *print);
  CloseAll(app);
}

}  // namespace vantor::stock
