// Sales, Review: choosing a year file, opening it in the user's order and
// the printout of one of its items.
#include "inventory/yearend/review.h"

#include <string>
#include <string_view>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "inventory/item/print.h"
#include "inventory/yearend/yearend.h"
#include "platform/device/file_services.h"
#include "platform/table/table.h"
#include "platform/term/grid.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/file_chooser.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/tables.h"

namespace vantor::inventory {
namespace yrev {
namespace {

constexpr char kFilesTitle[] =
    "FILE NAME\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4SIZE\xC4\xC4"
    "DATE\xC4\xC4\xC4\xC4\xC4\xC4TIME";
// The temporary order of the year file, in the data directory.
constexpr char kOrderFile[] = "TEMP.NTX";

// The fields of one half year's actuals, "ACTUAL     " then each 8 wide
// with 2 decimals, two blanks between.
std::string ActualRow(PrintedFields& r, const char* const (&months)[6]) {
  std::string line = "ACTUAL     ";
  for (int m = 0; m < 6; ++m) {
    if (m > 0) line += "  ";
    line += value::STR(r.NumberOf(std::string(months[m]) + "ACT"), 8, 2);
  }
  return line;
}

// Whether `t` has every field of a year file.
bool HasYearFields(const table::Table& t) {
  for (const table::Field& f : data::LayoutFields(data::Layout::kYrStruc)) {
    if (t.FieldIndex(f.name) < 0) return false;
  }
  return true;
}

// The year file the user picks, "" when none is (or none is there).
std::string ChooseYearFile(App& app) {
  Result<std::vector<device::DirEntry>> files =
      device::ListFiles(app.data_dir(), data::kYearFilePattern);
  if (!files.ok() || files->empty()) {
    ui::MSG(app, "Sorry - No Files Found To Review");
    return "";
  }
  const std::string box = ui::MAKEBOX(app, 7, 1, 16, 23, "n/w");
  ui::SayIn(app, 9, 3, "REVIEW SALES FROM", "n/w");
  ui::SayIn(app, 10, 3, "PREVIOUS YEARS", "n/w");
  ui::SayIn(app, 12, 3, "Select A File To", "n/w");
  ui::SayIn(app, 13, 3, "Review Then Press", "n/w");
  ui::SayIn(app, 14, 3, "ENTER Or ESCAPE", "n/w");
  ui::SayIn(app, 15, 3, "To Cancel.", "n/w");
  std::string name =
      ui::CHOOSEFL(app, data::kYearFilePattern, 8, 30, 22, "", true, kFilesTitle);
  ui::UNBOX(app, box);
  if (ui::Escaped(app) || name.size() < 8) return "";
  return name;
}

}  // namespace

std::string OrderKey(const App& app) {
  if (app.INDXFL == app.NAMEINDX) return "PROD";
  if (app.INDXFL == app.ALPHAINDX) return "PLU";
  return "VAL(PLU)";
}

Result<std::vector<std::string>> ItemPrintout(const workarea::Area& area,
                                              std::string_view file, bool heading) {
  static constexpr const char* kFirstHalf[6] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN"};
  static constexpr const char* kSecondHalf[6] = {"JUL", "AUG", "SEP",
                                                 "OCT", "NOV", "DEC"};
  PrintedFields r(area);
  std::vector<std::string> out;
  if (heading) {
    // A name found in small letters still gives the location in capitals.
    out.push_back("Location: " + value::Upper(value::Left(file, 3)) +
                  "   Year: " + std::string(value::Substr(file, 5, 4)));
  }
  out.emplace_back("");
  out.push_back("Item Name.: " + r.Text("PROD") + "  " + r.Text("SIZE"));
  out.push_back("Item Code.: " + r.Text("PLU"));
  out.push_back("Total Sold: " + r.Number("YTDTOTAL"));
  out.push_back("Gross.....: " + r.Number("YTDGROSS"));
  out.push_back("Avg Price.: " + r.Number("AVPRICE"));
  out.insert(out.end(), {"", "Monthly Sales History:", ""});
  out.emplace_back(
      "MONTH          JAN       FEB       MAR       APR       MAY       JUN");
  out.push_back(ActualRow(r, kFirstHalf));
  out.emplace_back(
      "MONTH          JUL       AUG       SEP       OCT       NOV       DEC");
  out.push_back(ActualRow(r, kSecondHalf));
  out.insert(out.end(), {"", ""});
  if (!r.status().ok()) return r.status();
  return out;
}

}  // namespace yrev

void YREV(App& app) {
  ui::Say(app, 3, 1, app.BOXLINE2);
  app.grid().Fill(4, 0, 21, term::kCols - 1, ' ', app.colour().standard());
  const std::string file = yrev::ChooseYearFile(app);
  if (file.empty()) return;
  (void)app.areas().CloseAll();
  (void)app.areas().Select(1);
  workarea::Area& area = app.areas().Current();
  ui::PLSWAIT(app, true, " Indexing " + file);
  bool opened = app.RetryOrSkip("Cannot open " + file,
                                [&] { return area.Use(ui::DataPath(app, file)); });
  const bool year_file = opened && yrev::HasYearFields(area.table());
  if (year_file) {
    opened = app.RetryOrSkip("Cannot order " + file, [&] {
      Status s =
          area.CreateIndex(ui::DataPath(app, yrev::kOrderFile), yrev::OrderKey(app));
      return s.ok() ? area.GoTop() : s;
    });
  }
  ui::PLSWAIT(app, false);
  if (opened && !year_file) ui::MSG(app, file + " Is Not A Year File.");
  if (opened && year_file) {
    // A cell is left by Enter or a movement key, never by typing past its end.
    const bool confirm = app.ui().confirm;
    app.ui().confirm = true;
    yrev::ReviewView view(app, file);
    if (!view.Run()) ui::MSG(app, file + " Is Not A Year File.");
    app.ui().confirm = confirm;
  }
  // Every change was written when it was made.
  (void)app.areas().CloseAll();
  (void)app.areas().Select(1);
}

}  // namespace vantor::inventory
