// The scrolling pick list over the records of a table (SMALL), and the
// department and supplier lists of the item form built on it.
//
//   SMALL(app, "loc", "\xB4 SELECT \xC3", "%retloc");
//   if (ListChosen(app)) code = app.areas().Current().Get("LOC") ...
//
// Ten lines in a box in the middle of the screen, one record each, the
// chosen one under a highlight bar:
//   Up, Down        one record (the list scrolls at the top and bottom row)
//   PgUp, PgDn      ten records
//   Home, Del       the first ten records of the list, the first chosen
//   End             the last ten records of the list, the last chosen
//   F1              the list's help (the location help while LOCHELP)
//   a character     with a controlling index of text keys: blanks,
//                   letters, digits and - $ & * ( ) = + \ | ! @ # ? . , < >
//                   / ; : ] } [ { ` ~ add to the search text (upper case),
//                   which is sought in the index; the movement keys clear it
//   Enter, Escape   leave
// The list reads its keys itself: key bindings do not run inside it.
#ifndef VANTOR_UI_PICK_LIST_H_
#define VANTOR_UI_PICK_LIST_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/app.h"

namespace vantor::ui {

using core::App;

// A bound of the list: none (the top or bottom of the table), a key sought
// in the controlling index, or a record number.
using ListBound = std::variant<std::monostate, std::string, int64_t>;

struct SmallOptions {
  std::string_view keys = {};  // accepted and not used
  // The first record of the list: a key finds the first record with that
  // key or, failing that, the next higher one. The last record: a key
  // finds the record with that key or, failing that, the one before the
  // next higher one. A key bound needs a controlling index (else it counts
  // as none).
  ListBound first = {};
  ListBound last = {};
  // The customer look-up: only the first character typed is turned to
  // upper case, later ones are sought as typed.
  bool upper_first_only = false;
  // F1 shows the help record of this screen and variable (HELP) instead
  // of the list's own help, when a screen is given.
  std::string_view help_procedure = {};
  std::string_view help_variable = {};
};

// Shows the pick list and returns "". `expression` gives each record's
// line (trailing blanks of the text are dropped); `title` is not shown.
// `source` "%name" opens table `name` of the data directory in a free
// work area ("%name%index" with that index controlling) and selects it;
// any other source lists the table of the selected area, and with none
// open there it returns at once, the cursor on when CUR_ON or INFIELD is.
// The list starts on the first record when a first bound is given, else on
// the record current at the call (the first when at the end of the
// table). Afterwards the chosen record is the current record of the area,
// the table stays open, and the last key says how the list was left
// (ListChosen). An empty list leaves at the end of the table. A table that
// cannot be opened or read, or an expression that cannot be compiled,
// shows the error box.
std::string SMALL(App& app, std::string_view expression, std::string_view title,
                  std::string_view source, const SmallOptions& options = {});

// Whether the last pick list was left with Enter (not Escape, nor the end
// of input), by the last key.
bool ListChosen(App& app);

// SMALL for the toolkit's own callers, saying how the list ended: a
// record chosen with Enter, cancelled (Escape, end of input, a failure
// reported), or no table to list.
enum class ListEnd { kChosen, kCancelled, kNoTable };
ListEnd PickFromList(App& app, std::string_view expression, std::string_view source,
                     const SmallOptions& options = {});

// The departments (POPLIST1) or suppliers (POPLIST2) of the inventory open
// in the selected area, one line per value, through the unique index
// TEMP.NTX (deleted afterwards). Enter stores the value in XCLASS and
// writes it at row 4, column 63, or in XSUPPLIER at row 15, column 3;
// Escape stores nothing. Afterwards colours C1, the inventory's three
// indexes (name order controlling), the record current before, and the
// cursor on. Without an open table nothing happens. Return "".
std::string POPLIST1(App& app);
std::string POPLIST2(App& app);

}  // namespace vantor::ui

#endif  // VANTOR_UI_PICK_LIST_H_
