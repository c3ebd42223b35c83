// Sales, Auto: a cash register's item-sales file posted into the current
// location's inventory, with the exceptions and a summary printed.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/sale_booking.h"
#include "data/files.h"
#include "data/mkdbf.h"
#include "platform/table/table.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "stock/posting/register_file.h"
#include "stock/posting/register_posting.h"
#include "stock/posting/sales_posting.h"
#include "stock/posting/sales_summary.h"
#include "stock/stock_common.h"
#include "ui/box.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/file_chooser.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/tables.h"
#include "utilities/indexes.h"

namespace vantor::stock {
namespace {

using value::Date;
using value::Value;
namespace fs = std::filesystem;

constexpr int kFolderWidth = 60;

// The folder the user names; "" on Escape. Typed as the system spells it:
// folder names keep their case. The field is wider than a drive and a
// folder name need be: paths run longer.
std::string AskFolder(App& app) {
  std::error_code ec;
  std::string dir = fs::current_path(ec).string();
  if (dir.size() > 4 && dir.back() != '/') dir += '/';
  dir = value::PadRight(dir, kFolderWidth);
  // End is queued before the read so that typing goes on behind the folder already shown: after
  // /home/shop/ the word Till gives /home/shop/Till.
  app.keyboard().Push(term::key::kEnd);
  ui::ONE_READ(app, "PLUREAD",
               {{"Location Of Cash Register Data Files (F1 For Help) ", &dir, "XDIR",
                 std::string(kFolderWidth, 'X')}});
  if (ui::Escaped(app)) return "";
  dir = value::AllTrim(dir);
  if (dir.size() < 2) return "";
  // ReadRegisterSales joins names by plain concatenation, as in dir + name, so the folder it gets
  // has to end in a slash.
  if (dir.back() != '/') dir += '/';
  return dir;
}

// Rows of a table made anew from `layout`; false after a failure shown.
bool WriteRows(App& app, data::Layout layout, std::string_view name,
               const std::vector<ReportRow>& rows, bool report) {
  const data::DataDir where = ui::WhereOf(app);
  return app.RetryOrSkip("Cannot write " + std::string(name), [&]() -> Status {
    // The table is made inside the retried step, so a second attempt starts from a new table and
    // does not double the rows.
    if (Status s = data::MKDBF(where, layout, name); !s.ok()) return s;
    Result<std::unique_ptr<table::Table>> t = table::Table::Open(where.Find(name));
    if (!t.ok()) return t.status();
    table::Table& z = **t;
    for (const ReportRow& r : rows) {
      if (Status s = z.AppendBlank(); !s.ok()) return s;
      // The work table keeps the raw line; the report table instead takes class, product and size,
      // which are known only after PostSales has met the item.
      Status s = report ? Status::Ok() : z.Put("PLUREC", Value::Char(r.raw));
      if (s.ok()) s = z.Put("PLU", Value::Char(r.plu));
      if (s.ok()) s = z.Put("SELLPRICE", Value::Number(r.price));
      if (s.ok()) s = z.Put("QTYSOLD", Value::Number(r.quantity));
      if (s.ok()) s = z.Put("SELLTOTAL", Value::Number(r.total));
      if (s.ok() && report) s = z.Put("CLASS", Value::Char(r.dept));
      if (s.ok() && report) s = z.Put("PROD", Value::Char(r.prod));
      if (s.ok() && report) s = z.Put("SIZE", Value::Char(r.size));
      // A figure too wide for the work table is left blank there.
      if (!s.ok()) z.DiscardChanges();
    }
    return z.Close();
  });
}

// The date of sales and its week; nullopt on Escape.
std::optional<SalesWeek> AskSalesDate(App& app) {
  // The limit is the start of the first week of today's year, whatever year the user types: on 2
  // March 2026 it is 29 December 2025.
  const Date first = core::FirstWeekStart(app.clock().Today());
  Date day = app.clock().Today();
  while (!app.quitting()) {
    // The confirm setting belongs to the app, so it is saved, set for this one read and put back
    // before any return.
    const bool confirm = app.ui().confirm;
    app.ui().confirm = true;
    ui::ONE_READ(app, "PLUREAD", {{"Date Of Sales (F1 for Help) ", &day, "XDATE", ""}});
    app.ui().confirm = confirm;
    if (ui::Escaped(app) || day.IsBlank()) return std::nullopt;
    if (day < first) {
      ui::BEEP(app);
      ui::MSG(app, "Cannot Record Sales Before", " ", ui::FORMDATE(app, first), " ",
              "Data Will Be Recorded For That Week.", "Press ESCAPE To Cancel.");
      // Going on without Escape accepts the date moved to the first Monday: 28 December 2025 comes
      // back as 29 December with week 0.
      if (ui::Escaped(app)) return std::nullopt;
      return SalesWeek{first, 0};
    }
    // Weeks count from 0: 2 March 2026 lies 63 days after 29 December 2025 and gets index 9. A No
    // asks again with the date just typed still in the field.
    if (ui::MSG_YN(app, "  Confirm - Sales Will Be Posted To The Week Of " + WeekOf(day)))
      return SalesWeek{day, core::WeekIndex(first, day)};
  }
  return std::nullopt;
}

// Waits for the printer before the summary; false on Escape.
bool SummaryPrinterReady(App& app) {
  // A printer that does not exist counts as not ready, and PRFILE skips the wait. After a key
  // other than Escape the test is made again.
  while (!app.PRFILE && (app.printer() == nullptr || !app.printer()->Ready())) {
    ui::MSG(app, "Printer Not Ready - Please Check That It Is On Line", " ",
            "Press Any Key Or ESCAPE To Quit");
    if (ui::Escaped(app)) return false;
  }
  return true;
}

}  // namespace

// Asks everything that can call the posting off first, then posts, then prints. Up to PostSales a
// return leaves the inventory and the register file as they were. PostSales calls after_sale with
// the count of sales handled so far, and a failure it returns stops the posting.
void ReadRegisterSales(App& app, const std::function<Status(int64_t)>& after_sale) {
  StartScreen(app);
  app.grid().Fill(22, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
  const std::string dir = AskFolder(app);
  if (dir.empty()) return;
  std::error_code ec;
  // Listing a folder needs the read right and reaching the files in it the search right, so both
  // are tested.
  if (!fs::is_directory(dir, ec) || ::access(dir.c_str(), R_OK | X_OK) != 0) {
    ui::MSG(app, "That Is Not A Folder That Can Be Read:", " ", dir);
    return;
  }
  Result<std::vector<std::string>> names = RegisterFiles(dir);
  if (!names.ok() || names->empty()) {
    ui::MSG(app, "No Data Files Found");
    return;
  }
  const std::string box = ui::MAKEBOX(app, 7, 3, 12, 20, "n/w");
  ui::SayIn(app, 8, 5, "Select A Data", "n/w");
  ui::SayIn(app, 9, 5, "File Or Press", "n/w");
  ui::SayIn(app, 10, 5, "ESCAPE To Quit", "n/w");
  const std::string name =
      ui::CHOOSEFL(app, dir + std::string(kRegisterPattern), 8, 28, 22, "", true,
                   "FILE NAME\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4SIZE\xC4\xC4"
                   "DATE POLLED");
  ui::UNBOX(app, box);
  if (ui::Escaped(app) || name.empty()) return;
  if (!ui::MSG_YN(
          app, "  Data Will Be Written To " + app.XLOC + " Inventory. Is This Correct ?"))
    return;
  if (!ui::PrinterReady(app, kPrinterNotReady)) return;

  const std::string path = dir + name;
  ui::PLSWAIT(app, true, "  Loading Data File...");
  Result<RegisterFile> file = ReadRegisterFile(path);
  ui::PLSWAIT(app, false);
  if (!file.ok()) {
    app.RetryOrSkip("Cannot read " + path, [&] { return file.status(); });
    return;
  }
  if (file->lines.empty()) {
    ui::MSG(app, "That File Seems To Be Empty.");
    return;
  }
  // Only the first kept line decides. Later lines of another length, such as a subtotal, get
  // through and become rows without a code, which PostSales passes over.
  if (file->lines.front().size() != 31) {
    ui::MSG(app, "That Is Not A Valid", "PLU's Sold Data File.");
    return;
  }
  if (const std::string stamp = file->Stamp(); !stamp.empty()) {
    if (!ui::MSG_YN(app, " This File was Read On " + stamp + " - Read Again ?")) return;
  }
  ui::PLSWAIT(app, true, "  Scanning For Sales...");
  std::vector<ReportRow> rows = ScanSales(*file);
  const bool scanned =
      WriteRows(app, data::Layout::kZTemp, data::kZTempTable, rows, false);
  ui::PLSWAIT(app, false);
  if (!scanned) return;
  const std::optional<SalesWeek> week = AskSalesDate(app);
  if (!week) return;

  const data::DataDir where = ui::WhereOf(app);
  const data::InventoryFiles files = data::InventoryFilesFor(app.XLOC);
  PostingRun run;
  run.data_dir = app.data_dir().string();
  run.inventory = where.Find(files.table);
  run.indexes = {where.Find(files.alpha_index), where.Find(files.name_index),
                 where.Find(files.code_index)};
  run.register_path = path;
  run.file = *file;
  // Must be 8 characters long, as 26.03.02 is, for RegisterFile::Stamp to recognise it at the next
  // reading.
  run.stamp = value::DTOC(app.clock().Today());
  run.today = app.clock().Today();
  run.sales_date = week->date;
  run.week = week->week;
  run.after_sale = after_sale;
  // PostSales puts another file in the inventory's place, so the table open here is closed first.
  ui::CloseIfOpen(app, app.LISTFL);
  ui::PLSWAIT(app, true, " Updating Inventory...");
  // The rows are given away here and come back in the outcome, with product, size and class filled
  // in for items already in the inventory.
  Result<PostingOutcome> outcome = PostSales(run, std::move(rows));
  ui::PLSWAIT(app, false);
  if (!outcome.ok()) {
    ui::MSG(app, "The Sales Could Not Be Posted:", " ", outcome.status().message(), " ",
            "The Inventory Was Not Changed.");
    return;
  }
  {
    AuditTrail notices(app, true, {});
    for (const std::string& line : outcome->printed) notices.Print(line);
    if (outcome->negative) {
      notices.Finish();
    } else {
      notices.EndWithoutEject();
    }
  }
  WriteRows(app, data::Layout::kZReport, data::kZReportTable, outcome->rows, true);
  // The posted table may hold new records that the old indexes do not list, so they are rebuilt
  // before further use.
  utilities::RE_INDEX(app);

  // The sales are posted by now; a No or an Escape from here on only leaves out the summary.
  if (!ui::MSG_YN(app, "  Do You Want A Printed Summary Of The Sales ?")) return;
  if (!SummaryPrinterReady(app)) return;
  ui::PLSWAIT(app, true, " Printing Sales Summary...");
  SummaryHeading heading{name, app.XLOC, LongDate(app, app.clock().Today()),
                         LongDate(app, core::WeekStart(week->date))};
  AuditTrail summary(app, true, {});
  for (const std::string& line : SalesSummary(heading, outcome->rows, outcome->cost))
    summary.Print(line);
  summary.Finish();
  ui::PLSWAIT(app, false);
}

// The empty function means that PostSales calls nothing between sales.
void PLUREAD(App& app) { ReadRegisterSales(app, {}); }

}  // namespace vantor::stock
