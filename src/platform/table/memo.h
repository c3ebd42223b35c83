// The .DBT memo file of a table: 512-byte blocks, block 0 a header whose
// first four bytes are the next free block, each text in whole blocks from
// the one its record names. dBASE III ends a text with 0x1A 0x1A; dBASE IV
// puts an 8-byte header (FF FF 08 00 + length) in front of it.
// Byte layout and what we tolerate: docs/formats/dbt.md.
//
// Texts are only ever added: a changed memo goes to new blocks at the end,
// so the blocks an existing record names never change under it (a crash
// leaves the old text whole, and the image of a record before a change
// still reads its old text). Pack copies the live texts to a new file.
#ifndef VANTOR_PLATFORM_TABLE_MEMO_H_
#define VANTOR_PLATFORM_TABLE_MEMO_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/table/env.h"

namespace vantor::table {

inline constexpr uint32_t kMemoBlockSize = 512;
inline constexpr char kMemoEnd = 0x1A;
inline constexpr size_t kDb4BlockHeaderSize = 8;

// Block 0 of a memo file.
struct MemoHeader {
  uint32_t next_free = 1;
  // Always 512 for dBASE III; dBASE IV keeps its block size at offset 20.
  uint32_t block_size = kMemoBlockSize;
  bool dbase4 = false;

  // Appends the 512 bytes of block 0: the next free block, for dBASE IV
  // the block size at offset 20, zeros elsewhere.
  void EncodeTo(std::string* dst) const;
  // Corruption when fewer than 4 bytes (a dBASE IV file whose block size
  // reads as nonsense is taken to use 512).
  Status DecodeFrom(std::span<const std::byte> src, bool dbase4);
};

// The 8-byte header in front of a dBASE IV memo text.
struct Db4BlockHeader {
  uint32_t length = 0;  // text bytes + the 8 header bytes

  void EncodeTo(std::string* dst) const;
  // NotFound when the bytes are not FF FF 08 00 (a plain dBASE III text).
  Status DecodeFrom(std::span<const std::byte> src);
};

class MemoFile {
 public:
  // Opens an existing memo file. `dbase4` selects the dBASE IV block form
  // (table version 0x8B). The next free block is taken as the larger of the
  // header's and the file size's, so a crash between writing a text and
  // updating block 0 never lets a later text overwrite it.
  static Result<std::unique_ptr<MemoFile>> Open(Env* env, const std::string& path,
                                                bool read_only, bool dbase4);
  // Creates (or empties) a memo file holding no texts.
  static Result<std::unique_ptr<MemoFile>> Create(Env* env, const std::string& path,
                                                  bool dbase4 = false,
                                                  uint32_t block_size = kMemoBlockSize);

  MemoFile(const MemoFile&) = delete;
  MemoFile& operator=(const MemoFile&) = delete;

  // The text starting at `block` (block 0 is "no memo": the empty text).
  // Corruption when the block lies past the end of the file.
  Result<std::string> Read(uint32_t block);
  // Writes `text` at the end and returns its first block; 0 (no blocks)
  // for the empty text. InvalidArgument when the text holds a 0x1A or NUL
  // byte, either of which ends a text when it is read back.
  Result<uint32_t> Append(std::string_view text);
  Status Sync() { return file_->Sync(); }

  const std::string& path() const { return file_->path(); }
  void set_path(std::string path) { file_->set_path(std::move(path)); }
  bool dbase4() const { return dbase4_; }
  uint32_t block_size() const { return header_.block_size; }
  uint32_t next_free() const { return header_.next_free; }

 private:
  MemoFile(std::unique_ptr<File> file, bool dbase4)
      : file_(std::move(file)), dbase4_(dbase4) {}
  Result<std::string> ReadDb3(uint64_t offset, uint64_t size);

  std::unique_ptr<File> file_;
  bool dbase4_;
  MemoHeader header_;
};

}  // namespace vantor::table

#endif  // VANTOR_PLATFORM_TABLE_MEMO_H_
