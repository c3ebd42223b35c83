/*
 * Shows a window onto a list of texts and moves a highlight through it until an item is picked or
 * the run ends with 0. The key cases in Run change current_ and first_, Show then brings the two
 * back into step, and Draw paints from them. Show has to run between a key case and the next Draw,
 * because paging can leave first_ outside the list for a moment.
 */
#include "platform/widgets/picker.h"

#include <algorithm>
#include <utility>

#include "platform/term/key.h"
#include "platform/value/text.h"

namespace vantor::widgets {
namespace {

char FoldCase(unsigned char c) {
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

}  // namespace

// Raising bottom and right to at least top and left keeps height() and width() at 1 or more, which
// the scrolling sums rely on.
ListPicker::ListPicker(int top, int left, int bottom, int right,
                       std::vector<std::string> items)
    : top_(top),
      left_(left),
      bottom_(std::max(bottom, top)),
      right_(std::max(right, left)),
      items_(std::move(items)) {}

void ListPicker::Draw(WidgetContext& ctx) const {
  for (int r = 0; r < height(); ++r) {
    const int i = first_ + r;
    const std::string text =
        i < size() ? value::PadRight(items_[static_cast<size_t>(i)], width())
                   : std::string(static_cast<size_t>(width()), ' ');
    ctx.grid.Write(top_ + r, left_, text,
                   i == current_ ? ctx.colour.enhanced() : ctx.colour.standard());
  }
  ctx.grid.SetCursor(top_ + current_ - first_, left_);
}

// The clamp comes first, to undo a page step past either end; then the window moves just far
// enough to hold current_. With 10 items in 3 rows first_ is at most 7, and End from the top gives
// 9 - 3 + 1 = 7.
void ListPicker::Show() {
  const int last_first = std::max(0, size() - height());
  first_ = std::clamp(first_, 0, last_first);
  if (current_ < first_) first_ = current_;
  if (current_ >= first_ + height()) first_ = current_ - height() + 1;
}

// Starts after the highlight and tries the highlighted item last, so a sole match finds itself.
// With ten items, from index 7 a match at index 2 comes at step 5: (7 + 5) % 10. Leading blanks
// are not skipped.
int ListPicker::Search(unsigned char c) const {
  for (int step = 1; step <= size(); ++step) {
    const int i = (current_ + step) % size();
    const std::string& item = items_[static_cast<size_t>(i)];
    if (!item.empty() && FoldCase(static_cast<unsigned char>(item[0])) == FoldCase(c)) {
      return i;
    }
  }
  return -1;
}

int ListPicker::Run(WidgetContext& ctx, std::string_view procedure,
                    std::string_view variable, int start) {
  if (items_.empty()) return 0;
  // The empty check above must come first, since clamp needs a lower bound no greater than the
  // upper. Position and scroll start afresh on each run.
  current_ = std::clamp(start, 1, size()) - 1;
  first_ = 0;
  Show();
  for (;;) {
    Draw(ctx);
    const term::Key k = ctx.keyboard.Inkey(0);
    if (k == term::key::kEof || k == term::key::kNone) return 0;
    if (ctx.keyboard.Binding(k) && ctx.keyboard.RunBinding(k, procedure, 0, variable)) {
      continue;
    }
    switch (k) {
      case term::key::kUp:
        current_ = std::max(0, current_ - 1);
        break;
      case term::key::kDown:
        current_ = std::min(size() - 1, current_ + 1);
        break;
      case term::key::kPgUp:
        current_ = std::max(0, current_ - height());
        first_ -= height();
        break;
      // Moving first_ as well keeps the highlight on its row: from the top of a 3-row list both
      // become 3. Show alone would scroll only to 1, with the highlight on the bottom row.
      case term::key::kPgDn:
        current_ = std::min(size() - 1, current_ + height());
        first_ += height();
        break;
      case term::key::kHome:
        current_ = 0;
        break;
      case term::key::kEnd:
        current_ = size() - 1;
        break;
      case term::key::kEnter:
        return current_ + 1;
      case term::key::kEscape:
        return 0;
      default:
        if (search_ && term::IsCharKey(k)) {
          const int found = Search(static_cast<unsigned char>(k));
          if (found >= 0) current_ = found;
        }
        break;
    }
    Show();
  }
}

}  // namespace vantor::widgets
