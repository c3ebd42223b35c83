/*
 * Shows a text file of the data directory on the full screen until the user leaves it. KFREAD
 * chooses the colours, View reads the file and has ViewerLines cut it into lines, and Viewer::Run
 * then handles one key after another. The first line and column shown, both counted from 1, are
 * the shared state: movement keys and searches change them, and SHOWLINS paints rows 1 to 23 from
 * them. Row 0 is the status line and row 24 the key bar. Printing sends the file itself, not the
 * lines in memory.
 */
#include "ui/file_viewer.h"

#include <algorithm>
#include <filesystem>

#include "platform/device/file_services.h"
#include "platform/device/print_channel.h"
#include "platform/editor/memo_lines.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/message.h"
#include "ui/printer.h"
#include "ui/screen.h"

namespace vantor::ui {

namespace {

namespace key = term::key;

constexpr size_t kLineWidth = 220;
constexpr int kTextRows = 23;  // rows 1 to 23
constexpr int kPage = 22;      // a page moves by one row less than it shows
constexpr int kShownWidth = 79;
constexpr int kMaxOffset = 240;
constexpr int64_t kMaxSearched = 1000000;

// The key bar's start: "F1-Help   " and the four arrows.
constexpr std::string_view kKeysStart = "F1-Help   \x1B\x18\x19\x1A";

// The viewer's state while it runs.
class Viewer {
 public:
  Viewer(App& app, std::string name, std::vector<std::string> lines)
      : app_(app), name_(std::move(name)), lines_(std::move(lines)) {}

  void Run();

 private:
  int total() const { return static_cast<int>(lines_.size()); }
  uint8_t text_attr() { return app_.colour().standard(); }
  uint8_t status_attr() { return StandardAttr(app_, "I"); }

  // Line `n` (from 1) as row `row` shows it.
  void PaintLine(int row, int n) {
    std::string shown;
    if (n >= 1 && n <= total()) {
      const std::string& line = lines_[static_cast<size_t>(n - 1)];
      // Panning goes to 240 while lines end at 220 or sooner. Past its end a line shows as blanks;
      // without this test substr could throw.
      if (static_cast<size_t>(offset_ - 1) < line.size())
        shown = line.substr(static_cast<size_t>(offset_ - 1), kShownWidth);
    }
    app_.grid().Write(row, 0, value::PadRight(shown, kShownWidth), text_attr());
  }
  void SHOWLINS() {
    app_.grid().Fill(1, 0, kTextRows, term::kCols - 1, ' ', text_attr());
    // The fill above has blanked all the rows, so those below the last line of the text stay
    // empty.
    for (int row = 1; row <= kTextRows && top_ + row - 1 <= total(); ++row)
      PaintLine(row, top_ + row - 1);
  }
  void PaintStatus() {
    app_.grid().Fill(0, 0, 0, term::kCols - 1, ' ', status_attr());
    app_.grid().Write(0, 0, "File Name: " + name_, status_attr());
    app_.grid().Write(0, 58, "Total Lines: " + std::to_string(total()), status_attr());
  }
  void PaintKeyBar(std::string_view rest) {
    const std::string bar = std::string(kKeysStart) + std::string(rest);
    app_.grid().Fill(24, 0, 24, term::kCols - 1, ' ', text_attr());
    app_.grid().Write(24, (term::kCols - static_cast<int>(bar.size())) / 2, bar,
                      status_attr());
  }
  void PaintTopLine() {
    // Written before each key without clearing the row; the trailing blanks wipe old digits when
    // the number gets shorter, as from 100 to 78.
    app_.grid().Write(0, 31, "Top Line #: " + std::to_string(top_) + "      ",
                      status_attr());
  }

  // One key; false when the viewer is left.
  bool Key(term::Key k);
  void Print();
  void Find();
  void Next();
  // Looks for the target from line `from` (from 1); shows the line found.
  bool Search(int from);

  App& app_;
  std::string name_;
  std::vector<std::string> lines_;
  int top_ = 1;
  int offset_ = 1;
  // As wide as the field that edits it, and kept between searches, so the next Find starts from
  // the last target.
  std::string target_ = std::string(25, ' ');
  int match_ = 0;  // the line of the last match, 0 before any
};

void Viewer::Run() {
  CLS(app_);
  SHOWLINS();
  PaintStatus();
  PaintKeyBar("   PgUp   PgDn   Home   End   F   N   P   F10-Exit");
  CURSOFF(app_);
  for (;;) {
    PaintTopLine();
    const term::Key k = app_.keyboard().Inkey(0);
    if (!Key(k)) return;
  }
}

// Keys that set a new position break out of the switch to the full repaint at the end. Up and Down
// scroll and paint just the row that came free, and the remaining cases return without that
// repaint.
bool Viewer::Key(term::Key k) {
  switch (k) {
    case key::kEscape:
    case key::kF10:
    case key::kEof:
      return false;
    case key::kRight:
      offset_ = std::min(offset_ + 1, kMaxOffset);
      break;
    case key::kCtrlRight:
      offset_ = std::min(offset_ + 20, kMaxOffset);
      break;
    case key::kLeft:
      offset_ = std::max(offset_ - 1, 1);
      break;
    case key::kCtrlLeft:
      // From 21 on a full jump of 20 still leaves at least 1; anything smaller goes to 1.
      offset_ = offset_ >= 21 ? offset_ - 20 : 1;
      break;
    case key::kHome:
      top_ = offset_ = 1;
      break;
    case key::kEnd:
      // Puts the last line on row 23: 100 lines give top 78 and show 78 to 100. Up to 23 lines
      // stay at top 1.
      top_ = std::max(total() - kPage, 1);
      offset_ = 1;
      break;
    case key::kPgDn:
      // Ends with the last line alone at the top: of 100 lines, 67 leads to 89 and 89 to 100.
      top_ = top_ + kPage <= total() ? top_ + kPage : total();
      break;
    case key::kPgUp:
      top_ = std::max(top_ - kPage, 1);
      break;
    case key::kUp:
      if (top_ > 1) {
        app_.grid().Scroll(1, 0, kTextRows, term::kCols - 1, -1, text_attr());
        --top_;
        PaintLine(1, top_);
      }
      return true;
    case key::kDown:
      // Row 23 shows line top_ + 22, so there is more below only while that is less than the
      // total; with 100 lines the last step is from 77 to 78.
      if (top_ + kPage < total()) {
        app_.grid().Scroll(1, 0, kTextRows, term::kCols - 1, 1, text_attr());
        ++top_;
        PaintLine(kTextRows, top_ + kPage);
      }
      return true;
    case key::kF1:
      MSG(app_, "> Left / Right Arrow      - Pan the screen left or right",
          "> Ctrl Left / Right Arrow - Jump the screen left or right",
          "> Up / Down Arrow         - Scroll up or down by lines",
          "> Pageup / Pagedown       - Scroll up or down by pages",
          "> Home / End              - Go to top or bottom of the text",
          "> F                       - Find something in the text",
          "> N                       - Find the next occurrence",
          "> P                       - Print the entire text");
      return true;
    case 'P':
    case 'p':
      Print();
      return true;
    case 'F':
    case 'f':
      Find();
      return true;
    case 'N':
    case 'n':
      Next();
      return true;
    default:
      return true;
  }
  SHOWLINS();
  return true;
}

void Viewer::Print() {
  device::PrintChannel* printer = app_.printer();
  // Tested ahead of the printer, so redirected output gets its own message even when there is no
  // printer.
  if (app_.PRFILE) {
    MSG(app_, "Sorry - Print Re-direction To A Text File Has Been Turned On.",
        "Use The Utility Menu To Re-direct Output To The Printer.");
    return;
  }
  if (printer == nullptr || !printer->Ready()) {
    MSG(app_, "PRINTER NOT READY...");
    return;
  }
  bool compressed = false;
  if (!app_.XP_COMPRES.empty()) {
    compressed = MSG_YN(app_, "  Use Compressed Print ?");
    // Escape at the question gives up printing; a plain no goes on in normal print.
    if (app_.keyboard().LastKey() == key::kEscape) return;
  }
  const std::filesystem::path path = device::ResolvePath(app_.data_dir() / name_);
  PLSWAIT(app_, true, " Printing...");
  // The control strings go to the printer only, never to the screen.
  const bool console = printer->console();
  printer->set_console(false);
  (void)app_.RetryOrSkip("Cannot print " + name_, [&] {
    // The steps form a chain: the first failure skips those after it and is the status returned.
    Status s = printer->SetPrinter(true);
    if (s.ok() && compressed) s = PR_COMPRES(app_);
    if (s.ok()) s = printer->PrintFile(path);
    if (s.ok() && compressed) s = PR_RESET(app_);
    // Runs after a failure too, so that the printer is not left switched on. Its own status counts
    // only when the steps before it succeeded.
    const Status off = printer->SetPrinter(false);
    return s.ok() ? off : s;
  });
  printer->set_console(console);
  PLSWAIT(app_, false);
}

void Viewer::Find() {
  // The confirm setting is changed for this one box and put back right after it.
  const bool confirm = app_.ui().confirm;
  app_.ui().confirm = true;
  ONE_READ(app_, "KFREAD",
           {{"Enter The Search Target (F1 For Help) ", &target_, "TARGET",
             std::string(25, 'x')}});
  app_.ui().confirm = confirm;
  PaintStatus();
  if (app_.keyboard().LastKey() == key::kEscape || value::AllTrim(target_).empty()) {
    SHOWLINS();
    return;
  }
  if (!Search(1)) MSG(app_, "Sorry - No Occurrences Of The", "Search Target Were Found.");
  // F10 still leaves the viewer too, though this bar names only Escape.
  PaintKeyBar("   PgUp   PgDn   Home   End   F   N   P   ESCAPE To Exit");
  SHOWLINS();
}

void Viewer::Next() {
  if (match_ == 0) {
    MSG(app_, "Use The F Option First To", "Enter A Search Target. Then",
        "You Can Use The N Option To", "Find The Next Occurrence.");
    return;
  }
  // Starts on the line after the last match, so a line holding the target twice is found once.
  // After a match on the last line the search has no lines to look at and fails.
  if (!Search(match_ + 1))
    MSG(app_, "Sorry - No More Occurrences", "Of The Search Target Found.");
  SHOWLINS();
}

bool Viewer::Search(int from) {
  // Trailing blanks are only the filling of the field and are dropped; leading blanks stay and
  // must match. Both sides are in lower case, so case does not count.
  const std::string target = value::Lower(value::TrimRight(target_));
  PLSWAIT(app_, true, " Searching...");
  int found = 0;
  const int last = static_cast<int>(std::min<int64_t>(total(), from - 1 + kMaxSearched));
  for (int n = std::max(from, 1); n <= last && found == 0; ++n) {
    const size_t at = value::Lower(lines_[static_cast<size_t>(n - 1)]).find(target);
    if (at == std::string::npos) continue;
    found = n;
    const int column = static_cast<int>(at) + 1;
    // A match starting within the first 79 columns pans back to column 1; one starting at column
    // 100 is shown from column 100.
    offset_ = column > kShownWidth ? column : 1;
  }
  PLSWAIT(app_, false);
  if (found == 0) return false;
  // Reached only after a match: a failed search leaves the position and the last match as they
  // were.
  match_ = top_ = found;
  return true;
}

// Reads and shows the file; false when it is not shown.
bool View(App& app, const std::string& name) {
  PLSWAIT(app, true, " Reading...");
  Result<std::string> bytes =
      device::ReadTextFile(device::ResolvePath(app.data_dir() / name));
  PLSWAIT(app, false);
  // A file that is not found is no error here; it goes on without lines and is reported as empty.
  if (!bytes.ok() && !bytes.status().IsNotFound()) {
    app.ShowError("Reading " + name, bytes.status(), {});
    return false;
  }
  std::vector<std::string> lines;
  if (bytes.ok()) lines = ViewerLines(*bytes);
  if (lines.empty()) {
    // SCREEN.REP, in upper or lower case, is passed over silently when it is absent or empty.
    if (value::Upper(name) != "SCREEN.REP") MSG(app, name + " Seems To Be Empty.");
    return false;
  }
  Viewer(app, name, std::move(lines)).Run();
  return true;
}

}  // namespace

std::vector<std::string> ViewerLines(std::string_view bytes) {
  // 0x1A is the DOS end-of-file mark; the text ends there even if more bytes follow.
  const size_t end = bytes.find('\x1A');
  if (end != std::string_view::npos) bytes = bytes.substr(0, end);
  std::vector<std::string> lines;
  // What lies beyond 220 characters is dropped here, so neither the screen nor the search can
  // reach it.
  for (std::string_view line : editor::HardLines(bytes))
    lines.emplace_back(line.substr(0, kLineWidth));
  return lines;
}

void KFREAD(App& app, std::string_view file) {
  const std::string name(file);
  std::string colour = app.colour().text();
  // Without CM the view is always "w/n". With it the current setting stays, unless it is empty or
  // W/N in either case.
  if (!app.CM) {
    colour = "w/n";
  } else if (colour.empty() || value::Upper(colour) == "W/N") {
    colour = "W/+B";
  }
  {
    // The inner block puts the caller's colours back before CLS clears the screen with them. When
    // nothing was shown, the return skips CLS.
    const ScopedColour viewing(app, colour);
    if (!View(app, name)) return;
  }
  CLS(app);
}

}  // namespace vantor::ui
