// Pictures of form fields: how a field's value is shown and what may be
// typed where. A picture is an optional function part ("@" and letters)
// and a template, separated by a blank: "@K 999", "@AK !!!!!!!!", "@Z
// 99999.99", "!!!", "(999)999-9999". See docs/formats/pictures.md.
//
// A Mask is the template made concrete for one field: a row of positions,
// each either a literal (shown, skipped by the cursor) or a slot that takes
// some characters. Numbers, dates and logicals get their masks from their
// type when the picture has no template of its own.
#ifndef VANTOR_PLATFORM_WIDGETS_PICTURE_H_
#define VANTOR_PLATFORM_WIDGETS_PICTURE_H_

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/value/date.h"
#include "platform/value/decimal.h"

namespace vantor::widgets {

// The parsed picture text. Function letters other than A K Z ! R are
// ignored, as is a lone "@".
struct Picture {
  bool letters_only = false;   // @A: only letters may be typed
  bool clear_first = false;    // @K: the first typed character clears the field
  bool blank_zero = false;     // @Z: a zero number shows as blanks
  bool upper = false;          // @!: every letter is upper-cased
  bool drop_literals = false;  // @R: template literals are shown, not stored
  std::string tmpl;            // the template; may be empty

  static Picture Parse(std::string_view text);
};

enum class Kind { kText, kNumber, kDate, kLogical };

class Mask {
 public:
  // A text field: the template's length, or `value_length` (at least 1)
  // when there is no template (then every position takes any character).
  static Mask ForText(const Picture& pic, int value_length);
  // A number: the template when there is one ("9", "#", one ".", other
  // characters literal), else `width` positions with `decimals` after a
  // point.
  static Mask ForNumber(const Picture& pic, int width, int decimals);
  // A date: "99.99.99", or "9999.99.99" with `century`; a template in the
  // picture is not used (dates always edit in their own form).
  static Mask ForDate(bool century);
  // A logical: one position; "Y" as template takes and shows Y/N, anything
  // else T/F (and takes Y/N as T/F).
  static Mask ForLogical(const Picture& pic);

  Kind kind() const { return kind_; }
  int size() const { return static_cast<int>(tmpl_.size()); }
  bool IsSlot(int pos) const;
  // What a literal position shows; a blank for slots.
  char Literal(int pos) const;
  // The character stored when `c` is typed at slot `pos` (upper-cased where
  // the template or function asks), or nullopt when the slot refuses it.
  std::optional<char> Accept(int pos, unsigned char c) const;

  // Slot navigation; -1 when there is none.
  int First() const;
  int Last() const;
  int Next(int pos) const;  // first slot after pos
  int Prev(int pos) const;  // last slot before pos
  // The run of consecutive slots holding `pos`, as [begin, end).
  std::pair<int, int> Run(int pos) const;

  // Numbers: position of the decimal point, -1 when there is none; number
  // of slots after it.
  int point() const { return point_; }
  int decimals() const;
  // Logicals: whether it shows Y/N (else T/F).
  bool yes_no() const { return yes_no_; }

  // A buffer of size() characters: blanks in the slots, literals in place.
  std::string Blank() const;

 private:
  Mask(Kind kind, std::string tmpl) : kind_(kind), tmpl_(std::move(tmpl)) {}
  static bool IsSlotChar(Kind kind, char t);

  Kind kind_;
  std::string tmpl_;  // template character per position
  int point_ = -1;
  bool upper_ = false;
  bool letters_only_ = false;
  bool yes_no_ = false;
};

// Values into edit buffers (size() characters) and back.

// Text into the mask: template literals take their places (kept in the
// value unless `drop_literals`); the value's characters fill the slots.
std::string TextToBuffer(std::string_view value, const Mask& mask, bool drop_literals);
std::string BufferToText(std::string_view buffer, const Mask& mask, bool drop_literals);

// A number right-aligned in the mask's integer slots with its decimals
// rounded to the mask's; asterisks in every slot when it does not fit.
// `blank_zero` makes a zero all blanks except the point.
std::string NumberToBuffer(const value::Decimal& v, const Mask& mask, bool blank_zero);
// The number a buffer holds: the integer slots with blanks dropped (an
// optional leading sign), the decimal slots positionally (blank = 0).
value::Decimal BufferToNumber(std::string_view buffer, const Mask& mask);

std::string LogicalToBuffer(bool v, const Mask& mask);
bool BufferToLogical(std::string_view buffer);

// How a number shows when not edited: as NumberToBuffer, but a zero with
// `blank_zero` is all blanks (the point too).
std::string NumberToDisplay(const value::Decimal& v, const Mask& mask, bool blank_zero);

}  // namespace vantor::widgets

#endif  // VANTOR_PLATFORM_WIDGETS_PICTURE_H_
