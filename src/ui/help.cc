#include "ui/help.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/files.h"
#include "platform/device/file_services.h"
#include "platform/editor/memo_lines.h"
#include "platform/table/table.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"

namespace vantor::ui {
namespace {

namespace key = term::key;

// Must match the padding of both halves of the index key, or the seek finds nothing.
constexpr int kNameWidth = 10;

// The 15 lines are drawn from row 5 and end on row 19. One more would still fit above the prompt
// on row 21.
const std::vector<std::string> kOrderBasisHelp = {
    "> 1 WEEK OF STOCK -  calculates an order for one week's worth of stock",
    "based on the weekly average sales over the past 3 weeks.",
    "> 2 WEEKS OF STOCK - the same as above but orders 2 weeks worth.",
    "> MONTHLY SALES - calculates orders based the same month last year",
    "plus the anticipated percent increase in sales over last year. Relies",
    "on the availability of monthly sales figures for last year.",
    "> JUST-IN-TIME - order based on Economic Order Quantity formula.",
    "> RE-ORDER POINTS - a): when ON HAND falls to the RE-ORDER POINT this",
    "orders the RE-ORDER QUANTITY or b): if you leave the RE-ORDER QUANTITY",
    "at zero, this orders enough to bring your supply back up to the BASE",
    "STOCK QUANTITY.",
    "> BLANK ORDER - This method enables you to order specific items without",
    "assistance from VANTOR+, based on knowledge of prior sales and",
    "re-order levels. It is particularly useful when you want to order a",
    "few specific items from a given supplier.",
};

const std::vector<std::string> kEditingKeysHelp = {
    "> UP or DOWN ARROW - move up or down one line.",
    "> LEFT or RIGHT ARROW - move left or right one character.",
    "> CTRL-LEFT ARROW - move left one word.",
    "> CTRL-RIGHT ARROW - move right one word.",
    "> HOME / END - move to the beginning or end of the line.",
    "> CTRL-HOME - move to the top of the window.",
    "> CTRL-END - move to the bottom of the window.",
    "> PAGEUP / PAGEDOWN - scroll window up or down.",
    "> CTRL-PAGEUP - move to the beginning of the text.",
    "> CTRL-PAGEDOWN - move to the end of the text.",
    "> ENTER - move to the beginning of the next line.",
    "> DELETE - delete the character at the cursor.",
    "> BACKSPACE - delete the character left of the cursor.",
    "> TAB - move to the next tab position.",
};

// What HELP puts back when it is done.
struct Caller {
  int row, col;
  bool cursor_visible;
  bool cur_on;
  term::ColourSetting colour;
  int area;
};

Caller Remember(App& app) {
  const term::Grid& g = app.grid();
  return {g.cursor_row(), g.cursor_col(), g.cursor_visible(),
          app.CUR_ON,     app.colour(),   app.areas().current()};
}

// The cursor back at its position and the caller's colour setting.
void PutBack(App& app, const Caller& caller) {
  app.grid().SetCursor(caller.row, caller.col);
  app.colour() = caller.colour;
}

// F1 is left alone while a built-in screen shows, and bound again after.
class F1Free {
 public:
  // With no handler bound, F1 counts as an ordinary key press and closes the screen instead of
  // starting help inside help.
  explicit F1Free(App& app) : f1_(app.keyboard(), key::kF1, nullptr) {}

 private:
  term::ScopedBinding f1_;
};

void OrderBasisHelp(App& app, const Caller& caller) {
  {
    F1Free f1(app);
    const std::string box = MAKEBOX(app, 1, 1, 23, 77, "n/w");
    C4(app);
    Say(app, 3, 3, "                              ORDER BASED ON");
    for (size_t i = 0; i < kOrderBasisHelp.size(); ++i) {
      Say(app, 5 + static_cast<int>(i), 3, kOrderBasisHelp[i]);
    }
    Say(app, 21, 3, "Press a key...");
    app.keyboard().Inkey(0);
    UNBOX(app, box);
    CURSOFF(app);
  }
  app.colour() = caller.colour;
}

void FileChoiceHelp(App& app, const Caller& caller) {
  MSG(app, "                          CHOOSE A FILE", " ",
      "> Press the up and down arrow keys to select the file you want",
      "then press ENTER.", " ", "> Press ESCAPE to cancel.");
  PutBack(app, caller);
  // PutBack sets the cursor's position but not its visibility, so the cursor is turned off
  // separately.
  CURSOFF(app);
}

void EditingKeysHelp(App& app) {
  // Declared before the box, so F1 is bound again only after UNBOX has run.
  F1Free f1(app);
  const std::string box = MAKEBOX(app, 2, 7, 23, 73, "N/W");
  C4(app);
  Say(app, 4, 9, "                         TEXT EDITING KEYS");
  for (size_t i = 0; i < kEditingKeysHelp.size(); ++i) {
    Say(app, 6 + static_cast<int>(i), 9, kEditingKeysHelp[i]);
  }
  Say(app, 21, 9, "Press a key..");
  app.keyboard().Inkey(0);
  CURSOFF(app);
  UNBOX(app, box);
  C1(app);
}

struct Window {
  int top, left, bottom, right;
};

// A window read from a help record, kept on the screen with room for at
// least one line of text inside its frame.
Window Clamped(Window w) {
  // Top and left go before bottom and right, which take their lower limits from them. Top is at
  // most 21 and left at most 75, so no lower limit passes its upper one, as std::clamp requires.
  // Four zeros become rows 1 to 3 and columns 2 to 4, with one cell for text.
  w.top = std::clamp(w.top, 1, 21);
  w.bottom = std::clamp(w.bottom, w.top + 2, 23);
  w.left = std::clamp(w.left, 2, 75);
  w.right = std::clamp(w.right, w.left + 2, 77);
  return w;
}

// Shows `text` in the window without editing until a key other than the
// scrolling keys (which only matter for a text longer than the window).
void ShowText(App& app, const std::string& text, Window w) {
  const std::string box =
      MAKEBOX(app, w.top - 1, w.left - 1, w.bottom, w.right + 1, "N/W");
  (void)app.SetColour("N/W");
  // The frame takes a row or column on each side: a window of 5, 10, 9, 50 holds 3 rows of 39
  // columns.
  const int height = w.bottom - w.top - 1;
  const int width = w.right - w.left - 1;
  const std::vector<std::string> lines = editor::MemoLines(text, width);
  // The highest first line that still fills the window: 9 lines in 3 rows give 6. A text that fits
  // gives 0, so the scrolling keys then move nothing and do not close it either.
  const int last_top = std::max(0, static_cast<int>(lines.size()) - height);
  const uint8_t attr = app.colour().standard();
  int first = 0;
  app.grid().SetCursorVisible(false);
  for (;;) {
    for (int i = 0; i < height; ++i) {
      const size_t n = static_cast<size_t>(first + i);
      app.grid().Write(w.top + 1 + i, w.left + 1,
                       n < lines.size() ? lines[n] : std::string(width, ' '), attr);
    }
    const term::Key k = app.keyboard().Inkey(0);
    if (k == key::kUp || k == key::kDown || k == key::kPgUp || k == key::kPgDn) {
      const int step = (k == key::kUp || k == key::kDown) ? 1 : height;
      const int dir = (k == key::kUp || k == key::kPgUp) ? -1 : 1;
      // A step past either end stops there: with 3 rows and last_top 6, PgDn from 4 gives 6 and
      // not 7.
      first = std::clamp(first + dir * step, 0, last_top);
      continue;
    }
    break;
  }
  UNBOX(app, box);
}

// Field `name` of the current record of `help` (a work area or a table) as
// a whole number; 0 when it is not a number.
template <typename Source>
int NumberField(const Source& help, std::string_view name) {
  Result<value::Value> v = help.Get(name);
  if (!v.ok() || v->type() != value::Type::kNumeric) return 0;
  return static_cast<int>(v->number().ToInt64());
}

// Shows the current record of `help`, the help record found.
template <typename Source>
void ShowCurrent(App& app, const Source& help) {
  Result<value::Value> memo = help.Get("H_MEMO");
  const std::string text = memo.ok() && memo->IsText() ? memo->text() : "";
  ShowText(app, text,
           Clamped({NumberField(help, "HW_T"), NumberField(help, "HW_L"),
                    NumberField(help, "HW_B"), NumberField(help, "HW_R")}));
}

void NoMoreHelp(App& app) {
  MSG(app, " ", "No More Help Information", "For This Item", " ");
}

// Looks the context up in the help table open in `help` and shows what it
// finds.
void ShowRecord(App& app, workarea::Area& help, const std::string& key) {
  Result<bool> found = help.Seek(value::Value::Char(key));
  if (!found.ok() || !*found) {
    NoMoreHelp(app);
    return;
  }
  ShowCurrent(app, help);
}

// Whether the current record of `help` is the one of context `key`.
bool IsContext(const table::Table& help, const std::string& key) {
  Result<value::Value> mod = help.Get("H_MOD");
  Result<value::Value> var = help.Get("H_VAR");
  return mod.ok() && var.ok() && mod->IsText() && var->IsText() &&
         value::PadRight(mod->text(), kNameWidth) +
                 value::PadRight(var->text(), kNameWidth) ==
             key;
}

// The help table installed with the program, in `dir`, is read where it
// is: opened read-only and read through (it is small), so that no index
// is written beside it or into the data directory. False when it cannot
// be opened (the error box says why).
bool InstalledRecordHelp(App& app, const std::filesystem::path& dir,
                         const std::string& key) {
  table::OpenOptions options;
  options.read_only = true;
  Result<std::unique_ptr<table::Table>> opened =
      table::Table::Open((dir / data::kHelpTable).string(), options);
  if (!opened.ok()) {
    (void)app.ShowError("Cannot open HELP.DBF", opened.status(), {.use_default = true});
    return false;
  }
  table::Table& help = **opened;
  Status moved = help.GoTop();
  while (moved.ok() && !help.Eof() && !IsContext(help, key)) moved = help.Skip();
  if (moved.ok() && !help.Eof()) {
    ShowCurrent(app, help);
  } else {
    NoMoreHelp(app);
  }
  (void)help.Close();
  return true;
}

bool HasHelpFiles(const std::filesystem::path& dir) {
  const data::DataDir where{.dir = dir.string()};
  return where.Exists("HELP.DBF") && where.Exists("HELP.DBT");
}

// The help record of the context; false when the help files are missing
// (the message says so) or cannot be opened.
bool RecordHelp(App& app, const std::string& key) {
  if (!HasHelpFiles(app.data_dir())) {
    if (!app.help_dir().empty() && HasHelpFiles(app.help_dir())) {
      return InstalledRecordHelp(app, app.help_dir(), key);
    }
    MSG(app, " HELP FILE MISSING", " ", " Copy Them From The", " Distribution Disk.", " ",
        " You Should Have:", " HELP.DBF", " HELP.DBT");
    return false;
  }
  Status s =
      app.areas().SelectFree() == 0
          ? Status::InvalidArgument("every work area is in use")
          : app.areas().Use(DataPath(app, "HELP.DBF"), {IndexFileFor(app, "HELP.NTX")});
  if (!s.ok()) {
    (void)app.ShowError("Cannot open HELP.DBF", s, {.use_default = true});
    return false;
  }
  ShowRecord(app, app.areas().Current(), key);
  (void)app.areas().Close();
  return true;
}

bool BeginsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  // The size test must come first: for a shorter s the subtraction would wrap round and substr
  // would throw.
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

std::string HelpContextKey(std::string_view procedure, std::string_view variable) {
  std::string proc = value::Upper(value::AllTrim(procedure));
  std::string var = value::Upper(value::AllTrim(variable));
  if (proc == "WEEKDATES" && BeginsWith(var, "WK")) var = "WK1";
  if (proc == "ADDREC" && BeginsWith(var, "X")) proc = "EDREC";
  if ((proc == "INVMOD" || proc == "COMP" || proc == "UTILS" || proc == "SYSACC" ||
       proc == "QUIT") &&
      var == "ANS1") {
    proc = "LIS";
  }
  // Every cell of the year file's table shares one help.
  if (proc == "YREV") var.clear();
  if (proc == "EDREC") {
    for (std::string_view tail : {"PRO", "ACT", "LST"}) {
      if (EndsWith(var, tail)) var = std::string(tail);
    }
  }
  return value::PadRight(value::Left(proc, kNameWidth), kNameWidth) +
         value::PadRight(value::Left(var, kNameWidth), kNameWidth);
}

std::filesystem::path InstalledHelpDir() {
  Result<std::filesystem::path> exe = device::ExecutablePath();
  if (!exe.ok()) return {};
  const std::filesystem::path bin = exe->parent_path();
  for (const std::filesystem::path& dir :
       {bin / ".." / "share" / "vantor", bin / ".." / "help"}) {
    if (HasHelpFiles(dir)) return dir.lexically_normal();
  }
  return {};
}

std::string HELP(App& app, std::string_view procedure, int /*line*/,
                 std::string_view variable) {
  const Caller caller = Remember(app);
  C1(app);
  // Row 0 is not saved first, so it stays blank after the help is closed.
  app.grid().Fill(0, 0, 0, term::kCols - 1, ' ', app.colour().standard());
  // Tested first, so this screen wins when PICKFL is set as well. Both early returns leave the
  // work area alone, because no table has been opened yet.
  if (app.ORHELP2) {
    OrderBasisHelp(app, caller);
    return "";
  }
  if (app.PICKFL) {
    FileChoiceHelp(app, caller);
    return "";
  }
  const bool shown = RecordHelp(app, HelpContextKey(procedure, variable));
  if (shown && app.TEXTHELP) EditingKeysHelp(app);
  PutBack(app, caller);
  (void)app.areas().Select(caller.area);
  if (app.INFIELD || caller.cur_on) {
    CURSON(app);
  } else {
    CURSOFF(app);
  }
  // The cursor shows for the field being edited; the program-wide switch
  // stays as the caller had it.
  app.CUR_ON = caller.cur_on;
  return "";
}

term::Keyboard::Handler HelpHandler(App& app) {
  // Holds app by reference, so the App must outlive the binding.
  return [&app](std::string_view procedure, int line, std::string_view variable) {
    HELP(app, procedure, line, variable);
  };
}

}  // namespace vantor::ui
