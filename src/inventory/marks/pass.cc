/*
 * Walks an inventory table by record number to set or count the PRTFLAG marks. SetMarks first
 * resolves the criterion into a field index and a normalized text, so a missing field is reported
 * before any record is visited. It then moves the area to each record in turn and asks the matcher
 * about whichever record is current. CountMarks makes the same walk but only reads the flag. Both
 * share the area's position, so they move it and leave it past the last record.
 */
#include "inventory/marks/pass.h"

#include <string>
#include <string_view>

#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::inventory {
namespace {

using By = MarkCriterion::By;

// A criterion bound to the fields of one table.
class Matcher {
 public:
  static Result<Matcher> For(const table::Table& t, const MarkCriterion& c) {
    Matcher m;
    m.criterion_ = c;
    const char* name = FieldOf(c.by);
    if (name == nullptr) return m;
    m.field_ = t.FieldIndex(name);
    if (m.field_ < 0)
      return Status::InvalidArgument(std::string("The inventory has no field ") + name);
    // A department keeps its leading blanks, since Selects trims only the right of the stored
    // value too: "hardware  " becomes "HARDWARE". A code start keeps its case because it is
    // matched against the stored code unchanged.
    m.text_ = c.by == By::kDepartment  ? value::Upper(value::TrimRight(c.text))
              : c.by == By::kCodeStart ? value::AllTrim(c.text)
                                       : value::Upper(value::AllTrim(c.text));
    return m;
  }

  Result<bool> Selects(const table::Table& t) const {
    if (criterion_.by == By::kAll) return true;
    // Without this test an empty text would select every item, as each string starts with and
    // contains the empty string.
    if (text_.empty() && Needs(criterion_.by)) return false;
    Result<value::Value> v = t.Get(field_);
    if (!v.ok()) return v.status();
    if (!v->IsText()) return false;
    const std::string& s = v->text();
    switch (criterion_.by) {
      case By::kDepartment:
        return value::Upper(value::TrimRight(s)) == text_;
      case By::kCodeStart:
        return std::string_view(s).starts_with(text_);
      case By::kCodeRange: {
        const value::Decimal code = CodeValue(s);
        // Both ends count, and low above high selects nothing. With low 10 and high 12, "12AB" is
        // selected because its value is 12; a code with no leading number is 0 and needs a range
        // that includes 0.
        return criterion_.low <= code && code <= criterion_.high;
      }
      default:
        return value::Upper(s).find(text_) != std::string::npos;
    }
  }

 private:
  static const char* FieldOf(By by) {
    switch (by) {
      case By::kAll:
        return nullptr;
      case By::kDepartment:
        return "CLASS";
      case By::kSupplier:
        return "SUPPLIER";
      case By::kCodeStart:
      case By::kCodeRange:
        return "PLU";
      case By::kName:
        return "PROD";
      case By::kNotes:
        return "NOTES";
    }
    return nullptr;
  }
  // Whether an empty text selects nothing.
  static bool Needs(By by) { return by != By::kDepartment && by != By::kCodeRange; }

  MarkCriterion criterion_;
  int field_ = -1;
  std::string text_;
};

Result<int> MarkField(const table::Table& t) {
  const int flag = t.FieldIndex("PRTFLAG");
  if (flag < 0) return Status::InvalidArgument("The inventory has no field PRTFLAG");
  return flag;
}

}  // namespace

value::Decimal CodeValue(std::string_view plu) { return value::VAL(value::AllTrim(plu)); }

Status SetMarks(workarea::Area& area, const MarkCriterion& criterion, bool mark,
                const std::function<void(int64_t)>& progress) {
  Result<Matcher> matcher = Matcher::For(area.table(), criterion);
  if (!matcher.ok()) return matcher.status();
  Result<int> flag = MarkField(area.table());
  if (!flag.ok()) return flag.status();
  const value::Value wanted = value::Value::Logical(mark);
  for (int64_t r = 1; r <= area.RecCount(); ++r) {
    VANTOR_RETURN_IF_ERROR(area.GoTo(r));
    Result<bool> selected = matcher->Selects(area.table());
    if (!selected.ok()) return selected.status();
    if (*selected) {
      // Records already carrying the mark are not written again; a blank
      // flag reads false but is stored as F all the same.
      Result<value::Value> now = area.Get(*flag);
      if (!now.ok()) return now.status();
      if (*now != wanted || area.table().IsBlank(*flag))
        VANTOR_RETURN_IF_ERROR(area.Put(*flag, wanted));
    }
    if (progress) progress(r);
  }
  VANTOR_RETURN_IF_ERROR(area.Commit());
  // One past the last record; on an empty table this is record 1.
  return area.GoTo(area.RecCount() + 1);
}

Result<MarkTotals> CountMarks(workarea::Area& area) {
  Result<int> flag = MarkField(area.table());
  if (!flag.ok()) return flag.status();
  MarkTotals totals;
  totals.items = area.RecCount();
  for (int64_t r = 1; r <= totals.items; ++r) {
    VANTOR_RETURN_IF_ERROR(area.GoTo(r));
    Result<value::Value> v = area.Get(*flag);
    if (!v.ok()) return v.status();
    // A blank flag reads false, so it is not counted.
    if (v->logical()) ++totals.marked;
  }
  VANTOR_RETURN_IF_ERROR(area.GoTo(totals.items + 1));
  return totals;
}

}  // namespace vantor::inventory
