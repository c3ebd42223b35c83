// TextEditor: edits a memo text in a rectangle of the screen, or shows it
// without editing (the help window). The text wraps at the window's width
// or at a given line length; soft wraps are never stored, only the hard
// line ends (CR LF) typed with Enter or already there.
//
//   TextEditor editor({.top = 17, .left = 2, .bottom = 22, .right = 78});
//   ctx.insert = true;
//   EditorResult r = editor.Edit(ctx, &notes, "TEXTEDIT", "NOTES");
//   if (r.end == EditorEnd::kSaved && r.changed) ...
//
// Keys (docs/formats/editor.md has the full table):
//   Up, Down            a row up / down, keeping the column
//   Left, Right         a character, across line ends
//   Ctrl-Left/Right     start of the word before / after
//   Home, End           start / end of the row
//   Ctrl-Home/End       top row of the window (its start) / bottom row (its end)
//   PgUp, PgDn          a window up / down
//   Ctrl-PgUp/PgDn      start / end of the text
//   Enter               insert mode: breaks the line; overwrite mode: start
//                       of the next row
//   Del, Backspace      delete the character at / before the cursor, joining
//                       lines at a line end
//   Tab                 insert mode: blanks up to the next tab position;
//                       overwrite mode: moves there
//   Ins                 toggles ctx.insert ("Ins" at row 0, column 60)
//   Ctrl-Y              deletes the row
//   Ctrl-B              reformats the paragraph: the text up to the next
//                       hard line end, already wrapped as it is typed, so the
//                       cursor moves on to the next paragraph's start
//   Ctrl-W              saves and leaves
//   Escape              leaves, the text as it was
// A key bound on the keyboard runs its handler instead (procedure name, the
// cursor's line from 1 and the variable name); keys it pushes act as typed.
// In view-only mode every editing key is refused (a beep when ctx.bell is
// on); Escape and Ctrl-W close the window.
#ifndef VANTOR_PLATFORM_EDITOR_EDITOR_H_
#define VANTOR_PLATFORM_EDITOR_EDITOR_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/term/key.h"
#include "platform/widgets/context.h"

namespace vantor::editor {

struct EditorOptions {
  // The window, screen rows and columns inclusive (clipped to the screen;
  // at least one cell).
  int top = 0;
  int left = 0;
  int bottom = 24;
  int right = 79;
  // Characters per row before the text wraps; 0 is the window's width. A
  // longer line scrolls the window sideways.
  int line_length = 0;
  // Distance between tab positions (below 1 counts as 1).
  int tab_width = 4;
  // Shows the text without editing.
  bool view_only = false;
  // View only: any key other than a cursor key closes the window.
  bool any_key_closes = false;
  // Start: the cursor on line `start_line` (from 1; clamped into the
  // text) at `start_column` (from 0, clamped to the line), that line in
  // window row `window_row` (from 0; as near as the text allows).
  int start_line = 1;
  int start_column = 0;
  int window_row = 0;
  // Starts with the cursor at the end of the text instead (still in
  // `window_row`).
  bool start_at_end = false;
  // Attribute of the window; by default the standard pair of ctx.colour.
  std::optional<uint8_t> attr = std::nullopt;
};

enum class EditorEnd {
  kSaved,       // Ctrl-W: the text was stored
  kAbandoned,   // Escape (or the end of input): the text is as it was
  kViewClosed,  // view only: the window was closed
};

struct EditorResult {
  EditorEnd end = EditorEnd::kAbandoned;
  // Whether the stored text differs from what it was (false unless saved).
  bool changed = false;
  // The key that ended the editor: Ctrl-W, Escape, the closing key of a
  // view, or key::kEof when input ended.
  term::Key key = term::key::kNone;
  // The cursor's line (from 1) and column (from 0) at the end.
  int line = 1;
  int column = 0;
};

class TextEditor {
 public:
  using Result = EditorResult;

  explicit TextEditor(EditorOptions options) : options_(options) {}

  // Runs the editor on `*text` (CR LF line ends; a lone LF is read as one).
  // On Ctrl-W the edited text is stored back in `*text`; otherwise `*text`
  // is left alone. `procedure` and `variable` are handed to key handlers.
  // The cursor shows while it runs and as before afterwards; the window is
  // left as last drawn. REQUIRES: text != nullptr.
  EditorResult Edit(widgets::WidgetContext& ctx, std::string* text,
                    std::string_view procedure, std::string_view variable) const;

  const EditorOptions& options() const { return options_; }

 private:
  EditorOptions options_;
};

}  // namespace vantor::editor

#endif  // VANTOR_PLATFORM_EDITOR_EDITOR_H_
