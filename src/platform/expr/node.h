// The compiled form of an expression: a tree of typed nodes with field
// indexes resolved, shared by compile.cc (which builds it) and eval.cc
// (which walks it). Not part of the public interface.
#ifndef VANTOR_PLATFORM_EXPR_NODE_H_
#define VANTOR_PLATFORM_EXPR_NODE_H_

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/expr.h"
#include "platform/expr/syntax.h"
#include "platform/value/value.h"

namespace vantor::expr::internal {

// Longest text SPACE(), REPLICATE() and STR() will make.
inline constexpr int64_t kMaxText = 65535;

// What a node computes. Each code yields one type, except kConst, kField and
// kIif, which yield the node's type.
enum class Code : uint8_t {
  kConst,
  kField,
  kIif,
  // C
  kConcat,
  kSubText,
  kUpper,
  kLower,
  kSubstr,
  kLeft,
  kRight,
  kTrim,
  kLTrim,
  kAllTrim,
  kStr,
  kDtos,
  kDtoc,
  kSpace,
  kReplicate,
  kDescendText,
  // N
  kAddNum,
  kSubNum,
  kMul,
  kDiv,
  kMod,
  kNeg,
  kVal,
  kLen,
  kAbs,
  kInt,
  kRound,
  kRecNo,
  kMonth,
  kYear,
  kDay,
  kSubDates,
  kDescendNum,
  kDescendDate,
  // D
  kAddDateNum,
  kAddNumDate,
  kSubDateNum,
  kCtod,
  // L
  kAnd,
  kOr,
  kNot,
  kCompare,
  kContains,
  kEmpty,
  kDeleted,
  kDescendBool,
};

// The comparison of a kCompare node; the operands share one type.
enum class Cmp : uint8_t { kEq, kExactEq, kNe, kLt, kLe, kGt, kGe };

// How Serialize() writes a node.
enum class Form : uint8_t { kLeaf, kPrefix, kInfix, kCall };

struct Node {
  Code code = Code::kConst;
  Cmp cmp = Cmp::kEq;
  Form form = Form::kLeaf;
  value::Type type = value::Type::kChar;
  int width = 0;       // see Expression::width()
  bool fixed = false;  // see Expression::fixed_width()
  int decimals = 0;
  int index = 0;          // kField: the Resolver's index
  value::Value constant;  // kConst
  std::string label;      // field name, function name or operator, for Serialize
  std::vector<Node> kids;
};

// A numeric argument used as a count or position: whole part, clamped so
// that sums of such values cannot overflow.
inline int64_t ToCount(const value::Decimal& d) {
  constexpr int64_t kLimit = int64_t{1} << 40;
  const int64_t v = d.ToInt64();
  return v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v);
}

// The part of a text of `size` bytes that SUBSTR(text, start, count) takes
// (count < 0: to the end). start 0 is 1; a negative start counts from the end.
struct Span {
  int64_t off = 0;
  int64_t len = 0;
};
inline Span SubstrSpan(int64_t size, int64_t start, int64_t count) {
  int64_t off =
      start > 0 ? start - 1 : (start == 0 ? 0 : std::max<int64_t>(0, size + start));
  if (off >= size) return {size, 0};
  const int64_t avail = size - off;
  return {off, count < 0 ? avail : std::min(count, avail)};
}
// The part RIGHT(text, count) takes.
inline Span RightSpan(int64_t size, int64_t count) {
  const int64_t n = std::clamp<int64_t>(count, 0, size);
  return {size - n, n};
}

// Builds the typed tree for `tree`; errors point into `source`.
Result<std::shared_ptr<const Node>> CompileTree(const Syntax& tree,
                                                const Resolver& resolver,
                                                std::string_view source);

// Evaluation of a node whose type is the one named (text: C or M). EvalText
// appends to *out.
struct Context {
  const Row& row;
  const EvalOptions& options;
};
void EvalText(const Node& n, const Context& cx, std::string* out);
value::Decimal EvalNum(const Node& n, const Context& cx);
value::Date EvalDate(const Node& n, const Context& cx);
bool EvalBool(const Node& n, const Context& cx);
value::Value EvalValue(const Node& n, const Context& cx);

std::string SerializeNode(const Node& n);

}  // namespace vantor::expr::internal

#endif  // VANTOR_PLATFORM_EXPR_NODE_H_
