// Restoring a location's inventory pair from a drive folder.
#include <algorithm>
#include <fstream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "data/location_table.h"
#include "platform/device/file_services.h"
#include "platform/table/dbf_format.h"
#include "platform/table/file_swap.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "utilities/backup/backup.h"

namespace vantor::utilities {
namespace {

namespace fs = std::filesystem;
using value::Value;

// The pair from the drive is checked under the scratch names of the data
// directory (which a start after a crash clears) before it takes the live
// pair's place.
constexpr std::string_view kScratchTable = data::kScratch999;
constexpr std::string_view kScratchMemo = "TEMP999.DBT";
// Enough of a file's start to hold any table's field descriptors.
constexpr std::streamsize kHeaderBytes = 32 + 32 * 255 + 1;

// Corruption unless the table's header decodes and its records, as the
// header counts them, lie wholly in the file; then unless it opens.
Status CheckTable(const data::DataDir& where, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(static_cast<size_t>(kHeaderBytes), '\0');
  in.read(head.data(), kHeaderBytes);
  // A file shorter than 8,193 bytes fills only part of the buffer; cutting it to the bytes read
  // keeps the zero padding from the decoder.
  head.resize(static_cast<size_t>(in.gcount()));
  Result<uint64_t> size = device::FileSize(path);
  if (!size.ok()) return size.status();
  char last = 0;
  if (*size > 0) {
    // A read that ran into the end leaves the stream failed, and seekg would do nothing until
    // clear().
    in.clear();
    in.seekg(static_cast<std::streamoff>(*size - 1));
    in.get(last);
  }
  table::TableHeader header;
  const Status decoded = header.DecodeFrom(std::as_bytes(std::span(head)));
  if (!decoded.ok()) return Status::Corruption("the backup table: " + decoded.message());
  const table::RecordLayout layout = table::ExamineLayout(header, *size, last);
  if (!layout.damage.empty()) {
    return Status::Corruption("the backup table: " + layout.damage.front());
  }
  table::OpenOptions options = where.open_options();
  options.read_only = true;
  options.hooks = {};
  auto t = table::Table::Open(path, options);
  if (!t.ok()) return t.status();
  return (*t)->Close();
}

// The live pair copied to a new folder restore-undo/<code>-<stamp>; the
// folders of `code` beyond the newest kRestoreUndoKept are removed.
Status KeepLivePair(const data::DataDir& where, std::string_view code,
                    std::string_view stamp, const std::vector<std::string>& live) {
  const fs::path undo = fs::path(where.dir) / kRestoreUndoFolder;
  const std::string prefix = std::string(code) + "-";
  fs::path keep = undo / (prefix + std::string(stamp));
  // A stamp used before gets a number: `SL1-<stamp>`, then `SL1-<stamp>-2`, `-3`, so an earlier
  // undo copy is not overwritten.
  for (int n = 2; fs::exists(keep); ++n) {
    keep = undo / (prefix + std::string(stamp) + "-" + std::to_string(n));
  }
  std::error_code ec;
  fs::create_directories(keep, ec);
  if (ec) return Status::IOError("cannot create " + keep.string() + ": " + ec.message());
  for (const std::string& file : live) {
    // A live file that does not exist is passed over, so a location without files can still be
    // restored; its undo folder is then empty.
    if (!device::FileExists(file)) continue;
    Status s = device::CopyFile(file, keep / fs::path(file).filename());
    if (!s.ok()) {
      fs::remove_all(keep, ec);
      return s;
    }
  }
  std::vector<fs::path> kept;
  for (const fs::directory_entry& e : fs::directory_iterator(undo, ec)) {
    const std::string name = e.path().filename().string();
    // The hyphen in the prefix keeps `SL1` from taking in the folders of `SL12`.
    if (e.is_directory() && name.starts_with(prefix)) kept.push_back(e.path());
  }
  // The names sort as text, so oldest first holds only for stamps whose text order is their time
  // order.
  std::sort(kept.begin(), kept.end());
  // With 5 folders and a limit of 3, i takes 0 and 1 and the last three stay. The sum on the left
  // avoids an unsigned subtraction that would wrap below the limit. A folder that cannot be
  // removed does not fail the restore.
  for (size_t i = 0; i + kRestoreUndoKept < kept.size(); ++i) {
    fs::remove_all(kept[i], ec);
  }
  return Status::Ok();
}

}  // namespace

// The order protects the live pair: both files must be on the drive, then they are copied to the
// scratch names, the table is checked, the live pair is kept for undoing, and only then does the
// swap begin. A failure before the swap leaves the live files unchanged.
Status RestoreFromDrive(const data::DataDir& where, const fs::path& folder,
                        std::string_view code, std::string_view stamp,
                        const FaultHook& fault) {
  const std::string base(code);
  Result<fs::path> live_table = data::LocationFile(where.dir, base, "INV.DBF");
  if (!live_table.ok()) return live_table.status();
  const fs::path from_table = OnDrive(folder, base + "INV.DBF");
  const fs::path from_memo = OnDrive(folder, base + "INV.DBT");
  for (const fs::path& p : {from_table, from_memo}) {
    if (!device::FileExists(p)) return Status::NotFound(p.string() + " is not there");
  }
  const std::string scratch_table = where.Path(kScratchTable);
  const std::string scratch_memo = where.Path(kScratchMemo);
  auto drop_scratch = [&] {
    (void)device::EraseIfExists(scratch_table);
    (void)device::EraseIfExists(scratch_memo);
  };
  Status s = device::CopyFile(from_table, scratch_table);
  if (s.ok()) s = device::CopyFile(from_memo, scratch_memo);
  if (s.ok()) s = CheckTable(where, scratch_table);
  if (s.ok() && fault) s = fault("restore:built");
  const std::string table = where.Find(base + "INV.DBF");
  const std::string memo = where.Find(base + "INV.DBT");
  // Kept only after the check has passed, so a damaged backup cannot push an older undo folder
  // out.
  if (s.ok()) s = KeepLivePair(where, code, stamp, {table, memo});
  if (!s.ok()) {
    drop_scratch();
    return s;
  }
  // From here on the scratch files are left to the swap and not dropped, whatever it returns.
  return table::Swap(where.environment(), table::SwapMarkerPath(table),
                     {{scratch_table, table}, {scratch_memo, memo}}, fault, "restore");
}

// Accepts a code fit for a new location, or one that fails that test but is still listed and gives
// a valid file name. A failed look at the list counts as no.
bool RestorableCode(const data::DataDir& where, std::string_view code) {
  if (data::ValidNewCode(code)) return true;
  // A blank record of RETLOC names no location.
  if (value::AllTrim(code).empty()) return false;
  if (!data::LocationFile(where.dir, code, "INV.DBF").ok()) return false;
  Result<bool> listed = data::LocationListed(where, code);
  return listed.ok() && *listed;
}

// The restored pair is inventory only, so the location's own settings are given fixed starting
// values here rather than read from the backup. Of the append only the status is passed on.
Status AppendRestoredLocation(const data::DataDir& where, std::string_view code) {
  const auto yes = Value::Logical(true), no = Value::Logical(false);
  auto number = [](int n) { return Value::Number(value::Decimal(n)); };
  return data::AppendLocation(where, code,
                              {{"STORENAME", no},
                               {"EXITOT", no},
                               {"CDATA", no},
                               {"STARTLINE", number(1)},
                               {"LOCLINEPOS", yes},
                               {"PRTYPE", number(1)},
                               {"INVOICE", number(1001)},
                               {"ED_ENABLE", no},
                               {"PE", yes},
                               {"OPTIONAL", no},
                               {"COPIES", number(1)}})
      .status();
}

}  // namespace vantor::utilities
