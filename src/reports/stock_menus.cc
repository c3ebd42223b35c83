// The stock reports' questions and the reading of their items.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/location_table.h"
#include "platform/device/file_services.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/widgets/picker.h"
#include "reports/frame.h"
#include "reports/reports.h"
#include "reports/setting.h"
#include "reports/stock_reports.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::reports {
namespace {

const char kOnThisReport[] = "On This Report. You Can Use The SET MARKS";
constexpr unsigned kInventoryFields =
    kSupplier | kCost | kPrice | kOnHand | kBase | kOrders | kMarkedOnly;

// PrintReport's result is dropped: printing is the last step of the procedures that call this, so
// nothing depends on how it ended.
void PrintWide(App& app, const Report& r) { (void)PrintReport(app, r, {.wide = true}); }

// The codes of RETLOC in record order; empty when it cannot be read.
std::vector<std::string> LocationCodes(App& app) {
  std::vector<std::string> codes;
  table::OpenOptions options = ui::WhereOf(app).open_options();
  options.read_only = true;
  auto t = table::Table::Open(ui::WhereOf(app).Find(data::kLocationTable), options);
  if (!t.ok()) return codes;
  const int field = (*t)->FieldIndex("LOC");
  // Records are numbered from 1. Without a LOC column the field is negative and the loop never
  // starts; a failed GoTo ends the walk but keeps the codes gathered so far; a value that fails to
  // read or is not text is passed over.
  for (int64_t r = 1; field >= 0 && r <= (*t)->RecCount(); ++r) {
    if (!(*t)->GoTo(r).ok()) break;
    Result<value::Value> v = (*t)->Get(field);
    if (v.ok() && v->IsText()) codes.push_back(v->text());
  }
  (void)(*t)->Close();
  return codes;
}

// The marked items of every location's inventory, each with its code. A
// location whose inventory is missing (or whose code names no file here)
// is reported and skipped.
bool ReadAllLocations(App& app, std::vector<Item>* out) {
  for (const std::string& code : LocationCodes(app)) {
    const std::string name = code + "INV";
    // A code of 01 gives the name 01INV and the file 01INV.DBF. LocationFile's result only decides
    // whether the code is accepted; the path that is read comes from Find.
    Result<std::filesystem::path> file =
        data::LocationFile(app.data_dir(), code, "INV.DBF");
    const std::string path = ui::WhereOf(app).Find(name + ".DBF");
    if (!file.ok() || !device::FileExists(path)) {
      ui::MSG(app, "Data File For Locaction", name + " Not Found");
      continue;
    }
    ui::Say(app, 0, 0, value::PadRight("Reading " + name, term::kCols));
    app.Present();
    Inventory inv;
    // A missing file costs one location, but a read that ends in anything other than kDone stops
    // the whole gathering. Items already moved to `out` stay there; ONHAND drops them by returning
    // on false, so a failed read prints nothing.
    if (app.Retrying(
            "Cannot read " + name,
            App::Keeping(inv, [&] { return ReadInventory(app, path, kInventoryFields); }),
            false) != App::Outcome::kDone) {
      return false;
    }
    // The code is stamped on before the items join the shared list, where the same product can
    // appear once for each location.
    for (Item& i : inv.items) {
      if (!i.marked) continue;
      i.loc = code;
      out->push_back(std::move(i));
    }
  }
  return true;
}

// The menu's answers count from 1. The fifth line and any answer outside the cases fall to the
// default and give nothing, which makes ONHAND leave.
std::optional<InventorySort> AskInventorySort(App& app) {
  switch (ui::MENU_V(app, "\xB4 SORT REPORT BY: \xC3", " Product Name         ",
                     " Item Code            ", " Department           ",
                     " Supplier             ", " Return To Main Menu  ")) {
    case 1:
      return InventorySort::kName;
    case 2:
      return InventorySort::kCode;
    case 3:
      return InventorySort::kDept;
    case 4:
      return InventorySort::kSupplier;
    default:
      return std::nullopt;
  }
}

// The marked items, or all of them, of the current location after the
// printer test and the compressed-print check.
std::optional<Inventory> Prepared(App& app, unsigned fields, WeekSpan weeks = {}) {
  // Both tests come before the read, so no inventory is read when printing cannot go ahead, and
  // the second is skipped if the first fails. A failed test and a failed read look the same to the
  // callers, which then print nothing.
  if (!PrinterOk(app) || !CompressedOk(app)) return std::nullopt;
  Inventory inv;
  if (!ReadCurrent(app, fields, &inv, weeks)) return std::nullopt;
  return inv;
}

// The suppliers of the inventory, each once, in order, in a pick list;
// "" on Escape or for the blank supplier.
std::string PickSupplier(App& app, const Inventory& inv) {
  ui::PLSWAIT(app, true, " Getting List Of Suppliers...");
  // The set drops repeats and sorts by byte value: ACME, BOLT CO, ACME becomes ACME, BOLT CO.
  // Names that differ in case or padding count as different suppliers.
  std::set<std::string> unique;
  for (const Item& i : inv.items) unique.insert(i.supplier);
  std::vector<std::string> suppliers(unique.begin(), unique.end());
  ui::PLSWAIT(app, false);
  // C7 may change the colours, so the caller's are kept here and put back once the box is gone,
  // ahead of both returns.
  const term::ColourSetting caller = app.colour();
  if (app.CM) ui::C7(app);
  const std::string box = ui::MAKEBOX(app, 5, 27, 17, 52, "N/W");
  widgets::ListPicker picker(7, 29, 16, 50, suppliers);
  // Run answers 0 for no choice and otherwise a position counted from 1, hence the subtraction
  // below: 2 picks suppliers[1].
  const int chosen = picker.Run(app.ui(), "SUPPLIERS", "SUPPLIER", 1);
  ui::UNBOX(app, box);
  app.colour() = caller;
  if (chosen == 0) return "";
  const std::string& supplier = suppliers[static_cast<size_t>(chosen - 1)];
  // Trimming serves only the blank test; the name goes back as stored, padding included.
  return value::AllTrim(supplier).empty() ? "" : supplier;
}

}  // namespace

void SUPPLIERS(App& app) {
  ClearBelowMenu(app, 20);
  if (!PrinterOk(app)) return;
  const std::optional<bool> one = Ask(app, "  Print For One Supplier Or All Suppliers ?",
                                      " One Supplier ", " All Suppliers ");
  if (!one) return;
  // The inventory is read before a supplier is chosen because the pick list is built from it; the
  // same rows then feed the report.
  Inventory inv;
  if (!ReadCurrent(app, kSupplier | kVendCode | kWholesale, &inv)) return;
  std::string supplier;
  bool by_supplier = false;
  if (*one) {
    supplier = PickSupplier(app, inv);
    if (supplier.empty()) return;
  } else {
    // The current order changes only the wording of the question and its second button. Either way
    // true sorts by supplier and false does not.
    const bool by_code = CodeOrder(CurrentOrder(app));
    const std::optional<bool> answer =
        by_code ? Ask(app, "  Sort By Supplier Or By Item Code ?", " Supplier ",
                      " Item Code ")
                : Ask(app, "  Sort By Supplier Or By Item Name ?", " Supplier ",
                      " Item Name ");
    if (!answer) return;
    by_supplier = *answer;
  }
  // An empty `supplier` here can only mean all suppliers, since the one-supplier path has already
  // left on an empty pick.
  if (!CompressedOk(app)) return;
  PrintWide(app, SuppliersReport(SettingOf(app), supplier, by_supplier, std::move(inv)));
}

// All the questions come first and the inventories are read only after the printer tests, so
// leaving at a question costs no inventory read.
void ONHAND(App& app) {
  ClearBelowMenu(app);
  if (!Remind(app, MarkedReminder(kOnThisReport))) return;
  InventoryChoice choice;
  const Result<int64_t> locations = data::LocationCount(ui::WhereOf(app));
  if (locations.ok() && *locations > 1) {
    const std::optional<bool> current =
        Ask(app, "  Report The Current Location Or All Locations ? ",
            " Current Location ", " All Locations ");
    if (!current) return;
    // The first button is the current location, so the answer has to be turned round: true gives
    // all_locations false. In the same way Combine Figures gives show_locations false.
    choice.all_locations = !*current;
    if (choice.all_locations) {
      const std::optional<bool> combine =
          Ask(app, " Combine Figures Or Show Each Location ? ", " Combine Figures ",
              " Show Location ");
      if (!combine) return;
      choice.show_locations = !*combine;
    }
  }
  const std::optional<InventorySort> sort = AskInventorySort(app);
  if (!sort) return;
  choice.sort = *sort;
  if (!PrinterOk(app) || !CompressedOk(app)) return;
  // Both routes end in this one list, so the report is built the same way whether the items come
  // from one location, from several, or combined.
  std::vector<Item> items;
  if (choice.all_locations) {
    if (!ReadAllLocations(app, &items)) return;
    if (!choice.show_locations) {
      ui::Say(app, 0, 0, value::PadRight("Combining Inventory Data", term::kCols));
      items = CombineLocations(std::move(items));
    }
  } else {
    Inventory inv;
    if (!ReadCurrent(app, kInventoryFields, &inv)) return;
    items = std::move(inv.items);
  }
  PrintWide(app, InventoryReport(SettingOf(app), choice, std::move(items)));
}

void AUDIT(App& app) {
  if (!Remind(app, {"Reminder - Only Items That Are Marked And",
                    "That Have An Onhand Quantity Greater Than",
                    "Zero Are Included On This Report. You Can",
                    "Use The SET MARKS Command To Mark Some Or",
                    "All Of The Items In Your Inventory. Press",
                    "ESC To Quit Or Any Other Key To Continue."})) {
    return;
  }
  // Ask keeps NO apart from Escape: NO still prints, without departments, while Escape leaves
  // before the printer is tested.
  const std::optional<bool> by_dept =
      Ask(app, "  Do You Want The Report Listed By Department ? ", " YES ", " NO ");
  if (!by_dept) return;
  std::optional<Inventory> inv = Prepared(app, kCost | kPrice | kOnHand | kMarkedOnly);
  if (inv) PrintWide(app, ValuesReport(SettingOf(app), *by_dept, std::move(*inv)));
}

void LOWSTOCK(App& app) {
  const int test =
      ui::MENU_V(app, "\xB4 SELECT \xC3", " Look For Onhand Less Than Base Stock      ",
                 " Look For Onhand Less Than Re-order Points ",
                 " Look For Both                             ",
                 " Quit                                      ");
  // The answer goes to LowStockReport unchanged: 1 is base stock, 2 re-order points, 3 both. Quit
  // is 4 and leaves, as does any answer outside 1 to 3.
  if (test < 1 || test > 3) return;
  std::optional<Inventory> inv = Prepared(app, kOnHand | kBase | kOrders);
  if (inv) PrintWide(app, LowStockReport(SettingOf(app), test, std::move(*inv)));
}

void OVERSTOCK(App& app) {
  // The weekly figures are read for a span that starts at week 1 and ends one past the number
  // OverstockWeek gives for today: an answer of 8 makes it {1, 9}.
  std::optional<Inventory> inv =
      Prepared(app, kCost | kOnHand | kBase | kOrders | kBackorder | kWeeks,
               {1, OverstockWeek(app.clock().Today()) + 1});
  if (inv) PrintWide(app, OverstockReport(SettingOf(app), std::move(*inv)));
}

void ORDSOPEN(App& app) {
  if (!Remind(app, {"Reminder - Only Items That Are Marked And Which",
                    "Have An On-Order Quantity Greater Than Zero",
                    "Will Be Included On This Report. Press ESCAPE",
                    "To Cancel Or Any Other Key To Continue."})) {
    return;
  }
  std::optional<Inventory> inv =
      Prepared(app, kSupplier | kOrders | kDates | kMarkedOnly);
  if (inv) PrintWide(app, OnOrderReport(SettingOf(app), std::move(*inv)));
}

void ORDSRECVD(App& app) {
  if (!Remind(app, {"Reminder - Only Items That Are Marked Will",
                    "Be Included On This Report. Press ESCAPE",
                    "To Cancel Or Any Other Key To Continue."})) {
    return;
  }
  // Prepared does not fit here, because the sorting question stands between the printer tests and
  // the read.
  if (!PrinterOk(app) || !CompressedOk(app)) return;
  // Anything but the first button, Escape included, lists by supplier.
  const bool current = ui::MSG_YN(app, " Print By Current Sorting Order Or By Supplier?",
                                  " CURRENT ORDER ", " SUPPLIER ");
  Inventory inv;
  if (!ReadCurrent(app, kSupplier | kWholesale | kPrice | kOrders | kDates | kMarkedOnly,
                   &inv))
    return;
  // The report's flag asks for supplier order, so the answer is reversed: CURRENT ORDER makes
  // `current` true and passes false.
  PrintWide(app, ReceivedReport(SettingOf(app), !current, std::move(inv)));
}

void PLIST(App& app) {
  ClearBelowMenu(app);
  if (!Remind(app, {"Reminder - Only Marked Items Are Included",
                    "On The List. You Can Use The SET MARKS",
                    "Command To Mark Some Or All Of The Items",
                    "In Your Inventory. Press ESCAPE To Cancel",
                    "Or Any Other Key To Continue."})) {
    return;
  }
  // CompressedOk is not called, because this list is printed without the wide option.
  if (!PrinterOk(app)) return;
  const std::optional<bool> by_dept =
      Ask(app, " Do You Want The List Sorted By Department ?", " YES ", " NO ");
  if (!by_dept) return;
  Inventory inv;
  if (!ReadCurrent(app, kPrice | kOnHand | kTaxes | kMarkedOnly, &inv)) return;
  (void)PrintReport(app, PriceListReport(SettingOf(app), *by_dept, std::move(inv)),
                    {.reset = false, .wait = " Printing List - ESCAPE To Cancel "});
}

void CATALOG(App& app) {
  if (!Remind(app, MarkedReminder("In The Output. You Can Use The SET MARKS"))) return;
  // The printer is tested before the question and the read, so a failed test ends the procedure
  // before either. As with the price list, there is no compressed-print check.
  if (!PrinterOk(app)) return;
  const std::optional<bool> by_dept =
      Ask(app, "  Do You Want The Items Sorted By Dept. ?", " YES ", " NO ");
  if (!by_dept) return;
  Inventory inv;
  if (!ReadCurrent(app, kPrice | kNotes | kMarkedOnly, &inv)) return;
  (void)PrintReport(app, CatalogueReport(SettingOf(app), *by_dept, std::move(inv)),
                    {.reset = false, .wait = " Creating Catalogue - ESCAPE To Cancel "});
}

}  // namespace vantor::reports
