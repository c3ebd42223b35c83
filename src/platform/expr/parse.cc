// Lexer and recursive-descent parser for expression texts.
//
// Precedence, lowest first: .OR.  .AND.  .NOT./!  comparisons and $
// + -  * / %  unary - +. Binary operators group to the left.
#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "platform/expr/syntax.h"

namespace vantor::expr {
namespace {

// The lexer ends its list with one kEnd or kError token and puts neither anywhere else, so the
// parser can tell where to stop. Operators share kOp and are told apart by their canonical text.
enum class Tok {
  kNumber,
  kString,
  kName,
  kLogical,
  kOp,
  kLParen,
  kRParen,
  kComma,
  kEnd,
  kError
};

struct Token {
  Tok kind = Tok::kEnd;
  std::string text;  // literal contents, name, canonical operator or error message
  int pos = 0;
};

// ASCII only, whatever the locale.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return IsLetter(c) || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// The cast keeps bytes from 0x80 up from turning negative where char is signed, so byte 0xE9
// prints as 0xE9. Control characters would be invisible between quotes, hence the hex form.
std::string DescribeChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u > 0x20 && u < 0x7f) return std::string("invalid character '") + c + "'";
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", u);
  return std::string("invalid character ") + buf;
}

// Splits the text into tokens; a bad spot becomes a final kError token so
// that an earlier parse error is still reported first.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : s_(text) {}

  std::vector<Token> Run() {
    std::vector<Token> out;
    for (;;) {
      while (i_ < s_.size() && IsSpace(s_[i_])) ++i_;
      Token t = Next();
      const Tok kind = t.kind;
      out.push_back(std::move(t));
      if (kind == Tok::kEnd || kind == Tok::kError) return out;
    }
  }

 private:
  Token Make(Tok kind, std::string text, size_t pos) {
    return Token{kind, std::move(text), static_cast<int>(pos)};
  }

  // The order of the tests settles what a dot means: ".5" is caught as a number first, and other
  // leading dots fall through to DotWord. At the end of the text n is '\0', which matches no digit
  // and no second operator character.
  Token Next() {
    if (i_ >= s_.size()) return Make(Tok::kEnd, "", s_.size());
    const char c = s_[i_];
    const char n = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
    if (IsDigit(c) || (c == '.' && IsDigit(n))) return Number();
    if (IsNameStart(c)) return Name();
    if (c == '.') return DotWord();
    if (c == '\'' || c == '"') return Quoted(c);
    if (c == '[') return Quoted(']');
    return Punct(c, n);
  }

  Token Number() {
    const size_t start = i_;
    while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
    // A dot belongs to the number if a digit follows, as in "1.50", or if nothing that could start
    // a name does, as in "3.". In "1.and.x" the number ends at 1 and the dot is left for DotWord.
    if (i_ < s_.size() && s_[i_] == '.') {
      const char after = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
      if (IsDigit(after)) {
        ++i_;
        while (i_ < s_.size() && IsDigit(s_[i_])) ++i_;
      } else if (!IsNameStart(after)) {
        ++i_;  // "3." is three; "3.AND." leaves the operator alone
      }
    }
    return Make(Tok::kNumber, std::string(s_.substr(start, i_ - start)), start);
  }

  Token Name() {
    const size_t start = i_;
    while (i_ < s_.size() && IsNameChar(s_[i_])) ++i_;
    return Make(Tok::kName, Upper(s_.substr(start, i_ - start)), start);
  }

  // .AND. .OR. .NOT. .T. .F. .Y. .N.
  Token DotWord() {
    const size_t start = i_;
    size_t j = i_ + 1;
    while (j < s_.size() && IsLetter(s_[j])) ++j;
    // No letters, or no closing dot right behind them, means a stray dot rather than a dotted
    // word. i_ can stay where it is because Run stops at an error token.
    if (j == i_ + 1 || j >= s_.size() || s_[j] != '.')
      return Make(Tok::kError, DescribeChar('.'), start);
    const std::string word = Upper(s_.substr(i_ + 1, j - i_ - 1));
    i_ = j + 1;
    if (word == "T" || word == "Y") return Make(Tok::kLogical, "T", start);
    if (word == "F" || word == "N") return Make(Tok::kLogical, "F", start);
    if (word == "AND" || word == "OR" || word == "NOT")
      return Make(Tok::kOp, "." + word + ".", start);
    return Make(Tok::kError, "unknown operator ." + word + ".", start);
  }

  // There are no escapes: the first closing delimiter ends the literal, so a text holding one kind
  // of quote has to be written with another. For 'ab' at offset 0, end is 3 and the substring
  // takes 2 characters from offset 1.
  Token Quoted(char close) {
    const size_t start = i_;
    const size_t end = s_.find(close, i_ + 1);
    if (end == std::string_view::npos)
      return Make(Tok::kError, "unterminated string", start);
    i_ = end + 1;
    return Make(Tok::kString, std::string(s_.substr(start + 1, end - start - 1)), start);
  }

  Token Punct(char c, char n) {
    const size_t start = i_;
    // Pairs go first, or "<=" would split into "<" and "=", and "!=" would start with .NOT.
    // instead. The spellings <>, # and != all leave here as one operator, while = and == stay
    // distinct.
    static constexpr std::string_view kTwo[] = {"==", "!=", "<>", "<=", ">="};
    for (std::string_view op : kTwo) {
      if (c == op[0] && n == op[1]) {
        i_ += 2;
        return Make(Tok::kOp, op == "<>" ? "!=" : std::string(op), start);
      }
    }
    ++i_;
    switch (c) {
      case '(':
        return Make(Tok::kLParen, "(", start);
      case ')':
        return Make(Tok::kRParen, ")", start);
      case ',':
        return Make(Tok::kComma, ",", start);
      case '#':
        return Make(Tok::kOp, "!=", start);
      case '!':
        return Make(Tok::kOp, ".NOT.", start);
      case '=':
      case '<':
      case '>':
      case '$':
      case '+':
      case '-':
      case '*':
      case '/':
      case '%':
        return Make(Tok::kOp, std::string(1, c), start);
      default:
        return Make(Tok::kError, DescribeChar(c), start);
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

// Callers deal with kError before coming here, since the text of such a token is a message and not
// part of the source.
std::string Describe(const Token& t) {
  switch (t.kind) {
    case Tok::kEnd:
      return "end of text";
    case Tok::kString:
      return QuoteText(t.text);
    case Tok::kLogical:
      return "." + t.text + ".";
    default:
      return t.text;
  }
}

// Height of a subtree, kept beside the tree while parsing.
struct Parsed {
  Syntax node;
  int depth = 1;
};

// Each grammar method reads from at_ on and fills its output, or returns false once Fail has
// stored error_. A false goes straight up to Run with no attempt to resume, so outputs and level_
// mean nothing after it. The calls descend through Or, And, Not, Rel, Add, Mul, Unary and Primary,
// and start again at Or inside parentheses and arguments.
class Parser {
 public:
  Parser(std::string_view text, std::vector<Token> tokens)
      : text_(text), toks_(std::move(tokens)) {}

  Result<Syntax> Run() {
    // Without this test a blank text would fail in Primary with a missing operand, placed at the
    // end of the blanks instead of at byte 0.
    if (Peek().kind == Tok::kEnd) return SyntaxError(text_, 0, "empty expression");
    Parsed p;
    if (!Or(&p) || !AtEnd()) return error_;
    return std::move(p.node);
  }

 private:
  const Token& Peek() const { return toks_[at_]; }
  // The current token, moving on unless it is the last (kEnd or kError).
  const Token& Take() {
    // The reference outlives the move to the next token because toks_ is not changed after
    // construction; Enter(Take()) depends on that.
    const Token& t = toks_[at_];
    if (at_ + 1 < toks_.size()) ++at_;
    return t;
  }
  // The kind has to be compared as well, since the string literal "+" has the same text as the
  // operator.
  bool PeekOp(std::string_view op) const {
    return Peek().kind == Tok::kOp && Peek().text == op;
  }

  bool AtEnd() {
    if (Peek().kind == Tok::kError) return Fail(Peek(), Peek().text);
    if (Peek().kind != Tok::kEnd) {
      return Fail(Peek(), "unexpected " + Describe(Peek()) + " after the expression");
    }
    return true;
  }

  bool Fail(const Token& t, std::string_view message) {
    error_ = SyntaxError(text_, t.pos, message);
    return false;
  }

  // Guards the recursion of parentheses, arguments and prefix operators.
  bool Enter(const Token& t) {
    // Each success is paired with a --level_ once the nested part has been read. With a limit of
    // 400, the 401st construct open at the same time is refused, before the recursion goes
    // further.
    if (++level_ > kMaxNesting) return Fail(t, "expression nested too deeply");
    return true;
  }

  bool Combine(const Token& op, Parsed* left, Parsed right) {
    Parsed p;
    p.node.kind = Syntax::Kind::kBinary;
    p.node.text = op.text;
    p.node.pos = op.pos;
    // A chain is read by a loop and so adds nothing to level_, yet each operator makes the tree
    // one deeper: "a+b" has depth 2 and "a+b+c" has 3. This check is what stops a long chain, at
    // its 200th operator.
    p.depth = 1 + std::max(left->depth, right.depth);
    if (p.depth > kMaxDepth) return Fail(op, "expression nested too deeply");
    p.node.args.push_back(std::move(left->node));
    p.node.args.push_back(std::move(right.node));
    *left = std::move(p);
    return true;
  }

  using Level = bool (Parser::*)(Parsed*);

  // One left-grouping level of binary operators.
  bool Binary(Parsed* out, Level next, std::initializer_list<std::string_view> ops) {
    // The first operand goes straight into out and stays as it is if no operator of this level
    // follows. Otherwise each round wraps what has been read so far as the left side, so "a-b-c"
    // becomes ((A - B) - C).
    if (!(this->*next)(out)) return false;
    for (;;) {
      bool match = false;
      for (std::string_view op : ops) match = match || PeekOp(op);
      if (!match) return true;
      const Token op = Take();
      Parsed right;
      if (!(this->*next)(&right) || !Combine(op, out, std::move(right))) return false;
    }
  }

  bool Or(Parsed* out) { return Binary(out, &Parser::And, {".OR."}); }
  bool And(Parsed* out) { return Binary(out, &Parser::Not, {".AND."}); }
  bool Rel(Parsed* out) {
    return Binary(out, &Parser::Add, {"=", "==", "!=", "<", "<=", ">", ">=", "$"});
  }
  bool Add(Parsed* out) { return Binary(out, &Parser::Mul, {"+", "-"}); }
  bool Mul(Parsed* out) { return Binary(out, &Parser::Unary, {"*", "/", "%"}); }

  // The operand is read from this level down, so .NOT. takes in a whole comparison: ".not. a = b"
  // negates A = B. It also lets several .NOT. follow one another.
  bool Not(Parsed* out) {
    if (!PeekOp(".NOT.")) return Rel(out);
    return Prefix(out, &Parser::Not);
  }

  bool Unary(Parsed* out) {
    // A .NOT. is accepted here too, so that "a = !b" parses. Its operand still starts at Not and
    // reaches as far as a comparison goes: "a + !b = c" gives (A + (.NOT. (B = C))).
    if (PeekOp(".NOT.")) return Prefix(out, &Parser::Not);
    if (PeekOp("-") || PeekOp("+")) return Prefix(out, &Parser::Unary);
    return Primary(out);
  }

  bool Prefix(Parsed* out, Level operand) {
    const Token op = Take();
    if (!Enter(op)) return false;
    Parsed inner;
    if (!(this->*operand)(&inner)) return false;
    --level_;
    out->node.kind = Syntax::Kind::kUnary;
    out->node.text = op.text;
    out->node.pos = op.pos;
    // Depth is known only on the way back out, after Enter has limited the way in. For 300 minus
    // signs before a number, Enter passes them all and the sign at byte 100 is the first found to
    // be 201 deep.
    out->depth = inner.depth + 1;
    if (out->depth > kMaxDepth) return Fail(op, "expression nested too deeply");
    out->node.args.push_back(std::move(inner.node));
    return true;
  }

  bool Primary(Parsed* out) {
    const Token& t = Peek();
    // Position and text are set before the kind is known; a call keeps both, whereas a
    // parenthesized expression overwrites them with those of its own top node.
    out->node.pos = t.pos;
    out->node.text = t.text;
    switch (t.kind) {
      case Tok::kNumber:
        out->node.kind = Syntax::Kind::kNumber;
        break;
      case Tok::kString:
        out->node.kind = Syntax::Kind::kString;
        break;
      case Tok::kLogical:
        out->node.kind = Syntax::Kind::kLogical;
        break;
      case Tok::kName:
        return NameOrCall(out);
      case Tok::kLParen:
        return Group(out);
      case Tok::kError:
        return Fail(t, t.text);
      default:
        return Fail(t, "missing operand before " + Describe(t));
    }
    Take();
    return true;
  }

  bool NameOrCall(Parsed* out) {
    const Token name = Take();
    if (Peek().kind != Tok::kLParen) {
      out->node.kind = Syntax::Kind::kName;
      // Plain names are cut to 10 characters, but a function name keeps the full text that Primary
      // stored.
      out->node.text = name.text.substr(0, 10);
      return true;
    }
    if (!Enter(Take())) return false;
    out->node.kind = Syntax::Kind::kCall;
    // An empty argument list is accepted only directly after the opening parenthesis. After a
    // comma Or must find an operand, so "f(a,)" fails at the closing parenthesis.
    if (Peek().kind != Tok::kRParen) {
      for (;;) {
        Parsed arg;
        if (!Or(&arg)) return false;
        out->depth = std::max(out->depth, arg.depth + 1);
        out->node.args.push_back(std::move(arg.node));
        if (Peek().kind != Tok::kComma) break;
        Take();
      }
    }
    --level_;
    if (out->depth > kMaxDepth) return Fail(name, "expression nested too deeply");
    return Close();
  }

  // Parentheses leave no node and add no depth, so level_ alone bounds the recursion for a text
  // such as "((((1))))".
  bool Group(Parsed* out) {
    if (!Enter(Take())) return false;
    if (!Or(out)) return false;
    --level_;
    return Close();
  }

  bool Close() {
    // A lexer error takes priority here, so "(a @" reports the invalid character and not a missing
    // parenthesis.
    if (Peek().kind == Tok::kError) return Fail(Peek(), Peek().text);
    if (Peek().kind != Tok::kRParen)
      return Fail(Peek(), "missing ) before " + Describe(Peek()));
    Take();
    return true;
  }

  std::string_view text_;
  std::vector<Token> toks_;
  size_t at_ = 0;
  int level_ = 0;
  Status error_;
};

// Every operator node gets its own parentheses, so no precedence is needed to read the result
// back. Each unary node then costs two nesting levels: 199 minus signs, a tree of depth 200, come
// out with 398 levels, inside the limit of 400.
void SerializeTo(const Syntax& t, std::string* out) {
  switch (t.kind) {
    case Syntax::Kind::kNumber:
    case Syntax::Kind::kName:
      *out += t.text;
      return;
    case Syntax::Kind::kString:
      *out += QuoteText(t.text);
      return;
    case Syntax::Kind::kLogical:
      *out += "." + t.text + ".";
      return;
    case Syntax::Kind::kCall:
      *out += t.text + "(";
      for (size_t i = 0; i < t.args.size(); ++i) {
        if (i > 0) *out += ", ";
        SerializeTo(t.args[i], out);
      }
      *out += ")";
      return;
    case Syntax::Kind::kUnary:
      *out += "(" + t.text + (t.text == ".NOT." ? " " : "");
      SerializeTo(t.args[0], out);
      *out += ")";
      return;
    case Syntax::Kind::kBinary:
      *out += "(";
      SerializeTo(t.args[0], out);
      *out += " " + t.text + " ";
      SerializeTo(t.args[1], out);
      *out += ")";
      return;
  }
}

}  // namespace

// The whole text is split up first, but a lexer error surfaces only if the parser gets as far as
// its token.
Result<Syntax> Parse(std::string_view text) {
  Lexer lexer(text);
  Parser parser(text, lexer.Run());
  return parser.Run();
}

std::string Serialize(const Syntax& tree) {
  std::string out;
  SerializeTo(tree, &out);
  return out;
}

// The brackets are the last resort, for a text with both kinds of quote. A literal from the lexer
// that holds both must have been written in brackets, so it contains no ] and reads back
// unchanged.
std::string QuoteText(std::string_view text) {
  if (text.find('"') == std::string_view::npos) return "\"" + std::string(text) + "\"";
  if (text.find('\'') == std::string_view::npos) return "'" + std::string(text) + "'";
  return "[" + std::string(text) + "]";
}

Status SyntaxError(std::string_view source, int pos, std::string_view message) {
  std::string line(source);
  // Each control character is replaced by exactly one blank, tabs and line breaks included, which
  // keeps the source on one line and the caret under byte pos. pos must not be negative; it may
  // equal the source length, which puts the caret just behind the text.
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  std::string out = "expr:1:" + std::to_string(pos + 1) + ": " + std::string(message);
  out += "\n" + line + "\n" + std::string(static_cast<size_t>(pos), ' ') + "^ near here";
  return Status::InvalidArgument(out);
}

}  // namespace vantor::expr
