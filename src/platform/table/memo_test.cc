/*
 * Tests the memo file mostly through real files in a scratch directory; only the header block is
 * checked purely in memory. The round-trip tests write with Append and read back with Read, in one
 * case through a second MemoFile opened on the same path. Others lay out the bytes by hand, to
 * cover a lagging header, missing end bytes and the dBASE IV block form. Block arithmetic is
 * checked through next_free() and the raw bytes of the file.
 */
#include "platform/table/memo.h"

#include <gtest/gtest.h>

#include "platform/base/coding.h"
#include "platform/table/table_testing.h"
#include "testutil/status_testing.h"

namespace vantor::table {
namespace {

using namespace vantor::table::testing;  // NOLINT

// Letters with a CR LF pair at positions 48 and 49 of each 50 bytes. The result holds neither 0x1A
// nor NUL, so Append accepts it at any size.
std::string Sample(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i)
    s.push_back(i % 50 == 48   ? '\r'
                : i % 50 == 49 ? '\n'
                               : static_cast<char>('a' + i % 26));
  return s;
}

TEST(MemoTest, HeaderBlockRoundTrips) {
  MemoHeader h;
  h.next_free = 0x01020304;
  std::string bytes;
  h.EncodeTo(&bytes);
  ASSERT_EQ(bytes.size(), 512u);
  // The next free block is stored with its lowest byte first.
  EXPECT_EQ(bytes.substr(0, 4), "\x04\x03\x02\x01");
  MemoHeader back;
  ASSERT_OK(back.DecodeFrom(AsBytes(bytes), false));
  EXPECT_EQ(back.next_free, 0x01020304u);
  EXPECT_EQ(back.block_size, 512u);

  MemoHeader db4;
  db4.dbase4 = true;
  db4.block_size = 64;
  bytes.clear();
  db4.EncodeTo(&bytes);
  ASSERT_OK(back.DecodeFrom(AsBytes(bytes), true));
  EXPECT_EQ(back.block_size, 64u);
  EXPECT_TRUE(back.DecodeFrom(AsBytes("ab"), false).IsCorruption());
}

TEST(MemoTest, TextsOfEverySizeRoundTripInWholeBlocks) {
  ScratchDir dir;
  const std::string path = dir / "T.DBT";
  auto memo = MemoFile::Create(Env::Default(), path);
  ASSERT_OK(memo.status());
  struct Case {
    size_t size;
    uint32_t blocks;  // text plus 0x1A 0x1A in 512-byte blocks
  };
  // The two end bytes decide the edges: 510 + 2 fills one block exactly, 511 + 2 = 513 needs a
  // second, and 5000 + 2 = 5002 needs ten.
  const Case kCases[] = {{0, 0},   {1, 1},   {510, 1},  {511, 2},
                         {512, 2}, {513, 2}, {5000, 10}};
  std::vector<std::pair<uint32_t, std::string>> written;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    const uint32_t before = (*memo)->next_free();
    auto block = (*memo)->Append(Sample(c.size));
    ASSERT_OK(block.status());
    EXPECT_EQ((*memo)->next_free() - before, c.blocks);
    EXPECT_EQ(*block, c.size == 0 ? 0u : before);
    written.emplace_back(*block, Sample(c.size));
  }
  ASSERT_OK((*memo)->Sync());
  // Destroys the MemoFile, and with it its File, before the bytes are read from disk.
  memo->reset();
  const std::string bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes.size() % 512, 0u);
  // The empty text took no block, so the 1-byte text is in block 1 at offset 512 and its end bytes
  // start at 513.
  EXPECT_EQ(bytes.substr(512 + 1, 2), "\x1A\x1A");  // after the 1-byte text
  auto again = MemoFile::Open(Env::Default(), path, true, false);
  ASSERT_OK(again.status());
  for (const auto& [block, text] : written) {
    SCOPED_TRACE(text.size());
    auto read = (*again)->Read(block);
    ASSERT_OK(read.status());
    EXPECT_EQ(*read, text);
  }
}

TEST(MemoTest, ReadRefusesBlocksPastTheEnd) {
  ScratchDir dir;
  const std::string path = dir / "T.DBT";
  auto memo = MemoFile::Create(Env::Default(), path);
  ASSERT_OK(memo.status());
  ASSERT_OK((*memo)->Append("hello").status());
  // "hello" fills block 1, so with the header block the file has 2 blocks.
  auto r = (*memo)->Read(9);
  EXPECT_TRUE(r.status().IsCorruption());
  EXPECT_EQ(r.status().message(), "memo block 9 is past the end of T.DBT (2 blocks)");
}

TEST(MemoTest, AppendRefusesTheEndByte) {
  ScratchDir dir;
  auto memo = MemoFile::Create(Env::Default(), dir / "T.DBT");
  ASSERT_OK(memo.status());
  // The literal is split because a "b" straight after \x1A would be read as another hex digit.
  auto r =
      (*memo)->Append(std::string("a\x1A"
                                  "b"));
  EXPECT_TRUE(r.status().IsInvalidArgument());
  EXPECT_EQ((*memo)->next_free(), 1u);
}

TEST(MemoTest, ReadsTextsOtherToolsWrote) {
  ScratchDir dir;
  const std::string path = dir / "T.DBT";
  // A dBASE III file whose header lags behind its texts, one text ended by
  // a single 0x1A and one by nothing at all, not padded to a block; an
  // unterminated text also ends at a NUL byte (the gap before a later
  // block).
  std::string bytes(512, '\0');
  bytes[0] = 1;
  bytes += std::string("one\x1Atrailing junk", 17);
  bytes.resize(1024, '\0');
  // The file is now 1024 + 15 = 1039 bytes, which reaches into a third block. Open therefore has
  // to start new texts at block 3, although the header says 1.
  bytes += "two without end";
  WriteFileBytes(path, bytes);
  auto memo = MemoFile::Open(Env::Default(), path, false, false);
  ASSERT_OK(memo.status());
  EXPECT_EQ((*memo)->Read(1).value(), "one");
  EXPECT_EQ((*memo)->Read(2).value(), "two without end");
  EXPECT_EQ((*memo)->next_free(), 3u);  // never overwrites text 2
  auto block = (*memo)->Append("three");
  ASSERT_OK(block.status());
  EXPECT_EQ(*block, 3u);
  EXPECT_EQ((*memo)->Read(2).value(), "two without end");
}

TEST(MemoTest, ReadsAndWritesDbase4Blocks) {
  ScratchDir dir;
  const std::string path = dir / "T.DBT";
  std::string bytes(512, '\0');
  bytes[0] = 2;
  bytes[20] = 0x00;  // block size 512 at offset 20
  bytes[21] = 0x02;
  std::string block;
  Db4BlockHeader h;
  // The text is 10 bytes and the 0x1A after it is counted too, so Read has to drop that end byte
  // although the length covers it.
  h.length = 8 + 11;
  h.EncodeTo(&block);
  block += "hello\r\nIV!";
  block += '\x1A';  // some writers still add an end byte
  block.resize(512, '\0');
  WriteFileBytes(path, bytes + block);
  auto memo = MemoFile::Open(Env::Default(), path, false, true);
  ASSERT_OK(memo.status());
  EXPECT_EQ((*memo)->Read(1).value(), "hello\r\nIV!");
  auto b = (*memo)->Append(Sample(600));
  ASSERT_OK(b.status());
  EXPECT_EQ(*b, 2u);
  EXPECT_EQ((*memo)->Read(2).value(), Sample(600));
  const std::string after = ReadFileBytes(path);
  EXPECT_EQ(after.substr(1024, 4), std::string("\xFF\xFF\x08\x00", 4));
  // Block 2 starts at 1024 and its length field at 1028: 600 text bytes + 8 header bytes = 608.
  EXPECT_EQ(DecodeFixed32(AsBytes(after).data() + 1028), 608u);
}

}  // namespace
}  // namespace vantor::table
