/*
 * Stores memo texts in a file of equal blocks and reads them back by the number of their first
 * block, where 0 stands for no text. The first 512 bytes hold the header with the next free block.
 * A dBASE IV text has a small header with its length, while the older layout just ends at a 0x1A
 * byte. Append puts new texts at the end and then moves the next free block on; space is not
 * reused.
 */
#include "platform/table/memo.h"

#include <algorithm>

#include "platform/base/coding.h"

namespace vantor::table {
namespace {

constexpr size_t kHeaderBlockBytes = 512;
constexpr size_t kReadChunk = 4096;

// Rounds up, so 513 bytes in blocks of 512 give 2; `b` must not be 0.
uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

// Zero is refused too, which keeps the divisions by the block size valid.
bool PlausibleBlockSize(uint32_t size) {
  return size >= 32 && size <= 32768 && size % 32 == 0;
}

}  // namespace

void MemoHeader::EncodeTo(std::string* dst) const {
  // `dst` may already hold bytes, so the block size is placed relative to this start.
  const size_t start = dst->size();
  PutFixed32(dst, next_free);
  dst->append(kHeaderBlockBytes - 4, '\0');
  if (dbase4) {
    std::string size;
    PutFixed16(&size, static_cast<uint16_t>(block_size));
    dst->replace(start + 20, 2, size);
  }
}

Status MemoHeader::DecodeFrom(std::span<const std::byte> src, bool db4) {
  if (src.size() < 4) {
    return Status::Corruption("the memo file is too short for its header (" +
                              std::to_string(src.size()) + " bytes)");
  }
  dbase4 = db4;
  next_free = DecodeFixed32(src.data());
  block_size = kMemoBlockSize;
  // The size takes bytes 20 and 21; a shorter header or an implausible value leaves the default.
  if (db4 && src.size() >= 22) {
    const uint32_t size = DecodeFixed16(src.data() + 20);
    if (PlausibleBlockSize(size)) block_size = size;
  }
  return Status::Ok();
}

void Db4BlockHeader::EncodeTo(std::string* dst) const {
  // The explicit length is needed because the mark ends in a zero byte.
  dst->append("\xFF\xFF\x08\x00", 4);
  PutFixed32(dst, length);
}

Status Db4BlockHeader::DecodeFrom(std::span<const std::byte> src) {
  if (src.size() < kDb4BlockHeaderSize || ByteAt(src, 0) != 0xFF ||
      ByteAt(src, 1) != 0xFF || ByteAt(src, 2) != 0x08 || ByteAt(src, 3) != 0x00) {
    // Not an error for Read, which then takes the block for a text without a header.
    return Status::NotFound("no dBASE IV block header");
  }
  length = DecodeFixed32(src.data() + 4);
  return Status::Ok();
}

Result<std::unique_ptr<MemoFile>> MemoFile::Open(Env* env, const std::string& path,
                                                 bool read_only, bool dbase4) {
  auto file = env->Open(path, read_only ? OpenMode::kRead : OpenMode::kReadWrite);
  if (!file.ok()) return file.status();
  std::unique_ptr<MemoFile> memo(new MemoFile(std::move(*file), dbase4));
  std::string block0;
  VANTOR_RETURN_IF_ERROR(memo->file_->ReadAt(0, kHeaderBlockBytes, &block0));
  Status s = memo->header_.DecodeFrom(AsBytes(block0), dbase4);
  if (!s.ok()) return Status::Corruption(BaseName(path) + ": " + s.message());
  auto size = memo->file_->Size();
  if (!size.ok()) return size.status();
  const uint64_t in_file =
      std::max<uint64_t>(CeilDiv(*size, memo->header_.block_size),
                         CeilDiv(kHeaderBlockBytes, memo->header_.block_size));
  // The larger of the header's value and the blocks in the file wins, so an append cannot
  // overwrite texts that a stale header does not count. With 512-byte blocks, a 2048-byte file and
  // a header saying 3 give 4.
  memo->header_.next_free = static_cast<uint32_t>(
      std::clamp<uint64_t>(in_file, memo->header_.next_free, 0xFFFFFFFFu));
  return memo;
}

Result<std::unique_ptr<MemoFile>> MemoFile::Create(Env* env, const std::string& path,
                                                   bool dbase4, uint32_t block_size) {
  auto file = env->Open(path, OpenMode::kCreate);
  if (!file.ok()) return file.status();
  std::unique_ptr<MemoFile> memo(new MemoFile(std::move(*file), dbase4));
  memo->header_.dbase4 = dbase4;
  memo->header_.block_size =
      dbase4 && PlausibleBlockSize(block_size) ? block_size : kMemoBlockSize;
  // The first text goes after the 512 header bytes: block 1 for 512-byte blocks, block 16 for
  // 32-byte ones.
  memo->header_.next_free =
      static_cast<uint32_t>(CeilDiv(kHeaderBlockBytes, memo->header_.block_size));
  std::string block0;
  memo->header_.EncodeTo(&block0);
  VANTOR_RETURN_IF_ERROR(memo->file_->WriteAt(0, block0));
  return memo;
}

Result<std::string> MemoFile::ReadDb3(uint64_t offset, uint64_t size) {
  std::string text, chunk;
  while (offset < size) {
    VANTOR_RETURN_IF_ERROR(file_->ReadAt(offset, kReadChunk, &chunk));
    if (chunk.empty()) break;
    // A text ends at its 0x1A; a NUL (zeros padding the gap to a later
    // block, after an unterminated text) ends it too.
    const size_t end = chunk.find_first_of(std::string_view("\x1A\0", 2));
    if (end != std::string::npos) {
      text.append(chunk, 0, end);
      return text;
    }
    text += chunk;
    offset += chunk.size();
  }
  return text;  // no end mark: the text runs to the end of the file
}

Result<std::string> MemoFile::Read(uint32_t block) {
  if (block == 0) return std::string();
  auto size = file_->Size();
  if (!size.ok()) return size.status();
  const uint64_t offset = static_cast<uint64_t>(block) * header_.block_size;
  // A block inside the header is refused as well: with 32-byte blocks, those are 1 to 15.
  if (offset < kHeaderBlockBytes || offset >= *size) {
    return Status::Corruption("memo block " + std::to_string(block) +
                              " is past the end of " + BaseName(path()) + " (" +
                              std::to_string(CeilDiv(*size, header_.block_size)) +
                              " blocks)");
  }
  if (dbase4_) {
    std::string head;
    VANTOR_RETURN_IF_ERROR(file_->ReadAt(offset, kDb4BlockHeaderSize, &head));
    Db4BlockHeader h;
    if (h.DecodeFrom(AsBytes(head)).ok()) {
      // The stored length counts the 8 header bytes; a smaller value gives an empty text.
      const uint64_t want =
          h.length >= kDb4BlockHeaderSize ? h.length - kDb4BlockHeaderSize : 0;
      // Limits a damaged length to what the file still holds after the block header.
      const uint64_t have =
          *size - offset - std::min<uint64_t>(*size - offset, kDb4BlockHeaderSize);
      std::string text;
      VANTOR_RETURN_IF_ERROR(file_->ReadAt(offset + kDb4BlockHeaderSize,
                                           static_cast<size_t>(std::min(want, have)),
                                           &text));
      const size_t end = text.find(kMemoEnd);
      if (end != std::string::npos) text.resize(end);
      return text;
    }
  }
  return ReadDb3(offset, *size);
}

Result<uint32_t> MemoFile::Append(std::string_view text) {
  if (text.empty()) return uint32_t{0};
  // Reading stops at either byte in the older layout, so the text would come back cut short.
  if (text.find_first_of(std::string_view("\x1A\0", 2)) != std::string_view::npos) {
    return Status::InvalidArgument("a memo text cannot hold the bytes 0x00 and 0x1A");
  }
  std::string data;
  if (dbase4_) {
    Db4BlockHeader h;
    h.length = static_cast<uint32_t>(text.size() + kDb4BlockHeaderSize);
    h.EncodeTo(&data);
    data.append(text);
  } else {
    data.append(text);
    data.append(2, kMemoEnd);
  }
  // End marks count too: 511 characters in the older layout make 513 bytes, hence two blocks of
  // 512.
  const uint64_t blocks = CeilDiv(data.size(), header_.block_size);
  if (header_.next_free + blocks > 0xFFFFFFFFu) {
    return Status::IOError(BaseName(path()) + " is full");
  }
  data.resize(blocks * header_.block_size, '\0');
  const uint32_t first = header_.next_free;
  // The text goes in before the header. If the header write fails, the file is already longer, and
  // the next Open steps past these blocks.
  VANTOR_RETURN_IF_ERROR(
      file_->WriteAt(static_cast<uint64_t>(first) * header_.block_size, data));
  header_.next_free = static_cast<uint32_t>(first + blocks);
  std::string next;
  PutFixed32(&next, header_.next_free);
  // Rewrites the first four bytes only, leaving the block size further on as it is.
  VANTOR_RETURN_IF_ERROR(file_->WriteAt(0, next));
  return first;
}

}  // namespace vantor::table
