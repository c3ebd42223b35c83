// One cell of an imported file as the value of its field: the checks a
// value typed into a form passes (the field's type and width, the form's
// picture and range), so that a value that would not fit is refused with
// a reason instead of being cut or stored as something else.
#ifndef VANTOR_TOOLS_IMPORT_CELL_VALUE_H_
#define VANTOR_TOOLS_IMPORT_CELL_VALUE_H_

#include <optional>
#include <string_view>

#include "data/layouts.h"
#include "platform/base/status.h"
#include "platform/value/date.h"
#include "platform/value/value.h"
#include "platform/widgets/form.h"

namespace vantor::import {

// How a form edits the field: its picture ("" none) and range.
struct FieldRule {
  std::string_view picture;
  std::optional<widgets::Range> range;
};

// The value of field `def` that code page 437 text `cell` stands for:
//  C  trailing blanks off, at most the field's width; a picture upper-cases
//     where it says so and refuses characters it would not take;
//  N  a number ("12.50", "-3") with no more decimals than the field's that
//     fits its width, the picture and the range;
//  D  yyyy-mm-dd (or the program's yy.mm.dd), read as CTOD reads it with
//     `today`; blank is the blank date;
//  L  T/F, Y/N, TRUE/FALSE, YES/NO, 1/0 in any case; blank is false;
//  M  the text, line ends made CR LF.
// InvalidArgument whose message is the reason otherwise.
Result<value::Value> CellValue(const data::FieldDef& def, std::string_view cell,
                               const FieldRule& rule, const value::Date& today);

}  // namespace vantor::import

#endif  // VANTOR_TOOLS_IMPORT_CELL_VALUE_H_
