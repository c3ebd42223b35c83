/*
 * Builds an index file from a table, and checks an existing one by making its entries afresh from
 * the table and comparing the two. Both paths open the table read-only, compile a key expression
 * against its fields and take a stamp of the table's files: the build stores the stamp in the
 * index, and the check compares it with the stored one. The check takes its key expression from
 * the index file itself. Report lines are gathered without a file name, and the index path is put
 * before them in a last step.
 */
#include "platform/workarea/index_tool.h"

#include "platform/index/index.h"
#include "platform/table/table.h"
#include "platform/workarea/index_key.h"

namespace vantor::workarea {
namespace {

Result<std::unique_ptr<table::Table>> OpenForReading(const std::string& path) {
  table::OpenOptions options;
  options.read_only = true;
  return table::Table::Open(path, options);
}

}  // namespace

Status BuildIndexFile(const std::string& table_path, const std::string& out_path,
                      const std::string& expr_text, bool unique) {
  auto t = OpenForReading(table_path);
  if (!t.ok()) return t.status();
  auto key = IndexKey::Compile(expr_text, **t);
  if (!key.ok()) return key.status();
  // The entries go over as bytes in record order. Nothing is sorted or made unique here; the
  // definition passed to the index layer carries the unique flag.
  auto entries = CollectEntryBytes(**t, *key);
  if (!entries.ok()) return entries.status();
  auto stamp = TableStampOf(**t);
  if (!stamp.ok()) return stamp.status();
  auto created = index::Index::CreateFromEntryBytes(out_path, key->Definition(unique),
                                                    std::move(*entries), *stamp);
  if (!created.ok()) return created.status();
  // The status of closing is the result of the build, so a failure at this last step reaches the
  // caller.
  return (*created)->Close();
}

namespace {

// `text` with every line begun by "<name>: " (once: a message of the
// index layer may name the file already).
std::string Named(const std::string& name, const std::string& text) {
  // With name "x.ntx", the text "key plu\nx.ntx: bad" becomes "x.ntx: key plu\nx.ntx: bad\n": the
  // second line has its lead already, and a last line without a newline gains one. Empty text
  // stays empty.
  const std::string lead = name + ": ";
  std::string out;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string_view line = std::string_view(text).substr(from, end - from);
    out += (line.starts_with(lead) ? "" : lead) + std::string(line) + "\n";
    from = end + 1;
  }
  return out;
}

// True when `ix` names every record of the table once, as `expected`
// does, so that only the keys differ: an index built on another key.
bool SameRecords(index::Index& ix, const std::vector<index::Entry>& expected) {
  if (ix.size() != expected.size()) return false;
  // Record numbers count from 1, so slot 0 stays unused and the extra element makes room for the
  // highest number.
  std::vector<bool> seen(expected.size() + 1, false);
  for (bool on = ix.First(); on; on = ix.Next()) {
    // With equal counts, n entries that are all within 1..n and never repeat must name each record
    // once. A unique index that skipped a record fails here: entries for records 1, 2 and 4 make n
    // = 3, and 4 is out of range.
    if (ix.recno() == 0 || ix.recno() > expected.size() || seen[ix.recno()]) return false;
    seen[ix.recno()] = true;
  }
  return true;
}

// Writes through `report` without a null test, so the caller must pass a string. It stays
// untouched when the table does not open, or when collecting entries or taking the stamp fails.
Status CheckIndexLines(const std::string& table_path, const std::string& index_path,
                       std::string* report) {
  auto t = OpenForReading(table_path);
  if (!t.ok()) return t.status();
  auto opened = index::Index::Open(index_path);
  if (!opened.ok()) {
    const Status& s = opened.status();
    std::string text = s.message();
    if (index::NeedsRebuild(s)) text += " (the program rebuilds it when it opens it)";
    *report = text + "\n";
    // Failures that a rebuild cures are turned into Corruption; others, which say nothing about
    // the index contents, keep their own status.
    return index::NeedsRebuild(s) ? Status::Corruption(text) : s;
  }
  index::Index& ix = **opened;
  const index::IndexDefinition& def = ix.definition();
  std::string head = "key " + def.expr_text + " (" +
                     std::string(1, static_cast<char>(def.type)) + " " +
                     std::to_string(def.length) + (def.unique ? ", unique" : "") + ")\n";
  auto key = IndexKey::Compile(def.expr_text, **t);
  if (!key.ok()) {
    *report = head + key.status().message() + "\n";
    return Status::Corruption(index_path + ": its key does not suit the table");
  }
  // An expression can still compile after a field changed its width, so type and length are tested
  // before any entries are compared.
  if (!key->Matches(def, **t)) {
    *report = head + "the key now gives " +
              std::string(1, static_cast<char>(key->type())) + " " +
              std::to_string(key->length()) + " keys\n";
    return Status::Corruption(index_path +
                              ": its key type or length no longer fits the table");
  }
  auto entries = CollectEntries(**t, *key);
  if (!entries.ok()) return entries.status();
  // CollectEntries gives record order while the index is walked in key order, so the list must be
  // sorted first. For a unique index this also drops later duplicates: keys 5, 3, 3, 9 leave three
  // entries.
  SortEntries(&*entries, def.unique);
  std::string details;
  Status compared = CompareEntries(ix, *entries, &details);
  auto stamp = TableStampOf(**t);
  if (!stamp.ok()) return stamp.status();
  // Written for this very table (or for no table known), every record
  // there once, yet other keys: the entries were made on another key than
  // the one the file names.
  if (!compared.ok() && (!ix.table_stamp() || *ix.table_stamp() == *stamp) &&
      SameRecords(ix, *entries)) {
    details = "built on another key: its " + std::to_string(ix.size()) +
              " entries name each record once, but not under the key " + def.expr_text +
              "\n" + details;
  }
  // An index without a stamp also compares unequal to the table's, so both cases enter here and
  // the text tells them apart.
  if (ix.table_stamp() != *stamp) {
    details += std::string(ix.table_stamp() ? "it was written for another table, or "
                                              "another state of this one"
                                            : "it records no table it belongs to") +
               " (the program rebuilds it when it opens it)\n";
    // Entries that agree are not enough when the stamp differs. A comparison that already failed
    // keeps its own status.
    if (compared.ok()) {
      compared = Status::Corruption(index_path + ": it does not record this table");
    }
  }
  *report = head + details;
  return compared;
}

}  // namespace

Status CheckIndexFile(const std::string& table_path, const std::string& index_path,
                      std::string* report) {
  std::string lines;
  Status s = CheckIndexLines(table_path, index_path, &lines);
  // The lines are collected in a local string, which lets callers pass null when they want just
  // the status.
  if (report) *report = Named(index_path, lines);
  return s;
}

}  // namespace vantor::workarea
