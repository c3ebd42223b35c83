// The bridge between a table and the expression engine: a Resolver that
// knows the table's fields (and, behind them, the caller's memory
// variables) and a Row that reads a record image of that table.
#ifndef VANTOR_PLATFORM_WORKAREA_RECORD_ROW_H_
#define VANTOR_PLATFORM_WORKAREA_RECORD_ROW_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/table/table.h"

namespace vantor::workarea {

// Memory variables seen by expressions after the table's fields: a field
// and a variable of one name resolve to the field. Both null: none.
struct Variables {
  const expr::Resolver* resolver = nullptr;
  const expr::Row* row = nullptr;  // the variables' current values
};

// Names resolve to fields of `table` (any case; FieldInfo::index is the
// field's position) and then to `variables` (indices shifted past
// kVariableBase). The table must outlive the resolver.
class TableResolver : public expr::Resolver {
 public:
  static constexpr int kVariableBase = 1 << 20;

  explicit TableResolver(const table::Table& table, Variables variables = {})
      : table_(&table), variables_(variables) {}
  std::optional<expr::FieldInfo> Field(std::string_view upper_name) const override;

 private:
  const table::Table* table_;
  Variables variables_;
};

// Reads the fields of one record image of a table (the current record, or
// the image handed to a before-write hook). Field values decode straight
// from the record's bytes; memo texts come through the image. Variables
// are read from the Row given with them.
class RecordRow : public expr::Row {
 public:
  RecordRow(const table::Table& table, Variables variables = {});

  // The image read from now on; it must stay valid while in use.
  void set_image(const table::RecordImage* image) { image_ = image; }

  value::Value Field(int index) const override;
  // The raw bytes of field `index` (a table field) in the image.
  std::string_view Cell(int index) const;
  void AppendText(int index, std::string* out) const override;
  bool Deleted() const override { return image_ != nullptr && image_->deleted(); }
  int64_t RecNo() const override { return image_ == nullptr ? 0 : image_->recno(); }

 private:
  const table::Table* table_;
  Variables variables_;
  std::vector<size_t> offsets_;  // of each field in the record
  const table::RecordImage* image_ = nullptr;
};

// The number in a numeric cell as a whole count of 10^-decimals ("  -1.5"
// with 2 decimals gives -150), read straight from the digits; nullopt for
// a cell that is not plain digits, or has more decimals, for the caller to
// decode the general way. All blanks is 0.
std::optional<__int128> ScaledNumber(std::string_view cell, int decimals);

}  // namespace vantor::workarea

#endif  // VANTOR_PLATFORM_WORKAREA_RECORD_ROW_H_
