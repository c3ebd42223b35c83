/*
 * Works out which file on disk a table or memo name means, and tells from a name alone whether a
 * file is a leftover or a marker. Lookups try the exact spelling first and then search the
 * directory ignoring case, so names typed in one case find files stored in another. Added
 * extensions follow the case of the name they join. The name tests at the end take a bare file
 * name without a directory and do not touch the disk.
 */
#include "platform/table/file_names.h"

#include <algorithm>
#include <cctype>

namespace vantor::table {
namespace {

// Folds ASCII letters only, whatever the locale; bytes above 127 must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool HasExtension(std::string_view stem) {
  // The dot must have something on both sides: "a.dbf" passes, ".dbf" and "a." do not.
  const size_t dot = stem.rfind('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < stem.size();
}

// ".<file>.XXXXXX": the temporary file of device::TempFile.
bool IsHiddenTemp(std::string_view name) {
  if (name.size() < 9 || name[0] != '.') return false;
  const size_t dot = name.rfind('.');
  // Exactly six characters must follow the last dot. In ".stock.dbf.a1B2c3" that dot is at 10 and
  // the length is 17; what lies between the outer dots, "stock.dbf", must itself have an
  // extension.
  if (dot + 7 != name.size()) return false;
  for (char c : name.substr(dot + 1)) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
  }
  return HasExtension(name.substr(1, dot - 1));
}

// "<file>.tmp-<digits>": the temporary file of the install settings.
bool IsPidTemp(std::string_view name) {
  // The 5 below is the length of ".tmp-". At least one digit must follow, and nothing but digits.
  const size_t at = name.rfind(".tmp-");
  if (at == std::string_view::npos || at + 5 == name.size()) return false;
  for (char c : name.substr(at + 5)) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return HasExtension(name.substr(0, at));
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The lengths are compared first because std::equal with three iterators would read past the end
  // of a shorter `b`.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string ResolveFileName(Env* env, const std::string& path) {
  if (path.empty() || env->Exists(path)) return path;
  const std::string dir = DirName(path);
  const std::string base = BaseName(path);
  auto names = env->ListDir(dir);
  // The name goes back unchanged, so opening it reports the real error to the caller.
  if (!names.ok()) return path;
  // ListDir promises no order. Sorting makes the choice repeatable when several names differ only
  // in case: STOCK.DBF is taken before stock.dbf.
  std::sort(names->begin(), names->end());
  for (const std::string& name : *names) {
    if (EqualsIgnoringCase(name, base)) {
      // A bare name stays bare and does not gain a "./" in front.
      return path.find('/') == std::string::npos ? name : dir + "/" + name;
    }
  }
  return path;
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
  const size_t slash = path.rfind('/');
  const std::string_view base =
      slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string out(path);
  // Any dot in the last component counts, even a trailing one; a dot in a directory, as in
  // "v1.2/stock", does not.
  if (base.find('.') != std::string_view::npos) return out;
  const bool has_upper =
      std::any_of(base.begin(), base.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  const bool has_lower =
      std::any_of(base.begin(), base.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  // "stock" with ".DBF" becomes "stock.dbf", while "STOCK", "Stock" and "123" get the extension as
  // given.
  for (char c : extension)
    out.push_back(
        has_lower && !has_upper && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  return out;
}

std::string MemoFileName(Env* env, const std::string& table_path) {
  const size_t slash = table_path.rfind('/');
  const size_t base_start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = table_path.rfind('.');
  // A dot before the last slash belongs to a directory, so "v1.2/STOCK" gets its extension at the
  // end and is not cut after "v1".
  if (dot == std::string::npos || dot < base_start) dot = table_path.size();
  const std::string_view base(table_path.data() + base_start,
                              table_path.size() - base_start);
  const bool has_upper =
      std::any_of(base.begin(), base.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  const bool has_lower =
      std::any_of(base.begin(), base.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  // The case is judged on the name with its extension: "stock.dbf" gives "stock.dbt", but
  // "STOCK.dbf" gives "STOCK.DBT". ResolveFileName then finds a memo file stored in another case.
  const std::string memo =
      table_path.substr(0, dot) + (has_lower && !has_upper ? ".dbt" : ".DBT");
  return ResolveFileName(env, memo);
}

bool IsScratchFile(std::string_view name) {
  // WriteFileAtomically uses the ".new" suffix. What remains without it must still have an
  // extension, so "stock.dbf.new" is scratch but a user's "notes.new" is not.
  if (name.ends_with(".new") || name.ends_with(".tmp"))
    return HasExtension(name.substr(0, name.size() - 4));
  if (IsPidTemp(name) || IsHiddenTemp(name)) return true;
  if (EqualsIgnoringCase(name, "TEMP.NTX")) return true;
  // Splits at the first dot, so further dots land in `ext`: "TEMP999.A" is scratch, "TEMP999.A.B"
  // and "temp-z98.dbf.bak" are not.
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return false;
  const std::string_view stem = name.substr(0, dot);
  const std::string_view ext = name.substr(dot + 1);
  if (EqualsIgnoringCase(stem, "TEMP999")) return ext.find('.') == std::string_view::npos;
  return (EqualsIgnoringCase(stem, "temp-z98") || EqualsIgnoringCase(stem, "temp-z99")) &&
         (EqualsIgnoringCase(ext, "DBF") || EqualsIgnoringCase(ext, "DBT"));
}

bool IsSwapMarker(std::string_view name) {
  // As with ".new", the marker must follow a full file name: "stock.dbf.swap" counts, "stock.swap"
  // does not.
  return name.ends_with(".swap") && HasExtension(name.substr(0, name.size() - 5));
}

}  // namespace vantor::table
