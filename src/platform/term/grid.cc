/*
 * Keeps the screen as one array in row order, cell (row, col) at row * 80 + col, and does the
 * drawing, scrolling, saving and text conversion on it. Coordinates from callers are checked or
 * clipped before they index the array, so the rectangle loops need no checks of their own. Scroll
 * moves cells itself and leaves the blanking to Fill.
 */
#include "platform/term/grid.h"

#include <algorithm>

#include "platform/base/cp437.h"

namespace vantor::term {
namespace {

// The column needs its own check: (0, 80) would otherwise index cell (1, 0).
bool Inside(int row, int col) {
  return row >= 0 && row < kRows && col >= 0 && col < kCols;
}

// A rectangle cut to the screen; empty() when nothing of it is left.
struct Rect {
  // Bounds are inclusive, hence the + 1 in width and height, which mean something only when
  // empty() is false.
  int top, left, bottom, right;
  bool empty() const { return top > bottom || left > right; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// A rectangle off the screen comes out inverted, for example rows 30..40 as 30..24, so callers
// test empty() before using it.
Rect Clip(int top, int left, int bottom, int right) {
  return {std::max(top, 0), std::max(left, 0), std::min(bottom, kRows - 1),
          std::min(right, kCols - 1)};
}

}  // namespace

Grid::Grid() { cells_.fill(Cell{}); }

Cell Grid::at(int row, int col) const {
  return Inside(row, col) ? cells_[row * kCols + col] : Cell{};
}

void Grid::Set(int row, int col, Cell cell) {
  if (Inside(row, col)) cells_[row * kCols + col] = cell;
}

void Grid::Write(int row, int col, std::string_view cp437, uint8_t attr) {
  if (row < 0 || row >= kRows) return;
  for (size_t i = 0; i < cp437.size(); ++i) {
    // Added in 64 bits so that a column near INT_MAX cannot overflow. From column -2, "Hello"
    // loses two characters and "llo" starts at column 0.
    const int64_t c = int64_t{col} + static_cast<int64_t>(i);
    if (c >= kCols) break;
    if (c >= 0) Set(row, static_cast<int>(c), {static_cast<uint8_t>(cp437[i]), attr});
  }
}

void Grid::WriteWrapped(int row, int col, std::string_view cp437, uint8_t attr) {
  // Cells are counted through the screen as one line of 2000, so a start
  // past column 79 lands on a following row, as on the PC's screen memory.
  const int64_t start = int64_t{row} * kCols + col;
  for (size_t i = 0; i < cp437.size(); ++i) {
    // Row and column are not checked separately, just the sum: (-1, 80) is cell 0.
    const int64_t at = start + static_cast<int64_t>(i);
    if (at >= int64_t{kRows} * kCols) break;
    if (at >= 0) cells_[at] = {static_cast<uint8_t>(cp437[i]), attr};
  }
}

void Grid::Fill(int top, int left, int bottom, int right, uint8_t ch, uint8_t attr) {
  const Rect r = Clip(top, left, bottom, right);
  if (r.empty()) return;
  for (int y = r.top; y <= r.bottom; ++y) {
    std::fill_n(&cells_[y * kCols + r.left], r.width(), Cell{ch, attr});
  }
}

void Grid::SetAttr(int top, int left, int bottom, int right, uint8_t attr) {
  const Rect r = Clip(top, left, bottom, right);
  if (r.empty()) return;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) cells_[y * kCols + x].attr = attr;
  }
}

void Grid::Scroll(int top, int left, int bottom, int right, int n, uint8_t attr) {
  const Rect r = Clip(top, left, bottom, right);
  if (r.empty() || n == 0) return;
  // Negated in 64 bits because -INT_MIN does not fit an int. Capping at the height makes a larger
  // scroll copy nothing and blank the whole rectangle.
  const int shift =
      static_cast<int>(std::min<int64_t>(n < 0 ? -int64_t{n} : n, r.height()));
  auto copy_row = [&](int from, int to) {
    std::copy_n(&cells_[from * kCols + r.left], r.width(), &cells_[to * kCols + r.left]);
  };
  if (n > 0) {
    // Runs from the top so that a row is read before it is overwritten. For rows 7..11 and n = 2,
    // rows 9, 10 and 11 move to 7, 8 and 9, then 10 and 11 are blanked.
    for (int y = r.top; y + shift <= r.bottom; ++y) copy_row(y + shift, y);
    Fill(r.bottom - shift + 1, r.left, r.bottom, r.right, ' ', attr);
  } else {
    // Runs from the bottom for the same reason; from the top, n = -1 would smear the first row
    // over all the others.
    for (int y = r.bottom; y - shift >= r.top; --y) copy_row(y - shift, y);
    Fill(r.top, r.left, r.top + shift - 1, r.right, ' ', attr);
  }
}

std::string Grid::Save(int top, int left, int bottom, int right) const {
  const Rect r = Clip(top, left, bottom, right);
  std::string out;
  if (r.empty()) return out;
  out.reserve(static_cast<size_t>(r.width()) * r.height() * 2);
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      const Cell& c = cells_[y * kCols + x];
      out += static_cast<char>(c.ch);
      out += static_cast<char>(c.attr);
    }
  }
  return out;
}

void Grid::Restore(int top, int left, int bottom, int right, std::string_view bytes) {
  const Rect r = Clip(top, left, bottom, right);
  if (r.empty()) return;
  size_t i = 0;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x, i += 2) {
      // A cell needs both its bytes, so an odd last byte is dropped. The bytes carry no
      // dimensions, and a rectangle of another width would put them in the wrong columns.
      if (i + 1 >= bytes.size()) return;
      cells_[y * kCols + x] = {static_cast<uint8_t>(bytes[i]),
                               static_cast<uint8_t>(bytes[i + 1])};
    }
  }
}

std::string Grid::RowText(int row) const {
  if (row < 0 || row >= kRows) return "";
  // Blanks are judged by glyph, so 0x00 is trimmed like a space whatever its attribute, while the
  // no-break space 0xFF stays.
  int end = kCols;
  while (end > 0 && Cp437ToUnicode(cells_[row * kCols + end - 1].ch) == U' ') --end;
  std::string out;
  for (int x = 0; x < end; ++x)
    out += EncodeUtf8(Cp437ToUnicode(cells_[row * kCols + x].ch));
  return out;
}

// Blank rows still give an empty line, so there are 24 newlines and none after the last row.
std::string Grid::ToString() const {
  std::string out;
  for (int y = 0; y < kRows; ++y) {
    if (y > 0) out += '\n';
    out += RowText(y);
  }
  return out;
}

void Grid::SetCursor(int row, int col) {
  // A position outside is pulled to the nearest edge, not ignored as in Set: (30, -4) becomes (24,
  // 0).
  cursor_row_ = std::clamp(row, 0, kRows - 1);
  cursor_col_ = std::clamp(col, 0, kCols - 1);
}

}  // namespace vantor::term
