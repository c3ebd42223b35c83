/*
 * Writes the sales figures of the open inventory to a text file, and lets the user pick a text
 * file to view. The export screen collects name, period and form before the output is written,
 * then hands them to a writer that needs no screen and can be called alone. The field list and the
 * line of column names are built by separate functions that must stay in step, since titles match
 * fields only by position. The inventory is opened once the name is settled, so each later way out
 * has to close it.
 */
#include "utilities/export/export.h"

#include <string>

#include "platform/device/file_services.h"
#include "platform/value/text.h"
#include "platform/workarea/area.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/file_chooser.h"
#include "ui/file_viewer.h"
#include "ui/keys.h"
#include "ui/location_pick.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::utilities {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// The chooser's title over the files.
constexpr const char* kFilesTitle =
    "FILE NAME\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4SIZE\xC4\xC4"
    "DATE\xC4\xC4\xC4\xC4\xC4\xC4TIME";

void ClearRows(App& app, int from, int to) {
  app.grid().Fill(from, 0, to, term::kCols - 1, ' ', app.colour().standard());
}

// "Jan", ... as the column names spell them.
std::string MonthName(const char* upper) {
  return std::string(1, upper[0]) + value::Lower(std::string(upper + 1));
}

// The form of the copy without names: kNamed when the user quit.
ExportForm AskFileType(App& app) {
  const std::string box = ui::ShowPanel(
      app, 14, 5, 22, 75, 7,
      {{16, "> Comma Delimited - Most common format. Makes a text file where"},
       {17, "  fields can vary in length and are separated by commas."},
       {18, "> System Data Format - Makes a file with fixed-length records."},
       {19, "  Character fields have trailing blanks and numeric fields have"},
       {20, "  leading blanks. Commonly refered to as type SDF files."}});
  ui::C1(app);
  // The choices count from 1; whatever is not 1 or 2 is taken as quitting, which the caller reads
  // from kNamed since this menu does not offer it.
  const int choice = ui::MENU_V(app, "\xB4 FILE TYPE \xC3", " Comma Delimited File ",
                                " System Data Format   ", " Quit                 ");
  ui::UNBOX(app, box);
  if (choice == 1) return ExportForm::kDelimited;
  if (choice == 2) return ExportForm::kFixed;
  return ExportForm::kNamed;
}

}  // namespace

// Weekly gives 5 + 53 = 58 fields, monthly 5 + 24 = 29. A change of order here needs the same
// change in ExportNameLine.
std::vector<std::string> ExportFields(Figures figures) {
  std::vector<std::string> fields = {"PROD", "PLU", "SIZE", "YTDTOTAL", "YTDGROSS"};
  if (figures == Figures::kWeekly) {
    for (int w = 1; w <= 53; ++w) fields.push_back("WK" + std::to_string(w));
  } else {
    for (const char* m : kMonths) fields.push_back(std::string(m) + "ACT");
    for (const char* m : kMonths) fields.push_back(std::string(m) + "LST");
  }
  return fields;
}

std::string ExportNameLine(Figures figures, int year) {
  std::string line = "\"Item\",\"Code\",\"Size\",\"Sold\",\"Gross\"";
  auto add = [&line](const std::string& name) { line += ",\"" + name + "\""; };
  if (figures == Figures::kWeekly) {
    for (int w = 1; w <= 53; ++w) add("W" + std::to_string(w));
  } else {
    const int yy = year % 100;
    // Year 2000 gives 2099 % 100 = 99, where yy - 1 would be -1; 2005 gives 2104 % 100 = 4.
    const int before = (year + 99) % 100;
    for (const char* m : kMonths) add(MonthName(m) + std::to_string(yy));
    for (const char* m : kMonths) add(MonthName(m) + std::to_string(before));
  }
  return line + "\r\n";
}

Status WriteExport(workarea::Area& inventory, const std::string& path, Figures figures,
                   ExportForm form, int year) {
  workarea::CopyOptions options;
  options.fields = ExportFields(figures);
  options.double_quotes = true;
  // The named and plain comma forms take the same path and differ only in this first line; the
  // fixed form has no line of names.
  if (form == ExportForm::kNamed) options.first_line = ExportNameLine(figures, year);
  return form == ExportForm::kFixed ? inventory.CopyToSdf(path, options)
                                    : inventory.CopyToDelimited(path, options);
}

void EXPORT(App& app) {
  ClearRows(app, 4, term::kRows - 1);
  ui::Say(app, 3, 1, app.BOXLINE2);
  std::string name = "SALES   ";
  if (!ui::AskOutputName(app, &name, ".DTA", "EXPORT", "EXPFL")) return;
  name = value::AllTrim(name);
  if (name.empty()) return;
  const std::string file = name + ".DTA";
  Result<fs::path> path = device::SafeJoin(app.data_dir(), file);
  if (!path.ok()) return;
  if (device::FileExists(*path)) {
    ui::BEEP(app);
    if (!ui::MSG_YN(app, "  Overwrite Existing " + file + " ?")) return;
  }
  if (!app.RetryOrSkip("Cannot open " + app.LISTFL,
                       [&] { return ui::UseInventory(app, {app.INDXFL}); })) {
    return;
  }
  workarea::Area& area = app.areas().Current();
  // Returns after the inventory is open go through this, or the work area would stay open behind
  // the screen.
  auto done = [&] { (void)app.areas().Close(); };
  const bool weekly = ui::MSG_YN(app, "  Export Weekly Or Monthly Sales Figures ?",
                                 " Weekly ", " Monthly ");
  // The bool alone cannot tell Escape from an answer, so Escape is tested after this question and
  // the next.
  if (ui::Escaped(app)) return done();
  // Printing to a file ends here, before the last questions, so it stays ended even when the user
  // then quits.
  ui::EndPrintToFile(app);
  const bool named = ui::MSG_YN(app, "  Use First Line For Field Names ?");
  if (ui::Escaped(app)) return done();
  const ExportForm form = named ? ExportForm::kNamed : AskFileType(app);
  // kNamed means quitting only when it comes from AskFileType; after a yes to the names it is a
  // real choice.
  if (!named && form == ExportForm::kNamed) return done();
  ui::PLSWAIT(app, true, " Writing To File " + file);
  // ResolvePath finds an existing file whatever its case, so `sales.dta` is replaced under its own
  // spelling and no second `SALES.DTA` appears.
  const Status written = WriteExport(area, device::ResolvePath(*path).string(),
                                     weekly ? Figures::kWeekly : Figures::kMonthly, form,
                                     app.clock().Today().Year());
  ui::PLSWAIT(app, false);
  done();
  if (!written.ok()) (void)app.ShowError("Cannot write " + file, written, {});
}

void FLBROWSE(App& app) {
  const bool txt =
      ui::MSG_YN(app, " Look For Files Ending with .TXT  Or .DOC ?", " TXT ", " DOC ");
  if (ui::Escaped(app)) return;
  const std::string mask = txt ? "*.TXT" : "*.DOC";
  Result<std::vector<device::DirEntry>> files = device::ListFiles(app.data_dir(), mask);
  if (!files.ok() || files->empty()) {
    ui::MSG(app, "No Files Of That Type Found");
    return;
  }
  ClearRows(app, 4, 21);
  ui::Say(app, 3, 1, app.BOXLINE2);
  const std::string box = ui::ShowPanel(app, 7, 2, 18, 23, 4,
                                        {{9, " VIEW A TEXT FILE"},
                                         {11, " Select A File To"},
                                         {12, " View Then Press"},
                                         {13, " ENTER Or ESCAPE"},
                                         {14, " To Cancel."}});
  ui::C1(app);
  const std::string chosen = ui::CHOOSEFL(app, mask, 8, 30, 22, "", true, kFilesTitle);
  const bool escaped = ui::Escaped(app);
  ui::UNBOX(app, box);
  // A one-letter name with its extension, `A.TXT`, has five characters; a shorter result is taken
  // as no choice.
  if (escaped || chosen.size() < 5) return;
  // The names are compared trimmed and in capitals, and redirection ends before the viewer opens
  // the file, which could otherwise be shown while still being written.
  if (app.PRFILE && value::Upper(chosen) == value::Upper(value::AllTrim(app.ADDFL))) {
    (void)app.areas().CloseAll();
    ui::EndPrintToFile(app);
    ui::MSG(app, "Print Re-direction To " + chosen, "Has Been Turned Off.");
  }
  ui::KFREAD(app, chosen);
}

}  // namespace vantor::utilities
