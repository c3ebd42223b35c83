// App: the running program. It owns the screen grid, the backend that shows
// it, the clock, the keyboard, the current colour setting and the widget
// context, and it is handed to every procedure as its first argument. A
// test builds one over a headless backend and a fake clock.
//
// What the program remembers between screens is App's public fields, in
// three groups App is made of: the program-wide variables
// (ProgramVariables), the item buffer (ItemBuffer, core/item_buffer.h) and
// the screen toolkit's state (ToolkitState). Each field has its default in
// its struct; `app.XLOC` names it wherever the group is.
#ifndef VANTOR_CORE_APP_H_
#define VANTOR_CORE_APP_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/item_buffer.h"
#include "platform/base/status.h"
#include "platform/device/print_channel.h"
#include "platform/table/table.h"
#include "platform/term/backend.h"
#include "platform/term/clock.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/keyboard.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/widgets/context.h"
#include "platform/widgets/error_box.h"
#include "platform/workarea/workarea.h"

namespace vantor::core {

// The program-wide variables: set up at start (see shell/startup.h, which
// resets them to these defaults), shared by the screens.
struct ProgramVariables {
  std::string XLOC = "   ";  // code of the current location
  int XPRV = 3;              // access level of the user, 1 to 3
  bool XACTIVE = false;      // passwords required
  int64_t user_record = 0;   // RETAILER.CFG record of the user logged in; 0: none
  std::string LISTFL;        // current inventory table, XLOC + "INV"
  std::string NAMEINDX, CODEINDX, ALPHAINDX;  // the inventory's index names
  std::string INDXFL;                         // index of the current sort order
  bool STARTUP = true;                        // the first SKEY takes the saved sort order
  bool CM = true;                             // colour schemes in use
  bool PRFILE = false;                        // printer output goes to a text file
  std::string ADDFL;                          // name of that text file
  std::string XP_COMPRES, XP_RESET;           // printer control strings
  int X_MENU = 1;                             // entry of the main bar
  int ANS1 = 1;                               // entry of the pull-down menu in use
  bool TOOK = true;                           // a pull-down entry was taken
  bool NEWMENU = true;                        // clear and redraw the menu frame next pass
  std::string ENDLINE = std::string(80, '\xC4');   // ─ on rows 22 and 24
  std::string BOXLINE1 = std::string(78, '\xDF');  // ▀ top of the menu frame
  std::string BOXLINE2 = std::string(78, '\xDC');  // ▄ bottom of the menu frame
  std::string RTITLE = "     VANTOR     ";
  std::string RCLIENT = "     VANTOR     ";
  bool INFIELD = false;                       // a field entry is in progress
  bool CUR_ON = false;                        // the cursor is on
  bool PASTENAME = false, PASTECODE = false;  // the look-up key pastes
  bool LOCHELP = false, ORHELP2 = false, TEXTHELP = false, PICKFL = false;
  int64_t SAVEREC = 1;  // a saved record number
  bool BRWSING = false, SWITCHED = false;
  bool ADDING = false;
  std::string NEWPLU;
  // The action the item screen carries out next ("INITIAL", "RETRIEVE",
  // "DISPLAY", "GET", "REPLACE", "DISPSTATS", "GETSTATS").
  std::string ACTIONFL;
  bool NEWAD = false;                         // the item screen must be painted again
  bool FND = false;                           // the last find found an item
  std::string C_POPCOL = "N/W,W+/N,,,W+/N ";  // colour of pop-up boxes
  int OM = 0;                                 // month of a monthly-sales order, else 0
  std::string ORDERFL;                        // the order file in use, with extension
};

// The state the screen toolkit keeps between its routines.
struct ToolkitState {
  // Handle of the wait box on the screen ("" when none is up).
  std::string wait_box;
  // The closing-box effect: puts the saved cells (two bytes per cell, row by
  // row) back into the rectangle. Unset: they are put back at once.
  std::function<void(int top, int left, int bottom, int right, std::string_view saved)>
      close_box_effect;
};

class App : public ProgramVariables, public ItemBuffer, public ToolkitState {
 public:
  // `backend` and `clock` are owned from here on; `data_dir` is where the
  // shop's files live (the program's current directory).
  App(std::unique_ptr<term::Backend> backend, std::unique_ptr<term::Clock> clock,
      std::filesystem::path data_dir);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  term::Grid& grid() { return grid_; }
  term::Backend& backend() { return *backend_; }
  const term::Clock& clock() const { return *clock_; }
  term::Keyboard& keyboard() { return keyboard_; }
  term::ColourSetting& colour() { return colour_; }
  widgets::WidgetContext& ui() { return ui_; }
  // The numbered work areas holding the open tables (area 1 selected at
  // the start).
  workarea::WorkAreas& areas() { return areas_; }
  // What every table the program opens answers to what the open finds
  // (the work areas and DataDir options carry it; put it in any other
  // OpenOptions): a damaged table shows the error box naming the file and
  // what would be lost, with Open Read-Only (remembered for the run),
  // Repair (a copy of the damaged file is kept beside it) and Quit; what an
  // open found and mended is shown once in the box, with OK.
  const table::OpenHooks& table_hooks() const { return table_hooks_; }
  const std::filesystem::path& data_dir() const { return data_dir_; }
  // The folder of the help table that came with the program, read when the
  // data directory has none ("": none).
  const std::filesystem::path& help_dir() const { return help_dir_; }
  void set_help_dir(std::filesystem::path dir) { help_dir_ = std::move(dir); }

  // The printed-output channel; null until StartDevices() succeeded.
  device::PrintChannel* printer() { return printer_.get(); }

  // Reads the ports and drives of devices.cfg in the data directory
  // (written with defaults on first start). A file that cannot be read or
  // holds a bad line shows the error box: Retry reads it again (after the
  // owner mended it), Default goes on with the built-in settings, Quit ends
  // the program. Returns whether devices are set up.
  bool StartDevices();

  // Shows the grid now (the keyboard also does it before every wait).
  void Present() { backend_->Present(grid_); }

  // Sets the current colour setting from text over the current one; a text
  // that cannot be read leaves it unchanged and says why.
  Status SetColour(std::string_view text);

  // Runs `op` until it succeeds. Each failure shows the error box about
  // `what` with Retry (and Default when `offer_default`); the loop goes on
  // while the user chooses Retry. kDone on success, else the choice that
  // ended it (Quit also marks the program as ending).
  enum class Outcome { kDone, kDefault, kQuit };
  Outcome Retrying(std::string_view what, const std::function<Status()>& op,
                   bool offer_default);
  // Retrying with Default offered, for work the caller can go on without:
  // whether `op` succeeded in the end (not after Default or Quit).
  bool RetryOrSkip(std::string_view what, const std::function<Status()>& op);
  // The op for Retrying and RetryOrSkip that runs `make` (giving a Result)
  // and, when it succeeded, keeps the value in `out`:
  //   app.RetryOrSkip("Cannot count", App::Keeping(n, [&] { return Count(); }));
  template <typename T, typename Make>
  static std::function<Status()> Keeping(T& out, Make make) {
    return [&out, make = std::move(make)]() -> Status {
      auto made = make();
      if (!made.ok()) return made.status();
      out = std::move(made).value();
      return Status::Ok();
    };
  }

  // The run-time error box for a failure nobody handled: `what` is the
  // operation, the status gives the reason. Quit also marks the program as
  // ending (quitting()), so the main loop closes everything and leaves.
  widgets::ErrorChoice ShowError(std::string_view what, const Status& status,
                                 const widgets::ErrorBoxOptions& options);
  bool quitting() const { return quitting_; }
  void set_quitting() { quitting_ = true; }
  // The status the program exits with: 0 unless an ending that is a
  // failure set another (access refused, for one).
  int exit_status() const { return exit_status_; }
  void set_exit_status(int status) { exit_status_ = status; }

 private:
  table::DamageAnswer AnswerDamage(const std::string& path, const Status& damage);
  void ShowTableNotes(const std::vector<std::string>& notes);

  // The clock comes first: a headless backend may hold a reference to it.
  std::unique_ptr<term::Clock> clock_;
  std::unique_ptr<term::Backend> backend_;
  std::filesystem::path data_dir_;
  std::filesystem::path help_dir_;
  term::Grid grid_;
  term::Keyboard keyboard_;
  term::ColourSetting colour_;
  widgets::WidgetContext ui_;
  std::unique_ptr<device::PrintChannel> printer_;
  table::OpenHooks table_hooks_;
  std::set<std::string> read_only_tables_;  // damaged, opened read-only this run
  std::set<std::string> shown_notes_;       // table notes already shown
  workarea::WorkAreas areas_;
  bool quitting_ = false;
  int exit_status_ = 0;
};

}  // namespace vantor::core

#endif  // VANTOR_CORE_APP_H_
