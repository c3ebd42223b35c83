/*
 * Runs the expression parser on short texts and checks the trees and errors it gives back.
 * Accepted texts are compared through Serialize(), whose full parentheses turn the shape of the
 * tree into a string, and through the byte offsets kept in the nodes. Refused texts are compared
 * by their whole message, column and caret line included. No Resolver is needed, since Parse()
 * leaves names unresolved.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/expr/syntax.h"
#include "testutil/status_testing.h"

namespace vantor::expr {
namespace {

// A row of a test table: `in` goes to Parse(), and `want` is the Serialize() form or the full
// error message, depending on the test. Both views point at string literals, so they stay valid.
struct Case {
  std::string_view in;
  std::string_view want;
};

TEST(ParseTest, SerializeShowsPrecedenceAndGrouping) {
  // The parentheses in `want` show the grouping: "a-b-c" must come back as ((A - B) - C), and
  // .NOT. takes in a whole comparison but not the .AND. after it. The rows also fix what is
  // normalised: <> and # become !=, .y. becomes .T., while numbers keep their digits as written.
  const Case kCases[] = {
      {"a+b*c", "(A + (B * C))"},
      {"a*b+c", "((A * B) + C)"},
      {"a-b-c", "((A - B) - C)"},
      {"a/b%c*d", "(((A / B) % C) * D)"},
      {"(a+b)*c", "((A + B) * C)"},
      {"-a*b", "((-A) * B)"},
      {"--a", "(-(-A))"},
      {"x = - 1", "(X = (-1))"},
      {"a $ b + c", "(A $ (B + C))"},
      {"a <= b >= c", "((A <= B) >= C)"},
      {"a+b = c .and. d", "(((A + B) = C) .AND. D)"},
      {"a .or. b .and. c", "(A .OR. (B .AND. C))"},
      {".not. a = b .and. c", "((.NOT. (A = B)) .AND. C)"},
      {"!a .or. !b", "((.NOT. A) .OR. (.NOT. B))"},
      {"a = !b", "(A = (.NOT. B))"},
      {"a <> b", "(A != B)"},
      {"a # b", "(A != B)"},
      {"a != b", "(A != B)"},
      {"a == b", "(A == B)"},
      {"prod+' '+size+'   '+plu", "((((PROD + \" \") + SIZE) + \"   \") + PLU)"},
      {"substr(udf,1,5)", "SUBSTR(UDF, 1, 5)"},
      {"deleted()", "DELETED()"},
      {"Upper( Class ) + prod", "(UPPER(CLASS) + PROD)"},
      {"\"it's\"", "\"it's\""},
      {"'say \"hi\"'", "'say \"hi\"'"},
      {"[a\"b'c]", "[a\"b'c]"},
      {".t. .AND. .F.", "(.T. .AND. .F.)"},
      {".y. .or. .n.", "(.T. .OR. .F.)"},
      {"1.50 + .5 + 3.", "((1.50 + .5) + 3.)"},
      {"1.and.x", "(1 .AND. X)"},
      {"averyveryverylongname", "AVERYVERYV"},
      {"  plu  ", "PLU"},
      {"h_mod+h_var", "(H_MOD + H_VAR)"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    Result<Syntax> tree = Parse(c.in);
    ASSERT_OK(tree.status());
    EXPECT_EQ(Serialize(*tree), c.want);
  }
}

TEST(ParseTest, RecordsSourcePositions) {
  Result<Syntax> tree = Parse("ab + substr(cd, 2)");
  ASSERT_OK(tree.status());
  EXPECT_EQ(tree->pos, 3);                   // the +
  EXPECT_EQ(tree->args[0].pos, 0);           // ab
  EXPECT_EQ(tree->args[1].pos, 5);           // substr
  EXPECT_EQ(tree->args[1].args[1].pos, 16);  // 2
}

// Errors found by the parser alone; those needing names and types are in
// expr_test.cc.
TEST(ParseTest, ErrorsPointAtTheFault) {
  // Columns are 1-based, and the caret has one blank fewer before it. In "(a+b" the missing
  // parenthesis is noticed at offset 4, just past the end, so the message says 1:5 and the caret
  // follows four blanks.
  const Case kCases[] = {
      {"", "expr:1:1: empty expression\n\n^ near here"},
      {"   ", "expr:1:1: empty expression\n   \n^ near here"},
      {"(a+b", "expr:1:5: missing ) before end of text\n(a+b\n    ^ near here"},
      {"f(a,b", "expr:1:6: missing ) before end of text\nf(a,b\n     ^ near here"},
      {"(a b)", "expr:1:4: missing ) before B\n(a b)\n   ^ near here"},
      {"a+b)", "expr:1:4: unexpected ) after the expression\na+b)\n   ^ near here"},
      {"a b", "expr:1:3: unexpected B after the expression\na b\n  ^ near here"},
      {"a+", "expr:1:3: missing operand before end of text\na+\n  ^ near here"},
      {"a+*b", "expr:1:3: missing operand before *\na+*b\n  ^ near here"},
      {"f(a,)", "expr:1:5: missing operand before )\nf(a,)\n    ^ near here"},
      {"()", "expr:1:2: missing operand before )\n()\n ^ near here"},
      {"a+'bc", "expr:1:3: unterminated string\na+'bc\n  ^ near here"},
      {"\"bc'", "expr:1:1: unterminated string\n\"bc'\n^ near here"},
      {"[abc", "expr:1:1: unterminated string\n[abc\n^ near here"},
      {"a @ b", "expr:1:3: invalid character '@'\na @ b\n  ^ near here"},
      {"a+\x01", "expr:1:3: invalid character 0x01\na+ \n  ^ near here"},
      {"a .xor. b", "expr:1:3: unknown operator .XOR.\na .xor. b\n  ^ near here"},
      {"a . b", "expr:1:3: invalid character '.'\na . b\n  ^ near here"},
      {"a ** b", "expr:1:4: missing operand before *\na ** b\n   ^ near here"},
      // The first fault in the text is the one reported.
      {"a+) 'x", "expr:1:3: missing operand before )\na+) 'x\n  ^ near here"},
      {"a\tb", "expr:1:3: unexpected B after the expression\na b\n  ^ near here"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.in);
    Result<Syntax> tree = Parse(c.in);
    ASSERT_FALSE(tree.ok());
    EXPECT_TRUE(tree.status().IsInvalidArgument());
    EXPECT_EQ(tree.status().message(), c.want);
  }
}

TEST(ParseTest, RefusesNestingDeeperThanTheLimit) {
  struct Deep {
    std::string name;
    std::string text;
    int pos;  // where the limit is found to be crossed
  };
  const auto repeat = [](std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // With kMaxDepth 200 and kMaxNesting 400, n is 300: too deep for the tree yet within the nesting
  // limit, so the rows using n meet the depth check and not the nesting check.
  const int n = kMaxDepth + 100;
  // In the calls row, the call k levels in starts at offset 2k and its subtree is 301 - k deep;
  // the innermost one over 200 is k = 100, hence offset 200. The operator chain grows to the left,
  // so the 200th +, at offset 399, is the first to make the tree 201 deep.
  const Deep kCases[] = {
      // Nesting in the text: found at the first parenthesis too many.
      {"parentheses", repeat("(", kMaxNesting + 50) + "1" + repeat(")", kMaxNesting + 50),
       kMaxNesting},
      // Depth of the tree: found while coming back out, at the innermost
      // node whose subtree is too deep.
      {"calls", repeat("f(", n) + "1" + repeat(")", n), 2 * (n - kMaxDepth)},
      {"minus signs", repeat("-", n) + "1", n - kMaxDepth},
      {"not signs", repeat("!", n) + "x", n - kMaxDepth},
      {"operator chain", "a" + repeat("+a", n), 2 * kMaxDepth - 1},
  };
  for (const Deep& c : kCases) {
    SCOPED_TRACE(c.name);
    Result<Syntax> tree = Parse(c.text);
    ASSERT_FALSE(tree.ok());
    EXPECT_EQ(tree.status().message(),
              "expr:1:" + std::to_string(c.pos + 1) + ": expression nested too deeply\n" +
                  c.text + "\n" + std::string(c.pos, ' ') + "^ near here");
  }
  // Just inside the limits is fine.
  ASSERT_OK(
      Parse(repeat("(", kMaxNesting - 1) + "1" + repeat(")", kMaxNesting - 1)).status());
  // 199 minus signs over one number make a tree exactly 200 deep, which is still accepted.
  ASSERT_OK(Parse(repeat("-", kMaxDepth - 1) + "1").status());
}

}  // namespace
}  // namespace vantor::expr
