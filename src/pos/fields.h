// Reading fields of the current record of a work area, blank or zero when
// the field is missing or of another type.
#ifndef VANTOR_POS_FIELDS_H_
#define VANTOR_POS_FIELDS_H_

#include <string>
#include <string_view>

#include "platform/value/decimal.h"
#include "platform/workarea/area.h"

namespace vantor::pos {

inline std::string TextOf(const workarea::Area& area, std::string_view field) {
  auto v = area.Get(field);
  return v.ok() && v->IsText() ? v->text() : "";
}
inline value::Decimal NumberOf(const workarea::Area& area, std::string_view field) {
  auto v = area.Get(field);
  return v.ok() && v->type() == value::Type::kNumeric ? v->number() : value::Decimal();
}
inline bool LogicalOf(const workarea::Area& area, std::string_view field) {
  auto v = area.Get(field);
  return v.ok() && v->type() == value::Type::kLogical && v->logical();
}

}  // namespace vantor::pos

#endif  // VANTOR_POS_FIELDS_H_
