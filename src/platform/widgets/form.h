// Form: the field-entry form. A list of fields, each editing one variable
// of the caller in place (text, number, date or logical) at a screen
// position with a picture, plus optional labels. Read() lets the user move
// through the fields and edit them, and says how the form was left.
//
//   std::string code = "   ";
//   value::Decimal qty;
//   Form form;
//   form.Say(5, 2, "Code").Add({.row = 5, .col = 10, .var = &code,
//                               .name = "XCODE", .picture = "!!!"});
//   form.Add({.row = 6, .col = 10, .var = &qty, .name = "XQTY",
//             .picture = "99999.99",
//             .range = Range{0, value::Decimal::FromScaled(9999999, 2)}});
//   FormResult r = form.Read(ctx, "ADDREC");
//   if (r.key == term::key::kEscape) ...
//
// Keys (docs/formats/pictures.md has the full table):
//   Enter, Down          next field (Enter past the last field ends the form;
//                        Down on the last field stays)
//   Up                   previous field (on the first field: stays)
//   PgDn, Ctrl-W         end the form; the edited field is checked and kept
//   Escape               ends the form; the field being edited gets back the
//                        value it had when the cursor entered it; values
//                        stored in fields already left stay
//   Ins                  toggles insert mode ("Ins" at row 0, column 60)
//   editing keys         see FieldEditor
// Typing into the last slot of a field moves on as Enter does, unless
// confirm mode is on (then the field waits for Enter). Leaving a field
// checks it: a date that is no real day ("Invalid Date"), a changed number
// outside its range, or a `valid` callback saying false keeps the cursor in
// the field, back on its first position. A key bound on the keyboard runs
// its handler instead of its own action, with the procedure name, line 0
// and the field's variable name; what has been typed is stored into the
// variable first, and afterwards the field is reloaded from its variable
// when the handler changed it, and every other field redrawn from its own.
#ifndef VANTOR_PLATFORM_WIDGETS_FORM_H_
#define VANTOR_PLATFORM_WIDGETS_FORM_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/term/key.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/widgets/context.h"

namespace vantor::widgets {

// The variable a field edits. REQUIRES: it points to a variable that
// outlives the form's Read or Paint.
using Variable = std::variant<std::string*, value::Decimal*, value::Date*, bool*>;

// Bounds of a number field, both included.
struct Range {
  value::Decimal low;
  value::Decimal high;
};

struct Field {
  int row = 0;
  int col = 0;
  Variable var = static_cast<std::string*>(nullptr);
  // Upper-case name of the variable, given to key handlers ("XPLU", "WK1").
  std::string name{};
  // Picture text ("!!!", "@K 999", "99999.99", "Y"; "" for the type's own
  // form).
  std::string picture{};
  // Numbers whose picture has no template: the variable's width and
  // decimals (the field shows `width` characters).
  int width = 10;
  int decimals = 0;
  // Numbers (ignored on other fields): a changed value outside the range
  // is refused with "Range: <low> - <high>" on row 0 (each bound with the
  // field's decimals, without leading blanks) until the next key.
  std::optional<Range> range = std::nullopt;
  // Called after the field's value is stored on leaving it (not on
  // Escape); false keeps the cursor in the field, which is reloaded from
  // the variable (so a check may also correct or clear it).
  std::function<bool()> valid = nullptr;
  // Asked each time the cursor would enter the field; false skips it.
  std::function<bool()> when = nullptr;
  // Shows one "*" per character instead of the text.
  bool password = false;
};

struct FormResult {
  // The key that ended the form: Enter (or the character that filled the
  // last field) past the last field, PgDn, Ctrl-W, Escape; key::kEof when
  // input ended (handled as Escape); key::kNone when no field could be
  // entered.
  term::Key key = term::key::kNone;
  // Whether a field was left with a value different from the one it had
  // when the cursor entered it.
  bool updated = false;
  // Index (from 0) of the field the form ended on; -1 when no field could
  // be entered (all skipped by `when`, or none).
  int field = -1;
};

class Form {
 public:
  // A label written in the standard colour when the form is painted.
  Form& Say(int row, int col, std::string text);
  Form& Add(Field field);

  // Draws the labels and every field from its variable, none as edited.
  void Paint(WidgetContext& ctx) const;

  // Paints, then edits the fields from the first one whose `when` allows
  // it. `procedure` is the running screen's name, handed to key handlers.
  // The cursor is visible while the form runs and as before afterwards.
  FormResult Read(WidgetContext& ctx, std::string_view procedure);

  const std::vector<Field>& fields() const { return fields_; }

 private:
  struct Label {
    int row;
    int col;
    std::string text;
  };
  std::vector<Label> labels_;
  std::vector<Field> fields_;
};

}  // namespace vantor::widgets

#endif  // VANTOR_PLATFORM_WIDGETS_FORM_H_
