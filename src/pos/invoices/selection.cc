/*
 * Gathers the wanted record numbers in one pass over a work area, then lets a browser move through
 * that list. Moves end in Stand, which keeps the list position and the area's current record
 * together. The map from record number to entry must be rebuilt when the list changes, and a
 * position of -1 means the list is empty.
 */
#include "pos/invoices/selection.h"

#include <algorithm>
#include <utility>

#include "platform/value/value.h"

namespace vantor::pos::invoices {

Result<std::vector<int64_t>> SelectRecords(workarea::Area& area,
                                           const std::function<bool()>& wanted,
                                           const std::string& key) {
  std::vector<int64_t> records;
  if (key.empty()) {
    VANTOR_RETURN_IF_ERROR(area.GoTop());
  } else {
    Result<bool> found = area.Seek(value::Value::Char(key));
    if (!found.ok()) return found.status();
    if (!*found) return records;
  }
  while (!area.Eof()) {
    if (!key.empty()) {
      const value::Value k = area.KeyValue();
      // Keys come in order, so the first that does not match ends the run: after a seek for "12",
      // "123" is taken and "13" stops it.
      if (!k.IsText() || !k.text().starts_with(key)) break;
    }
    if (!area.Deleted() && wanted()) records.push_back(area.RecNo());
    VANTOR_RETURN_IF_ERROR(area.Skip());
  }
  return records;
}

SelectionSource::SelectionSource(workarea::Area& area, std::vector<int64_t> records)
    : area_(area), records_(std::move(records)) {
  Index();
  Stand(records_.empty() ? -1 : 0);
}

void SelectionSource::Index() {
  where_.clear();
  for (size_t i = 0; i < records_.size(); ++i)
    where_[records_[i]] = static_cast<int64_t>(i);
}

void SelectionSource::Stand(int64_t i) {
  at_ = i;
  if (i < 0) return;
  const Status s = area_.GoTo(records_[static_cast<size_t>(i)]);
  // Only the first failure is kept, for the caller to read from status().
  if (!s.ok() && status_.ok()) status_ = s;
}

void SelectionSource::Drop() {
  if (at_ < 0) return;
  // Dropping the last of three entries stands on the second.
  records_.erase(records_.begin() + at_);
  Index();
  const auto n = static_cast<int64_t>(records_.size());
  Stand(n == 0 ? -1 : std::min(at_, n - 1));
}

void SelectionSource::GoTop() {
  bof_ = false;
  Stand(records_.empty() ? -1 : 0);
  if (records_.empty()) bof_ = true;
}

void SelectionSource::GoBottom() {
  bof_ = records_.empty();
  Stand(static_cast<int64_t>(records_.size()) - 1);
}

// Returns the distance really moved: from entry 1 of 5, -3 moves -1 and sets the top flag, while 9
// moves 3.
int64_t SelectionSource::Skip(int64_t n) {
  bof_ = false;
  if (at_ < 0) {
    bof_ = true;
    return 0;
  }
  const auto last = static_cast<int64_t>(records_.size()) - 1;
  int64_t to = at_ + n;
  if (to < 0) {
    to = 0;
    bof_ = true;
  }
  if (to > last) to = last;
  const int64_t moved = to - at_;
  Stand(to);
  return moved;
}

int64_t SelectionSource::RecNo() const {
  return at_ < 0 ? 0 : records_[static_cast<size_t>(at_)];
}

bool SelectionSource::GoTo(int64_t recno) {
  const auto it = where_.find(recno);
  if (it == where_.end()) return false;
  Stand(it->second);
  return true;
}

bool SelectionSource::InView() const { return at_ >= 0 && !area_.Deleted(); }

std::string SelectionSource::OrderKey() const {
  if (at_ < 0 || area_.order() == 0) return "";
  const value::Value k = area_.KeyValue();
  switch (k.type()) {
    case value::Type::kNumeric:
      return k.number().ToString();
    case value::Type::kDate:
      return k.date().DTOS();
    default:
      return k.IsText() ? k.text() : "";
  }
}

}  // namespace vantor::pos::invoices
