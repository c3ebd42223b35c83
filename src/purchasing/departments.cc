// The expected sales increase per department: CLASS.DBF kept in step with
// the inventory's departments (P_INC) and its percentages edited in a
// table browser (SCAN2).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/base/cp437.h"
#include "platform/browser/area_source.h"
#include "platform/browser/browser.h"
#include "platform/term/grid.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/value/text.h"
#include "platform/value/value.h"
#include "purchasing/orders.h"
#include "purchasing/orders_internal.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/table_look.h"
#include "ui/tables.h"

namespace vantor::purchasing {
namespace {

namespace key = term::key;
using browser::Action;
using value::Value;

// Names are padded to this width on both sides before they are compared, so "TOOLS" from either
// table becomes five letters and eight blanks. DepartmentIncreases pads its keys to the same 13;
// the two must change together.
constexpr int kNameWidth = 13;

// CLASS.DBF: blank names dropped, the inventory's new departments appended
// in their order with no increase, the departments the inventory no longer
// has removed. Names compare exactly, as stored.
Status SyncDepartments(App& app) {
  const data::DataDir where = ui::WhereOf(app);
  if (!where.Exists(data::kClassTable)) {
    VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kClass, data::kClassTable));
  }
  // DistinctValues reads the inventory through a handle of its own, which it closes again, so the
  // work areas play no part until CLASS.DBF is opened below. Blank departments are already left
  // out of its result.
  Result<std::vector<std::string>> found = DistinctValues(app, "CLASS");
  if (!found.ok()) return found.status();
  std::set<std::string> departments;
  for (const std::string& d : *found) departments.insert(value::PadRight(d, kNameWidth));

  (void)app.areas().CloseAll();
  VANTOR_RETURN_IF_ERROR(app.areas().Select(1));
  VANTOR_RETURN_IF_ERROR(app.areas().Use(where.Find(data::kClassTable)));
  workarea::Area& classes = app.areas().Current();
  std::set<std::string> present;
  bool changed = false;
  for (int64_t r = 1; r <= classes.RecCount(); ++r) {
    VANTOR_RETURN_IF_ERROR(classes.GoTo(r));
    // A row already marked deleted does not count as present: a department whose one row is marked
    // gets a fresh row below, with an increase of 0.
    if (classes.Deleted()) continue;
    Result<Value> name = classes.Get("CLASS");
    if (!name.ok()) return name.status();
    const std::string n = value::PadRight(name->text(), kNameWidth);
    // Deleting marks the row and leaves the record numbers alone, so the loop can go on counting.
    // If the inventory names no department at all, the whole table is emptied here.
    if (value::AllTrim(n).empty() || !departments.contains(n)) {
      VANTOR_RETURN_IF_ERROR(classes.Delete());
      changed = true;
    } else {
      present.insert(n);
    }
  }
  // With TOOLS and PAINT in the table and TOOLS and GARDEN in the inventory, PAINT has been
  // deleted above, GARDEN is appended here with 0, and TOOLS keeps the percentage the user gave
  // it. The set is sorted, so new names are added in byte order.
  for (const std::string& d : departments) {
    if (present.contains(d)) continue;
    VANTOR_RETURN_IF_ERROR(classes.AppendBlank());
    VANTOR_RETURN_IF_ERROR(classes.Put("CLASS", Value::Char(d)));
    VANTOR_RETURN_IF_ERROR(classes.Put("INC", Value::Number(0)));
  }
  VANTOR_RETURN_IF_ERROR(classes.Commit());
  // Appended rows need no packing, so the table is rewritten just when a row was deleted in this
  // run. An error return anywhere above leaves the area open; P_INC closes it.
  if (changed) VANTOR_RETURN_IF_ERROR(classes.Pack());
  return classes.Close();
}

const std::vector<std::string> kIncreaseHelp = {
    "                       PERCENT INCREASE",
    " ",
    "> This screen allows you to tell VANTOR+ your anticipated",
    "increase in sales over the same period last year for each dept.",
    "This is entered as a percent increase.",
    " ",
    "> To change a percent increase field highlight it and start typing.",
    "Press ENTER when done. Please note that the department names",
    "cannot be changed here.",
};

void DrawFrame(App& app) {
  const uint8_t attr = app.colour().standard();
  term::Grid& g = app.grid();
  // After conversion each character is one byte, so the indexes run clockwise from the top left
  // corner: 0 corner, 1 top, 2 corner, 3 right, 4 corner, 5 bottom, 6 corner, 7 left.
  const std::string frame = Utf8ToCp437("╒═╕│╛═╘│");
  // The top and bottom edges run the full 80 columns, corners included, so the four corner fills
  // have to come after them.
  g.Fill(2, 0, 2, 79, static_cast<uint8_t>(frame[1]), attr);
  g.Fill(23, 0, 23, 79, static_cast<uint8_t>(frame[5]), attr);
  g.Fill(3, 0, 22, 0, static_cast<uint8_t>(frame[7]), attr);
  g.Fill(3, 79, 22, 79, static_cast<uint8_t>(frame[3]), attr);
  g.Fill(2, 0, 2, 0, static_cast<uint8_t>(frame[0]), attr);
  g.Fill(2, 79, 2, 79, static_cast<uint8_t>(frame[2]), attr);
  g.Fill(23, 79, 23, 79, static_cast<uint8_t>(frame[4]), attr);
  g.Fill(23, 0, 23, 0, static_cast<uint8_t>(frame[6]), attr);
  const std::string title = " Only The PERCENT INCREASE Field Can Be Changed (% INC) ";
  std::string line(80, '\xC4');
  // The title is 56 characters long, so it starts at column (80 - 56) / 2 = 12 and the line stays
  // 80 wide. A title over 80 characters would make the unsigned subtraction wrap.
  line.replace((80 - title.size()) / 2, title.size(), title);
  ui::Say(app, 1, 0, line);
  // The key line, the key names highlighted.
  const uint8_t bright = app.colour().enhanced();
  ui::Say(app, 24, 0, "F1Help   F10Exit");
  // These columns are counted from the text just written: F1 at 0 and 1, F10 at 9 to 11. Rewording
  // the key line means moving them too.
  g.Fill(24, 0, 24, 1, 'F', bright);
  g.Fill(24, 1, 24, 1, '1', bright);
  g.Fill(24, 9, 24, 9, 'F', bright);
  g.Fill(24, 10, 24, 10, '1', bright);
  g.Fill(24, 11, 24, 11, '0', bright);
  g.Fill(24, 20, 24, 20, 24, bright);
  g.Fill(24, 21, 24, 21, 25, bright);
}

}  // namespace

// Browses whatever table is open in the selected area, so the caller must open CLASS.DBF and
// select it first. Both columns are looked up before anything is drawn; a missing field is
// reported with the screen still untouched.
void SCAN2(App& app) {
  workarea::Area& area = app.areas().Current();
  if (!area.InUse()) return;
  browser::AreaSource source(area);
  std::vector<browser::Column> columns;
  Result<browser::Column> inc = source.FieldColumn("INC", "% INC", "999");
  Result<browser::Column> dept = source.FieldColumn("CLASS", "DEPT.");
  if (!inc.ok() || !dept.ok()) {
    app.ShowError("SCAN2", inc.ok() ? dept.status() : inc.status(), {});
    return;
  }
  // The department column gets no editing. The name is what SyncDepartments matches on: a changed
  // one would no longer be found in the inventory, and its row would be deleted with its
  // percentage at the next run.
  dept->edit = {};
  columns.push_back(*std::move(inc));
  columns.push_back(*std::move(dept));
  DrawFrame(app);
  browser::Browser b(source, std::move(columns), ui::TableLook("SCAN2", true));
  // Lives outside the key handler and is captured by reference, so all the ISDATA calls of one
  // browse share it.
  bool no_edit = true;
  // The handler decides for each key: kLeave ends the browse, kContinue leaves the movement keys
  // to the browser, and kSkip marks a key as dealt with here.
  b.Run(app.ui(), [&](browser::Browser& br, const browser::KeyEvent& e) {
    switch (e.key) {
      case key::kEscape:
      case key::kF10:
        return Action::kLeave;
      case key::kF1:
        ui::MSG(app, kIncreaseHelp);
        return Action::kSkip;
      case key::kIns:
        ui::TOG_INSERT(app);
        return Action::kSkip;
      case key::kUp:
      case key::kDown:
      case key::kPgUp:
      case key::kPgDn:
      case key::kCtrlPgUp:
      case key::kCtrlPgDn:
        return Action::kContinue;
      default:
        break;
    }
    const bool may_edit = e.key == key::kEnter || (e.key >= key::kSpace && e.key <= 248);
    if (!may_edit) return Action::kSkip;
    // Enter opens the cell when XPRV is 2 or more, while a typed character is left to ISDATA to
    // judge. With XPRV at 1, Enter goes to the second branch, where ISDATA is called with a space
    // for its effect and its answer is dropped.
    if (e.key == key::kEnter ? app.XPRV >= 2 : ui::ISDATA(app, e.key, no_edit)) {
      // The key is passed along because a typed character both opens the field and belongs to the
      // new value. A failed edit is shown and the browse goes on.
      const browser::EditResult r = ui::EditCellWithInsert(app, br, e.key);
      if (!r.status.ok()) app.ShowError("SCAN2", r.status, {});
    } else if (e.key == key::kEnter) {
      ui::ISDATA(app, key::kSpace, no_edit);
    }
    return Action::kSkip;
  });
}

void P_INC(App& app) {
  ui::PLSWAIT(app, true, " Getting Department Information");
  const bool synced = app.RetryOrSkip("Cannot bring CLASS.DBF up to date",
                                      [&] { return SyncDepartments(app); });
  // The wait message is taken down and the areas are closed before the result is looked at, so a
  // failed update leaves neither behind.
  ui::PLSWAIT(app, false);
  (void)app.areas().CloseAll();
  if (!synced) return;
  const data::DataDir where = ui::WhereOf(app);
  // SyncDepartments has closed the table by now, so it is opened again in area 1, which SCAN2 then
  // finds selected.
  if (!app.RetryOrSkip("Cannot open CLASS.DBF", [&] {
        VANTOR_RETURN_IF_ERROR(app.areas().Select(1));
        return app.areas().Use(where.Find(data::kClassTable));
      })) {
    return;
  }
  const term::Grid screen = app.grid();
  ui::CLS(app);
  workarea::Settings& settings = app.areas().settings();
  // Both settings outlive this screen, so their old values are kept and put back. SCAN2 may return
  // early, but control still comes back here, and no return stands between the change and the
  // restoring.
  const bool shown = settings.show_deleted;
  settings.show_deleted = true;
  const bool confirm = app.ui().confirm;
  app.ui().confirm = true;
  SCAN2(app);
  app.ui().confirm = confirm;
  settings.show_deleted = shown;
  app.grid() = screen;
  (void)app.areas().CloseAll();
  (void)app.areas().Select(1);
}

}  // namespace vantor::purchasing
