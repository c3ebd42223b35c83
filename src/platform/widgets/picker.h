// ListPicker: a scrolling list of texts in a rectangle of the screen, one
// of them highlighted; the user moves the highlight and picks one.
//
//   ListPicker picker(7, 36, 13, 44, {" 12.50", " 11.00", "  9.75"});
//   int level = picker.Run(ctx, "PRICE", "XLEVEL", 1);  // 1-based, 0: Escape
//
// Keys:
//   Up, Down      previous / next item (they stop at the ends)
//   PgUp, PgDn    a rectangle's height back / on, the list scrolling with it
//   Home, End     first / last item
//   a character   (when search is on) moves to the next item, after the
//                 highlighted one and round from the top, whose first
//                 character it is in either case
//   Enter         picks the highlighted item
//   Escape        returns 0
// A key bound on the keyboard runs its handler instead (with the procedure
// name, line 0 and the variable name), then the list is drawn again.
//
// Each row of the rectangle shows one item cut or padded to the width, in
// the standard pair, the highlighted one in the enhanced pair; rows past
// the last item are blank.
#ifndef VANTOR_PLATFORM_WIDGETS_PICKER_H_
#define VANTOR_PLATFORM_WIDGETS_PICKER_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/widgets/context.h"

namespace vantor::widgets {

class ListPicker {
 public:
  // The rectangle from (top, left) to (bottom, right), corners included.
  // A rectangle with no rows or columns is drawn as one row / column.
  ListPicker(int top, int left, int bottom, int right, std::vector<std::string> items);

  // First-character search (on unless switched off).
  void set_search(bool on) { search_ = on; }

  // Runs the list with item `start` highlighted (1-based; clamped into the
  // list). Returns the 1-based item picked, or 0 on Escape, at the end of
  // input, or at once for an empty list.
  int Run(WidgetContext& ctx, std::string_view procedure, std::string_view variable,
          int start);

  int size() const { return static_cast<int>(items_.size()); }

 private:
  int height() const { return bottom_ - top_ + 1; }
  int width() const { return right_ - left_ + 1; }
  void Draw(WidgetContext& ctx) const;
  void Show();  // scrolls so that the highlighted item is in view
  int Search(unsigned char c) const;

  int top_, left_, bottom_, right_;
  std::vector<std::string> items_;
  bool search_ = true;
  int current_ = 0;  // 0-based
  int first_ = 0;    // item on the rectangle's top row
};

}  // namespace vantor::widgets

#endif  // VANTOR_PLATFORM_WIDGETS_PICKER_H_
