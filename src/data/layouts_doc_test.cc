// docs/formats/layouts.md is written from the layouts and the file
// inventory themselves; this test fails when the page and the code part.
// Run with VANTOR_UPDATE_DOCS=1 to write the page afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "data/files.h"
#include "data/layouts.h"

#ifndef VANTOR_SOURCE_DIR
#error "VANTOR_SOURCE_DIR must name the source tree"
#endif

namespace vantor::data {
namespace {

// Hand-written half of the page. The tables of files, indexes and fields after it are derived from
// the code, while this text is compared only with its own copy on disk. A change to the upgrade
// rules, to the first-start tables or to kPasswordFieldWidth (the 128 below) therefore has to be
// made here by hand as well.
constexpr std::string_view kIntro = R"(# Table layouts and the files that hold them

Every table of the shop's data is made from one of the layouts in
`src/data/layouts.h` (`MKDBF` in `src/data/mkdbf.h`), as a dBASE III+ table
(`dbf.md`) with a `.DBT` memo file (`dbt.md`) when the layout has a memo field.
This page is generated from the code (`src/data/layouts_doc_test.cc`; run the
data tests with `VANTOR_UPDATE_DOCS=1` to write it again).

Types: C text, blank-padded to its width; N number (the width counts sign,
digits and point; "Dec" is the count of decimals); D date, stored YYYYMMDD;
L logical, T or F (blank reads false); M memo, a 10-byte block number into the
`.DBT`.

Choices of our own:

- `P_WORD` of `RETAILER.CFG` is 128 characters wide, room for a password digest
  in the text form the hashing library writes; tables with a narrower `P_WORD` are
  widened by the configuration upgrade below.
- The help window's corners `HW_T`, `HW_L`, `HW_B`, `HW_R` of `HELP.DBF` are N 2.

## Format upgrades (`src/data/upgrades.h`)

| Table | Upgraded when | Through | Defaults set in every record |
|---|---|---|---|
| `RETAILER.CFG` | field 8 is not `P_COMPRESS`, or `P_WORD` is narrower than 128 | `temp-z99.dbf` | none |
| `SALESLOG.DBF` | field 21 is not `NOTAXSALE` (`SALESLOG.NTX` is erased) | `temp-z99.dbf` | none |
| `RETLOC.DBF` | field 2 is not `LOCLINE1` | `temp-z99.dbf` | STORENAME F, EXITOT F, CDATA F, STARTLINE 1, LOCLINEPOS T, PRTYPE 1, INVOICE 1001, ED_ENABLE F, PE T, OPTIONAL F, COPIES 1, SIG_LINE F, CDTRIGGER F, POSPORT "LPT1", CASHPORT "COM1", CDREPEAT 0 |
| `RETLOC.DBF` | otherwise, field 37 is not `CDREPEAT` | `temp-z99.dbf` | SIG_LINE F, POSPORT "LPT1", CASHPORT "COM1", CDTRIGGER F, CDREPEAT 0 |
| `<loc>INV.DBF` | fewer than 133 fields | `TEMP999.DBF`, `.DBT` | ADJCOST = UNITCOST where ADJCOST is 0; TX1 and TX2 T where TAXABLE is T, when the old table had fewer than 132 fields |
| `INVOICE.DBF` | field 21 is not `LASTAMT` | `temp-z98.dbf`, `.dbt` | none |

Each upgrade creates the current layout under the scratch name, appends every record
of the old table not marked deleted (fields matched by name, new fields blank), sets
the defaults, syncs the copy and renames it over the old table, the `.DBF` and `.DBT`
together under a swap marker (`src/platform/table/file_swap.h`). Until that rename
the old table is untouched; a swap cut short is finished when the table is next
opened. A failure removes the scratch files and leaves the old table as it was.

New `RETLOC.DBF` and `RETAILER.CFG` (first start, `src/data/startup_tables.h`) are
likewise written complete, first record included, under `<name>.new` and renamed
into place.
)";

// The enumerator's own value is the letter shown in the Type column, so a cast is enough and no
// lookup table has to be kept in step.
std::string TypeName(value::Type t) { return std::string(1, static_cast<char>(t)); }

std::string RenderLayout(Layout l) {
  std::ostringstream out;
  out << "\n### " << LayoutName(l) << "\n\n";
  out << "| # | Field | Type | Width | Dec |\n|---|---|---|---|---|\n";
  // A dBASE record starts with a one-byte deletion flag, hence 1 and not 0: TEXT, with its single
  // field of width 220, comes out with a record length of 221.
  int record = 1, n = 0;
  for (const FieldDef& f : LayoutDefs(l)) {
    // Raising n before it is printed numbers the fields from 1, as FieldPosition does. Decimals
    // are given for numeric fields alone; the other types get an empty cell, so that a 0 is not
    // read as a declared precision.
    out << "| " << ++n << " | " << f.name << " | " << TypeName(f.type) << " | " << f.width
        << " | " << (f.type == value::Type::kNumeric ? std::to_string(f.decimals) : "")
        << " |\n";
    record += f.width;
  }
  out << "\n"
      << n << (n == 1 ? " field" : " fields") << ", record length " << record << " bytes"
      << (HasMemo(l) ? ", with a .DBT memo file" : "") << ".\n";
  return out.str();
}

// "A.DBF, B.DBF" as "`A.DBF`, `B.DBF`".
std::string Quoted(std::string_view list) {
  std::string out = "`";
  // The comma closes the open quote and the space opens the next one, so names must be separated
  // by exactly a comma and a space, and may contain neither.
  for (char c : list)
    out += c == ','   ? std::string("`,")
           : c == ' ' ? std::string(" `")
                      : std::string(1, c);
  return out + "`";
}

std::string RenderFiles() {
  std::ostringstream out;
  out << "\n## Files\n\n`<loc>` is a location code of three characters, `<name>` a name "
         "of up to eight letters, digits or hyphens, `<yy>` two digits.\n\n";
  out << "| File | Layout | Index files |\n|---|---|---|\n";
  for (const FileEntry& f : FileInventory()) {
    out << "| `" << f.file << "` | " << LayoutName(f.layout) << " | ";
    for (size_t i = 0; i < f.indexes.size(); ++i) {
      out << (i ? ", " : "") << "`" << f.indexes[i] << "`";
    }
    out << (f.indexes.empty() ? "none" : "") << " |\n";
  }
  out << "\n## Index files and their keys\n\nWhere several keys are listed the index "
         "is rebuilt on the one wanted each time; (unique) keeps one record per key.\n\n";
  out << "| Index file | Built on | Keys |\n|---|---|---|\n";
  for (const IndexEntry& e : IndexInventory()) {
    out << "| `" << e.file << "` | " << Quoted(e.table) << " | ";
    for (size_t i = 0; i < e.keys.size(); ++i) {
      out << (i ? ", " : "") << "`" << e.keys[i].expression << "`"
          << (e.keys[i].unique ? " (unique)" : "");
    }
    out << " |\n";
  }
  return out.str();
}

std::string RenderPage() {
  std::string page(kIntro);
  page += RenderFiles();
  page += "\n## Layouts\n";
  // The order of the sections is that of the enum, so moving an enumerator changes the page even
  // when no field list changes.
  for (Layout l : AllLayouts()) page += RenderLayout(l);
  return page;
}

TEST(LayoutsDocTest, PageMatchesTheCode) {
  const std::string path = std::string(VANTOR_SOURCE_DIR) + "/docs/formats/layouts.md";
  const std::string page = RenderPage();
  // Only the first character is looked at: "1" and "10" both rewrite the page, while "0", an empty
  // value or an unset variable leave it alone.
  if (const char* update = std::getenv("VANTOR_UPDATE_DOCS"); update && *update == '1') {
    // The temporary stream is flushed and closed at the end of this statement, so the read below
    // sees the new text and an update run goes through the same comparison. Binary mode keeps the
    // line ends as written where text mode would translate them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << page;
  }
  // A page that cannot be opened reads as empty text and so fails the comparison, whose message
  // tells how to write it.
  std::ifstream in(path, std::ios::binary);
  std::stringstream on_disk;
  on_disk << in.rdbuf();
  EXPECT_EQ(on_disk.str(), page)
      << path << " is out of date: run with VANTOR_UPDATE_DOCS=1";
}

}  // namespace
}  // namespace vantor::data
