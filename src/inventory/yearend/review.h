// The review of a year file from the inside: the order it is shown in,
// the printout of one item and the table view. Only the review's own
// files use it.
#ifndef VANTOR_INVENTORY_YEAREND_REVIEW_H_
#define VANTOR_INVENTORY_YEAREND_REVIEW_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "platform/base/status.h"
#include "platform/browser/area_source.h"
#include "platform/browser/browser.h"
#include "platform/term/colour.h"
#include "platform/workarea/area.h"

namespace vantor::inventory::yrev {

using core::App;

// The key of the temporary index the year file is shown in: PROD in the
// name order, PLU in the alpha-code order, VAL(PLU) in the numeric-code
// order.
std::string OrderKey(const App& app);

// The printed lines of the current record of the year file open in
// `area`; with the heading line naming the location and year of `file`
// ("ABC-1995.DBF") first when `heading`.
Result<std::vector<std::string>> ItemPrintout(const workarea::Area& area,
                                              std::string_view file, bool heading);

// One run of the table view over year file `file`, open in the selected
// area.
class ReviewView {
 public:
  ReviewView(App& app, std::string file);
  ReviewView(const ReviewView&) = delete;
  ReviewView& operator=(const ReviewView&) = delete;

  // Runs the view until it is left; false, with nothing shown, when the
  // table lacks a field the view needs.
  bool Run();

 private:
  using Action = browser::Action;
  using Browser = browser::Browser;

  Result<std::vector<browser::Column>> Columns();
  Action OnKey(Browser& b, const browser::KeyEvent& e);
  Action EditCell(Browser& b, term::Key key);
  void Help();
  void Freeze(Browser& b, int column);
  void Print();
  void DrawScreen();
  void StatusLine();
  Action Leave();

  App& app_;
  workarea::Area& area_;
  browser::AreaSource source_;
  const std::string file_;
  term::ColourSetting entry_colour_;
  term::ColourSetting table_colour_;
  term::ColourSetting form_colour_;
  uint8_t screen_attr_ = 0;

  int frozen_ = 0;                // columns frozen, 0 when none
  bool heading_printed_ = false;  // the first item printed carried the heading
  bool NOEDIT = true;             // the level-1 refusal not shown yet
};

}  // namespace vantor::inventory::yrev

#endif  // VANTOR_INVENTORY_YEAREND_REVIEW_H_
