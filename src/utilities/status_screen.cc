/*
 * Reads the figures of the current location, shows them in a box and lets the user edit two
 * printer commands below them. STATUS drives the steps: inventory and configuration are read
 * before anything is drawn, the form edits a Commands held in memory, ControlString turns each
 * field into printer bytes or blanks it, and the Commands is written back last. That order
 * matters, since a rejected command must already be blank when it is saved. The configuration is
 * opened once to read and again to write, so it is not held open while the user types.
 */
#include "utilities/status_screen.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/version.h"
#include "data/files.h"
#include "platform/device/file_services.h"
#include "platform/table/table.h"
#include "platform/term/grid.h"
#include "platform/value/date.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::utilities {
namespace {

using table::Table;

// A field this wide starting at column 4 ends at column 73, inside the box drawn to column 77.
constexpr int kCommandWidth = 70;

// The figures of the inventory; all blank when it could not be read.
struct InventoryFigures {
  std::string items, marked, updated;
};

Status ReadFigures(App& app, InventoryFigures* out) {
  table::OpenOptions options = ui::WhereOf(app).open_options();
  options.read_only = true;
  auto t = Table::Open(ui::WhereOf(app).Find(app.LISTFL + ".DBF"), options);
  if (!t.ok()) return t.status();
  Table& inv = **t;
  int64_t marked = 0;
  // Goes through the records by number with no test for deletion, so a record marked deleted
  // counts in both figures. With three records flagged T, blank and T, items is 3 and marked is 2.
  for (int64_t r = 1; r <= inv.RecCount(); ++r) {
    VANTOR_RETURN_IF_ERROR(inv.GoTo(r));
    Result<value::Value> flag = inv.Get("PRTFLAG");
    if (!flag.ok()) return flag.status();
    if (flag->logical()) ++marked;
  }
  out->items = std::to_string(inv.RecCount());
  out->marked = std::to_string(marked);
  out->updated = value::DTOC(inv.LastUpdate(), app.ui().century);
  // A failing close counts as a failed read, although the figures are filled in by now.
  return inv.Close();
}

InventoryFigures Figures(App& app) {
  InventoryFigures figures;
  if (app.Retrying(
          "Cannot read " + app.LISTFL, [&] { return ReadFigures(app, &figures); },
          true) != App::Outcome::kDone) {
    // Returns fresh blanks rather than the local figures, which a read that failed on closing may
    // have filled.
    return {};
  }
  return figures;
}

template <typename T>
std::string Figure(const Result<T>& r) {
  // The caller adds the unit, so a failed query reads "unknown KB" or "unknown Bytes".
  return r.ok() ? std::to_string(*r) : "unknown";
}

// The two printer commands of the first configuration record, 70 wide.
struct Commands {
  std::string compress = std::string(kCommandWidth, ' ');
  std::string reset = std::string(kCommandWidth, ' ');
};

Status ReadCommands(App& app, Commands* out) {
  const data::DataDir where = ui::WhereOf(app);
  auto t = Table::Open(where.Find(data::kConfigTable), where.open_options());
  if (!t.ok()) return t.status();
  // With no record in the configuration the commands keep their 70 blanks and the read still
  // succeeds.
  if ((*t)->RecCount() > 0) {
    Result<value::Value> compress = (*t)->Get("P_COMPRESS");
    Result<value::Value> reset = (*t)->Get("P_RESET");
    if (!compress.ok()) return compress.status();
    if (!reset.ok()) return reset.status();
    // Set only after both fields were read, so a failure on either leaves both commands as they
    // were.
    out->compress = value::PadRight(compress->text(), kCommandWidth);
    out->reset = value::PadRight(reset->text(), kCommandWidth);
  }
  return (*t)->Close();
}

Status WriteCommands(App& app, const Commands& commands) {
  const data::DataDir where = ui::WhereOf(app);
  auto t = Table::Open(where.Find(data::kConfigTable), where.open_options());
  if (!t.ok()) return t.status();
  // An empty configuration gets no record here; the edited commands then last only in XP_COMPRES
  // and XP_RESET.
  if ((*t)->RecCount() > 0) {
    VANTOR_RETURN_IF_ERROR(
        (*t)->Put("P_COMPRESS", value::Value::Char(commands.compress)));
    VANTOR_RETURN_IF_ERROR((*t)->Put("P_RESET", value::Value::Char(commands.reset)));
  }
  return (*t)->Close();
}

// The control string of a command field: "" for a blank field; a field
// whose command cannot be read (MAKEPSTRIN has said so) is blanked.
std::string ControlString(App& app, std::string& field) {
  const std::string codes = value::AllTrim(field);
  if (codes.empty()) return "";
  std::string bytes = ui::MAKEPSTRIN(app, codes);
  if (bytes.empty()) field = std::string(kCommandWidth, ' ');
  return bytes;
}

void DrawScreen(App& app, const InventoryFigures& inv) {
  ui::Say(app, 3, 1, app.BOXLINE2);
  app.grid().Fill(4, 0, 21, term::kCols - 1, ' ', app.colour().standard());
  ui::MAKEBOX(app, 5, 2, 23, 77, "n/w");
  ui::C4(app);
  // Rows 18 and 21 are left out because STATUS places the two edit fields there, each under its
  // label.
  const struct {
    int row;
    std::string text;
  } kLines[] = {
      {7, "Current Location..: " + app.XLOC},
      {8, "Number Of Items...: " + inv.items},
      {9, "Number Marked.....: " + inv.marked},
      {10, "Current Sorting...: " + SortingName(app.INDXFL)},
      {11, "Last Updated On...: " + inv.updated},
      {12, "Memory Available..: " + Figure(device::FreeMemoryKb()) + " KB"},
      {13,
       "Free Disk Space...: " + Figure(device::FreeDiskBytes(app.data_dir())) + " Bytes"},
      {14, "Printer On........: " + PrinterState(app)},
      {15, "Program Version...: " + std::string(core::kProgramVersion)},
      {17, "Printer Command For Condensed Print (F1 For Help):"},
      {19, std::string(72, '\xC4')},
      {20, "Printer Command For Normal Print:"},
  };
  for (const auto& line : kLines) ui::Say(app, line.row, 4, line.text);
}

}  // namespace

// The name is searched, not compared, so the location's prefix does not matter: "SL1CODE" gives
// "Numeric Code". The first match wins, and an empty name falls through to "Unsorted".
std::string SortingName(std::string_view indxfl) {
  if (indxfl.find("NAME") != std::string_view::npos) return "Product Name";
  if (indxfl.find("CODE") != std::string_view::npos) return "Numeric Code";
  if (indxfl.find("ALPHA") != std::string_view::npos) return "Alpha Code";
  return "Unsorted";
}

std::string PrinterState(App& app) {
  // Tested before the printer, so redirected output is reported even when the printer is missing
  // or not ready.
  if (app.PRFILE) return "Print To File";
  return app.printer() != nullptr && app.printer()->Ready() ? "Yes" : "No";
}

void STATUS(App& app) {
  const InventoryFigures inv = Figures(app);
  // Blank figures alone do not tell an unreadable inventory, which still gets its screen, from a
  // program that is quitting.
  if (app.quitting()) return;
  Commands commands;
  // Done before drawing, so giving up here leaves the screen untouched.
  if (!app.RetryOrSkip("Cannot read the printer commands in RETAILER.CFG",
                       [&] { return ReadCommands(app, &commands); })) {
    return;
  }
  DrawScreen(app, inv);
  ui::CURSON(app);
  app.ui().confirm = true;
  widgets::Form form;
  form.Add({.row = 18, .col = 4, .var = &commands.compress, .name = "P_COMPRESS"});
  form.Add({.row = 21, .col = 4, .var = &commands.reset, .name = "P_RESET"});
  form.Read(app.ui(), "STATUS");
  ui::CURSOFF(app);
  app.ui().confirm = false;
  // Must come before the save: for "abc" MAKEPSTRIN gives no bytes, the field is blanked, and the
  // blanks are what gets stored. The fields are passed by reference for this.
  app.XP_COMPRES = ControlString(app, commands.compress);
  app.XP_RESET = ControlString(app, commands.reset);
  // The result is not needed: the control strings are already set, and the screen is cleared
  // whether or not the save succeeded.
  app.RetryOrSkip("Cannot save the printer commands in RETAILER.CFG",
                  [&] { return WriteCommands(app, commands); });
  ui::C1(app);
  // Follows C1 because the fill takes the standard colour in force at this moment.
  app.grid().Fill(4, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
}

}  // namespace vantor::utilities
