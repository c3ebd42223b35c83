// The Backup and Restore screens of the Utility menu.
#include <optional>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/location_table.h"
#include "platform/device/file_services.h"
#include "platform/value/text.h"
#include "platform/widgets/form.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/entry.h"
#include "ui/file_chooser.h"
#include "ui/keys.h"
#include "ui/location_pick.h"
#include "ui/menus.h"
#include "ui/message.h"
#include "ui/screen.h"
#include "ui/tables.h"
#include "ui/value_procs.h"
#include "utilities/backup/backup.h"

namespace vantor::utilities {
namespace {

namespace fs = std::filesystem;

// The number beside each text is its screen row; ShowPanel is given rows 7 to 14 for the panel, so
// an added line must stay inside them.
const std::vector<ui::PanelLine> kBackupPanel = {
    {9, "FILE BACKUP"},
    {10, "Select A Location"},
    {11, "Then Press ENTER"},
    {12, "Or ESCAPE To Quit"},
};

// 21 characters from column 3 end at column 23, inside the delete box, which reaches column 25.
const std::string kRule(21, '\xC4');

// The chooser's title over the drive's files.
constexpr const char* kFilesTitle =
    "FILE NAME\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4SIZE\xC4\xC4"
    "DATE\xC4\xC4\xC4\xC4\xC4\xC4TIME";

// Blanks rows `from` to `to`, both included, over the full width of the screen.
void ClearRows(App& app, int from, int to) {
  app.grid().Fill(from, 0, to, term::kCols - 1, ' ', app.colour().standard());
}

// BOXLINE2 at row 3 and the drive menu; "" on Escape or Quit.
std::string ChooseDrive(App& app, std::string_view title, const char* a, const char* b,
                        const char* quit) {
  ui::Say(app, 3, 1, app.BOXLINE2);
  const int choice = ui::MENU_V(app, title, a, b, quit);
  if (choice == 1) return "A:";
  if (choice == 2) return "B:";
  return "";
}

// `first` must end in a blank because the drive is joined straight to it: "Error On Drive " and
// "A:" give "Error On Drive A:".
void DriveError(App& app, std::string_view first, const std::string& drive) {
  ui::BEEP(app);
  ui::MSG(app, std::string(first) + drive, "Cannot Proceed");
}

// A missing file counts as 0, so the -1 that marks it never lowers a sum of sizes.
int64_t SizeOrZero(const fs::path& path) {
  const int64_t n = device::FileSizeOrMinusOne(path);
  return n < 0 ? 0 : n;
}

// The drive's free bytes, or nothing when they cannot be told.
std::optional<int64_t> FreeBytes(const fs::path& folder) {
  // A free_bytes function set in Machine() takes the place of the real disk query.
  Result<uint64_t> free =
      Machine().free_bytes ? Machine().free_bytes(folder) : device::FreeDiskBytes(folder);
  if (!free.ok()) return std::nullopt;
  // Made signed so that it compares directly with the int64_t sums of file sizes.
  return static_cast<int64_t>(*free);
}

// The box of the delete loop with both figures.
std::string ShowDeleteBox(App& app, const std::string& drive, int64_t needed,
                          int64_t available) {
  // The returned string is what MakeRoom hands to UNBOX to take the box down again.
  std::string box = ui::MAKEBOX(app, 7, 1, 21, 25, app.C_POPCOL);
  ui::C4(app);
  ui::Say(app, 9, 3, "    DELETE A FILE");
  ui::Say(app, 10, 3, kRule);
  ui::Say(app, 11, 3, "Space Needed On " + drive);
  ui::Say(app, 12, 9, std::to_string(needed));
  ui::Say(app, 14, 3, "Space Available On " + drive);
  ui::Say(app, 15, 9, std::to_string(available));
  ui::Say(app, 16, 3, kRule);
  ui::Say(app, 17, 3, "Select A File To");
  ui::Say(app, 18, 3, "Delete Then Press");
  ui::Say(app, 19, 3, "ENTER Or ESCAPE");
  ui::Say(app, 20, 3, "To Cancel.");
  return box;
}

// The answer of one round to the loops in BU and RESTORE: kAgain offers another location or code,
// kEnd leaves the screen. A refused location also gives kAgain.
enum class Next { kAgain, kEnd };

// Offers files of the drive to delete while the backup does not fit.
// kEnd when the backup is to end (Escape, a drive that cannot be read).
Next MakeRoom(App& app, const std::string& drive, const fs::path& folder, int64_t needed,
              int64_t* available) {
  // Files are offered only while the shortage is above 100 bytes: with 1000 needed, 899 available
  // opens the list and 900 does not. So kAgain can come back with the space still short, and
  // BackUpOne has to compare the figures again.
  while (*available + 100 < needed) {
    const std::string box = ShowDeleteBox(app, drive, needed, *available);
    const std::string name =
        ui::CHOOSEFL(app, drive + "*.*", 8, 31, 22, "", true, kFilesTitle);
    const bool escaped = ui::Escaped(app);
    // Taken down before the exits below; another pass draws it anew with the new figure.
    ui::UNBOX(app, box);
    if (escaped || app.quitting()) return Next::kEnd;
    // No name chosen, yet no Escape: the caller's own size check decides what happens next.
    if (name.empty()) break;
    Result<fs::path> path = device::SafeJoin(folder, name);
    ui::PLSWAIT(app, true, "Deleting " + name);
    // The result of the erase is dropped; the free space read next decides whether the list is
    // offered again.
    if (path.ok()) (void)device::EraseIfExists(*path);
    std::optional<int64_t> free = FreeBytes(folder);
    ui::PLSWAIT(app, false);
    if (!free) {
      DriveError(app, "Error Reading Drive ", drive);
      return Next::kEnd;
    }
    *available = *free;
  }
  return Next::kAgain;
}

// One location backed up; kEnd when the backup ends.
Next BackUpOne(App& app, const std::string& drive) {
  const std::string panel = ui::ShowPanel(app, 7, 5, 14, 25, 7, kBackupPanel);
  const std::optional<ui::PickedLocation> picked = ui::PickLocation(app);
  ui::UNBOX(app, panel);
  ui::C1(app);
  if (!picked) return Next::kEnd;
  // File names are built from the code, so its trailing blanks must go first: "SL " gives
  // SLINV.DBF.
  const std::string code = value::TrimRight(picked->code);
  ui::MSG(app, "Place Backup Diskette For " + code, "In Drive " + drive, " ",
          "Press ENTER Or ESCAPE To Quit");
  if (ui::Escaped(app)) return Next::kEnd;

  const fs::path dir = app.data_dir();
  Result<fs::path> table = data::LocationFile(dir, code, "INV.DBF");
  Result<fs::path> memo = data::LocationFile(dir, code, "INV.DBT");
  // A code from which no path can be made is handled like a missing file.
  const bool have_table = table.ok() && device::FileExists(device::ResolvePath(*table));
  const bool have_memo = memo.ok() && device::FileExists(device::ResolvePath(*memo));
  // Both files are required because RestoreFromDrive refuses a pair that lacks either one.
  if (!have_table || !have_memo) {
    ui::BEEP(app);
    ui::MSG(app, "File For " + code + " Not Found");
    return Next::kAgain;
  }
  ui::PLSWAIT(app, true, " Reading Drive...");
  // The drive is looked up after the diskette message, when the user has had time to put the
  // medium in place.
  Result<fs::path> folder = DriveFolder(app, drive);
  std::optional<int64_t> free;
  if (folder.ok()) free = FreeBytes(*folder);
  ui::PLSWAIT(app, false);
  // `free` stays empty both when the folder is refused and when its space cannot be told, so this
  // one test covers both. Past it, *folder may be used without a further check.
  if (!free) {
    DriveError(app, "Error On Drive ", drive);
    return Next::kEnd;
  }
  std::vector<fs::path> files = {device::ResolvePath(*table), device::ResolvePath(*memo)};
  const fs::path locations = device::ResolvePath(dir / data::kLocationTable);
  // The location table goes along when it exists; its absence does not stop the backup.
  if (device::FileExists(locations)) files.push_back(locations);
  int64_t needed = 0;
  for (const fs::path& f : files) needed += SizeOrZero(f);

  // Free space equal to the need is enough, and no question is asked.
  if (*free < needed) {
    ui::BEEP(app);
    // No leads back to the list of locations, with nothing deleted or copied.
    if (!ui::MSG_YN(app, "  Insufficient Disk Space - Choose Files To Delete On " +
                             drive + " ?")) {
      return Next::kAgain;
    }
    if (MakeRoom(app, drive, *folder, needed, &*free) == Next::kEnd) return Next::kEnd;
  }
  // The old copy's room counts for the copy written over it.
  int64_t replaced = 0;
  for (const fs::path& f : files) {
    replaced += SizeOrZero(OnDrive(*folder, f.filename().string()));
  }
  // Only an old table of this same location permits writing in place. An old RETLOC.DBF, which a
  // backup of another location may have left, adds to `replaced` but does not permit it.
  const bool old_copy = device::FileExists(OnDrive(*folder, code + "INV.DBF"));
  // With 5000 needed, 4950 free and 5000 in old copies, 9950 is enough and the backup goes on;
  // with no old table on the drive the same 4950 is refused.
  if (*free < needed && (!old_copy || *free + replaced < needed)) {
    ui::BEEP(app);
    ui::MSG(app, "Insufficient Disk Space", " ", code + " Inventory Was Not Backed Up");
    return Next::kAgain;
  }
  ui::PLSWAIT(app, true, " Backing Up Location " + code);
  // The table must not be open in the program while its files are copied.
  ui::CloseIfOpen(app, code + "INV");
  // The third argument asks for writing in place exactly when the new copy does not fit beside the
  // old one. That gives up the protection of the old backup, so it is kept for this case.
  const Status copied = CopyToDrive(files, *folder, *free < needed, Machine().fault);
  ui::PLSWAIT(app, false);
  if (!copied.ok()) {
    DriveError(app, "Error On Drive ", drive);
    return Next::kEnd;
  }
  return Next::kAgain;
}

// "YYYYMMDD-HHMMSS" of the app's clock.
std::string Stamp(App& app) {
  // The colons are dropped, so 09:00:00 on 2 March 2026 gives "20260302-090000". All parts have a
  // fixed width, so stamps sort as text in order of time. The stamp becomes part of the name of
  // the folder in restore-undo.
  std::string time = app.clock().TimeText();
  std::erase(time, ':');
  return app.clock().Today().DTOS() + "-" + time;
}

// Reads the code to restore; "" on Escape.
std::string ReadRestoreCode(App& app, const data::DataDir& where) {
  while (true) {
    // Three blanks, the width of the "!!!" picture. Left blank, the code is refused by
    // RestorableCode and asked for again.
    std::string code = "   ";
    const bool confirm = app.ui().confirm;
    app.ui().confirm = true;
    ui::ONE_READ(app, "RESTORE",
                 {{"Location To Restore (F1 For Help) ", &code, "BULOC", "!!!"}});
    // Put back straight after the read, before the exits and the retry, so the app's own setting
    // holds again on each path.
    app.ui().confirm = confirm;
    if (ui::Escaped(app) || app.quitting()) return "";
    if (RestorableCode(where, code)) return code;
    ui::BEEP(app);
    ui::MSG(app, "Invalid Location Code");
  }
}

// The index files belong to the table that was replaced and would not match the restored records.
// A failed erase is not reported.
void EraseIndexes(App& app, const std::string& code) {
  for (const char* suffix : {"CODE.NTX", "NAME.NTX", "ALPHA.NTX"}) {
    Result<fs::path> path = data::LocationFile(app.data_dir(), code, suffix);
    if (path.ok()) (void)device::EraseIfExists(*path);
  }
}

// One code restored; kEnd when Restore ends.
Next RestoreOne(App& app, const std::string& drive) {
  // Asks for the code, checks the drive, swaps the pair in, and only then touches RETLOC, the
  // indexes and the current location. A failure before or during the swap therefore leaves those
  // three as they were.
  const data::DataDir where = ui::WhereOf(app);
  const std::string code = ReadRestoreCode(app, where);
  if (code.empty()) return Next::kEnd;
  ui::MSG(app, "Place Diskette For " + code + " In Drive " + drive,
          "Then Press ENTER Or ESCAPE To Quit");
  if (ui::Escaped(app)) return Next::kEnd;
  ui::PLSWAIT(app, true, " Reading Drive...");
  Result<fs::path> folder = DriveFolder(app, drive);
  ui::PLSWAIT(app, false);
  if (!folder.ok()) {
    DriveError(app, "Error On Drive ", drive);
    return Next::kEnd;
  }
  // Looked up here, before the open files are closed, so that a missing backup is reported by its
  // file name and another code can be given.
  if (!device::FileExists(OnDrive(*folder, code + "INV.DBF")) ||
      !device::FileExists(OnDrive(*folder, code + "INV.DBT"))) {
    ui::BEEP(app);
    ui::MSG(app, "File " + drive + code + "INV.DBF" + " Not Found",
            "File Or Disk Not Available");
    return Next::kAgain;
  }
  ui::PLSWAIT(app, true, " Restoring " + code + " Inventory");
  // The location's own files may be open.
  (void)app.areas().CloseAll();
  // RestoreFromDrive requires the live table to be closed, which the CloseAll above sees to.
  const Status restored = RestoreFromDrive(where, *folder, code, Stamp(app));
  ui::PLSWAIT(app, false);
  if (!restored.ok()) {
    (void)app.ShowError("Cannot restore " + code + " from drive " + drive, restored, {});
    return Next::kAgain;
  }
  Result<bool> listed = data::LocationListed(where, code);
  // A record is added only when the lookup worked and did not find the code; adding without that
  // knowledge could list a location twice.
  if (listed.ok() && !*listed) {
    const bool added = app.RetryOrSkip("Cannot add " + code + " to RETLOC.DBF", [&] {
      return AppendRestoredLocation(where, code);
    });
    // The hint concerns the new record's default settings, so it is left out when adding was
    // skipped. The steps below run either way.
    if (added) {
      ui::MSG(app, "If You Use The Point-Of-Sale Feature",
              "In VANTOR+ Please Use The POS Setup",
              "Screen To Enter Your Preferences For", "This Location.");
    }
  }
  // Must follow the successful swap: until then the indexes still belong to the live table.
  EraseIndexes(app, code);
  app.LISTFL = code + "INV";
  // Three blanks stand for no current location, so the user has to choose one again.
  app.XLOC = "   ";
  return Next::kEnd;
}

}  // namespace

// One object for the whole process, made at the first call. What a test sets stays in force until
// it is reset with `Machine() = {}`. Its fault hook reaches the backup copies; RestoreOne passes
// none on.
BackupMachine& Machine() {
  static BackupMachine machine;
  return machine;
}

void BU(App& app) {
  ClearRows(app, 4, 21);
  ClearRows(app, 23, 23);
  const std::string drive =
      ChooseDrive(app, "\xB4 TO DRIVE \xC3", " A: Drive  ", " B: Drive  ", " Quit      ");
  if (drive.empty()) return;
  // The drive is chosen once and serves for as many locations as the user backs up.
  while (BackUpOne(app, drive) == Next::kAgain && !app.quitting()) {
  }
}

void RESTORE(App& app) {
  ClearRows(app, 4, 21);
  const std::string drive =
      ChooseDrive(app, "\xB4 RESTORE FROM \xC3", " A: Floppy Drive ", " B: Floppy Drive ",
                  " Quit            ");
  if (drive.empty()) return;
  // Unlike Backup, this ends after the first success; it goes round again when a backup is missing
  // or a restore fails.
  while (RestoreOne(app, drive) == Next::kAgain && !app.quitting()) {
  }
}

}  // namespace vantor::utilities
