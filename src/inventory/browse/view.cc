// The table view's key loop: movements, cell edits, leaving.
#include "inventory/browse/view.h"

#include <utility>

#include "inventory/browse/browse.h"
#include "inventory/item/item.h"
#include "inventory/item/screen.h"
#include "ui/colours.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/table_look.h"

namespace vantor::inventory::brws {
namespace {

namespace key = term::key;

}  // namespace

TableView::TableView(App& app)
    : app_(app),
      area_(app.areas().Current()),
      source_(area_),
      switched_(app.SWITCHED),
      entry_screen_(app.grid()),
      entry_colour_(app.colour()),
      table_colour_(ui::SchemeColours(app, ui::C7)),
      form_colour_(ui::SchemeColours(app, ui::CGET)),
      screen_attr_(SchemeAttr(app, ui::C1)),
      label_attr_(SchemeAttr(app, ui::C2)) {}

term::Key TableView::Run() {
  Browser b(source_, Columns(), ui::TableLook("T_BRWS"));
  b.SetColumn(kFirstColumn);
  DrawScreen();
  const term::Key k = b.Run(
      app_.ui(), [this](Browser& br, const browser::KeyEvent& e) { return OnKey(br, e); },
      [this](Browser& br) { BeforeKey(br); });
  // The end of input leaves as Escape does.
  if (k == key::kEof) (void)Leave(key::kEscape);
  return result_;
}

void TableView::BeforeKey(Browser& b) {
  // A screen or window opened from here may have left its own colours.
  app_.colour() = table_colour_;
  if (b.column() == kMarkColumn) app_.keyboard().Push(key::kRight);
  TOPLINE();
}

browser::Action TableView::OnKey(Browser& b, const browser::KeyEvent& e) {
  // A new year-to-date total is checked against the monthly figures before
  // anything else is done, and the keys typed ahead are dropped.
  const bool sold_changed = changed_column_ == kSoldColumn && e.column == kSoldColumn;
  changed_column_ = 0;
  if (sold_changed) {
    CHECKTOTAL(app_);
    app_.keyboard().Clear();
    return Action::kSkip;
  }
  const Action a = Dispatch(b, e);
  if (app_.quitting() && a != Action::kLeave) return Leave(key::kEscape);
  return a;
}

browser::Action TableView::Dispatch(Browser& b, const browser::KeyEvent& e) {
  switch (e.key) {
    case key::kF1:
      Help();
      return Action::kSkip;
    case key::kF2:
      return switched_ ? Leave(key::kF2) : View();
    case key::kF3:
      return Find(b);
    case key::kF4:
      PREC(app_);
      return Action::kSkip;
    case key::kF5:
      DeleteItem();
      return Action::kSkip;
    case key::kF6:
      Freeze(b, e.column);
      return Action::kSkip;
    case key::kF7:
      return ToggleMark();
    case key::kF8:
      History();
      return Action::kRepaintRow;
    case key::kF9:
      Text();
      return Action::kSkip;
    case key::kIns:
      ui::TOG_INSERT(app_);
      return Action::kSkip;
    case key::kEscape:
      return Leave(key::kEscape);
    case key::kF10:
      return Leave(switched_ ? key::kF10 : key::kEscape);
    default:
      break;
  }
  const Action moved = Movement(e);
  if (moved != Action::kSkip || e.key == key::kLeft) return moved;
  return ui::StartsCellEdit(app_, e.key, NOEDIT) ? EditCell(b, e.key) : Action::kSkip;
}

browser::Action TableView::Movement(const browser::KeyEvent& e) {
  switch (e.key) {
    case key::kLeft:
      return e.column > kFirstColumn ? Action::kContinue : Action::kSkip;
    case key::kUp:
    case key::kDown:
    case key::kPgUp:
    case key::kPgDn:
    case key::kCtrlPgUp:
    case key::kCtrlPgDn:
    case key::kRight:
    case key::kHome:
    case key::kEnd:
    case key::kCtrlLeft:
    case key::kCtrlRight:
    case key::kCtrlHome:
    case key::kCtrlEnd:
      // Landing in the mark column is corrected before the next key.
      return Action::kContinue;
    default:
      return Action::kSkip;
  }
}

browser::Action TableView::EditCell(Browser& b, term::Key k) {
  const int column = b.column();
  const browser::EditResult r = ui::EditCellWithInsert(app_, b, k, &form_colour_);
  if (r.changed) {
    changed_column_ = column;
    DOTOPLINE = true;  // the name, size or code in the title may be new
  }
  return Action::kSkip;
}

browser::Action TableView::Leave(term::Key k) {
  term::Keyboard& kb = app_.keyboard();
  for (term::Key bound : {key::kUp, key::kDown, key::kIns}) kb.Unbind(bound);
  app_.colour() = entry_colour_;
  if (k == key::kF2 || k == key::kF10) {
    // Back to the item window, as it was when it opened this view.
    app_.grid() = entry_screen_;
    if (k == key::kF10) kb.Push(key::kEscape);
    result_ = key::kF2;
  } else {
    ui::CLS(app_);
    result_ = key::kEscape;
  }
  return Action::kLeave;
}

}  // namespace vantor::inventory::brws
