/*
 * Reads and changes the location table and turns location codes into file names. Each table
 * function opens RETLOC.DBF for itself and closes it before it returns a result, so no open table
 * is shared between calls. AppendLocation neither checks the form of a code nor looks for a
 * duplicate: callers use ValidNewCode and LocationListed first.
 */
#include "data/location_table.h"

#include <memory>

#include "platform/device/file_services.h"
#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/value/value.h"

namespace vantor::data {
namespace {

using table::Table;

// Plain ASCII ranges, independent of the locale; lower case does not count as a letter.
bool Letter(char c) { return c >= 'A' && c <= 'Z'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

Result<std::unique_ptr<Table>> OpenLocations(const data::DataDir& where, bool read_only) {
  table::OpenOptions options = where.open_options();
  options.read_only = read_only;
  return Table::Open(where.Find(data::kLocationTable), options);
}

}  // namespace

bool ValidNewCode(std::string_view code) {
  // The length is tested first, so an empty code never reaches code[0]. "SL1" and "A-_" pass;
  // "sl1", "1SL" and "S.1" do not.
  if (code.size() != 3 || !Letter(code[0])) return false;
  for (char c : code.substr(1)) {
    if (!Letter(c) && !Digit(c) && c != '-' && c != '_') return false;
  }
  return true;
}

Result<std::filesystem::path> LocationFile(const std::filesystem::path& dir,
                                           std::string_view code,
                                           std::string_view suffix) {
  return device::SafeJoin(dir, std::string(code) + std::string(suffix));
}

bool InventoryExists(const std::filesystem::path& dir, std::string_view code) {
  Result<std::filesystem::path> path = LocationFile(dir, code, "INV.DBF");
  // A code that cannot form a file name inside the directory counts as having no inventory, not as
  // an error.
  return path.ok() && device::FileExists(*path);
}

Result<int64_t> LocationCount(const data::DataDir& where) {
  auto t = OpenLocations(where, true);
  if (!t.ok()) return t.status();
  const int64_t n = (*t)->RecCount();
  VANTOR_RETURN_IF_ERROR((*t)->Close());
  return n;
}

Result<bool> LocationListed(const data::DataDir& where, std::string_view code) {
  auto t = OpenLocations(where, true);
  if (!t.ok()) return t.status();
  const std::string wanted = value::Upper(value::AllTrim(code));
  bool found = false;
  // Goes through the records by number without testing deletion marks, and stops at the first
  // match. Both sides are trimmed and raised, so " sl1" finds "SL1"; an empty code matches a
  // record whose LOC is blank.
  for (int64_t r = 1; r <= (*t)->RecCount() && !found; ++r) {
    VANTOR_RETURN_IF_ERROR((*t)->GoTo(r));
    Result<value::Value> loc = (*t)->Get("LOC");
    if (!loc.ok()) return loc.status();
    found = value::Upper(value::AllTrim(loc->text())) == wanted;
  }
  VANTOR_RETURN_IF_ERROR((*t)->Close());
  return found;
}

Result<int64_t> AppendLocation(
    const data::DataDir& where, std::string_view code,
    const std::vector<std::pair<std::string, value::Value>>& more) {
  auto t = OpenLocations(where, false);
  if (!t.ok()) return t.status();
  Status s = (*t)->AppendBlank();
  if (s.ok()) s = (*t)->Put("LOC", value::Value::Char(std::string(code)));
  // The first failure stays in `s` and the remaining fields are skipped. A LOC among `more` would
  // replace `code`, being put later.
  for (const auto& [field, v] : more) {
    if (s.ok()) s = (*t)->Put(field, v);
  }
  // The changes are discarded before closing so that a half-filled record is not kept; the caller
  // gets the first error, not that of the close.
  if (!s.ok()) {
    (*t)->DiscardChanges();
    (void)(*t)->Close();
    return s;
  }
  const int64_t n = (*t)->RecCount();
  VANTOR_RETURN_IF_ERROR((*t)->Close());
  return n;
}

Status RemoveLocation(const data::DataDir& where, int64_t recno) {
  auto t = OpenLocations(where, false);
  if (!t.ok()) return t.status();
  Status s = (*t)->GoTo(recno);
  if (s.ok() && !(*t)->Eof()) s = (*t)->Delete();
  // Packing also removes records marked deleted earlier, and it runs even when `recno` is past the
  // end. Later records move up: with record 2 of 3 removed, record 3 becomes 2.
  if (s.ok()) s = (*t)->Pack();
  const Status closed = (*t)->Close();
  return s.ok() ? closed : s;
}

}  // namespace vantor::data
