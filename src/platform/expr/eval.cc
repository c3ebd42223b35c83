// Third phase: walking the compiled tree for one row. Each node type has one
// evaluator; text results are appended to a caller's buffer so that a key
// like `prod+plu` is built in place.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/expr/node.h"

namespace vantor::expr::internal {
namespace {

using value::Date;
using value::Decimal;
using value::Type;

// The text of `n`: a constant is viewed in place, anything else is built in
// *scratch.
std::string_view TextView(const Node& n, const Context& cx, std::string* scratch) {
  // The view points into the node or into *scratch, so it holds only until the scratch string is
  // next changed. A caller that needs two texts at once must pass two scratch strings.
  if (n.code == Code::kConst) return n.constant.text();
  // EvalText appends, so text left from an earlier use has to go first.
  scratch->clear();
  EvalText(n, cx, scratch);
  return *scratch;
}

// memcmp promises only the sign of its result, not its size; this brings it to -1, 0 or 1.
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// Text order. Exact: trailing blanks do not count (as if the shorter text
// were padded with blanks). Not exact: only the right operand's length is
// compared, so "ABCD" equals "AB" and everything equals "".
int CompareText(std::string_view a, std::string_view b, bool exact) {
  const size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  // A difference within the common length settles the order in both modes; the lengths matter only
  // when one text is a prefix of the other.
  if (c != 0) return Sign(c);
  // The test is one-sided: "AB" against "ABCD" gives -1, while "ABCD" against "AB" gives 0.
  // Swapping the operands therefore changes the answer.
  if (!exact) return a.size() < b.size() ? -1 : 0;
  const std::string_view rest = a.size() > n ? a.substr(n) : b.substr(n);
  // The first non-blank in the longer text's tail is weighed against the blank that pads the
  // shorter one. "ABC" against "AB" gives 1, but "AB" followed by a tab against "AB" gives -1,
  // since a tab sorts below a blank. A tail of blanks alone falls through to 0.
  for (char ch : rest) {
    if (ch != ' ') {
      const bool below = static_cast<unsigned char>(ch) < ' ';
      return (a.size() > n) == below ? -1 : 1;
    }
  }
  return 0;
}

// Turns a three-way result (negative, zero, positive) into the answer for one operator. kExactEq
// counts as plain equality here; for text, Compare settles it before calling this.
bool Holds(Cmp cmp, int c) {
  switch (cmp) {
    case Cmp::kEq:
    case Cmp::kExactEq:
      return c == 0;
    case Cmp::kNe:
      return c != 0;
    case Cmp::kLt:
      return c < 0;
    case Cmp::kLe:
      return c <= 0;
    case Cmp::kGt:
      return c > 0;
    case Cmp::kGe:
      return c >= 0;
  }
  return false;
}

// Needs only operator< on T. For logicals it puts false before true.
template <typename T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The left operand's type alone picks the comparison, and the right operand is evaluated as that
// same type, so both must already agree in type.
bool Compare(const Node& n, const Context& cx) {
  const Node& a = n.kids[0];
  const Node& b = n.kids[1];
  switch (a.type) {
    case Type::kNumeric:
      return Holds(n.cmp, Order(EvalNum(a, cx), EvalNum(b, cx)));
    case Type::kDate:
      return Holds(n.cmp, Order(EvalDate(a, cx), EvalDate(b, cx)));
    case Type::kLogical:
      return Holds(n.cmp, Order(EvalBool(a, cx), EvalBool(b, cx)));
    default:
      break;
  }
  std::string sa, sb;
  const std::string_view ta = TextView(a, cx, &sa);
  const std::string_view tb = TextView(b, cx, &sb);
  // Byte for byte, whatever the exact option says: "AB " and "AB" differ here, though CompareText
  // in exact mode calls them equal.
  if (n.cmp == Cmp::kExactEq) return ta == tb;
  return Holds(n.cmp, CompareText(ta, tb, cx.options.exact));
}

bool Empty(const Node& a, const Context& cx) {
  switch (a.type) {
    case Type::kNumeric:
      return EvalNum(a, cx).IsZero();
    case Type::kDate:
      return EvalDate(a, cx).IsBlank();
    case Type::kLogical:
      return !EvalBool(a, cx);
    default:
      break;
  }
  std::string s;
  // Text of no characters skips the loop and counts as empty, as does text holding only blanks,
  // tabs and line ends.
  for (char c : TextView(a, cx, &s)) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

// Date arithmetic stops at the calendar's ends; blank stays blank.
Date AddDays(const Date& d, const Decimal& days) { return d + ToCount(days); }

// The limits are applied while the count is still 64 bits wide, so callers can narrow the result
// to int or size_t without losing digits.
int64_t Clamp(const Decimal& d, int64_t lo, int64_t hi) {
  return std::clamp(ToCount(d), lo, hi);
}

// Applies a per-byte change to the text appended from `start` on.
template <typename F>
void MapFrom(std::string* out, size_t start, F f) {
  // Each byte reaches `f` as 0..255, never negative, which `255 - c` in EvalText depends on.
  for (size_t i = start; i < out->size(); ++i) {
    (*out)[i] = static_cast<char>(f(static_cast<unsigned char>((*out)[i])));
  }
}

// Nothing before `start` is touched, so text the caller had already built keeps its own blanks.
// The right side goes first: all-blank text is then empty before the left side is looked at.
void TrimFrom(std::string* out, size_t start, bool left, bool right) {
  if (right) {
    size_t end = out->size();
    while (end > start && (*out)[end - 1] == ' ') --end;
    out->resize(end);
  }
  if (left) {
    size_t first = start;
    while (first < out->size() && (*out)[first] == ' ') ++first;
    out->erase(start, first - start);
  }
}

// Evaluates the whole operand into the buffer, then cuts it down to the span in place. With "X"
// already in `out`, taking 3 characters from the 2nd of "ABCDE" goes from "XABCDE" to "XABCD" to
// "XBCD".
void Slice(const Node& n, const Context& cx, std::string* out) {
  const size_t start = out->size();
  EvalText(n.kids[0], cx, out);
  const int64_t size = static_cast<int64_t>(out->size() - start);
  Span s;
  if (n.code == Code::kRight) {
    s = RightSpan(size, ToCount(EvalNum(n.kids[1], cx)));
  } else if (n.code == Code::kLeft) {
    s = SubstrSpan(size, 1, std::max<int64_t>(0, ToCount(EvalNum(n.kids[1], cx))));
  } else {
    // A length left out is passed as -1; one that is given is held at 0 or more, so the two cannot
    // be confused.
    const int64_t count =
        n.kids.size() > 2 ? std::max<int64_t>(0, ToCount(EvalNum(n.kids[2], cx))) : -1;
    s = SubstrSpan(size, ToCount(EvalNum(n.kids[1], cx)), count);
  }
  // The tail is cut before the front: s.off + s.len counts from the operand's first character,
  // which the erase removes when s.off is above 0.
  out->resize(start + static_cast<size_t>(s.off + s.len));
  out->erase(start, static_cast<size_t>(s.off));
}

// a - b: the trailing blanks of a move to the end of the result.
void SubText(const Node& n, const Context& cx, std::string* out) {
  // "AB  " - "CD " gives "ABCD" and three blanks: the one `b` ends with, then the two moved from
  // `a`.
  const size_t start = out->size();
  EvalText(n.kids[0], cx, out);
  const size_t full = out->size();
  TrimFrom(out, start, false, true);
  const size_t blanks = full - out->size();
  EvalText(n.kids[1], cx, out);
  out->append(blanks, ' ');
}

// The count is capped so that the repeated text stays within kMaxText. Empty text takes the zero
// path, which also keeps the length from being a divisor of 0.
void Replicate(const Node& n, const Context& cx, std::string* out) {
  const size_t start = out->size();
  EvalText(n.kids[0], cx, out);
  const size_t len = out->size() - start;
  const int64_t times =
      len == 0 ? 0
               : Clamp(EvalNum(n.kids[1], cx), 0, kMaxText / static_cast<int64_t>(len));
  if (times == 0) {
    out->resize(start);
    return;
  }
  // With the room reserved, the appends copy from the string's own characters without moving them.
  // The first copy is already there, so the loop starts at 1.
  out->reserve(start + len * static_cast<size_t>(times));
  for (int64_t i = 1; i < times; ++i) out->append(out->data() + start, len);
}

void Str(const Node& n, const Context& cx, std::string* out) {
  const Decimal v = EvalNum(n.kids[0], cx);
  int width = n.width;
  int decimals = n.kids[0].decimals;
  // Without a width argument, the node's width and the operand's decimals apply. Once a width is
  // given, decimals left out mean 0, not the operand's.
  if (n.kids.size() > 1) {
    width = static_cast<int>(Clamp(EvalNum(n.kids[1], cx), 1, kMaxText));
    decimals =
        n.kids.size() > 2 ? static_cast<int>(Clamp(EvalNum(n.kids[2], cx), 0, 15)) : 0;
  }
  out->append(value::STR(v, width, decimals));
}

}  // namespace

// Appends to `out` and leaves what it already held alone. Codes that build their text themselves
// return from the first switch; the rest must have a first operand, whose text is appended and
// then changed in place from `start` on.
void EvalText(const Node& n, const Context& cx, std::string* out) {
  switch (n.code) {
    case Code::kConst:
      out->append(n.constant.text());
      return;
    case Code::kField:
      cx.row.AppendText(n.index, out);
      return;
    case Code::kIif:
      // Only the chosen branch is evaluated.
      EvalText(n.kids[EvalBool(n.kids[0], cx) ? 1 : 2], cx, out);
      return;
    case Code::kConcat:
      EvalText(n.kids[0], cx, out);
      EvalText(n.kids[1], cx, out);
      return;
    case Code::kSubText:
      return SubText(n, cx, out);
    case Code::kSubstr:
    case Code::kLeft:
    case Code::kRight:
      return Slice(n, cx, out);
    case Code::kReplicate:
      return Replicate(n, cx, out);
    case Code::kStr:
      return Str(n, cx, out);
    case Code::kDtos:
      out->append(EvalDate(n.kids[0], cx).DTOS());
      return;
    case Code::kDtoc:
      out->append(value::DTOC(EvalDate(n.kids[0], cx)));
      return;
    case Code::kSpace:
      out->append(static_cast<size_t>(Clamp(EvalNum(n.kids[0], cx), 0, kMaxText)), ' ');
      return;
    default:
      break;
  }
  const size_t start = out->size();
  EvalText(n.kids[0], cx, out);
  switch (n.code) {
    case Code::kUpper:
      // Only the ASCII letters change; other bytes pass through as they are.
      return MapFrom(out, start, [](int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    case Code::kLower:
      return MapFrom(out, start, [](int c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
    case Code::kDescendText:
      // Reverses byte order, so an ascending sort runs backwards: 'A' (65) becomes 190 and 'B'
      // (66) becomes 189.
      return MapFrom(out, start, [](int c) { return 255 - c; });
    case Code::kTrim:
      return TrimFrom(out, start, false, true);
    case Code::kLTrim:
      return TrimFrom(out, start, true, false);
    case Code::kAllTrim:
      return TrimFrom(out, start, true, true);
    default:
      return;
  }
}

Decimal EvalNum(const Node& n, const Context& cx) {
  // These are lambdas so that an operand is read only by the cases that use it; leaf nodes have no
  // kids to read.
  const auto a = [&] { return EvalNum(n.kids[0], cx); };
  const auto b = [&] { return EvalNum(n.kids[1], cx); };
  const auto date = [&] { return EvalDate(n.kids[0], cx); };
  std::string scratch;
  switch (n.code) {
    case Code::kConst:
      return n.constant.number();
    case Code::kField: {
      const value::Value v = cx.row.Field(n.index);
      // A field whose value is not numeric yields a default Decimal instead of being converted.
      // EvalDate and EvalBool treat a mismatched field the same way.
      return v.type() == Type::kNumeric ? v.number() : Decimal();
    }
    case Code::kIif:
      return EvalNum(n.kids[EvalBool(n.kids[0], cx) ? 1 : 2], cx);
    case Code::kAddNum:
      return a() + b();
    case Code::kSubNum:
      return a() - b();
    case Code::kMul:
      return a() * b();
    case Code::kDiv:
      return a() / b();
    case Code::kMod:
      return a() % b();
    case Code::kNeg:
    case Code::kDescendNum:
      return -a();
    case Code::kAbs:
      return a().Abs();
    case Code::kInt:
      return a().Trunc(0);
    case Code::kRound:
      // The places are limited to -18..18 before the cast to int.
      return a().Round(static_cast<int>(Clamp(b(), -18, 18)));
    case Code::kVal:
      return value::VAL(TextView(n.kids[0], cx, &scratch));
    case Code::kLen:
      return static_cast<int64_t>(TextView(n.kids[0], cx, &scratch).size());
    case Code::kRecNo:
      return cx.row.RecNo();
    case Code::kMonth: {
      const Date d = date();
      // A blank date has no month, so the result is 0; year and day do the same.
      return d.IsBlank() ? 0 : d.Month();
    }
    case Code::kYear: {
      const Date d = date();
      return d.IsBlank() ? 0 : d.Year();
    }
    case Code::kDay: {
      const Date d = date();
      return d.IsBlank() ? 0 : d.Day();
    }
    case Code::kSubDates:
      return date() - EvalDate(n.kids[1], cx);
    case Code::kDescendDate:
      // The descending key of a date is a number: the negated serial puts later dates first.
      return -date().Serial();
    default:
      return Decimal();
  }
}

Date EvalDate(const Node& n, const Context& cx) {
  switch (n.code) {
    case Code::kConst:
      return n.constant.date();
    case Code::kField: {
      const value::Value v = cx.row.Field(n.index);
      return v.type() == Type::kDate ? v.date() : Date();
    }
    case Code::kIif:
      return EvalDate(n.kids[EvalBool(n.kids[0], cx) ? 1 : 2], cx);
    case Code::kAddDateNum:
      return AddDays(EvalDate(n.kids[0], cx), EvalNum(n.kids[1], cx));
    case Code::kAddNumDate:
      // The operands come as number, then date, so they are swapped for AddDays.
      return AddDays(EvalDate(n.kids[1], cx), EvalNum(n.kids[0], cx));
    case Code::kSubDateNum:
      return AddDays(EvalDate(n.kids[0], cx), -EvalNum(n.kids[1], cx));
    case Code::kCtod: {
      std::string scratch;
      // Text that does not parse as a date gives a default Date, not an error.
      return value::CTOD(TextView(n.kids[0], cx, &scratch), cx.options.today)
          .value_or(Date());
    }
    default:
      return Date();
  }
}

bool EvalBool(const Node& n, const Context& cx) {
  switch (n.code) {
    case Code::kConst:
      return n.constant.logical();
    case Code::kField: {
      const value::Value v = cx.row.Field(n.index);
      return v.type() == Type::kLogical && v.logical();
    }
    case Code::kIif:
      return EvalBool(n.kids[EvalBool(n.kids[0], cx) ? 1 : 2], cx);
    case Code::kAnd:
      // The right side is not evaluated when the left one is false; kOr likewise stops at a true
      // left side.
      return EvalBool(n.kids[0], cx) && EvalBool(n.kids[1], cx);
    case Code::kOr:
      return EvalBool(n.kids[0], cx) || EvalBool(n.kids[1], cx);
    case Code::kNot:
    // Negation doubles as the descending key, since false sorts before true.
    case Code::kDescendBool:
      return !EvalBool(n.kids[0], cx);
    case Code::kCompare:
      return Compare(n, cx);
    case Code::kContains: {
      std::string needle, hay;
      const std::string_view a = TextView(n.kids[0], cx, &needle);
      // An empty needle is never contained; without this test, find would report it at offset 0.
      return !a.empty() &&
             TextView(n.kids[1], cx, &hay).find(a) != std::string_view::npos;
    }
    case Code::kEmpty:
      return Empty(n.kids[0], cx);
    case Code::kDeleted:
      return cx.row.Deleted();
    default:
      return false;
  }
}

// Picks the evaluator by the node's type, not its code. Whatever is not numeric, date or logical
// is built as text, and only a memo keeps a type apart from Char.
value::Value EvalValue(const Node& n, const Context& cx) {
  switch (n.type) {
    case Type::kNumeric:
      return value::Value::Number(EvalNum(n, cx));
    case Type::kDate:
      return value::Value::FromDate(EvalDate(n, cx));
    case Type::kLogical:
      return value::Value::Logical(EvalBool(n, cx));
    default:
      break;
  }
  std::string s;
  EvalText(n, cx, &s);
  return n.type == Type::kMemo ? value::Value::Memo(std::move(s))
                               : value::Value::Char(std::move(s));
}

// Writes the tree back as expression text. Prefix and infix nodes are always parenthesized, so the
// grouping shows without precedence rules, as in "(A + (B * 2))".
std::string SerializeNode(const Node& n) {
  switch (n.form) {
    case Form::kLeaf:
      if (n.code == Code::kField || n.type == Type::kNumeric) return n.label;
      if (n.type == Type::kLogical) return n.constant.logical() ? ".T." : ".F.";
      return QuoteText(n.constant.text());
    case Form::kPrefix:
      // The word operator needs a blank before its operand; other prefix labels are written right
      // against theirs.
      return "(" + n.label + (n.label == ".NOT." ? " " : "") + SerializeNode(n.kids[0]) +
             ")";
    case Form::kInfix:
      return "(" + SerializeNode(n.kids[0]) + " " + n.label + " " +
             SerializeNode(n.kids[1]) + ")";
    case Form::kCall: {
      std::string out = n.label + "(";
      for (size_t i = 0; i < n.kids.size(); ++i) {
        if (i > 0) out += ", ";
        out += SerializeNode(n.kids[i]);
      }
      return out + ")";
    }
  }
  return "";
}

}  // namespace vantor::expr::internal
