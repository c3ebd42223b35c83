/*
 * Encodes index headers and whole files in memory, decodes them again and compares the results.
 * The tests cover the header alone, a change to its state byte after encoding, and a file with
 * entries.
 */
#include "platform/index/format.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "testutil/status_testing.h"

namespace vantor::index {
namespace {

// The span points into `s`, so the string must outlive it and any view decoded from it.
std::span<const std::byte> Bytes(const std::string& s) {
  return std::as_bytes(std::span(s));
}

TEST(FormatTest, HeaderRoundTrips) {
  IndexHeader unique_char;
  unique_char.key_type = KeyType::kChar;
  unique_char.key_length = 22;
  unique_char.unique = true;
  unique_char.expr_text = "supplier";
  unique_char.entry_count = 7;
  unique_char.entry_crc = 0xDEADBEEF;
  IndexHeader dirty_number;
  dirty_number.key_type = KeyType::kNumeric;
  dirty_number.key_length = kNumericKeyLength;
  dirty_number.dirty = true;
  dirty_number.expr_text = "descend(ytdgross)";
  // No entries follow the header in this test. DecodeFrom() does not compare the count with the
  // input size, so a made-up number passes.
  dirty_number.entry_count = 100000;
  IndexHeader empty_date;
  empty_date.key_type = KeyType::kDate;
  empty_date.key_length = kDateKeyLength;
  const IndexHeader kCases[] = {unique_char, dirty_number, empty_date};
  for (const IndexHeader& h : kCases) {
    SCOPED_TRACE(h.expr_text);
    std::string bytes;
    h.EncodeTo(&bytes);
    EXPECT_EQ(bytes.size(), h.encoded_size());
    EXPECT_EQ(bytes.substr(0, kMagic.size()), kMagic);
    IndexHeader back;
    ASSERT_OK(back.DecodeFrom(Bytes(bytes)));
    EXPECT_EQ(back, h);
  }
}

// Only the state byte may change in place: the header checksum skips it.
TEST(FormatTest, StateByteIsOutsideTheHeaderChecksum) {
  IndexHeader h;
  h.expr_text = "plu";
  h.key_length = 12;
  std::string bytes;
  h.EncodeTo(&bytes);
  // The byte is changed without recomputing the checksum, so decoding succeeds only if the sum
  // treats dirty and clean alike.
  bytes[kStateOffset] = static_cast<char>(kStateDirty);
  IndexHeader back;
  ASSERT_OK(back.DecodeFrom(Bytes(bytes)));
  EXPECT_TRUE(back.dirty);
}

TEST(FormatTest, FileRoundTripsWithEntries) {
  IndexHeader h;
  h.expr_text = "plu";
  h.key_length = 2;
  // The explicit length 6 keeps the zero bytes, at which a plain literal would end. Each entry is
  // a two-byte key and a big-endian record number: AA with 1, then AB with 2.
  const std::string entries = std::string("AA\0\0\0\1", 6) + std::string("AB\0\0\0\2", 6);
  const std::string file = EncodeIndexFile(h, entries);
  IndexHeader back;
  std::string_view back_entries;
  ASSERT_OK(DecodeIndexFile(Bytes(file), &back, &back_entries));
  EXPECT_EQ(back.entry_count, 2u);
  EXPECT_EQ(back.entry_crc, Crc32c(entries));
  EXPECT_EQ(back_entries, entries);
}

}  // namespace
}  // namespace vantor::index
