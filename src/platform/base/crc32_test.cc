#include "platform/base/crc32.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(Crc32Test, MatchesStandardCheckValues) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the published check value
  EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

}  // namespace
}  // namespace vantor
