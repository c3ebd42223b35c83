/*
 * Checks that encoded keys sort as their values do and that unsuitable arguments are refused. The
 * ordering tests walk a list written in ascending order and compare each key with the one before
 * it, so a failure points at a neighbouring pair. They compare with std::string, which orders
 * bytes as unsigned and counts zero bytes like others, and so agrees with memcmp for keys of equal
 * length. NumKey, Num and DateKey unwrap results for the tests.
 */
#include "platform/index/key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "testutil/status_testing.h"

namespace vantor::index {
namespace {

using value::Date;
using value::Decimal;
using value::Value;

std::string NumKey(const Decimal& d) {
  Result<std::string> k =
      EncodeKey(Value::Number(d), KeyType::kNumeric, kNumericKeyLength);
  // EXPECT is used because ASSERT macros need a function returning void. After a failure the empty
  // string stands in for the key, so the test runs on.
  EXPECT_TRUE(k.ok()) << k.status().ToString();
  return k.ok() ? *k : std::string();
}

Decimal Num(const char* text) {
  Result<Decimal> d = Decimal::Parse(text);
  EXPECT_TRUE(d.ok()) << text;
  return d.ok() ? *d : Decimal();
}

std::string DateKey(const Date& d) {
  Result<std::string> k = EncodeKey(Value::FromDate(d), KeyType::kDate, kDateKeyLength);
  EXPECT_TRUE(k.ok()) << k.status().ToString();
  return k.ok() ? *k : std::string();
}

TEST(KeyTest, NumericKeysSortByValueNegativesFirst) {
  // The list pairs values that a weaker encoding would confuse: 9.99 and 10 sort the other way as
  // text, -12.5 and -12.05 need fractions scaled to equal width, and the 20-digit outer values
  // exceed 64 bits.
  const char* kAscending[] = {
      "-99999999999999999999",
      "-1000000",
      "-12.5",
      "-12.05",
      "-1",
      "-0.5",
      "-0.000000000000000001",
      "0",
      "0.000000000000000001",
      "0.001",
      "0.5",
      "1",
      "1.05",
      "1.5",
      "9.99",
      "10",
      "12",
      "100",
      "99999999999999999999",
  };
  std::string prev;
  for (const char* text : kAscending) {
    SCOPED_TRACE(text);
    const std::string key = NumKey(Num(text));
    EXPECT_EQ(key.size(), static_cast<size_t>(kNumericKeyLength));
    // The first value has no predecessor to compare with.
    if (!prev.empty()) {
      EXPECT_LT(prev, key);
    }
    prev = key;
  }
}

// A descending order hands over the negated value: the order reverses.
TEST(KeyTest, NegatedNumericKeysSortInReverse) {
  const char* kAscending[] = {"-12.5", "-1", "0", "0.25", "3", "1000.75"};
  std::string prev;
  for (const char* text : kAscending) {
    SCOPED_TRACE(text);
    // The values encoded are 12.5, 1, 0, -0.25, -3 and -1000.75, so each key must be smaller than
    // the last, across the change of sign too.
    const std::string key = NumKey(-Num(text));
    if (!prev.empty()) {
      EXPECT_GT(prev, key);
    }
    prev = key;
  }
}

TEST(KeyTest, EqualNumbersOfDifferentScaleGiveOneKey) {
  // Both become whole 1 and fraction 5 * 10^17, from 50 * 10^16 and 5 * 10^17.
  EXPECT_EQ(NumKey(Decimal::FromScaled(150, 2)), NumKey(Decimal::FromScaled(15, 1)));
  EXPECT_EQ(NumKey(Decimal::FromScaled(-7000, 3)), NumKey(Decimal(-7)));
  // A negated zero must keep the sign byte 0x01, or zero would have two keys.
  EXPECT_EQ(NumKey(-Decimal()), NumKey(Decimal()));
}

TEST(KeyTest, ExtremeMantissasKeepTheirOrder) {
  // 2^126 is about 8.5 * 10^37. Even at scale 18 its whole part is about 8.5 * 10^19, more than 64
  // bits hold, so both scales exercise the upper half of the 16-byte field.
  const __int128 big = (static_cast<__int128>(1) << 126);
  const Decimal kAscending[] = {
      Decimal::FromScaled(-big, 0), Decimal::FromScaled(-big, 18),
      Decimal::FromScaled(-1, 18),  Decimal::FromScaled(1, 18),
      Decimal::FromScaled(big, 18), Decimal::FromScaled(big, 0),
  };
  for (size_t i = 1; i < std::size(kAscending); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(NumKey(kAscending[i - 1]), NumKey(kAscending[i]));
  }
}

TEST(KeyTest, CharKeysArePaddedOrCutSearchKeysAreNot) {
  struct Case {
    std::string text;
    int length;
    std::string key;
    std::string search;
  };
  // The cases cover text shorter than, longer than and exactly as long as the key, empty text,
  // whose search key is empty too, and bytes above 0x7F, which must pass through unchanged.
  const Case kCases[] = {
      {"12", 12, "12          ", "12"},
      {"ABCDEFG", 3, "ABC", "ABC"},
      {"", 4, "    ", ""},
      {"12          ", 12, "12          ", "12          "},
      {"\x82t\xE9", 4, "\x82t\xE9 ", "\x82t\xE9"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    Result<std::string> key = EncodeKey(Value::Char(c.text), KeyType::kChar, c.length);
    ASSERT_OK(key.status());
    EXPECT_EQ(*key, c.key);
    Result<std::string> search =
        EncodeSearchKey(Value::Char(c.text), KeyType::kChar, c.length);
    ASSERT_OK(search.status());
    EXPECT_EQ(*search, c.search);
  }
  // Memo text indexes as text.
  Result<std::string> memo = EncodeKey(Value::Memo("ab"), KeyType::kChar, 3);
  ASSERT_OK(memo.status());
  EXPECT_EQ(*memo, "ab ");
}

TEST(KeyTest, CharKeysCompareByteWise) {
  // Upper case before lower case, code page 437 letters after ASCII.
  const char* kAscending[] = {"ABC", "ABD", "Z", "a", "z", "\x80", "\xE9"};
  std::string prev;
  for (const char* text : kAscending) {
    SCOPED_TRACE(text);
    Result<std::string> key = EncodeKey(Value::Char(text), KeyType::kChar, 5);
    ASSERT_OK(key.status());
    if (!prev.empty()) {
      EXPECT_LT(prev, *key);
    }
    prev = *key;
  }
}

TEST(KeyTest, DateKeysAreChronologicalBlankFirst) {
  // The neighbours 31 December 1999 and 1 January 2000 are one day apart, so their keys must
  // differ by the smallest step. The blank date has to stay below even the first day of year 1.
  const Date kAscending[] = {
      Date(),
      *Date::FromYmd(1, 1, 1),
      *Date::FromYmd(1999, 12, 31),
      *Date::FromYmd(2000, 1, 1),
      *Date::FromYmd(2000, 2, 29),
      *Date::FromYmd(2024, 3, 1),
      *Date::FromYmd(9999, 12, 31),
  };
  std::string prev;
  for (size_t i = 0; i < std::size(kAscending); ++i) {
    SCOPED_TRACE(i);
    const std::string key = DateKey(kAscending[i]);
    EXPECT_EQ(key.size(), static_cast<size_t>(kDateKeyLength));
    // Tests the index, not whether prev is empty, so the blank date's key is compared as well.
    if (i > 0) {
      EXPECT_LT(prev, key);
    }
    prev = key;
  }
  Result<std::string> search =
      EncodeSearchKey(Value::FromDate(kAscending[3]), KeyType::kDate, kDateKeyLength);
  ASSERT_OK(search.status());
  // Dates have no shortened search form: the seek key equals the stored one.
  EXPECT_EQ(*search, DateKey(kAscending[3]));
}

TEST(KeyTest, RefusesWrongTypesAndLengths) {
  struct Case {
    Value v;
    KeyType type;
    int length;
    std::string message;
  };
  // Each case breaks one rule only, so the expected message shows which check refused it. The type
  // cases use valid lengths, and the lengths 0 and 256 lie just outside the range for C keys.
  const Case kCases[] = {
      {Value::Number(Decimal(1)), KeyType::kChar, 10,
       "a value of type N cannot be a C key"},
      {Value::Char("1"), KeyType::kNumeric, kNumericKeyLength,
       "a value of type C cannot be a N key"},
      {Value::Logical(true), KeyType::kDate, kDateKeyLength,
       "a value of type L cannot be a D key"},
      {Value::Char("x"), KeyType::kChar, 0, "bad key length 0 for a C key"},
      {Value::Char("x"), KeyType::kChar, kMaxCharKeyLength + 1,
       "bad key length 256 for a C key"},
      {Value::Number(Decimal(1)), KeyType::kNumeric, 8, "bad key length 8 for a N key"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.message);
    Result<std::string> key = EncodeKey(c.v, c.type, c.length);
    ASSERT_FALSE(key.ok());
    EXPECT_TRUE(key.status().IsInvalidArgument());
    EXPECT_EQ(key.status().message(), c.message);
    // EncodeSearchKey checks C keys itself and leaves N and D keys to EncodeKey, so both routes
    // have to refuse.
    EXPECT_FALSE(EncodeSearchKey(c.v, c.type, c.length).ok());
  }
}

}  // namespace
}  // namespace vantor::index
