/*
 * Runs a text editor or read-only viewer inside a rectangle of the screen grid. Edit builds a
 * Session whose loop paints, reads one key, offers it to a bound handler, then tries the closing
 * keys, cursor movement and editing in that order. The model holds the text and cursor, while the
 * Session holds the scroll offsets and goal column. Follow ties the two together, so it has to run
 * between a cursor change and the next Paint. The caller's string is written only when Ctrl-W ends
 * an editable session with changed text.
 */
#include "platform/editor/editor.h"

#include <algorithm>

#include "platform/editor/text_model.h"
#include "platform/term/grid.h"
#include "platform/term/keyboard.h"

namespace vantor::editor {
namespace {

namespace key = term::key;

constexpr int kStatusRow = 0;
constexpr int kInsCol = 60;

// Keys that only move the cursor (a view keeps them when any other key
// closes it).
bool IsCursorKey(term::Key k) {
  switch (k) {
    case key::kUp:
    case key::kDown:
    case key::kLeft:
    case key::kRight:
    case key::kCtrlLeft:
    case key::kCtrlRight:
    case key::kHome:
    case key::kEnd:
    case key::kCtrlHome:
    case key::kCtrlEnd:
    case key::kPgUp:
    case key::kPgDn:
    case key::kCtrlPgUp:
    case key::kCtrlPgDn:
      return true;
    default:
      return false;
  }
}

class Session {
 public:
  Session(widgets::WidgetContext& ctx, const EditorOptions& options,
          std::string_view text, std::string_view procedure, std::string_view variable);

  // Reads keys until the editor ends; `original` is the text it started on.
  EditorResult Run(std::string* original);

 private:
  void Start();
  // Scrolls the window so that the cursor is inside it.
  void Follow();
  void Paint();
  EditorResult End(EditorEnd end, term::Key k, const std::string* original) const;
  // Each returns whether it took the key.
  bool Move(term::Key k);
  bool MoveByWindow(term::Key k);
  bool EditKey(term::Key k);
  void Tab();
  void ToggleInsert();

  widgets::WidgetContext& ctx_;
  // Borrowed, like the two name views below, so the caller's objects must outlive the session.
  const EditorOptions& options_;
  std::string_view procedure_;
  std::string_view variable_;
  // Members are initialised in declaration order, and each step reads an earlier one: height_
  // needs top_, width_ needs left_, length_ needs width_, and model_ needs length_. Keep this
  // order when adding fields.
  int top_;
  int left_;
  int height_;
  int width_;
  int length_;  // characters per row
  uint8_t attr_;
  TextModel model_;
  int first_row_ = 0;  // text row shown in the window's top row
  int first_col_ = 0;  // text column shown in the window's left column
  int goal_ = 0;       // column Up and Down aim for
};

Session::Session(widgets::WidgetContext& ctx, const EditorOptions& options,
                 std::string_view text, std::string_view procedure,
                 std::string_view variable)
    : ctx_(ctx),
      options_(options),
      procedure_(procedure),
      variable_(variable),
      top_(std::clamp(options.top, 0, term::kRows - 1)),
      left_(std::clamp(options.left, 0, term::kCols - 1)),
      height_(std::clamp(options.bottom, top_, term::kRows - 1) - top_ + 1),
      width_(std::clamp(options.right, left_, term::kCols - 1) - left_ + 1),
      length_(options.line_length > 0 ? options.line_length : width_),
      attr_(options.attr.value_or(ctx.colour.standard())),
      model_(text, length_) {
  Start();
}

void Session::Start() {
  if (options_.start_at_end) {
    model_.TextEnd();
  } else {
    // start_line counts from 1 and model rows from 0. Out-of-range values are passed on as they
    // are, leaving the clamping to MoveTo.
    model_.MoveTo(options_.start_line - 1, options_.start_column);
  }
  // Puts the start row at window_row where possible: row 19 with window_row 11 gives a top row of
  // 8, but row 4 would give -7 and so becomes 0.
  first_row_ =
      std::max(0, model_.row() - std::clamp(options_.window_row, 0, height_ - 1));
  goal_ = model_.column();
  Follow();
}

// Scrolls by the smallest amount needed. With a height of 4 and top row 0, a cursor on row 5 makes
// the top row 2, showing rows 2 to 5.
void Session::Follow() {
  const int r = model_.row();
  if (r < first_row_) first_row_ = r;
  if (r >= first_row_ + height_) first_row_ = r - height_ + 1;
  const int c = model_.column();
  if (c < first_col_) first_col_ = c;
  if (c >= first_col_ + width_) first_col_ = c - width_ + 1;
  // Stops at the last full window of columns. With 30 characters per row and a width of 20, a
  // cursor at column 30 asks for 11 and gets 10; Paint then pins the cursor to the edge. Rows that
  // fit the window never scroll.
  first_col_ = std::clamp(first_col_, 0, std::max(0, length_ - width_));
}

void Session::Paint() {
  term::Grid& grid = ctx_.grid;
  // Blanks the whole window first, because the loop below writes nothing for rows past the text or
  // beyond a short row's end.
  grid.Fill(top_, left_, top_ + height_ - 1, left_ + width_ - 1, ' ', attr_);
  for (int i = 0; i < height_; ++i) {
    const int r = first_row_ + i;
    if (r >= model_.rows()) break;
    const std::string_view row = model_.Row(r);
    // Also guards substr, which throws when its start lies past the end of the row.
    if (static_cast<int>(row.size()) <= first_col_) continue;
    std::string shown(
        row.substr(static_cast<size_t>(first_col_), static_cast<size_t>(width_)));
    // Each character takes one cell, so columns on screen match model columns; only this copy
    // loses its tabs.
    std::replace(shown.begin(), shown.end(), '\t', ' ');
    grid.Write(top_ + i, left_, shown, attr_);
  }
  // A cursor past a row as long as the window stays on the window's edge.
  const int col = std::min(model_.column() - first_col_, width_ - 1);
  grid.SetCursor(top_ + model_.row() - first_row_, left_ + col);
}

EditorResult Session::End(EditorEnd end, term::Key k, const std::string* original) const {
  EditorResult r;
  r.end = end;
  r.key = k;
  r.line = model_.row() + 1;
  r.column = model_.column();
  // Must be computed before Run overwrites *original. Typing a character and deleting it again
  // counts as unchanged, but a lone LF, stored as CR LF, counts as changed without any typing.
  r.changed = end == EditorEnd::kSaved && model_.Text() != *original;
  return r;
}

EditorResult Session::Run(std::string* original) {
  const EditorEnd closed =
      options_.view_only ? EditorEnd::kViewClosed : EditorEnd::kAbandoned;
  for (;;) {
    Paint();
    const term::Key k = ctx_.keyboard.Inkey(0);
    if (k == key::kEof || k == key::kNone) return End(closed, key::kEof, original);
    // Bindings come before the built-in keys, so even Escape and Ctrl-W can be rebound. If
    // RunBinding returns false, the key keeps its usual meaning.
    if (ctx_.keyboard.Binding(k) &&
        ctx_.keyboard.RunBinding(k, procedure_, model_.row() + 1, variable_)) {
      continue;
    }
    if (k == key::kEscape) return End(closed, k, original);
    if (k == key::kCtrlW) {
      if (options_.view_only) return End(closed, k, original);
      EditorResult r = End(EditorEnd::kSaved, k, original);
      if (r.changed) *original = model_.Text();
      return r;
    }
    // Has to precede the any-key test, or a resize would close the view.
    if (k == key::kResize) continue;
    // Enter is not a cursor key, so it closes such a view although it moves the cursor in an
    // ordinary one.
    if (options_.view_only && options_.any_key_closes && !IsCursorKey(k)) {
      return End(closed, k, original);
    }
    if (Move(k)) {
      Follow();
    } else if (options_.view_only) {
      ctx_.AutoBeep();
    } else if (EditKey(k)) {
      goal_ = model_.column();
      Follow();
    }
  }
}

// Cases that return at once keep goal_, while those that break adopt the new column. Going down
// from column 7 through a 3-character row therefore returns to column 7 on a longer row.
bool Session::Move(term::Key k) {
  const int r = model_.row();
  switch (k) {
    case key::kUp:
      if (r > 0) model_.MoveTo(r - 1, goal_);
      return true;
    case key::kDown:
      if (r + 1 < model_.rows()) model_.MoveTo(r + 1, goal_);
      return true;
    case key::kEnter:
      // Breaking the line is an edit; otherwise Enter only moves.
      if (ctx_.insert && !options_.view_only) return false;
      if (r + 1 < model_.rows()) model_.MoveTo(r + 1, 0);
      break;
    case key::kLeft:
      model_.Left();
      break;
    case key::kRight:
      model_.Right();
      break;
    case key::kCtrlLeft:
      model_.WordLeft();
      break;
    case key::kCtrlRight:
      model_.WordRight();
      break;
    case key::kHome:
      model_.MoveTo(r, 0);
      break;
    case key::kEnd:
      model_.MoveTo(r, model_.EndColumn(r));
      break;
    case key::kCtrlPgUp:
      model_.TextStart();
      break;
    case key::kCtrlPgDn:
      model_.TextEnd();
      break;
    default:
      return MoveByWindow(k);
  }
  goal_ = model_.column();
  return true;
}

bool Session::MoveByWindow(term::Key k) {
  const int r = model_.row();
  const int last = model_.rows() - 1;
  switch (k) {
    case key::kPgUp:
      first_row_ = std::max(first_row_ - height_, 0);
      model_.MoveTo(std::max(r - height_, 0), goal_);
      return true;
    case key::kPgDn:
      // With 10 rows and a height of 4, the top row goes 0, 4, 6 and stays there while the cursor
      // goes 0, 4, 8, 9. The outer max stops the window moving back up when it started below that
      // last full page.
      first_row_ = std::max(
          first_row_, std::min(first_row_ + height_, std::max(0, last + 1 - height_)));
      model_.MoveTo(std::min(r + height_, last), goal_);
      return true;
    case key::kCtrlHome:
      model_.MoveTo(first_row_, 0);
      break;
    case key::kCtrlEnd: {
      const int bottom = std::min(first_row_ + height_ - 1, last);
      model_.MoveTo(bottom, model_.EndColumn(bottom));
      break;
    }
    default:
      return false;
  }
  goal_ = model_.column();
  return true;
}

bool Session::EditKey(term::Key k) {
  if (term::IsCharKey(k)) {
    const char c = static_cast<char>(k);
    if (ctx_.insert) {
      model_.Insert(c);
    } else {
      model_.Overwrite(c);
    }
    return true;
  }
  switch (k) {
    // Reached only in insert mode, since Move takes Enter otherwise.
    case key::kEnter:
      model_.Split();
      return true;
    case key::kDel:
      model_.DeleteAtCursor();
      return true;
    case key::kBackspace:
    case key::kCtrlH:
      model_.DeleteBeforeCursor();
      return true;
    case key::kTab:
      Tab();
      return true;
    case key::kIns:
      ToggleInsert();
      return true;
    case key::kCtrlY:
      model_.DeleteRow();
      return true;
    case key::kCtrlB:
      // Rows are wrapped as the text changes, so the paragraph is already
      // in shape; like a reformat, this leaves the cursor after it.
      model_.NextParagraph();
      return true;
    default:
      return false;
  }
}

void Session::Tab() {
  const int tab = std::max(options_.tab_width, 1);
  const int col = model_.column();
  // Yields 1 to tab columns: with tab 4, column 1 gives 3, and column 4, already on a stop, gives
  // 4.
  const int n = (col / tab + 1) * tab - col;
  if (ctx_.insert) {
    model_.InsertBlanks(n);
    return;
  }
  // Overwrite mode moves over the text; past a paragraph's end it pads
  // with blanks.
  for (int i = 0; i < n; ++i) {
    // Tested at each step because the move can reach the end midway: from column 0 of "ab" with
    // tab 4, it moves twice, then adds two blanks.
    if (model_.AtParagraphEnd()) {
      model_.Overwrite(' ');
    } else {
      model_.Right();
    }
  }
}

void Session::ToggleInsert() {
  // The flag lives in the shared context, so the new mode outlasts this session.
  ctx_.insert = !ctx_.insert;
  if (ctx_.status_line) {
    ctx_.grid.Write(kStatusRow, kInsCol, ctx_.insert ? "Ins" : "   ",
                    ctx_.colour.standard());
  }
}

}  // namespace

EditorResult TextEditor::Edit(widgets::WidgetContext& ctx, std::string* text,
                              std::string_view procedure,
                              std::string_view variable) const {
  const bool cursor_was_visible = ctx.grid.cursor_visible();
  ctx.grid.SetCursorVisible(true);
  Session session(ctx, options_, *text, procedure, variable);
  EditorResult result = session.Run(text);
  ctx.grid.SetCursorVisible(cursor_was_visible);
  return result;
}

}  // namespace vantor::editor
