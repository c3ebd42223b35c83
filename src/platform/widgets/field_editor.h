// FieldEditor: the edit buffer and cursor of the one form field being
// edited, and what each editing key does to them. It knows nothing of the
// screen or the variable; the form loads it from the variable, feeds it
// keys and stores its buffer back.
#ifndef VANTOR_PLATFORM_WIDGETS_FIELD_EDITOR_H_
#define VANTOR_PLATFORM_WIDGETS_FIELD_EDITOR_H_

#include <string>

#include "platform/term/key.h"
#include "platform/widgets/picture.h"

namespace vantor::widgets {

class FieldEditor {
 public:
  enum class Outcome {
    kIgnored,  // not an editing key
    kMoved,    // the cursor moved
    kEdited,   // the buffer changed
    kRefused,  // the key cannot go here (a letter in a digit slot, a full
               // field, a full run in insert mode)
    kFilled,   // a character went into the last slot: typed past the end
  };

  // `clear_first` is the @K function: the first typed character (before
  // any cursor key) clears the field.
  FieldEditor(Mask mask, bool clear_first);

  // A new buffer (mask.size() characters) with the cursor on the first
  // slot; @K is armed again.
  void Load(std::string buffer);
  // The buffer replaced (after a key handler changed the variable); the
  // cursor stays where it was (on the last slot when the field was full).
  void Replace(std::string buffer);

  const Mask& mask() const { return mask_; }
  const std::string& buffer() const { return buffer_; }
  // Where the cursor shows: its slot, or the last slot once the field is
  // full.
  int cursor() const;
  // Whether the last slot was typed (the cursor is past the end).
  bool full() const { return pos_ >= mask_.size(); }

  // Applies one key. `insert` makes typed characters push the rest of
  // their run right instead of overwriting.
  //   characters  typed into the slot (see docs/formats/pictures.md for
  //               numbers: first-position replace, "." and the sign)
  //   Left Right Home End Ctrl-Left Ctrl-Right  move
  //   Backspace Del  delete (the run closes up); Ctrl-Y blanks to the end
  Outcome Key(term::Key k, bool insert);

 private:
  Outcome Type(unsigned char c, bool insert);
  Outcome TypePoint();
  Outcome Store(char c, bool insert);
  bool SignAllowed(int pos) const;
  void Clear();
  void DeleteAt(int pos);
  int EndPos() const;
  int WordLeft() const;
  int WordRight() const;
  bool Blank(int pos) const;

  Mask mask_;
  bool clear_first_;
  bool armed_ = false;  // @K not yet used up
  std::string buffer_;
  int pos_ = 0;
};

}  // namespace vantor::widgets

#endif  // VANTOR_PLATFORM_WIDGETS_FIELD_EDITOR_H_
