// The table view's commands on the function keys.
#include "inventory/browse.h"
#include "inventory/brws_view.h"
#include "inventory/history.h"
#include "inventory/item.h"
#include "inventory/item_window.h"
#include "platform/term/cp437.h"
#include "ui/help.h"
#include "ui/message.h"

namespace vantor::inventory::brws {
namespace {

namespace key = term::key;

// A yes/no question whose second answer differs from Escape.
enum class Answer { kFirst, kSecond, kEscape };

// MSG_YN gives only a bool, so the last key pressed is what tells Escape from the second answer.
// Escape is tested first and wins whatever the bool says.
Answer Ask(App& app, std::string_view question, std::string_view first,
           std::string_view second) {
  const bool yes = ui::MSG_YN(app, question, first, second);
  if (app.keyboard().LastKey() == key::kEscape) return Answer::kEscape;
  return yes ? Answer::kFirst : Answer::kSecond;
}

}  // namespace

void TableView::Help() {
  term::Keyboard& kb = app_.keyboard();
  // F1 is unbound while the pages show, so pressing it there does not run the help handler again.
  // Afterwards it gets a new HelpHandler, not whatever was bound before.
  kb.Unbind(key::kF1);
  ShowHelpPages(app_);
  kb.Bind(key::kF1, ui::HelpHandler(app_));
}

browser::Action TableView::View() {
  const term::Grid saved = app_.grid();
  app_.grid().Fill(0, 0, 23, term::kCols - 1, ' ', screen_attr_);
  app_.SWITCHED = true;
  EDREC(app_, area_.RecNo());
  app_.SWITCHED = false;
  app_.grid() = saved;
  // Drawn after the grid is put back; the other way round, the saved copy would cover it with the
  // old status line.
  StatusLine();
  DOTOPLINE = true;
  // The item window may have moved to another item: the rows are read
  // again around the one it ended on.
  return Action::kRepaint;
}

browser::Action TableView::Find(Browser& b) {
  const Answer by = Ask(app_, "  Find By Code Or Name ?", " CODE ", " NAME ");
  if (by == Answer::kEscape) return Action::kSkip;
  // Escape has already returned, so anything but kFirst means NAME here.
  const int64_t found = GETRECORD(app_, by == Answer::kFirst ? "CODE" : "NAME");
  (void)source_.GoTo(found);
  DrawScreen();
  b.Move(key::kCtrlHome);
  b.SetColumn(kFirstColumn);
  return Action::kRepaint;
}

void TableView::DeleteItem() {
  if (app_.XPRV < 3) {
    ui::MSG(app_, "Sorry - You Do Not Have The Access", "Level Required To Do That.");
    return;
  }
  RECDELETE(app_);
  DeletedStatus();
}

void TableView::Freeze(Browser& b, int column) {
  // A call while columns are frozen only releases them and ignores `column`; freezing a different
  // column takes a second call.
  if (frozen_ > 0) {
    frozen_ = 0;
    b.SetFreeze(0);
    StatusLine();
    b.Move(key::kCtrlHome);
    b.SetColumn(kFirstColumn);
    return;
  }
  if (column < kFirstColumn || column > kLastFrozen) {
    ui::MSGFREEZE(app_);
    return;
  }
  frozen_ = column;
  b.SetFreeze(column);
  StatusLine();
}

browser::Action TableView::ToggleMark() {
  Update("Cannot store the item's mark", [&] {
    Result<value::Value> mark = area_.Get("PRTFLAG");
    if (!mark.ok()) return mark.status();
    // A value that is not logical counts as unmarked, so toggling it stores true. A failed read
    // has already returned its status, leaving the field unwritten.
    const bool marked = mark->type() == value::Type::kLogical && mark->logical();
    return area_.Put("PRTFLAG", value::Value::Logical(!marked));
  });
  return Action::kRepaintRow;
}

void TableView::History() {
  if (app_.XPRV < 2) {
    ui::MSG(app_, "Access To Sales History Requires", "Higher Access Priviledges");
    return;
  }
  const Answer which =
      Ask(app_, "  Get Weekly Or Monthly Sales History ?", " Weekly ", " Monthly ");
  if (which == Answer::kEscape) return;
  // Both windows draw over the table; it comes back as it was.
  const term::Grid saved = app_.grid();
  if (which == Answer::kFirst) {
    WEEKDATES(app_);
  } else {
    // MonthlyHistory works on a loaded item buffer, so both BSHOP calls must come before it, each
    // with its own ACTIONFL set first.
    app_.ACTIONFL = "INITIAL";
    BSHOP(app_);
    app_.ACTIONFL = "RETRIEVE";
    BSHOP(app_);
    MonthlyHistory(app_);
  }
  app_.grid() = saved;
  StatusLine();
}

void TableView::Text() {
  const term::Grid saved = app_.grid();
  DrawBox(app_, 16, 0, 23, term::kCols - 1, term::Utf8ToCp437("┌─╖║╝═╘│"), screen_attr_);
  // The fill stays one cell inside the box (rows 17 to 22 within 16 to 23), so the border is not
  // overwritten.
  app_.grid().Fill(17, 1, 22, term::kCols - 2, ' ', screen_attr_);
  TEXTEDIT(app_);
  FLINE(app_);
  app_.grid() = saved;
  StatusLine();
}

}  // namespace vantor::inventory::brws
