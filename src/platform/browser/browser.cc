/*
 * Keeps a window of record numbers over the source and repaints it lazily. Movement and refresh
 * calls change the window, the highlight or the column placement, and only mark what has become
 * stale: headings and separators, a pending scroll, single rows. The paint calls clear those marks
 * part by part, so Run() can take the next key before the screen is complete. Walking the window
 * and painting rows both move the source, so the code goes back to the current record with Sync()
 * before it hands control on. A cell edit runs a form on a copy of the value and stores it through
 * the column, then rebuilds the window if the record moved in the order or left the view.
 */
#include "platform/browser/browser.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "platform/term/grid.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"

namespace vantor::browser {
namespace {

using term::Key;
namespace key = term::key;

int Length(const std::string& s) { return static_cast<int>(s.size()); }

// Whether an edit left the value as it was; a table pads texts with
// blanks, so trailing blanks do not count.
bool SameValue(const value::Value& a, const value::Value& b) {
  if (a.IsText() && b.IsText())
    return value::TrimRight(a.text()) == value::TrimRight(b.text());
  return a == b;
}

// A copy of a cell's value in the shape the form edits.
struct Holder {
  // Fills only the member that belongs to the type; ToValue() reads that same member back.
  explicit Holder(const value::Value& v) : type(v.type()) {
    switch (type) {
      case value::Type::kNumeric:
        number = v.number();
        break;
      case value::Type::kDate:
        date = v.date();
        break;
      case value::Type::kLogical:
        logical = v.logical();
        break;
      case value::Type::kChar:
      case value::Type::kMemo:
        text = v.text();
        break;
    }
  }
  // The pointer leads into this holder, so the holder must stay in place and outlive the form that
  // edits through it.
  widgets::Variable Var() {
    switch (type) {
      case value::Type::kNumeric:
        return &number;
      case value::Type::kDate:
        return &date;
      case value::Type::kLogical:
        return &logical;
      case value::Type::kChar:
      case value::Type::kMemo:
        break;
    }
    return &text;
  }
  value::Value ToValue() const {
    switch (type) {
      case value::Type::kNumeric:
        return value::Value::Number(number);
      case value::Type::kDate:
        return value::Value::FromDate(date);
      case value::Type::kLogical:
        return value::Value::Logical(logical);
      // A memo would come back as plain text; EditCell() turns memos away before it builds a
      // holder.
      case value::Type::kChar:
      case value::Type::kMemo:
        break;
    }
    return value::Value::Char(text);
  }

  value::Type type;
  std::string text;
  value::Decimal number;
  value::Date date;
  bool logical = false;
};

// While a cell is edited, Up and Down accept the value: each pushes Enter
// and itself, so the form ends and the browser then moves. The pushed key
// reaching the form again (when the value was refused) only re-arms it, so
// a refusal cannot loop and the keys keep working afterwards. The keys'
// earlier bindings come back at the end.
class AcceptOnMoveKeys {
 public:
  // The bindings capture this object, so it must live exactly as long as the form reads; the
  // ScopedBinding members end with it.
  explicit AcceptOnMoveKeys(term::Keyboard& keyboard)
      : keyboard_(keyboard),
        up_(keyboard, key::kUp,
            [this](std::string_view, int, std::string_view) { Fire(key::kUp); }),
        down_(keyboard, key::kDown,
              [this](std::string_view, int, std::string_view) { Fire(key::kDown); }) {}

 private:
  void Fire(Key k) {
    // Up on a fresh form disarms and queues Enter, Up. If Enter is accepted, the form ends and Up
    // is left for the browser. If it is refused, the form meets the queued Up, which lands here
    // and only arms again.
    if (!armed_) {
      armed_ = true;
      return;
    }
    armed_ = false;
    keyboard_.Push(key::kEnter);
    keyboard_.Push(k);
  }

  term::Keyboard& keyboard_;
  bool armed_ = true;
  term::ScopedBinding up_, down_;
};

}  // namespace

Browser::Browser(BrowseSource& source, std::vector<Column> columns,
                 BrowserOptions options)
    : source_(source), columns_(std::move(columns)), options_(std::move(options)) {
  options_.bottom = std::max(options_.bottom, options_.top);
  options_.right = std::max(options_.right, options_.left);
  sep_width_ = Length(options_.column_separator);
  int row = options_.top;
  // With top 3, bottom 23, headings and both separators, the headings take row 3, their separator
  // row 4, the data rows 5 to 22 (18 rows) and the footing separator row 23.
  const bool headings = std::any_of(columns_.begin(), columns_.end(),
                                    [](const Column& c) { return !c.heading.empty(); });
  if (headings) heading_row_ = row++;
  if (!options_.heading_separator.empty()) heading_sep_row_ = row++;
  const int last = options_.bottom - (options_.footing_separator.empty() ? 0 : 1);
  data_top_ = row;
  // At least one data row, however short the rectangle, so that dirty_ has an entry for row 0,
  // where the highlight starts.
  data_rows_ = std::max(1, last - row + 1);
  if (!options_.footing_separator.empty()) footing_sep_row_ = data_top_ + data_rows_;
  dirty_.assign(static_cast<size_t>(data_rows_), true);

  if (source_.Eof()) source_.GoTop();
  // Must come before the widths: a column of width 0 is measured on the current record's text, and
  // Relayout() leaves the source on that record.
  Relayout(0);
  for (const Column& c : columns_) {
    int w = c.width;
    if (w <= 0) w = !empty() && c.text ? Length(c.text()) : 0;
    widths_.push_back(std::max({w, Length(c.heading), 1}));
  }
  Layout();
}

// ---- columns -------------------------------------------------------------

void Browser::Layout() {
  // Chooses the columns that fit and their screen positions. It must run again after each change
  // of left_ or freeze_, because painting and the highlight go by placed_ alone.
  const int n = columns();
  // The inner max keeps the clamp's bounds in order when all columns are frozen; left_ then equals
  // the column count and the second loop places nothing.
  left_ = std::clamp(left_, freeze_, std::max(freeze_, n - 1));
  placed_.clear();
  const int end = options_.right + 1;
  int x = options_.left;
  // Places a column after a gap, except that the first has none. With left 1, right 78, a
  // one-character separator and widths 30, 30 and 20, the columns start at 1 and 32; the third
  // would start at 63 and end past 78, so it is left out, or cut to 16 characters when it may be
  // cut.
  auto place = [&](int c, bool may_cut) {
    const int gap = placed_.empty() ? 0 : sep_width_;
    int w = widths_[static_cast<size_t>(c)];
    if (x + gap + w > end) {
      if (!may_cut || x + gap >= end) return false;
      w = end - x - gap;
    }
    placed_.push_back({c, x + gap, w});
    x += gap + w;
    return true;
  };
  for (int c = 0; c < freeze_ && c < n; ++c) {
    if (!place(c, true)) return;
  }
  for (int c = left_; c < n; ++c) {
    // Only the first unfrozen column may be cut, so a column wider than the remaining space can
    // still be reached by scrolling.
    if (!place(c, c == left_)) return;
  }
}

const Browser::Placed* Browser::CurrentPlaced() const {
  // Null when the column is off screen. The pointer goes stale at the next Layout().
  for (const Placed& p : placed_) {
    if (p.column == col_) return &p;
  }
  return nullptr;
}

void Browser::EnsureVisible() {
  Layout();
  // Frozen columns do not scroll, so no value of left_ could bring one into view.
  if (col_ < freeze_) return;
  if (col_ < left_) {
    left_ = col_;
    Layout();
    return;
  }
  // Widths differ, so the scroll goes column by column until the highlight's column fits. It ends
  // at left_ == col_ at the latest, even if the frozen columns leave no room at all.
  while (CurrentPlaced() == nullptr && left_ < col_) {
    ++left_;
    Layout();
  }
}

void Browser::SetColumn(int column) {
  if (columns_.empty()) return;
  const int old_left = left_;
  col_ = std::clamp(column - 1, 0, columns() - 1);
  EnsureVisible();
  if (left_ != old_left) {
    MarkAll();
  } else if (!empty()) {
    // Without a scroll only the highlight moves, and it lies within this one row.
    dirty_[static_cast<size_t>(cur_row_)] = true;
  }
}

void Browser::SetFreeze(int n) {
  // Layout() raises left_ to at least freeze_, so a frozen column is not shown a second time among
  // the scrolled ones. Going from 2 frozen to 0 with the highlight on the third column leaves
  // left_ at 2 or more.
  freeze_ = std::clamp(n, 0, columns());
  EnsureVisible();
  MarkAll();
}

void Browser::ColumnStep(int step) {
  const int target = col_ + step;
  if (target < 0 || target >= columns()) return;
  SetColumn(target + 1);
}

void Browser::Pan(int step) {
  if (step < 0) {
    if (left_ <= freeze_) return;
    --left_;
    Layout();
    // The column pushed off the right edge held the highlight, so it goes to the last column still
    // shown.
    if (col_ >= freeze_ && CurrentPlaced() == nullptr && !placed_.empty())
      col_ = placed_.back().column;
  } else {
    // When frozen columns fill the width, a scroll would change nothing visible, so it is refused,
    // as it is once the last column is on screen.
    const bool unfrozen_shown = !placed_.empty() && placed_.back().column >= freeze_;
    if (!unfrozen_shown || placed_.back().column >= columns() - 1) return;
    ++left_;
    Layout();
    // A highlight in a frozen column stays put; one scrolled off to the left moves to the new
    // first unfrozen column.
    if (col_ >= freeze_ && col_ < left_) col_ = left_;
  }
  MarkAll();
}

// ---- rows ----------------------------------------------------------------

void Browser::Relayout(int want_row) {
  // Rebuilds the window around the source's record, with that record on want_row where possible.
  // With 100 records, 20 rows, record 95 and want_row 5, it backs up to 90 and reads 90 to 100,
  // then fills 81 to 89 in above, so record 95 ends on row index 14.
  rows_.clear();
  if (source_.Eof()) source_.GoTop();
  if (!source_.Eof() && !source_.InView()) {
    // The current record has left the view: the next one takes its place,
    // or the one before it at the end.
    if (source_.Skip(1) == 0 && source_.Skip(-1) == 0) source_.GoTop();
  }
  MarkRows();
  if (source_.Eof()) {
    // Zero also turns Sync() into a no-op, as there is no record to return to.
    current_ = 0;
    cur_row_ = 0;
    return;
  }
  // Taken before the walk below, which moves the source away; the Sync() at the end returns here.
  current_ = source_.RecNo();
  // Skip() returns a negative count when moving back. Wanting 5 rows above the third record gives
  // -2, so the record lands on row index 2.
  const int up =
      static_cast<int>(-source_.Skip(-std::clamp(want_row, 0, data_rows_ - 1)));
  const size_t want = static_cast<size_t>(data_rows_);
  rows_.push_back(source_.RecNo());
  while (rows_.size() < want && source_.Skip(1) == 1) rows_.push_back(source_.RecNo());
  cur_row_ = up;
  // Near the end the window still shows a full screen when it can.
  if (rows_.size() < want && source_.GoTo(rows_.front())) {
    while (rows_.size() < want && source_.Skip(-1) == -1) {
      // Each record put in front pushes the current one a row down.
      rows_.insert(rows_.begin(), source_.RecNo());
      ++cur_row_;
    }
  }
  Sync();
}

void Browser::MarkRows() {
  std::fill(dirty_.begin(), dirty_.end(), true);
  // Every row is about to be rewritten in place, so a scroll still owed would only shift text that
  // is replaced anyway.
  pending_scroll_ = 0;
}

void Browser::MarkAll() {
  chrome_dirty_ = true;
  MarkRows();
}

void Browser::StepRow(int step) {
  // The flag for this direction; Move() has cleared both before the step.
  bool& hit = step > 0 ? hit_bottom_ : hit_top_;
  if (empty()) {
    hit = true;
    return;
  }
  Sync();
  if (source_.Skip(step) == 0) {
    hit = true;
    Sync();
    return;
  }
  const int64_t next = source_.RecNo();
  const int target = cur_row_ + step;
  // The old row must be painted again to lose its highlight. In the scrolling cases below the mark
  // shifts along with the row.
  dirty_[static_cast<size_t>(cur_row_)] = true;
  if (target >= 0 && target < static_cast<int>(rows_.size())) {
    // The window remembers record numbers, so a neighbour that differs from what the source now
    // gives means the order or the view has changed since.
    if (rows_[static_cast<size_t>(target)] != next) {
      Relayout(target);  // the records changed under the browser
      return;
    }
    cur_row_ = target;
  } else if (step > 0 && static_cast<int>(rows_.size()) < data_rows_) {
    // The window is not full, so the new record takes the blank row below it and nothing scrolls.
    rows_.push_back(next);
    cur_row_ = target;
  } else if (step > 0) {
    // The marks shift with the rows and the highlight stays on the bottom row. Three Downs there
    // before any painting add up to one scroll of 3, with four rows to paint: three new ones and
    // the one that had the highlight.
    rows_.erase(rows_.begin());
    rows_.push_back(next);
    dirty_.erase(dirty_.begin());
    dirty_.push_back(true);
    ++pending_scroll_;
  } else {
    rows_.insert(rows_.begin(), next);
    // A full window drops its bottom record; a short one simply grows.
    if (static_cast<int>(rows_.size()) > data_rows_) rows_.pop_back();
    dirty_.insert(dirty_.begin(), true);
    dirty_.pop_back();
    --pending_scroll_;
  }
  // After a whole screenful no painted row would remain in the area, so painting all rows replaces
  // the scroll.
  if (std::abs(pending_scroll_) >= data_rows_) MarkRows();
  current_ = next;
  dirty_[static_cast<size_t>(cur_row_)] = true;
}

void Browser::Page(int step) {
  bool& hit = step > 0 ? hit_bottom_ : hit_top_;
  if (empty()) {
    hit = true;
    return;
  }
  Sync();
  // A shortened move still counts: with 20 rows, PgDn on record 95 of 100 moves 5 and lands on
  // 100. Only a move of 0 sets the flag.
  if (source_.Skip(static_cast<int64_t>(step) * data_rows_) == 0) {
    hit = true;
    Sync();
    return;
  }
  Relayout(cur_row_);
}

bool Browser::IsMovementKey(Key k) {
  // Must list the same keys as the switch in Move().
  switch (k) {
    case key::kUp:
    case key::kDown:
    case key::kPgUp:
    case key::kPgDn:
    case key::kCtrlPgUp:
    case key::kCtrlPgDn:
    case key::kLeft:
    case key::kRight:
    case key::kHome:
    case key::kEnd:
    case key::kCtrlLeft:
    case key::kCtrlRight:
    case key::kCtrlHome:
    case key::kCtrlEnd:
      return true;
    default:
      return false;
  }
}

bool Browser::Move(Key k) {
  // Cleared for any key, movement or not, so the flags speak only of the latest Move().
  hit_top_ = hit_bottom_ = false;
  switch (k) {
    case key::kUp:
      StepRow(-1);
      return true;
    case key::kDown:
      StepRow(1);
      return true;
    case key::kPgUp:
      Page(-1);
      return true;
    case key::kPgDn:
      Page(1);
      return true;
    case key::kCtrlPgUp:
      GoTop();
      return true;
    case key::kCtrlPgDn:
      GoBottom();
      return true;
    case key::kLeft:
      ColumnStep(-1);
      return true;
    case key::kRight:
      ColumnStep(1);
      return true;
    case key::kHome:
      if (!placed_.empty()) SetColumn(placed_.front().column + 1);
      return true;
    case key::kEnd:
      if (!placed_.empty()) SetColumn(placed_.back().column + 1);
      return true;
    case key::kCtrlLeft:
      Pan(-1);
      return true;
    case key::kCtrlRight:
      Pan(1);
      return true;
    case key::kCtrlHome:
      // SetColumn(1) alone would not scroll back when the first column is frozen, so the unfrozen
      // part is reset here.
      if (left_ != freeze_) {
        left_ = freeze_;
        Layout();
        MarkAll();
      }
      SetColumn(1);
      return true;
    case key::kCtrlEnd:
      SetColumn(columns());
      return true;
    default:
      return false;
  }
}

void Browser::RefreshRow() {
  if (!empty()) dirty_[static_cast<size_t>(cur_row_)] = true;
}

void Browser::RefreshAll() {
  chrome_dirty_ = true;
  // Starts from wherever the source stands, with no Sync() first, since that would undo a move
  // made by the caller.
  Relayout(cur_row_);
}

void Browser::Invalidate() { MarkAll(); }

void Browser::GoTop() {
  source_.GoTop();
  Relayout(0);
}

void Browser::GoBottom() {
  source_.GoBottom();
  Relayout(data_rows_ - 1);
}

bool Browser::GoTo(int64_t recno) {
  if (!source_.GoTo(recno)) {
    Sync();
    return false;
  }
  // A record outside the view is replaced here by a neighbour in view, so the current record can
  // differ from recno even though true is returned.
  Relayout(cur_row_);
  return true;
}

Browser::CellBox Browser::cell() const {
  const Placed* p = CurrentPlaced();
  if (p == nullptr) return {data_top_ + cur_row_, options_.left, 0};
  return {data_top_ + cur_row_, p->x, p->width};
}

// ---- painting ------------------------------------------------------------

bool Browser::Pending() const {
  return chrome_dirty_ || pending_scroll_ != 0 ||
         std::find(dirty_.begin(), dirty_.end(), true) != dirty_.end();
}

void Browser::PaintStep(widgets::WidgetContext& ctx) {
  // One part per call, so that a waiting key is noticed between parts.
  if (chrome_dirty_) {
    PaintChrome(ctx);
    chrome_dirty_ = false;
    return;
  }
  // The scroll has to precede the rows: dirty_ already counts positions after the scroll, and a
  // row painted earlier would be shifted off its place.
  if (pending_scroll_ != 0) {
    ctx.grid.Scroll(data_top_, options_.left, data_top_ + data_rows_ - 1, options_.right,
                    pending_scroll_, ctx.colour.standard());
    pending_scroll_ = 0;
    return;
  }
  // The highlighted row goes first, so the highlight keeps up while keys arrive faster than whole
  // screens can be painted.
  if (dirty_[static_cast<size_t>(cur_row_)]) {
    PaintRow(ctx, cur_row_);
    return;
  }
  const auto it = std::find(dirty_.begin(), dirty_.end(), true);
  if (it != dirty_.end()) PaintRow(ctx, static_cast<int>(it - dirty_.begin()));
}

bool Browser::Stabilize(widgets::WidgetContext& ctx) {
  if (Pending()) {
    PaintStep(ctx);
    Sync();
  }
  return !Pending();
}

bool Browser::PaintUntilKey(widgets::WidgetContext& ctx) {
  bool painted = false;
  while (Pending() && !ctx.keyboard.KeyWaiting()) {
    PaintStep(ctx);
    painted = true;
  }
  // One Sync() after the loop is enough, as PaintRow() sets the source itself for each row.
  if (painted) Sync();
  return !Pending();
}

void Browser::PaintAll(widgets::WidgetContext& ctx) {
  if (!Pending()) return;
  while (Pending()) PaintStep(ctx);
  Sync();
}

std::string Browser::GapText(const std::string& sep, char fill) const {
  // Fits a separator to the gap between columns: a longer text gives its middle, a shorter one is
  // centred in fill characters. "=+=" in a gap of 1 gives "+"; a 2-character text in a gap of 5
  // gets 1 fill before and 2 after.
  const int len = Length(sep);
  if (len >= sep_width_)
    return sep.substr(static_cast<size_t>((len - sep_width_) / 2),
                      static_cast<size_t>(sep_width_));
  const int before = (sep_width_ - len) / 2;
  return std::string(static_cast<size_t>(before), fill) + sep +
         std::string(static_cast<size_t>(sep_width_ - len - before), fill);
}

void Browser::PaintSeparator(widgets::WidgetContext& ctx, int row,
                             const std::string& sep) {
  // Needs a non-empty text; the row numbers tested in PaintChrome() are set only for non-empty
  // separators.
  const char fill = sep.back();
  std::string line(static_cast<size_t>(options_.right - options_.left + 1), fill);
  const std::string gap = GapText(sep, fill);
  for (size_t k = 1; k < placed_.size(); ++k) {
    // The gap lies just before its column: for a column at x 32 with left 1 and a gap of 1, it is
    // offset 30 in the line.
    line.replace(static_cast<size_t>(placed_[k].x - sep_width_ - options_.left),
                 static_cast<size_t>(sep_width_), gap);
  }
  ctx.grid.Write(row, options_.left, line, ctx.colour.standard());
}

void Browser::PaintChrome(widgets::WidgetContext& ctx) {
  if (heading_row_ >= 0) {
    // The line spans the whole rectangle, so headings from before a scroll are wiped out.
    std::string line(static_cast<size_t>(options_.right - options_.left + 1), ' ');
    for (const Placed& p : placed_) {
      line.replace(
          static_cast<size_t>(p.x - options_.left), static_cast<size_t>(p.width),
          value::PadRight(columns_[static_cast<size_t>(p.column)].heading, p.width));
    }
    ctx.grid.Write(heading_row_, options_.left, line, ctx.colour.standard());
  }
  if (heading_sep_row_ >= 0)
    PaintSeparator(ctx, heading_sep_row_, options_.heading_separator);
  if (footing_sep_row_ >= 0)
    PaintSeparator(ctx, footing_sep_row_, options_.footing_separator);
}

void Browser::PaintRow(widgets::WidgetContext& ctx, int i) {
  const int y = data_top_ + i;
  const bool has_record = i < static_cast<int>(rows_.size());
  // Moves the source so the column callbacks read this row's record; the callers put it back with
  // Sync().
  if (has_record) (void)source_.GoTo(rows_[static_cast<size_t>(i)]);
  // Rows past the last record are written too, with separators only, which clears whatever stood
  // there.
  std::string line(static_cast<size_t>(options_.right - options_.left + 1), ' ');
  for (size_t k = 0; k < placed_.size(); ++k) {
    const Placed& p = placed_[k];
    if (k > 0) {
      line.replace(static_cast<size_t>(p.x - sep_width_ - options_.left),
                   static_cast<size_t>(sep_width_), options_.column_separator);
    }
    const Column& c = columns_[static_cast<size_t>(p.column)];
    if (has_record && c.text) {
      line.replace(static_cast<size_t>(p.x - options_.left), static_cast<size_t>(p.width),
                   value::PadRight(c.text(), p.width));
    }
  }
  ctx.grid.Write(y, options_.left, line, ctx.colour.standard());
  // Comes after the write, which puts the standard colour on the whole row.
  if (has_record && i == cur_row_) {
    if (const Placed* p = CurrentPlaced()) {
      ctx.grid.SetAttr(y, p->x, y, p->x + p->width - 1, ctx.colour.enhanced());
    }
  }
  dirty_[static_cast<size_t>(i)] = false;
}

void Browser::PlaceCursor(widgets::WidgetContext& ctx) const {
  const CellBox box = cell();
  ctx.grid.SetCursor(box.row, box.col);
}

// ---- the key loop and cell edits ------------------------------------------

Key Browser::Run(widgets::WidgetContext& ctx, const Handler& handler,
                 const Hook& before_key) {
  for (;;) {
    Sync();
    if (before_key) {
      before_key(*this);
      // A hook's direct move of the source is undone here; only moves made through the browser
      // last.
      Sync();
    }
    PaintUntilKey(ctx);
    PlaceCursor(ctx);
    const Key k = ctx.keyboard.Inkey(0);
    if (k == key::kEof || k == key::kNone) return key::kEof;
    Sync();
    const KeyEvent event{k, column(), row(), record()};
    // Only a default: with a handler, its answer decides for Escape as well.
    Action action = k == key::kEscape ? Action::kLeave : Action::kContinue;
    if (handler) action = handler(*this, event);
    switch (action) {
      case Action::kContinue:
        Move(k);
        break;
      case Action::kSkip:
        break;
      case Action::kRepaintRow:
        RefreshRow();
        break;
      case Action::kRepaint:
        RefreshAll();
        break;
      case Action::kLeave:
        Sync();
        return k;
    }
  }
}

EditResult Browser::EditCell(widgets::WidgetContext& ctx, Key key,
                             const term::ColourSetting* form_colour) {
  EditResult result;
  const Placed* placed = CurrentPlaced();
  // An edit refused here or just below returns with edited false and nothing painted or stored.
  if (empty() || placed == nullptr) return result;
  const Column& column = columns_[static_cast<size_t>(col_)];
  if (!column.edit) return result;
  Sync();
  std::optional<CellEdit> edit = column.edit();
  if (!edit || edit->value.type() == value::Type::kMemo) return result;
  // Nothing may stay pending under the form: the saved strip and the form's position both rely on
  // the screen being up to date.
  PaintAll(ctx);
  const std::string key_before = source_.OrderKey();

  Holder holder(edit->value);
  widgets::Form form;
  form.Add({.row = data_top_ + cur_row_,
            .col = placed->x,
            .var = holder.Var(),
            .name = edit->name,
            .picture = edit->picture,
            .width = edit->width,
            .decimals = edit->decimals});
  if (term::IsCharKey(key)) ctx.keyboard.Push(key);
  // A cut cell's form is as wide as its field and runs past the rectangle;
  // what it covers there (the screen's frame, say) is put back afterwards.
  const int form_row = data_top_ + cur_row_;
  const int beyond = options_.right + 1;
  // Layout() cuts cells only at the right edge, so a cut cell's form runs on from the column after
  // the rectangle. What it covers inside the rectangle is repaired by the row repaint.
  const bool spills =
      placed->width < widths_[static_cast<size_t>(col_)] && beyond < term::kCols;
  const std::string covered =
      spills ? ctx.grid.Save(form_row, beyond, form_row, term::kCols - 1) : "";
  const term::ColourSetting saved_colour = ctx.colour;
  if (form_colour != nullptr) ctx.colour = *form_colour;
  widgets::FormResult read;
  {
    // The inner block ends the Up and Down bindings as soon as the form is done, before anything
    // is stored.
    AcceptOnMoveKeys accept(ctx.keyboard);
    read = form.Read(ctx, options_.procedure);
  }
  ctx.colour = saved_colour;
  if (spills) ctx.grid.Restore(form_row, beyond, form_row, term::kCols - 1, covered);
  // The store below writes to the source's current record, so the source must stand on the edited
  // one.
  Sync();
  RefreshRow();  // the form drew over the cell
  result.edited = true;
  result.key = read.key;
  // The end of input drops the typed value just as Escape does. The parameter does not hide the
  // namespace here, because a name before :: is looked up only among namespaces and types.
  if (read.key == key::kEscape || read.key == key::kEof) return result;

  const value::Value typed = holder.ToValue();
  // An unchanged value is not written: "AB" typed over a stored "AB  " stores nothing.
  if (!SameValue(typed, edit->value) && edit->store) {
    result.status = edit->store(typed);
    result.changed = result.status.ok();
    Sync();
  }
  if (result.changed && (source_.OrderKey() != key_before || !source_.InView())) {
    // Worked out before RefreshAll(), which may move on to another record when this one has left
    // the view. In that case alone, with the key unchanged, order_changed stays false.
    result.order_changed = source_.OrderKey() != key_before;
    RefreshAll();
    return result;
  }
  // PgDn ended the form and was consumed, so its step is made here; Up and Down are still queued
  // and reach the browser through Run().
  if (read.key == key::kPgDn) Move(key::kDown);
  return result;
}

}  // namespace vantor::browser
