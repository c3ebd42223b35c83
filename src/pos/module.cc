// The module: its start (the location's settings and the tables the point
// of sale keeps), its menu and its end.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/device/file_services.h"
#include "platform/device/print_channel.h"
#include "platform/device/printer_strings.h"
#include "platform/value/text.h"
#include "pos/fields.h"
#include "pos/invoices/invoices.h"
#include "pos/pos.h"
#include "pos/sale.h"
#include "pos/saleslog/saleslog.h"
#include "pos/setup/setup.h"
#include "ui/draw.h"
#include "ui/file_viewer.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/tables.h"
#include "ui/value_procs.h"

namespace vantor::pos {

namespace {

// A control string of the location as printer bytes; empty stays empty.
std::string ControlString(App& app, const std::string& text) {
  // Trimming comes first, so a field of nothing but blanks counts as empty and is never passed to
  // MAKEPSTRIN.
  const std::string typed = value::AllTrim(text);
  return typed.empty() ? "" : ui::MAKEPSTRIN(app, typed);
}

// A header or footer line: centred in 80 columns or trimmed on the right.
std::string DocumentLine(const Pos& pos, const std::string& text) {
  // A blank line comes back as "" in both modes. Without centring only the right side is trimmed,
  // so leading blanks typed in the setting still place the text.
  if (value::AllTrim(text).empty()) return "";
  return pos.XLOCLINEPO ? value::PadCenter(value::AllTrim(text), 80)
                        : value::TrimRight(text);
}

}  // namespace

// Scans the location table for the first row whose LOC equals the current location and copies its
// fields into `pos`. When the table does not open or no row matches, the settings keep the values
// they had, and only the switches and saved copies at the end are set anew.
void ReadLocationSettings(App& app, Pos& pos) {
  workarea::WorkAreas& areas = app.areas();
  const int before = areas.current();
  // The table is opened in a free work area, so whatever the caller has open in its own area stays
  // open; the caller's area is selected again at the end.
  areas.SelectFree();
  workarea::Area& area = areas.Current();
  if (area.Use(ui::DataPath(app, data::kLocationTable)).ok()) {
    for (Status s = area.GoTop(); s.ok() && !area.Eof(); s = area.Skip()) {
      if (TextOf(area, "LOC") != app.XLOC) continue;
      // The types are 1 invoices, 2 sales slips, 3 audit trail and 4 none, the order in which
      // CHKSTAT names them.
      pos.XPRTYPE = static_cast<int>(NumberOf(area, "PRTYPE").ToInt64());
      // A location set up before its point-of-sale settings has type 0:
      // no document.
      if (pos.XPRTYPE < 1 || pos.XPRTYPE > 4) pos.XPRTYPE = 4;
      pos.XTAX1NAME = TextOf(area, "TAX1NAME");
      pos.XTAX2NAME = TextOf(area, "TAX2NAME");
      pos.XCHARGE1NA = TextOf(area, "CHARGE1NAM");
      pos.XCHARGE2NA = TextOf(area, "CHARGE2NAM");
      // Filled by position, so the order here must stay that of the members: both taxes, then both
      // charges. The options menu shows charge 1 as an amount and the other three as percentages.
      pos.rates = {NumberOf(area, "TAX1"), NumberOf(area, "TAX2"),
                   NumberOf(area, "CHARGE1"), NumberOf(area, "CHARGE2")};
      pos.XINVOICE = NumberOf(area, "INVOICE").ToInt64();
      pos.XOPTIONAL = LogicalOf(area, "OPTIONAL");
      pos.XCDATA = LogicalOf(area, "CDATA");
      // Four characters wide, the same width TaxesAndCharges stores after a new selection.
      pos.XTC = value::PadRight(TextOf(area, "TC"), 4);
      pos.PAGE_EJECT = LogicalOf(area, "PE");
      pos.XCOPIES = static_cast<int>(NumberOf(area, "COPIES").ToInt64());
      pos.XCDTRIGGER = LogicalOf(area, "CDTRIGGER");
      pos.XSIG_LINE = LogicalOf(area, "SIG_LINE");
      pos.XP_SLIP = ControlString(app, TextOf(area, "P_SLIP"));
      pos.XP_INVOICE = ControlString(app, TextOf(area, "P_INVOICE"));
      pos.XCASHDRAWE = ControlString(app, TextOf(area, "CASHDRAWER"));
      pos.XCUTTER = ControlString(app, TextOf(area, "CUTTER"));
      pos.XCASHPORT = TextOf(area, "CASHPORT");
      pos.XPOSPORT = TextOf(area, "POSPORT");
      pos.XCDREPEAT = static_cast<int>(NumberOf(area, "CDREPEAT").ToInt64());
      pos.XSTARTLINE = static_cast<int>(NumberOf(area, "STARTLINE").ToInt64());
      // Has to be read before the header lines and the message below, because DocumentLine looks
      // at it to choose between centring and trimming.
      pos.XLOCLINEPO = LogicalOf(area, "LOCLINEPOS");
      pos.XEXITOT = LogicalOf(area, "EXITOT");
      // The fields are numbered from 1 and the array from 0: index 0 is read from LOCLINE1.
      for (size_t i = 0; i < pos.XLOCLINE.size(); ++i) {
        pos.XLOCLINE[i] =
            DocumentLine(pos, TextOf(area, "LOCLINE" + std::to_string(i + 1)));
      }
      pos.XLOCMSG = DocumentLine(pos, TextOf(area, "LOCMSG"));
      break;
    }
  }
  (void)area.Close();
  (void)areas.Select(before);
  // The switches follow from the selection just read. The copies in sv_inc and SVXTC are what
  // SEEDISCOUN goes back to before it applies a client's codes.
  pos.inc = SwitchesFor(pos.XTC, pos.XOPTIONAL);
  pos.sv_inc = pos.inc;
  pos.SVXTC = pos.XTC;
}

namespace {

// The client, sales-log and department tables are made when missing.
void EnsureTables(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  // The blank record and the two indexes are made only right after the table itself was created;
  // an existing client table is left as it is.
  if (!where.Exists(data::kClientTable) &&
      data::MKDBF(where, data::Layout::kClient, data::kClientTable).ok()) {
    workarea::WorkAreas& areas = app.areas();
    const int before = areas.current();
    areas.SelectFree();
    // The record is appended and the table closed before the indexes are built, so both indexes
    // are built over a table that already holds it.
    if (areas.Current().Use(where.Find(data::kClientTable)).ok()) {
      (void)areas.Current().AppendBlank();
    }
    (void)areas.Current().Close();
    (void)areas.Select(before);
    (void)data::BuildIndexes(where, data::kClientTable,
                             {{"CLIENT1.NTX", "lname"}, {"CLIENT2.NTX", "company"}});
  }
  if (!where.Exists(data::kSalesLogTable)) {
    (void)data::MKDBF(where, data::Layout::kSalesLog, data::kSalesLogTable);
  }
  // Tested apart from the table, so an index that has gone is rebuilt over a sales log that is
  // still there.
  if (!where.Exists(data::kSalesLogIndex)) {
    (void)data::BuildIndexes(where, data::kSalesLogTable,
                             {{std::string(data::kSalesLogIndex), "sales_date"}});
  }
  if (!where.Exists(data::kDeptSaleTable)) {
    (void)data::MKDBF(where, data::Layout::kDeptSale, data::kDeptSaleTable);
  }
}

void EraseSalesLog(App& app) {
  (void)app.RetryOrSkip("Cannot erase SALESLOG.TXT", [&] {
    return device::EraseIfExists(ui::WhereOf(app).Find("SALESLOG.TXT"));
  });
}

// Shows the refusal itself, so callers only have to branch on the result. Level 3 passes, level 2
// is refused.
bool AdministrativeChoice(App& app) {
  if (app.XPRV >= 3) return true;
  ui::MSG(app, "Sorry - You Don't Have The Access Priviledges To Do That");
  return false;
}

// The sales log in the report-file viewer, then erased on a yes.
void ItemizedSales(App& app) {
  ui::KFREAD(app, "SALESLOG.TXT");
  if (ui::MSG_YN(app, " Clear This Sales Log ?")) EraseSalesLog(app);
}

// The configuration's reset string to LPT1 when that printer is ready;
// printer output goes back where it was.
void ResetPrinter(App& app) {
  // Without a reset string or a print channel nothing is touched. Otherwise the target and console
  // state are noted first, since selecting LPT1 changes the target that Restore has to bring back,
  // even when the printer turns out not to be ready.
  device::PrintChannel* printer = app.printer();
  if (app.XP_RESET.empty() || printer == nullptr) return;
  const device::PrintChannel::Target before = printer->target();
  const bool console = printer->console();
  if (printer->SelectPort(device::Port::kLpt1).ok() && printer->Ready()) {
    printer->set_console(false);
    Status s = printer->SetPrinter(true);
    if (s.ok()) s = device::SendPrinterControl(*printer, app.XP_RESET);
    // Printer output is switched off and the console state put back even when sending failed. If
    // both steps fail, the error of the sending is the one shown.
    const Status off = printer->SetPrinter(false);
    printer->set_console(console);
    if (!s.ok() || !off.ok())
      app.ShowError("Resetting the printer", s.ok() ? off : s, {});
  }
  (void)printer->Restore(before);
}

void Quit(App& app, Pos& pos) {
  ResetPrinter(app);
  pos.XCDATA = false;
  // The size is negative when there is no log, so no question is asked then. A log of exactly
  // 400000 also passes; 400001 brings the question.
  const int64_t size = ui::FILESIZE(app, "SALESLOG.TXT");
  if (size > 400000) {
    if (ui::MSG_YN(app, " Itemized Sales Log Too Long - Clear It Now ?")) {
      EraseSalesLog(app);
    } else {
      ui::MSG(app, "The Itemized Sales Log Is Too Long.",
              "Please Print It Then Clear It Soon.");
    }
  }
  (void)app.RetryOrSkip("Cannot write penrate.mem",
                        [&] { return SavePenaltyRate(app, pos.PENRATE); });
}

}  // namespace

void NotAvailableYet(App& app) { ui::MSG(app, "Not Available Yet"); }

// Prepares `pos` and the tables before the menu is shown. The settings must be read before the
// port in use is taken from XPOSPORT. A false result means the program is quitting, and POS then
// returns without running Quit.
bool StartModule(App& app, Pos& pos) {
  ui::Say(app, 3, 0, app.ENDLINE);
  for (int r = 4; r <= 21; ++r) ui::Say(app, r, 0, std::string(80, ' '));
  pos.PLDATE = app.clock().Today();
  // The discount starts switched off, with 10 percent as the figure SubtotalDiscountPrompt first
  // offers.
  pos.discount = {false, 10};
  pos.PENRATE = RestorePenaltyRate(app);
  ReadLocationSettings(app, pos);
  pos.points = RestorePoints(app);
  pos.PRT_IN_USE = pos.XPOSPORT;
  EnsureTables(app);
  INVOICE(app, pos, "CHKFL");
  app.ui().insert = false;
  ui::CURSOFF(app);
  return !app.quitting();
}

void POS(App& app) {
  Pos pos;
  if (!StartModule(app, pos)) return;
  // Tables left open by the previous choice are closed before the menu shows again, so each choice
  // has to open what it needs.
  while (!app.quitting()) {
    (void)app.areas().CloseAll();
    const int choice =
        ui::MENU_V(app, "\xB4 SELECT \xC3", " Point Of Sale     ", " Itemized Sales    ",
                   " Customer Accounts ", " Exit Totals       ", " Personal Totals   ",
                   " Setup Menu        ", " Quit              ");
    if (choice == 0 || choice == 7 || ui::Escaped(app)) break;
    switch (choice) {
      case 1:
        SalesRun(app, pos);
        break;
      case 2:
        // Access is checked before the log is looked for, so a user below level 3 gets the refusal
        // whether or not there is a log.
        if (!AdministrativeChoice(app)) break;
        if (ui::FILESIZE(app, "SALESLOG.TXT") < 0) {
          ui::MSG(app, "Nothing In The Sales Log At This Time.");
        } else {
          ItemizedSales(app);
        }
        break;
      case 3:
        INVOICE(app, pos, "MENU");
        break;
      case 4:
        if (AdministrativeChoice(app)) SALESLOG(app);
        break;
      case 5:
        if (AdministrativeChoice(app)) SALESMAN(app);
        break;
      case 6:
        if (AdministrativeChoice(app)) SETUP(app, pos);
        break;
      default:
        if (AdministrativeChoice(app)) NotAvailableYet(app);
    }
  }
  // Runs however the loop ended, by Quit, Escape or the program quitting, so the penalty rate is
  // saved in each case.
  Quit(app, pos);
  (void)app.areas().CloseAll();
}

}  // namespace vantor::pos
