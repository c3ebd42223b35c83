// The progress box of the long passes over a table (building an order,
// closing the year): a heading, "Percent Complete" and a bar of forty
// cells that fills as the records go by.
//
//   ui::ProgressBox progress(app, " Creating A New Order File Named " + name,
//                            table.RecCount());
//   for (each record) { ...; progress.Advance(); }
#ifndef VANTOR_UI_PROGRESS_H_
#define VANTOR_UI_PROGRESS_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// Where the box goes: the order screens' place (rows 8 to 17, columns 10
// to 70, a heading at row 10 and "Percent Complete" at row 12), or the
// year end's (rows 15 to 23, columns 17 to 62, no heading, "Percent
// Complete" at row 17). The bar is always from column 20.
struct ProgressPlace {
  int top = 8, left = 10, bottom = 17, right = 70;
  int text_row = 12;  // "Percent Complete"; the frame and scale follow
};
inline constexpr ProgressPlace kYearEndProgress = {15, 17, 23, 62, 17};

class ProgressBox {
 public:
  // Draws the box with `heading` centred two rows below its top (none when
  // empty) and the first cell of the bar. A step is a fortieth of
  // `records`; with `double_small` two cells are drawn per step when the
  // step is below one record.
  ProgressBox(App& app, std::string_view heading, int64_t records,
              bool double_small = false, const ProgressPlace& place = {});
  // Removes the box.
  ~ProgressBox();
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  // One more record processed: a cell is drawn each time the count passes
  // the next multiple of the step, never beyond column 58.
  void Advance();

  // The column of the last cell drawn (20 to 58), for tests.
  int last_column() const { return column_; }

 private:
  void Cell();

  App& app_;
  std::string box_;
  // A cell is due when 40 x records processed passes steps_ x records.
  int64_t records_ = 0;
  int64_t steps_ = 1;
  int64_t done_ = 0;
  int column_ = 20;
  int bar_row_ = 14;
  int per_step_ = 1;
};

}  // namespace vantor::ui

#endif  // VANTOR_UI_PROGRESS_H_
