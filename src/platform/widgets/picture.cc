/*
 * Turns picture strings into masks of typed slots and fixed literals, and converts text, numbers
 * and logicals to and from edit buffers laid out by those masks. Picture::Parse gives the flags
 * and template from which the Mask builders work; Accept then judges single characters, while the
 * buffer functions convert whole values. A buffer index and a mask position are the same number.
 * The mask does not hold drop_literals or blank_zero, so callers pass them to the conversions, and
 * drop_literals must be the same in both directions for text to line up.
 */
#include "platform/widgets/picture.h"

#include <algorithm>

namespace vantor::widgets {
namespace {

bool IsLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigitChar(unsigned char c) { return c >= '0' && c <= '9'; }
char UpperChar(unsigned char c) {
  return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// What a text template character takes, before @A and upper-casing.
std::optional<char> TextSlotAccepts(char t, unsigned char c) {
  switch (UpperChar(static_cast<unsigned char>(t))) {
    // '!' takes the same characters as 'X' here; Accept does its upper-casing afterwards.
    case '!':
    case 'X':
      return static_cast<char>(c);
    case '9':
      if (IsDigitChar(c)) return static_cast<char>(c);
      return std::nullopt;
    case '#':
      if (IsDigitChar(c) || c == ' ' || c == '+' || c == '-') return static_cast<char>(c);
      return std::nullopt;
    case 'A':
      if (IsLetter(c)) return static_cast<char>(c);
      return std::nullopt;
    case 'N':
      if (IsLetter(c) || IsDigitChar(c)) return static_cast<char>(c);
      return std::nullopt;
    case 'L':
      // Keeps which of the four letters was typed, in upper case, whereas a logical mask turns Y
      // into T and N into F.
      if (std::string_view("TFYN").find(UpperChar(c)) != std::string_view::npos) {
        return UpperChar(c);
      }
      return std::nullopt;
    case 'Y':
      if (UpperChar(c) == 'Y' || UpperChar(c) == 'N') return UpperChar(c);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

Picture Picture::Parse(std::string_view text) {
  Picture pic;
  if (text.empty() || text.front() != '@') {
    pic.tmpl = std::string(text);
    return pic;
  }
  // Only the first blank separates functions from template, so further blanks belong to the
  // template: "@R 99-99" gives R and "99-99". With no blank, as in "@!", the template stays empty
  // and the mask builders supply one.
  const size_t blank = text.find(' ');
  const std::string_view functions = text.substr(
      1, blank == std::string_view::npos ? std::string_view::npos : blank - 1);
  for (char f : functions) {
    switch (UpperChar(static_cast<unsigned char>(f))) {
      case 'A':
        pic.letters_only = true;
        break;
      case 'K':
        pic.clear_first = true;
        break;
      case 'Z':
        pic.blank_zero = true;
        break;
      case '!':
        pic.upper = true;
        break;
      case 'R':
        pic.drop_literals = true;
        break;
      default:
        break;
    }
  }
  if (blank != std::string_view::npos) pic.tmpl = std::string(text.substr(blank + 1));
  return pic;
}

bool Mask::IsSlotChar(Kind kind, char t) {
  switch (kind) {
    case Kind::kText:
      // Must list the same characters as TextSlotAccepts, in both cases; one missing there would
      // make a slot that refuses everything.
      return std::string_view("!XxAa9#NnLlYy").find(t) != std::string_view::npos;
    case Kind::kNumber:
      return t == '9' || t == '#';
    case Kind::kDate:
      return t == '9';
    case Kind::kLogical:
      return true;
  }
  return false;
}

Mask Mask::ForText(const Picture& pic, int value_length) {
  std::string tmpl = pic.tmpl;
  // Without a template the mask is one free slot per character of the value, and at least one, so
  // an empty value can still be edited.
  if (tmpl.empty()) tmpl.assign(static_cast<size_t>(std::max(1, value_length)), 'X');
  Mask m(Kind::kText, std::move(tmpl));
  m.upper_ = pic.upper;
  m.letters_only_ = pic.letters_only;
  return m;
}

Mask Mask::ForNumber(const Picture& pic, int width, int decimals) {
  const bool has_slot = std::any_of(pic.tmpl.begin(), pic.tmpl.end(),
                                    [](char t) { return t == '9' || t == '#'; });
  std::string tmpl = pic.tmpl;
  // A template with neither '9' nor '#' is dropped whole and one is built from the width, in which
  // the point takes a place: width 8 with 2 decimals gives 8 - 2 - 1 = 5 whole digits, "99999.99".
  // Width 3 with 2 decimals gives ".99".
  if (!has_slot) {
    if (width <= 0) width = 10;
    decimals = std::clamp(decimals, 0, width - 1);
    const int whole = decimals > 0 ? std::max(0, width - decimals - 1) : width;
    tmpl = std::string(static_cast<size_t>(whole), '9');
    if (decimals > 0) tmpl += "." + std::string(static_cast<size_t>(decimals), '9');
  }
  Mask m(Kind::kNumber, std::move(tmpl));
  // When there is no '.', npos turns into -1, the value that stands for "no point".
  m.point_ = static_cast<int>(m.tmpl_.find('.'));
  if (m.point_ >= 0 && m.Next(m.point_) < 0) m.point_ = -1;  // "99." has no decimals
  return m;
}

Mask Mask::ForDate(bool century) {
  return Mask(Kind::kDate, century ? "9999.99.99" : "99.99.99");
}

Mask Mask::ForLogical(const Picture& pic) {
  Mask m(Kind::kLogical, "L");
  m.yes_no_ =
      !pic.tmpl.empty() && UpperChar(static_cast<unsigned char>(pic.tmpl[0])) == 'Y';
  return m;
}

// Positions off either end are simply not slots; Run depends on this to stop its loops at the
// edges.
bool Mask::IsSlot(int pos) const {
  if (pos < 0 || pos >= size()) return false;
  if (kind_ == Kind::kNumber && pos == point_) return false;
  return IsSlotChar(kind_, tmpl_[static_cast<size_t>(pos)]);
}

char Mask::Literal(int pos) const {
  // Slots and outside positions read as blank, so Blank can call this for each position and get
  // the literals with empty slots between them.
  if (pos < 0 || pos >= size() || IsSlot(pos)) return ' ';
  return tmpl_[static_cast<size_t>(pos)];
}

// Returns the character to store, which may differ from the one typed, or nullopt when it is
// refused.
std::optional<char> Mask::Accept(int pos, unsigned char c) const {
  if (!IsSlot(pos)) return std::nullopt;
  switch (kind_) {
    case Kind::kText: {
      const char t = tmpl_[static_cast<size_t>(pos)];
      std::optional<char> got = TextSlotAccepts(t, c);
      if (!got) return std::nullopt;
      // Applies on top of the slot's own rule: under @A an 'X' slot refuses '5'.
      if (letters_only_ && !IsLetter(static_cast<unsigned char>(*got)))
        return std::nullopt;
      if (upper_ || t == '!') got = UpperChar(static_cast<unsigned char>(*got));
      return got;
    }
    case Kind::kNumber:
      // Signs and blanks are taken in any number slot; BufferToNumber decides later whether a sign
      // counts.
      if (IsDigitChar(c) || c == ' ' || c == '-' || c == '+') return static_cast<char>(c);
      return std::nullopt;
    case Kind::kDate:
      if (IsDigitChar(c) || c == ' ') return static_cast<char>(c);
      return std::nullopt;
    case Kind::kLogical: {
      const char u = UpperChar(c);
      if (yes_no_) {
        if (u == 'Y' || u == 'N') return u;
        return std::nullopt;
      }
      if (u == 'T' || u == 'Y') return 'T';
      if (u == 'F' || u == 'N') return 'F';
      return std::nullopt;
    }
  }
  return std::nullopt;
}

int Mask::First() const { return Next(-1); }
int Mask::Last() const { return Prev(size()); }

// Looks strictly after pos, so First can start from -1; Prev mirrors it from size(). Both give -1
// when no slot is left, which callers must check before indexing.
int Mask::Next(int pos) const {
  for (int p = std::max(pos + 1, 0); p < size(); ++p) {
    if (IsSlot(p)) return p;
  }
  return -1;
}

int Mask::Prev(int pos) const {
  for (int p = std::min(pos - 1, size() - 1); p >= 0; --p) {
    if (IsSlot(p)) return p;
  }
  return -1;
}

// The half-open range of adjoining slots around pos: in "999.99" position 1 gives {0, 3} and
// position 4 gives {4, 6}. A literal gives an empty range.
std::pair<int, int> Mask::Run(int pos) const {
  if (!IsSlot(pos)) return {pos, pos};
  int begin = pos;
  while (IsSlot(begin - 1)) --begin;
  int end = pos + 1;
  while (IsSlot(end)) ++end;
  return {begin, end};
}

int Mask::decimals() const {
  if (point_ < 0) return 0;
  int n = 0;
  for (int p = point_ + 1; p < size(); ++p) n += IsSlot(p) ? 1 : 0;
  return n;
}

std::string Mask::Blank() const {
  std::string out(static_cast<size_t>(size()), ' ');
  for (int p = 0; p < size(); ++p) out[static_cast<size_t>(p)] = Literal(p);
  return out;
}

// Literals come from the mask, not from the value. With "99-99", both "1234" with drop_literals
// and "12-34" without it give "12-34". A short value leaves blank slots, a long one is cut, and
// characters are copied without going through Accept.
std::string TextToBuffer(std::string_view value, const Mask& mask, bool drop_literals) {
  std::string out = mask.Blank();
  size_t next = 0;
  for (int p = 0; p < mask.size(); ++p) {
    if (!mask.IsSlot(p)) {
      if (!drop_literals) ++next;  // the value holds the literal here too
      continue;
    }
    if (next < value.size()) out[static_cast<size_t>(p)] = value[next];
    ++next;
  }
  return out;
}

std::string BufferToText(std::string_view buffer, const Mask& mask, bool drop_literals) {
  if (!drop_literals) return std::string(buffer);
  std::string out;
  for (int p = 0; p < mask.size() && p < static_cast<int>(buffer.size()); ++p) {
    if (mask.IsSlot(p)) out += buffer[static_cast<size_t>(p)];
  }
  return out;
}

std::string NumberToBuffer(const value::Decimal& v, const Mask& mask, bool blank_zero) {
  std::string out = mask.Blank();
  const int decimals = mask.decimals();
  const value::Decimal rounded = v.Round(decimals);
  if (blank_zero && rounded.IsZero()) return out;
  // Zero is written from a fresh Decimal, so nothing carried by the rounded value, such as a sign,
  // reaches the text.
  std::string text =
      rounded.IsZero() ? value::Decimal().ToFixed(decimals) : rounded.ToFixed(decimals);
  const size_t dot = text.find('.');
  std::string whole = text.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
  const int int_end = mask.point() >= 0 ? mask.point() : mask.size();
  int int_slots = 0;
  for (int p = 0; p < int_end; ++p) int_slots += mask.IsSlot(p) ? 1 : 0;
  // A mask such as ".99" has no place for the 0 of 0.50, which would otherwise count as overflow
  // and show stars.
  if (int_slots == 0 && whole == "0") whole.clear();
  // A minus sign needs a slot too, so -1234 overflows "9999". Stars replace the slots only:
  // "9,999" becomes "*,***".
  if (static_cast<int>(whole.size()) > int_slots) {
    for (int p = 0; p < mask.size(); ++p) {
      if (mask.IsSlot(p)) out[static_cast<size_t>(p)] = '*';
    }
    return out;
  }
  // Whole part right-aligned; a comma left of the first digit is blank.
  int left_most = int_end;
  // Digits go in from the right, stepping over literals. In "999,999.99", 1234.5 becomes "
  // 1,234.50" with left_most at 2; for 45.6 it is 5, so the comma at 3 is blanked.
  int next = static_cast<int>(whole.size()) - 1;
  for (int p = int_end - 1; p >= 0 && next >= 0; --p) {
    if (!mask.IsSlot(p)) continue;
    out[static_cast<size_t>(p)] = whole[static_cast<size_t>(next--)];
    left_most = p;
  }
  for (int p = 0; p < left_most; ++p) {
    if (out[static_cast<size_t>(p)] == ',') out[static_cast<size_t>(p)] = ' ';
  }
  size_t f = 0;
  // The value was rounded to the mask's decimals, so the fraction has a digit for each slot.
  // Without a point int_end is the mask size and the loop does not run.
  for (int p = int_end + 1; p < mask.size() && f < fraction.size(); ++p) {
    if (mask.IsSlot(p)) out[static_cast<size_t>(p)] = fraction[f++];
  }
  return out;
}

// Reads slots only, so commas and other literals drop out. In the whole part blanks are skipped
// and a sign counts only before the first digit.
value::Decimal BufferToNumber(std::string_view buffer, const Mask& mask) {
  const int int_end = mask.point() >= 0 ? mask.point() : mask.size();
  bool negative = false;
  bool seen = false;  // a digit or sign so far
  std::string digits;
  for (int p = 0; p < int_end && p < static_cast<int>(buffer.size()); ++p) {
    if (!mask.IsSlot(p)) continue;
    const char c = buffer[static_cast<size_t>(p)];
    if ((c == '-' || c == '+') && !seen) {
      negative = c == '-';
      seen = true;
    } else if (IsDigitChar(static_cast<unsigned char>(c))) {
      digits += c;
      seen = true;
    }
  }
  if (digits.empty()) digits = "0";
  if (mask.point() >= 0) {
    digits += '.';
    for (int p = mask.point() + 1; p < mask.size() && p < static_cast<int>(buffer.size());
         ++p) {
      if (!mask.IsSlot(p)) continue;
      const char c = buffer[static_cast<size_t>(p)];
      // Here a blank holds its place as 0, unlike in the whole part: " 7. 5" in "99.99" reads as
      // 7.05, not 7.5.
      digits += IsDigitChar(static_cast<unsigned char>(c)) ? c : '0';
    }
  }
  Result<value::Decimal> parsed = value::Decimal::Parse(digits);
  // Text that does not parse gives a default Decimal, with no sign to the caller that it failed.
  if (!parsed.ok()) return value::Decimal();
  return negative ? -*parsed : *parsed;
}

std::string LogicalToBuffer(bool v, const Mask& mask) {
  if (mask.yes_no()) return v ? "Y" : "N";
  return v ? "T" : "F";
}

bool BufferToLogical(std::string_view buffer) {
  // Testing capitals is enough for buffers filled through Accept or LogicalToBuffer, which store
  // only capitals. A blank or empty buffer is false.
  return !buffer.empty() && (buffer[0] == 'Y' || buffer[0] == 'T');
}

std::string NumberToDisplay(const value::Decimal& v, const Mask& mask, bool blank_zero) {
  // Blanks the literals as well: zero in "99.99" is five blanks here, while NumberToBuffer would
  // keep the point. That case is settled by now, so false is passed on below.
  if (blank_zero && v.Round(mask.decimals()).IsZero()) {
    return std::string(static_cast<size_t>(mask.size()), ' ');
  }
  return NumberToBuffer(v, mask, false);
}

}  // namespace vantor::widgets
