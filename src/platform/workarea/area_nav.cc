// Moving through an area in its controlling order, and seeking keys.
//
// In index order the index's cursor is only a hint: before each move the
// cursor is put on the current record's entry (found by the record's key
// as written), so a record whose key has just changed continues from its
// new place, and a record missing from a unique index continues from
// where its key would be.
#include "platform/workarea/area.h"

namespace vantor::workarea {

// Follows the shared deleted setting, which may change between calls.
void Area::Sync() { table_->set_show_deleted(options_.settings->show_deleted); }

bool Area::Eof() const { return table_->Eof(); }

bool Area::Bof() const { return order_ == 0 ? table_->Bof() : bof_; }

Status Area::GoPhantom(bool bof) {
  VANTOR_RETURN_IF_ERROR(table_->GoTo(0));
  bof_ = bof || RecCount() == 0;
  return Status::Ok();
}

// From the cursor's entry on, the first entry whose record is shown (and
// not in `skip`) becomes the current record. False when there is none.
Result<bool> Area::LandForward(index::Index* ix, const std::vector<bool>* skip) {
  for (; !ix->eof(); ix->Next()) {
    const uint32_t r = ix->recno();
    if (skip != nullptr && r < skip->size() && (*skip)[r]) continue;
    VANTOR_RETURN_IF_ERROR(table_->GoTo(r));
    auto visible = table_->Visible();
    if (!visible.ok()) return visible.status();
    if (*visible) return true;
  }
  return false;
}

// As LandForward, towards the first entry.
Result<bool> Area::LandBackward(index::Index* ix) {
  while (!ix->eof()) {
    VANTOR_RETURN_IF_ERROR(table_->GoTo(ix->recno()));
    auto visible = table_->Visible();
    if (!visible.ok()) return visible.status();
    if (*visible) return true;
    if (!ix->Prev()) return false;
  }
  return false;
}

// True with the cursor on the current record's entry; false with it where
// that entry would be (the record is not in a unique index).
bool Area::PositionOnCurrent(index::Index* ix) {
  const auto recno = static_cast<uint32_t>(RecNo());
  if (!ix->eof() && ix->recno() == recno) return true;
  KeyOf(indexes_[static_cast<size_t>(order_ - 1)], table_->Current(), &new_key_);
  return ix->Find(new_key_, recno);
}

Status Area::GoTop() {
  found_ = false;
  Sync();
  index::Index* ix = Controlling();
  if (ix == nullptr) return table_->GoTop();
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  ix->First();
  auto landed = LandForward(ix);
  if (!landed.ok()) return landed.status();
  if (!*landed) return GoPhantom(true);
  bof_ = false;
  return Status::Ok();
}

Status Area::GoBottom() {
  found_ = false;
  Sync();
  index::Index* ix = Controlling();
  if (ix == nullptr) return table_->GoBottom();
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  ix->Last();
  auto landed = LandBackward(ix);
  if (!landed.ok()) return landed.status();
  if (!*landed) return GoPhantom(true);
  bof_ = false;
  return Status::Ok();
}

Status Area::GoTo(int64_t recno) {
  found_ = false;
  Sync();
  VANTOR_RETURN_IF_ERROR(table_->GoTo(recno));
  bof_ = table_->Bof();
  return Status::Ok();
}

Status Area::Skip(int64_t n) {
  found_ = false;
  Sync();
  if (Controlling() == nullptr) return table_->Skip(n);
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  return SkipIndexed(n);
}

Status Area::SkipIndexed(int64_t n) {
  index::Index* ix = Controlling();
  if (n > 0) {
    if (Eof()) return Status::Ok();
    for (int64_t i = 0; i < n; ++i) {
      if (PositionOnCurrent(ix)) ix->Next();
      auto landed = LandForward(ix);
      if (!landed.ok()) return landed.status();
      if (!*landed) return GoPhantom(false);
    }
    bof_ = false;
    return Status::Ok();
  }
  for (int64_t i = 0; i < -n; ++i) {
    if (Eof()) {
      ix->GoEof();
    } else {
      PositionOnCurrent(ix);
    }
    Result<bool> landed = ix->Prev() ? LandBackward(ix) : Result<bool>(false);
    if (!landed.ok()) return landed.status();
    if (!*landed) {
      VANTOR_RETURN_IF_ERROR(GoTop());
      bof_ = true;
      return Status::Ok();
    }
  }
  bof_ = false;
  return Status::Ok();
}

// ---------------------------------------------------------------- Seek

Result<bool> Area::Seek(const value::Value& v) { return SeekIndexed(v, false); }

Result<bool> Area::SeekLast(const value::Value& v) { return SeekIndexed(v, true); }

Result<bool> Area::SeekIndexed(const value::Value& v, bool last) {
  found_ = false;
  Sync();
  index::Index* ix = Controlling();
  if (ix == nullptr) {
    return Status::InvalidArgument(alias_ + ": a seek needs a controlling index");
  }
  VANTOR_RETURN_IF_ERROR(FlushRecord());
  const OpenIndex& oi = indexes_[static_cast<size_t>(order_ - 1)];
  auto search = oi.key.SearchKey(v, options_.settings->exact);
  if (!search.ok()) return search.status();
  auto matches = [&] {
    return !ix->eof() && ix->key().substr(0, search->size()) == *search;
  };

  if (last && ix->SeekLast(*search)) {
    // Back over the matching keys to the last one shown.
    while (true) {
      VANTOR_RETURN_IF_ERROR(table_->GoTo(ix->recno()));
      auto visible = table_->Visible();
      if (!visible.ok()) return visible.status();
      if (*visible) {
        found_ = true;
        bof_ = false;
        return true;
      }
      if (!ix->Prev() || !matches()) break;
    }
    // None shown: a soft seek goes on after the matching keys.
    ix->SeekLast(*search);
    ix->Next();
  } else if (!last) {
    ix->Seek(*search);
  }
  auto landed = LandForward(ix);
  if (!landed.ok()) return landed.status();
  found_ = *landed && matches();
  if (found_ || (*landed && options_.settings->soft_seek)) {
    bof_ = false;
    return found_;
  }
  VANTOR_RETURN_IF_ERROR(GoPhantom(false));
  return false;
}

value::Value Area::KeyValue() const {
  if (order_ == 0) return value::Value::Char("");
  return Eval(indexes_[static_cast<size_t>(order_ - 1)].key.expression());
}

}  // namespace vantor::workarea
