#include "platform/base/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

TEST(Crc32Test, MatchesStandardCheckValues) {
  EXPECT_EQ(Crc32(""), 0u);
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);  // the published check value
  EXPECT_EQ(Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  // Continuing a checksum equals taking it in one piece.
  EXPECT_EQ(Crc32("56789", Crc32("1234")), Crc32("123456789"));
  EXPECT_EQ(Crc32("", Crc32("1234")), Crc32("1234"));
}

TEST(Crc32Test, Crc32cMatchesTheKnownCheckValue) {
  EXPECT_EQ(Crc32c("123456789"), 0xE3069283u);
  EXPECT_EQ(Crc32c(""), 0u);
  // Continuing a checksum equals taking it in one piece.
  EXPECT_EQ(Crc32c("56789", Crc32c("1234")), Crc32c("123456789"));
  // Long texts are taken several bytes at a time, in streams joined at the
  // end: the same checksum as short pieces give.
  std::string text(100003, '\0');
  uint32_t x = 1;
  for (char& c : text) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  uint32_t pieces = 0;
  for (size_t at = 0; at < text.size(); at += 7) {
    pieces = Crc32c(std::string_view(text).substr(at, 7), pieces);
  }
  EXPECT_EQ(Crc32c(text), pieces);
  EXPECT_EQ(Crc32c(std::string_view(text).substr(5000), Crc32c(text.substr(0, 5000))),
            pieces);
}

}  // namespace
}  // namespace vantor
