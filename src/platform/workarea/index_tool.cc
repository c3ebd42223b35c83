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
  auto entries = CollectEntries(**t, *key);
  if (!entries.ok()) return entries.status();
  auto created =
      index::Index::Create(out_path, key->Definition(unique), std::move(*entries));
  if (!created.ok()) return created.status();
  return (*created)->Close();
}

Status CheckIndexFile(const std::string& table_path, const std::string& index_path,
                      std::string* report) {
  auto t = OpenForReading(table_path);
  if (!t.ok()) return t.status();
  auto opened = index::Index::Open(index_path);
  if (!opened.ok()) {
    const Status& s = opened.status();
    std::string text = s.message();
    if (index::NeedsRebuild(s)) text += " (the program rebuilds it when it opens it)";
    if (report) *report = text + "\n";
    return index::NeedsRebuild(s) ? Status::Corruption(text) : s;
  }
  index::Index& ix = **opened;
  const index::IndexDefinition& def = ix.definition();
  std::string head = "key " + def.expr_text + " (" +
                     std::string(1, static_cast<char>(def.type)) + " " +
                     std::to_string(def.length) + (def.unique ? ", unique" : "") + ")\n";
  auto key = IndexKey::Compile(def.expr_text, **t);
  if (!key.ok()) {
    if (report) *report = head + key.status().message() + "\n";
    return Status::Corruption(index_path + ": its key does not suit the table");
  }
  if (!key->Matches(def, **t)) {
    if (report) {
      *report = head + "the key now gives " +
                std::string(1, static_cast<char>(key->type())) + " " +
                std::to_string(key->length()) + " keys\n";
    }
    return Status::Corruption(index_path +
                              ": its key type or length no longer fits the table");
  }
  auto entries = CollectEntries(**t, *key);
  if (!entries.ok()) return entries.status();
  SortEntries(&*entries, def.unique);
  std::string details;
  Status compared = CompareEntries(ix, *entries, &details);
  if (report) *report = head + details;
  return compared;
}

}  // namespace vantor::workarea
