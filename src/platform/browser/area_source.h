// AreaSource: an open work area as a BrowseSource, so that the table
// browser shows a real table. The view is the area's own: its controlling
// order, its filter and the shared deleted setting; the browser's moves are
// the area's moves. Columns show fields (as the table holds them, and
// editable, a changed value written through the table) or expressions
// compiled over the area.
//
//   AreaSource items(workareas.Current());
//   std::vector<Column> columns;
//   columns.push_back(*items.ExpressionColumn("IIF(PRTFLAG, '  ' + CHR(4), '   ')",
//                                             "MARK"));
//   columns.push_back(*items.FieldColumn("PROD", "ITEM", std::string(30, '!')));
//   Browser browser(items, std::move(columns), {...});
//   ... browser.Run(ctx, handler) ...
//   if (!items.status().ok()) ShowError(items.status());
//
// Moves of a BrowseSource cannot fail, so a read that fails while moving or
// painting is kept in status() and the move ends there: the source stays on
// the record it came from (the end of the view when even that is lost).
#ifndef VANTOR_PLATFORM_BROWSER_AREA_SOURCE_H_
#define VANTOR_PLATFORM_BROWSER_AREA_SOURCE_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/browser/browse_source.h"
#include "platform/workarea/area.h"

namespace vantor::browser {

class AreaSource : public BrowseSource {
 public:
  // REQUIRES: area.InUse(), for as long as the source and its columns are
  // used. The source starts where the area stands.
  explicit AreaSource(workarea::Area& area) : area_(area) {}
  AreaSource(const AreaSource&) = delete;
  AreaSource& operator=(const AreaSource&) = delete;

  // A column showing field `name` (any case) of the current record as the
  // table holds it: text as stored, a number right-aligned in the field's
  // width with its decimals, a date as "yy.mm.dd", a logical as T or F, a
  // memo as "Memo". The cell is as wide as the field. Its edit is the
  // field's value with `picture`; a store puts the value into the field and
  // writes the record at once, so a refused value (a number too wide for
  // the field) or a failed write comes back as the Status and leaves the
  // record as the file holds it. Memo columns cannot be edited. NotFound
  // when the table has no such field.
  Result<Column> FieldColumn(std::string_view name, std::string heading,
                             std::string picture = "");
  // A column showing expression `text`, compiled over the area's fields and
  // memory variables, evaluated on the current record and shown as a field
  // of its type would be (width: the expression's width when it is known,
  // else the first record's text). Never editable. InvalidArgument (with
  // the position) when the expression does not compile.
  Result<Column> ExpressionColumn(std::string_view text, std::string heading);

  // The first failure met while moving or reading cells since the last
  // ClearStatus(); OK when there was none.
  const Status& status() const { return status_; }
  void ClearStatus() { status_ = Status::Ok(); }

  // BrowseSource. Skip steps one record in view at a time; a step that
  // runs past the last record steps back onto it, and a step back from the
  // end of the table lands on the last record in view. InView() judges the
  // deleted setting as the area's last move found it (a move after changing
  // the setting, such as GoTo(RecNo()), brings it up to date). OrderKey()
  // is the controlling index's key of the current record as text (numbers
  // in full, dates as "yyyymmdd").
  void GoTop() override;
  void GoBottom() override;
  int64_t Skip(int64_t n) override;
  int64_t RecNo() const override { return Eof() ? 0 : area_.RecNo(); }
  bool GoTo(int64_t recno) override;
  bool Eof() const override { return area_.Eof(); }
  bool Bof() const override { return bof_; }
  bool InView() const override;
  std::string OrderKey() const override;

 private:
  // Keeps `s` when it is the first failure; returns s.ok().
  bool Note(const Status& s) const;
  // Back to record `recno` after a move that went too far or failed.
  void Return(int64_t recno);
  // Puts `v` into field `field` of the current record and writes it.
  Status Store(int field, const value::Value& v);

  workarea::Area& area_;
  mutable Status status_;
  bool bof_ = true;
};

}  // namespace vantor::browser

#endif  // VANTOR_PLATFORM_BROWSER_AREA_SOURCE_H_
