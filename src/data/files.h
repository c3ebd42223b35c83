// The shop's files: where they live (DataDir), the names the program gives
// them, which layout each holds, and the index files kept on them with the
// key expressions they are built on. Names are written in the spelling
// given here and found in any case.
#ifndef VANTOR_DATA_FILES_H_
#define VANTOR_DATA_FILES_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/layouts.h"
#include "platform/base/status.h"
#include "platform/table/env.h"
#include "platform/table/table.h"
#include "platform/value/date.h"

namespace vantor::data {

// A text an upgrade to a narrower field would cut: the table's file name,
// the record, the field and the text as it stands (trailing blanks off).
struct CutValue {
  std::string file;
  int64_t record = 0;
  std::string field;
  int width = 0;  // of the field in the new layout
  std::string text;
};

// The data directory and how its files are written. Cheap to copy.
struct DataDir {
  std::string dir = ".";
  table::Env* env = nullptr;  // nullptr: the POSIX environment
  value::Date today = {};  // stamped as a changed table's last update; blank: the clock
  // Testing: called at named points where a table is put in place
  // ("upgrade:built" / "create:built" once the new table is complete and
  // synced under its scratch name, "upgrade:renamed-N" after the N-th rename
  // that puts an upgrade in place); an error stops the work there.
  std::function<Status(std::string_view point)> fault_hook = {};
  // What opening a table here answers to damage and warnings (table.h).
  table::OpenHooks hooks = {};
  // Asked before a format upgrade cuts texts (every one listed): true lets
  // it go on. Unset: an upgrade that would cut a text is not done.
  std::function<bool(const std::vector<CutValue>& cuts)> confirm_cut = {};

  // `name` inside the directory, spelled as given.
  std::string Path(std::string_view name) const;
  // The existing file `name` means, found in any case; Path(name) when none.
  std::string Find(std::string_view name) const;
  bool Exists(std::string_view name) const;
  table::Env* environment() const { return env ? env : table::Env::Default(); }
  // Options for opening and creating tables here.
  table::OpenOptions open_options() const;
  // Options for creating table `file` here: owner-only files (see
  // OwnerOnlyFile) are made readable by their owner only.
  table::OpenOptions create_options(std::string_view file) const;
};

// Whether `file` (any case) holds what only the shop's owner may read: the
// configuration table (password digests), the client tables (CLIENT*.DBF
// and their .DBT) and the invoices (INVOICE.DBF and .DBT, which carry the
// clients' names).
bool OwnerOnlyFile(std::string_view file);

// --- Fixed file names
inline constexpr std::string_view kConfigTable = "RETAILER.CFG";
inline constexpr std::string_view kLocationTable = "RETLOC.DBF";
inline constexpr std::string_view kClassTable = "CLASS.DBF";
inline constexpr std::string_view kDeptSaleTable = "DEPTSALE.DBF";
inline constexpr std::string_view kSalesLogTable = "SALESLOG.DBF";
inline constexpr std::string_view kSalesLogIndex = "SALESLOG.NTX";
inline constexpr std::string_view kClientTable = "CLIENT.DBF";
inline constexpr std::string_view kInvoiceTable = "INVOICE.DBF";
inline constexpr std::string_view kSalesmanTable = "SALESMAN.DBF";
inline constexpr std::string_view kZTempTable = "ZTEMP.DBF";
inline constexpr std::string_view kZReportTable = "ZREPORT.DBF";
inline constexpr std::string_view kTempTable = "TEMP.DBF";
inline constexpr std::string_view kTextTable = "TEXT.$DB";
inline constexpr std::string_view kHelpTable = "HELP.DBF";
inline constexpr std::string_view kSupplierTable = "SUPPL.DBF";
inline constexpr std::string_view kMarkedCopyTable = "RCOPY.DBF";
// Scratch tables of the format upgrades and the inventory rebuild.
inline constexpr std::string_view kScratchZ99 = "temp-z99.dbf";
inline constexpr std::string_view kScratchZ98 = "temp-z98.dbf";
inline constexpr std::string_view kScratch999 = "TEMP999.DBF";
// Year files of every location ("SL1-1995.DBF").
inline constexpr std::string_view kYearFilePattern =
    "??"
    "?-????.DBF";  // split: no trigraph

// --- Files of one location (`loc` is the three-character code)
struct InventoryFiles {
  std::string table;        // <loc>INV.DBF
  std::string memo;         // <loc>INV.DBT
  std::string name_index;   // <loc>NAME.NTX, by product name
  std::string code_index;   // <loc>CODE.NTX, by the numeric value of the code
  std::string alpha_index;  // <loc>ALPHA.NTX, by the code as text
};
InventoryFiles InventoryFilesFor(std::string_view loc);

// An index file and the key it is built on.
struct IndexSpec {
  std::string file;
  std::string key;
  bool unique = false;
};

// The three inventory indexes in the order they are built: <loc>NAME on
// "prod", <loc>CODE on "VAL(plu)", <loc>ALPHA on "plu".
std::vector<IndexSpec> InventoryIndexes(std::string_view loc);

// The year file of `loc` for the four-digit year `year`: "<loc>-<year>.DBF"
// ("SL1-2026.DBF").
std::string YearFileName(std::string_view loc, int year);
// The order files of `loc`: "*.<loc>".
std::string OrderFilePattern(std::string_view loc);

// --- The inventory of files
// Patterns: "<loc>" stands for a location code, "<name>" for a name the
// owner chooses, "<yy>" for two digits.
struct FileEntry {
  std::string_view file;  // "RETLOC.DBF", "<loc>INV.DBF"
  Layout layout;
  std::vector<std::string_view> indexes;  // index files kept on it
};
const std::vector<FileEntry>& FileInventory();

// One key an index file may be built on.
struct KeyDef {
  std::string expression;  // as the index is built, e.g. "VAL(plu)"
  bool unique = false;     // one record per key
};
struct IndexEntry {
  std::string_view file;     // "<loc>NAME.NTX"
  std::string_view table;    // the table or tables it is built on
  std::vector<KeyDef> keys;  // the usual one first; rebuilt per use when several
};
const std::vector<IndexEntry>& IndexInventory();

// The inventory entry of index file `file` (any case, ".NTX" optional, a
// location code in place of <loc>), or null.
const IndexEntry* FindIndex(std::string_view file);
// The key expressions `file` may be built on (see FindIndex); empty when
// the program keeps no such index.
std::vector<std::string> IndexKeysFor(std::string_view file);
// The index files the program keeps on table `file` (any case; the
// location code taken from its name) with the key each is built on, in
// the order of the file inventory; empty for a table it keeps none on.
std::vector<IndexSpec> IndexesKeptOn(std::string_view file);
// The layout of table `file` (any case): the fixed names above,
// <loc>INV.DBF, <loc>-19<yy>.DBF. Order files are told by their
// location's pattern (OrderFilePattern) and are not recognised here.
std::optional<Layout> LayoutOfFile(std::string_view file);

}  // namespace vantor::data

#endif  // VANTOR_DATA_FILES_H_
