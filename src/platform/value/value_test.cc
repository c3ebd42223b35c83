/*
 * Checks that Value equality depends on both the type tag and the content.
 */
#include "platform/value/value.h"

#include <gtest/gtest.h>

namespace vantor::value {
namespace {

TEST(ValueTest, EqualityComparesTypeAndValue) {
  // 150 at scale 2 and 15 at scale 1 are both 1.5.
  EXPECT_EQ(Value::Number(Decimal::FromScaled(150, 2)),
            Value::Number(Decimal::FromScaled(15, 1)));
  EXPECT_NE(Value::Number(Decimal(1)), Value::Number(Decimal(2)));
  // Both hold the same string, so only the type tag separates them.
  EXPECT_NE(Value::Char("ab"), Value::Memo("ab"));
  EXPECT_EQ(Value::FromDate(Date()), Value::FromDate(Date()));
  EXPECT_NE(Value::Logical(true), Value::Logical(false));
  EXPECT_EQ(Value(), Value::Char(""));
}

}  // namespace
}  // namespace vantor::value
