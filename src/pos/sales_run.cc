// A sales run: the date of sales, the tables, and the key loop of the
// sale-entry screen with its cancel and line-removal keys.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/device/print_channel.h"
#include "platform/editor/editor.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "pos/completion/completion.h"
#include "pos/customers/customers.h"
#include "pos/sale.h"
#include "pos/sale_memo.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/help.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::pos {

namespace {

namespace key = term::key;

// The date of sales; false when the run is not to start.
bool ReadDateOfSales(App& app, Pos& pos) {
  // Confirm is forced on for this one read and put back before the Escape test can return, so
  // either way out leaves the user's setting as it was.
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  ui::ONE_READ(app, "POS", {{"Date Of Sales (F1 for Help):", &pos.PLDATE, "PLDATE", ""}});
  app.ui().confirm = confirm;
  if (ui::Escaped(app)) return false;
  // LDATE is taken before the check below, so it keeps the date as typed even when PLDATE is
  // raised to the first allowed day.
  pos.LDATE = pos.PLDATE;
  // The earliest date allowed is what BOW gives for 1 January of the clock's current year, not of
  // the year typed.
  const value::Date first =
      ui::BOW(app, *value::Date::FromYmd(app.clock().Today().Year(), 1, 1));
  if (pos.PLDATE < first) {
    pos.PLDATE = first;
    ui::MSG(app, "Cannot Post Sales Before", " ", ui::FORMDATE(app, first), " ",
            "Your Entries Will Be Made", "Under That Date.");
    if (ui::Escaped(app)) return false;
    pos.XWK = 0;
  } else {
    // Whole weeks from the first allowed date: the fraction is cut off and the result held to 53
    // at most, so 2.9 gives 2 and 60 gives 53. A date before the first one has already been given
    // week 0 above.
    const value::Decimal weeks = ui::INWEEKS(app, first, ui::BOW(app, pos.PLDATE));
    pos.XWK = static_cast<int>(std::min<int64_t>(weeks.Trunc().ToInt64(), 53));
  }
  return true;
}

// SALESMAN.DBF with one blank record when it is missing.
void EnsureStaffTable(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  if (where.Exists(data::kSalesmanTable)) return;
  if (!data::MKDBF(where, data::Layout::kSalesman, data::kSalesmanTable).ok()) return;
  // Area 3 is only borrowed here and is closed again. SalesRun calls this before OpenRunTables,
  // which opens the same table in the same area.
  workarea::Area& area = app.areas().area(3);
  if (area.Use(where.Find(data::kSalesmanTable)).ok()) (void)area.AppendBlank();
  (void)area.Close();
}

// Blanks every item row from column 2 with 77 blanks, that is columns 2 to 78, the same width
// RemoveLines gives its editor.
void ClearItemArea(App& app, const Pos& pos) {
  const SaleRows rows = RowsOf(pos);
  for (int r = rows.first_line; r <= rows.last_line; ++r)
    ui::Say(app, r, 2, std::string(77, ' '));
}

// Escape: the sale is dropped (after a question when it has lines).
void CancelSale(App& app, Pos& pos) {
  // Whether the sale had lines decides two things: only a sale with lines asks the question, and
  // only one without lines also loses its client. With client data on, a first Escape therefore
  // drops the lines and keeps the name, and a second one clears the name too.
  const bool empty = pos.SALEMEMO.empty();
  if (!empty && !ui::MSG_YN(app, "  Are You Sure You Wish To Cancel ?", 14, 10)) return;
  pos.discount.on = false;
  ClearItemArea(app, pos);
  if (pos.XCDATA && empty) {
    pos.XFNAME.clear();
    pos.XLNAME.clear();
    pos.XCOMPANY.clear();
    pos.XUDF = std::string(28, ' ');
  }
  StartSale(app, pos);
}

// S: the salesperson typed at its place.
void ReadSalesperson(App& app, Pos& pos) {
  const SaleRows rows = RowsOf(pos);
  // The old name is blanked before the form opens; ten blanks match the ten places of the picture.
  pos.SOLDBY = std::string(10, ' ');
  widgets::Form form;
  form.Add({.row = rows.soldby,
            .col = 10,
            .var = &pos.SOLDBY,
            .name = "SOLDBY",
            .picture = "!!!!!!!!!!"});
  (void)form.Read(app.ui(), "POS");
  ui::CURSOFF(app);
}

// F5: the lines in the editor; F4 deletes the line at the cursor, F10
// keeps the changes, Escape drops them.
void RemoveLines(App& app, Pos& pos) {
  const SaleRows rows = RowsOf(pos);
  ui::SayIn(app, 24, 0, std::string(80, ' '), app.CM ? "R/W" : "N/W");
  ui::SayIn(app, 24, 1, "F1 Help    F4 Delete Item At Cursor    F10 Exit",
            app.CM ? "R/W" : "N/W");
  ui::SayIn(app, 24, 52, "\x19", app.CM ? "R/W" : "N/W");
  ui::SayIn(app, 24, 54, "\x18", app.CM ? "R/W" : "N/W");
  pos.NEWMENU = true;
  term::Keyboard& kb = app.keyboard();
  // Builds a key handler that answers a key by pushing other keys for the editor to read. The list
  // is captured by value because the handler outlives this call's argument; the keyboard is
  // captured by reference.
  auto push = [&kb](const std::vector<term::Key>& keys) {
    return [&kb, keys](std::string_view, int, std::string_view) {
      for (term::Key k : keys) kb.Push(k);
    };
  };
  std::vector<std::unique_ptr<term::ScopedBinding>> bindings;
  bindings.push_back(std::make_unique<term::ScopedBinding>(
      kb, key::kF4, push({key::kCtrlY, key::kHome})));
  bindings.push_back(
      std::make_unique<term::ScopedBinding>(kb, key::kF10, push({key::kCtrlW})));
  // These keys are all turned into Home while the editor is open, so that none of them can do its
  // usual editing or moving work on the sale lines.
  for (term::Key k : {key::kRight, key::kDel, key::kEnd, key::kSpace, key::kIns,
                      key::kTab, key::kPgUp, key::kPgDn}) {
    bindings.push_back(std::make_unique<term::ScopedBinding>(kb, k, push({key::kHome})));
  }
  const bool insert = app.ui().insert;
  // Insert mode is switched off for the editor only; the user's own setting returns as soon as
  // Edit is done.
  app.ui().insert = false;
  // The editor works on a copy. The sale itself changes only when the editor ends as saved, so
  // leaving any other way keeps every line.
  std::string memo = pos.SALEMEMO;
  // The editor opens at the last sale line, placed on the bottom row of the item area.
  editor::TextEditor ed({.top = rows.first_line,
                         .left = 2,
                         .bottom = rows.last_line,
                         .right = 78,
                         .start_line = SaleLineCount(memo),
                         .window_row = rows.shown() - 1});
  const editor::EditorResult r = ed.Edit(app.ui(), &memo, "POS", "SALEMEMO");
  app.ui().insert = insert;
  if (r.end == editor::EditorEnd::kSaved) pos.SALEMEMO = memo;
  ui::CURSOFF(app);
  SHOWITEMS(app, pos);
}

// One key of the loop; false when the run ends. `printer_back` sends
// printer output back to where it went before the run.
bool SaleKey(App& app, Pos& pos, term::Key k, const std::function<void()>& printer_back) {
  // Function and moving keys are settled here and return at once; the letters are left to the
  // second switch. An unknown key falls through both and returns true, so the loop simply goes
  // round again.
  switch (k) {
    case key::kF1:
      POSHLP(app, pos);
      return true;
    case key::kF4:
      ADDITEM(app, pos, "PURCHASE");
      return true;
    case key::kF5:
      if (!pos.SALEMEMO.empty()) RemoveLines(app, pos);
      return true;
    case key::kF6:
      OptionsMenu(app, pos);
      return true;
    case key::kEscape:
      CancelSale(app, pos);
      return true;
    case key::kF10:
      // LeaveRun's answer is turned round: true from it means the run is over, while true from
      // this method means carry on.
      return !LeaveRun(app, pos, printer_back);
    case key::kEof:
      return false;
    case key::kF2:
      // Client keys are still consumed when client data is off; they just do nothing.
      if (pos.XCDATA) ClientFunctions(app, pos);
      return true;
    case key::kPgUp:
    case key::kPgDn:
      if (pos.XCDATA) PageClients(app, pos, k == key::kPgDn);
      return true;
    case key::kF7:
      TotalAndTender(app, pos);
      return true;
    case key::kDown:
    case key::kUp:
      ChangeMethod(app, pos, k == key::kDown);
      return true;
    case key::kF9:
      SaveSale(app, pos);
      return true;
    default:
      break;
  }
  switch (k) {
    case 'S':
    case 's':
      ReadSalesperson(app, pos);
      break;
    case 'A':
    case 'a':
      ReadAccountNumber(app, pos);
      break;
    case 'C':
    case 'c':
      OpenCashDrawer(app, pos);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

// Closes whatever was open and gives each table its fixed area: clients in 1, inventory in 2,
// staff in 3 and, with client data on, invoices in 4. Only a failure to open the inventory stops
// the run; the results of the other opens are not looked at.
bool OpenRunTables(App& app, const Pos& pos) {
  workarea::WorkAreas& areas = app.areas();
  (void)areas.CloseAll();
  (void)areas.area(1).Use(
      ui::DataPath(app, data::kClientTable),
      {ui::IndexFileFor(app, "client1"), ui::IndexFileFor(app, "client2")});
  (void)areas.area(3).Use(ui::DataPath(app, data::kSalesmanTable));
  if (pos.XCDATA && ui::WhereOf(app).Exists(data::kInvoiceTable)) {
    (void)areas.area(4).Use(ui::DataPath(app, data::kInvoiceTable),
                            {ui::IndexFileFor(app, "invoice")});
  }
  (void)areas.Select(2);
  // Area 2 is selected just before this and stays the current area for the run.
  const Status s = ui::UseInventory(app, {app.ALPHAINDX});
  if (!s.ok()) {
    app.ShowError("Opening " + app.LISTFL, s, {});
    return false;
  }
  return true;
}

// The limit applies to print type 1 alone: 22 lines with client data, 30 without. At 21 lines one
// more is let in; at 22 it is refused with a message. The caller must ask before adding, since
// nothing is changed here.
bool RoomForStockLine(App& app, const Pos& pos) {
  const int lines = SaleLineCount(pos.SALEMEMO);
  if (pos.XPRTYPE == 1 && lines >= (pos.XCDATA ? 22 : 30)) {
    ui::MSG(app, "No More Items Can Be Added To", "This Invoice. Please Continue",
            "Sale On A New Invoice.");
    return false;
  }
  return true;
}

// The limit for lines that are not stock is higher and holds for every print type. With client
// data and print type 1, an invoice that refuses stock at 22 lines still takes these until it has
// 28.
bool RoomForOtherLine(App& app, const Pos& pos) {
  if (SaleLineCount(pos.SALEMEMO) >= (pos.XCDATA ? 28 : 32)) {
    ui::MSG(app, "No More Lines Can Be Added To", "This Invoice. Please Continue",
            "Sale On A New Invoice.");
    return false;
  }
  return true;
}

void HolySmokes(App& app) {
  ui::MSG(app, "Holy Smokes! - That Comes To", "To More Than A Million !!", " ",
          "I Cannot Believe Its For Real.");
}

// Puts the sale back to its starting state: the switches and XTC from their saved values, no
// lines, no discount. It leaves the client's name alone, so a caller that wants it gone must clear
// it first, as CancelSale does. SHOWITEMS comes last because it shows the state set before it.
void StartSale(App& app, Pos& pos) {
  pos.inc = pos.sv_inc;
  pos.XTC = pos.SVXTC;
  pos.ACTNO = std::string(24, ' ');
  pos.SALEMEMO.clear();
  pos.DP_USENOW = false;
  DrawSaleScreen(app, pos);
  // Print types 1 and 2 start with the flag false, every other type with it true.
  pos.INV_PRINTE = !(pos.XPRTYPE == 1 || pos.XPRTYPE == 2);
  pos.discount.on = false;
  SHOWITEMS(app, pos);
}

// Sets up the run, loops over keys until SaleKey returns false or the program is quitting, then
// undoes its settings. Leaving the date question with Escape returns before the printer, the
// tables or the settings have been touched.
void SalesRun(App& app, Pos& pos) {
  EnsureStaffTable(app);
  pos.day = RestoreDayTotals(app);
  if (!ReadDateOfSales(app, pos)) return;
  pos.SOLDBY = std::string(10, ' ');
  pos.MOP = "Cash       ";
  pos.ACTNO = std::string(24, ' ');
  pos.XFNAME.clear();
  pos.XLNAME.clear();
  pos.XCOMPANY.clear();
  pos.XUDF = std::string(28, ' ');
  pos.NEWMENU = true;
  // Slips go to the point-of-sale printer during the run; printer output
  // goes back where it was afterwards.
  device::PrintChannel* printer = app.printer();
  std::optional<device::PrintChannel::Target> before;
  // The target is noted before SelectPort can change it; with no printer it stays empty and
  // nothing is restored later.
  if (printer != nullptr) before = printer->target();
  const std::string port = value::AllTrim(pos.XPOSPORT);
  if (!port.empty() && printer != nullptr && printer->SelectPort(port).ok()) {
    pos.PRT_IN_USE = pos.XPOSPORT;
  }
  // Restores the printer target on every way out, including the early return when the tables do
  // not open. It refers to the saved target instead of copying it, so that variable must be
  // declared first and outlive it.
  struct Restore {
    device::PrintChannel* printer;
    const std::optional<device::PrintChannel::Target>& before;
    ~Restore() {
      if (printer != nullptr && before) (void)printer->Restore(*before);
    }
  } restore{printer, before};
  ClientSetUpAtRunStart(app, pos);
  if (!OpenRunTables(app, pos)) return;
  workarea::Settings& settings = app.areas().settings();
  const bool show_deleted = settings.show_deleted;
  // Deleted records are hidden during the run. This is set only after the last early return, so
  // the line after the loop is enough to put it back.
  settings.show_deleted = false;
  term::ScopedBinding help(app.keyboard(), key::kF1, ui::HelpHandler(app));
  StartSale(app, pos);
  while (!app.quitting()) {
    // The key bar is redrawn only on request: code that overwrites it, such as RemoveLines, sets
    // NEWMENU and the next pass draws it.
    if (pos.NEWMENU) {
      DrawKeyBar(app, pos);
      pos.NEWMENU = false;
    }
    SHOWSUBTOT(app, pos);
    // Keys typed ahead are thrown away while the sale has no lines; once it has one they are kept.
    if (pos.SALEMEMO.empty()) app.keyboard().Clear();
    const term::Key k = app.keyboard().Inkey(0);
    // The state before the key is copied so that the test below can tell whether the key changed
    // the document, whichever method handled it.
    const std::string memo = pos.SALEMEMO;
    const Switches inc = pos.inc;
    const SubtotalDiscount discount = pos.discount;
    // The restore is also handed down to LeaveRun, which can then put the printer back while the
    // run is still active.
    if (!SaleKey(app, pos, k, [&restore] {
          if (restore.printer != nullptr && restore.before)
            (void)restore.printer->Restore(*restore.before);
        })) {
      break;
    }
    // A document printed and then changed is printed again.
    if (pos.SALEMEMO != memo || !(pos.inc == inc) || pos.discount.on != discount.on ||
        pos.discount.percent != discount.percent) {
      DocumentChanged(pos);
    }
  }
  settings.show_deleted = show_deleted;
  (void)app.areas().CloseAll();
}

}  // namespace vantor::pos
