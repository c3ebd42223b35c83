// Sales, Year End: the questions before the close, the close, and what did
// not fit.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/files.h"
#include "inventory/yearend/yearend.h"
#include "platform/device/file_services.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/value/date.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "purchasing/orders.h"
#include "ui/box.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/progress.h"
#include "ui/tables.h"

namespace vantor::inventory {
namespace {

// Pads with zeros on the left: 5 in two places gives "05". A longer number comes back whole; the
// max with 0 keeps the negative difference from turning into a huge size_t count.
std::string Digits(int n, int places) {
  std::string s = std::to_string(n);
  return std::string(
             static_cast<size_t>(std::max(0, places - static_cast<int>(s.size()))), '0') +
         s;
}

// A yes/no question with its own help (`help`, the help record of MSG_YN
// and that variable); Escape is No.
bool Yes(App& app, const std::string& question, std::string_view help) {
  return ui::AskYesNoWithHelp(app, question, help) && !ui::Escaped(app);
}

// The two digits of the year to close, read in their box; "" when left
// without two digits.
std::string ReadYear(App& app) {
  // Supplies just the century shown in the prompt: with 2025 as last year, 2025 / 100 gives "20".
  // The year that is closed comes from FullYear in YRCLOSE, so it may lie in another century.
  const int last_year = app.clock().Today().Year() - 1;
  const std::string box = ui::MAKEBOX(app, 11, 19, 16, 61, app.C_POPCOL);
  ui::ScopedColour colour(app, app.C_POPCOL);
  ui::Say(app, 13, 21,
          "    Enter The Year To Close.." + Digits(last_year / 100, 2) + "  :    ");
  ui::Say(app, 14, 21, "    Or ESCAPE To Cancel               ");
  std::string yy = "  ";
  widgets::Form form;
  form.Add({.row = 13, .col = 52, .var = &yy, .name = "YY", .picture = "99"});
  const bool confirm = app.ui().confirm;
  // With confirm on, the field waits for Enter after its second digit. The user's own setting is
  // put back right after the read, ahead of the early returns.
  app.ui().confirm = true;
  const widgets::FormResult r = form.Read(app.ui(), "YRCLOSE");
  app.ui().confirm = confirm;
  ui::UNBOX(app, box);
  if (r.key == term::key::kEscape || r.key == term::key::kEof) return "";
  // Refuses "2 " and " 5" as well as an untouched field. YRCLOSE passes the result straight to
  // std::stoi, so it must be either empty or two digits.
  if (yy.size() < 2 || yy[0] == ' ' || yy[1] == ' ') return "";
  return yy;
}

// The codes whose figures did not fit: counted in a message, listed in
// YEAREND.TXT.
void TellUnfit(App& app, const std::vector<std::string>& codes) {
  if (codes.empty()) return;
  std::string text;
  for (const std::string& c : codes) text += c + "\r\n";
  // A failed write does not stop the message: the count is still told, and its last line says that
  // the list could not be written.
  const Status s = device::WriteFileAtomically(app.data_dir() / "YEAREND.TXT", text);
  ui::MSG(
      app, std::to_string(codes.size()) + " Item(s) Had Figures Too Large",
      "For Their Fields: They Were Stored As 0.",
      s.ok() ? "The Codes Are Listed In YEAREND.TXT." : "YEAREND.TXT Cannot Be Written.");
}

}  // namespace

// Each question returns at once on No, and CloseYear is reached after the last Yes. The open areas
// are closed before the work starts, because the close puts new files in the place of the old
// ones.
void YRCLOSE(App& app) {
  ui::Say(app, 3, 1, app.BOXLINE2);
  app.grid().Fill(4, 0, 21, term::kCols - 1, ' ', app.colour().standard());
  if (!Yes(app, "  Have You Backed Up All Inventory Files To Floppy Disks ?", "YRBACKUP"))
    return;
  const std::string yy = ReadYear(app);
  if (yy.empty()) return;
  const int year = value::FullYear(std::stoi(yy), app.clock().Today());
  if (!Yes(app, "  " + Digits(year, 4) + " - Is This Correct ?", "YRYEAR")) return;
  const std::string loc = value::TrimRight(app.XLOC);
  const std::string file = data::YearFileName(loc, year);
  const data::DataDir where = ui::WhereOf(app);
  if (where.Exists(file) &&
      !Yes(app, "  " + file + " Already Exists - Overwrite This File ?", "YROVERWR")) {
    return;
  }
  // Comes before the increases are read: DepartmentIncreases below picks up what the user leaves
  // here.
  purchasing::P_INC(app);
  if (!Yes(app, "  Ready ! - Do You Want To Proceed ?", "YRPROCEED")) return;
  (void)app.areas().CloseAll();
  std::map<std::string, value::Decimal> increases;
  std::vector<std::string> unfit;
  ui::PLSWAIT(app, true, " Copying To Archive");
  // Empty until CloseYear reports the record count, which the box needs when it is made. `rolled`
  // uses it unchecked and so relies on `rolling` having been called first.
  std::optional<ui::ProgressBox> bar;
  const CloseProgress progress = {.rolling =
                                      [&](int64_t records) {
                                        ui::PLSWAIT(app, false);
                                        bar.emplace(app, "", records, true,
                                                    ui::kYearEndProgress);
                                      },
                                  .rolled = [&] { bar->Advance(); }};
  // The second step runs if the first succeeded, so giving up on the increases leaves the year
  // open.
  const bool closed =
      app.RetryOrSkip(
          "Cannot read CLASS.DBF",
          App::Keeping(increases,
                       [&] { return purchasing::DepartmentIncreases(app); })) &&
      app.RetryOrSkip(
          "Cannot close the year " + Digits(year, 4), App::Keeping(unfit, [&] {
            // A failed try may have left its box up; it is taken down before the next try starts
            // counting again.
            bar.reset();
            return CloseYear(where, app.LISTFL + ".DBF", loc, file, increases, progress);
          }));
  // Needed on every outcome: the close may have stopped before `rolling` took the wait message
  // down, or with the box still showing.
  bar.reset();
  ui::PLSWAIT(app, false);
  (void)app.areas().CloseAll();
  (void)app.areas().Select(1);
  if (closed) TellUnfit(app, unfit);
}

}  // namespace vantor::inventory
