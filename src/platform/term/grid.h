// Grid: the 25 x 80 cells of the program's screen. Each cell is a code page
// 437 character byte and an attribute byte (background * 16 + foreground,
// colours 0..15 in the order N B G BG R BR GR W, then their bright forms).
// Everything the program shows is drawn here; backends only render it.
#ifndef VANTOR_PLATFORM_TERM_GRID_H_
#define VANTOR_PLATFORM_TERM_GRID_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::term {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Grid {
 public:
  Grid();  // all blanks, attribute 7

  // Positions outside the grid are ignored by every writer (clipped), and
  // rectangles are clipped to rows 0..24, columns 0..79.
  Cell at(int row, int col) const;  // blank cell outside the grid
  void Set(int row, int col, Cell cell);

  // Writes code page 437 text from (row, col) in `attr`, cut at column 79.
  void Write(int row, int col, std::string_view cp437, uint8_t attr);
  // Writes cells one after another from (row, col), wrapping past column 79
  // to the next row and stopping at the last cell of the screen. Cells are
  // counted through the screen as one run of 2000 (row * 80 + col), so a
  // column past 79 lands on a following row.
  void WriteWrapped(int row, int col, std::string_view cp437, uint8_t attr);
  // Every cell of the rectangle becomes `ch` in `attr`.
  void Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr);
  // Only the attributes of the rectangle change.
  void SetAttr(int top, int left, int bottom, int right, uint8_t attr);
  // Moves the rectangle's rows up (n > 0) or down (n < 0) by |n|, blanking
  // the rows uncovered in `attr`.
  void Scroll(int top, int left, int bottom, int right, int n, uint8_t attr);

  // The rectangle as bytes, character then attribute per cell, row by row.
  std::string Save(int top, int left, int bottom, int right) const;
  // Puts back bytes made by Save for the same rectangle; a short text
  // restores as many cells as it holds.
  void Restore(int top, int left, int bottom, int right, std::string_view bytes);

  // Row as UTF-8 with trailing blanks removed (what `tmux capture-pane -p`
  // shows for the same screen).
  std::string RowText(int row) const;
  // All 25 rows joined with '\n', each as RowText.
  std::string ToString() const;

  // Cursor, in grid coordinates; SetCursor keeps it on the grid (clamped).
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }
  bool cursor_visible() const { return cursor_visible_; }
  void SetCursor(int row, int col);
  void SetCursorVisible(bool on) { cursor_visible_ = on; }

 private:
  std::array<Cell, kRows * kCols> cells_;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  bool cursor_visible_ = true;
};

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_GRID_H_
