// The first phase of expression compilation: the text parsed into a syntax
// tree, with nothing resolved yet. Used by Compile() and by tests.
#ifndef VANTOR_PLATFORM_EXPR_SYNTAX_H_
#define VANTOR_PLATFORM_EXPR_SYNTAX_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace vantor::expr {

// Trees deeper than this are refused, so that no phase can run out of stack.
inline constexpr int kMaxDepth = 200;
// Parentheses, calls and prefix operators may nest this deep in the text:
// twice the tree depth, so that every tree's Serialize() form reads back.
inline constexpr int kMaxNesting = 2 * kMaxDepth;

// One node of the parsed text.
struct Syntax {
  enum class Kind {
    kNumber,   // text: the digits as written ("1.50")
    kString,   // text: the characters between the delimiters
    kLogical,  // text: "T" or "F"
    kName,     // text: upper case, cut to 10 characters
    kCall,     // text: the function name in upper case; args: the arguments
    kUnary,    // text: "-", "+" or ".NOT."; args: the operand
    kBinary,   // text: the canonical operator ("!=" for <> and #); args: 2
  };
  Kind kind = Kind::kNumber;
  std::string text;
  int pos = 0;  // 0-based byte offset of the node's token in the source
  std::vector<Syntax> args;
};

// Parses `text`. Failures are InvalidArgument in the form of SyntaxError().
Result<Syntax> Parse(std::string_view text);

// The tree in canonical form: `((A + B) * 2)`, `SUBSTR(UDF, 1, 5)`,
// `(.NOT. FLAG)`, literals as "..." (or '...' / [...] when the text holds
// a double quote).
std::string Serialize(const Syntax& tree);

// The error for `message` at byte `pos` of `source`:
//   expr:1:<pos+1>: <message>
//   <source, control characters shown as blanks>
//   <pos blanks>^ near here
Status SyntaxError(std::string_view source, int pos, std::string_view message);

// A text literal as Serialize() writes it.
std::string QuoteText(std::string_view text);

}  // namespace vantor::expr

#endif  // VANTOR_PLATFORM_EXPR_SYNTAX_H_
