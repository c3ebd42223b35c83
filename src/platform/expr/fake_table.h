// A small in-memory record for tests and the fuzz target: one table's field
// list (the Resolver side) and one record's values (the Row side).
#ifndef VANTOR_PLATFORM_EXPR_FAKE_TABLE_H_
#define VANTOR_PLATFORM_EXPR_FAKE_TABLE_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/expr/expr.h"

namespace vantor::expr {

class FakeTable : public Resolver, public Row {
 public:
  // Adds a field with its value; text values are padded to `width`.
  void Add(std::string name, value::Type type, int width, int decimals, value::Value v) {
    FieldInfo info{static_cast<int>(fields_.size()), type, width, decimals};
    fields_.push_back({std::move(name), info, Fit(info, std::move(v))});
  }
  // Replaces the value of field `name` (padded like Add).
  void Set(std::string_view name, value::Value v) {
    for (Entry& e : fields_) {
      if (e.name == name) {
        e.value = Fit(e.info, std::move(v));
        return;
      }
    }
  }
  // Stores `v` as is, whatever the field's type.
  void SetRaw(std::string_view name, value::Value v) {
    for (Entry& e : fields_) {
      if (e.name == name) {
        e.value = std::move(v);
        return;
      }
    }
  }
  void set_deleted(bool d) { deleted_ = d; }
  void set_recno(int64_t r) { recno_ = r; }

  std::optional<FieldInfo> Field(std::string_view upper_name) const override {
    for (const Entry& e : fields_) {
      if (e.name == upper_name) return e.info;
    }
    return std::nullopt;
  }
  value::Value Field(int index) const override { return fields_[index].value; }
  bool Deleted() const override { return deleted_; }
  int64_t RecNo() const override { return recno_; }

 private:
  struct Entry {
    std::string name;
    FieldInfo info;
    value::Value value;
  };
  static value::Value Fit(const FieldInfo& info, value::Value v) {
    if (info.type == value::Type::kChar && v.IsText()) v.text().resize(info.width, ' ');
    return v;
  }
  std::vector<Entry> fields_;
  bool deleted_ = false;
  int64_t recno_ = 0;
};

}  // namespace vantor::expr

#endif  // VANTOR_PLATFORM_EXPR_FAKE_TABLE_H_
