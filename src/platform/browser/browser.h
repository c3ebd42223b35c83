// Browser: the table browser. Shows the records of a BrowseSource as rows
// and its Columns as columns in a rectangle of the screen, with headings,
// separators, frozen leading columns and a highlighted cell, and moves
// through them with the keys below. Run() reads the keys and asks the
// caller's handler about each one; the handler may edit the current cell in
// place (EditCell), repaint, or end the browse.
//
//   Browser b(items, std::move(columns),
//             {.heading_separator = Utf8ToCp437("═╤═"),
//              .column_separator = Utf8ToCp437(" │ "),
//              .procedure = "T_BRWS"});
//   b.Run(ctx, [&](Browser& br, const KeyEvent& e) {
//     if (e.key == term::key::kF10) return Action::kLeave;
//     if (e.key == term::key::kEnter) { br.EditCell(ctx, e.key); return Action::kSkip; }
//     return Action::kContinue;  // movement keys move
//   });
//
// Movement keys (Move):
//   Up, Down              previous / next record (they stop at the ends:
//                         hit_top() / hit_bottom(), nothing else)
//   PgUp, PgDn            a screenful back / on, the highlight keeping its
//                         row; on the first / last screen to the first /
//                         last record; every row is painted again
//   Ctrl-PgUp, Ctrl-PgDn  first record (top row) / last record (bottom row)
//   Left, Right           previous / next column, scrolling it into view
//   Home, End             first / last column on screen
//   Ctrl-Left, Ctrl-Right scroll the unfrozen columns one column; the
//                         highlight stays on its column while it is on screen
//   Ctrl-Home, Ctrl-End   first / last column of the table
//
// Layout: heading row, heading separator row, data rows, footing separator
// row (each separator row only when given), the frozen columns first and
// then the unfrozen ones from the first scrolled into view. Cells are in
// ctx.colour's standard pair, the current cell in its enhanced pair. An
// empty view shows no highlight and moves no rows.
//
// See docs/formats/browser.md for the whole contract.
//
// The source stands on the current record whenever the browser hands
// control back (after each call, and while a handler or hook runs).
#ifndef VANTOR_PLATFORM_BROWSER_BROWSER_H_
#define VANTOR_PLATFORM_BROWSER_BROWSER_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/browser/browse_source.h"
#include "platform/term/colour.h"
#include "platform/term/key.h"
#include "platform/widgets/context.h"

namespace vantor::browser {

struct BrowserOptions {
  // The rectangle, corners included.
  int top = 3;
  int left = 1;
  int bottom = 23;
  int right = 78;
  // Code page 437 texts; an empty separator has no row of its own.
  std::string heading_separator{};
  std::string column_separator = " ";
  std::string footing_separator{};
  // The screen's procedure name, handed to key handlers during cell edits.
  std::string procedure{};
};

// What the handler wants done with a key.
enum class Action {
  kContinue,    // the browser applies the key if it is a movement key
  kSkip,        // nothing more: the handler has dealt with the key
  kRepaintRow,  // the current row is read again and painted
  kRepaint,     // every row is read again around the record the source
                // stands on (a handler may move the source, e.g. a find)
  kLeave,       // Run() ends and returns the key
};

// The key and the browser's state when it was read.
struct KeyEvent {
  term::Key key = term::key::kNone;
  int column = 1;      // current column, from 1
  int row = 0;         // data row of the highlight, from 1; 0 on an empty view
  int64_t record = 0;  // current record number; 0 on an empty view
};

// How a cell edit went.
struct EditResult {
  // A form ran: there was a current record and the column is editable.
  bool edited = false;
  // The key that ended the form (Enter, PgDn, Ctrl-W, Escape, a typed
  // character that filled the field, key::kEof).
  term::Key key = term::key::kNone;
  // A different value was stored.
  bool changed = false;
  // The stored value changed the record's order key (every row was read
  // again, the record keeping its screen row where it can).
  bool order_changed = false;
  // The store's failure, if any (then nothing changed).
  Status status{};
};

class Browser {
 public:
  using Handler = std::function<Action(Browser&, const KeyEvent&)>;
  using Hook = std::function<void(Browser&)>;

  // Starts on the source's current record (its first record when it stands
  // on none), on the top data row, in column 1. `source` must outlive the
  // browser; the columns' callbacks read it.
  Browser(BrowseSource& source, std::vector<Column> columns, BrowserOptions options);
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // Until the handler says kLeave (Run returns that key) or input ends
  // (key::kEof): runs `before_key`, paints what is pending until a key is
  // waiting (all of it when none is), reads a key without running key
  // bindings, and asks `handler` what to do with it. Without a handler
  // Escape leaves and every other key is kContinue.
  term::Key Run(widgets::WidgetContext& ctx, const Handler& handler = nullptr,
                const Hook& before_key = nullptr);

  // Applies a movement key (table above); false, and nothing done, for any
  // other key.
  bool Move(term::Key k);
  // Whether `k` is one of those movement keys.
  static bool IsMovementKey(term::Key k);

  // Paints the next pending part (the headings and separators, then the
  // current row, then the other rows from the top); true when nothing is
  // left to paint.
  bool Stabilize(widgets::WidgetContext& ctx);
  // Paints pending parts until a key is waiting; true when all are painted.
  bool PaintUntilKey(widgets::WidgetContext& ctx);
  // Paints everything pending.
  void PaintAll(widgets::WidgetContext& ctx);
  // Everything is painted again (after the screen under the browser was
  // drawn over).
  void Invalidate();

  // The current row read again; every row read again around the record the
  // source stands on (chrome painted again too).
  void RefreshRow();
  void RefreshAll();
  // To the first / last record, or to record `recno` (kept on its row where
  // it can; false, nothing moved, when the source has no such record).
  void GoTop();
  void GoBottom();
  bool GoTo(int64_t recno);
  // Makes `column` (from 1, clamped) current, scrolling it into view.
  void SetColumn(int column);
  // Freezes the first `n` columns (0 unfreezes; clamped to the columns).
  // Nothing scrolls back by itself: a caller that wants the first columns
  // shown again moves with Ctrl-Home.
  void SetFreeze(int n);

  // Edits the current cell in place with a one-field form over it, on a
  // copy of the value, in `form_colour` (ctx.colour when null). A character
  // key is pushed back first so that it is the first keystroke typed; Enter
  // (or any other key) just opens the form. While it runs, Up and Down
  // accept the value and are pushed back after Enter, so they move the
  // highlight afterwards; the keys' own bindings come back when it ends. A
  // value changed (texts compared without trailing blanks) and not left
  // with Escape is stored through the column; then every row is read again
  // when the order key changed (or the record left the view), else the row
  // is painted again. A form left with PgDn moves the highlight one row
  // down (unless the order key changed).
  // Nothing happens on an empty view or a column that cannot be edited.
  EditResult EditCell(widgets::WidgetContext& ctx, term::Key key,
                      const term::ColourSetting* form_colour = nullptr);

  // State. Columns and rows count from 1.
  int column() const { return col_ + 1; }
  int row() const { return empty() ? 0 : cur_row_ + 1; }
  int64_t record() const { return current_; }
  bool empty() const { return rows_.empty(); }
  int freeze() const { return freeze_; }
  // First unfrozen column on screen.
  int left_column() const { return left_ + 1; }
  int columns() const { return static_cast<int>(columns_.size()); }
  // Number of data rows in the rectangle.
  int rows() const { return data_rows_; }
  // The last Up/PgUp (Down/PgDn) found no record before (after) the current.
  bool hit_top() const { return hit_top_; }
  bool hit_bottom() const { return hit_bottom_; }

  // Screen position and width of the current cell (width 0 when its column
  // has no room on screen).
  struct CellBox {
    int row = 0;
    int col = 0;
    int width = 0;
  };
  CellBox cell() const;

  BrowseSource& source() { return source_; }

 private:
  struct Placed {
    int column;  // 0-based
    int x;
    int width;
  };

  void Layout();
  void EnsureVisible();
  const Placed* CurrentPlaced() const;
  void Relayout(int want_row);
  void MarkRows();
  void MarkAll();
  void StepRow(int step);
  void Page(int step);
  void ColumnStep(int step);
  void Pan(int step);
  void Sync() {
    if (current_ > 0) (void)source_.GoTo(current_);
  }
  bool Pending() const;
  void PaintStep(widgets::WidgetContext& ctx);
  void PaintChrome(widgets::WidgetContext& ctx);
  void PaintSeparator(widgets::WidgetContext& ctx, int row, const std::string& sep);
  void PaintRow(widgets::WidgetContext& ctx, int i);
  void PlaceCursor(widgets::WidgetContext& ctx) const;
  std::string GapText(const std::string& sep, char fill) const;

  BrowseSource& source_;
  std::vector<Column> columns_;
  BrowserOptions options_;
  std::vector<int> widths_;
  int sep_width_ = 0;
  int heading_row_ = -1;  // -1: none
  int heading_sep_row_ = -1;
  int footing_sep_row_ = -1;
  int data_top_ = 0;
  int data_rows_ = 1;

  std::vector<int64_t> rows_;  // records on screen, from the top data row
  int cur_row_ = 0;            // 0-based in rows_
  int64_t current_ = 0;        // 0: none
  int col_ = 0;                // 0-based
  int left_ = 0;               // first unfrozen column on screen, 0-based
  int freeze_ = 0;
  std::vector<Placed> placed_;
  bool hit_top_ = false;
  bool hit_bottom_ = false;

  bool chrome_dirty_ = true;
  std::vector<bool> dirty_;  // per data row
  int pending_scroll_ = 0;   // rows to scroll the data area up (< 0: down)
};

}  // namespace vantor::browser

#endif  // VANTOR_PLATFORM_BROWSER_BROWSER_H_
