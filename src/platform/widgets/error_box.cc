/*
 * Draws a framed box with the failed operation and its reason, runs a light-bar menu on the box's
 * last inner row and turns the pick into an ErrorChoice. The reason is wrapped before anything is
 * drawn, because its line count fixes the height of the box and so the rectangle to save. The grid
 * cells, the cursor, the colour setting and the menu message row are shared with the rest of the
 * program, so ShowErrorBox saves each of them and puts it back before it returns.
 */
#include "platform/widgets/error_box.h"

#include <algorithm>

#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/widgets/menu.h"

namespace vantor::widgets {
namespace {

constexpr int kTop = 8;
constexpr int kLeft = 12;
constexpr int kRight = 67;
// 67 - 12 - 3 = 52 columns: text starts at column 14 and ends at 65 at the latest, which leaves
// one blank column before the right edge.
constexpr int kInner = kRight - kLeft - 3;  // text columns inside the frame
constexpr int kDetailLines = 3;

constexpr uint8_t kBoxAttr = term::Attr(15, 4);  // bright white on red
constexpr uint8_t kChoiceAttr = term::Attr(15, 4);
constexpr uint8_t kBarAttr = term::Attr(4, 7);  // red on white

void Frame(term::Grid& g, int top, int left, int bottom, int right, uint8_t attr) {
  g.Fill(top, left, bottom, right, ' ', attr);
  g.Fill(top, left + 1, top, right - 1, 0xCD, attr);  // ═
  g.Fill(bottom, left + 1, bottom, right - 1, 0xCD, attr);
  g.Fill(top + 1, left, bottom - 1, left, 0xBA, attr);  // ║
  g.Fill(top + 1, right, bottom - 1, right, 0xBA, attr);
  g.Set(top, left, {0xC9, attr});      // ╔
  g.Set(top, right, {0xBB, attr});     // ╗
  g.Set(bottom, left, {0xC8, attr});   // ╚
  g.Set(bottom, right, {0xBC, attr});  // ╝
}

std::string Cut(std::string_view s, int width) {
  return std::string(s.substr(0, static_cast<size_t>(std::max(0, width))));
}

const char* ChoiceLabel(ErrorChoice c) {
  switch (c) {
    case ErrorChoice::kQuit:
      return " Quit ";
    case ErrorChoice::kRetry:
      return " Retry ";
    case ErrorChoice::kDefault:
      return " Default ";
    case ErrorChoice::kReadOnly:
      return " Open Read-Only ";
    case ErrorChoice::kRepair:
      return " Repair ";
    case ErrorChoice::kGoOn:
      return " OK ";
  }
  // Reached only with a value outside the enumeration; each named choice returns from the switch.
  return " OK ";
}

}  // namespace

// Greedy wrap: a word joins the current line while it fits with one blank before it, so runs of
// blanks in the text shrink to one.
std::vector<std::string> WrapWords(std::string_view text, int width, int max_lines) {
  std::vector<std::string> lines;
  if (width <= 0 || max_lines <= 0) return lines;
  std::string line;
  size_t i = 0;
  bool left_over = false;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ') ++j;
    if (i == j) break;
    std::string word(text.substr(i, j - i));
    i = j;
    // A cut word does not count as left-over text: "abcdefghij" at width 4 gives "abcd" without
    // dots.
    if (static_cast<int>(word.size()) > width) word.resize(static_cast<size_t>(width));
    const int need = static_cast<int>(line.size() + (line.empty() ? 0 : 1) + word.size());
    if (!line.empty() && need > width) {
      // The line being built would be the last one allowed, so the words from here on are dropped
      // and only marked.
      if (static_cast<int>(lines.size()) + 1 == max_lines) {
        left_over = true;
        break;
      }
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  if (left_over && !lines.empty()) {
    std::string& last = lines.back();
    // Makes room for the dots. With width 5 and two lines, "aa bb cc dd ee" ends in "cc dd", which
    // is cut to "cc" and becomes "cc...".
    if (static_cast<int>(last.size()) > width - 3)
      last.resize(static_cast<size_t>(width - 3));
    last += "...";
  }
  return lines;
}

ErrorChoice ShowErrorBox(WidgetContext& ctx, std::string_view what,
                         std::string_view detail, const ErrorBoxOptions& options) {
  const std::vector<std::string> lines = WrapWords(detail, kInner, kDetailLines);
  // The four extra rows are the operation, a blank row, the choices and the bottom edge. One
  // detail line gives bottom 13 with the choices on row 12.
  const int bottom = kTop + 4 + static_cast<int>(lines.size());
  term::Grid& g = ctx.grid;
  const std::string saved = g.Save(kTop, kLeft, bottom, kRight);
  const bool cursor = g.cursor_visible();
  const int cursor_row = g.cursor_row(), cursor_col = g.cursor_col();
  g.SetCursorVisible(false);

  Frame(g, kTop, kLeft, bottom, kRight, kBoxAttr);
  g.Write(kTop, kLeft + 2, " Error ", kBoxAttr);
  g.Write(kTop + 1, kLeft + 2, Cut(what, kInner), kBoxAttr);
  for (size_t i = 0; i < lines.size(); ++i) {
    g.Write(kTop + 2 + static_cast<int>(i), kLeft + 2, lines[i], kBoxAttr);
  }

  std::vector<ErrorChoice> choices;
  if (options.quit) choices.push_back(ErrorChoice::kQuit);
  if (options.retry) choices.push_back(ErrorChoice::kRetry);
  if (options.use_default) choices.push_back(ErrorChoice::kDefault);
  if (options.read_only) choices.push_back(ErrorChoice::kReadOnly);
  if (options.repair) choices.push_back(ErrorChoice::kRepair);
  // OK is added when nothing else is offered, so the list is never empty and choices.front() below
  // is valid.
  if (options.go_on || choices.empty()) choices.push_back(ErrorChoice::kGoOn);
  LightBarMenu menu;
  int col = kLeft + 2;
  const int row = bottom - 1;
  for (ErrorChoice c : choices) {
    const char* label = ChoiceLabel(c);
    menu.Add(row, col, label);
    // Two blank columns separate the labels: " Quit " is 6 wide at column 14, so the next label
    // starts at 22.
    col += static_cast<int>(std::string_view(label).size()) + 2;
  }

  // The menu draws in the current colour setting; the box has its own.
  const term::ColourSetting before = ctx.colour;
  ctx.colour.set_attr(term::Slot::kStandard, kChoiceAttr);
  ctx.colour.set_attr(term::Slot::kEnhanced, kBarAttr);
  const int saved_row = ctx.message_row;
  // A negative row turns menu messages off, so the menu writes none outside the saved rectangle.
  ctx.message_row = -1;
  const int picked = menu.Run(ctx, "ERRORSYS", "", 1);
  ctx.message_row = saved_row;
  ctx.colour = before;

  auto offered = [&](ErrorChoice c) {
    return std::find(choices.begin(), choices.end(), c) != choices.end();
  };
  // Stands when the menu ends without a pick and no case below applies. Quit is pushed first, so
  // it is the result whenever it is offered.
  ErrorChoice result = choices.front();
  // The menu's result is 1-based in the order the choices were added, hence the - 1.
  if (picked > 0) {
    result = choices[static_cast<size_t>(picked - 1)];
  } else if (ctx.keyboard.LastKey() == term::key::kEscape) {
    // Order of preference for Escape. Repair is left out, so Escape reaches it only as the first
    // choice of the list.
    for (ErrorChoice c : {ErrorChoice::kRetry, ErrorChoice::kDefault,
                          ErrorChoice::kReadOnly, ErrorChoice::kGoOn}) {
      if (offered(c)) {
        result = c;
        break;
      }
    }
  }
  g.Restore(kTop, kLeft, bottom, kRight, saved);
  g.SetCursor(cursor_row, cursor_col);
  g.SetCursorVisible(cursor);
  return result;
}

}  // namespace vantor::widgets
