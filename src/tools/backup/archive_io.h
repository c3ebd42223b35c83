// Reading and writing gzip-compressed tar archives (libarchive): plain
// files only, one after the other, their data streamed in pieces.
#ifndef VANTOR_TOOLS_BACKUP_ARCHIVE_IO_H_
#define VANTOR_TOOLS_BACKUP_ARCHIVE_IO_H_

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/base/status.h"

struct archive;

namespace vantor::backup {

// What the header of a member says.
struct MemberHeader {
  std::string name;
  bool regular = true;  // false for folders, links, devices
  uint64_t size = 0;
  uint32_t mode = 0644;  // permission bits
  time_t mtime = 0;
};

// Writes an archive to an open file descriptor (not closed here). Every
// error names `label` (the archive's file).
class ArchiveWriter {
 public:
  static Result<ArchiveWriter> Open(int fd, std::string label);
  ArchiveWriter(ArchiveWriter&& o) noexcept;
  ArchiveWriter& operator=(ArchiveWriter&&) = delete;
  ArchiveWriter(const ArchiveWriter&) = delete;
  ~ArchiveWriter();

  // Starts a member of `header.size` bytes; WriteData must then give
  // exactly that many.
  Status BeginMember(const MemberHeader& header);
  Status WriteData(std::string_view bytes);
  // Writes the end of the archive and flushes the compressor.
  Status Close();

 private:
  ArchiveWriter(archive* a, std::string label) : a_(a), label_(std::move(label)) {}
  Status Error(std::string_view what) const;
  archive* a_;
  std::string label_;
};

// Reads an archive file member by member.
class ArchiveReader {
 public:
  static Result<ArchiveReader> Open(const std::string& path);
  ArchiveReader(ArchiveReader&& o) noexcept;
  ArchiveReader& operator=(ArchiveReader&&) = delete;
  ArchiveReader(const ArchiveReader&) = delete;
  ~ArchiveReader();

  // The next member's header into *header; false at the end of the
  // archive. Corruption when the archive cannot be read.
  Result<bool> Next(MemberHeader* header);
  // The next piece of the current member's data into *out; empty at its
  // end. Corruption, naming the member, when it cannot be read.
  Status ReadData(std::string* out);

 private:
  ArchiveReader(archive* a, std::string path) : a_(a), path_(std::move(path)) {}
  archive* a_;
  std::string path_;
  std::string member_;
};

}  // namespace vantor::backup

#endif  // VANTOR_TOOLS_BACKUP_ARCHIVE_IO_H_
