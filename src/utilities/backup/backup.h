// Backup of a location to a backup drive and its restore from there.
//
// The drives A: and B: are folders, as devices.cfg maps them (a USB stick's
// mount point, a network share, a plain folder). A folder other than the
// built-in ones ("A" and "B" in the data directory) is only used when it is
// a mount point or holds the marker file VANTOR.DRV, so that a stick not
// plugged in (its empty mount folder) is not written to; the data directory
// itself is never a backup drive. Names on a drive are upper case and found
// in any case.
//
// Backup copies <loc>INV.DBF, <loc>INV.DBT and RETLOC.DBF. When the drive
// has room for them beside what it holds, they are written under temporary
// names, synced, compared by size and only then renamed over the old copy;
// a failure leaves the old backup as it was. When they fit only by
// replacing the old copy, they are written over it and compared.
//
// Restore never writes over the live files in place: the pair from the
// drive is copied to scratch names, checked, the live pair is kept in
// restore-undo/<loc>-<time>/ (the three newest kept for each location) and
// one swap puts the new pair in place. An interruption at any moment leaves
// the old pair or the new one; one left half-way is finished when the table
// is next opened.
#ifndef VANTOR_UTILITIES_BACKUP_BACKUP_H_
#define VANTOR_UTILITIES_BACKUP_BACKUP_H_

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "data/files.h"
#include "platform/base/status.h"
#include "platform/device/drive_folder.h"

namespace vantor::utilities {

using core::App;

// Utility, Backup: a location of RETLOC copied to drive A: or B:, with the
// offer to delete files of the drive when it is too full.
void BU(App& app);

// Utility, Restore: a location's inventory and memo file copied back from
// drive A: or B:, its location record made when missing, its index files
// erased (rebuilt when it is next chosen) and the current location cleared.
void RESTORE(App& app);

// --- The work beneath, without screens.

// The drive checks of the platform (drive_folder.h).
using device::CheckDriveFolder;
using device::kDriveMarker;
// Where restore keeps the live pair it replaced, in the data directory.
inline constexpr std::string_view kRestoreUndoFolder = "restore-undo";
// How many kept pairs restore leaves for each location.
inline constexpr int kRestoreUndoKept = 3;

// The folder of `drive` ("A:" or "B:") for the app's device settings,
// checked by device::CheckedDriveFolder.
Result<std::filesystem::path> DriveFolder(App& app, std::string_view drive);

// The file `name` in `folder` under the spelling it has there (found in any
// case), else `folder` / `name` in upper case.
std::filesystem::path OnDrive(const std::filesystem::path& folder, std::string_view name);

// Called at named points of the copies ("backup:copied-N" once the N-th
// file is written and synced, "restore:built", "restore:renamed-N"); an
// error stops the work there. For tests.
using FaultHook = std::function<Status(std::string_view point)>;

// What the Backup screen asks of the machine, replaceable for tests: the
// free bytes of a drive folder (empty: device::FreeDiskBytes) and the
// fault hook of its copies.
struct BackupMachine {
  std::function<Result<uint64_t>(const std::filesystem::path&)> free_bytes;
  FaultHook fault;
};
BackupMachine& Machine();

// Copies `sources` to `folder`, each under its own name in upper case (an
// existing file of that name in any case is replaced under its spelling).
// Not `in_place`: written under temporary names and synced, each compared
// by size with its source, then renamed over the old files; on a failure
// the temporary files are removed and the old files are untouched.
// `in_place`: each written over the old file, synced and compared.
Status CopyToDrive(const std::vector<std::filesystem::path>& sources,
                   const std::filesystem::path& folder, bool in_place,
                   const FaultHook& fault = {});

// Restores location `code`'s inventory pair from `folder` into `where`:
// NotFound when the .DBF or the .DBT is not there; the copies are checked
// (the header decodes, header and records fit the file's size, the table
// opens) and Corruption names what is wrong. The live pair, when there, is
// copied to restore-undo/<code>-<stamp>/ first. On any failure before the
// swap the scratch files are removed and the live pair is untouched.
// REQUIRES: the live table is not open.
Status RestoreFromDrive(const data::DataDir& where, const std::filesystem::path& folder,
                        std::string_view code, std::string_view stamp,
                        const FaultHook& fault = {});

// Whether `code` (as typed, upper case) may be restored: a valid new code,
// or one RETLOC lists whose files stay inside the data directory (never a
// blank one).
bool RestorableCode(const data::DataDir& where, std::string_view code);

// Appends RETLOC's record for `code` with the defaults of a new location
// (STARTLINE 1, LOCLINEPOS, PRTYPE 1, INVOICE 1001, PE, COPIES 1).
Status AppendRestoredLocation(const data::DataDir& where, std::string_view code);

}  // namespace vantor::utilities

#endif  // VANTOR_UTILITIES_BACKUP_BACKUP_H_
