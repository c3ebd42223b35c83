/*
 * Checks Decimal's rounding, arithmetic, ordering, limits and text conversions through its public
 * interface, mostly with tables of cases written as text. Operands usually go in through D, which
 * calls Parse, and results come back through ToString, so a mistake in either of those can also
 * fail the arithmetic tests. ToString drops trailing zero decimals, so an expected string pins the
 * value but not the scale stored with it. The tests share no state and can run in any order, and
 * SCOPED_TRACE names the table row that failed.
 */
#include "platform/value/decimal.h"

#include <gtest/gtest.h>

#include <string>

#include "testutil/status_testing.h"

namespace vantor::value {
namespace {

// Test shorthand: the Decimal a number text spells (fails the test when it
// does not parse).
Decimal D(std::string_view text) {
  Result<Decimal> r = Decimal::Parse(text);
  EXPECT_TRUE(r.ok()) << text << ": " << r.status().ToString();
  // A failed parse yields zero instead of dereferencing an error result, so the calling test
  // carries on and reports its other rows too. ASSERT_TRUE can't be used here, because it needs a
  // function that returns void.
  return r.ok() ? *r : Decimal();
}

TEST(DecimalTest, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  struct Case {
    const char* value;
    int decimals;
    const char* expected;
  };
  // Only the first dropped digit decides: 1.004999 to 2 places drops 4999, sees the 4 and stays at
  // 1.00. Negative places work the same way: 49.99 to hundreds has mantissa 4999 and drops four
  // digits, the first of them a 4, which leaves 0. For 7.35 the -40 is raised to -38, and the 40
  // digits to drop exceed the 39 that RoundTo handles, so it returns zero directly.
  const Case kCases[] = {
      {"1.005", 2, "1.01"},
      {"2.675", 2, "2.68"},
      {"-2.5", 0, "-3"},
      {"2.5", 0, "3"},
      {"-2.4", 0, "-2"},
      {"1.004999", 2, "1"},
      {"-1.005", 2, "-1.01"},
      {"0.5", 0, "1"},
      {"-0.4", 0, "0"},
      {"12.345", 5, "12.345"},
      {"1234.5", -1, "1230"},
      {"1235", -1, "1240"},
      {"-1250", -2, "-1300"},
      {"49.99", -2, "0"},
      {"99.995", 2, "100"},
      {"7.35", -40, "0"},
      {"0.000000000000000005", 17, "0.00000000000000001"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.decimals));
    EXPECT_EQ(ROUND(D(c.value), c.decimals).ToString(), c.expected);
  }
  // 3.35 × 2.25 = 7.5375, rounded to whole units.
  EXPECT_EQ(ROUND(D("3.35") * D("2.25"), 0), Decimal(8));
}

TEST(DecimalTest, TruncFloorCeilAbsSign) {
  struct Case {
    const char* value;
    const char* trunc;
    const char* floor;
    const char* ceil;
    const char* abs;
    int sign;
  };
  // Floor and Ceil truncate first and then step by one only if that changed the value. -5.00 is
  // stored as -500 with scale 2 and still compares equal to its truncation -5, so it must not step
  // to -6. -0.001 truncates to a zero without sign, and Floor still gives -1 because it looks at
  // the sign of the original value.
  const Case kCases[] = {
      {"2.7", "2", "2", "3", "2.7", 1}, {"-2.7", "-2", "-3", "-2", "2.7", -1},
      {"5", "5", "5", "5", "5", 1},     {"-5.00", "-5", "-5", "-5", "5", -1},
      {"0", "0", "0", "0", "0", 0},     {"-0.001", "0", "-1", "0", "0.001", -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    const Decimal v = D(c.value);
    EXPECT_EQ(v.Trunc().ToString(), c.trunc);
    EXPECT_EQ(v.Floor().ToString(), c.floor);
    EXPECT_EQ(v.Ceil().ToString(), c.ceil);
    EXPECT_EQ(v.Abs().ToString(), c.abs);
    EXPECT_EQ(v.Sign(), c.sign);
  }
  EXPECT_EQ(D("-12.349").Trunc(2).ToString(), "-12.34");
  // With negative places the digits are cut and the zeros put back: 1299 becomes 12, then 12 ×
  // 10^2.
  EXPECT_EQ(D("1299").Trunc(-2).ToString(), "1200");
}

TEST(DecimalTest, SumsOfCentsStayExact) {
  Decimal sum;
  const Decimal cent = D("0.01");
  for (int i = 0; i < 100000; ++i) sum += cent;
  // The sum keeps the scale of its cents, mantissa 100000 with scale 2, so this also relies on
  // comparison aligning both sides to one scale.
  EXPECT_EQ(sum, Decimal(1000));
  EXPECT_EQ(sum.ToFixed(2), "1000.00");
  EXPECT_EQ(D("0.63") + D("0.63"), D("1.26"));
  EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
  EXPECT_EQ(D("10.00") - D("0.99") - D("9.01"), Decimal());
  // Operands are aligned to two decimals, 110 and 220. The larger magnitude is the subtrahend, so
  // the result is 220 - 110 with the flipped sign of 2.2: -1.10, printed as -1.1.
  EXPECT_EQ((D("1.10") - D("2.2")).ToString(), "-1.1");
}

TEST(DecimalTest, MultipliesExactlyUpToTheMaximumScale) {
  struct Case {
    const char* a;
    const char* b;
    const char* product;
  };
  // Scales add up before rounding: 0.000000001 × 0.0000000015 is 15 at scale 19, and dropping one
  // digit rounds it up to 2 at scale 18. The last row has a 42-digit product at scale 6; four
  // digits go, which leaves 38 digits at scale 2.
  const Case kCases[] = {
      {"12.50", "3", "37.5"},
      {"2.175", "4.2", "9.135"},
      {"-0.25", "0.25", "-0.0625"},
      {"99999999999999999999", "0.000000000000001", "99999.999999999999999"},
      // 36 decimals are rounded half away from zero to 18.
      {"0.000000001", "0.0000000015", "0.000000000000000002"},
      {"-0.000000001", "0.0000000015", "-0.000000000000000002"},
      {"0.333333333333333333", "0.333333333333333333", "0.111111111111111111"},
      {"123456789.123456789", "987654321.987654321",
       "121932631356500531.347203169112635269"},
      // A large product gives up decimals rather than overflow.
      {"123456789012345678.901234", "1000000000000000000",
       "123456789012345678901234000000000000"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " * " + c.b);
    EXPECT_EQ((D(c.a) * D(c.b)).ToString(), c.product);
  }
  // The raw product has scale 36. The text above can't show that the stored scale was brought
  // down, so it is checked directly.
  EXPECT_LE((D("0.333333333333333333") * D("0.333333333333333333")).scale(),
            Decimal::kMaxScale);
}

TEST(DecimalTest, DividesRoundedToTheMaximumScale) {
  struct Case {
    const char* a;
    const char* b;
    const char* quotient;
  };
  // Quotients that fit are rounded on the remainder: 2/3 leaves 666666666666666666 with remainder
  // 2, and twice 2 reaches the divisor 3, so the last digit goes up. The quotient of
  // 200000000000000000000 / 0.000003 has 44 digits at scale 18, so six are dropped and the first
  // of those, a 6, rounds it up at scale 12.
  const Case kCases[] = {
      {"10", "4", "2.5"},
      {"1", "3", "0.333333333333333333"},
      {"2", "3", "0.666666666666666667"},
      {"-2", "3", "-0.666666666666666667"},
      {"9.00", "0.5", "18"},
      {"17.36", "8", "2.17"},
      {"1", "0.000000000000000003", "333333333333333333.333333333333333333"},
      {"100000000000000000000", "3", "33333333333333333333.333333333333333333"},
      // Dividends past 128 bits keep as many decimals as fit, rounded once.
      {"100000000000000000000", "0.000003", "33333333333333333333333333.333333333333"},
      {"200000000000000000000", "0.000003", "66666666666666666666666666.666666666667"},
      {"5", "0", "0"},
      {"0", "7", "0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ((D(c.a) / D(c.b)).ToString(), c.quotient);
  }
}

TEST(DecimalTest, RemainderHasTheSignOfTheDividend) {
  struct Case {
    const char* a;
    const char* b;
    const char* remainder;
  };
  // Both operands are brought to the larger scale and divided as magnitudes, so the divisor's sign
  // has no effect: 7.5 % 2 is 75 % 20 = 15 at scale 1. The row with 26 nines aligns to a 44-digit
  // dividend, more than 128 bits can hold.
  const Case kCases[] = {
      {"27", "10", "7"},
      {"-27", "10", "-7"},
      {"27", "-10", "7"},
      {"7.5", "2", "1.5"},
      {"1.25", "0.5", "0.25"},
      {"300", "256", "44"},
      {"99999999999999999999999999", "0.000000000000000007", "0.000000000000000001"},
      {"5", "0", "0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " % " + c.b);
    EXPECT_EQ((D(c.a) % D(c.b)).ToString(), c.remainder);
  }
}

TEST(DecimalTest, ComparesValuesNotRepresentations) {
  EXPECT_EQ(D("1.50"), D("1.5"));
  EXPECT_EQ(D("-0.00"), Decimal());
  // Magnitudes are compared first, 300 against 299, and the outcome is negated for negative
  // values.
  EXPECT_LT(D("-3"), D("-2.99"));
  EXPECT_LT(D("-0.01"), Decimal());
  EXPECT_GT(D("100"), D("99.999999999999999999"));
  EXPECT_LT(D("99999999999999999999.99"), D("100000000000000000000"));
  EXPECT_NE(D("0.1"), D("0.10000000000000001"));
}

TEST(DecimalTest, SaturatesInsteadOfOverflowing) {
  const Decimal huge = D("99999999999999999999999999999999999999");  // 38 nines
  // The exact sum 10^38 has 39 digits and no decimals to give up, so it saturates.
  EXPECT_EQ(huge + 1, huge);
  EXPECT_EQ(-huge - 1, -huge);
  EXPECT_EQ(huge * huge, huge);
  EXPECT_EQ((huge * -huge), -huge);
  EXPECT_EQ(huge / D("0.001"), huge);
  EXPECT_EQ(huge - huge, Decimal());
  // Decimals give way before the whole part does.
  const Decimal big = D("12345678901234567890123456789012345.678");
  // The product has 39 digits at scale 3; one decimal goes, and it is a zero.
  EXPECT_EQ((big * 10).ToString(), "123456789012345678901234567890123456.78");
  // At scale 4 the sum ends in 6785, 39 digits in all, and the dropped 5 rounds the last kept
  // digit up.
  EXPECT_EQ((big + D("0.0005")).ToString(), "12345678901234567890123456789012345.679");
  EXPECT_EQ((big + D("0.00001")).ToString(), "12345678901234567890123456789012345.678");
}

TEST(DecimalTest, ConvertsToIntegersAndDoubles) {
  EXPECT_EQ(D("-12.99").ToInt64(), -12);
  EXPECT_EQ(D("12.99").ToInt64(), 12);
  // The whole part is clamped while still 128 bits wide; narrowing it first would lose the high
  // bits.
  EXPECT_EQ(D("99999999999999999999").ToInt64(), INT64_MAX);
  EXPECT_EQ(D("-99999999999999999999").ToInt64(), INT64_MIN);
  EXPECT_DOUBLE_EQ(D("2.17").ToDouble(), 2.17);
  EXPECT_DOUBLE_EQ(D("-0.001").ToDouble(), -0.001);
  struct Case {
    double v;
    const char* expected;
  };
  // Only 15 significant digits survive, so the square root of 2 becomes 1.41421356237310 and loses
  // its final zero. 1e20 takes the negative-scale path of FromScaled, 10^14 at scale -6, while
  // 1e-19 lies below half of the smallest step, 10^-18, and becomes zero.
  const Case kCases[] = {
      {0.1, "0.1"},   {1.4142135623730951, "1.4142135623731"},
      {-2.5, "-2.5"}, {1e20, "100000000000000000000"},
      {1e-19, "0"},   {123456.789, "123456.789"},
      {0.0, "0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(Decimal::FromDouble(c.v).ToString(), c.expected);
  }
}

TEST(DecimalTest, PrintsShortestAndFixedText) {
  struct Case {
    const char* value;
    int decimals;
    const char* shortest;
    const char* fixed;
  };
  // Rounding comes before the sign is written, so -0.004 to 2 places is a plain zero and prints
  // without a minus. 18446744073709551616 is 2^64, the first magnitude that needs the 128-bit
  // digit loop.
  const Case kCases[] = {
      {"-12.50", 2, "-12.5", "-12.50"},
      {"3", 0, "3", "3"},
      {"0.001", 3, "0.001", "0.001"},
      {"-3", 2, "-3", "-3.00"},
      {".5", 0, "0.5", "1"},
      {"-0.004", 2, "-0.004", "0.00"},
      {"1234.5678", -2, "1234.5678", "1200"},
      {"98765.4", 1, "98765.4", "98765.4"},
      {"123456789012345678901234567890.125", 2, "123456789012345678901234567890.125",
       "123456789012345678901234567890.13"},
      {"-18446744073709551616", 1, "-18446744073709551616", "-18446744073709551616.0"},
      {"1.5", 20, "1.5", "1.50000000000000000000"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    const Decimal v = D(c.value);
    EXPECT_EQ(v.ToString(), c.shortest);
    EXPECT_EQ(v.ToFixed(c.decimals), c.fixed);
    // ToFixedBefore caps the places at kMaxScale, whereas ToFixed appends the missing zeros, so
    // the row with 20 places would differ.
    if (c.decimals <= Decimal::kMaxScale) {  // the same text without allocating
      char buf[Decimal::kMaxFixedChars];
      char* const end = buf + sizeof buf;
      // The text is written backwards from `end` without a terminating null, so the string has to
      // be built from both pointers.
      EXPECT_EQ(std::string(v.ToFixedBefore(c.decimals, end), end), c.fixed);
    }
  }
}

TEST(DecimalTest, StrRightAlignsOrFillsWithAsterisks) {
  struct Case {
    const char* value;
    int width;
    int decimals;
    const char* expected;
  };
  // The width is checked after rounding: 99999.995 becomes 100000.00, nine characters, and no
  // longer fits in 8. The sign takes a place too, so -10 overflows a width of 2 where -9 fills it
  // exactly.
  const Case kCases[] = {
      {"-0.4", 5, 0, "    0"},
      {"1234.5", 5, 1, "*****"},
      {"1234.5", 6, 1, "1234.5"},
      {"3", 2, 0, " 3"},
      {"100", 2, 0, "**"},
      {"-9", 2, 0, "-9"},
      {"-10", 2, 0, "**"},
      {"12.345", 6, 2, " 12.35"},
      {"-2.5", 6, 0, "    -3"},
      {"0.005", 5, 2, " 0.01"},
      {"-0.004", 5, 2, " 0.00"},
      {"-999.99", 7, 2, "-999.99"},
      {"-1000", 7, 2, "*******"},
      {"1234567.891", 10, 2, "1234567.89"},
      {"12345678.9", 10, 2, "**********"},
      {"42", 12, 0, "          42"},
      {"-42.1", 12, 2, "      -42.10"},
      {"9.99", 8, 2, "    9.99"},
      {"99999.995", 8, 2, "********"},
      {"7", 9, 2, "     7.00"},
      {"5", 0, 0, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.value) + "," + std::to_string(c.width) + "," +
                 std::to_string(c.decimals));
    EXPECT_EQ(STR(D(c.value), c.width, c.decimals), c.expected);
  }
  EXPECT_EQ(STR(D("123")), "       123");  // default width 10, no decimals
  EXPECT_EQ(STR(D("123.6")), "       124");
}

TEST(DecimalTest, ValReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A sign counts only when a digit or a point with digits follows directly, so "- 5" is 0. The
  // scan takes one point and no exponent, which ends "1.2.3" at 1.2 and "1e5" at 1.
  const Case kCases[] = {
      {"12AB", "12"},
      {"AB", "0"},
      {"000000001234", "1234"},
      {"-0000000250", "-250"},
      {"5#", "5"},
      {"  3.75xyz", "3.75"},
      {".", "0"},
      {"-", "0"},
      {"+5", "5"},
      {"", "0"},
      {"  -3.5x", "-3.5"},
      {".25", "0.25"},
      {"7.", "7"},
      {"1.2.3", "1.2"},
      {"- 5", "0"},
      {"12 34", "12"},
      {"1e5", "1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(VAL(c.text).ToString(), c.expected);
  }
  // Too many digits for a Decimal: the largest one of that sign.
  const std::string nines(38, '9');
  EXPECT_EQ(VAL("-" + std::string(45, '9')).ToString(), "-" + nines);
}

TEST(DecimalTest, ParseAcceptsFieldTextAndRoundsLongFractions) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Decimals after the 19th are cut before rounding, since the 19th alone decides:
  // 1.99999999999999999999999 keeps 19 nines and rounds up to 2. The last row has 30 whole and 9
  // decimal digits, one too many, so its final 9 is rounded away.
  const Case kCases[] = {
      {"  -12.50", "-12.5"},
      {"3.", "3"},
      {".5", "0.5"},
      {"      ", "0"},
      {"", "0"},
      {"+7 ", "7"},
      {"0000.000", "0"},
      {"-0", "0"},
      {"0.0000000000000000015", "0.000000000000000002"},
      {"1.99999999999999999999999", "2"},
      {"123456789012345678901234567890.123456789",
       "123456789012345678901234567890.12345679"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<Decimal> r = Decimal::Parse(c.text);
    // Stops the test here on an error, because the next line dereferences the result.
    ASSERT_OK(r.status());
    EXPECT_EQ(r->ToString(), c.expected);
    EXPECT_TRUE(Decimal::Parses(c.text));
  }
  EXPECT_TRUE(Decimal::Parses(std::string(45, '0') + "1"));  // leading zeros don't count
}

TEST(DecimalTest, ParseRejectsOtherTextWithThePosition) {
  struct Case {
    const char* text;
    const char* position;  // 1-based, as the message gives it
  };
  // Blanks count towards the position: in "  1 2" the scan ends after the 1, the blank is skipped
  // and the 2 is the fifth character. Without any digit, the position is the one after the sign or
  // point, so "-" reports 2 although the text has one character.
  const Case kCases[] = {
      {"12x", "position 3"},        {"  1 2", "position 5"}, {"-", "position 2"},
      {".", "position 2"},          {" - 5", "position 3"},  {"1.2.3", "position 4"},
      {"**********", "position 1"}, {"1e5", "position 2"},   {"abc", "position 1"},
      {"1,000", "position 2"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<Decimal> r = Decimal::Parse(c.text);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.status().IsInvalidArgument());
    EXPECT_NE(r.status().message().find(c.position), std::string::npos)
        << r.status().message();
    EXPECT_FALSE(Decimal::Parses(c.text));
  }
  // Whole digits can't be rounded away as decimals can, so a 39th one is an error here, where VAL
  // saturates.
  Result<Decimal> too_long = Decimal::Parse(std::string(39, '1'));
  EXPECT_TRUE(too_long.status().IsInvalidArgument());
  EXPECT_FALSE(Decimal::Parses(std::string(39, '1')));
}

TEST(DecimalTest, FromScaledBuildsAndNormalises) {
  EXPECT_EQ(Decimal::FromScaled(1005, 3).ToString(), "1.005");
  EXPECT_EQ(Decimal::FromScaled(-5, 1).ToString(), "-0.5");
  EXPECT_EQ(Decimal::FromScaled(12, 0) + 1, Decimal(13));
  // Scale 19 is one past the maximum, so the 5 of 15 is dropped and rounds the 1 up to 2 at scale
  // 18.
  EXPECT_EQ(Decimal::FromScaled(15, 19).ToString(), "0.000000000000000002");
}

}  // namespace
}  // namespace vantor::value
