// Second phase: the syntax tree checked for types, names resolved, and each
// node given the code that evaluates it and the width of its result.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/expr/node.h"

namespace vantor::expr::internal {
namespace {

using value::Type;

bool IsText(Type t) { return t == Type::kChar || t == Type::kMemo; }
// Text types count as one for operands: C and M mix freely.
bool SameKind(Type a, Type b) { return a == b || (IsText(a) && IsText(b)); }
// The values of Type are their letters, which the argument check in TypeCall relies on as well.
std::string Letter(Type t) { return std::string(1, static_cast<char>(t)); }

// A width is known when the result is fixed or has a bound.
bool Known(const Node& n) { return n.fixed || n.width > 0; }

// The value of a numeric constant as a count, or nothing when the argument is only known at
// evaluation. A folded negative such as -5 is a constant too, so callers have to deal with counts
// below 0.
std::optional<int64_t> ConstCount(const Node& n) {
  if (n.code != Code::kConst || n.type != Type::kNumeric) return std::nullopt;
  return ToCount(n.constant.number());
}

// One built-in function. `args` gives the argument types: C (text), N, D,
// L, or * (any); the first `min` are required.
struct Builtin {
  std::string_view name;
  Code code;
  Type result;
  int min;
  // The length is also the greatest number of arguments: "CNN" with a min of 2 takes two or three.
  std::string_view args;
};

// Short forms are tried in table order, so of two names sharing their first four letters the
// earlier one would take the four-letter form.
constexpr Builtin kBuiltins[] = {
    {"ABS", Code::kAbs, Type::kNumeric, 1, "N"},
    {"ALLTRIM", Code::kAllTrim, Type::kChar, 1, "C"},
    {"CTOD", Code::kCtod, Type::kDate, 1, "C"},
    {"DAY", Code::kDay, Type::kNumeric, 1, "D"},
    {"DELETED", Code::kDeleted, Type::kLogical, 0, ""},
    {"DESCEND", Code::kDescendNum, Type::kNumeric, 1, "*"},  // code set by type
    {"DTOC", Code::kDtoc, Type::kChar, 1, "D"},
    {"DTOS", Code::kDtos, Type::kChar, 1, "D"},
    {"EMPTY", Code::kEmpty, Type::kLogical, 1, "*"},
    {"IIF", Code::kIif, Type::kChar, 3, "L**"},  // type set by the branches
    {"INT", Code::kInt, Type::kNumeric, 1, "N"},
    {"LEFT", Code::kLeft, Type::kChar, 2, "CN"},
    {"LEN", Code::kLen, Type::kNumeric, 1, "C"},
    {"LOWER", Code::kLower, Type::kChar, 1, "C"},
    {"LTRIM", Code::kLTrim, Type::kChar, 1, "C"},
    {"MONTH", Code::kMonth, Type::kNumeric, 1, "D"},
    {"RECNO", Code::kRecNo, Type::kNumeric, 0, ""},
    {"REPLICATE", Code::kReplicate, Type::kChar, 2, "CN"},
    {"RIGHT", Code::kRight, Type::kChar, 2, "CN"},
    {"ROUND", Code::kRound, Type::kNumeric, 2, "NN"},
    {"RTRIM", Code::kTrim, Type::kChar, 1, "C"},
    {"SPACE", Code::kSpace, Type::kChar, 1, "N"},
    {"STR", Code::kStr, Type::kChar, 1, "NNN"},
    {"SUBSTR", Code::kSubstr, Type::kChar, 2, "CNN"},
    {"TRIM", Code::kTrim, Type::kChar, 1, "C"},
    {"UPPER", Code::kUpper, Type::kChar, 1, "C"},
    {"VAL", Code::kVal, Type::kNumeric, 1, "C"},
    {"YEAR", Code::kYear, Type::kNumeric, 1, "D"},
};

// The function called `name`: its full name, or the first four or more
// letters of it, as the old platform allowed ("REPL" for REPLICATE).
const Builtin* FindBuiltin(std::string_view name) {
  for (const Builtin& b : kBuiltins) {
    if (b.name == name) return &b;
  }
  // Short names such as INT have to match in full above. A name longer than an entry does not
  // match below either, since substr then gives the whole entry: TRIMS does not find TRIM.
  if (name.size() < 4) return nullptr;
  for (const Builtin& b : kBuiltins) {
    if (b.name.substr(0, name.size()) == name) return &b;
  }
  return nullptr;
}

// Gives "no arguments" for RECNO, "1 argument" for LEN, "2 or 3 arguments" for SUBSTR and "1 to 3
// arguments" for STR.
std::string CountMessage(const Builtin& b, size_t given) {
  const int max = static_cast<int>(b.args.size());
  std::string want;
  if (max == 0) {
    want = "no arguments";
  } else if (b.min == max) {
    want = std::to_string(max) + (max == 1 ? " argument" : " arguments");
  } else {
    want = std::to_string(b.min) + (max == b.min + 1 ? " or " : " to ") +
           std::to_string(max) + " arguments";
  }
  return std::string(b.name) + " takes " + want + ", not " + std::to_string(given);
}

std::string MismatchMessage(std::string_view what, const std::vector<Node>& kids) {
  std::string out = "type mismatch: " + std::string(what) + " of ";
  for (size_t i = 0; i < kids.size(); ++i) {
    // Two operands read as "+ of C and N", three as "IIF of L, C and N".
    if (i > 0) out += (i + 1 == kids.size()) ? " and " : ", ";
    out += Letter(kids[i].type);
  }
  return out;
}

// Widths add up without overflow however long the text.
int SumWidth(int a, int b) {
  // The sum is taken in 64 bits and held at 2^30, so a capped width can go into a further sum and
  // the result still fits an int.
  return static_cast<int>(std::min<int64_t>(int64_t{a} + b, 1 << 30));
}

// The two values are read together: fixed means the width is exact, not fixed with a width above 0
// means an upper bound, and not fixed with 0 means unknown, which is what Known tests.
void SetWidth(Node* n, int width, bool fixed) {
  n->width = width;
  n->fixed = fixed;
}

// Width of SUBSTR, LEFT and RIGHT: exact for a fixed text and constant
// arguments, otherwise a bound where one is known.
void SliceShape(Node* n) {
  const Node& text = n->kids[0];
  std::optional<int64_t> start = 1, count;
  if (n->code == Code::kSubstr) {
    start = ConstCount(n->kids[1]);
    // A count that is given but not constant becomes -1. Without a third argument count stays
    // empty instead, and has_count below tells the two apart.
    if (n->kids.size() > 2) count = ConstCount(n->kids[2]).value_or(-1);
  } else {
    count = ConstCount(n->kids[1]).value_or(-1);
  }
  const bool has_count = n->code != Code::kSubstr || n->kids.size() > 2;
  // has_count is tested first because count may be read only when it is set.
  if (text.fixed && start && (!has_count || *count >= 0)) {
    // Here -1 stands for a missing count, not an unknown one, which has already failed the test
    // above.
    const int64_t c = has_count ? std::max<int64_t>(*count, 0) : -1;
    const Span s = n->code == Code::kRight ? RightSpan(text.width, c)
                                           : SubstrSpan(text.width, *start, c);
    return SetWidth(n, static_cast<int>(s.len), true);
  }
  // From here 0 means that no bound is known. LEFT(TRIM(F), 3) on a field F of 10 characters
  // starts with the bound 10 and gets 3; on a memo the count alone gives the bound.
  int64_t bound = Known(text) ? text.width : 0;
  if (has_count && *count >= 0) {
    const int64_t c = std::min<int64_t>(*count, kMaxText);
    bound = Known(text) ? std::min<int64_t>(bound, c) : c;
  }
  SetWidth(n, static_cast<int>(bound), false);
}

void TextShape(Node* n) {
  const Node& a = n->kids.empty() ? *n : n->kids[0];
  switch (n->code) {
    case Code::kUpper:
    case Code::kLower:
    case Code::kDescendText:
      return SetWidth(n, a.width, a.fixed);
    case Code::kTrim:
    case Code::kLTrim:
    case Code::kAllTrim:
      // Trimming can only shorten a text, so the width stays as a bound but is no longer exact.
      return SetWidth(n, a.width, false);
    case Code::kSubstr:
    case Code::kLeft:
    case Code::kRight:
      return SliceShape(n);
    case Code::kDtos:
    case Code::kDtoc:
      return SetWidth(n, 8, true);
    case Code::kSpace: {
      const auto c = ConstCount(a);
      // A constant count gives an exact width, 0 if it is negative; otherwise the width is
      // unknown.
      return SetWidth(n, c ? static_cast<int>(std::clamp<int64_t>(*c, 0, kMaxText)) : 0,
                      c.has_value());
    }
    case Code::kReplicate: {
      const auto c = ConstCount(n->kids[1]);
      if (!c || !Known(a)) return SetWidth(n, 0, false);
      const int64_t each = a.width;
      if (!a.fixed) {  // a shorter text may be repeated more often, up to the cap
        return SetWidth(n,
                        static_cast<int>(std::min(
                            each * std::clamp<int64_t>(*c, 0, kMaxText), kMaxText)),
                        false);
      }
      // The cap is in whole copies, so the width stays a multiple of `each`; an empty text is
      // taken out first, as it would divide by 0. REPLICATE("ab", 3) has each 2 and times 3, which
      // makes 6.
      const int64_t times = each == 0 ? 0 : std::clamp<int64_t>(*c, 0, kMaxText / each);
      return SetWidth(n, static_cast<int>(each * times), true);
    }
    case Code::kStr: {
      // Without a width argument the width of the number is used, or 10 where none is known.
      if (n->kids.size() == 1) return SetWidth(n, a.width > 0 ? a.width : 10, true);
      const auto w = ConstCount(n->kids[1]);
      // A constant second argument gives an exact width of at least 1; the third has no part in
      // it.
      return SetWidth(n, w ? static_cast<int>(std::clamp<int64_t>(*w, 1, kMaxText)) : 0,
                      w.has_value());
    }
    default:
      return;
  }
}

void NumberShape(Node* n) {
  const Node& a = n->kids.empty() ? *n : n->kids[0];
  switch (n->code) {
    case Code::kAbs:
    case Code::kDescendNum:
      n->width = a.width;
      n->decimals = a.decimals;
      return;
    case Code::kInt:
      // Only the width is carried over, not the decimals of the operand.
      n->width = a.width;
      return;
    case Code::kRound: {
      const auto d = ConstCount(n->kids[1]);
      n->width = a.width;
      // ROUND(X, 2) gets 2 decimals and ROUND(X, -1) gets 0; when the count is not constant, those
      // of the operand are kept.
      n->decimals = d ? static_cast<int>(std::clamp<int64_t>(*d, 0, 15)) : a.decimals;
      return;
    }
    default:
      return;
  }
}

// Width of a value of type `t` that is not text.
int PlainWidth(Type t) {
  switch (t) {
    case Type::kDate:
      return 8;
    case Type::kLogical:
      return 1;
    default:
      // Numbers and memos end here, with 0 for a width that is not known.
      return 0;
  }
}

// Walks the syntax tree depth first, building operands before the node above them, so their types
// and widths are there when that node is checked. The first failure ends the walk: Fail stores it
// in error_ and the false is passed up through the callers. The resolver and the source are only
// referred to, so both must outlive the object.
class Compiler {
 public:
  Compiler(const Resolver& resolver, std::string_view source)
      : resolver_(resolver), source_(source) {}

  const Status& error() const { return error_; }

  // `out` has to be a fresh Node: literals set no code and rely on the one it starts with, which
  // ConstCount and the folding in Unary expect to be kConst.
  bool Build(const Syntax& s, Node* out) {
    switch (s.kind) {
      case Syntax::Kind::kNumber:
        return Number(s, out);
      case Syntax::Kind::kString:
        out->constant = value::Value::Char(s.text);
        out->type = Type::kChar;
        SetWidth(out, static_cast<int>(s.text.size()), true);
        return true;
      case Syntax::Kind::kLogical:
        out->constant = value::Value::Logical(s.text == "T");
        out->type = Type::kLogical;
        out->width = 1;
        return true;
      case Syntax::Kind::kName:
        return Name(s, out);
      case Syntax::Kind::kCall:
        return Call(s, out);
      case Syntax::Kind::kUnary:
        return Unary(s, out);
      case Syntax::Kind::kBinary:
        return Binary(s, out);
    }
    return false;
  }

 private:
  bool Fail(int pos, std::string_view message) {
    error_ = SyntaxError(source_, pos, message);
    return false;
  }

  bool Number(const Syntax& s, Node* out) {
    Result<value::Decimal> d = value::Decimal::Parse(s.text);
    if (!d.ok()) return Fail(s.pos, "number out of range " + s.text);
    const size_t point = s.text.find('.');
    out->constant = value::Value::Number(*d);
    out->type = Type::kNumeric;
    // Counted from the literal as written, so 12.50 has 2 decimals: length 5, point at 2, and 5 -
    // 2 - 1 = 2.
    out->decimals =
        point == std::string::npos ? 0 : static_cast<int>(s.text.size() - point - 1);
    out->label = s.text;
    return true;
  }

  bool Name(const Syntax& s, Node* out) {
    const std::optional<FieldInfo> f = resolver_.Field(s.text);
    if (!f) return Fail(s.pos, "unknown field " + s.text);
    out->code = Code::kField;
    out->index = f->index;
    out->type = f->type;
    out->label = s.text;
    // Only character fields have an exact text width. A memo falls to the last branch, where
    // PlainWidth gives 0, so its length counts as unknown.
    if (f->type == Type::kChar) {
      SetWidth(out, std::max(f->width, 0), true);
    } else if (f->type == Type::kNumeric) {
      out->width = std::max(f->width, 0);
      out->decimals = std::max(f->decimals, 0);
    } else {
      out->width = PlainWidth(f->type);
    }
    return true;
  }

  bool Kids(const Syntax& s, Node* out) {
    // Sized once before the children are built, because growing the vector later would leave the
    // pointers handed to Build dangling.
    out->kids.resize(s.args.size());
    for (size_t i = 0; i < s.args.size(); ++i) {
      if (!Build(s.args[i], &out->kids[i])) return false;
    }
    return true;
  }

  bool Unary(const Syntax& s, Node* out) {
    Node operand;
    if (!Build(s.args[0], &operand)) return false;
    const bool logical = s.text == ".NOT.";
    if (operand.type != (logical ? Type::kLogical : Type::kNumeric)) {
      return Fail(s.pos, "type mismatch: " + s.text + " of " + Letter(operand.type));
    }
    // A plus sign leaves no node of its own; the operand takes its place.
    if (s.text == "+") {
      *out = std::move(operand);
      return true;
    }
    if (!logical && operand.code == Code::kConst) {  // fold -5 into a constant
      operand.constant = value::Value::Number(-operand.constant.number());
      // The label follows the sign: a second minus turns "-5" back into "5". A numeric constant
      // has its literal as label, so there is a first character to look at.
      operand.label =
          operand.label[0] == '-' ? operand.label.substr(1) : "-" + operand.label;
      *out = std::move(operand);
      return true;
    }
    out->code = logical ? Code::kNot : Code::kNeg;
    out->type = operand.type;
    out->width = operand.width;
    out->decimals = operand.decimals;
    out->form = Form::kPrefix;
    out->label = s.text;
    out->kids.push_back(std::move(operand));
    return true;
  }

  bool Binary(const Syntax& s, Node* out);
  bool Call(const Syntax& s, Node* out);
  bool TypeCall(const Builtin& b, int pos, Node* out);

  const Resolver& resolver_;
  std::string_view source_;
  Status error_;
};

struct BinaryRule {
  std::string_view op;
  Type left, right;  // kMemo here stands for any text
  Code code;
  Type result;
};

// No two rows share both operator and operand types, so their order does not matter. A pair that
// is not listed, such as N - D, is a type mismatch.
constexpr BinaryRule kBinaryRules[] = {
    {"+", Type::kMemo, Type::kMemo, Code::kConcat, Type::kChar},
    {"+", Type::kNumeric, Type::kNumeric, Code::kAddNum, Type::kNumeric},
    {"+", Type::kDate, Type::kNumeric, Code::kAddDateNum, Type::kDate},
    {"+", Type::kNumeric, Type::kDate, Code::kAddNumDate, Type::kDate},
    {"-", Type::kMemo, Type::kMemo, Code::kSubText, Type::kChar},
    {"-", Type::kNumeric, Type::kNumeric, Code::kSubNum, Type::kNumeric},
    {"-", Type::kDate, Type::kNumeric, Code::kSubDateNum, Type::kDate},
    {"-", Type::kDate, Type::kDate, Code::kSubDates, Type::kNumeric},
    {"*", Type::kNumeric, Type::kNumeric, Code::kMul, Type::kNumeric},
    {"/", Type::kNumeric, Type::kNumeric, Code::kDiv, Type::kNumeric},
    {"%", Type::kNumeric, Type::kNumeric, Code::kMod, Type::kNumeric},
    {"$", Type::kMemo, Type::kMemo, Code::kContains, Type::kLogical},
    {".AND.", Type::kLogical, Type::kLogical, Code::kAnd, Type::kLogical},
    {".OR.", Type::kLogical, Type::kLogical, Code::kOr, Type::kLogical},
};

// Kept apart from the rules above because a comparison takes two operands of the same kind,
// whichever it is, and gives a logical.
constexpr std::pair<std::string_view, Cmp> kComparisons[] = {
    {"=", Cmp::kEq},  {"==", Cmp::kExactEq}, {"!=", Cmp::kNe}, {"<", Cmp::kLt},
    {"<=", Cmp::kLe}, {">", Cmp::kGt},       {">=", Cmp::kGe},
};

bool Fits(Type want, Type got) { return want == Type::kMemo ? IsText(got) : want == got; }

// Widths of an arithmetic or text result from its operands.
void BinaryShape(Node* n) {
  const Node& a = n->kids[0];
  const Node& b = n->kids[1];
  switch (n->code) {
    case Code::kConcat:
    case Code::kSubText:
      // Exact only when both sides are: a fixed 10 and a bound of 5 give a bound of 15, and one
      // unknown side makes the result unknown.
      return SetWidth(n, Known(a) && Known(b) ? SumWidth(a.width, b.width) : 0,
                      a.fixed && b.fixed);
    case Code::kAddNum:
    case Code::kSubNum:
    case Code::kMod:
    case Code::kDiv:
      // 1.25 + 0.5 gets 2 decimals, the larger of 2 and 1; the width is left alone.
      n->decimals = std::max(a.decimals, b.decimals);
      return;
    case Code::kMul:
      // 1.25 * 0.5 gets 2 + 1 = 3 decimals, and longer sums stop at 15.
      n->decimals = std::min(a.decimals + b.decimals, 15);
      return;
    default:
      n->width = PlainWidth(n->type);
      return;
  }
}

bool Compiler::Binary(const Syntax& s, Node* out) {
  if (!Kids(s, out)) return false;
  const Type lt = out->kids[0].type;
  const Type rt = out->kids[1].type;
  out->form = Form::kInfix;
  out->label = s.text;
  for (const auto& [op, cmp] : kComparisons) {
    if (s.text != op) continue;
    // A comparison of unlike kinds fails here, without going on to the rules below.
    if (!SameKind(lt, rt)) return Fail(s.pos, MismatchMessage(s.text, out->kids));
    out->code = Code::kCompare;
    out->cmp = cmp;
    out->type = Type::kLogical;
    out->width = 1;
    return true;
  }
  for (const BinaryRule& r : kBinaryRules) {
    if (r.op == s.text && Fits(r.left, lt) && Fits(r.right, rt)) {
      out->code = r.code;
      out->type = r.result;
      BinaryShape(out);
      return true;
    }
  }
  return Fail(s.pos, MismatchMessage(s.text, out->kids));
}

bool Compiler::Call(const Syntax& s, Node* out) {
  const Builtin* b = FindBuiltin(s.text);
  if (b == nullptr) return Fail(s.pos, "unknown function " + s.text);
  const size_t n = s.args.size();
  // Checked before the arguments are built, so a wrong count is reported ahead of errors inside
  // them, and TypeCall can index b.args by argument without running past its end.
  if (n < static_cast<size_t>(b->min) || n > b->args.size()) {
    return Fail(s.pos, CountMessage(*b, n));
  }
  if (!Kids(s, out)) return false;
  out->form = Form::kCall;
  // The label is the full name even when the source has a short form: REPL is labelled REPLICATE.
  out->label = std::string(b->name);
  return TypeCall(*b, s.pos, out);
}

// Checks the argument types of a call and sets its code, type and width.
bool Compiler::TypeCall(const Builtin& b, int pos, Node* out) {
  std::vector<Node>& kids = out->kids;
  for (size_t i = 0; i < kids.size(); ++i) {
    const char want = b.args[i];
    const Type got = kids[i].type;
    const bool ok =
        want == '*' || (want == 'C' ? IsText(got) : static_cast<char>(got) == want);
    if (!ok) return Fail(pos, MismatchMessage(b.name, kids));
  }
  // Set before the shape functions run, since they choose by the node's code; DESCEND and IIF
  // still adjust what the table says.
  out->code = b.code;
  out->type = b.result;
  if (b.code == Code::kIif) {
    const Node& x = kids[1];
    const Node& y = kids[2];
    if (!SameKind(x.type, y.type)) return Fail(pos, MismatchMessage(b.name, kids));
    out->type = IsText(x.type) ? Type::kChar : x.type;
    out->decimals = std::max(x.decimals, y.decimals);
    // IIF(L, "ab", "abc") can give either text, so 3 is only a bound; branches of the same fixed
    // width keep it exact.
    const bool same = x.fixed && y.fixed && x.width == y.width;
    SetWidth(out, Known(x) && Known(y) ? std::max(x.width, y.width) : 0, same);
    return true;
  }
  // DESCEND has one table entry, and its argument picks the code. A date keeps the numeric result
  // of the table, while a logical gives a logical and both text types give text.
  if (b.code == Code::kDescendNum) {
    switch (kids[0].type) {
      case Type::kNumeric:
        break;
      case Type::kDate:
        out->code = Code::kDescendDate;
        break;
      case Type::kLogical:
        out->code = Code::kDescendBool;
        out->type = Type::kLogical;
        break;
      default:
        out->code = Code::kDescendText;
        out->type = Type::kChar;
        break;
    }
  }
  // The result type decides, as set above, not the one in the table: DESCEND of a text is shaped
  // as text.
  if (out->type == Type::kChar) {
    TextShape(out);
  } else if (out->type == Type::kNumeric) {
    NumberShape(out);
  } else {
    out->width = PlainWidth(out->type);
  }
  return true;
}

}  // namespace

Result<std::shared_ptr<const Node>> CompileTree(const Syntax& tree,
                                                const Resolver& resolver,
                                                std::string_view source) {
  Compiler compiler(resolver, source);
  auto root = std::make_shared<Node>();
  // On failure the half-built tree goes away with `root` and only the error is returned.
  if (!compiler.Build(tree, root.get())) return compiler.error();
  return std::shared_ptr<const Node>(std::move(root));
}

}  // namespace vantor::expr::internal
