/*
 * Draws a light-bar menu and runs its key loop until a prompt is chosen or the run ends with 0.
 * Run keeps the highlight in a local variable and hands it to Draw, which passes it on to
 * ShowMessage, so a run changes nothing in the menu object. Each pass redraws before it waits for
 * a key. Prompt numbers are 1-based while items_ is 0-based, hence the "current - 1" lookups.
 */
#include "platform/widgets/menu.h"

#include <algorithm>
#include <utility>

#include "platform/term/key.h"

namespace vantor::widgets {
namespace {

// Folds ASCII letters only, whatever the locale: 'b' becomes 'B', other bytes pass unchanged.
char FoldCase(unsigned char c) {
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

}  // namespace

LightBarMenu& LightBarMenu::Add(int row, int col, std::string prompt,
                                std::string message) {
  items_.push_back({row, col, std::move(prompt), std::move(message)});
  return *this;
}

void LightBarMenu::Draw(WidgetContext& ctx, int current) const {
  for (int i = 0; i < size(); ++i) {
    const Item& it = items_[static_cast<size_t>(i)];
    const bool lit = i + 1 == current;
    ctx.grid.Write(it.row, it.col, it.prompt,
                   lit ? ctx.colour.enhanced() : ctx.colour.standard());
  }
  // Needs current in 1..size(); Run ensures it by returning early when there are no prompts.
  const Item& cur = items_[static_cast<size_t>(current - 1)];
  ctx.grid.SetCursor(cur.row, cur.col);
  ShowMessage(ctx, current);
}

void LightBarMenu::ShowMessage(WidgetContext& ctx, int current) const {
  if (ctx.message_row < 0 || ctx.message_row >= term::kRows) return;
  // One message anywhere makes the row the menu's own, so it is blanked even for a prompt without
  // a message; otherwise the previous prompt's message would stay.
  const bool any = std::any_of(items_.begin(), items_.end(),
                               [](const Item& it) { return !it.message.empty(); });
  if (!any) return;
  const std::string& text = items_[static_cast<size_t>(current - 1)].message;
  const uint8_t attr = ctx.colour.standard();
  ctx.grid.Fill(ctx.message_row, 0, ctx.message_row, term::kCols - 1, ' ', attr);
  // Blanks within the message count: "   Second" is 9 long, so on 80 columns it starts at (80 - 9)
  // / 2 = 35. A text wider than the screen starts at 0.
  const int col = ctx.message_centre
                      ? std::max(0, (term::kCols - static_cast<int>(text.size())) / 2)
                      : 0;
  ctx.grid.Write(ctx.message_row, col, text, attr);
}

int LightBarMenu::MatchFirst(unsigned char c) const {
  for (int i = 0; i < size(); ++i) {
    const std::string& p = items_[static_cast<size_t>(i)].prompt;
    // Padding is skipped, so 'G' finds " gamma ". An empty or all-blank prompt gives npos and
    // cannot be chosen by character.
    const size_t at = p.find_first_not_of(' ');
    if (at != std::string::npos &&
        FoldCase(static_cast<unsigned char>(p[at])) == FoldCase(c)) {
      return i + 1;
    }
  }
  return 0;
}

int LightBarMenu::Run(WidgetContext& ctx, std::string_view procedure,
                      std::string_view variable, int start) const {
  if (items_.empty()) return 0;
  const int n = size();
  int current = start >= 1 && start <= n ? start : 1;
  for (;;) {
    Draw(ctx, current);
    const term::Key k = ctx.keyboard.Inkey(0);
    if (k == term::key::kEof || k == term::key::kNone) return 0;
    // Bindings come before the menu's own keys, so a bound arrow or Enter loses its usual action,
    // unless RunBinding returns false and the key falls through to the switch.
    if (ctx.keyboard.Binding(k) && ctx.keyboard.RunBinding(k, procedure, 0, variable)) {
      continue;
    }
    switch (k) {
      case term::key::kUp:
      case term::key::kLeft:
        if (current > 1) {
          --current;
        } else if (ctx.menu_wrap) {
          current = n;
        }
        break;
      case term::key::kDown:
      case term::key::kRight:
        if (current < n) {
          ++current;
        } else if (ctx.menu_wrap) {
          current = 1;
        }
        break;
      case term::key::kHome:
        current = 1;
        break;
      case term::key::kEnd:
        current = n;
        break;
      case term::key::kEnter:
        return current;
      case term::key::kEscape:
        return 0;
      default:
        if (term::IsCharKey(k) && k != ' ') {
          if (const int match = MatchFirst(static_cast<unsigned char>(k))) {
            // The loop's own redraw is not reached from here, so this leaves the chosen prompt lit
            // on the screen.
            Draw(ctx, match);
            return match;
          }
        }
        break;
    }
  }
}

}  // namespace vantor::widgets
