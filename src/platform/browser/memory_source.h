// MemorySource: a table held in memory as a BrowseSource, for tests and
// benchmarks. Records are numbered from 1 in the order they were added;
// the view can be put in the order of one field, filtered, and made to hide
// records marked deleted, as a work area would.
//
//   MemorySource src({{"PLU", value::Type::kChar, 12},
//                     {"ONHAND", value::Type::kNumeric, 9, 2}});
//   src.Append({value::Value::Char("1001"), value::Value::Number(5)});
//   src.SetOrder("PLU");
//   Column code = src.FieldColumn("PLU", "CODE", "!!!!!!!!!!!!");
#ifndef VANTOR_PLATFORM_BROWSER_MEMORY_SOURCE_H_
#define VANTOR_PLATFORM_BROWSER_MEMORY_SOURCE_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/browser/browse_source.h"
#include "platform/value/value.h"

namespace vantor::browser {

struct FieldDef {
  std::string name;  // upper case
  value::Type type = value::Type::kChar;
  int width = 10;
  int decimals = 0;
};

class MemorySource : public BrowseSource {
 public:
  // A filter sees the record number and says whether the record is in view.
  using Filter = std::function<bool(int64_t recno)>;

  explicit MemorySource(std::vector<FieldDef> fields);

  // Adds a record (values in field order; missing ones, and values of
  // another type than the field's, are blank; extra ones are dropped) and
  // returns its number. The current record stays current; a source that
  // had none stands on its first record in order.
  int64_t Append(std::vector<value::Value> values);
  int64_t RecCount() const { return static_cast<int64_t>(records_.size()); }

  // Field `field` (0-based) of record `recno`. REQUIRES: both exist.
  // Changing the ordering field through it needs a Reorder() afterwards.
  value::Value& at(int64_t recno, int field);
  const value::Value& at(int64_t recno, int field) const;
  // Index of the field named `name` (upper case); -1 when there is none.
  int FieldIndex(std::string_view name) const;

  // The view: records in the order of field `name`'s text (ties in record
  // order; "" for record order), records passing `filter` (empty: all), and
  // deleted records hidden when `hide_deleted`. The current record stays
  // current (in view or not).
  void SetOrder(std::string_view name);
  void SetFilter(Filter filter) { filter_ = std::move(filter); }
  void SetHideDeleted(bool hide) { hide_deleted_ = hide; }
  void SetDeleted(int64_t recno, bool deleted);
  bool Deleted(int64_t recno) const;
  // Sorts again after an ordering field was changed through at().
  void Reorder();

  // A column showing field `name` of the current record as FieldText does,
  // `heading` over it; editable with `picture` (a store writes the field
  // and moves the record to its place in the order). REQUIRES: the field
  // exists.
  Column FieldColumn(std::string_view name, std::string heading,
                     std::string picture = "");

  // BrowseSource.
  void GoTop() override;
  void GoBottom() override;
  int64_t Skip(int64_t n) override;
  int64_t RecNo() const override;
  bool GoTo(int64_t recno) override;
  bool Eof() const override { return pos_ >= order_.size(); }
  bool Bof() const override { return bof_; }
  bool InView() const override;
  std::string OrderKey() const override;

 private:
  struct Record {
    std::vector<value::Value> values;
    bool deleted = false;
  };
  bool Visible(size_t pos) const;
  std::string KeyOf(int64_t recno) const;
  void Sort();

  std::vector<FieldDef> fields_;
  std::vector<Record> records_;      // record n is records_[n - 1]
  std::vector<int64_t> order_;       // record numbers in view order
  std::vector<size_t> position_of_;  // record n sits at order_[position_of_[n - 1]]
  int order_field_ = -1;
  Filter filter_;
  bool hide_deleted_ = false;
  size_t pos_ = 0;  // position in order_; order_.size() when none
  bool bof_ = true;
};

}  // namespace vantor::browser

#endif  // VANTOR_PLATFORM_BROWSER_MEMORY_SOURCE_H_
