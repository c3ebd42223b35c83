/*
 * Runs a table browse that a caller describes with a LogScreen, and holds the access check and the
 * report printing that go with it. RunLogBrowse hides deleted records, moves to the top and hands
 * over to LogBrowse, which turns the listed fields into columns and draws the screen. Each key
 * goes first to the caller's command and reaches the shared keys only when that returns kContinue.
 * What neither of them takes is left to the browser.
 */
#include "pos/saleslog/log_browse.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/base/cp437.h"
#include "platform/value/text.h"
#include "pos/key_bar.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"
#include "ui/table_look.h"

namespace vantor::pos::saleslog {
namespace {

namespace key = term::key;
using browser::Action;
using browser::Browser;

// Written from column 1, the title fills columns 1 to 78 and leaves the frame's corners in place
// on an 80-column row.
constexpr int kTitleWidth = 78;

// Serves one browse. It keeps references to the area and the LogScreen, so both must outlive it,
// and notes the colours at construction so that Run can put them back.
class LogBrowse {
 public:
  LogBrowse(App& app, workarea::Area& area, const LogScreen& screen)
      : app_(app),
        area_(area),
        screen_(screen),
        source_(area),
        entry_colour_(app.colour()),
        table_colour_(ui::SchemeColours(app, ui::C7)),
        form_colour_(ui::SchemeColours(app, ui::CGET)),
        frame_attr_(ScreenAttr(app)) {}

  void Run() {
    std::vector<browser::Column> columns;
    for (const LogColumn& c : screen_.columns) {
      Result<browser::Column> made = source_.FieldColumn(c.field, std::string(c.heading));
      // A field the table does not have is left out and the other columns are still shown.
      if (made.ok()) columns.push_back(*std::move(made));
    }
    Browser b(source_, std::move(columns), ui::TableLook(screen_.procedure, true));
    DrawScreen();
    (void)b.Run(
        app_.ui(),
        [this](Browser& br, const browser::KeyEvent& e) { return OnKey(br, e); },
        [this](Browser&) { app_.colour() = table_colour_; });
    term::Keyboard& kb = app_.keyboard();
    for (term::Key bound : {key::kUp, key::kDown, key::kIns}) kb.Unbind(bound);
    app_.colour() = entry_colour_;
    ui::CLS(app_);
    if (!source_.status().ok())
      app_.ShowError("Reading " + screen_.procedure, source_.status(), {});
  }

 private:
  void DrawScreen() {
    ui::CLS(app_);
    ui::DrawBrowseFrame(app_, frame_attr_);
    app_.grid().Write(1, 1, value::PadCenter(screen_.title, kTitleWidth, '\xC4'),
                      frame_attr_);
    FunctionKeyBar(app_, screen_.keys);
  }

  Action OnKey(Browser& b, const browser::KeyEvent& e) {
    // A program that is quitting leaves before any command can open another question.
    if (app_.quitting()) return Action::kLeave;
    if (screen_.command) {
      // Because the command comes first, a screen can take over a shared key by returning
      // something other than kContinue.
      const Action a = screen_.command(b, e);
      if (a != Action::kContinue) return a;
    }
    switch (e.key) {
      case key::kEscape:
      case key::kF10:
        return Action::kLeave;
      case key::kIns:
        ui::TOG_INSERT(app_);
        return Action::kSkip;
      case key::kF5:
        return DeleteCurrent(b);
      default:
        break;
    }
    // Anything else that is not a cell edit is left to the browser: the
    // moving keys move.
    const bool typed = e.key >= key::kSpace && e.key <= 248;
    if (e.key == key::kEnter || (typed && ui::ISDATA(app_, e.key, NOEDIT))) {
      const browser::EditResult r = ui::EditCellWithInsert(app_, b, e.key, &form_colour_);
      if (!r.status.ok()) app_.ShowError("Storing the change", r.status, {});
      return Action::kSkip;
    }
    return Action::kContinue;
  }

  // F5: the current record deleted at once; the browse moves to the next
  // record, or the one before at the end.
  Action DeleteCurrent(Browser& b) {
    // An empty browse has no record to delete.
    if (b.empty()) return Action::kSkip;
    const bool done = app_.RetryOrSkip("Cannot delete the record", [&] {
      Status s = area_.Delete();
      // Skipping by zero stays on the record but writes the mark out, so a write error shows up
      // here, where it can be retried. On failure the change is discarded and no unsaved mark is
      // left behind.
      if (s.ok()) s = area_.Skip(0);
      if (!s.ok()) area_.DiscardChanges();
      return s;
    });
    if (!done) return Action::kSkip;
    source_.Skip(1);
    // Deleting the last of three records moves past the end, and GoBottom then lands on the
    // second; the repaint drops the deleted row.
    if (source_.Eof() || !source_.InView()) source_.GoBottom();
    return Action::kRepaint;
  }

  App& app_;
  workarea::Area& area_;
  const LogScreen& screen_;
  browser::AreaSource source_;
  term::ColourSetting entry_colour_;
  term::ColourSetting table_colour_;
  term::ColourSetting form_colour_;
  uint8_t frame_attr_ = 0;
  bool NOEDIT = true;
};

}  // namespace

uint8_t ScreenAttr(App& app) { return ui::SchemeAttr(app, ui::C1); }

// Starts at the first record in index order, whichever one was current. The setting for deleted
// records is the user's and is put back after the browse.
void RunLogBrowse(App& app, workarea::Area& area, const LogScreen& screen) {
  workarea::Settings& settings = app.areas().settings();
  const bool show_deleted = settings.show_deleted;
  settings.show_deleted = false;
  (void)area.GoTop();
  LogBrowse browse(app, area, screen);
  browse.Run();
  settings.show_deleted = show_deleted;
}

bool HasLogAccess(App& app, std::string_view first, int indent) {
  if (app.XPRV >= 3) return true;
  const std::string pad(static_cast<size_t>(indent), ' ');
  ui::MSG(app, {std::string(first), " ", pad + "Please See The System",
                pad + "Administrator For A", pad + "Higher Access Level."});
  return false;
}

// Does nothing without a printer. A retry runs the whole block again and so prints from the first
// line.
void PrintReport(App& app, const std::vector<std::string>& lines, bool compressed,
                 bool eject) {
  device::PrintChannel* printer = app.printer();
  if (printer == nullptr) return;
  ui::PLSWAIT(app, true, " Printing...");
  const bool console = printer->console();
  // The screen echo is off while printing, and its former state returns whether or not the
  // printing worked.
  printer->set_console(false);
  (void)app.RetryOrSkip("Cannot print", [&] {
    Status s = printer->SetPrinter(true);
    if (s.ok() && compressed) s = ui::PR_COMPRES(app);
    for (const std::string& line : lines) {
      if (!s.ok()) break;
      s = printer->PrintLine(line);
    }
    if (s.ok() && eject && !app.PRFILE) s = printer->Eject();
    if (s.ok() && compressed) s = ui::PR_RESET(app);
    // The printer is switched off even after a failed line; the earlier error is then the one
    // reported, and the result of switching off counts only when all else went well.
    const Status off = printer->SetPrinter(false);
    return s.ok() ? off : s;
  });
  printer->set_console(console);
  ui::PLSWAIT(app, false);
}

}  // namespace vantor::pos::saleslog
