/*
 * Exercises the expression engine through its public interface: texts are compiled against an
 * in-memory record, and the type, width, value, canonical form or error message is compared with
 * literals. The fixture's record serves both sides, resolving names during Compile and supplying
 * values during Eval. Most tests are tables of cases run in a loop, with the case text put in the
 * trace so that a failure names its expression. GoogleTest builds a new fixture for each test, so
 * changes to the record stay within one test, but they do carry over from case to case inside it.
 */
#include "platform/expr/expr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/fake_table.h"
#include "testutil/status_testing.h"

namespace vantor::expr {
namespace {

using value::Date;
using value::Decimal;
using value::Type;
using value::Value;

// Works in both directions, since resize also cuts: a text longer than n would lose its end. The
// callers here pass texts that fit.
std::string Pad(std::string_view s, size_t n) {
  std::string out(s);
  out.resize(n, ' ');
  return out;
}

// The parse result is dereferenced unchecked, so `text` must be a valid decimal literal.
Value Num(std::string_view text) { return Value::Number(*Decimal::Parse(text)); }
// Needs a day that exists in the calendar, because the result is dereferenced unchecked.
Value Day(int y, int m, int d) { return Value::FromDate(*Date::FromYmd(y, m, d)); }

// A value as one comparable text: texts as they are, numbers in their
// shortest form, dates as YYYYMMDD, logicals as .T./.F.
std::string Show(const Value& v) {
  // C and M values both fall to the default and look alike once shown, so a test that cares about
  // the type has to check it separately. Numbers lose trailing zeros: 1234.50 shows as 1234.5.
  switch (v.type()) {
    case Type::kNumeric:
      return v.number().ToString();
    case Type::kDate:
      return v.date().DTOS();
    case Type::kLogical:
      return v.logical() ? ".T." : ".F.";
    default:
      return v.text();
  }
}

// An inventory-like record with the fields the program's key and list texts
// use.
class ExprTest : public ::testing::Test {
 protected:
  // Character values are given here without padding, yet the expected results have them at the
  // full field width: PLU is set to the 4 characters 12AB and read back as 12. Many expected
  // values and widths below are worked out from these fields, so changing one here means changing
  // the cases that use it.
  ExprTest() {
    const auto c = [&](const char* name, int width, const char* v) {
      t_.Add(name, Type::kChar, width, 0, Value::Char(v));
    };
    const auto n = [&](const char* name, int width, int dec, const char* v) {
      t_.Add(name, Type::kNumeric, width, dec, Num(v));
    };
    c("PROD", 30, "WIDGET blue");
    c("PLU", 12, "12AB");
    c("SIZE", 8, "XL");
    c("CLASS", 10, "tools");
    c("SUPPLIER", 22, "ACME");
    c("UDF", 30, "00042 rest of it");
    c("H_MOD", 10, "MAIN");
    c("H_VAR", 10, "F1");
    c("VENDCODE", 10, "V-9");
    c("LNAME", 20, "Smith");
    c("FNAME", 15, "Ann");
    c("ADDR", 30, "1 High St");
    c("COMPANY", 30, "Smith & Co");
    c("CUST_NO", 5, "00042");
    c("STAFF", 10, "BOB");
    c("PROV", 2, "ON");
    c("CITY", 20, "Ottawa");
    c("LOC", 3, "001");
    c("USERNAM", 10, "ann");
    n("YTDGROSS", 10, 2, "1234.50");
    n("YTDTOTAL", 10, 2, "99.25");
    n("UNITPRICE", 8, 2, "2.50");
    n("INV_NO", 6, 0, "1001");
    // Adds twelve fields, JANACT to DECACT, all 0 at first. Two are then overwritten, which gives
    // the products in the key cases: 7 * 2.50 = 17.5 for January and 3 * 2.50 = 7.5 for September,
    // while DECACT stays 0.
    for (const char* m : {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP",
                          "OCT", "NOV", "DEC"}) {
      n((std::string(m) + "ACT").c_str(), 6, 0, "0");
    }
    t_.Set("JANACT", Num("7"));
    t_.Set("SEPACT", Num("3"));
    // The two dates are 64 days apart (31 in January, 28 in February, 5 in March), the number that
    // the date arithmetic cases rely on.
    t_.Add("SALES_DATE", Type::kDate, 8, 0, Day(1994, 3, 5));
    t_.Add("INV_DATE", Type::kDate, 8, 0, Day(1993, 12, 31));
    t_.Add("FLAG", Type::kLogical, 1, 0, Value::Logical(true));
    // The text is 19 characters long, more than the declared width of 10. The width is not a limit
    // for a memo: LEN(notes) is expected to be 19, and the expression's own width is 0, meaning no
    // bound.
    t_.Add("NOTES", Type::kMemo, 10, 0, Value::Memo("Blue paint, 2 coats"));
    t_.set_recno(17);
  }

  // Uses EXPECT and not ASSERT because a fatal assertion can only be used in a function returning
  // void. After a failure the caller gets the empty expression, so the test is marked as failed
  // but runs on without dereferencing a missing result.
  Expression MustCompile(std::string_view text) {
    Result<Expression> e = Compile(text, t_);
    EXPECT_TRUE(e.ok()) << text << ": " << e.status().message();
    return e.ok() ? *e : Expression();
  }

  // Compiles anew at each call, so it suits single checks. Tests that vary the record or the
  // options under one expression keep the compiled object instead.
  std::string EvalShown(std::string_view text, const EvalOptions& o = {}) {
    return Show(MustCompile(text).Eval(t_, o));
  }

  // Passed as the Resolver to Compile and as the Row to Eval. A compiled expression holds field
  // indexes and not values, so setting a field after compiling changes the next result.
  FakeTable t_;
};

// For N the width is the field's own, which DESCEND keeps; a product or VAL has no known width and
// expects 0.
struct KeyCase {
  std::string_view text;
  Type type;
  int width;  // for C: the fixed key length
  std::string want;
};

// The width of a joined key is the sum of its parts, e.g. 22 + 10 + 30 = 62 for
// supplier+class+prod. Trailing blanks must survive the join: they keep the second field at the
// same offset in every key, and without them keys of different records would not compare field by
// field.
TEST_F(ExprTest, IndexKeysEvaluateToTypedFixedWidthValues) {
  const std::string prod = Pad("WIDGET blue", 30), plu = Pad("12AB", 12);
  const std::string supplier = Pad("ACME", 22), cls = Pad("tools", 10);
  const KeyCase kCases[] = {
      {"prod", Type::kChar, 30, prod},
      {"VAL(plu)", Type::kNumeric, 0, "12"},
      {"val(plu)", Type::kNumeric, 0, "12"},
      {"plu", Type::kChar, 12, plu},
      {"PLU", Type::kChar, 12, plu},
      {"lname", Type::kChar, 20, Pad("Smith", 20)},
      {"company", Type::kChar, 30, Pad("Smith & Co", 30)},
      {"cust_no", Type::kChar, 5, "00042"},
      {"inv_date", Type::kDate, 8, "19931231"},
      {"inv_no", Type::kNumeric, 6, "1001"},
      {"sales_date", Type::kDate, 8, "19940305"},
      {"staff", Type::kChar, 10, Pad("BOB", 10)},
      {"h_mod+h_var", Type::kChar, 20, Pad("MAIN", 10) + Pad("F1", 10)},
      {"class", Type::kChar, 10, cls},
      {"supplier", Type::kChar, 22, supplier},
      {"prod+plu", Type::kChar, 42, prod + plu},
      {"supplier+class+prod", Type::kChar, 62, supplier + cls + prod},
      {"supplier+class+vendcode", Type::kChar, 42, supplier + cls + Pad("V-9", 10)},
      {"supplier+class+plu", Type::kChar, 44, supplier + cls + plu},
      {"supplier+prod", Type::kChar, 52, supplier + prod},
      {"supplier+vendcode", Type::kChar, 32, supplier + Pad("V-9", 10)},
      {"supplier+plu", Type::kChar, 34, supplier + plu},
      {"class+prod", Type::kChar, 40, cls + prod},
      {"UPPER(class)+prod", Type::kChar, 40, Pad("TOOLS", 10) + prod},
      {"class+plu", Type::kChar, 22, cls + plu},
      {"prod+size", Type::kChar, 38, prod + Pad("XL", 8)},
      {"descend(ytdgross)", Type::kNumeric, 10, "-1234.5"},
      {"ytdtotal", Type::kNumeric, 10, "99.25"},
      {"ytdgross", Type::kNumeric, 10, "1234.5"},
      {"janact", Type::kNumeric, 6, "7"},
      {"sepact", Type::kNumeric, 6, "3"},
      {"decact", Type::kNumeric, 6, "0"},
      {"janact*unitprice", Type::kNumeric, 0, "17.5"},
      {"sepact*unitprice", Type::kNumeric, 0, "7.5"},
      {"substr(udf,1,5)", Type::kChar, 5, "00042"},
      {"company+lname", Type::kChar, 50, Pad("Smith & Co", 30) + Pad("Smith", 20)},
      {"prov+city", Type::kChar, 22, "ON" + Pad("Ottawa", 20)},
      {"upper(plu)", Type::kChar, 12, plu},
  };
  for (const KeyCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const Expression e = MustCompile(c.text);
    EXPECT_EQ(e.type(), c.type);
    EXPECT_EQ(e.width(), c.width);
    const Value v = e.Eval(t_);
    EXPECT_EQ(v.type(), c.type);
    EXPECT_EQ(Show(v), c.want);
    // Only C results are checked for a fixed width, as fixed_width() is false for the other types.
    if (c.type == Type::kChar) {
      EXPECT_TRUE(e.fixed_width());
      EXPECT_EQ(v.text().size(), static_cast<size_t>(c.width));
    }
  }
}

// Literal separators count towards the width like fields do: prod+' '+size+'   '+plu is 30 + 1 + 8
// + 3 + 12 = 54. Fields keep their padding, so the columns of a list line up from record to
// record.
TEST_F(ExprTest, PickListLinesJoinFieldsWithoutTrimming) {
  const std::string prod = Pad("WIDGET blue", 30), plu = Pad("12AB", 12);
  const std::string size = Pad("XL", 8), addr = Pad("1 High St", 30);
  const KeyCase kCases[] = {
      {"loc", Type::kChar, 3, "001"},
      {"usernam", Type::kChar, 10, Pad("ann", 10)},
      {"class", Type::kChar, 10, Pad("tools", 10)},
      {"supplier", Type::kChar, 22, Pad("ACME", 22)},
      {"prod+' '+size+'   '+plu", Type::kChar, 54, prod + " " + size + "   " + plu},
      {"plu+' '+prod+' '+size", Type::kChar, 52, plu + " " + prod + " " + size},
      {"lname+' '+fname+'  '+addr", Type::kChar, 68,
       Pad("Smith", 20) + " " + Pad("Ann", 15) + "  " + addr},
      {"company+'  '+addr", Type::kChar, 62, Pad("Smith & Co", 30) + "  " + addr},
      {"supplier   ", Type::kChar, 22, Pad("ACME", 22)},  // blanks after the text
  };
  for (const KeyCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const Expression e = MustCompile(c.text);
    EXPECT_EQ(e.width(), c.width);
    // Starts with text in it to show that EvalText replaces the contents and does not append to
    // them.
    std::string line = "left over";
    e.EvalText(t_, &line);
    EXPECT_EQ(line, c.want);
  }
}

// VAL skips leading blanks, takes a sign and decimals, and stops at the first character that
// cannot continue the number: "  -3.5x" gives -3.5. A text that does not begin with a number gives
// 0 and no error.
TEST_F(ExprTest, ValReadsTheLeadingNumberOfACode) {
  struct Case {
    std::string_view plu;
    std::string_view want;
  };
  const Case kCases[] = {
      {"12AB", "12"}, {"ABC", "0"},        {"", "0"},  {"000000001234", "1234"},
      {"5#", "5"},    {"  -3.5x", "-3.5"}, {"0", "0"},
  };
  // Compiled once, before the loop sets PLU, so the cases also show that field values are read at
  // evaluation and not at compilation.
  const Expression e = MustCompile("VAL(plu)");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.plu);
    t_.Set("PLU", Value::Char(std::string(c.plu)));
    EXPECT_EQ(e.EvalNumber(t_).ToString(), c.want);
  }
}

// Keys made by DESCEND sort in the reverse order of the values they come from.
TEST_F(ExprTest, DescendReversesTheOrderOfKeys) {
  // `ascending` must be in strictly rising order, as the loop compares neighbours only and relies
  // on that to cover the whole list. The blank text and the blank date come first, so their keys
  // must be the greatest. "\xE9" comes last among the texts because bytes compare as unsigned.
  struct Case {
    std::string_view key;
    std::string_view field;
    std::vector<Value> ascending;
  };
  const Case kCases[] = {
      {"descend(ytdgross)",
       "YTDGROSS",
       {Num("-3"), Num("0"), Num("0.01"), Num("5"), Num("1234.5")}},
      {"descend(plu)",
       "PLU",
       {Value::Char(""), Value::Char("1"), Value::Char("12"), Value::Char("12AB"),
        Value::Char("A"), Value::Char("\xE9")}},
      {"descend(sales_date)",
       "SALES_DATE",
       {Value::FromDate(Date()), Day(1, 1, 1), Day(1993, 12, 31), Day(1994, 1, 1),
        Day(9999, 12, 31)}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    const Expression e = MustCompile(c.key);
    std::vector<Value> keys;
    for (const Value& v : c.ascending) {
      t_.Set(c.field, v);
      keys.push_back(e.Eval(t_));
    }
    for (size_t i = 1; i < keys.size(); ++i) {
      SCOPED_TRACE(i);
      // Goes by the type of the key and not that of the field, since DESCEND need not return the
      // type it was given.
      if (keys[i].IsText()) {
        EXPECT_GT(keys[i - 1].text(),
                  keys[i].text());  // byte-wise, as index keys compare
      } else {
        EXPECT_GT(keys[i - 1].number(), keys[i].number());
      }
    }
  }
  // Logicals have just two values, so reversing their order is the same as negating them.
  EXPECT_EQ(EvalShown("descend(.t.)"), ".F.");
}

// One expected result for each EXACT setting. The setting is passed at evaluation, so a single
// compiled expression serves both columns.
struct CmpCase {
  std::string_view text;
  bool exact_off;
  bool exact_on;
};

// With exact off, `=` looks only at as many characters as the right operand has. 'ABCD' = 'AB'
// compares two characters and holds, and an empty right side matches any of the left texts here.
// 'AB' = 'AB  ' fails because the left side runs out first; with exact on it holds, as trailing
// blanks no longer count.
TEST_F(ExprTest, TextComparisonsFollowTheExactSetting) {
  // The order operators follow the same notion of equality: with exact off 'ABCD' equals 'AB', so
  // > is false and >= is true. The three spellings !=, <> and # negate `=`. By contrast == and $
  // give the same answer under both settings: == also wants equal lengths, and $ is case-sensitive
  // and does not find an empty text.
  const CmpCase kCases[] = {
      {"'ABCD' = 'AB'", true, false},
      {"'AB' = 'ABCD'", false, false},
      {"'AB' = ''", true, false},
      {"'' = ''", true, true},
      {"'' = 'A'", false, false},
      {"'AB  ' = 'AB'", true, true},
      {"'AB' = 'AB  '", false, true},
      {"'AB' == 'AB  '", false, false},
      {"'AB' == 'AB'", true, true},
      {"'ABCD' == 'AB'", false, false},
      {"'ABCD' != 'AB'", false, true},
      {"'ABCD' <> 'AB'", false, true},
      {"'ABCD' # 'AB'", false, true},
      {"'ABCD' < 'AB'", false, false},
      {"'ABCD' > 'AB'", false, true},
      {"'ABCD' >= 'AB'", true, true},
      {"'AB' < 'ABCD'", true, true},
      {"'AB' <= 'ABCD'", true, true},
      {"'ABC' > 'ABB'", true, true},
      {"'B' > 'ABC'", true, true},
      {"'a' > 'B'", true, true},  // byte order: lower case after upper
      {"class = 'tool'", true, false},
      {"class = 'tools'", true, true},
      {"class == 'tools'", false, false},  // the field has trailing blanks
      {"upper(class) = 'TOOLS'", true, true},
      {"trim(class) == 'tools'", true, true},
      {"plu = ''", true, false},
      {"'ab' $ 'xxabxx'", true, true},
      {"'AB' $ 'xxabxx'", false, false},
      {"'' $ 'abc'", false, false},
      {"'abcd' $ 'abc'", false, false},
      {"upper(prod) $ 'A WIDGET BLUE ONE'", false, false},  // padded with blanks
      {"trim(upper(prod)) $ 'A WIDGET BLUE ONE'", true, true},
      {"'BLUE' $ upper(notes)", true, true},
      {"notes = 'Blue'", true, false},
  };
  for (const CmpCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const Expression e = MustCompile(c.text);
    EXPECT_EQ(e.EvalBool(t_, {.exact = false}), c.exact_off);
    EXPECT_EQ(e.EvalBool(t_, {.exact = true}), c.exact_on);
  }
}

TEST_F(ExprTest, ExactOrderIgnoresTrailingBlanksOnly) {
  // With exact on, a shorter text counts as padded with blanks: a control
  // character after "AB" sorts below the padding, a letter above it.
  t_.Set("H_MOD", Value::Char("AB\x01"));
  t_.Set("H_VAR", Value::Char("ABC"));
  const EvalOptions exact{.exact = true};
  // TRIM removes the field's own padding so that the lengths really differ. At the third character
  // the blank standing in for the missing one is 0x20, above 0x01 and below C (0x43). The second
  // pair swaps the operands, so the shorter text is tested on either side.
  EXPECT_TRUE(MustCompile("trim(h_mod) < 'AB'").EvalBool(t_, exact));
  EXPECT_TRUE(MustCompile("trim(h_var) > 'AB'").EvalBool(t_, exact));
  EXPECT_TRUE(MustCompile("'AB' > trim(h_mod)").EvalBool(t_, exact));
  EXPECT_TRUE(MustCompile("'AB' < trim(h_var)").EvalBool(t_, exact));
}

// Some cases depend on precedence. `.not. flag .or. janact > 5` is true only if .NOT. binds to
// `flag` alone: false .or. (7 > 5). Applied to the whole condition it would give false. The one
// case that differs between the columns does so through class = 'to', a prefix match that fails
// with exact on.
TEST_F(ExprTest, ConditionsOnNumbersDatesAndLogicals) {
  const CmpCase kCases[] = {
      {"ytdgross > 1000", true, true},
      {"ytdgross = 1234.5", true, true},
      {"ytdgross == 1234.50", true, true},
      {"janact <= 6", false, false},
      {"unitprice != 2.5", false, false},
      {"sales_date > inv_date", true, true},
      {"sales_date - 1 < sales_date", true, true},
      {"sales_date = inv_date + 64", true, true},
      {"flag", true, true},
      {"flag = .t.", true, true},
      {".f. < .t.", true, true},
      {"!flag", false, false},
      {".not. flag .or. janact > 5", true, true},
      {"flag .and. ytdgross > 0 .and. class = 'to'", true, false},
      {"empty(plu) .or. val(plu) > 10", true, true},
      {"deleted()", false, false},
      {"!deleted()", true, true},
  };
  for (const CmpCase& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<Expression> e = CompileCondition(c.text, t_);
    // Fatal, because the lines after it dereference the result.
    ASSERT_OK(e.status());
    EXPECT_EQ(e->EvalBool(t_, {.exact = false}), c.exact_off);
    EXPECT_EQ(e->EvalBool(t_, {.exact = true}), c.exact_on);
  }
  // Comes after the loop, whose cases expect a record that is not deleted.
  t_.set_deleted(true);
  EXPECT_TRUE(MustCompile("deleted()").EvalBool(t_));
}

TEST_F(ExprTest, AndOrStopAtTheFirstDecidingOperand) {
  // A row that fails the test if the second operand is read.
  class Watch : public FakeTable {
   public:
    // Overriding this overload hides the base's other Field functions in this class; the using
    // declaration below makes them visible again. The counter is mutable because Field() is const.
    Value Field(int index) const override {
      ++reads;
      return FakeTable::Field(index);
    }
    using FakeTable::Field;
    mutable int reads = 0;
  } row;
  row.Add("A", Type::kLogical, 1, 0, Value::Logical(false));
  row.Add("B", Type::kLogical, 1, 0, Value::Logical(true));
  struct Case {
    std::string_view text;
    bool want;
    int reads;
  };
  // A is false and B is true. In `a .and. b` the first operand settles the result after one read;
  // in `a .or. b` it does not, so both fields are read.
  const Case kCases[] = {
      {"a .and. b", false, 1}, {"b .or. a", true, 1}, {"a .or. b", true, 2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<Expression> e = Compile(c.text, row);
    ASSERT_OK(e.status());
    // Reset after Compile, so that only reads made during evaluation are counted.
    row.reads = 0;
    EXPECT_EQ(e->EvalBool(row), c.want);
    EXPECT_EQ(row.reads, c.reads);
  }
}

// `want` is the shown value in the function tests and the canonical text in the serialization
// test.
struct ValueCase {
  std::string_view text;
  std::string want;
};

// Edge cases give a defined value and not an error. A zero divisor yields 0 for both / and %, and
// the remainder takes the sign of the left operand. ROUND goes half away from zero on the decimal
// value, so 1.005 gives 1.01, which binary floating point would miss. Dates stop at 00010101 and
// 99991231; a blank date stays blank when days are added, and a difference with one is 0.
TEST_F(ExprTest, FunctionsAndOperators) {
  // Text minus text moves the left side's trailing blanks to the end, so the total length is kept:
  // 'AB  ' - 'CD' is "ABCD  ". SUBSTR counts from 1, reads 0 as 1, and counts a negative start
  // from the end, stopping at the first character. DESCEND turns each byte into 255 minus itself:
  // A, 0x41, becomes 0xBE. STR defaults to the field's width or else 10, rounds when decimals do
  // not fit, and fills with asterisks when the whole part does not.
  const ValueCase kCases[] = {
      // text
      {"'abc' + '  ' + 'd'", "abc  d"},
      {"'AB  ' - 'CD'", "ABCD  "},
      {"'AB' - 'CD  '", "ABCD  "},
      {"'   ' - 'X'", "X   "},
      {"upper('aBc1é')", "ABC1é"},
      {"lower('AbC1')", "abc1"},
      {"substr('Hello', 2, 3)", "ell"},
      {"substr('Hello', 2)", "ello"},
      {"substr('Hello', 0, 2)", "He"},
      {"substr('Hello', -3)", "llo"},
      {"substr('Hello', -9, 2)", "He"},
      {"substr('Hello', 9)", ""},
      {"substr('Hello', 2, -1)", ""},
      {"substr('Hello', 4, 10)", "lo"},
      {"subs('Hello', 4)", "lo"},
      {"left('Hello', 2)", "He"},
      {"left('Hello', 9)", "Hello"},
      {"left('Hello', -1)", ""},
      {"right('Hello', 2)", "lo"},
      {"right('Hello', 0)", ""},
      {"right('Hello', 9)", "Hello"},
      {"trim('  ab  ')", "  ab"},
      {"rtrim('ab  ')", "ab"},
      {"ltrim('  ab  ')", "ab  "},
      {"alltrim('  ab  ')", "ab"},
      {"alltrim('    ')", ""},
      {"space(3)", "   "},
      {"space(-2)", ""},
      {"replicate('ab', 3)", "ababab"},
      {"repl('-', 0)", ""},
      {"replicate('', 5)", ""},
      {"descend('AB')", "\xBE\xBD"},
      {"str(ytdgross)", "   1234.50"},
      {"str(janact)", "     7"},
      {"str(1234.5)", "    1234.5"},
      {"str(-7)", "        -7"},
      {"str(janact, 3)", "  7"},
      {"str(2.5, 3)", "  3"},
      {"str(1234.5, 8, 2)", " 1234.50"},
      {"str(123456, 3)", "***"},
      {"dtos(sales_date)", "19940305"},
      {"dtoc(sales_date)", "94.03.05"},
      {"dtos(ctod(''))", "        "},
      {"dtoc(ctod(''))", "  .  .  "},
      {"iif(flag, 'Y', 'N')", "Y"},
      {"iif(!flag, plu, class)", Pad("tools", 10)},
      // numbers
      {"1 + 2 * 3", "7"},
      {"(1 + 2) * 3", "9"},
      {"0.63 + 0.63", "1.26"},
      {"10 - 2 - 3", "5"},
      {"1 / 4", "0.25"},
      {"10 / 0", "0"},
      {"10 % 0", "0"},
      {"7 % 3", "1"},
      {"-7 % 3", "-1"},
      {"-janact", "-7"},
      {"- -janact", "7"},
      {"+janact", "7"},
      {"abs(-2.5)", "2.5"},
      {"int(-2.7)", "-2"},
      {"int(2.7)", "2"},
      {"round(2.5, 0)", "3"},
      {"round(-2.5, 0)", "-3"},
      {"round(1.005, 2)", "1.01"},
      {"round(1250, -2)", "1300"},
      {"len(prod)", "30"},
      {"len(trim(prod))", "11"},
      {"len(notes)", "19"},
      {"len('')", "0"},
      {"val('  -3.5x')", "-3.5"},
      {"recno()", "17"},
      {"month(sales_date)", "3"},
      {"year(sales_date)", "1994"},
      {"day(sales_date)", "5"},
      {"month(ctod(''))", "0"},
      {"iif(.f., 1, 2)", "2"},
      // dates
      {"sales_date + 30", "19940404"},
      {"30 + sales_date", "19940404"},
      {"sales_date - 5", "19940228"},
      {"sales_date - inv_date", "64"},
      {"inv_date - sales_date", "-64"},
      {"sales_date - ctod('')", "0"},
      {"ctod('') + 3", "        "},
      {"sales_date + 99999999", "99991231"},
      {"sales_date - 99999999", "00010101"},
      {"iif(flag, sales_date, inv_date)", "19940305"},
      // logical
      {"empty('  ')", ".T."},
      {"empty(' x')", ".F."},
      {"empty(0)", ".T."},
      {"empty(0.01)", ".F."},
      {"empty(ctod(''))", ".T."},
      {"empty(sales_date)", ".F."},
      {"empty(.f.)", ".T."},
      {"empty(prod)", ".F."},
      {"empty(space(4))", ".T."},
      {"iif(flag, .f., .t.)", ".F."},
  };
  // The default options leave `today` blank, which means the present day. CTOD is given only an
  // empty text in these cases, so the results do not depend on when the test runs.
  for (const ValueCase& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(EvalShown(c.text), c.want);
  }
}

// A fixed day makes the century choice repeatable: seen from 2024, 94 is read as 1994 and 24 as
// 2024. A day that is not in the calendar gives the blank date, which DTOS shows as eight blanks.
TEST_F(ExprTest, CtodReadsTwoDigitYearsAroundTheGivenDay) {
  const EvalOptions o{.today = *Date::FromYmd(2024, 6, 1)};
  EXPECT_EQ(EvalShown("dtos(ctod('94.03.05'))", o), "19940305");
  EXPECT_EQ(EvalShown("dtos(ctod('24.03.05'))", o), "20240305");
  EXPECT_EQ(EvalShown("dtos(ctod('94.02.30'))", o), "        ");  // not a day
}

TEST_F(ExprTest, ResultWidths) {
  // Widths are worked out at compile time, without a record. A function argument that comes from a
  // field leaves the length open: substr(udf,janact,5) is at most 5 but not fixed, and
  // space(janact) has no bound, hence 0. An IIF is fixed when both branches have the same width;
  // otherwise it reports the longer one, 12 for plu against 'x'.
  struct Case {
    std::string_view text;
    Type type;
    int width;
    bool fixed;
    int decimals;
  };
  // SUBSTR with constant arguments is clipped to the field: UDF has 30 characters, so starting at
  // 28 leaves 3, starting at 29 leaves 2 of the 5 asked for, and starting at 40 leaves none. TRIM
  // keeps the field's width as an upper bound only, and anything joined to it is no longer fixed
  // either.
  const Case kCases[] = {
      {"prod+plu", Type::kChar, 42, true, 0},
      {"trim(prod)", Type::kChar, 30, false, 0},
      {"trim(prod)+plu", Type::kChar, 42, false, 0},
      {"'ab'+plu", Type::kChar, 14, true, 0},
      {"plu-size", Type::kChar, 20, true, 0},
      {"upper(prod)", Type::kChar, 30, true, 0},
      {"descend(prod)", Type::kChar, 30, true, 0},
      {"substr(udf,1,5)", Type::kChar, 5, true, 0},
      {"substr(udf,28)", Type::kChar, 3, true, 0},
      {"substr(udf,29,5)", Type::kChar, 2, true, 0},
      {"substr(udf,40,5)", Type::kChar, 0, true, 0},
      {"substr(udf,-4)", Type::kChar, 4, true, 0},
      {"substr(udf,janact,5)", Type::kChar, 5, false, 0},
      {"substr(udf,janact)", Type::kChar, 30, false, 0},
      {"substr(notes,1,5)", Type::kChar, 5, false, 0},
      {"left(prod,3)", Type::kChar, 3, true, 0},
      {"left(prod,99)", Type::kChar, 30, true, 0},
      {"right(plu,4)", Type::kChar, 4, true, 0},
      {"left(notes,10)", Type::kChar, 10, false, 0},
      {"str(ytdgross)", Type::kChar, 10, true, 0},
      {"str(janact*unitprice)", Type::kChar, 10, true, 0},
      {"str(janact,3)", Type::kChar, 3, true, 0},
      {"str(1,5,2)", Type::kChar, 5, true, 0},
      {"str(1,janact)", Type::kChar, 0, false, 0},
      {"space(4)", Type::kChar, 4, true, 0},
      {"space(janact)", Type::kChar, 0, false, 0},
      {"replicate('ab',3)", Type::kChar, 6, true, 0},
      {"replicate(trim(plu),2)", Type::kChar, 24, false, 0},
      {"dtos(sales_date)", Type::kChar, 8, true, 0},
      {"dtoc(sales_date)", Type::kChar, 8, true, 0},
      {"iif(flag,h_mod,h_var)", Type::kChar, 10, true, 0},
      {"iif(flag,plu,'x')", Type::kChar, 12, false, 0},
      {"notes", Type::kMemo, 0, false, 0},
      {"upper(notes)", Type::kChar, 0, false, 0},
      {"notes+plu", Type::kChar, 0, false, 0},
      {"ytdgross", Type::kNumeric, 10, false, 2},
      {"-ytdgross", Type::kNumeric, 10, false, 2},
      {"abs(ytdgross)", Type::kNumeric, 10, false, 2},
      {"round(ytdgross,0)", Type::kNumeric, 10, false, 0},
      {"int(ytdgross)", Type::kNumeric, 10, false, 0},
      {"janact*unitprice", Type::kNumeric, 0, false, 2},
      {"ytdgross+janact", Type::kNumeric, 0, false, 2},
      {"1.125", Type::kNumeric, 0, false, 3},
      {"val(plu)", Type::kNumeric, 0, false, 0},
      {"sales_date", Type::kDate, 8, false, 0},
      {"sales_date+1", Type::kDate, 8, false, 0},
      {"flag", Type::kLogical, 1, false, 0},
      {"plu = 'x'", Type::kLogical, 1, false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const Expression e = MustCompile(c.text);
    EXPECT_EQ(e.type(), c.type);
    EXPECT_EQ(e.width(), c.width);
    EXPECT_EQ(e.fixed_width(), c.fixed);
    EXPECT_EQ(e.decimals(), c.decimals);
    // A fixed width is a promise about every result, so it is checked against a real evaluation.
    // Otherwise the width is just a bound, or 0 for none, and there is no exact length to compare.
    if (c.fixed) {
      std::string out;
      e.EvalText(t_, &out);
      EXPECT_EQ(out.size(), static_cast<size_t>(c.width));
    }
  }
}

// The tree holds meaning and not spelling: short names come back in full, unary plus disappears,
// <> becomes != and a minus on a literal is folded into it, so `- -5` is 5. Texts are written in
// double quotes, in single quotes if they contain a double one, and in brackets if they contain
// both.
TEST_F(ExprTest, SerializeShowsTheCompiledTree) {
  const ValueCase kCases[] = {
      {"prod+' '+size", "((PROD + \" \") + SIZE)"},
      {"repl('x', 2)", "REPLICATE(\"x\", 2)"},
      {"subs(udf,1,5)", "SUBSTR(UDF, 1, 5)"},
      {"-5 + -janact", "(-5 + (-JANACT))"},
      {"+janact", "JANACT"},
      {"!flag .and. .t.", "((.NOT. FLAG) .AND. .T.)"},
      {"plu <> 'a\"b'", "(PLU != 'a\"b')"},
      {"descend(ytdgross)", "DESCEND(YTDGROSS)"},
      {"- -5", "5"},
      {"[a'b\"c] $ prod", "([a'b\"c] $ PROD)"},
  };
  for (const ValueCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const Expression e = MustCompile(c.text);
    EXPECT_EQ(e.Serialize(), c.want);
    EXPECT_EQ(e.text(), c.text);
    // The canonical form has to be valid source and must compile to a tree that serializes the
    // same way, so a second pass changes nothing.
    EXPECT_EQ(MustCompile(e.Serialize()).Serialize(), c.want);  // reads back
  }
}

// Names are cut before the lookup: longfieldname_is_cut is looked up by its first ten characters,
// LONGFIELDN. Two names that differ only after the tenth character therefore mean the same field.
TEST_F(ExprTest, NamesAreCaseFreeAndCutToTenCharacters) {
  t_.Add("LONGFIELDN", Type::kChar, 4, 0, Value::Char("abcd"));
  EXPECT_EQ(EvalShown("longfieldname_is_cut"), "abcd");
  EXPECT_EQ(EvalShown("LongFieldN"), "abcd");
}

// Columns count from 1, so the caret has one blank fewer before it than the column number: xyz in
// plu+xyz is at column 5, after four blanks. A type mismatch points at the operator or the
// function name, not at an operand. An error at the end of the text points one past the last
// character, column 10 for the nine characters of (prod+plu. An unterminated string points at its
// opening quote.
TEST_F(ExprTest, ErrorsCarryPositionAndCaret) {
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  const Case kCases[] = {
      {"plu+xyz", "expr:1:5: unknown field XYZ\nplu+xyz\n    ^ near here"},
      {"substx(udf,1,5)",
       "expr:1:1: unknown function SUBSTX\nsubstx(udf,1,5)\n^ near here"},
      {"sub(udf,1)", "expr:1:1: unknown function SUB\nsub(udf,1)\n^ near here"},
      {"(prod+plu",
       "expr:1:10: missing ) before end of text\n(prod+plu\n         ^ near here"},
      {"prod+plu)",
       "expr:1:9: unexpected ) after the expression\nprod+plu)\n        ^ near here"},
      {"prod+'abc", "expr:1:6: unterminated string\nprod+'abc\n     ^ near here"},
      {"substr(udf)",
       "expr:1:1: SUBSTR takes 2 or 3 arguments, not 1\nsubstr(udf)\n^ near here"},
      {"plu+val(plu, 2)",
       "expr:1:5: VAL takes 1 argument, not 2\nplu+val(plu, 2)\n    ^ near here"},
      {"deleted(1)",
       "expr:1:1: DELETED takes no arguments, not 1\ndeleted(1)\n^ near here"},
      {"left(plu)", "expr:1:1: LEFT takes 2 arguments, not 1\nleft(plu)\n^ near here"},
      {"str()", "expr:1:1: STR takes 1 to 3 arguments, not 0\nstr()\n^ near here"},
      {"prod+janact",
       "expr:1:5: type mismatch: + of C and N\nprod+janact\n    ^ near here"},
      {"janact * prod",
       "expr:1:8: type mismatch: * of N and C\njanact * prod\n       ^ near here"},
      {"sales_date + inv_date",
       "expr:1:12: type mismatch: + of D and D\nsales_date + inv_date\n           ^ near "
       "here"},
      {"prod < 3", "expr:1:6: type mismatch: < of C and N\nprod < 3\n     ^ near here"},
      {"flag .and. prod",
       "expr:1:6: type mismatch: .AND. of L and C\nflag .and. prod\n     ^ near here"},
      {"3 $ prod", "expr:1:3: type mismatch: $ of N and C\n3 $ prod\n  ^ near here"},
      {"-prod", "expr:1:1: type mismatch: - of C\n-prod\n^ near here"},
      {"!prod", "expr:1:1: type mismatch: .NOT. of C\n!prod\n^ near here"},
      {"val(janact)", "expr:1:1: type mismatch: VAL of N\nval(janact)\n^ near here"},
      {"substr(udf, '1')",
       "expr:1:1: type mismatch: SUBSTR of C and C\nsubstr(udf, '1')\n^ near here"},
      {"iif(flag, 1, 'a')",
       "expr:1:1: type mismatch: IIF of L, N and C\niif(flag, 1, 'a')\n^ near here"},
      {"iif(1, 1, 2)",
       "expr:1:1: type mismatch: IIF of N, N and N\niif(1, 1, 2)\n^ near here"},
      {"prod plu",
       "expr:1:6: unexpected PLU after the expression\nprod plu\n     ^ near here"},
      {"prod+", "expr:1:6: missing operand before end of text\nprod+\n     ^ near here"},
      {"", "expr:1:1: empty expression\n\n^ near here"},
      {"1234567890123456789012345678901234567890",
       "expr:1:1: number out of range 1234567890123456789012345678901234567890\n"
       "1234567890123456789012345678901234567890\n^ near here"},
      // Names are checked left to right.
      {"abc+xyz", "expr:1:1: unknown field ABC\nabc+xyz\n^ near here"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<Expression> e = Compile(c.text, t_);
    // Fatal, since the checks after it need a failed status to read.
    ASSERT_FALSE(e.ok());
    EXPECT_TRUE(e.status().IsInvalidArgument());
    // The whole message is compared, including the source line and the caret, so any change of
    // wording in the compiler has to be repeated in this table.
    EXPECT_EQ(e.status().message(), c.want);
  }
}

// A text that compiles but is not logical is reported at column 1, as the fault lies in the whole
// expression. A text that does not compile fails here as well.
TEST_F(ExprTest, ConditionsMustBeLogical) {
  Result<Expression> e = CompileCondition("prod", t_);
  ASSERT_FALSE(e.ok());
  EXPECT_EQ(e.status().message(),
            "expr:1:1: condition must be logical, not C\nprod\n^ near here");
  EXPECT_FALSE(CompileCondition("plu+", t_).ok());
}

// The typed forms do not convert: PLU holds 12AB, yet EvalNumber gives 0 and not 12. EvalText
// still clears the output, so a caller that reuses a string does not see the text of an earlier
// record.
TEST_F(ExprTest, TypedEvaluationOfTheWrongTypeGivesBlank) {
  const Expression text = MustCompile("plu");
  EXPECT_FALSE(text.EvalBool(t_));
  EXPECT_TRUE(text.EvalNumber(t_).IsZero());
  EXPECT_TRUE(text.EvalDate(t_).IsBlank());
  std::string out = "old";
  MustCompile("janact").EvalText(t_, &out);
  EXPECT_EQ(out, "");
}

TEST_F(ExprTest, RowValueOfAnotherTypeReadsAsBlank) {
  // A memory variable that changed type after compilation, say.
  t_.SetRaw("JANACT", Value::Char("7"));
  t_.SetRaw("PLU", Num("12"));
  t_.SetRaw("SALES_DATE", Value::Logical(true));
  t_.SetRaw("FLAG", Num("1"));
  // The text "7" is not converted. It reads as the blank number 0, so the sum is 1 and not 8.
  EXPECT_EQ(EvalShown("janact + 1"), "1");
  // The blank text is empty and not padded to the field's 12 characters. The result has 1
  // character, so a fixed width holds only for rows that return C fields at their width.
  EXPECT_EQ(EvalShown("plu + 'x'"), "x");
  EXPECT_EQ(EvalShown("dtos(sales_date)"), "        ");
  EXPECT_EQ(EvalShown("flag"), ".F.");
}

// Default construction is the one way to get this expression, as compiling an empty text is an
// error. Its width of 0 is a fixed length here, not an unknown one.
TEST_F(ExprTest, EmptyExpressionIsEmptyText) {
  const Expression e;
  EXPECT_EQ(e.type(), Type::kChar);
  EXPECT_EQ(e.width(), 0);
  EXPECT_TRUE(e.fixed_width());
  EXPECT_EQ(e.Eval(t_), Value::Char(""));
  EXPECT_EQ(e.Serialize(), "\"\"");
}

// Both the declared width and the evaluated text stop at 65535 characters, so the two agree even
// for huge constant arguments. For 'abc' the cap falls exactly at the end of a copy (21845 * 3 =
// 65535), so that case does not show what happens to a partial one.
TEST_F(ExprTest, TextResultsAreCapped) {
  EXPECT_EQ(MustCompile("space(1000000)").width(), 65535);
  EXPECT_EQ(MustCompile("space(1000000)").Eval(t_).text().size(), 65535u);
  EXPECT_EQ(MustCompile("replicate('abc', 100000)").Eval(t_).text().size(), 65535u);
  EXPECT_EQ(MustCompile("replicate('abc', 100000)").width(), 65535);
  EXPECT_EQ(MustCompile("str(1, 1000000)").Eval(t_).text().size(), 65535u);
}

// Assigning to `a` releases only its own share of the first tree; `b` keeps that tree alive
// together with its own source text, and still yields 30 + 12 = 42 characters.
TEST_F(ExprTest, CopiesShareTheCompiledTree) {
  Expression a = MustCompile("prod+plu");
  const Expression b = a;
  a = MustCompile("janact");
  EXPECT_EQ(b.Eval(t_).text().size(), 42u);
  EXPECT_EQ(b.text(), "prod+plu");
  EXPECT_EQ(a.type(), Type::kNumeric);
}

}  // namespace
}  // namespace vantor::expr
