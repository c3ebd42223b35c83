// The table view's commands on the function keys.
#include "inventory/browse/browse.h"
#include "inventory/browse/view.h"
#include "inventory/history/history.h"
#include "inventory/item/buffer.h"
#include "inventory/item/item.h"
#include "inventory/window/window.h"
#include "platform/base/cp437.h"
#include "ui/box.h"
#include "ui/help.h"
#include "ui/message.h"
#include "ui/table_look.h"

namespace vantor::inventory::brws {

namespace key = term::key;

void TableView::Help() {
  term::Keyboard& kb = app_.keyboard();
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
  StatusLine();
  DOTOPLINE = true;
  // The item window may have moved to another item: the rows are read
  // again around the one it ended on.
  return Action::kRepaint;
}

browser::Action TableView::Find(Browser& b) {
  const std::optional<int64_t> found = FindByCodeOrName(app_);
  if (!found) return Action::kSkip;
  (void)source_.GoTo(*found);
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
  if (!ui::ToggleFreeze(app_, b, column, kFirstColumn, kLastFrozen)) return;
  frozen_ = b.freeze();
  StatusLine();
}

browser::Action TableView::ToggleMark() {
  Update("Cannot store the item's mark",
         [&] { return inventory::ToggleMark(app_).status(); });
  return Action::kRepaintRow;
}

void TableView::History() {
  if (app_.XPRV < 2) {
    ui::MSG(app_, "Access To Sales History Requires", "Higher Access Priviledges");
    return;
  }
  // Both windows draw over the table; it comes back as it was. The
  // monthly one works on the buffer, loaded from the item here.
  const term::Grid saved = app_.grid();
  BSHOP(app_, "INITIAL");
  BSHOP(app_, "RETRIEVE");
  SalesHistory(app_, "  Get Weekly Or Monthly Sales History ?");
  app_.grid() = saved;
  StatusLine();
}

void TableView::Text() {
  const term::Grid saved = app_.grid();
  ui::DrawBox(app_, 16, 0, 23, term::kCols - 1, Utf8ToCp437("┌─╖║╝═╘│"), screen_attr_);
  app_.grid().Fill(17, 1, 22, term::kCols - 2, ' ', screen_attr_);
  TEXTEDIT(app_);
  FLINE(app_);
  app_.grid() = saved;
  StatusLine();
}

}  // namespace vantor::inventory::brws
