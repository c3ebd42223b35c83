// The order menu: creating an order (for the marked items or a supplier,
// by a basis the user picks), and deleting old order files.
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/base/cp437.h"
#include "platform/device/file_services.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "purchasing/order_rules.h"
#include "purchasing/orders.h"
#include "purchasing/orders_internal.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/file_chooser.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/pick_list.h"
#include "ui/tables.h"
#include "ui/value_procs.h"

namespace vantor::purchasing {
namespace {

// Lines of text in a box, from (row, col) down.
void Lines(App& app, int row, int col, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ui::Say(app, row++, col, line);
}

// A box with text in the colours of pop-up boxes; its handle.
std::string TextBox(App& app, int top, int left, int bottom, int right, int row, int col,
                    const std::vector<std::string>& lines) {
  // Both pairs of coordinates count from the screen's corner, not from the box, so the text
  // position has to lie inside the frame. The caller must pass the handle to ui::UNBOX on each way
  // out.
  std::string box = ui::MAKEBOX(app, top, left, bottom, right, "N/W");
  ui::C4(app);
  Lines(app, row, col, lines);
  return box;
}

// Creates the department table only when it is missing, so increases entered earlier are kept.
Status EnsureClassTable(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  if (where.Exists(data::kClassTable)) return Status::Ok();
  return data::MKDBF(where, data::Layout::kClass, data::kClassTable);
}

// The suppliers of the inventory, each once, alphabetically, in SUPPL.DBF.
Status WriteSuppliers(App& app) {
  // The names are collected before SUPPL.DBF is made anew, so a failed read leaves the earlier
  // list alone.
  Result<std::vector<std::string>> suppliers = DistinctValues(app, "SUPPLIER");
  if (!suppliers.ok()) return suppliers.status();
  const data::DataDir where = ui::WhereOf(app);
  VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kSuppl, data::kSupplierTable));
  Result<std::unique_ptr<table::Table>> t =
      table::Table::Open(where.Find(data::kSupplierTable), where.open_options());
  if (!t.ok()) return t.status();
  // Appended in the order DistinctValues returns, byte order, which is what makes the list
  // alphabetical.
  for (const std::string& s : *suppliers) {
    VANTOR_RETURN_IF_ERROR((*t)->AppendBlank());
    VANTOR_RETURN_IF_ERROR((*t)->Put("SUPPLIER", value::Value::Char(s)));
  }
  VANTOR_RETURN_IF_ERROR((*t)->Commit());
  return (*t)->Close();
}

// One visit of the order menu and what it keeps between orders.
class OrderMenu {
 public:
  explicit OrderMenu(App& app) : app_(app) {}

  // One order created, or given up; false when the order menu is to be
  // left altogether.
  bool Create();

 private:
  // The supplier picked (the full field), "" when none was.
  std::string PickSupplier();
  // The basis picked, 0 for none.
  int PickBasis();
  // The month picked, 0 for none.
  int PickMonth();
  // The two costs read; false on Escape.
  bool ReadCosts();
  // The order file name confirmed (with the location's extension), "" on
  // Escape.
  std::string ReadName(const std::string& supplier);

  App& app_;
  // Kept for the whole visit, so a second just-in-time order starts from the costs entered for the
  // first.
  Decimal order_cost_, overhead_;
  // Set by Create before ReadName, which builds the offered name from it; empty unless the order
  // is monthly.
  std::string month_name_;
};

// Writes the supplier names to a table, lets the user pick from it and closes it again. An empty
// result covers a failed write, Escape and a blank line alike, and Create then gives up the order.
std::string OrderMenu::PickSupplier() {
  ui::PLSWAIT(app_, true, " Getting Supplier Names");
  const bool written = app_.RetryOrSkip("Cannot list the suppliers of " + app_.LISTFL,
                                        [&] { return WriteSuppliers(app_); });
  ui::PLSWAIT(app_, false);
  if (!written) return "";
  const std::string box = TextBox(
      app_, 7, 1, 13, 21, 9, 3,
      {"Select A Supplier", "From The List", "Then Press ENTER", "Or ESCAPE To Quit"});
  std::string supplier;
  const ui::ListEnd end = ui::PickFromList(
      app_, "SUPPLIER", "%SUPPL", {.help_procedure = "ORMENU", .help_variable = "XSPL"});
  workarea::Area& list = app_.areas().Current();
  // The end reported by the list is not enough: the table must also be open and on a record before
  // a field is read.
  if (end == ui::ListEnd::kChosen && list.InUse() && !list.Eof()) {
    Result<value::Value> v = list.Get("SUPPLIER");
    // Padded to the width of the field because ORDERS compares with the full field.
    if (v.ok()) supplier = value::PadRight(v->text(), 22);
  }
  if (list.InUse()) (void)list.Close();
  ui::UNBOX(app_, box);
  // A blank line taken with Enter is no supplier.
  return value::AllTrim(supplier).empty() ? "" : supplier;
}

int OrderMenu::PickBasis() {
  const std::string box = TextBox(
      app_, 18, 20, 23, 60, 20, 22,
      {" Which method do you want to use to", " calculate the order quantities?"});
  ui::Say(app_, 22, 32, "Press F1 For Help");
  // Raised only while this menu is up, and lowered again before anything else can ask for help.
  app_.ORHELP2 = true;
  const int basis =
      ui::MENU_V(app_, "\xB4 ORDER BASED ON \xC3", " 1 Week Of Stock    ",
                 " 2 Weeks Of Stock   ", " Monthly Sales      ", " Just-In-Time (EOQ) ",
                 " Re-Order Points    ", " Blank Order        ", " Quit               ");
  app_.ORHELP2 = false;
  ui::UNBOX(app_, box);
  return basis == 7 ? 0 : basis;
}

int OrderMenu::PickMonth() {
  const std::string box =
      TextBox(app_, 7, 1, 18, 25, 9, 3,
              {" MONTHLY SALES", " ", " Please indicate the", " month for which you",
               " are ordering stock.", " ", " Select A Month Then", " Press ENTER Or",
               " Press ESCAPE To Quit"});
  std::vector<std::string> months;
  // Padding to 11 places gives the entries one width: the longest, " September", takes 10.
  for (int m = 1; m <= 12; ++m)
    months.push_back(value::PadRight(" " + ui::CMONTHN(app_, m), 11));
  int month = 0;
  {
    // F1 explains the month, not menus in general.
    const term::Keyboard::Handler f1 = app_.keyboard().Binding(term::key::kF1);
    // The binding lasts until the end of this block, so the former F1 handler is back before the
    // box goes. The lambda refers to f1, which therefore has to be declared first and outlive it.
    const term::ScopedBinding help(app_.keyboard(), term::key::kF1,
                                   [&f1](std::string_view, int line, std::string_view) {
                                     // Passes the line on but puts in its own procedure and
                                     // variable names; with no handler bound before, F1 does
                                     // nothing.
                                     if (f1) f1("ORMENU", line, "OM");
                                   });
    month = ui::MENU_V(app_, "\xB4 SELECT \xC3", months);
  }
  ui::UNBOX(app_, box);
  return month;
}

bool OrderMenu::ReadCosts() {
  const std::string box =
      TextBox(app_, 7, 1, 19, 23, 9, 3,
              {"JUST-IN-TIME", " ", "1 - The cost of ", "placing an order. ", " ",
               "2 - The percent of", "your inventory cost", "usually spent on",
               "inventory overhead", "(financing/storage)"});
  ui::ONE_READ(app_, "ORMENU",
               {{"1 - Cost Of Ordering ", &order_cost_, "PLCOST", "99999.99"},
                {"2 - Cost % For Overhead ", &overhead_, "INVOVERHEA", "999.99"}});
  // Asked right after the entry, before UNBOX, so that the answer belongs to the reading of the
  // costs.
  const bool escaped = ui::Escaped(app_);
  ui::UNBOX(app_, box);
  return !escaped;
}

// Asks until the name is acceptable or Escape is pressed. The extension is the location code in
// upper case, so may-list at sl1 becomes MAY-LIST.SL1.
std::string OrderMenu::ReadName(const std::string& supplier) {
  std::string name =
      value::PadRight(DefaultOrderName(supplier, month_name_, app_.clock().Today()), 8);
  for (;;) {
    // The former setting is saved and put back after each reading, as it belongs to the whole
    // application. While it is on, a name that fills its eight places still waits for Enter.
    const bool confirm = app_.ui().confirm;
    app_.ui().confirm = true;
    ui::ONE_READ(app_, "ORMENU",
                 {{"Confirm Or Change Order File Name (F1 For Help) ", &name, "ORDERNAME",
                   "!!!!!!!!"}});
    app_.ui().confirm = confirm;
    if (ui::Escaped(app_)) return "";
    const std::string checked = CheckedOrderName(name);
    std::string file = checked + "." + value::Upper(value::AllTrim(app_.XLOC));
    // Two checks: the name has to follow the rule for order names, and the joined path has to be
    // accepted for the data directory, as the extension comes from XLOC and not from the checked
    // name.
    if (!checked.empty() && device::SafeJoin(app_.data_dir(), file).ok()) return file;
    ui::MSG(app_, "An Order File Name Is 1 To 8 Letters,", "Digits Or Dashes (-).",
            "Please Enter Another.");
    // The refused text is offered again for correction, brought back to exactly eight places for
    // the next entry.
    name = value::PadRight(value::Left(name, 8), 8);
  }
}

// Goes through the questions in turn and hands the answers to ORDERS. Giving up at most of them
// returns true, back to the menu; zero costs or a refused overwrite return false and end it.
bool OrderMenu::Create() {
  const bool marked =
      ui::MSG_YN(app_, "        Do You Want To Create An Order For...    ",
                 " Marked Items ", " Selected Supplier ");
  // Escape has to be tested apart, because the yes-or-no result alone would pass for one of the
  // two choices.
  if (ui::Escaped(app_)) return true;
  std::string supplier;
  if (!marked) {
    supplier = PickSupplier();
    if (supplier.empty()) return true;
  }
  const int basis = PickBasis();
  if (basis == 0) return true;
  // Clears the month of an earlier order, which would otherwise give this one a month name.
  app_.OM = 0;
  if (static_cast<Basis>(basis) == Basis::kMonthly) {
    const int month = PickMonth();
    if (month == 0) return true;
    app_.OM = month;
    // Lets the user review the department increases before ORDERS applies them to the monthly
    // figures.
    P_INC(app_);
  }
  if (static_cast<Basis>(basis) == Basis::kJustInTime) {
    if (!ReadCosts()) return true;
    // Both must be above zero, so negative entries are refused as well, with the same message.
    if (order_cost_.Sign() <= 0 || overhead_.Sign() <= 0) {
      ui::MSG(app_, "Cannot Use This Formula If A Zero",
              "Cost Is Entered In The Last Window.");
      return false;
    }
  }
  month_name_ = app_.OM > 0 ? ui::CMONTHN(app_, app_.OM) : "";
  const std::string file = ReadName(supplier);
  if (file.empty()) return true;
  app_.ORDERFL = file;
  const data::DataDir where = ui::WhereOf(app_);
  if (where.Exists(file)) {
    // An existing file is not touched here: ORDERS replaces it once the new one is complete, so
    // the old order survives if the user declines there.
    if (!ui::MSG_YN(app_, " That File Already Exists. Overwrite It ?")) return false;
  } else if (!app_.RetryOrSkip("Cannot create " + file, [&] {
               return data::MKDBF(where, data::Layout::kOrder, file);
             })) {
    return true;
  }
  // The returned codes can be dropped, because ORDERS has already shown them to the user.
  ORDERS(app_, basis, order_cost_, overhead_, supplier);
  return true;
}

// Offers the order files again after each deletion. The closing message appears when none is left;
// Escape or an abandoned deletion returns without it.
void DeleteOrders(App& app) {
  while (!OrderFiles(app).empty()) {
    // Read on each pass, so the figure reflects the file just deleted. If it cannot be read, 0 is
    // shown and deleting still works.
    const Result<uint64_t> free = device::FreeDiskBytes(app.data_dir());
    const std::string rule(20, '\xC4');
    const std::string box = TextBox(app, 7, 1, 18, 24, 9, 3,
                                    {"DELETE OLD ORDERS", rule, "Disk Space Available"});
    ui::Say(app, 12, 9, free.ok() ? std::to_string(*free) : "0");
    ui::Say(app, 13, 3, rule);
    Lines(app, 14, 3,
          {"Select A File To", "Delete Then Press", "ENTER Or ESCAPE", "To Cancel."});
    // The pattern lets all names through; IsOrderFile narrows them to this location's orders, the
    // same rule that the loop condition uses.
    const std::string name = ui::CHOOSEFL(
        app, "*.*", [&app](const std::string& n) { return IsOrderFile(app, n); }, 7, 32,
        22, true, Utf8ToCp437("ORDER FILE──────────SIZE──DATE──────TIME"));
    ui::UNBOX(app, box);
    // The shortest order file name has three characters, as in A.1, so anything shorter means that
    // none was chosen.
    if (name.size() < 3) return;
    ui::PLSWAIT(app, true, "Deleting " + name);
    Result<std::filesystem::path> path = device::SafeJoin(app.data_dir(), name);
    const bool erased = app.RetryOrSkip("Cannot delete " + name, [&] {
      // A path that was refused is reported like a failed deletion, and nothing is erased.
      return path.ok() ? device::EraseFile(*path) : path.status();
    });
    ui::PLSWAIT(app, false);
    if (!erased) return;
  }
  ui::MSG(app, "No Orders To Delete At This Time");
}

}  // namespace

void ORMENU(App& app) {
  // Without the department table the menu is not opened at all, since a monthly order needs it.
  if (!app.RetryOrSkip("Cannot create CLASS.DBF",
                       [&] { return EnsureClassTable(app); })) {
    return;
  }
  ui::Say(app, 3, 1, app.BOXLINE2);
  app.grid().Fill(4, 0, 20, term::kCols - 1, ' ', app.colour().standard());
  // Made outside the loop so that the costs last from one order to the next.
  OrderMenu menu(app);
  while (!app.quitting()) {
    (void)app.areas().CloseAll();
    (void)app.areas().Select(1);
    const int choice =
        ui::MENU_V(app, "\xB4 SELECT \xC3", " Auto Create An Order        ",
                   " Work With An Existing Order ", " Delete Old Order Files      ",
                   " Quit                        ");
    // Escape gives 0 and counts as Quit. Leaving here skips the clean-up at the top of the loop,
    // which is why the tables are closed once more below.
    if (choice == 0 || choice == 4) break;
    if (choice == 1 && !menu.Create()) break;
    if (choice == 2 && !WorkWithOrder(app)) break;
    if (choice == 3) DeleteOrders(app);
  }
  (void)app.areas().CloseAll();
  (void)app.areas().Select(1);
}

}  // namespace vantor::purchasing
