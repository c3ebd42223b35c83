/*
 * Two constant tables, one of data files and one of index files, answer questions about a file
 * name: its layout, its indexes and their key expressions. Lookups walk a table from the top and
 * take the first entry whose pattern fits, so entry order matters. IndexesKeptOn joins the two: it
 * finds the table's entry, then looks up each index named there. The DataDir methods turn names
 * into paths and into table options, and the remaining functions spell out names for one location.
 */
#include "data/files.h"

#include <algorithm>
#include <cctype>

#include "platform/table/file_names.h"

namespace vantor::data {
namespace {

std::string Cat(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

// The cast is needed because isalnum is undefined for negative values, which a plain char above
// 127 may have.
bool NameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-';
}

// Whether `text` is spelled by `pattern`: "<loc>" stands for any three
// characters, "<yy>" for two digits, "<name>" for one to eight letters,
// digits or hyphens; everything else is compared without regard to case.
bool Matches(std::string_view pattern, std::string_view text) {
  // The recursion ends here: a used-up pattern fits only used-up text, so a name with anything
  // left over is refused.
  if (pattern.empty()) return text.empty();
  if (pattern.starts_with("<loc>")) {
    return text.size() >= 3 && Matches(pattern.substr(5), text.substr(3));
  }
  if (pattern.starts_with("<yy>")) {
    return text.size() >= 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[1])) &&
           Matches(pattern.substr(4), text.substr(2));
  }
  if (pattern.starts_with("<name>")) {
    // Tries the shortest name first and lengthens it until the rest fits. "<name>.<loc>" against
    // "MRK-0315.SL1" fails for n = 1 to 7 and succeeds at n = 8, where ".SL1" is left for
    // ".<loc>". A dot is no NameChar, so the name cannot run past it.
    for (size_t n = 1; n <= 8 && n <= text.size() && NameChar(text[n - 1]); ++n) {
      if (Matches(pattern.substr(6), text.substr(n))) return true;
    }
    return false;
  }
  return !text.empty() &&
         table::EqualsIgnoringCase(pattern.substr(0, 1), text.substr(0, 1)) &&
         Matches(pattern.substr(1), text.substr(1));
}

// One `unique` flag covers the whole list; an index that mixes both kinds joins two lists with
// Append.
std::vector<KeyDef> Keys(std::initializer_list<std::string_view> expressions,
                         bool unique = false) {
  std::vector<KeyDef> keys;
  for (std::string_view e : expressions) keys.push_back({std::string(e), unique});
  return keys;
}

std::vector<KeyDef> Append(std::vector<KeyDef> a, const std::vector<KeyDef>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Report orders on one month's sales this year: the field itself, and the
// field times the unit price.
std::vector<KeyDef> MonthKeys() {
  // Gives 24 keys, "janact" to "decact" and then "janact*unitprice" to "decact*unitprice".
  static constexpr std::string_view kMonths[] = {
      "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  std::vector<KeyDef> keys;
  for (std::string_view m : kMonths) keys.push_back({Cat(m, "act")});
  for (std::string_view m : kMonths) keys.push_back({Cat(m, "act*unitprice")});
  return keys;
}

// The number of keys matters as well as their text: IndexesKeptOn reports an index with exactly
// one key and passes over those with several, such as INVOICE1, ORDER and TEMP. An index given a
// second key here drops out of its results.
std::vector<IndexEntry> MakeIndexInventory() {
  return {
      {"<loc>NAME.NTX", "<loc>INV.DBF", Keys({"prod"})},
      {"<loc>CODE.NTX", "<loc>INV.DBF", Keys({"VAL(plu)"})},
      {"<loc>ALPHA.NTX", "<loc>INV.DBF", Keys({"plu"})},
      {"CLIENT1.NTX", "CLIENT.DBF", Keys({"lname"})},
      {"CLIENT2.NTX", "CLIENT.DBF", Keys({"company"})},
      {"INVOICE.NTX", "INVOICE.DBF", Keys({"cust_no"})},
      {"INVOICE1.NTX", "INVOICE.DBF", Keys({"cust_no", "inv_date", "inv_no"})},
      {"SALESLOG.NTX", "SALESLOG.DBF", Keys({"sales_date"})},
      {"SALESMAN.NTX", "SALESMAN.DBF", Keys({"staff"})},
      {"HELP.NTX", "HELP.DBF", Keys({"h_mod+h_var"})},
      {"CLASSNTX.NTX", "<loc>INV.DBF", Keys({"class"}, true)},
      {"ORDER.NTX", "<name>.<loc>", Keys({"prod+plu", "VAL(plu)", "plu"})},
      {"STATS.NTX", "<name>.<loc>, ZREPORT.DBF",
       Keys({"supplier+class+prod", "supplier+class+vendcode", "supplier+class+plu",
             "supplier+prod", "supplier+vendcode", "supplier+plu", "class+prod",
             "UPPER(class)+prod"})},
      {"SUPPLIER.NTX", "SUPPL.DBF", Keys({"supplier"})},
      {"RCOPY.NTX", "RCOPY.DBF", Keys({"PLU"})},
      {"INVREP.NTX", "<loc>INV.DBF",
       Append(Keys({"class+prod", "class+plu", "val(plu)", "plu", "prod+size", "prod+plu",
                    "supplier+plu", "supplier+prod", "descend(ytdgross)", "ytdtotal",
                    "ytdgross"}),
              MonthKeys())},
      {"TEMP.NTX", "<loc>INV.DBF, <loc>-<yy><yy>.DBF, CLIENT.DBF, TEMP.DBF",
       Append(Keys({"class", "supplier"}, true),
              Keys({"class+prod", "class+plu", "supplier+prod", "prod", "plu", "val(plu)",
                    "substr(udf,1,5)", "company+lname", "prov+city", "upper(plu)"}))},
  };
}

// Each index named here needs an entry in MakeIndexInventory that FindIndex can match, since
// IndexesKeptOn drops an unknown name without an error. The order inside the braces is the order
// in which it returns them.
std::vector<FileEntry> MakeFileInventory() {
  return {
      {kConfigTable, Layout::kCfg, {}},
      {kLocationTable, Layout::kRetLoc, {}},
      {"<loc>INV.DBF",
       Layout::kInv,
       {"<loc>NAME.NTX", "<loc>CODE.NTX", "<loc>ALPHA.NTX"}},
      {kClassTable, Layout::kClass, {}},
      {"<name>.<loc>", Layout::kOrder, {"ORDER.NTX", "STATS.NTX"}},
      {"<loc>-<yy><yy>.DBF", Layout::kYrStruc, {}},
      {kDeptSaleTable, Layout::kDeptSale, {}},
      {kSalesLogTable, Layout::kSalesLog, {kSalesLogIndex}},
      {kClientTable, Layout::kClient, {"CLIENT1.NTX", "CLIENT2.NTX"}},
      {kInvoiceTable, Layout::kXInvoice, {"INVOICE.NTX", "INVOICE1.NTX"}},
      {kSalesmanTable, Layout::kSalesman, {"SALESMAN.NTX"}},
      {kZTempTable, Layout::kZTemp, {}},
      {kZReportTable, Layout::kZReport, {"STATS.NTX"}},
      {kTempTable, Layout::kTemp, {"TEMP.NTX"}},
      {kTextTable, Layout::kText, {}},
      {kHelpTable, Layout::kHelp, {"HELP.NTX"}},
      {kSupplierTable, Layout::kSuppl, {"SUPPLIER.NTX"}},
      {kMarkedCopyTable, Layout::kInv, {"RCOPY.NTX"}},
  };
}

}  // namespace

std::string DataDir::Path(std::string_view name) const {
  // For the current directory the bare name is returned, with no "./" in front. It also means `p`
  // is not empty when back() is called below.
  if (dir.empty() || dir == ".") return std::string(name);
  std::string p = dir;
  if (p.back() != '/') p += '/';
  p += name;
  return p;
}

std::string DataDir::Find(std::string_view name) const {
  return table::ResolveFileName(environment(), Path(name));
}

bool DataDir::Exists(std::string_view name) const {
  // Goes through Find, so a file stored as "retloc.dbf" counts as existing when asked for as
  // "RETLOC.DBF".
  return environment()->Exists(Find(name));
}

table::OpenOptions DataDir::open_options() const {
  table::OpenOptions o;
  o.today = today;
  // `env` is handed on as it stands, null included, while Find and Exists use environment(), which
  // puts the default in its place.
  o.env = env;
  o.hooks = hooks;
  return o;
}

table::OpenOptions DataDir::create_options(std::string_view file) const {
  table::OpenOptions o = open_options();
  o.owner_only = OwnerOnlyFile(file);
  return o;
}

// Only the base name is compared, so `file` may carry a directory.
bool OwnerOnlyFile(std::string_view file) {
  const std::string name = table::BaseName(file);
  const auto ends_with = [&](std::string_view tail) {
    return name.size() >= tail.size() &&
           table::EqualsIgnoringCase(
               std::string_view(name).substr(name.size() - tail.size()), tail);
  };
  if (table::EqualsIgnoringCase(name, kConfigTable)) return true;
  if (table::EqualsIgnoringCase(name, kInvoiceTable) ||
      table::EqualsIgnoringCase(name, "INVOICE.DBT"))
    return true;
  // The prefix and the ending are tested apart, so that names such as CLIENT2.DBF count along with
  // CLIENT.DBF. The length test comes first because the comparison needs six characters and
  // something after them.
  return name.size() > 6 && table::EqualsIgnoringCase(name.substr(0, 6), "CLIENT") &&
         (ends_with(".DBF") || ends_with(".DBT"));
}

InventoryFiles InventoryFilesFor(std::string_view loc) {
  // The values are given by position and must follow the member order of InventoryFiles; as all
  // are strings, a swap would still compile. `loc` is used as it is, with neither length nor case
  // checked.
  return {Cat(loc, "INV.DBF"), Cat(loc, "INV.DBT"), Cat(loc, "NAME.NTX"),
          Cat(loc, "CODE.NTX"), Cat(loc, "ALPHA.NTX")};
}

std::vector<IndexSpec> InventoryIndexes(std::string_view loc) {
  const InventoryFiles f = InventoryFilesFor(loc);
  // These keys repeat the ones MakeIndexInventory gives for the same three files, so a change to
  // one belongs in both.
  return {{f.name_index, "prod"}, {f.code_index, "VAL(plu)"}, {f.alpha_index, "plu"}};
}

std::string YearFileName(std::string_view loc, int year) {
  // The clamp keeps each of the four digits below within '0' to '9'; a year of 12345 would
  // otherwise give a character past '9' in the first place. Small years are padded, so 95 becomes
  // "0095".
  const int y = std::clamp(year, 0, 9999);
  const char four[] = {
      static_cast<char>('0' + y / 1000), static_cast<char>('0' + y / 100 % 10),
      static_cast<char>('0' + y / 10 % 10), static_cast<char>('0' + y % 10), 0};
  return Cat(loc, "-") + four + ".DBF";
}

std::string OrderFilePattern(std::string_view loc) { return Cat("*.", loc); }

const std::vector<FileEntry>& FileInventory() {
  // Built on first use and never freed, so references into it stay good until the program ends,
  // even in destructors of other static objects.
  static const auto* const files = new std::vector<FileEntry>(MakeFileInventory());
  return *files;
}

const std::vector<IndexEntry>& IndexInventory() {
  static const auto* const indexes = new std::vector<IndexEntry>(MakeIndexInventory());
  return *indexes;
}

const IndexEntry* FindIndex(std::string_view file) {
  // Any dot counts as an extension: "sl1code" becomes "sl1code.NTX" and is found, while
  // "SL1NAME.DBF" is looked up unchanged and matches nothing.
  const bool has_extension = file.find('.') != std::string_view::npos;
  const std::string name = has_extension ? std::string(file) : Cat(file, ".NTX");
  for (const IndexEntry& e : IndexInventory()) {
    if (Matches(e.file, name)) return &e;
  }
  return nullptr;
}

std::vector<std::string> IndexKeysFor(std::string_view file) {
  std::vector<std::string> keys;
  if (const IndexEntry* e = FindIndex(file)) {
    for (const KeyDef& k : e->keys) keys.push_back(k.expression);
  }
  return keys;
}

std::vector<IndexSpec> IndexesKeptOn(std::string_view file) {
  std::vector<IndexSpec> out;
  for (const FileEntry& e : FileInventory()) {
    // Order files are left out because "<name>.<loc>" also fits ordinary tables: SALESLOG.DBF
    // would pass as the name SALESLOG at location DBF.
    if (e.layout == Layout::kOrder || !Matches(e.file, file)) continue;
    for (std::string_view pattern : e.indexes) {
      std::string name(pattern);
      // The code is copied from the table's own name in the case it was given, so "sl1INV.DBF"
      // yields "sl1NAME.NTX". Five is the length of "<loc>".
      if (name.starts_with("<loc>")) name = Cat(file.substr(0, 3), name.substr(5));
      const IndexEntry* index = FindIndex(name);
      if (index == nullptr || index->keys.size() != 1) continue;  // built per use
      out.push_back({name, index->keys.front().expression, index->keys.front().unique});
    }
    break;
  }
  return out;
}

std::optional<Layout> LayoutOfFile(std::string_view file) {
  for (const FileEntry& e : FileInventory()) {
    // The order pattern stands before SALESLOG.DBF and others in the inventory and would match
    // them first, giving the wrong layout.
    if (e.layout == Layout::kOrder) continue;
    if (Matches(e.file, file)) return e.layout;
  }
  return std::nullopt;
}

}  // namespace vantor::data
