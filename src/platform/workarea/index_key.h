// IndexKey: a compiled key expression of one table and the index keys it
// gives. Character results make C keys of the expression's width (at most
// index::kMaxCharKeyLength bytes: longer results are cut), numbers N keys,
// dates D keys; a logical key is a one-byte C key, "F" before "T".
#ifndef VANTOR_PLATFORM_WORKAREA_INDEX_KEY_H_
#define VANTOR_PLATFORM_WORKAREA_INDEX_KEY_H_

#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/expr/expr.h"
#include "platform/index/index.h"
#include "platform/table/table.h"

namespace vantor::workarea {

class IndexKey {
 public:
  // Compiles `text` over the fields of `table` (memory variables are not
  // allowed in keys). InvalidArgument for a bad expression, or a text key
  // whose length is unknown (a memo field, TRIM of one).
  static Result<IndexKey> Compile(const std::string& text, const table::Table& table);

  const expr::Expression& expression() const { return expr_; }
  const std::string& text() const { return expr_.text(); }
  index::KeyType type() const { return type_; }
  int length() const { return length_; }
  // The index definition for this key.
  index::IndexDefinition Definition(bool unique) const {
    return {text(), type_, length_, unique};
  }
  // True when `def` was made from an expression equal to this one (same
  // compiled form, so "VAL(plu)" and "val( PLU )" agree) and its key type
  // and length still fit the table.
  bool Matches(const index::IndexDefinition& def, const table::Table& table) const;

  // Sets *out to the stored key of `row`.
  void Encode(const expr::Row& row, std::string* out) const;
  // The key to seek with for `v`: C keys take text (unpadded, so a shorter
  // text finds keys that begin with it; `exact` pads it to the full
  // length) or a logical; N keys a number; D keys a date.
  // InvalidArgument for a value of another type.
  Result<std::string> SearchKey(const value::Value& v, bool exact) const;

 private:
  expr::Expression expr_;
  index::KeyType type_ = index::KeyType::kChar;
  int length_ = 1;
  bool logical_ = false;
};

// The state of `table` as its files hold it, for an index to record when it
// is written and to compare when it is opened: the sizes, the header's
// record count and last update, a checksum of the header and one of a few
// records (the first, the last and some spread between them; never the
// whole table). Reads the files, not the record buffer, so a record still
// being changed is not in it.
inline constexpr int kStampSampleRecords = 32;
Result<index::TableStamp> TableStampOf(const table::Table& table);

// The entries of every record of `table` (marked ones included) under
// `key`, in record order. Leaves the table at end of file.
Result<std::vector<index::Entry>> CollectEntries(table::Table& table,
                                                 const IndexKey& key);

// The same as the bytes of index entries (index::AppendEntryBytes), for
// index::Index::CreateFromEntryBytes.
Result<std::string> CollectEntryBytes(table::Table& table, const IndexKey& key);

// `entries` in index order (key, then record number); `unique` keeps the
// lowest record number of each key only.
void SortEntries(std::vector<index::Entry>* entries, bool unique);

// Walks `ix` from its first entry and compares it with `expected` (as
// SortEntries leaves them). OK when they agree; otherwise Corruption, and
// *report (when given) lists the first differences.
Status CompareEntries(index::Index& ix, const std::vector<index::Entry>& expected,
                      std::string* report);

}  // namespace vantor::workarea

#endif  // VANTOR_PLATFORM_WORKAREA_INDEX_KEY_H_
