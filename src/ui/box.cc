/*
 * Draws raised panels and flat frames straight into the screen's cell grid, and takes the panels
 * away again. MAKEBOX copies the cells it is about to cover into a text handle before it draws;
 * UNBOX has ParseBoxHandle split that text, then puts back the cells and the colour setting. No
 * list of open boxes is kept here, so the caller must hold each handle until its box goes. HelpBox
 * runs the whole cycle around one key press.
 */
#include "ui/box.h"

#include <algorithm>
#include <cstdio>

#include "platform/value/text.h"
#include "ui/draw.h"

namespace vantor::ui {
namespace {

// These two widths fix the handle's layout for both its writer and its parser: the saved cells
// start at offset 30 + 8 = 38.
constexpr int kColourChars = 30;
constexpr int kRegionChars = 8;
constexpr uint8_t kShadowAttr = 0x08;  // dark grey on black
constexpr uint8_t kPanel = 0xDB;       // █
constexpr uint8_t kTopLeft = 0xDA, kHorizontal = 0xC4, kTopRight = 0xBF;
constexpr uint8_t kVertical = 0xB3, kBottomRight = 0xD9, kBottomLeft = 0xC0;

void Frame(App& app, int top, int left, int bottom, int right, uint8_t light,
           uint8_t dark) {
  term::Grid& g = app.grid();
  g.Set(top, left, {kTopLeft, light});
  g.Set(top, right, {kTopRight, light});
  g.Set(bottom, left, {kBottomLeft, light});
  g.Set(bottom, right, {kBottomRight, dark});
  for (int col = left + 1; col < right; ++col) {
    g.Set(top, col, {kHorizontal, light});
    g.Set(bottom, col, {kHorizontal, dark});
  }
  for (int row = top + 1; row < bottom; ++row) {
    g.Set(row, left, {kVertical, light});
    g.Set(row, right, {kVertical, dark});
  }
}

// "W+" or "N+" on the background the box's colour asks for.
uint8_t FrameAttr(App& app, std::string_view foreground, std::string_view colour) {
  // The tail is taken with its slash: "W+" and "N/W" make "W+/W". Without a slash the foreground
  // stands alone.
  const size_t slash = colour.find('/');
  std::string text(foreground);
  if (slash != std::string_view::npos) text += colour.substr(slash);
  return StandardAttr(app, text);
}

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2d", n);
  return value::Right(buf, 2);
}

}  // namespace

std::string MAKEBOX(App& app, int top, int left, int bottom, int right,
                    std::string_view colour) {
  // Bottom and right stop at the last row and column, so bottom 23 saves to 24, not 25. The left
  // column is not clipped: a box at column 0 records -1, which still fits its two characters.
  const int save_bottom = std::min(24, bottom + 2);
  const int save_left = left - 1;
  const int save_right = std::min(79, right + 3);
  std::string handle = value::PadRight(app.colour().text(), kColourChars);
  handle += TwoDigits(top) + TwoDigits(save_left) + TwoDigits(save_bottom) +
            TwoDigits(save_right);
  // The cells must be saved before the first drawing call below, or the handle would hold the box
  // itself.
  handle += app.grid().Save(top, save_left, save_bottom, save_right);

  term::Grid& g = app.grid();
  // The shadow goes first because the panel then covers most of it, leaving only row bottom + 2
  // and columns right + 2 and right + 3 in view.
  g.SetAttr(top + 1, left + 1, bottom + 2, right + 3, kShadowAttr);
  g.Fill(top, left - 1, bottom + 1, right + 1, kPanel, term::Attr(7, 0));
  const uint8_t bright = FrameAttr(app, "W+", colour);
  const uint8_t grey = FrameAttr(app, "N+", colour);
  Frame(app, top, left - 1, bottom + 1, right + 1, bright, grey);
  // The inner frame swaps the two attributes, so it looks sunken inside the raised outer one.
  Frame(app, top + 1, left + 1, bottom, right - 1, grey, bright);
  return handle;
}

void DRAWLINES(App& app, int top, int left, int bottom, int right,
               std::string_view colour1, std::string_view colour2) {
  Frame(app, top, left, bottom, right, StandardAttr(app, colour1),
        StandardAttr(app, colour2));
}

std::optional<BoxHandle> ParseBoxHandle(std::string_view handle) {
  // From here on every substr starts within the text. A handle of exactly 38 characters passes,
  // with no saved cells.
  if (handle.size() < kColourChars + kRegionChars) return std::nullopt;
  BoxHandle out;
  out.colour = value::TrimRight(handle.substr(0, kColourChars));
  int* parts[] = {&out.top, &out.left, &out.bottom, &out.right};
  for (int i = 0; i < 4; ++i) {
    // The copy gives sscanf a terminated string of just this field; %d skips the padding blank, so
    // " 2" reads as 2.
    const std::string field(handle.substr(kColourChars + 2 * i, 2));
    int n = 0;
    if (std::sscanf(field.c_str(), "%d", &n) != 1) return std::nullopt;
    *parts[i] = n;
  }
  out.saved = std::string(handle.substr(kColourChars + kRegionChars));
  return out;
}

std::string UNBOX(App& app, std::string_view handle) {
  const std::optional<BoxHandle> box = ParseBoxHandle(handle);
  if (!box) return "";
  if (app.close_box_effect) {
    app.close_box_effect(box->top, box->left, box->bottom, box->right, box->saved);
  } else {
    app.grid().Restore(box->top, box->left, box->bottom, box->right, box->saved);
  }
  (void)app.SetColour(box->colour);
  return "";
}

void DrawBox(App& app, int top, int left, int bottom, int right, std::string_view frame,
             uint8_t attr) {
  // The corners must lie on different rows and columns, which also keeps the inner width from
  // going negative: right = left + 1 gives 0.
  if (frame.size() < 8 || bottom <= top || right <= left) return;
  term::Grid& g = app.grid();
  const int inner = right - left - 1;
  g.Write(top, left,
          std::string(1, frame[0]) + std::string(static_cast<size_t>(inner), frame[1]) +
              frame[2],
          attr);
  for (int r = top + 1; r < bottom; ++r) {
    g.Set(r, left, {static_cast<uint8_t>(frame[7]), attr});
    g.Set(r, right, {static_cast<uint8_t>(frame[3]), attr});
  }
  g.Write(bottom, left,
          std::string(1, frame[6]) + std::string(static_cast<size_t>(inner), frame[5]) +
              frame[4],
          attr);
}

void DrawBrowseFrame(App& app, uint8_t attr) {
  term::Grid& g = app.grid();
  g.Set(1, 0, {0xDA, attr});                // ┌
  g.Set(1, term::kCols - 1, {0xBF, attr});  // ┐
  DrawBox(app, 2, 0, 23, term::kCols - 1, "\xD5\xCD\xB8\xB3\xBE\xCD\xD4\xB3", attr);
  // This must follow DrawBox, since the tees on row 2 replace the corners it has just drawn there.
  for (int row : {2, 4}) {
    g.Set(row, 0, {0xC6, attr});                // ╞
    g.Set(row, term::kCols - 1, {0xB5, attr});  // ╡
  }
}

void HelpBox(App& app, int top, int bottom, std::span<const BoxLine> lines, int col) {
  term::Grid& g = app.grid();
  const bool cursor = g.cursor_visible();
  g.SetCursorVisible(false);
  const std::string box = MAKEBOX(app, top, 2, bottom, 76, "n/w");
  for (const BoxLine& line : lines) {
    const std::string_view text = line.text;
    // For a blank line the search gives npos; the minimum turns that into the text's length, so
    // substr yields an empty text and does not throw. A line with two leading blanks starts at col
    // + 2.
    const size_t lead = std::min(text.find_first_not_of(' '), text.size());
    SayIn(app, line.row, col + static_cast<int>(lead), text.substr(lead), "n/w");
  }
  (void)app.keyboard().Inkey(0);
  UNBOX(app, box);
  g.SetCursorVisible(cursor);
}

}  // namespace vantor::ui
