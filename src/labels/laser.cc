/*
 * Turns the marked items of the current work area into pages of laser labels. AL_LABEL and BCODE
 * walk the items with ForEachMarked, repeat each label as the run's copy rule asks, and end in
 * Finish. A label routine writes at the run's ROW and COL and then calls Advance, so the caller
 * has to set the first slot beforehand. The set-up and reset strings are only built here, not
 * sent.
 */
#include "labels/laser.h"

#include <cstdint>

#include "platform/value/text.h"
#include "ui/message.h"

namespace vantor::labels {
namespace {

using value::AllTrim;
using value::PadLeft;
using value::PadRight;

std::string Esc(std::string_view rest) {
  return std::string(1, kEsc) + std::string(rest);
}

// Moves to the next slot across; after the last one, down `row_step` to
// the first; past `last_row`, ejects and starts the page at `first_row`.
void Advance(LabelRun& run, std::initializer_list<int> columns, int row_step,
             int last_row, int first_row) {
  // The first column beyond COL is taken, so `columns` has to be ascending and not empty: with {2,
  // 29, 57}, 29 leads to 57, and 57 wraps to 2.
  const int* next = columns.begin();
  while (next != columns.end() && *next <= run.COL) ++next;
  if (next != columns.end()) {
    run.COL = *next;
    return;
  }
  run.COL = *columns.begin();
  run.ROW += row_step;
  if (run.ROW > last_row) {
    run.out.Eject();
    run.ROW = first_row;
  }
}

void PriceTag(LabelRun& run, const LabelItem& item) {
  // The cut at 26 characters keeps a long name inside the 34 columns between slots.
  run.out.At(run.ROW, run.COL, item.PROD.substr(0, 26));
  run.out.At(run.ROW + 1, run.COL, item.PLU + PadLeft(PriceText(item), 13));
  Advance(run, {4, 38, 72, 106}, 3, 58, 0);
}

void BinLabel(LabelRun& run, const LabelItem& item) {
  const auto whole = [](const Decimal& n) { return n.ToFixed(0); };
  const bool sized = !AllTrim(item.SIZE).empty();
  const std::string lines[10] = {"CODE : " + item.PLU,
                                 "ITEM : " + item.PROD,
                                 sized ? "SIZE : " + item.SIZE : "",
                                 "DEPT.: " + item.CLASS,
                                 "PRICE: " + PriceText(item),
                                 "BASE : " + whole(item.BASTOCK),
                                 "ROP  : " + whole(item.ROP),
                                 "ROQ  : " + whole(item.ROQ),
                                 "PACK : " + whole(item.PKG),
                                 "SUPPL: " + item.SUPPLIER};
  for (int i = 0; i < 10; ++i) {
    // A blank size leaves its row empty; the lines below keep their places because each row is
    // counted from i.
    if (i == 2 && !sized) continue;
    run.out.At(run.ROW + i, run.COL, lines[i]);
  }
  Advance(run, {2, 43}, 12, 58, 1);
}

// What every laser run does at its end.
void Finish(App& app, LabelRun& run) {
  // Close runs before read_status is tested, so the table is closed even after a failed read, and
  // the earlier failure is kept.
  if (Status s = app.areas().Current().Close(); !s.ok() && run.read_status.ok()) {
    run.read_status = s;
  }
  run.out.Eject();
  ui::PLSWAIT(app, false);
}

}  // namespace

std::string LaserSetUp(bool manual_feed) {
  // The reset comes first because it would undo any setting sent before it.
  std::string s =
      Esc("E") + Esc("&l0O") + Esc("(8U") + Esc("(s3T") + PITCH10 + Esc("(s0P");
  if (manual_feed) s += Esc("&l2H");
  return s;
}

std::string LaserReset() { return PITCH10 + Esc("E"); }

void AL_LABEL(App& app, LabelRun& run, int LTYPE) {
  workarea::Area& area = app.areas().Current();
  if (area.InUse()) {
    ForEachMarked(run, area, [&](const LabelItem& item) {
      for (int64_t n = 1; n <= LaserLabels(run.Copies(item)); ++n) {
        if (LTYPE == kPriceTags) {
          PriceTag(run, item);
        } else {
          BinLabel(run, item);
        }
        // Polling after the label leaves it whole; returning false then ends the walk before the
        // next record.
        if (EscapePressed(app)) run.DONE = true;
        if (run.DONE || !run.out.ok()) return false;
      }
      return true;
    });
  }
  Finish(app, run);
}

void BARLABEL1(LabelRun& run, const Code39& code39, std::string_view YCODE,
               std::string_view YPRICE, std::string_view YITEM) {
  run.out.At(run.ROW, run.COL, BARCODE(code39, YCODE));
  run.out.At(run.ROW + 2, run.COL, PadRight(YCODE, 12) + PadLeft(YPRICE, 10));
  // The pitch goes back to ten because column moves are measured in the current pitch.
  run.out.At(run.ROW + 3, run.COL, PITCH15 + std::string(YITEM) + PITCH10);
  Advance(run, {2, 29, 57}, 6, 58, 1);
}

void BARLABEL2(LabelRun& run, const Code39& code39, std::string_view YCODE,
               std::string_view YPRICE, std::string_view YITEM) {
  run.out.At(run.ROW, run.COL, BARCODE(code39, YCODE));
  run.out.At(run.ROW + 4, run.COL, PadRight(YCODE, 12) + PadLeft(YPRICE, 21));
  run.out.At(run.ROW + 5, run.COL, YITEM);
  // Seven rows, 3 to 51, of two labels fill a page; the next row, 59, is past 52 and ejects.
  Advance(run, {2, 43}, 8, 52, 3);
}

void BCODE(App& app, LabelRun& run) {
  const Code39 code39 = DEF_CODE39(BarBlocksFor(run.SMALLCODE));
  workarea::Area& area = app.areas().Current();
  if (area.InUse()) {
    ForEachMarked(run, area, [&](const LabelItem& item) {
      // A blank is a Code 39 character with bars of its own, so those around the code are dropped:
      // " a-1" becomes "a-1".
      const std::string YCODE = AllTrim(item.PLU);
      const std::string YPRICE = PriceText(item);
      const std::string YITEM =
          AllTrim(item.PROD) + (run.SMALLCODE ? "  " : " ") + AllTrim(item.SIZE);
      for (int64_t n = 1; n <= LaserLabels(run.Copies(item)); ++n) {
        if (run.SMALLCODE) {
          BARLABEL1(run, code39, YCODE, YPRICE, YITEM);
        } else {
          BARLABEL2(run, code39, YCODE, YPRICE, YITEM);
        }
        if (EscapePressed(app)) run.DONE = true;
        if (run.DONE || !run.out.ok()) return false;
      }
      return true;
    });
  }
  Finish(app, run);
}

}  // namespace vantor::labels
