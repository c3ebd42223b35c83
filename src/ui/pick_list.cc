/*
 * Lets the user choose a record from a scrolling list of a table's lines. PickFromList finds or
 * opens the table, compiles the line expression, hides the cursor and hands over to PickList,
 * whose Prepare must come before Run. The work area's record pointer is the selection itself:
 * moving the highlight moves the pointer, and the caller finds the chosen record there afterwards.
 * Enter and Escape are told apart by the keyboard's last key. Table errors met on the way are
 * collected in the list, end its key loop and are reported once it has finished.
 */
#include "ui/pick_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/term/key.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/value/text.h"
#include "platform/workarea/area.h"
#include "ui/box.h"
#include "ui/cells.h"
#include "ui/colours.h"
#include "ui/help.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"
#include "ui/value_procs.h"

namespace vantor::ui {
namespace {

namespace key = term::key;

constexpr int kFirstRow = 7;
constexpr int kLastRow = 16;
// Ten rows, both ends counted: 16 - 7 + 1.
constexpr int kPage = kLastRow - kFirstRow + 1;

// Characters that extend the search text (besides blanks, letters and
// digits), in their upper-case form.
constexpr char kSearchPunctuation[] = "-$&*()=+\\|!@#?.,<>/;:]}[{`~";

const std::vector<std::string> kListHelp = {
    "                         SELECT FROM A LIST",
    " ",
    "> Move the highlight to the desired record then press ENTER.",
    "> Scroll up and down the list with the ARROW keys and PgUp or PgDn.",
    "> The list is sorted alphabetically. Move to the items that begin",
    "with certain characters by typing them in sequence. The more letters",
    "you type the closer you will move to the search target.",
    "> Press DELETE to clear the target characters and go back to the top.",
    "> Press ESCAPE to cancel.",
};

const std::vector<std::string> kLocationHelp = {
    "                            SELECT A LOCATION",
    " ",
    "> One store location must always be selected: its inventory is the",
    "one you work with until you choose another.",
    "> The list shows the three-letter codes of the locations set up.",
    "Move the highlight to a code and press ENTER.",
    "> New locations are set up under Utility, Location.",
};

// The character typed when it may extend the search text (judged by its
// upper-case form).
std::optional<char> SearchChar(term::Key k) {
  // Codes above 127 are refused before the narrowing to char below.
  if (!term::IsCharKey(k) || k > 127) return std::nullopt;
  const char c = static_cast<char>(std::toupper(k));
  if (c == ' ' || std::isalnum(static_cast<unsigned char>(c)) ||
      std::strchr(kSearchPunctuation, c) != nullptr) {
    // The character goes back as typed, because Search decides whether its case is kept.
    return static_cast<char>(k);
  }
  return std::nullopt;
}

// A record's line: texts as they are, other values as the screens show them.
std::string LineText(const value::Value& v, const expr::Expression& e) {
  switch (v.type()) {
    case value::Type::kChar:
    case value::Type::kMemo:
      return v.text();
    case value::Type::kNumeric:
      // An expression without a width of its own is shown ten wide.
      return value::STR(v.number(), e.width() > 0 ? e.width() : 10, e.decimals());
    case value::Type::kDate:
      return value::DTOC(v.date());
    case value::Type::kLogical:
      return v.logical() ? "T" : "F";
  }
  return "";
}

// The list from its bounds to its key loop. The area's current record and row_ describe the same
// line, so code that moves one must settle the other before the next Bar or WriteLine, which both
// evaluate the current record. The area and the options are held by reference and must outlive the
// list.
class PickList {
 public:
  PickList(App& app, workarea::Area& area, expr::Expression line,
           const SmallOptions& options)
      : app_(app), area_(area), line_(std::move(line)), options_(options) {}

  // Settles the list's bounds, key range and starting record.
  void Prepare();
  // Draws the box and runs the key loop until Enter or Escape.
  void Run();
  // The first failure of the table, if any.
  const Status& failure() const { return failure_; }

 private:
  // Keeps the first failure and ignores later ones, so the report names the original cause.
  // Returns whether this step worked, which lets callers stop in the middle of a move.
  bool Check(const Status& s) {
    if (!s.ok() && failure_.ok()) failure_ = s;
    return s.ok();
  }
  int64_t Bound(const ListBound& bound, bool first);
  void SetKeyRange();
  bool Empty() const { return first_ == 0 || last_ == 0; }
  // The end of the table counts as both first and last, so neither Up nor Down moves from there.
  bool AtFirst() const { return area_.Eof() || area_.RecNo() == first_; }
  bool AtLast() const { return area_.Eof() || area_.RecNo() == last_; }
  std::string Line() const { return LineText(area_.Eval(line_), line_); }

  void Bar(uint8_t attr);
  void ClearArea();
  void WriteLine(int row);
  void DrawPage();
  void Up();
  void Down();
  void Home();
  void End();
  void Search(char c);
  void Help();
  // Handles one key; false when the list is left.
  bool Key(term::Key k);

  App& app_;
  workarea::Area& area_;
  expr::Expression line_;
  const SmallOptions& options_;
  Status failure_;
  int64_t first_ = 0, last_ = 0;  // record numbers; 0: an empty list
  int64_t start_ = 0;
  // These defaults stay when the keys are not text, but then text_keys_ is false and Search is not
  // reached.
  std::string low_ = "0", high_ = "Z";  // the key range
  bool text_keys_ = false;              // search is possible
  // Grows with each character found and is emptied by a failed search or a movement key.
  std::string search_;
  int row_ = kFirstRow;  // row of the highlight
  int left_ = 0;         // column L: lines are written from L + 1
  int right_ = 0;        // column R
  uint8_t normal_ = 0x70, highlight_ = 0x07;
};

// Record number of a bound, 0 when it gives no record.
int64_t PickList::Bound(const ListBound& bound, bool first) {
  if (const int64_t* recno = std::get_if<int64_t>(&bound)) {
    if (!Check(area_.GoTo(*recno))) return 0;
    return area_.Eof() ? 0 : area_.RecNo();
  }
  const std::string* key = std::get_if<std::string>(&bound);
  // A text bound needs an active index order. Without one it is passed over and the table's own
  // top or bottom is used.
  if (key != nullptr && area_.order() > 0) {
    workarea::Settings& settings = app_.areas().settings();
    const bool soft = settings.soft_seek;
    // With soft seek a missing key stops at the next higher one. The caller's setting is put back
    // straight after the seek, before the result is looked at, so that no return path leaves it
    // changed.
    settings.soft_seek = true;
    Result<bool> found = area_.Seek(value::Value::Char(*key));
    settings.soft_seek = soft;
    if (found.ok()) {
      // Among the keys A, C and E a first bound of B lands on C, which is right as it stands. A
      // last bound of D lands on E, one too far, and needs the step back below.
      if (first || *found) return area_.Eof() ? 0 : area_.RecNo();
      // Past the highest key, as with a last bound of F, the list ends at the bottom record.
      if (area_.Eof()) {
        if (!Check(area_.GoBottom())) return 0;
      } else {
        if (!Check(area_.Skip(-1))) return 0;
        // The bound lies below every key, so no record belongs to the list.
        if (area_.Bof()) return 0;
      }
      return area_.Eof() ? 0 : area_.RecNo();
    }
  }
  // Reached without a bound, with a text bound but no order, and when the seek itself failed.
  if (!Check(first ? area_.GoTop() : area_.GoBottom())) return 0;
  return area_.Eof() ? 0 : area_.RecNo();
}

void PickList::SetKeyRange() {
  // Without an order there are no keys to search, and an empty list has no ends to read them from.
  if (area_.order() == 0 || Empty()) return;
  if (!Check(area_.GoTo(first_))) return;
  const value::Value low = area_.KeyValue();
  if (!Check(area_.GoTo(last_))) return;
  const value::Value high = area_.KeyValue();
  // Both ends must have text keys, because typed characters are looked up as text.
  if (!low.IsText() || !high.IsText()) return;
  text_keys_ = true;
  low_ = low.text();
  high_ = high.text();
}

void PickList::Prepare() {
  // The position is noted first, since finding the bounds and the key range moves the record
  // pointer.
  const bool was_eof = area_.Eof();
  const int64_t was = area_.RecNo();
  const bool first_given = !std::holds_alternative<std::monostate>(options_.first);
  first_ = Bound(options_.first, true);
  last_ = Bound(options_.last, false);
  SetKeyRange();
  if (Empty()) {
    start_ = 0;
  } else if (first_given || was_eof) {
    start_ = first_;
  } else {
    // With no first bound the list opens on the record the table already stood on.
    start_ = was;
  }
  if (start_ == 0) {
    // Nothing to list: the table stands at its end, as Enter leaves it.
    Check(area_.GoTo(0));
  } else {
    Check(area_.GoTo(start_));
  }
}

void PickList::Bar(uint8_t attr) {
  // The bar is as long as the text of the current record, not as wide as the box.
  const int n = static_cast<int>(Line().size());
  ATT(app_, row_, left_ + 1, row_, left_ + n, attr);
}

void PickList::ClearArea() {
  app_.grid().Fill(kFirstRow, left_ + 1, kLastRow, right_ - 1, ' ', normal_);
}

void PickList::WriteLine(int row) {
  // The row is blanked first, or a shorter line would leave the tail of a longer one behind.
  app_.grid().Fill(row, left_ + 1, row, right_ - 1, ' ', normal_);
  app_.grid().Write(row, left_ + 1, Line(), normal_);
}

// The current record on the top row and the records after it below, up to
// the last of the list; the current record and the highlight on the top.
void PickList::DrawPage() {
  ClearArea();
  row_ = kFirstRow;
  if (area_.Eof()) return;
  const int64_t top = area_.RecNo();
  for (int row = kFirstRow; row <= kLastRow; ++row) {
    WriteLine(row);
    // The last record is tested after its line is written, so it still appears on the page.
    if (AtLast() || !Check(area_.Skip(1)) || area_.Eof()) break;
  }
  // Drawing has moved the pointer down the page. It returns to the top record to match row_.
  Check(area_.GoTo(top));
}

void PickList::Up() {
  if (AtFirst()) return;
  const int64_t was = area_.RecNo();
  if (!Check(area_.Skip(-1)) || area_.Bof()) {
    // Stepping off the table would leave no valid current record, so the old one is taken again
    // and nothing is redrawn.
    Check(area_.GoTo(was));
    return;
  }
  // On the top row the lines move down by one to free that row. Elsewhere the highlight just
  // climbs, and the list stays put.
  if (row_ == kFirstRow) {
    app_.grid().Scroll(kFirstRow, left_ + 1, kLastRow, right_ - 1, -1, normal_);
  } else {
    --row_;
  }
  WriteLine(row_);
}

void PickList::Down() {
  if (AtLast()) return;
  const int64_t was = area_.RecNo();
  if (!Check(area_.Skip(1)) || area_.Eof()) {
    Check(area_.GoTo(was));
    return;
  }
  // The mirror of Up: on the bottom row the lines move up and the new record is written there.
  if (row_ == kLastRow) {
    app_.grid().Scroll(kFirstRow, left_ + 1, kLastRow, right_ - 1, 1, normal_);
  } else {
    ++row_;
  }
  WriteLine(row_);
}

void PickList::Home() {
  if (Empty()) return;
  if (Check(area_.GoTo(first_))) DrawPage();
}

void PickList::End() {
  if (Empty() || !Check(area_.GoTo(last_))) return;
  int back = 0;
  // Steps back at most nine records, so that the last one ends on the bottom row. With 25 records
  // back is 9 and the row 16, with 4 records back is 3 and the row 10.
  while (back < kPage - 1 && !AtFirst()) {
    if (!Check(area_.Skip(-1))) return;
    if (area_.Bof()) break;
    ++back;
  }
  DrawPage();
  // DrawPage leaves pointer and highlight on the top line, so both are moved to the last record
  // afterwards.
  if (Check(area_.GoTo(last_))) row_ = kFirstRow + back;
}

void PickList::Search(char c) {
  // With upper_first_only, typing "smi" searches for "Smi", otherwise for "SMI".
  const bool keep_case = options_.upper_first_only && !search_.empty();
  search_ +=
      keep_case ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool was_eof = area_.Eof();
  const int64_t was = area_.RecNo();
  workarea::Settings& settings = app_.areas().settings();
  const bool soft = settings.soft_seek;
  settings.soft_seek = true;
  Result<bool> found = area_.Seek(value::Value::Char(search_));
  settings.soft_seek = soft;
  // A miss forgets the whole search text, not just the last character, and returns to the old
  // record. A seek error is treated the same way and does not end the list.
  if (!found.ok() || !*found) {
    Check(was_eof ? area_.GoTo(0) : area_.GoTo(was));
    search_.clear();
    return;
  }
  // The seek covers the whole table, so a match may lie outside the list and is drawn back to the
  // nearer end.
  const value::Value key = area_.KeyValue();
  const std::string& k = key.text();
  if (k < low_) {
    // Just the first high_.size() characters are compared, so a longer key that begins with high_
    // still counts as inside.
    Check(area_.GoTo(first_));
  } else if (k.substr(0, high_.size()) > high_) {
    Check(area_.GoTo(last_));
  }
  DrawPage();
}

void PickList::Help() {
  if (!options_.help_procedure.empty()) {
    HELP(app_, options_.help_procedure, 0, options_.help_variable);
  } else {
    MSG(app_, app_.LOCHELP ? kLocationHelp : kListHelp);
  }
  // MSG switches the cursor on when it closes, but the list runs without one.
  CURSOFF(app_);
}

bool PickList::Key(term::Key k) {
  switch (k) {
    case key::kEscape:
    case key::kEnter:
    case key::kEof:
      return false;
    case key::kF1:
      Help();
      // Returning here keeps the search text, so typing can go on after reading the help.
      return true;
    case key::kUp:
      Up();
      break;
    case key::kDown:
      Down();
      break;
    case key::kPgUp:
      // Going past the first record is harmless, as Up does nothing there. PgDn relies on Down in
      // the same way.
      for (int i = 0; i < kPage; ++i) Up();
      break;
    case key::kPgDn:
      for (int i = 0; i < kPage; ++i) Down();
      break;
    case key::kHome:
    case key::kDel:
      Home();
      break;
    case key::kEnd:
      End();
      break;
    default:
      if (const std::optional<char> c = SearchChar(k); c && text_keys_) Search(*c);
      // Characters must not reach the clearing below, or a search could not grow beyond one
      // letter. Keys without a use here leave the text alone too.
      return true;
  }
  search_.clear();
  return true;
}

void PickList::Run() {
  // The width comes from the starting record's line. For 20 characters w is 21, left_ 29 and
  // right_ 52, so the lines run from column 30 to 51 inside a box from 27 to 54.
  const int w = std::max(static_cast<int>(Line().size()) + 1, 2);
  left_ = (79 - w) / 2;
  right_ = left_ + w + 2;
  const std::string box = MAKEBOX(app_, 5, left_ - 2, 17, right_ + 2, "N/W");
  C4(app_);
  // Read after C4, which sets the colours the list is drawn in.
  normal_ = app_.colour().standard();
  highlight_ = app_.colour().enhanced();
  DrawPage();
  while (failure_.ok()) {
    Bar(highlight_);
    const term::Key k = app_.keyboard().Inkey(0);
    // The bar is taken off before the key is handled, because afterwards the pointer and row_ may
    // belong to another line.
    Bar(normal_);
    if (!Key(k)) break;
  }
  // Reached after a failure as well, so the screen is restored before the error is reported.
  UNBOX(app_, box);
}

// The area SMALL lists, or null when there is none.
workarea::Area* ListArea(App& app, std::string_view source) {
  // Without a leading % the list uses the area in use, if there is one.
  if (source.empty() || source[0] != '%') {
    return app.areas().InUse() ? &app.areas().Current() : nullptr;
  }
  // The leading % ends an empty first piece, so the table's name is piece 2 and the index piece 3.
  const std::string name = TAKEOUT(app, source, "%", 2);
  const std::string index = TAKEOUT(app, source, "%", 3);
  Status s;
  if (app.areas().SelectFree() == 0) {
    s = Status::InvalidArgument("every work area is in use");
  } else {
    std::vector<workarea::IndexFile> indexes;
    // A blank index name opens the table without an index.
    if (!value::AllTrim(index).empty()) indexes.push_back(IndexFileFor(app, index));
    s = app.areas().Use(DataPath(app, name), indexes);
  }
  if (s.ok()) return &app.areas().Current();
  (void)app.ShowError("Cannot open " + name, s, {.use_default = true});
  return nullptr;
}

// The pick list's cursor: off while it runs, then as it was.
class CursorKeeper {
 public:
  explicit CursorKeeper(App& app)
      : app_(app), visible_(app.grid().cursor_visible()), cur_on_(app.CUR_ON) {
    app.grid().SetCursorVisible(false);
  }
  ~CursorKeeper() {
    app_.grid().SetCursorVisible(visible_);
    // The flag is restored along with the grid, since the cursor procedures called meanwhile may
    // have changed both.
    app_.CUR_ON = cur_on_;
  }
  // A copy would restore the cursor a second time when it is destroyed.
  CursorKeeper(const CursorKeeper&) = delete;
  CursorKeeper& operator=(const CursorKeeper&) = delete;

 private:
  App& app_;
  bool visible_;
  bool cur_on_;
};

}  // namespace

ListEnd PickFromList(App& app, std::string_view expression, std::string_view source,
                     const SmallOptions& options) {
  workarea::Area* area = ListArea(app, source);
  if (area == nullptr) {
    if (app.CUR_ON || app.INFIELD) CURSON(app);
    return ListEnd::kNoTable;
  }
  // Compiled against the listed area, so it has to follow ListArea.
  Result<expr::Expression> line = area->Compile(value::TrimRight(expression));
  if (!line.ok()) {
    (void)app.ShowError("Cannot show the list", line.status(), {.use_default = true});
    return ListEnd::kCancelled;
  }
  // Created before the list runs and restored on every return below, including the one after an
  // error.
  CursorKeeper cursor(app);
  PickList list(app, *area, std::move(*line), options);
  list.Prepare();
  if (list.failure().ok()) list.Run();
  if (!list.failure().ok()) {
    (void)app.ShowError("Cannot read " + area->alias(), list.failure(),
                        {.use_default = true});
    return ListEnd::kCancelled;
  }
  // Read after the loop has ended, when the last key is the one that ended it. End of input counts
  // as cancelled.
  return app.keyboard().LastKey() == term::key::kEnter ? ListEnd::kChosen
                                                       : ListEnd::kCancelled;
}

// The title is not used and the result is dropped: callers learn the outcome from ListChosen and
// the record from the work area.
std::string SMALL(App& app, std::string_view expression, std::string_view /*title*/,
                  std::string_view source, const SmallOptions& options) {
  (void)PickFromList(app, expression, source, options);
  return "";
}

// Holds until another key is read, so it must be asked directly after SMALL.
bool ListChosen(App& app) { return app.keyboard().LastKey() == term::key::kEnter; }

}  // namespace vantor::ui
