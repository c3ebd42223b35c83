/*
 * Maps the names a user gives to the files on disk. ResolveFileName tries the exact spelling first
 * and searches the directory only when that fails; MemoFileName derives a name from the table's
 * and passes it through the same search. Case folding covers ASCII letters alone.
 */
#include "platform/table/file_names.h"

#include <algorithm>

namespace vantor::table {
namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal takes no end for `b` and would read past a shorter
  // one.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string ResolveFileName(Env* env, const std::string& path) {
  if (path.empty() || env->Exists(path)) return path;
  const std::string dir = DirName(path);
  const std::string base = BaseName(path);
  auto names = env->ListDir(dir);
  // With no listing the spelling is kept, and a later open reports the error.
  if (!names.ok()) return path;
  // ListDir has no fixed order; sorting makes the choice repeatable. If "SALES.DBF" and
  // "Sales.dbf" both exist, "sales.dbf" finds "SALES.DBF".
  std::sort(names->begin(), names->end());
  for (const std::string& name : *names) {
    if (EqualsIgnoringCase(name, base)) {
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
  // Only the last component counts, so "data.d/sales" still gets an extension, while a name ending
  // in a dot does not.
  if (base.find('.') != std::string_view::npos) return out;
  const bool has_upper =
      std::any_of(base.begin(), base.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  const bool has_lower =
      std::any_of(base.begin(), base.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  for (char c : extension)
    out.push_back(
        has_lower && !has_upper && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  return out;
}

std::string MemoFileName(Env* env, const std::string& table_path) {
  const size_t slash = table_path.rfind('/');
  const size_t base_start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = table_path.rfind('.');
  // A dot before the last component belongs to a directory, so the memo extension is then appended
  // instead of replacing anything.
  if (dot == std::string::npos || dot < base_start) dot = table_path.size();
  const std::string_view base(table_path.data() + base_start,
                              table_path.size() - base_start);
  // The table's extension counts too: "sales.DBF" has both cases and gives "sales.DBT".
  const bool has_upper =
      std::any_of(base.begin(), base.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  const bool has_lower =
      std::any_of(base.begin(), base.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  const std::string memo =
      table_path.substr(0, dot) + (has_lower && !has_upper ? ".dbt" : ".DBT");
  return ResolveFileName(env, memo);
}

}  // namespace vantor::table
