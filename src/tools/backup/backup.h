// Whole-data backups: every file of a data directory that is the shop's
// data (not its index files, which the program rebuilds, nor scratch files)
// in one gzip-compressed tar archive vantor-YYYYMMDD-HHMMSS.tar.gz, with a
// MANIFEST member that lists each file's size and CRC-32.
//
// An archive is written under a hidden temporary name, synced, read back
// and checked against its manifest, and only then renamed to its final
// name (and the folder synced): a final name always means a whole, checked
// archive. The tables are locked shared while they are copied, so the
// program cannot change them half-way; the older generations beyond the
// number kept are removed only after the new archive is in place.
#ifndef VANTOR_TOOLS_BACKUP_BACKUP_H_
#define VANTOR_TOOLS_BACKUP_BACKUP_H_

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/status.h"

namespace vantor::backup {

// The member that lists the others.
inline constexpr std::string_view kManifestName = "MANIFEST";
// Generations kept in a backup folder unless told otherwise.
inline constexpr int kDefaultKeep = 7;

// Whether the data directory's file `name` goes into a backup: not an index
// file (.NTX), not a scratch file of the program (table::IsScratchFile,
// SCREEN.REP, TEXT.$DB, TEMP.*, the RCOPY work table), not the lock file
// VANTOR.LCK, a swap marker or a hidden file.
bool IsBackedUp(std::string_view name);

// "vantor-20270102-201500.tar.gz" for that local time, and whether a name
// has exactly that form.
std::string ArchiveName(const std::tm& local);
bool IsArchiveName(std::string_view name);

// InvalidArgument, naming the file, when `data_dir` holds work the program
// has yet to finish on its next start: a journal intent file with content
// (VANTOR.JNL, VANTOR.J01 … VANTOR.J99) or a swap marker (<file>.swap).
Status CheckNothingPending(const std::filesystem::path& data_dir);

// One file of an archive, as its manifest lists it.
struct ManifestEntry {
  std::string name;
  uint64_t size = 0;
  uint32_t crc = 0;

  friend bool operator==(const ManifestEntry&, const ManifestEntry&) = default;
};

// The manifest's text: a first line "vantor-backup manifest 1", then one
// line per file: its CRC-32 in eight hex digits, its size, its name.
std::string EncodeManifest(const std::vector<ManifestEntry>& entries);
// Corruption when the text is not such a manifest.
Result<std::vector<ManifestEntry>> ParseManifest(std::string_view text);

struct CreateOptions {
  int keep = kDefaultKeep;  // generations left in the folder, at least 1
  // A table the program holds is tried `lock_tries` times in all,
  // `lock_wait` apart; `on_busy` hears of each wait (may be empty).
  int lock_tries = 10;
  std::chrono::milliseconds lock_wait{1000};
  std::function<void(const Status& busy)> on_busy;
  // Called after each member is written (may be empty).
  std::function<void(std::string_view member)> after_member;
  // The time the archive is named after (empty: now, local time).
  std::function<std::tm()> now;
};

// What a new backup is and what it replaced.
struct Created {
  std::filesystem::path archive;
  std::vector<ManifestEntry> files;
  std::vector<std::string> removed;  // older archives pruned
};

// Backs up `data_dir` into the folder `folder` (an existing folder other
// than the data directory). Locked when the program holds a table through
// every try, or another backup is being written to `folder`;
// InvalidArgument when CheckNothingPending refuses or an archive of that
// name is already there. On any failure no archive is left under a final
// name and the older ones are untouched (an IOError that says the new
// archive was made when only the removal of an old one failed).
Result<Created> CreateBackup(const std::filesystem::path& data_dir,
                             const std::filesystem::path& folder,
                             const CreateOptions& options = {});

// The archives of `folder` (names as IsArchiveName), oldest first.
Result<std::vector<std::string>> ListBackups(const std::filesystem::path& folder);

// Reads the whole archive and checks each member against the manifest.
// Corruption naming the first file that differs (its size or CRC-32, a
// member the manifest lacks or one it lists but the archive lacks) or that
// cannot be read, or when the manifest is missing or damaged;
// InvalidArgument for a member that is not a plain file in the archive's
// top folder (an absolute path, "..", a folder, a link). The manifest's
// entries otherwise.
Result<std::vector<ManifestEntry>> VerifyBackup(const std::filesystem::path& archive);

// Verifies `archive`, unpacks it into `dir` (created when missing; refused
// with InvalidArgument when it holds anything), syncs the files and the
// folder and checks each file written against the manifest. On a failure
// after the first file was written the files written are removed again.
Result<std::vector<ManifestEntry>> RestoreBackup(const std::filesystem::path& archive,
                                                 const std::filesystem::path& dir);

}  // namespace vantor::backup

#endif  // VANTOR_TOOLS_BACKUP_BACKUP_H_
