// Fixtures for the table tests: a scratch directory, byte-level edits of
// files, and an Env whose writes fail on demand.
#ifndef VANTOR_PLATFORM_TABLE_TABLE_TESTING_H_
#define VANTOR_PLATFORM_TABLE_TABLE_TESTING_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/table/dbf_format.h"
#include "platform/table/env.h"
#include "platform/value/value.h"
#include "testutil/scratch_dir_testing.h"

namespace vantor::table::testing {

using vantor::testing::ScratchDir;

using vantor::testing::ReadFileBytes;

// Binary mode keeps CR LF pairs and 0x1A bytes exactly as given, which the text import tests
// depend on. An existing file is replaced whole, never appended to.
inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Rewrites the whole file with one byte changed, so its length stays the same. The offset must lie
// inside the file; a failed ASSERT returns from this helper only, and the calling test runs on
// with a recorded failure.
inline void SetByte(const std::string& path, size_t offset, char byte) {
  std::string b = ReadFileBytes(path);
  ASSERT_LT(offset, b.size());
  b[offset] = byte;
  WriteFileBytes(path, b);
}

// Overwrites rather than inserts: the run replaced is as long as `bytes`. In an 8-byte file, 3
// bytes at offset 5 are accepted (8 <= 8), while at offset 6 they are refused (9 > 8).
inline void SetBytes(const std::string& path, size_t offset, const std::string& bytes) {
  std::string b = ReadFileBytes(path);
  ASSERT_LE(offset + bytes.size(), b.size());
  b.replace(offset, bytes.size(), bytes);
  WriteFileBytes(path, b);
}

// A `size` beyond the current length grows the file with zero bytes instead. A missing file makes
// resize_file throw.
inline void TruncateFile(const std::string& path, size_t size) {
  std::filesystem::resize_file(path, size);
}

// Passes everything to the POSIX Env, but once `fail_after_bytes` bytes
// have been written every further write fails (the one crossing the limit
// writes its first part only, as a full disk would).
class FaultyEnv : public Env {
 public:
  // The limit is a total over all files opened through this Env, not one per file.
  int64_t fail_after_bytes = -1;  // -1: never fail
  // Grows even while no limit is set, and overwriting the same offset counts again. Truncating or
  // removing a file does not lower it.
  int64_t written = 0;

  // The returned file keeps a plain pointer to this Env for its counters, so the Env must outlive
  // every file it opened.
  Result<std::unique_ptr<File>> Open(const std::string& path, OpenMode mode) override {
    auto f = Env::Default()->Open(path, mode);
    if (!f.ok()) return f.status();
    return std::unique_ptr<File>(new FaultyFile(this, std::move(*f)));
  }
  Status Rename(const std::string& a, const std::string& b) override {
    return Env::Default()->Rename(a, b);
  }
  Status Remove(const std::string& p) override { return Env::Default()->Remove(p); }
  Status SyncDir(const std::string& d) override { return Env::Default()->SyncDir(d); }
  bool Exists(const std::string& p) override { return Env::Default()->Exists(p); }
  Result<std::vector<std::string>> ListDir(const std::string& d) override {
    return Env::Default()->ListDir(d);
  }

 private:
  class FaultyFile : public File {
   public:
    // The File base is built before the members, so path() is read while `base` still owns the
    // file.
    FaultyFile(FaultyEnv* env, std::unique_ptr<File> base)
        : File(base->path()), env_(env), base_(std::move(base)) {}
    Status ReadAt(uint64_t o, size_t n, std::string* out) override {
      return base_->ReadAt(o, n, out);
    }
    Status WriteAt(uint64_t o, std::string_view data) override {
      if (env_->fail_after_bytes >= 0) {
        const int64_t room = env_->fail_after_bytes - env_->written;
        // With a limit of 100 and 90 written, a 25-byte write has room for 10: those 10 go out,
        // the count becomes 100 and the call fails. The next non-empty write finds no room and
        // writes nothing.
        if (room < static_cast<int64_t>(data.size())) {
          if (room > 0) {
            (void)base_->WriteAt(o, data.substr(0, static_cast<size_t>(room)));
            env_->written += room;
          }
          return Status::IOError("injected write failure on " + path());
        }
      }
      env_->written += static_cast<int64_t>(data.size());
      return base_->WriteAt(o, data);
    }
    Result<uint64_t> Size() override { return base_->Size(); }
    Status Truncate(uint64_t s) override { return base_->Truncate(s); }
    Status Sync() override { return base_->Sync(); }
    Status TryLock(bool e) override { return base_->TryLock(e); }

   private:
    FaultyEnv* env_;
    std::unique_ptr<File> base_;
  };
};

inline Field C(std::string name, int width) {
  return {std::move(name), value::Type::kChar, width, 0};
}
inline Field N(std::string name, int width, int decimals) {
  return {std::move(name), value::Type::kNumeric, width, decimals};
}
inline Field D(std::string name) { return {std::move(name), value::Type::kDate, 8, 0}; }
inline Field L(std::string name) {
  return {std::move(name), value::Type::kLogical, 1, 0};
}
inline Field M(std::string name) { return {std::move(name), value::Type::kMemo, 10, 0}; }

inline value::Value Text(std::string s) { return value::Value::Char(std::move(s)); }
// The text must parse as a number, since the result is taken without a check.
inline value::Value Num(std::string_view s) {
  return value::Value::Number(value::Decimal::Parse(s).value());
}
inline value::Value Day(int y, int m, int d) {
  return value::Value::FromDate(*value::Date::FromYmd(y, m, d));
}
inline value::Value Bool(bool b) { return value::Value::Logical(b); }

}  // namespace vantor::table::testing

#endif  // VANTOR_PLATFORM_TABLE_TABLE_TESTING_H_
