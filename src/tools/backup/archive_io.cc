/*
 * Wraps libarchive's write and read handles in two move-only classes that report failures as
 * Status. A writer goes through Open, then BeginMember and WriteData for each member, then Close;
 * a reader goes through Open, then Next for a header and ReadData until it gives an empty piece.
 * Each object owns one handle, which its destructor frees, and a moved-from object holds null.
 * Error texts are read from that handle, so they must be built before it is freed.
 */
#include "tools/backup/archive_io.h"

#include <archive.h>
#include <archive_entry.h>

#include <utility>

namespace vantor::backup {
namespace {

constexpr size_t kPiece = 1 << 16;

// libarchive gives null when it has no text for a failure, and null must not reach std::string.
std::string ErrorText(archive* a) {
  const char* text = archive_error_string(a);
  return text != nullptr ? text : "unknown error";
}

}  // namespace

Result<ArchiveWriter> ArchiveWriter::Open(int fd, std::string label) {
  archive* a = archive_write_new();
  if (a == nullptr) return Status::IOError("out of memory for " + label);
  // The handle gets its owner before the setup calls, so the early return below frees it too.
  ArchiveWriter writer(a, std::move(label));
  // pax-restricted: plain ustar headers, which every tar reads, and an
  // extended header only for what ustar cannot hold (a long name).
  if (archive_write_add_filter_gzip(a) != ARCHIVE_OK ||
      archive_write_set_format_pax_restricted(a) != ARCHIVE_OK ||
      archive_write_open_fd(a, fd) != ARCHIVE_OK) {
    return writer.Error("cannot write");
  }
  return writer;
}

ArchiveWriter::ArchiveWriter(ArchiveWriter&& o) noexcept
    : a_(std::exchange(o.a_, nullptr)), label_(std::move(o.label_)) {}

ArchiveWriter::~ArchiveWriter() {
  if (a_ != nullptr) archive_write_free(a_);
}

Status ArchiveWriter::Error(std::string_view what) const {
  return Status::IOError(std::string(what) + " " + label_ + ": " + ErrorText(a_));
}

Status ArchiveWriter::BeginMember(const MemberHeader& header) {
  archive_entry* entry = archive_entry_new();
  if (entry == nullptr) return Status::IOError("out of memory for " + label_);
  archive_entry_set_pathname(entry, header.name.c_str());
  archive_entry_set_filetype(entry, AE_IFREG);
  archive_entry_set_perm(entry, header.mode & 0777);
  archive_entry_set_size(entry, static_cast<la_int64_t>(header.size));
  archive_entry_set_mtime(entry, header.mtime, 0);
  const int r = archive_write_header(a_, entry);
  archive_entry_free(entry);
  // A mere warning still lets the member be written; codes below ARCHIVE_WARN mean it was not.
  if (r < ARCHIVE_WARN) return Error("cannot add " + header.name + " to");
  return Status::Ok();
}

Status ArchiveWriter::WriteData(std::string_view bytes) {
  while (!bytes.empty()) {
    const la_ssize_t n = archive_write_data(a_, bytes.data(), bytes.size());
    // One call may take only part of the bytes, and the loop goes on with the rest. A count of 0
    // is an error as well, since the loop would otherwise spin without progress.
    if (n <= 0) return Error("cannot write");
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return Status::Ok();
}

Status ArchiveWriter::Close() {
  if (archive_write_close(a_) != ARCHIVE_OK) return Error("cannot finish");
  return Status::Ok();
}

Result<ArchiveReader> ArchiveReader::Open(const std::string& path) {
  archive* a = archive_read_new();
  if (a == nullptr) return Status::IOError("out of memory for " + path);
  ArchiveReader reader(a, path);
  if (archive_read_support_filter_gzip(a) != ARCHIVE_OK ||
      archive_read_support_format_tar(a) != ARCHIVE_OK) {
    return Status::IOError(path + ": " + ErrorText(a));
  }
  if (archive_read_open_filename(a, path.c_str(), kPiece) != ARCHIVE_OK) {
    return Status::Corruption(path + ": " + ErrorText(a));
  }
  return reader;
}

ArchiveReader::ArchiveReader(ArchiveReader&& o) noexcept
    : a_(std::exchange(o.a_, nullptr)),
      path_(std::move(o.path_)),
      member_(std::move(o.member_)) {}

ArchiveReader::~ArchiveReader() {
  if (a_ != nullptr) archive_read_free(a_);
}

Result<bool> ArchiveReader::Next(MemberHeader* header) {
  archive_entry* entry = nullptr;
  const int r = archive_read_next_header(a_, &entry);
  if (r == ARCHIVE_EOF) return false;
  // member_ still holds the last name read, so the message tells how far the reading came.
  if (r < ARCHIVE_WARN) {
    return Status::Corruption(path_ + (member_.empty() ? "" : " after " + member_) +
                              ": " + ErrorText(a_));
  }
  const char* name = archive_entry_pathname(entry);
  header->name = name != nullptr ? name : "";
  // A hard link in a tar can be reported with the type of a plain file, so the link targets are
  // looked at as well.
  header->regular = archive_entry_filetype(entry) == AE_IFREG &&
                    archive_entry_hardlink(entry) == nullptr &&
                    archive_entry_symlink(entry) == nullptr;
  header->size = archive_entry_size_is_set(entry)
                     ? static_cast<uint64_t>(archive_entry_size(entry))
                     : 0;
  header->mode = static_cast<uint32_t>(archive_entry_perm(entry));
  header->mtime = archive_entry_mtime(entry);
  member_ = header->name;
  return true;
}

Status ArchiveReader::ReadData(std::string* out) {
  // The buffer is grown to a full piece and then cut to what was read: 70000 bytes come as 65536
  // and 4464, then as an empty piece.
  out->resize(kPiece);
  const la_ssize_t n = archive_read_data(a_, out->data(), out->size());
  if (n < 0) {
    out->clear();
    return Status::Corruption(member_ + ": cannot be read from " + path_ + ": " +
                              ErrorText(a_));
  }
  out->resize(static_cast<size_t>(n));
  return Status::Ok();
}

}  // namespace vantor::backup
