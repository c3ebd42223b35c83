/*
 * Leads the user from a reminder and the choice of printer to a finished label run. Both branches
 * work alike: a menu picks the kind of label, a chooser builds a LabelRun with its copy rule or
 * count, the inventory is opened, and the printer is switched on just for the printing. Going back
 * is told by empty optionals or by ui::Escaped, which has to be read before the next question is
 * asked. Errors gather in the run and are shown once the printer is off.
 */
#include <optional>
#include <string>
#include <vector>

#include "labels/dot_matrix.h"
#include "labels/labels.h"
#include "labels/laser.h"
#include "labels/run.h"
#include "platform/term/grid.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/tables.h"

namespace vantor::labels {
namespace {

constexpr std::string_view kNotReady = "  Printer Not Ready - Do You Want To Try Again ?";
constexpr std::string_view kSelect = "\xB4 SELECT \xC3";

// Reads the fixed count in the one-field window; nullopt on Escape or a
// count below 1.
std::optional<Decimal> ReadCount(App& app, std::string_view procedure,
                                 std::string_view name) {
  // The window opens with 1 in the field and writes the entry back through the pointer. The
  // three-digit picture keeps it to 999, and an entry of 0 is refused below.
  Decimal count(1);
  ui::ONE_READ(app, procedure,
               {{"Copies Of Each Label (1-999) ", &count, std::string(name), "999"}});
  if (ui::Escaped(app) || count < Decimal(1)) return std::nullopt;
  return count;
}

// Opens the current inventory in the user's sort order at its top.
bool OpenInventory(App& app) {
  std::vector<std::string> names;
  // The user's index goes to the front of the list, and the loop skips it so that it is not named
  // twice.
  if (!app.INDXFL.empty()) names.push_back(app.INDXFL);
  for (const std::string& n : ui::InventoryIndexNames(app)) {
    if (n != app.INDXFL) names.push_back(n);
  }
  return app.RetryOrSkip("Cannot open " + app.LISTFL, [&] {
    Status s = ui::UseInventory(app, names);
    // Printing starts at the current record, so going to the top is part of opening, and a retry
    // repeats both steps.
    return s.ok() ? app.areas().Current().GoTop() : s;
  });
}

// Printer output on and the screen's echo off for a run, and back.
void PrinterOn(device::PrintChannel& channel) {
  (void)channel.SetPrinter(true);
  // With the echo left on, the labels would also be written over the screen.
  channel.set_console(false);
}
Status PrinterOff(device::PrintChannel& channel) {
  Status s = channel.SetPrinter(false);
  // The echo comes back even if switching the printer off failed; otherwise the message about that
  // failure could not rely on the screen.
  channel.set_console(true);
  return s;
}

// Says what stopped a run: the printer failing, or the inventory.
void ReportFailure(App& app, const LabelRun& run, const Status& ending) {
  // An error met during the run comes first, as a failure to switch off may just follow from it.
  // If both are good, nothing is shown.
  const Status s = !run.status().ok() ? run.status() : ending;
  if (!s.ok()) (void)app.ShowError("Cannot print the labels", s, {});
}

// How many labels each item gets: nullopt when the user went back.
std::optional<LabelRun> ChooseDotMatrixCount(App& app, device::PrintChannel& channel) {
  const int how =
      ui::MENU_V(app, "\xB4 NUMBER OF LABELS \xC3", " For Each Item In Last Shipment ",
                 " For Each Item On Hand          ", " Choose A Number  (1 - 999)     ",
                 " Return To Main Menu            ");
  LabelRun run(channel);
  if (how == 1) {
    LMSG1(app);
    run.rule = CopyRule::kLastShipment;
  } else if (how == 2) {
    LMSG2(app);
    run.rule = CopyRule::kOnHand;
  } else if (how == 3) {
    std::optional<Decimal> count = ReadCount(app, "LAB", "XCOPIES");
    if (!count) return std::nullopt;
    // An entered count goes into LCOUNT and no notice is shown, since the user has just given the
    // number.
    run.LCOUNT = *count;
  } else {
    return std::nullopt;
  }
  // Covers the notices of LMSG1 and LMSG2, which return nothing themselves; Escape there means the
  // user does not want that many labels.
  if (ui::Escaped(app)) return std::nullopt;
  return run;
}

// The label position tests before a dot-matrix run; false on Escape.
bool TestPosition(App& app, LabelRun& run, bool bins) {
  // Dereferenced without a check, so the caller must have made sure that there is a printer.
  device::PrintChannel& channel = *app.printer();
  bool again =
      ui::MSG_YN(app, "  Do You Want To Test The Label Position In The Printer ?");
  while (!ui::Escaped(app) && again) {
    // The printer is on just for the pattern, so that the question that follows goes to the screen
    // and not onto the labels.
    PrinterOn(channel);
    PrintTestPattern(run, bins);
    const Status s = PrinterOff(channel);
    if (!run.status().ok() || !s.ok()) {
      ReportFailure(app, run, s);
      return false;
    }
    again = ui::MSG_YN(app, "  Do You Want To Test The Label Position Again ?");
  }
  // "No" goes on to the labels; Escape at either question gives up the run.
  return !ui::Escaped(app);
}

// One dot-matrix run; whether LAB goes back to its menu afterwards.
bool DotMatrixRun(App& app, bool bins) {
  device::PrintChannel* channel = app.printer();
  if (channel == nullptr) return false;
  std::optional<LabelRun> run = ChooseDotMatrixCount(app, *channel);
  if (!run) return false;
  // Output to a disk file has no printer to make ready and no label stock to line up, so both
  // steps are left out.
  if (!app.PRFILE) {
    if (!ui::PrinterReady(app, kNotReady)) return false;
    if (!TestPosition(app, *run, bins)) return false;
  }
  ui::PLSWAIT(app, true, " Printing - Press ESC To Cancel");
  // Opening comes before the printer is switched on, so a message about a failed open stays off
  // the labels.
  if (!OpenInventory(app)) {
    ui::PLSWAIT(app, false);
    return false;
  }
  PrinterOn(*channel);
  workarea::Area& area = app.areas().Current();
  const DotEnd end = bins ? PrintBinLabels(app, *run, area, app.INDXFL == app.NAMEINDX)
                          : PrintTags(app, *run, area);
  const Status ending = PrinterOff(*channel);
  // The area is closed however the printing ended. A close error is kept only if reading had none,
  // so the earlier cause is the one reported.
  if (Status s = area.Close(); !s.ok() && run->read_status.ok()) run->read_status = s;
  ui::PLSWAIT(app, false);
  ReportFailure(app, *run, ending);
  // A last row with blank slots counts as an end too: 4 tags fill one row and start another, and
  // LAB then returns to its caller instead of its menu.
  return end == DotEnd::kComplete && run->status().ok() && ending.ok();
}

// The laser run's copy rule and count; nullopt to go back to the menu.
std::optional<LabelRun> ChooseLaserCount(App& app, device::PrintChannel& channel) {
  LabelRun run(channel);
  const bool last = ui::MSG_YN(
      app, " Do You Want To Print Labels For Each Item In The Last Shipment ?");
  // MSG_YN returns just yes or no, so Escape has to be asked for separately before the answer is
  // used.
  if (ui::Escaped(app)) return std::nullopt;
  if (last) {
    LMSG1(app);
    run.rule = CopyRule::kLastShipment;
  } else {
    const bool on_hand =
        ui::MSG_YN(app, " Do You Want To Print Labels For Each Item On Hand ?");
    if (ui::Escaped(app)) return std::nullopt;
    if (on_hand) {
      LMSG2(app);
      run.rule = CopyRule::kOnHand;
    } else {
      std::optional<Decimal> count = ReadCount(app, "LASERLABEL", "LCOUNT");
      if (!count) return std::nullopt;
      run.LCOUNT = *count;
    }
  }
  if (ui::Escaped(app)) return std::nullopt;
  return run;
}

// The values are the positions in LASERLABEL's menu, which casts the choice to this type;
// reordering either one means changing the other.
enum class LaserKind { kTags = 1, kBins = 2, kBarCodes = 3 };

void LaserRun(App& app, LabelRun& run, LaserKind kind, bool manual) {
  device::PrintChannel& channel = *app.printer();
  ui::PLSWAIT(app, true, " Printing - Press ESCAPE To Cancel ");
  if (!OpenInventory(app)) {
    ui::PLSWAIT(app, false);
    return;
  }
  PrinterOn(channel);
  // The set-up has to go out after the printer is on and before any label text.
  run.out.Print(LaserSetUp(manual));
  // The starting position depends on the label: row 3 for large bar codes, row 1 for small ones
  // and for bin labels. Price tags replace both values below, with row 0 and column 4.
  run.ROW = kind == LaserKind::kBarCodes && !run.SMALLCODE ? 3 : 1;
  run.COL = 2;
  run.DONE = false;
  if (kind == LaserKind::kTags) {
    run.out.Print(PITCH15);
    run.ROW = 0;
    run.COL = 4;
    AL_LABEL(app, run, kPriceTags);
  } else if (kind == LaserKind::kBins) {
    AL_LABEL(app, run, kBinLabels);
  } else {
    BCODE(app, run);
  }
  // The reset is printer output as well, so it must be sent before PrinterOff.
  run.out.Print(LaserReset());
  const Status ending = PrinterOff(channel);
  ReportFailure(app, run, ending);
}

}  // namespace

// Gives no answer back: callers look at ui::Escaped afterwards to see whether the user agreed.
void LMSG1(App& app) {
  ui::MSG(app, "This will print labels for every item in your inventory",
          "that is Marked. The number of labels printed for each item",
          "will be the number shown in your records as having been",
          "received in the last shipment. It is therefore possible",
          "that a large number of labels will be printed.", " ",
          "Press ESCAPE if this is NOT what you wish to do. Press any",
          "other key to proceed.");
}

// Answered in the same way as LMSG1.
void LMSG2(App& app) {
  ui::MSG(app, "This will print labels for every item in your inventory",
          "that is Marked. The number of labels printed for each item",
          "will be the ONHAND quantity. It is therefore possible",
          "that a large number of labels will be printed. Use this",
          "when you add new product to your inventory and need labels",
          "for all of the new stock.", " ",
          "Press ESCAPE if this is NOT what you wish to do. Press any",
          "other key to proceed.");
}

// Returns to its menu after each run, whatever its outcome, and also when a choice is refused or
// the user backs out of the count or the paper feed.
void LASERLABEL(App& app) {
  device::PrintChannel* channel = app.printer();
  if (channel == nullptr) return;
  for (;;) {
    bool small = true;
    const int choice =
        ui::MENU_V(app, kSelect, " Price Tags       ", " Bin Labels       ",
                   " Code39 Bar Codes ", " Quit             ");
    // Quit is choice 4, and leaving the menu without a choice falls outside 1 to 3 as well.
    if (choice < 1 || choice > 3) return;
    const auto kind = static_cast<LaserKind>(choice);
    if (kind == LaserKind::kBarCodes) {
      if (app.PRFILE) {
        ui::MSG(app, "Cannot Print Bar Codes To A Disk File");
        continue;
      }
      // The first button stands for yes, so SMALL gives true.
      small = ui::MSG_YN(app, " Do You Want Small Or Large Bar Code Labels ?", " SMALL ",
                         " LARGE ");
    }
    // Unlike a cancelled count, giving up on the printer leaves the laser menu altogether.
    if (!ui::PrinterReady(app, kNotReady)) return;
    std::optional<LabelRun> run = ChooseLaserCount(app, *channel);
    if (!run) continue;
    // The size was asked before the run existed, so it is carried over here; LaserRun needs it for
    // the starting row.
    run->SMALLCODE = small;
    const bool manual =
        ui::MSG_YN(app, " Do You Want To Feed Labels Manually Of From The Paper Tray ?",
                   " MANUAL ", " TRAY ");
    if (ui::Escaped(app)) continue;
    LaserRun(app, *run, kind, manual);
  }
}

void LAB(App& app) {
  app.grid().Fill(4, 0, term::kRows - 1, term::kCols - 1, ' ', app.colour().standard());
  ui::Say(app, 3, 1, app.BOXLINE2);
  ui::MSG(app, "            REMINDER", " ", "Only Items Which Have Been Marked",
          "Will Be Included In The Printing", "Of Labels And Price Tags. Press",
          "ESCAPE If You Want To Return To", "The Main Menu.");
  if (ui::Escaped(app)) return;
  // DOT MATRIX is the yes button, so the laser menu is the branch for the other answer.
  if (!ui::MSG_YN(app, "Which Kind Of Printer Are You Using To Print Labels ?",
                  " DOT MATRIX ", " LASERJET ")) {
    LASERLABEL(app);
    return;
  }
  for (;;) {
    const int choice =
        ui::MENU_V(app, kSelect, " Price Tags ", " Bin Labels ", " Quit       ");
    if (choice != 1 && choice != 2) return;
    // False ends LAB as well: Escape, an error, going back from the count menu or a last row of
    // tags with blank slots. Only a complete run shows the menu again.
    if (!DotMatrixRun(app, choice == 2)) return;
  }
}

}  // namespace vantor::labels
