// The records of a browse of invoices or quotes: a list of record numbers
// of an open work area, in the order they were selected, as the browser's
// source. Moves go through the list, so a client's few invoices browse as
// fast in a table of fifty thousand as in one of ten.
#ifndef VANTOR_POS_INVOICES_SELECTION_H_
#define VANTOR_POS_INVOICES_SELECTION_H_

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/status.h"
#include "platform/browser/browse_source.h"
#include "platform/workarea/area.h"

namespace vantor::pos::invoices {

// The records of `area`, in its controlling order, that are not deleted
// and meet `wanted`. With `key` given, only the records whose controlling
// key begins with it are visited (a seek, then on while they match).
Result<std::vector<int64_t>> SelectRecords(workarea::Area& area,
                                           const std::function<bool()>& wanted,
                                           const std::string& key = "");

class SelectionSource : public browser::BrowseSource {
 public:
  // REQUIRES: area.InUse() while the source is used.
  SelectionSource(workarea::Area& area, std::vector<int64_t> records);

  // The current record leaves the view (it was deleted); the source stands
  // on the next one, or the one before at the end.
  void Drop();
  size_t size() const { return records_.size(); }
  const Status& status() const { return status_; }

  void GoTop() override;
  void GoBottom() override;
  int64_t Skip(int64_t n) override;
  int64_t RecNo() const override;
  bool GoTo(int64_t recno) override;
  bool Eof() const override { return at_ < 0; }
  bool Bof() const override { return bof_; }
  bool InView() const override;
  std::string OrderKey() const override;

 private:
  // Stands on list entry `i` (-1: none).
  void Stand(int64_t i);
  void Index();

  workarea::Area& area_;
  std::vector<int64_t> records_;
  std::unordered_map<int64_t, int64_t> where_;  // record number -> entry
  int64_t at_ = -1;
  bool bof_ = true;
  Status status_;
};

}  // namespace vantor::pos::invoices

#endif  // VANTOR_POS_INVOICES_SELECTION_H_
