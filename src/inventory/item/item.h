// The item screen of the current location's inventory and the item buffer
// behind it (App's X... variables): painting the screen, the item form,
// copying between buffer and record, the year-to-date figures, deletion
// marks, notes and the find by name or code. Every procedure here works on
// the current record of the table in the selected work area, except
// GETRECORD, which opens the inventory itself.
#ifndef VANTOR_INVENTORY_ITEM_ITEM_H_
#define VANTOR_INVENTORY_ITEM_ITEM_H_

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/app.h"
#include "platform/base/status.h"

namespace vantor::inventory {

using core::App;

// Carries out the action in app.ACTIONFL:
//   "INITIAL"   clears the buffer (texts to blanks of their width, numbers
//               to 0, dates blank, logicals false, XNOTES "")
//   "RETRIEVE"  copies every buffered field from the current record
//   "DISPLAY"   clears the screen and draws the item screen's frame and
//               labels
//   "GET"       reprints the notes on rows 17-22 and reads the item form on
//               the buffer (F3/F4 the department and supplier lists, F10
//               ends it); afterwards F3 is the look-up key again and F4 is
//               unbound
//   "REPLACE"   writes the buffer into the current record (PKG 0 as 1,
//               ADJCOST 0 as the cost, never BKORDER, YTDTOTAL, YTDGROSS),
//               then FIXYTD
//   "DISPSTATS", "GETSTATS"  the monthly history window (history.h)
void BSHOP(App& app);
// Sets ACTIONFL to `action` and carries it out.
void BSHOP(App& app, std::string_view action);

// Paints the buffer's values into the item screen's fields without letting
// the user edit them (the form "GET" built and discarded at once: the
// current record's notes reprinted on rows 17-22 too). Afterwards F3 is the
// look-up key again and F4 is unbound.
void PaintBuffer(App& app);

// Row 0 of the item screen: "-TO BE DELETED-" centred in C2 when the
// current record is marked deleted, else blanks of that width in C1. The
// colour setting is kept.
void ShowDeletedStatus(App& app);

// YTDTOTAL and YTDGROSS of the current record from its seven price levels,
// shown at row 15 unless BRWSING, then CHECKTOTAL.
void RECALC(App& app);
// Warns (bell and message box) when the twelve monthly actuals of the
// current record do not add up to its YTDTOTAL. Changes nothing.
void CHECKTOTAL(App& app);
// RECALC and CHECKTOTAL for a new item that has no record yet: XYTDTOTAL
// and XYTDGROSS from the buffer's price levels, shown at row 15 unless
// BRWSING, and the buffer's monthly actuals checked against XYTDTOTAL.
void RecalcBuffer(App& app);
// XYTDTOTAL and XYTDGROSS at row 15 as RECALC shows a record's totals.
void ShowBufferTotals(App& app);
// Commits the table, then clears PRICE2..PRICE7 of the current record where
// the matching YTDn is 0.
void FIXYTD(App& app);
// The DELETE / UN-DELETE / CANCEL box: toggles the current record's
// deletion mark.
void RECDELETE(App& app);
// Edits the current record's NOTES on rows 17-22 (stored only at access
// level 2 and up); while ADDING, the new item's XNOTES instead.
void TEXTEDIT(App& app);

// Reads an item name (by "NAME") or code (by "CODE") to find, with F3's
// list; the first item whose name or code begins with the entry. Returns
// the found record number (NEWAD and FND set), else the record current at
// the call. The inventory is left open in the user's order on that record.
int64_t GETRECORD(App& app, std::string_view by);
// F3 of the item window and the table view: asks "  Find By Code Or Name ?"
// (" CODE " / " NAME ") and runs GETRECORD; nullopt when the question was
// left with Escape.
std::optional<int64_t> FindByCodeOrName(App& app);

// Opens the current inventory (LISTFL) in the selected work area in the
// user's order: INDXFL controlling, the other two indexes kept up to date,
// on its first record. When the area already holds the inventory with its
// three indexes only the controlling index changes (no files are read).
Status UseInventoryInOrder(App& app);
// The same with `controlling` (one of the three index names) first.
Status UseInventoryBy(App& app, std::string_view controlling);

// A key line on row 24: the row in "r/w" on a colour monitor (C2
// otherwise) with `text` from column 1, then each key name rewritten in
// "w+" at its column. The caller's colour
// setting is kept.
struct KeyName {
  int col;
  std::string_view name;
};
void KeyLine(App& app, std::string_view text, std::initializer_list<KeyName> keys);

}  // namespace vantor::inventory

#endif  // VANTOR_INVENTORY_ITEM_ITEM_H_
