/*
 * Keeps one field's buffer and cursor in step with its mask while keys are applied. Key sends
 * characters to Type, which checks them against the mask and passes them to Store or, for a
 * decimal point, to TypePoint; the other keys move the cursor or delete. pos_ is a position in the
 * mask, or mask_.size() once the last slot has been typed, and code that indexes the buffer with
 * it must rule out that full state first. armed_ holds the pending @K clear, which Load sets and
 * the first editing key uses up.
 */
#include "platform/widgets/field_editor.h"

#include <algorithm>
#include <utility>

namespace vantor::widgets {
namespace {

bool IsDigitChar(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

// buffer_ is built from mask_, not from the moved-from parameter, which relies on mask_ being
// declared first. @K is not armed until Load.
FieldEditor::FieldEditor(Mask mask, bool clear_first)
    : mask_(std::move(mask)), clear_first_(clear_first), buffer_(mask_.Blank()) {
  pos_ = std::max(mask_.First(), 0);
}

void FieldEditor::Load(std::string buffer) {
  buffer.resize(static_cast<size_t>(mask_.size()), ' ');
  buffer_ = std::move(buffer);
  pos_ = std::max(mask_.First(), 0);
  armed_ = clear_first_;
}

void FieldEditor::Replace(std::string buffer) {
  buffer.resize(static_cast<size_t>(mask_.size()), ' ');
  buffer_ = std::move(buffer);
  // A full field is pulled back to its last slot, so the next character overwrites there instead
  // of being refused. armed_ keeps its state.
  if (full()) pos_ = std::max(mask_.Last(), 0);
  if (!mask_.IsSlot(pos_)) {
    const int next = mask_.Next(pos_);
    pos_ = next >= 0 ? next : std::max(mask_.Last(), 0);
  }
}

int FieldEditor::cursor() const {
  if (full()) return std::max(mask_.Last(), 0);
  return pos_;
}

// Literal positions count as blank, so the word moves and the sign test pass over them. The slot
// test comes first, so only slots are read from the buffer.
bool FieldEditor::Blank(int pos) const {
  return !mask_.IsSlot(pos) || buffer_[static_cast<size_t>(pos)] == ' ';
}

FieldEditor::Outcome FieldEditor::Key(term::Key k, bool insert) {
  if (term::IsCharKey(k)) return Type(static_cast<unsigned char>(k), insert);
  const int before = pos_;
  switch (k) {
    case term::key::kLeft:
      if (full()) {
        // cursor() already shows the last slot for a full field, so the cursor stays put on
        // screen, but the move is reported and typing is possible again.
        pos_ = std::max(mask_.Last(), 0);
      } else if (mask_.Prev(pos_) >= 0) {
        pos_ = mask_.Prev(pos_);
      }
      break;
    case term::key::kRight:
      if (!full() && mask_.Next(pos_) >= 0) pos_ = mask_.Next(pos_);
      break;
    case term::key::kHome:
      pos_ = std::max(mask_.First(), 0);
      break;
    case term::key::kEnd:
      pos_ = EndPos();
      break;
    case term::key::kCtrlLeft:
      pos_ = WordLeft();
      break;
    case term::key::kCtrlRight:
      pos_ = WordRight();
      break;
    case term::key::kBackspace: {
      armed_ = false;
      // In a full field the character just typed sits in the last slot itself, not in the one
      // before the cursor.
      const int at = full() ? mask_.Last() : mask_.Prev(pos_);
      if (at < 0) return Outcome::kRefused;
      DeleteAt(at);
      pos_ = at;
      return Outcome::kEdited;
    }
    case term::key::kDel:
      armed_ = false;
      if (full() || !mask_.IsSlot(pos_)) return Outcome::kRefused;
      DeleteAt(pos_);
      return Outcome::kEdited;
    case term::key::kCtrlY:
      armed_ = false;
      // In a full field this loop does nothing, yet the outcome is still kEdited.
      for (int p = pos_; p < mask_.size(); ++p) {
        if (mask_.IsSlot(p)) buffer_[static_cast<size_t>(p)] = ' ';
      }
      return Outcome::kEdited;
    default:
      return Outcome::kIgnored;
  }
  armed_ = false;  // a cursor key uses up @K
  return pos_ == before ? Outcome::kIgnored : Outcome::kMoved;
}

FieldEditor::Outcome FieldEditor::Type(unsigned char c, bool insert) {
  if (full()) return Outcome::kRefused;
  if (mask_.kind() == Kind::kNumber) {
    if (c == '.') return TypePoint();
    // A blank typed first starts a number afresh too (" 12" over 12 is 12).
    const bool starts_number = IsDigitChar(c) || c == '-' || c == '+' || c == ' ';
    // Checked before Clear, so a character the mask refuses leaves the old number intact.
    if (!mask_.Accept(pos_, c)) return Outcome::kRefused;
    // A number typed at the first slot replaces the old one even without @K and in insert mode.
    // Clear also empties the slots that SignAllowed looks at next.
    if ((starts_number && pos_ == mask_.First()) || armed_) Clear();
    if ((c == '-' || c == '+') && !SignAllowed(pos_)) return Outcome::kRefused;
    return Store(static_cast<char>(c), insert);
  }
  const std::optional<char> stored = mask_.Accept(pos_, c);
  if (!stored) return Outcome::kRefused;
  if (armed_) Clear();
  return Store(*stored, insert);
}

// Right-aligns the whole part against the point and moves on to the first decimal. With slots 0-2
// and the point at 3, "12 " becomes " 12" and the cursor goes to 4. At the first slot the old
// number is cleared first, so the whole part stays blank.
FieldEditor::Outcome FieldEditor::TypePoint() {
  const int point = mask_.point();
  if (point < 0) return Outcome::kRefused;
  if (pos_ == mask_.First() || armed_) Clear();
  armed_ = false;
  // The whole part typed so far moves to the right of its slots.
  std::string whole;
  for (int p = 0; p < point; ++p) {
    if (!Blank(p)) whole += buffer_[static_cast<size_t>(p)];
  }
  // Filled from the right, skipping literals; blanks between digits were dropped when the whole
  // part was collected, and a sign moves along with its digits.
  for (int p = point - 1; p >= 0; --p) {
    if (!mask_.IsSlot(p)) continue;
    if (whole.empty()) {
      buffer_[static_cast<size_t>(p)] = ' ';
    } else {
      buffer_[static_cast<size_t>(p)] = whole.back();
      whole.pop_back();
    }
  }
  pos_ = mask_.Next(point);
  return Outcome::kEdited;
}

bool FieldEditor::SignAllowed(int pos) const {
  // A sign leads the whole part: nothing but blanks before it.
  if (mask_.point() >= 0 && pos > mask_.point()) return false;
  for (int p = 0; p < pos; ++p) {
    if (!Blank(p)) return false;
  }
  return true;
}

FieldEditor::Outcome FieldEditor::Store(char c, bool insert) {
  if (insert) {
    const auto [begin, end] = mask_.Run(pos_);
    (void)begin;
    // Inserting must not push a character out of the run: "AB  " takes an X in front and becomes
    // "XAB ", while "ABCD" refuses it.
    if (buffer_[static_cast<size_t>(end - 1)] != ' ') return Outcome::kRefused;
    // Goes from right to left so that each character is copied before its place is overwritten.
    for (int p = end - 1; p > pos_; --p) {
      buffer_[static_cast<size_t>(p)] = buffer_[static_cast<size_t>(p - 1)];
    }
  }
  buffer_[static_cast<size_t>(pos_)] = c;
  armed_ = false;
  const int next = mask_.Next(pos_);
  if (next < 0) {
    // Marks the field as full; until the cursor moves back, Type refuses further characters.
    pos_ = mask_.size();
    return Outcome::kFilled;
  }
  pos_ = next;
  return Outcome::kEdited;
}

void FieldEditor::Clear() {
  buffer_ = mask_.Blank();
  pos_ = std::max(mask_.First(), 0);
  armed_ = false;
}

// Closes up only within the run, so literals and the slots beyond them stay in place: deleting at
// 1 turns "ABCD" into "ACD ".
void FieldEditor::DeleteAt(int pos) {
  const auto [begin, end] = mask_.Run(pos);
  (void)begin;
  for (int p = pos; p + 1 < end; ++p) {
    buffer_[static_cast<size_t>(p)] = buffer_[static_cast<size_t>(p + 1)];
  }
  buffer_[static_cast<size_t>(end - 1)] = ' ';
}

// The slot after the last non-blank one, or that last one itself when no slot follows, so End
// never makes the field full. "AB  " gives 2, "ABCD" gives 3.
int FieldEditor::EndPos() const {
  int last = -1;
  for (int p = 0; p < mask_.size(); ++p) {
    if (!Blank(p)) last = p;
  }
  if (last < 0) return std::max(mask_.First(), 0);
  const int next = mask_.Next(last);
  return next >= 0 ? next : last;
}

// Steps back over blanks, then to the start of that word. In "AB CD" position 4 goes to 3, and 3
// goes to 0.
int FieldEditor::WordLeft() const {
  int p = std::min(pos_, mask_.size()) - 1;
  while (p >= 0 && Blank(p)) --p;
  while (p > 0 && !Blank(p - 1)) --p;
  return p < 0 ? std::max(mask_.First(), 0) : p;
}

int FieldEditor::WordRight() const {
  if (full()) return pos_;
  int p = pos_;
  while (p < mask_.size() && !Blank(p)) ++p;
  while (p < mask_.size() && Blank(p)) ++p;
  // With no further word the cursor goes where End would put it, which can be to the left: in "AB
  // " position 4 goes to 2.
  return p >= mask_.size() ? EndPos() : p;
}

}  // namespace vantor::widgets
