// The setup menu, its printer-output and bonus-points choices, and the
// settings loaded again afterwards.
#include "pos/setup/setup.h"

#include <algorithm>

#include "data/files.h"
#include "platform/device/device_settings.h"
#include "platform/value/text.h"
#include "pos/fields.h"
#include "pos/setup/setup_form.h"
#include "ui/entry.h"
#include "ui/help.h"
#include "ui/keys.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::pos {
namespace {

namespace key = term::key;

// The bonus-points settings: NO switches the program off, YES on with
// its figures asked for.
void BonusPoints(App& app, Pos& pos) {
  // A reference into `pos`, so what is assigned to it holds for this visit even if writing
  // POINTS.MEM is skipped.
  PointsSettings& p = pos.points;
  if (!ui::MSG_YN(app, " Use Bonus Points Program ?")) {
    p.on = false;
    (void)app.RetryOrSkip("Cannot write POINTS.MEM", [&] { return SavePoints(app, p); });
    ui::MSG(app, std::string("The Bonus Points Program Is Turned ") + " OFF.");
    return;
  }
  const term::ScopedBinding help(app.keyboard(), key::kF1, ui::HelpHandler(app));
  // Kept so that the caller's mode comes back after the questions. With confirm on, a filled field
  // waits for Enter.
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  // Editing works on a copy, so the settings in use stay as they were when the input ends early.
  PointsSettings typed = p;
  // Escape does not cancel: the questions are asked again until they are left another way or the
  // program is quitting.
  do {
    ui::ONE_READ(app, "SETUP",
                 {{"Point Factor (F1 For Help):", &typed.factor, "DP_FACTOR", "9.99"},
                  {"Discount Threshold:", &typed.threshold, "DP_THRESHO", "99999"},
                  {"Discount Rate:", &typed.rate, "DP_RATE", "99.99"},
                  {"Print Total Points?:", &typed.print, "DP_PRINT", "Y"}});
  } while (app.keyboard().LastKey() == key::kEscape && !app.quitting());
  app.ui().confirm = confirm;
  if (app.keyboard().LastKey() == key::kEof) return;
  // Switched on only now that the figures are there, and taken over together with them.
  typed.on = true;
  p = typed;
  (void)app.RetryOrSkip("Cannot write POINTS.MEM", [&] { return SavePoints(app, p); });
}

}  // namespace

std::optional<std::string> PortRefusal(std::string_view typed, bool drawer) {
  const std::string name = value::AllTrim(typed);
  if (name.empty()) return std::nullopt;
  const std::optional<device::Port> port = device::ParsePort(name);
  // Being a port name the device layer knows is not enough. COM1, for example, is accepted for the
  // drawer but refused for the slip printer.
  const bool ok =
      port &&
      (*port == device::Port::kLpt1 || *port == device::Port::kLpt2 ||
       *port == device::Port::kLpt3 ||
       (drawer && (*port == device::Port::kCom1 || *port == device::Port::kCom2)));
  if (ok) return std::nullopt;
  return drawer ? "Use LPT1, LPT2, LPT3, COM1 Or COM2 - Or Leave It Blank."
                : "Use LPT1, LPT2 Or LPT3 - Or Leave It Blank.";
}

int64_t HighestInvoiceNumber(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  if (!where.Exists(data::kInvoiceTable)) return 0;
  workarea::WorkAreas& areas = app.areas();
  const int before = areas.current();
  // The start-number check calls this while the setup form has RETLOC.DBF open, so the search
  // needs its own work area and must give back the earlier one.
  areas.SelectFree();
  workarea::Area& area = areas.Current();
  int64_t highest = 0;
  if (area.Use(where.Find(data::kInvoiceTable)).ok()) {
    // Reads every record, since the highest number need not be in the last one. A table that
    // cannot be opened gives 0, and a read error ends the search with the highest number so far.
    for (Status s = area.GoTop(); s.ok() && !area.Eof(); s = area.Skip()) {
      highest = std::max(highest, NumberOf(area, "INV_NO").ToInt64());
    }
  }
  (void)area.Close();
  (void)areas.Select(before);
  return highest;
}

void SETUP(App& app, Pos& pos) {
  workarea::WorkAreas& areas = app.areas();
  const int before = areas.current();
  areas.SelectFree();
  workarea::Area& area = areas.Current();
  const bool opened = app.RetryOrSkip("Cannot open RETLOC.DBF", [&] {
    return area.Use(ui::WhereOf(app).Find(data::kLocationTable));
  });
  // Each way out of SETUP calls this once, so that the caller gets its work area back.
  const auto close = [&] {
    (void)area.Close();
    (void)areas.Select(before);
  };
  if (!opened) return close();
  // Record numbers start at 1, so 0 means that the location was not found.
  int64_t record = 0;
  for (Status s = area.GoTop(); s.ok() && !area.Eof(); s = area.Skip()) {
    if (TextOf(area, "LOC") == app.XLOC) {
      record = area.RecNo();
      break;
    }
  }
  if (record == 0) {
    close();
    ui::MSG(app, "Data File Error - " + app.XLOC + " Not Found", "In RETLOC.DBF");
    (void)areas.CloseAll();
    return;
  }
  const int choice = ui::MENU_V(app, "\xB4 SETUP TYPE \xC3", " Select Printer Output ",
                                " Change Control Codes  ", " Bonus Points Program  ",
                                " Other Configurations  ", " Quit                  ");
  // Escape counts as 0 and falls to the default case, as Quit does, so nothing is stored.
  switch (ui::Escaped(app) ? 0 : choice) {
    case 1: {
      const int type =
          ui::MENU_V(app, "\xB4 SELECT PRINTER OUTPUT \xC3", "         Invoices        ",
                     "        Sales Slip       ", "   Audit Trail Of Sales  ",
                     "           None          ");
      if (type == 0 || ui::Escaped(app)) break;
      const bool stored = app.RetryOrSkip("Cannot store the printer output", [&] {
        Status s = area.GoTo(record);
        // The menu position itself is stored: Invoices is 1, Sales Slip 2 and None 4. Reordering
        // the menu would change the meaning of values already in the table.
        if (s.ok()) s = area.Put("PRTYPE", value::Value::Number(type));
        if (s.ok()) s = area.Commit();
        // Drops a half-made change, so that neither a retry nor the close carries it along.
        if (!s.ok()) area.DiscardChanges();
        return s;
      });
      // The running settings follow only when the table was written, so the two stay in step.
      if (stored) pos.XPRTYPE = type;
      break;
    }
    case 2:
    case 4: {
      (void)area.GoTo(record);
      EditSettings(
          app, area,
          choice == 2 ? SettingsForm::kControlCodes : SettingsForm::kOtherConfigurations);
      // The form needs the table open on the location's record, so it is closed only now, before
      // the settings are loaded again.
      close();
      // What the sale-entry screen chose for this visit stays.
      const int prtype = pos.XPRTYPE;
      ReadLocationSettings(app, pos);
      pos.XPRTYPE = prtype;
      return;
    }
    case 3:
      // The bonus-points settings live in POINTS.MEM, so the location table need not stay open
      // during the questions.
      close();
      BonusPoints(app, pos);
      return;
    default:
      break;
  }
  close();
}

}  // namespace vantor::pos
