// The browse of a client's invoices or quotes, or of all of them from the
// customer-accounts menu: reprint with late charges, deletion, the items
// of the record, and in-place edits of its first ten columns.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/cp437.h"
#include "platform/browser/area_source.h"
#include "platform/browser/browser.h"
#include "platform/editor/editor.h"
#include "platform/value/text.h"
#include "pos/fields.h"
#include "pos/invoices/invoices.h"
#include "pos/invoices/selection.h"
#include "pos/key_bar.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/keys.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/table_look.h"

namespace vantor::pos::invoices {
namespace {

namespace key = term::key;
using browser::Action;
using browser::Browser;

// Counted from 1, so INV_NO is 1 and PENALTY is 10. Columns() takes the editor off the field
// columns past this number and OnKey() refuses editing keys there, so reordering kColumns changes
// what can be edited.
constexpr int kEditableColumns = 10;
constexpr int kLastFrozen = 4;
constexpr int kTitleWidth = 78;

// A row fills either `field` or `logical`. Columns() branches on `logical`: a YES/NO column is
// text worked out on the spot, the others are made by fields_ and can carry an editor.
struct ColumnDef {
  std::string_view field;  // "" for a YES/NO column
  std::string_view heading;
  std::string_view picture;
  std::string_view logical;  // the field a YES/NO column shows
};

constexpr ColumnDef kColumns[] = {
    {"INV_NO", "INVOICE#", "99999999", ""},
    {"INV_DATE", "  DATE", "", ""},
    {"TOTAL", "   TOTAL", "9999999.99", ""},
    {"BALANCE", " BALANCE", "9999999.99", ""},
    {"CNAME", "NAME", "", ""},
    {"CCOMPANY", "COMPANY", "", ""},
    {"CUST_NO", "CUST#", "", ""},
    {"LASTPAID", "LAST PAYMENT", "", ""},
    {"LASTAMT", " AMT PAID", "9999999.99", ""},
    {"PENALTY", "PENALTY", "99999.99", ""},
    {"DISCOUNTED", "%DISC", "", ""},
    {"", "TAXED", "", "CHRGTAX"},
    {"", "CHRG1", "", "CHRG1"},
    {"", "CHRG2", "", "CHRG2"},
};

struct HelpLine {
  int row;
  std::string_view text;
};

}  // namespace

// A company of blanks counts as none, so the name steps in, and the name keeps its case. The fill
// byte C4 is the horizontal line of code page 437, which lets the title lie in the frame's top
// line.
std::string BrowseTitle(bool quotes, std::string_view company, std::string_view name) {
  const std::string who = value::AllTrim(company).empty()
                              ? value::AllTrim(name)
                              : value::Upper(value::AllTrim(company));
  return value::PadCenter((quotes ? " QUOTE FOR " : " INVOICE FOR ") + who + " ",
                          kTitleWidth, '\xC4');
}

// The two bars differ only in F2, in step with OnKey(), which ignores F2 unless the browse came
// from the sale-entry screen.
std::string_view BrowseKeys(bool from_sale) {
  return from_sale ? "F1Help   F2Retreive   F4Print   F5Del   F6Lock   F9Items   F10Exit"
                   : "F1Help   F4Print   F5Del   F6Lock   F9Items   F10Exit";
}

// Run() hands control to the Browser, which calls back into OnKey() and TopLine(). The handlers
// work on the current record of `invoices`, so a handler that may move the area has to put it
// back.
class InvoiceBrowse {
 public:
  // `type` is boiled down to two switches: GETQUOTE sets both, GETACCOUNT only from_sale_,
  // QUOTEMENU only quotes_, BROWSEMENU neither. deleted_ starts at `dropped`, so that Run() packs
  // the table even when the user deletes nothing.
  InvoiceBrowse(App& app, Pos& pos, std::string_view type, workarea::Area& invoices,
                std::vector<int64_t> records, workarea::Area* clients, int dropped)
      : app_(app),
        pos_(pos),
        type_(type),
        quotes_(type == "GETQUOTE" || type == "QUOTEMENU"),
        from_sale_(type == "GETACCOUNT" || type == "GETQUOTE"),
        invoices_(invoices),
        clients_(clients),
        fields_(invoices),
        source_(invoices, std::move(records)),
        table_colour_(ui::SchemeColours(app, ui::C7)),
        form_colour_(ui::SchemeColours(app, ui::CGET)),
        screen_attr_(ui::SchemeAttr(app, ui::C1)),
        deleted_(dropped) {}

  term::Key Run() {
    const term::Grid entry_screen = app_.grid();
    const term::ColourSetting entry_colour = app_.colour();
    Browser b(source_, Columns(), ui::TableLook("BRWSINV", true));
    DrawScreen();
    term::Key k = b.Run(
        app_.ui(),
        [this](Browser& br, const browser::KeyEvent& e) { return OnKey(br, e); },
        [this](Browser& /*br*/) { TopLine(); });
    // The end of the key input is reported as Escape, so the caller sees an ordinary way out.
    if (k == key::kEof) k = key::kEscape;
    app_.colour() = entry_colour;
    // The pack waits until the browser has finished, because packing renumbers the records and
    // source_ holds record numbers. The entry screen is put back after it, which also clears away
    // whatever the wait box or an error left.
    if (deleted_ > 0) {
      ui::PLSWAIT(app_, true, " Removing Deleted Invoices", 12, 20, 14, 60);
      (void)app_.RetryOrSkip("Packing INVOICE.DBF", [&] { return invoices_.Pack(); });
      ui::PLSWAIT(app_, false);
    }
    app_.grid() = entry_screen;
    return k;
  }

 private:
  // `n` counts the definitions from 1, matching kEditableColumns, and the first heading changes
  // when quotes are shown.
  std::vector<browser::Column> Columns() {
    std::vector<browser::Column> columns;
    int n = 0;
    for (const ColumnDef& def : kColumns) {
      ++n;
      browser::Column c;
      std::string heading(def.heading);
      if (n == 1 && quotes_) heading = " QUOTE #";
      if (!def.logical.empty()) {
        // The lambda owns its copy of the name and looks the field up each time the cell is drawn,
        // so it shows the record current then and not the one current now.
        const std::string field(def.logical);
        c.heading = heading;
        c.width = 5;
        c.text = [this, field] {
          return std::string(LogicalOf(invoices_, field) ? "YES" : "NO");
        };
      } else {
        Result<browser::Column> made =
            fields_.FieldColumn(def.field, heading, std::string(def.picture));
        // A field for which no column can be made is left out, and the rest of the browse still
        // works.
        if (!made.ok()) continue;
        c = std::move(*made);
        // DISCOUNTED, the eleventh, is the field column this reaches; the YES/NO columns after it
        // get no editor in the first place.
        if (n > kEditableColumns) c.edit = nullptr;
      }
      columns.push_back(std::move(c));
    }
    return columns;
  }

  void DrawScreen() {
    ui::CLS(app_);
    term::Grid& g = app_.grid();
    g.Fill(0, 0, 0, term::kCols - 1, ' ', screen_attr_);
    ui::DrawBrowseFrame(app_, screen_attr_);
    KeyBar();
    // The frame has just overdrawn row 1, so TopLine() must write the title again even for the
    // same record.
    saved_rec_ = -1;
  }

  void KeyBar() { FunctionKeyBar(app_, BrowseKeys(from_sale_)); }

  // The colour is set before the early return, so it holds on each call, while the title is
  // rewritten only when the record changes. Record number 0 gives a plain line without a name.
  void TopLine() {
    app_.colour() = table_colour_;
    const int64_t rec = source_.RecNo();
    if (rec == saved_rec_) return;
    saved_rec_ = rec;
    const std::string title = rec == 0
                                  ? std::string(kTitleWidth, '\xC4')
                                  : BrowseTitle(quotes_, TextOf(invoices_, "CCOMPANY"),
                                                TextOf(invoices_, "CNAME"));
    app_.grid().Write(1, 1, title, screen_attr_);
  }

  // kSkip means the key has been dealt with or is refused, kLeave ends the browse, and kContinue
  // leaves a movement key to the browser itself.
  Action OnKey(Browser& b, const browser::KeyEvent& e) {
    switch (e.key) {
      case key::kF1:
        Help();
        return Action::kSkip;
      case key::kF2:
        // Nothing is copied here. The browse ends on the chosen record and Run() returns F2, which
        // tells the caller to copy it.
        if (from_sale_) return Action::kLeave;
        return Action::kSkip;
      case key::kF4:
        if (!b.empty()) Reprint(b);
        return Action::kSkip;
      case key::kF5:
        if (!b.empty()) return Delete(b);
        return Action::kSkip;
      case key::kF6:
        Freeze(b, e.column);
        return Action::kSkip;
      case key::kF9:
        if (!b.empty()) Items();
        return Action::kSkip;
      case key::kIns:
        ui::TOG_INSERT(app_);
        return Action::kSkip;
      case key::kEscape:
      case key::kF10:
        return Action::kLeave;
      default:
        break;
    }
    if (browser::Browser::IsMovementKey(e.key)) return Action::kContinue;
    // Enter opens the cell as it stands; a typed character is passed on to start the edit, once
    // ISDATA has accepted it.
    const bool may_edit = e.key == key::kEnter || (e.key >= key::kSpace && e.key <= 248);
    if (!may_edit || e.column > kEditableColumns || b.empty()) return Action::kSkip;
    if (e.key != key::kEnter && !ui::ISDATA(app_, e.key, noedit_)) return Action::kSkip;
    // The field's own help while it is edited.
    const term::ScopedBinding help(app_.keyboard(), key::kF1, ui::HelpHandler(app_));
    const browser::EditResult r = ui::EditCellWithInsert(app_, b, e.key, &form_colour_);
    if (!r.status.ok()) app_.ShowError("Writing to INVOICE.DBF", r.status, {});
    // The edit may have changed CNAME or CCOMPANY, which the title shows, although the record
    // number is the same.
    if (r.changed) saved_rec_ = -1;
    return Action::kSkip;
  }

  // Row 12 is left free in kLines for the F2 line, which is added for the two types that come from
  // the sale-entry screen.
  void Help() {
    static constexpr HelpLine kLines[] = {
        {4, "                           INVOICES AND QUOTES"},
        {6, "> You can use this window to review invoices."},
        {7, "> Use these keys to move around:"},
        {9, "           RIGHT ARROW, LEFT ARROW, UP ARROW, DOWN ARROW,"},
        {10, "           PAGEUP, PAGEDOWN, HOME"},
        {13, "> Press F4 to re-print the current invoice or quote."},
        {14, "> Press F5 to delete the current line."},
        {15, "> Press F6 to lock the display at column 1,2,3 or 4."},
        {16, "> Press F9 to view the items on the invoice or quote."},
        {17, "> Press F10 to exit."},
        {19, "Press a key..."},
    };
    const std::string box = ui::MAKEBOX(app_, 2, 2, 20, 76, "n/w");
    for (const HelpLine& line : kLines) ui::SayIn(app_, line.row, 4, line.text, "n/w");
    if (type_ == "GETACCOUNT")
      ui::SayIn(app_, 12, 4, "> Press F2 to copy the invoice items into the POS screen.",
                "n/w");
    if (type_ == "GETQUOTE")
      ui::SayIn(app_, 12, 4, "> Press F2 to copy the quote into the POS screen.", "n/w");
    (void)app_.keyboard().Inkey(0);
    ui::UNBOX(app_, box);
  }

  // The source goes back to the browse's own record before the row is redrawn, wherever the
  // reprint left the area. The redraw is needed because a printed late charge changes PENALTY.
  void Reprint(Browser& b) {
    const term::Grid saved = app_.grid();
    ReprintWithLateCharges(app_, pos_, invoices_, from_sale_ ? nullptr : clients_);
    app_.grid() = saved;
    (void)source_.GoTo(b.record());
    b.RefreshRow();
  }

  // The record is only marked deleted here; Run() packs later. Until then it must be dropped from
  // source_, or it would still be listed. When the user skips after a failure, nothing is counted
  // or dropped.
  Action Delete(Browser& b) {
    if (!ui::MSG_YN(app_, " Please Confirm Invoice Deletion", " DELETE ", " CANCEL "))
      return Action::kSkip;
    const bool done =
        app_.RetryOrSkip("Deleting the record of INVOICE.DBF", [&]() -> Status {
          // Both steps sit inside the retried action, so a retry after a failed commit marks the
          // record again as well.
          VANTOR_RETURN_IF_ERROR(invoices_.Delete());
          return invoices_.Commit();
        });
    if (!done) return Action::kSkip;
    ++deleted_;
    source_.Drop();
    saved_rec_ = -1;
    b.RefreshAll();
    return Action::kSkip;
  }

  // The frozen column is read back from the browser after the toggle, and 0 means none. The
  // message on row 0 has the same length for 1 to 4, so a new one covers the old without wiping
  // the row.
  void Freeze(Browser& b, int column) {
    if (!ui::ToggleFreeze(app_, b, column, 1, kLastFrozen)) return;
    frozen_ = b.freeze();
    term::Grid& g = app_.grid();
    if (frozen_ == 0) {
      g.Fill(0, 0, 0, term::kCols - 1, ' ', screen_attr_);
    } else {
      g.Write(0, 0, "Columns Frozen At " + std::to_string(frozen_), screen_attr_);
    }
  }

  // The items are the text in NOTES. The viewer works on a local copy that is not written back,
  // and the saved grid then brings back the browse, including the key bar that the padded line on
  // row 24 covers.
  void Items() {
    const term::Grid saved = app_.grid();
    ui::DrawBox(app_, 10, 0, 23, term::kCols - 1, Utf8ToCp437("┌─╖║╝═╘│"), screen_attr_);
    app_.grid().Fill(11, 1, 22, term::kCols - 2, ' ', screen_attr_);
    ui::SayIn(
        app_, 24, 0,
        value::PadRight("Items On Invoice #" +
                            value::AllTrim(value::STR(NumberOf(invoices_, "INV_NO"), 8)) +
                            "    PgUp/PgDn To Scroll -  ESCAPE To Exit",
                        term::kCols),
        app_.CM ? "R/W" : "N/W");
    std::string notes = TextOf(invoices_, "NOTES");
    editor::TextEditor viewer({.top = 11,
                               .left = 2,
                               .bottom = 22,
                               .right = 78,
                               .view_only = true,
                               .attr = screen_attr_});
    (void)viewer.Edit(app_.ui(), &notes, "BRWSINV", "NOTES");
    app_.grid() = saved;
  }

  App& app_;
  Pos& pos_;
  std::string type_;
  bool quotes_;
  bool from_sale_;
  workarea::Area& invoices_;
  // Handed to the reprint only when the browse came from the menu.
  workarea::Area* clients_;
  browser::AreaSource fields_;  // the columns read and write the area
  // Works on the same area as fields_, so the columns show the record this source stands on.
  SelectionSource source_;
  term::ColourSetting table_colour_;
  term::ColourSetting form_colour_;
  uint8_t screen_attr_ = 0;
  int frozen_ = 0;
  // Records marked deleted and not yet packed; above zero, Run() packs the table.
  int deleted_ = 0;
  // The record whose title is on row 1. -1 matches no record and so forces the next TopLine() to
  // write it.
  int64_t saved_rec_ = -1;
  bool noedit_ = true;
};

// The order of `records` is kept. A record that cannot be reached is left out of the browse and
// stays in the table.
term::Key BRWSINV(App& app, Pos& pos, std::string_view type, workarea::Area& invoices,
                  const std::vector<int64_t>& records, workarea::Area* clients) {
  // Records without a customer number belong to nobody: they go.
  std::vector<int64_t> kept;
  int dropped = 0;
  for (int64_t r : records) {
    if (!invoices.GoTo(r).ok()) continue;
    if (value::AllTrim(TextOf(invoices, "CUST_NO")).empty()) {
      // Counted only when both the deletion and the commit succeed, since the count decides
      // whether to pack. After a failure the record is still kept out of the browse.
      if (invoices.Delete().ok() && invoices.Commit().ok()) ++dropped;
      continue;
    }
    kept.push_back(r);
  }
  InvoiceBrowse browse(app, pos, type, invoices, std::move(kept), clients, dropped);
  return browse.Run();
}

}  // namespace vantor::pos::invoices
